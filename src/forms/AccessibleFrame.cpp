// A screen reader's view of a skinned form's painted title bar, which the system cannot read: the bar
// named as the form, its buttons as the system's own, through IAccessible and UI Automation.
#include "forms/AccessibleFrame.h"

#include <algorithm>

#include "base/StrUtils.h"
#include "forms/FormFrame.h"
#include "forms/HitCodes.h"
#include "forms/SkinProvider.h"
#include "framework/AccessibleClient.h"
#include "framework/AccessibleObject.h"
#include "framework/UiAutomation.h"
#include "messages/SkinCommand.h"

namespace {

// Looks up the form that owns the window, then asks it for its skin provider; returns null when
// the window is not a form or the form has no provider.
TacFormFrame* FrameOf(HWND Window) {
  auto* form = dynamic_cast<TCustomForm*>(TWinControl::FindControl(Window));
  if (!form) return nullptr;
  TsSkinProvider* provider = AskPointer<SK_GET_PROVIDER>(*form);
  return provider ? &provider->Frame() : nullptr;
}

// Close and Help have fixed names. Minimize and Maximize are named Restore when they show the
// normal glyph. Any other code picks a user button at index Code - acUserButtonCode, so the code
// acUserButtonCode + 2 gives the third one, which is named by its hint, or by its name when the
// hint is empty.
std::wstring ButtonName(const TacFrameModel& Model, const TacFrameState& State, int32_t Code) {
  switch (Code) {
    case HTCLOSE: return L"Close";
    case HTHELP: return L"Help";
    case HTMINBUTTON:
    case HTMAXBUTTON: {
      const TacTitleGlyph glyph = Model.ShownGlyph(*Model.TitleButtonOfCode(Code));
      if (glyph == tgNormal || glyph == tgSmallNormal) return L"Restore";
      return Code == HTMINBUTTON ? L"Minimize" : L"Maximize";
    }
    default:
      break;
  }
  const TsTitleButton& user = State.TitleButtons.Button(static_cast<size_t>(Code - acUserButtonCode));
  return Utf8ToWide(user.Hint().empty() ? user.Name() : user.Hint());
}

// Where the frame bitmap's origin is on the screen.
POINT FrameOrigin(const TacFrameModel& Model, HWND Window) {
  // With the border-window layout, the frame bitmap starts outside the window by
  // BorderWindowOffset. For example, a window left of 100 with an offset of 8 gives an origin x of
  // 92.
  RECT window{};
  GetWindowRect(Window, &window);
  const TPoint inside = Model.BorderWindowLayout() ? Model.BorderWindowOffset() : TPoint{0, 0};
  return {window.left - inside.X, window.top - inside.Y};
}

// There is no tree unless the frame is painted with active buttons. The bar spans the bitmap
// without its shadow, down to OffsetY. For example, origin x 92, left shadow 8, width 516 and
// right shadow 8 give x from 100 to 600.
std::optional<TacAccessibleTree> TitleBarTree(HWND Window) {
  TacFormFrame* frame = FrameOf(Window);
  if (!frame || !frame->Buttons.Active()) return std::nullopt;
  const TacFrameModel& model = frame->Model;
  const POINT origin = FrameOrigin(model, Window);
  const TRect shadow = model.ShadowSize();
  const TSize size = model.FrameBitmapSize();
  TacAccessibleTree tree;
  tree.Self.Name = Utf8ToWide(frame->State.Form->Caption());
  tree.Self.Role = ROLE_SYSTEM_TITLEBAR;
  tree.Self.State = STATE_SYSTEM_FOCUSABLE;
  tree.Self.Screen = {origin.x + shadow.Left, origin.y + shadow.Top, origin.x + size.cx - shadow.Right,
                      origin.y + model.OffsetY()};
  // Children follow the left-to-right order, so each child's place plus 1 is the child id that
  // NotifyTitleButtonState reports.
  for (const int32_t code : ShownTitleButtonCodes(model)) {
    const TsCaptionButton& button = *model.TitleButtonOfCode(code);
    TacAccessibleItem item;
    item.Name = ButtonName(model, frame->State, code);
    item.Role = ROLE_SYSTEM_PUSHBUTTON;
    if (!frame->Buttons.CanAct(code)) item.State |= STATE_SYSTEM_UNAVAILABLE;
    if (button.cpState == TacTitleButtonState::Hot) item.State |= STATE_SYSTEM_HOTTRACKED;
    if (button.cpState == TacTitleButtonState::Pressed) item.State |= STATE_SYSTEM_PRESSED;
    const TRect& r = button.cpRect;
    item.Screen = {origin.x + r.Left, origin.y + r.Top, origin.x + r.Right, origin.y + r.Bottom};
    item.DefaultAction = L"Press";
    item.Key = static_cast<uintptr_t>(code);
    // Captures the window and the code rather than the frame. When a reader invokes it, the frame
    // is looked up again and the button is pressed only if it can still act.
    item.Act = [Window, code] {
      TacFormFrame* now = FrameOf(Window);
      if (now && now->Buttons.Active() && now->Buttons.CanAct(code)) now->Buttons.PerformButton(code);
    };
    // A skin may paint a button reaching past the title's strip: the bar holds it all the same.
    UnionRect(&tree.Self.Screen, &tree.Self.Screen, &item.Screen);
    tree.Children.push_back(std::move(item));
  }
  return tree;
}

}  // namespace

