// Which standard control gets which adapter, and the list that keeps them while their windows live.
#include "adapters/StdAdapters.h"

#include <algorithm>
#include <string>

#include "adapters/ButtonAdapter.h"
#include "adapters/EditAdapter.h"
#include "adapters/StaticAdapter.h"
#include "base/StrUtils.h"
#include "framework/MessageParams.h"
#include "messages/SkinCommand.h"

namespace {

enum class TacAdaptedClass { None, Button, Static, Edit };

TacAdaptedClass AdaptedClassOf(std::string_view Name) {
  const auto is = [Name](std::string_view Known) { return SameText(Name, Known); };
  if (is("Button")) return TacAdaptedClass::Button;
  if (is("Static")) return TacAdaptedClass::Static;
  if (is("Edit")) return TacAdaptedClass::Edit;
  return TacAdaptedClass::None;
}

std::string ClassNameOf(HWND Window) {
  wchar_t name[256] = {};
  GetClassNameW(Window, name, 256);
  return WideToUtf8(name);
}

std::unique_ptr<TacStdAdapter> MakeAdapter(HWND Window, TsSkinManager* Manager) {
  switch (AdaptedClassOf(ClassNameOf(Window))) {
    case TacAdaptedClass::Button:
      if (TacButtonAdapter::Adapts(Window)) return std::make_unique<TacButtonAdapter>(Window, Manager);
      return nullptr;
    case TacAdaptedClass::Static:
      if (TacStaticAdapter::Adapts(Window)) return std::make_unique<TacStaticAdapter>(Window, Manager);
      return nullptr;
    case TacAdaptedClass::Edit:
      return std::make_unique<TacEditAdapter>(Window, Manager);
    default:
      return nullptr;
  }
}

BOOL CALLBACK AdaptOne(HWND Window, LPARAM Manager) {
  TacStdAdapters::Instance().Adapt(Window, reinterpret_cast<TsSkinManager*>(Manager));
  return TRUE;
}

}  // namespace

// Never destroyed: windows may outlive every other static object of the program.
TacStdAdapters& TacStdAdapters::Instance() {
  static TacStdAdapters& adapters = *new TacStdAdapters;
  return adapters;
}

bool TacStdAdapters::IsAdaptedClass(std::string_view ClassName) {
  return AdaptedClassOf(ClassName) != TacAdaptedClass::None;
}

TacStdAdapter* TacStdAdapters::Adapt(HWND Window, TsSkinManager* Manager) {
  if (!Window || IsSkinAwareWindow(Window) || GetWindowThreadProcessId(Window, nullptr) != GetCurrentThreadId())
    return nullptr;
  std::unique_ptr<TacStdAdapter> adapter = MakeAdapter(Window, Manager);
  if (!adapter || !adapter->Window()) return nullptr;
  adapter->OnWindowDestroyed = [this](TacSubclassedWindow& gone) {
    std::erase_if(FAdapters, [&gone](const auto& a) { return a.get() == &gone; });
  };
  FAdapters.push_back(std::move(adapter));
  return FAdapters.back().get();
}

void TacStdAdapters::AdaptChildren(HWND Parent, TsSkinManager* Manager) {
  EnumChildWindows(Parent, AdaptOne, reinterpret_cast<LPARAM>(Manager));
}

TacStdAdapter* TacStdAdapters::AdapterOf(HWND Window) const {
  const auto found =
      std::find_if(FAdapters.begin(), FAdapters.end(), [Window](const auto& a) { return a->Window() == Window; });
  return found == FAdapters.end() ? nullptr : found->get();
}

bool TacStdAdapters::AnswerChildColors(TMessage& Message) const {
  TacStdAdapter* child = AdapterOf(reinterpret_cast<HWND>(Message.LParam));
  if (!child || !child->Skinned()) return false;
  const HBRUSH brush = child->ChildColors(MessageDC(Message));
  if (!brush) return false;
  Message.Result = reinterpret_cast<LRESULT>(brush);
  return true;
}

void TacStdAdapters::ReleaseAll() { FAdapters.clear(); }
