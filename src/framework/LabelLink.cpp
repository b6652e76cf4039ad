// Makes a windowless link label reachable from the keyboard: a window of no size in the tab order
// stands in for it, clicks it on Enter or Space, shows its focus cue, and reads as a link.
#include "framework/LabelLink.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/StrUtils.h"
#include "base/WinHandles.h"
#include "framework/AccessibleClient.h"
#include "framework/MessageParams.h"
#include "framework/UiAutomation.h"

const TClassInfo& TacLabelLink::StaticClassInfo() {
  static const TClassInfo info("TacLabelLink", &TWinControl::StaticClassInfo(), nullptr, nullptr);
  return info;
}

TacLabelLink::TacLabelLink(TComponent* Owner, TCustomLabel& Label) : TWinControl(Owner), FLabel(&Label) {
  SetTabStop(true);
  // No size: the label shows the link and takes the mouse; the stand-in only has the keyboard.
  SetBounds(Label.Left(), Label.Top(), 0, 0);
  SetVisible(Label.Visible());
  SetEnabled(Label.Enabled());
  FreeNotification(&Label);
  FSavedLabelProc = Label.WindowProc;
  Label.WindowProc = [this](TMessage& Message) { LabelWndProc(Message); };
  SetParent(Label.Parent());
}

TacLabelLink::~TacLabelLink() { LetLabelGo(); }

void TacLabelLink::LetLabelGo() {
  if (!FLabel) return;
  FLabel->WindowProc = FSavedLabelProc;
  FLabel->Invalidate();
  FLabel = nullptr;
}

void TacLabelLink::Notification(TComponent* Component, TOperation Operation) {
  TWinControl::Notification(Component, Operation);
  if (Operation == TOperation::opRemove && Component == FLabel) FLabel = nullptr;
}

void TacLabelLink::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Caption.clear();
}

bool TacLabelLink::ShowsFocusCue() {
  if (!FLabel || !HandleAllocated() || !Focused()) return false;
  // The top-level window keeps the state: a skinned one answers for itself.
  return (SendMessageW(GetAncestor(Handle(), GA_ROOT), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

TacAccessibleItem TacLabelLink::AccessibleItem() {
  TacAccessibleItem item;
  item.Role = ROLE_SYSTEM_LINK;
  if (!FLabel) return item;
  item.Name = Utf8ToWide(FLabel->Caption());
  item.State = STATE_SYSTEM_LINKED | STATE_SYSTEM_FOCUSABLE;
  if (Focused()) item.State |= STATE_SYSTEM_FOCUSED;
  if (!FLabel->Enabled()) item.State |= STATE_SYSTEM_UNAVAILABLE;
  const POINT origin = FLabel->ClientToScreen({0, 0});
  item.Screen = {origin.x, origin.y, origin.x + FLabel->Width(), origin.y + FLabel->Height()};
  item.DefaultAction = L"Jump";
  // Posted: a reader's call returns before the page opens.
  item.Act = [window = Handle()] { PostMessageW(window, BM_CLICK, 0, 0); };
  return item;
}

void TacLabelLink::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DialogCode(LParamPointer<const MSG>(Message));
      return;
    case WM_KEYDOWN:
      if (!ClickOnKey(KeyCode(Message), KeyRepeats(Message))) break;
      Message.Result = 0;
      return;
    case WM_CHAR:
      // Space and Enter have clicked on WM_KEYDOWN: their characters go no further.
      if (CharCode(Message) != L' ' && CharCode(Message) != L'\r') break;
      Message.Result = 0;
      return;
    case BM_CLICK:
      ClickLabel();
      Message.Result = 0;
      return;
    case WM_GETOBJECT:
      if (AnswerGetObject(Message)) return;
      break;
    case WM_PAINT:
      ValidateUnpainted();
      Message.Result = 0;
      return;
    case WM_ERASEBKGND:
      // No size, nothing to erase.
      Message.Result = 1;
      return;
    default:
      break;
  }
  TWinControl::WndProc(Message);
  // The label shows the focus cue of the stand-in.
  if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS || Message.Msg == WM_UPDATEUISTATE) RepaintLabel();
}

