#pragma once
#include <windows.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/Messages.h"
#include "framework/Strings.h"
#include "manager/ManagerOptions.h"

class TacStdAdapter;
class TsSkinManager;

// Which adapter paints a control.
enum class TacAdapterKind { None, Button, Static, Edit };

// The adapter the foreign-class list ListIndex hands its controls to.
TacAdapterKind AdapterKindOfList(size_t ListIndex);
// The adapter of one of the system's own classes (compared without case),
// whatever the lists say: a program's stored lists name the classes of its
// own libraries, and its message boxes are still the system's.
TacAdapterKind SystemClassKind(const std::string& ClassName);
// The adapter for a window class the lists name (exact case, the first list
// that names it), else the system class's; None when neither has an adapter.
TacAdapterKind AdapterKindIn(const std::array<TStringList, acThirdListCount>& Lists, const std::string& ClassName);

// The adapters of this thread's standard controls: one per window, each gone
// with its window. A window that carries the engine's property already, or
// whose class no adapter paints, is left alone.
class TacStdAdapters {
 public:
  static TacStdAdapters& Instance();

  // The new adapter of Window, or null: the kind its class has in the manager's lists, or in Lists.
  TacStdAdapter* Adapt(HWND Window, TsSkinManager& Manager);
  TacStdAdapter* Adapt(HWND Window, const std::array<TStringList, acThirdListCount>& Lists, TsSkinManager& Manager);
  TacStdAdapter* Adapt(HWND Window, TacAdapterKind Kind, TsSkinManager* Manager);
  // Every descendant of Parent that an adapter paints.
  void AdaptChildren(HWND Parent, TsSkinManager& Manager);
  TacStdAdapter* AdapterOf(HWND Window) const;
  // The parent's side of WM_CTLCOLOR*: the colours of an adapted child
  // (LParam); false when the child has no adapter or leaves them to the parent.
  bool AnswerChildColors(TMessage& Message) const;
  // Every adapter gives its window back to the system's painting.
  void ReleaseAll();
  const std::vector<std::unique_ptr<TacStdAdapter>>& Adapters() const { return FAdapters; }

 private:
  TacStdAdapters() = default;
  std::vector<std::unique_ptr<TacStdAdapter>> FAdapters;
};
