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
    case WM_GETDLGCODE: {
      // Enter is the link's, not the dialog's default button's.
      const MSG* key = LParamPointer<const MSG>(Message);
      Message.Result = DLGC_WANTCHARS;
      if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) Message.Result |= DLGC_WANTMESSAGE;
      return;
    }
    case WM_KEYDOWN:
      // A held key opens the page once.
      if ((Message.WParam == VK_RETURN || Message.WParam == VK_SPACE) && !(Message.LParam & (1 << 30))) {
        if (FLabel && FLabel->Enabled()) FLabel->Click();
        Message.Result = 0;
        return;
      }
      break;
    case WM_CHAR:
      if (Message.WParam == L' ' || Message.WParam == L'\r') {
        Message.Result = 0;
        return;
      }
      break;
    case BM_CLICK:
      if (FLabel && FLabel->Enabled()) FLabel->Click();
      Message.Result = 0;
      return;
    case WM_GETOBJECT: {
      const HWND window = Handle();
      const auto item = [window]() -> std::optional<TacAccessibleItem> {
        auto* link = dynamic_cast<TacLabelLink*>(FindControl(window));
        if (!link || !link->FLabel) return std::nullopt;
        return link->AccessibleItem();
      };
      if (static_cast<LONG>(Message.LParam) == OBJID_CLIENT) {
        Message.Result = AccessibleObjectAnswer(window, Message.WParam, [item]() -> std::optional<TacAccessibleTree> {
          if (auto link = item()) return TacAccessibleTree{std::move(*link), {}};
          return std::nullopt;
        });
        return;
      }
      if (static_cast<LONG>(Message.LParam) == acUiaRootObjectId && UiAutomationAvailable()) {
        Message.Result = UiaRootAnswer(window, Message.WParam, Message.LParam, [item]() -> std::optional<TacUiaPart> {
          if (auto link = item()) return TacUiaPart{std::move(*link), {}};
          return std::nullopt;
        });
        return;
      }
      break;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(Handle(), &paint);
      EndPaint(Handle(), &paint);
      Message.Result = 0;
      return;
    }
    case WM_ERASEBKGND:
      Message.Result = 1;
      return;
    default:
      break;
  }
  TWinControl::WndProc(Message);
  switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
      if (FLabel) FLabel->Invalidate();
      break;
    default:
      break;
  }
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
