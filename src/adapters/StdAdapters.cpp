// Which standard control gets which adapter, and the list that keeps them while their windows live.
#include "adapters/StdAdapters.h"

#include <algorithm>
#include <string>

#include "adapters/ButtonAdapter.h"
#include "adapters/EditAdapter.h"
#include "adapters/LinkAdapter.h"
#include "adapters/StaticAdapter.h"
#include "base/StrUtils.h"
#include "framework/MessageParams.h"
#include "manager/SkinManager.h"
#include "messages/SkinCommand.h"

namespace {

// Class names are read into a buffer of 256 units and converted to UTF-8.
std::string ClassNameOf(HWND Window) {
  wchar_t name[256] = {};
  GetClassNameW(Window, name, 256);
  return WideToUtf8(name);
}

// Returns null when the kind's adapter declines the window, for example an owner-drawn static.
std::unique_ptr<TacStdAdapter> MakeAdapter(HWND Window, TacAdapterKind Kind, TsSkinManager* Manager) {
  switch (Kind) {
    case TacAdapterKind::Button:
      if (TacButtonAdapter::Adapts(Window)) return std::make_unique<TacButtonAdapter>(Window, Manager);
      return nullptr;
    case TacAdapterKind::Static:
      // The static-text list names the link control beside the plain static.
      if (SameText(ClassNameOf(Window), "SysLink")) return std::make_unique<TacLinkAdapter>(Window, Manager);
      if (TacStaticAdapter::Adapts(Window)) return std::make_unique<TacStaticAdapter>(Window, Manager);
      return nullptr;
    case TacAdapterKind::Edit:
      if (TacRichEditAdapter::IsRichEditClass(ClassNameOf(Window)))
        return std::make_unique<TacRichEditAdapter>(Window, Manager);
      return std::make_unique<TacEditAdapter>(Window, Manager);
    default:
      return nullptr;
  }
}

// Returns TRUE so that every descendant is visited; the LPARAM carries the manager.
BOOL CALLBACK AdaptOne(HWND Window, LPARAM Manager) {
  TacStdAdapters::Instance().Adapt(Window, *reinterpret_cast<TsSkinManager*>(Manager));
  return TRUE;
}

// The system's classes of each list: the lists name them beside the widget libraries' own.
constexpr size_t kEdits = 0, kButtons = 1, kBitButtons = 2, kCheckBoxes = 3, kGroupBoxes = 6, kStaticTexts = 21;

}  // namespace

// Never destroyed: windows may outlive every other static object of the program.
TacStdAdapters& TacStdAdapters::Instance() {
  // The object is allocated once and never deleted.
  static TacStdAdapters& adapters = *new TacStdAdapters;
  return adapters;
}

TacAdapterKind AdapterKindOfList(size_t ListIndex) {
  switch (ListIndex) {
    case kEdits:
      return TacAdapterKind::Edit;
    case kButtons:
    case kBitButtons:
    case kCheckBoxes:
    case kGroupBoxes:
      return TacAdapterKind::Button;
    case kStaticTexts:
      return TacAdapterKind::Static;
    default:
      return TacAdapterKind::None;
  }
}

TacAdapterKind SystemClassKind(const std::string& ClassName) {
  if (SameText(ClassName, "Button")) return TacAdapterKind::Button;
  if (SameText(ClassName, "Static") || SameText(ClassName, "SysLink")) return TacAdapterKind::Static;
  if (SameText(ClassName, "Edit") || TacRichEditAdapter::IsRichEditClass(ClassName)) return TacAdapterKind::Edit;
  return TacAdapterKind::None;
}

// The first list that names the class exactly wins; otherwise the system class decides.
TacAdapterKind AdapterKindIn(const std::array<TStringList, acThirdListCount>& Lists, const std::string& ClassName) {
  for (size_t i = 0; i < Lists.size(); ++i)
    if (Lists[i].IndexOf(ClassName) >= 0) return AdapterKindOfList(i);
  return SystemClassKind(ClassName);
}

TacStdAdapter* TacStdAdapters::Adapt(HWND Window, TsSkinManager& Manager) {
  return Adapt(Window, Manager.ThirdLists, Manager);
}

TacStdAdapter* TacStdAdapters::Adapt(HWND Window, const std::array<TStringList, acThirdListCount>& Lists,
                                     TsSkinManager& Manager) {
  return Adapt(Window, AdapterKindIn(Lists, ClassNameOf(Window)), &Manager);
}

// Refuses a null window, the None kind, a window that is already skin-aware, and a window owned by
// another thread.
TacStdAdapter* TacStdAdapters::Adapt(HWND Window, TacAdapterKind Kind, TsSkinManager* Manager) {
  if (!Window || Kind == TacAdapterKind::None || IsSkinAwareWindow(Window) ||
      GetWindowThreadProcessId(Window, nullptr) != GetCurrentThreadId())
    return nullptr;
  std::unique_ptr<TacStdAdapter> adapter = MakeAdapter(Window, Kind, Manager);
  // An adapter that did not bind to its window is discarded at once.
  if (!adapter || !adapter->Window()) return nullptr;
  // When the window is destroyed, its adapter is erased from the list, which destroys it.
  adapter->OnWindowDestroyed = [this](TacSubclassedWindow& gone) {
    std::erase_if(FAdapters, [&gone](const auto& a) { return a.get() == &gone; });
  };
  FAdapters.push_back(std::move(adapter));
  return FAdapters.back().get();
}

void TacStdAdapters::AdaptChildren(HWND Parent, TsSkinManager& Manager) {
  EnumChildWindows(Parent, AdaptOne, reinterpret_cast<LPARAM>(&Manager));
}

TacStdAdapter* TacStdAdapters::AdapterOf(HWND Window) const {
  const auto found =
      std::find_if(FAdapters.begin(), FAdapters.end(), [Window](const auto& a) { return a->Window() == Window; });
  return found == FAdapters.end() ? nullptr : found->get();
}

// For WM_CTLCOLOR* the LParam is the child window. An unadapted or unskinned child, or a null
// brush, leaves the message to the parent.
bool TacStdAdapters::AnswerChildColors(TMessage& Message) const {
  TacStdAdapter* child = AdapterOf(reinterpret_cast<HWND>(Message.LParam));
  if (!child || !child->Skinned()) return false;
  const HBRUSH brush = child->ChildColors(MessageDC(Message));
  if (!brush) return false;
  Message.Result = reinterpret_cast<LRESULT>(brush);
  return true;
}

// Clearing destroys each adapter, and each destructor removes its property and redraws its window.
void TacStdAdapters::ReleaseAll() { FAdapters.clear(); }
