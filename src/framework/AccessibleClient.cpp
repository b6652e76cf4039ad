// A screen reader's view of a windowed control's client area with the windowless controls on it,
// which the system's own client object does not know, for IAccessible and UI Automation alike.
#include "framework/AccessibleClient.h"

#include <optional>

#include "base/StrUtils.h"
#include "framework/AccessibleObject.h"
#include "framework/ControlAccessibility.h"
#include "framework/MessageParams.h"
#include "framework/UiAutomation.h"
#include "framework/WinControl.h"

namespace {

// What the parent's client object lists for Child, if anything.
std::optional<TacAccessibleItem> ChildItem(TControl& Child) {
  if (!Child.Visible()) return std::nullopt;
  if (auto* windowed = dynamic_cast<TWinControl*>(&Child)) {
    if (!windowed->HandleAllocated() || windowed->Width() <= 0 || windowed->Height() <= 0) return std::nullopt;
    TacAccessibleItem item;
    item.Window = windowed->Handle();
    item.Role = ROLE_SYSTEM_WINDOW;
    item.Name = Utf8ToWide(windowed->Caption());
    RECT screen{};
    GetWindowRect(item.Window, &screen);
    item.Screen = screen;
    return item;
  }
  TacAccessibleItem item;
  if (Child.Perform(CM_GETACCESSIBLE, 0, reinterpret_cast<LPARAM>(&item)) != 1) return std::nullopt;
  item.Key = reinterpret_cast<uintptr_t>(&Child);
  return item;
}

}  // namespace

std::optional<TacAccessibleTree> ClientAccessibleTree(HWND Window) {
  TWinControl* control = TWinControl::FindControl(Window);
  if (!control) return std::nullopt;
  TacAccessibleTree tree;
  tree.Self.Name = Utf8ToWide(control->Caption());
  tree.Self.Role = ROLE_SYSTEM_CLIENT;
  tree.Self.State = STATE_SYSTEM_FOCUSABLE;
  if (GetFocus() == Window) tree.Self.State |= STATE_SYSTEM_FOCUSED;
  if (!IsWindowVisible(Window)) tree.Self.State |= STATE_SYSTEM_INVISIBLE;
  const RECT client = control->ClientRect();
  const POINT origin = control->ClientToScreen({0, 0});
  tree.Self.Screen = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  for (size_t i = 0; i < control->ControlCount(); ++i)
    if (auto item = ChildItem(*control->Controls(i))) tree.Children.push_back(std::move(*item));
  // Windows put on it without a control of the framework come last, as the system lists them.
  for (HWND child = GetWindow(Window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT screen{};
    GetWindowRect(child, &screen);
    if (TWinControl::FindControl(child) || !IsWindowVisible(child) || IsRectEmpty(&screen)) continue;
    TacAccessibleItem item;
    item.Window = child;
    item.Role = ROLE_SYSTEM_WINDOW;
    item.Screen = screen;
    wchar_t text[256] = {};
    GetWindowTextW(child, text, 256);
    item.Name = text;
    tree.Children.push_back(std::move(item));
  }
  return tree;
}

bool AnswerClientObject(TWinControl& Control, TMessage& Message) {
  const HWND window = Control.Handle();
  switch (ObjectId(Message)) {
    case OBJID_CLIENT:
      Message.Result = AccessibleObjectAnswer(window, Message.WParam, [window] { return ClientAccessibleTree(window); });
      return true;
    case acUiaRootObjectId:
      if (!UiAutomationAvailable()) return false;
      Message.Result = UiaRootAnswer(window, Message.WParam, Message.LParam, [window]() -> std::optional<TacUiaPart> {
        const auto tree = ClientAccessibleTree(window);
        if (!tree) return std::nullopt;
        return UiaPartOf(*tree);
      });
      return true;
    default:
      return false;
  }
}

LONG AccessibleChildId(const TControl& Child) {
  const TWinControl* parent = Child.Parent();
  if (!parent) return 0;
  LONG id = 0;
  for (size_t i = 0; i < parent->ControlCount(); ++i) {
    TControl* sibling = parent->Controls(i);
    if (!ChildItem(*sibling)) continue;
    ++id;
    if (sibling == &Child) return id;
  }
  return 0;
}

void AnswerAccessibleItem(TMessage& Message, const TacAccessibleItem& Item) {
  if (auto* item = LParamPointer<TacAccessibleItem>(Message)) {
    *item = Item;
    Message.Result = 1;
  }
}

namespace {

class TacClientAccessibility final : public TacControlAccessibility {
 public:
  bool AnswerGetObject(TWinControl& Control, TMessage& Message) override { return AnswerClientObject(Control, Message); }
  void ForgetWindow(HWND Window) override { ReleaseUiaRoot(Window); }
};

// Connected wherever this file is linked in, which every program with
// windowless controls or UI Automation answers does (the labels, the links
// and the skinned forms use it).
TacClientAccessibility ClientAccessibility;
[[maybe_unused]] const bool kConnected = (SetControlAccessibility(&ClientAccessibility), true);

}  // namespace