// The result is built only when the client area has a tree. The title bar goes first and is keyed
// by -OBJID_TITLEBAR, which makes the key positive.
std::optional<TacUiaPart> FormAutomationParts(HWND Form) {
  const auto client = ClientAccessibleTree(Form);
  if (!client) return std::nullopt;
  TacUiaPart form = UiaPartOf(*client);
  form.Item.Role = ROLE_SYSTEM_WINDOW;
  if (auto bar = TitleBarTree(Form)) {
    bar->Self.Key = static_cast<uintptr_t>(-OBJID_TITLEBAR);
    form.Children.insert(form.Children.begin(), UiaPartOf(*bar));
  }
  return form;
}

// The four system buttons come first, then user buttons by rising code until TitleButtonOfCode
// returns null. Hidden buttons and buttons with empty rectangles are skipped. The stable sort
// keeps that gathering order for buttons that share a left edge.
std::vector<int32_t> ShownTitleButtonCodes(const TacFrameModel& Model) {
  std::vector<const TsCaptionButton*> shown;
  for (const TsCaptionButton* button : {&Model.ButtonMin, &Model.ButtonMax, &Model.ButtonHelp, &Model.ButtonClose})
    if (button->cpState != TacTitleButtonState::Hidden && !button->cpRect.IsEmpty()) shown.push_back(button);
  for (int32_t code = acUserButtonCode;; ++code) {
    const TsCaptionButton* user = Model.TitleButtonOfCode(code);
    if (!user) break;
    if (user->cpState != TacTitleButtonState::Hidden && !user->cpRect.IsEmpty()) shown.push_back(user);
  }
  std::stable_sort(shown.begin(), shown.end(),
                   [](const TsCaptionButton* a, const TsCaptionButton* b) { return a->cpRect.Left < b->cpRect.Left; });
  std::vector<int32_t> codes;
  for (const TsCaptionButton* button : shown) codes.push_back(Model.CodeOfButton(*button));
  return codes;
}

void NotifyTitleButtonState(const TacFrameModel& Model, HWND Form, int32_t Code) {
  const std::vector<int32_t> codes = ShownTitleButtonCodes(Model);
  // A button that is not shown has no child id, so no event is raised for it.
  const auto it = std::find(codes.begin(), codes.end(), Code);
  if (it != codes.end())
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Form, OBJID_TITLEBAR, static_cast<LONG>(it - codes.begin() + 1));
}

// LParam holds the object id. The title bar is answered only while its buttons are active, and the
// UI Automation root only where the system has it. Each tree is built when the answer asks for it,
// from the window handle. Returning false leaves the message to the caller.
bool AnswerFrameObject(TacFormFrame& Frame, TMessage& Message) {
  const HWND window = Frame.State.Form->Handle();
  switch (static_cast<LONG>(Message.LParam)) {
    case OBJID_TITLEBAR:
      if (!Frame.Buttons.Active()) return false;
      Message.Result = AccessibleObjectAnswer(window, Message.WParam, [window] { return TitleBarTree(window); });
      return true;
    case acUiaRootObjectId:
      if (!UiAutomationAvailable()) return false;
      Message.Result = UiaRootAnswer(window, Message.WParam, Message.LParam, [window] { return FormAutomationParts(window); });
      return true;
    default:
      return false;
  }
}
