// The messages of a skinned form, one handler each: the provider paints the
// frame and the client background and keeps the frame in step with the form.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "adapters/StdAdapters.h"
#include "forms/AccessibleFrame.h"
#include "forms/CtrlAdapter.h"
#include "forms/SkinProvider.h"
#include "forms/SystemPaintHold.h"
#include "framework/AccessibleClient.h"
#include "framework/Application.h"
#include "framework/MessageDelivery.h"
#include "framework/Menus.h"
#include "framework/MessageParams.h"
#include "framework/PaintDC.h"
#include "graphics/Composition.h"
#include "manager/SkinManager.h"

namespace {

// A framework notification that asks for an answer of 0 and nothing else.
constexpr UINT kFrameworkQuery = 0xBC4D;
// The task bar's request for a window's menu, at the screen point in lParam.
constexpr UINT kTaskbarSysMenu = 0x313;

}  // namespace

// True where the message is answered; the rest goes on to the form's own procedure.
bool TsSkinProvider::SkinnedMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CREATE: return Created(Message);
    case WM_NCCREATE: return NonClientCreated(Message);
    case WM_SIZE: return Resized(Message);
    case WM_NCPAINT: return PaintFrame(Message);
    case WM_NCACTIVATE: return FrameActivated(Message);
    case WM_SETTEXT:
    case WM_SETICON: return CaptionChanged(Message);
    case WM_SETREDRAW: return CountRedrawLock(RedrawTurnedOn(Message));
    case WM_SETFOCUS: return FocusTaken(Message);
    case WM_ERASEBKGND: return EraseClient(Message);
    case WM_PAINT: return PaintClient(Message);
    case WM_PRINTCLIENT: return PrintClient(Message);
    case WM_DPICHANGED: ResolutionChanged(Message); return true;
    case WM_SETTINGCHANGE: return SettingChanged(SettingParam(Message));
    case WM_CONTEXTMENU: return ContextMenuComing();
    case WM_QUERYENDSESSION: return SessionEnding(Message);
    case WM_ENTERIDLE: return Message.WParam != MSGF_DIALOGBOX && AnswerWith(Message, 0);
    case WM_PARENTNOTIFY: return ChildNotified(Message);
    case WM_NOTIFY: return ChildNotifiedTip(Message);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return TacStdAdapters::Instance().AnswerChildColors(Message);
    case WM_STYLECHANGED: return StyleChanged(Message);
    case WM_COPYDATA: ReceivePreview(Message); return Message.Result != 0;
    case CM_VISIBLECHANGED: return VisibilityChanged(Message);
    case CM_SHOWINGCHANGED: return ShowingChanged(Message);
    case CM_ENABLEDCHANGED: return EnabledChanged(Message);
    case WM_WINDOWPOSCHANGED: return PositionChanged(Message);
    case WM_WINDOWPOSCHANGING: return PositionChanging(LParamPointer<WINDOWPOS>(Message));
    case kTaskbarSysMenu: return DropTaskbarMenu(Message);
    case WM_SIZING: return Sizing(Message);
    case WM_GETMINMAXINFO: return AnswerMinMaxInfo(Message);
    case CM_COLORCHANGED: return ColorChanged(Message);
    case CM_CONTROLLISTCHANGE: return ControlListChanged(Message);
    case WM_GETOBJECT: return AnswerFrameObject(FFrame, Message) || AnswerClientObject(*Form, Message);
    case kFrameworkQuery: return AnswerWith(Message, 0);
    case CM_MOUSEWHEEL: ForwardMouseWheel(Message); return true;
    case WM_MOVE: return Moved();
    case WM_ACTIVATEAPP: return AppActivated(Message);
    case CM_BIDIMODECHANGED: return BiDiModeChanged(Message);
    default: return false;
  }
}

bool TsSkinProvider::Created(TMessage& Message) {
  CallOldWndProc(Message);
  FCommonData->InitCommonProp();
  PrepareForm();
  return true;
}