// Enter is the link's, not the dialog's default button's.
LRESULT TacLabelLink::DialogCode(const MSG* Key) {
  LRESULT code = DLGC_WANTCHARS;
  if (Key && Key->message == WM_KEYDOWN && Key->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
  return code;
}

// Enter and Space click; a held key opens the page once.
bool TacLabelLink::ClickOnKey(UINT Key, bool Repeats) {
  if (Key != VK_RETURN && Key != VK_SPACE) return false;
  if (!Repeats) ClickLabel();
  return !Repeats;
}

void TacLabelLink::ClickLabel() {
  if (FLabel && FLabel->Enabled()) FLabel->Click();
}

void TacLabelLink::RepaintLabel() {
  if (FLabel) FLabel->Invalidate();
}

// The stand-in has no size: there is nothing to paint, only the update to end.
void TacLabelLink::ValidateUnpainted() {
  PAINTSTRUCT paint{};
  BeginPaint(Handle(), &paint);
  EndPaint(Handle(), &paint);
}

// A reader reads the stand-in as the link, from the label as it is when asked.
bool TacLabelLink::AnswerGetObject(TMessage& Message) {
  const HWND window = Handle();
  const auto item = [window]() -> std::optional<TacAccessibleItem> {
    auto* link = dynamic_cast<TacLabelLink*>(FindControl(window));
    if (!link || !link->FLabel) return std::nullopt;
    return link->AccessibleItem();
  };
  const LONG object = ObjectId(Message);
  if (object == OBJID_CLIENT) {
    Message.Result = AccessibleObjectAnswer(window, Message.WParam, [item]() -> std::optional<TacAccessibleTree> {
      if (auto link = item()) return TacAccessibleTree{std::move(*link), {}};
      return std::nullopt;
    });
    return true;
  }
  if (object != acUiaRootObjectId || !UiAutomationAvailable()) return false;
  Message.Result = UiaRootAnswer(window, Message.WParam, Message.LParam, [item]() -> std::optional<TacUiaPart> {
    if (auto link = item()) return TacUiaPart{std::move(*link), {}};
    return std::nullopt;
  });
  return true;
}

void TacLabelLink::LabelWndProc(TMessage& Message) {
  if (Message.Msg == CM_GETACCESSIBLE) return AnswerAccessibleItem(Message, AccessibleItem());
  FSavedLabelProc(Message);
  switch (Message.Msg) {
    case WM_PAINT:
      if (ShowsFocusCue()) DrawFocusCue(MessageDC(Message));
      break;
    case CM_ENABLEDCHANGED:
      if (FLabel) SetEnabled(FLabel->Enabled());
      break;
    case CM_VISIBLECHANGED:
      if (FLabel) SetVisible(FLabel->Visible());
      break;
    case CM_TEXTCHANGED:
      if (HandleAllocated()) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
      break;
    default:
      break;
  }
}

// Round the text, inside the label.
void TacLabelLink::DrawFocusCue(HDC DC) {
  if (!DC || !FLabel) return;
  const TacSavedDC saved(DC);
  SelectObject(DC, FLabel->Font().Handle());
  const RECT client = FLabel->ClientRect();
  RECT text{0, 0, client.right, 0};
  const std::wstring caption = Utf8ToWide(FLabel->Caption());
  UINT flags = DT_CALCRECT | (FLabel->WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
  if (!FLabel->ShowAccelChar()) flags |= DT_NOPREFIX;
  DrawTextW(DC, caption.c_str(), static_cast<int>(caption.size()), &text, flags);
  const LONG width = std::min(text.right - text.left, client.right);
  LONG left = 0;
  if (FLabel->Alignment() == TAlignment::taCenter) left = (client.right - width) / 2;
  if (FLabel->Alignment() == TAlignment::taRightJustify) left = client.right - width;
  const RECT cue{left, 0, left + width, std::min(text.bottom - text.top, client.bottom)};
  SetTextColor(DC, RGB(0, 0, 0));
  SetBkColor(DC, RGB(255, 255, 255));
  DrawFocusRect(DC, &cue);
}