// A runtime provider prepares the form when it starts, not at its creation.
bool TsSkinProvider::NonClientCreated(TMessage& Message) {
  CallOldWndProc(Message);
  FCommonData->InitCommonProp();
  if (!RTInit) PrepareForm();
  return true;
}

// Setting the region sizes nothing but sends this again: only a new size counts.
bool TsSkinProvider::Resized(TMessage& Message) {
  CallOldWndProc(Message);
  TakeMinimisedResolution();
  RECT window{};
  GetWindowRect(Form->Handle(), &window);
  const SIZE size{window.right - window.left, window.bottom - window.top};
  if (size.cx == FWindowSize.cx && size.cy == FWindowSize.cy) return true;
  FWindowSize = size;
  FFrame.Painter.ForgetCaptionGlows();
  FCommonData->MarkCacheDirty();
  FFrame.Painter.RgnChanged = true;
  RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
  return true;
}

bool TsSkinProvider::PaintFrame(TMessage& Message) {
  if (!NonClientPainted() || !Form->HandleAllocated()) return false;
  FFrame.PaintNonClient();
  return AnswerWith(Message, 0);
}

// The system's activation bookkeeping must run, without its caption painted over ours.
bool TsSkinProvider::FrameActivated(TMessage& Message) {
  if (!NonClientPainted() || !Form->HandleAllocated()) return false;
  const int32_t active = Message.WParam ? 1 : 0;
  if (active != FFrame.State.FormActive) {
    FFrame.State.FormActive = active;
    FCommonData->MarkCacheDirty();
  }
  const bool covered = FFrame.CoverFrame(WM_NCACTIVATE, DisabledBlured);
  // Composition came on after the form was skinned: the compositor would
  // show what the system draws meanwhile, so nothing is drawn until it is done.
  const HWND window = Form->Handle();
  const bool redrawHeld = CompositionEnabled() && !FInAero && !FFrame.BorderForm() && IsWindowVisible(window);
  if (redrawHeld) SendMessageW(window, WM_SETREDRAW, FALSE, 0);
  {
    const TacSystemPaintHold hold(window);
    CallOldWndProc(Message);
  }
  if (redrawHeld) {
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  // A minimised main form has no frame on screen: it is built when the form comes back.
  if (!(Form == Application().MainForm() && IsIconic(window))) FFrame.PaintNonClient();
  if (covered) FFrame.UncoverFrame();
  return AnswerWith(Message, TRUE);
}

// WM_SETTEXT, WM_SETICON: the default procedure paints the system's caption
// with the new text or icon, which the painted frame replaces.
bool TsSkinProvider::CaptionChanged(TMessage& Message) {
  const bool isText = Message.Msg == WM_SETTEXT;
  const bool covered = isText && FFrame.CoverFrame(WM_SETTEXT, DisabledBlured);
  if (NonClientPainted() && Form->HandleAllocated()) {
    const TacSystemPaintHold hold(Form->Handle());
    CallOldWndProc(Message);
  } else {
    CallOldWndProc(Message);
  }
  if (isText) {
    FFrame.Painter.ForgetCaptionGlows();
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Form->Handle(), OBJID_TITLEBAR, CHILDID_SELF);
  }
  FCommonData->MarkCacheDirty();
  if (NonClientPainted() && Form->HandleAllocated() && IsWindowVisible(Form->Handle())) FFrame.PaintNonClient();
  if (covered) FFrame.UncoverFrame();
  return true;
}

bool TsSkinProvider::CountRedrawLock(bool TurnedOn) {
  FLockCount = TurnedOn ? std::max(FLockCount - 1, 0) : FLockCount + 1;
  return false;
}

// A border window hidden meanwhile comes back with the focus.
bool TsSkinProvider::FocusTaken(TMessage& Message) {
  CallOldWndProc(Message);
  if (NonClientPainted() && FFrame.BorderForm() && !IsWindowVisible(FFrame.BorderForm()->Handle()))
    FFrame.UpdateBorderWindow(false);
  return true;
}

bool TsSkinProvider::EraseClient(TMessage& Message) {
  if (!FFrame.State.DrawClientArea) return false;
  // The frame bitmap may be half made while painting is deferred; the paint
  // that ends the deferral erases again.
  if (FCommonData->Updating() || FCommonData->HasSkinState(csInUpdate)) return AnswerWith(Message, 0);
  if (HDC dc = MessageDC(Message)) {
    FFrame.PaintClientBackground(dc);
    // Children that waited for their parent's background have it now;
    // not when the form copies itself into a context of its own.
    if (Message.WParam != static_cast<WPARAM>(Message.LParam)) {
      TMessage ended{SM_SKINCOMMAND, MakeSkinCommand(SK_END_PARENT_UPDATE), 0, 0};
      BroadcastCopyToChildren(Form, ended);
    }
  }
  return AnswerWith(Message, 1);
}

// The system asking for the client ends a top-level form's deferred
// painting; a form inside another control waits as long as that one does.
// The program's own painting is in the frame bitmap already: the client is
// shown from there, and what stands on it without a window of its own over it.
bool TsSkinProvider::PaintClient(TMessage& Message) {
  if (!FFrame.State.DrawClientArea) return false;
  const bool deferred = FCommonData->Updating() && !FCommonData->HasSkinState(csInUpdate);
  if (deferred) FCommonData->CheckUpdating(true);
  if (!deferred && !Form->OnPaint) return false;
  const TacPaintDC dc(Form->Handle(), MessageDC(Message));
  if (FCommonData->Updating()) return AnswerWith(Message, 0);
  if (Form->OnPaint) FFrame.PaintClientBackground(dc.Get());
  Form->PaintControls(dc.Get());
  return AnswerWith(Message, 0);
}

// The background came with WM_ERASEBKGND; the system's paint would cover
// it. What stands on it without a window of its own is painted here.
bool TsSkinProvider::PrintClient(TMessage& Message) {
  if (HDC dc = MessageDC(Message)) Form->PaintControls(dc);
  return AnswerWith(Message, 0);
}

bool TsSkinProvider::SettingChanged(UINT Setting) {
  if (Setting == SPI_SETNONCLIENTMETRICS) FFrame.Painter.ForgetCaptionFont();
  FCommonData->MarkCacheDirty();
  FFrame.Painter.RgnChanged = true;
  return false;
}

// The form's own code shows the menu after this.
bool TsSkinProvider::ContextMenuComing() {
  if (TPopupMenu* menu = Form->PopupMenu()) FCommonData->HookPopupMenu(*menu);
  return false;
}

// Nothing of the skin keeps running while the system waits for the program
// to say whether the session may end.
bool TsSkinProvider::SessionEnding(TMessage& Message) {
  KillAnimations();
  FCommonData->StopAnimation();
  BroadcastCopyToChildren(Form, TMessage{SM_SKINCOMMAND, MakeSkinCommand(SK_STOP_ANIMATION), 0, 0});
  CallOldWndProc(Message);
  return true;
}

bool TsSkinProvider::ChildNotified(TMessage& Message) {
  CallOldWndProc(Message);
  if (const UINT event = ParentNotifyEvent(Message); event == WM_CREATE || event == WM_DESTROY) ScanChildren();
  return true;
}

// A tooltip window is made when it first shows: it is skinned then.
bool TsSkinProvider::ChildNotifiedTip(TMessage& Message) {
  CallOldWndProc(Message);
  if (const auto* header = LParamPointer<const NMHDR>(Message);
      header && header->code <= TTN_FIRST && header->code >= TTN_LAST)
    ScanChildren();
  return true;
}

bool TsSkinProvider::StyleChanged(TMessage& Message) {
  CallOldWndProc(Message);
  if (Message.WParam == static_cast<WPARAM>(GWL_STYLE) && !TacSystemPaintHold::Holding(Form->Handle()))
    FFrame.Model.SetUpTitleButtons();
  return true;
}

// Shown, the window class paints with the skin's colour; hidden, the form
// gives its image and its fades back.
bool TsSkinProvider::VisibilityChanged(TMessage& Message) {
  if (BecameVisible(Message)) {
    if (TsSkinManager* manager = SkinManager(); manager && manager->SkinLoaded()) SetClassBrush(manager->Brushes(0));
    return false;
  }
  CallOldWndProc(Message);
  FCommonData->DiscardCache();
  KillAnimations();
  return true;
}

bool TsSkinProvider::ShowingChanged(TMessage& Message) {
  CallOldWndProc(Message);
  if (Form->HandleAllocated()) RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  return true;
}

bool TsSkinProvider::EnabledChanged(TMessage& Message) {
  CallOldWndProc(Message);
  if (FFrame.BorderForm() && FFrame.BorderForm()->Handle()) EnableWindow(FFrame.BorderForm()->Handle(), Form->Enabled());
  FCommonData->MarkCacheDirty();
  RedrawFrame();
  return true;
}

bool TsSkinProvider::PositionChanged(TMessage& Message) {
  CallOldWndProc(Message);
  if (const auto* position = LParamPointer<const WINDOWPOS>(Message)) FFrame.FollowPosition(*position);
  return true;
}

bool TsSkinProvider::PositionChanging(WINDOWPOS* Position) {
  if (!Position) return false;
  if (ScreenSnap) FFrame.SnapToWorkArea(*Position, SnapBuffer);
  if (FFrame.BorderForm() && !(Position->flags & SWP_NOSIZE)) FFrame.BorderForm()->ClipToFormSize({Position->cx, Position->cy});
  return false;
}

// The task bar asks for the window's menu: the skinned one, where the pointer is.
bool TsSkinProvider::DropTaskbarMenu(TMessage& Message) {
  if (!FFrame.Buttons.Active()) return false;
  if (GetActiveWindow() != Form->Handle()) SetForegroundWindow(Form->Handle());
  FFrame.Buttons.DropSysMenu(MousePoint(Message));
  return AnswerWith(Message, 0);
}

bool TsSkinProvider::Sizing(TMessage& Message) {
  CallOldWndProc(Message);
  if (FFrame.BorderForm()) FFrame.BorderForm()->Update(false);
  return true;
}

bool TsSkinProvider::AnswerMinMaxInfo(TMessage& Message) {
  CallOldWndProc(Message);
  if (auto* info = LParamPointer<MINMAXINFO>(Message)) FFrame.MaximisedPlacement(*info);
  return true;
}

bool TsSkinProvider::ColorChanged(TMessage& Message) {
  CallOldWndProc(Message);
  if (FCommonData->CustomColor()) {
    FCommonData->MarkCacheDirty();
    Form->Invalidate();
  }
  return true;
}

// The control travels as a pointer: only a change made by this thread is followed.
bool TsSkinProvider::ControlListChanged(TMessage& Message) {
  CallOldWndProc(Message);
  if (Message.LParam && DeliveredByOwnThread() && FAdapter && !FormLoading())
    FAdapter->AddNewItem(reinterpret_cast<TControl*>(Message.WParam));
  return true;
}

// A title button's fade would go on painting where the frame no longer stands.
bool TsSkinProvider::Moved() {
  KillAnimations();
  return false;
}

// Another program came forward: an open skinned menu closes, as the system's own menus do.
bool TsSkinProvider::AppActivated(TMessage& Message) {
  CallOldWndProc(Message);
  if (!Message.WParam && TPopupMenu::ShownMenu()) EndMenu();
  return true;
}

bool TsSkinProvider::BiDiModeChanged(TMessage& Message) {
  CallOldWndProc(Message);
  if (FFrame.BorderForm()) FFrame.UpdateBorderWindow(true);
  return true;
}
