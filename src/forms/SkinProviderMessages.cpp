// The skin provider takes the form's window procedure over and gives it
// back; every message of the form passes here first. Until the frame is
// painted, the provider paints the client background and the system draws
// the frame.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/ErrorBox.h"
#include "base/WinHandles.h"
#include "forms/AccessibleFrame.h"
#include "forms/CtrlAdapter.h"
#include "forms/HitCodes.h"
#include "forms/SkinProvider.h"
#include "forms/SystemPaintHold.h"
#include "framework/AccessibleClient.h"
#include "framework/Application.h"
#include "framework/MessageDelivery.h"
#include "framework/MessageParams.h"
#include "graphics/Composition.h"
#include "manager/SkinManager.h"

// The form's window procedure while the provider has it. A type of its own,
// so that the provider can tell whether the form's procedure is still its
// own. Whoever takes the form over later may keep a copy; once the provider
// is gone, that copy passes every message to the procedure the provider had
// saved.
struct TacProviderWndProc {
  std::shared_ptr<TsSkinProvider::TacTakeover> Link;
  void operator()(TMessage& Message) const {
    if (Link->Provider)
      Link->Provider->NewWndProc(Message);
    else if (Link->Saved)
      Link->Saved(Message);
  }
};

namespace {

bool FirstArgumentIs(std::wstring_view Argument) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return false;
  const bool found = count > 1 && Argument == arguments[1];
  LocalFree(arguments);
  return found;
}

// A framework notification that asks for an answer of 0 and nothing else.
constexpr UINT kFrameworkQuery = 0xBC4D;
// The task bar's request for a window's menu, at the screen point in lParam.
constexpr UINT kTaskbarSysMenu = 0x313;

// The control deepest under a screen point, null over the form itself.
TControl* ControlUnder(TWinControl& Form, POINT Screen) {
  TControl* found = nullptr;
  for (TWinControl* parent = &Form; parent;) {
    TControl* child = parent->ControlAtPos(parent->ScreenToClient(Screen));
    if (!child) break;
    found = child;
    parent = dynamic_cast<TWinControl*>(child);
  }
  return found;
}

// What a skin editor sends: dwData and the record's magic are 0xA400, and the
// block is exactly the record as the editor lays it out (no padding after
// the options text).
constexpr size_t kEditorRecordSize = offsetof(TacSkinEditorData, Data2) + sizeof(TacSkinEditorData::Data2);

template <size_t N>
void Terminate(char (&Text)[N]) {
  Text[N - 1] = '\0';
}

}  // namespace

TsSkinProvider::TsSkinProvider(TComponent* Owner) : TsSkinProvider(Owner, false) {}

TsSkinProvider::TsSkinProvider(TComponent* Owner, bool Runtime) : TComponent(Owner) {
  for (TStringList& list : FThirdLists) list.SetCaseSensitive(true);
  auto* form = dynamic_cast<TCustomForm*>(Owner);
  if (!form) {
    ShowErrorBox("TsSkinProvider component may be used with forms only!", TacBoxKind::bkWarning);
    return;
  }
  Form = form;
  FInAero = CompositionEnabled();
  FPreviewMode = FirstArgumentIs(L"/acpreview");
  if (TsSkinManager* manager = DefaultManager(); manager && manager->Options().ScaleMode() != smVCL)
    Form->SetScaled(false);
  if (Designing()) {
    for (size_t i = 0; i < Form->ComponentCount(); ++i)
      if (Form->Components(i) != this && dynamic_cast<TsSkinProvider*>(Form->Components(i))) {
        Form = nullptr;
        ShowErrorBox("Only one instance of the TsSkinProvider component is allowed!", TacBoxKind::bkWarning);
        return;
      }
  } else if (TsSkinProvider* other = AskPointer<SK_GET_PROVIDER>(*Form)) {
    if (other != this && other->RTInit) {
      // A runtime provider still waiting for its start gives way to this one.
      delete other;
    } else if (other != this) {
      RTEmpty = true;
    }
  }
  FCommonData = std::make_unique<TsScrollWndData>(Form, true, ckProvider);
  FFrame.State.Form = Form;
  FFrame.State.Data = FCommonData.get();
  FFrame.State.SysSubMenu = &FSysSubMenu;
  FFrame.Buttons.MenuWanted = [this] { PrepareForm(); };
  if (Designing() || RTEmpty) return;
  FTakeover = std::make_shared<TacTakeover>(TacTakeover{this, Form->WindowProc});
  OldWndProc = Form->WindowProc;
  Form->WindowProc = TacProviderWndProc{FTakeover};
  FCommonData->SetWndProc(Form->WindowProc);
  FFrame.State.FormActive = 1;
  // A runtime provider waits for the form's first paint before it prepares anything.
  RTInit = Runtime;
  AfterConstruction();
}

TsSkinProvider* TsSkinProvider::CreateRT(TCustomForm* Form, bool) { return new TsSkinProvider(Form, true); }

TsSkinProvider::~TsSkinProvider() {
  Destroying();
  KillAnimations();
  FFrame.FreeBorderWindow();
  // A form frees its components last, when its controls and its window
  // procedure are gone already: then there is nothing left to give back.
  const bool formGoing = Form && Form->ComponentState().Contains(TComponentStateItem::csDestroying);
  if (FTakeover) {
    // Whoever took the form over after us keeps it; our link in their chain
    // passes messages on from now on.
    if (!formGoing && OwnsWindowProc()) Form->WindowProc = OldWndProc;
    FTakeover->Provider = nullptr;
  }
  if (FAdapter && !formGoing) FAdapter->RestoreLabels();
  FAdapter.reset();
  FCommonData.reset();
}

bool TsSkinProvider::OwnsWindowProc() const {
  if (!Form) return false;
  const auto* proc = Form->WindowProc.target<TacProviderWndProc>();
  return proc && proc->Link->Provider == this;
}

LRESULT TsSkinProvider::ProcessMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  TMessage message{Msg, WParam, LParam, 0};
  const TacMessageDelivery delivery(true);
  NewWndProc(message);
  return message.Result;
}

void TsSkinProvider::NewWndProc(TMessage& Message) {
  if (Message.Msg == SM_SKINCOMMAND) {
    // A pointer in a skin command is followed only for this thread's senders.
    if (!MayAnswerSkinCommand(Message)) {
      Message.Result = 0;
      return;
    }
    if (FirstSkinCommand(Message)) return;
  }
  // A runtime provider starts on the form's first frame paint or when the form is shown.
  if (RTInit && (Message.Msg == WM_NCPAINT || (Message.Msg == CM_VISIBLECHANGED && Message.WParam != 0))) {
    RTInit = false;
    RuntimeInit();
  }
  if (FormDestroying() || !Skinned()) return UnskinnedMessage(Message);
  if (Message.Msg == SM_SKINCOMMAND) {
    if (!SkinnedSkinCommand(Message)) CallOldWndProc(Message);
    return;
  }
  SkinnedMessage(Message);
}

void TsSkinProvider::UnskinnedMessage(TMessage& Message) {
  if (StateMessage(Message)) return;
  switch (Message.Msg) {
    case SM_SKINCOMMAND:
      if (UnskinnedSkinCommand(Message)) return;
      break;
    case WM_SETREDRAW:
      FLockCount = Message.WParam ? std::max(FLockCount - 1, 0) : FLockCount + 1;
      break;
    case CM_MOUSEWHEEL:
      ForwardMouseWheel(Message);
      return;
    case WM_PRINT:
      if (HDC dc = MessageDC(Message); dc && Form) {
        const TacScopedBrush brush(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Form->Color()))));
        const RECT client = Form->ClientRect();
        FillRect(dc, &client, brush.Get());
        TMessage paint{WM_PAINT, Message.WParam, 0, 0};
        CallOldWndProc(paint);
      }
      Message.Result = 0;
      return;
    default:
      break;
  }
  CallOldWndProc(Message);
}

void TsSkinProvider::SkinnedMessage(TMessage& Message) {
  if (FFrame.FormMouse(Message)) return;
  if (StateMessage(Message)) return;
  if (Message.Msg == WM_SYSCOMMAND && FFrame.Buttons.Active() && FrameSysCommand(Message)) return;
  switch (Message.Msg) {
    case WM_CREATE:
      CallOldWndProc(Message);
      FCommonData->InitCommonProp();
      PrepareForm();
      return;
    case WM_NCCREATE:
      CallOldWndProc(Message);
      FCommonData->InitCommonProp();
      if (!RTInit) PrepareForm();
      return;
    case WM_SIZE: {
      CallOldWndProc(Message);
      TakeMinimisedResolution();
      // Setting the region sizes nothing but sends this again: only a new size counts.
      RECT window{};
      GetWindowRect(Form->Handle(), &window);
      const SIZE size{window.right - window.left, window.bottom - window.top};
      if (size.cx == FWindowSize.cx && size.cy == FWindowSize.cy) return;
      FWindowSize = size;
      FFrame.Painter.ForgetCaptionGlows();
      FCommonData->MarkCacheDirty();
      FFrame.Painter.RgnChanged = true;
      RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
      return;
    }
    case WM_NCPAINT:
      if (!NonClientPainted() || !Form->HandleAllocated()) break;
      FFrame.PaintNonClient();
      Message.Result = 0;
      return;
    case WM_NCACTIVATE: {
      if (!NonClientPainted() || !Form->HandleAllocated()) break;
      const int32_t active = Message.WParam ? 1 : 0;
      if (active != FFrame.State.FormActive) {
        FFrame.State.FormActive = active;
        FCommonData->MarkCacheDirty();
      }
      // The system's activation bookkeeping must run, without its caption painted over ours.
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
      Message.Result = TRUE;
      return;
    }
    case WM_SETTEXT:
    case WM_SETICON: {
      const bool covered = Message.Msg == WM_SETTEXT && FFrame.CoverFrame(WM_SETTEXT, DisabledBlured);
      if (NonClientPainted() && Form->HandleAllocated()) {
        // The default procedure paints the system's caption with the new text or icon.
        const TacSystemPaintHold hold(Form->Handle());
        CallOldWndProc(Message);
      } else {
        CallOldWndProc(Message);
      }
      if (Message.Msg == WM_SETTEXT) {
        FFrame.Painter.ForgetCaptionGlows();
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Form->Handle(), OBJID_TITLEBAR, CHILDID_SELF);
      }
      FCommonData->MarkCacheDirty();
      if (NonClientPainted() && Form->HandleAllocated() && IsWindowVisible(Form->Handle())) FFrame.PaintNonClient();
      if (covered) FFrame.UncoverFrame();
      return;
    }
    case WM_SETREDRAW:
      FLockCount = Message.WParam ? std::max(FLockCount - 1, 0) : FLockCount + 1;
      break;
    case WM_SETFOCUS:
      CallOldWndProc(Message);
      // A border window hidden meanwhile comes back with the focus.
      if (NonClientPainted() && FFrame.BorderForm() && !IsWindowVisible(FFrame.BorderForm()->Handle()))
        FFrame.UpdateBorderWindow(false);
      return;
    case WM_ERASEBKGND:
      if (!FFrame.State.DrawClientArea) break;
      if (HDC dc = MessageDC(Message)) {
        FFrame.PaintClientBackground(dc);
        // Children that waited for their parent's background have it now;
        // not when the form copies itself into a context of its own.
        if (Message.WParam != static_cast<WPARAM>(Message.LParam)) {
          TMessage ended{SM_SKINCOMMAND, MakeSkinCommand(SK_END_PARENT_UPDATE), 0, 0};
          BroadcastCopyToChildren(Form, ended);
        }
      }
      Message.Result = 1;
      return;
    case WM_PRINTCLIENT:
      // The background came with WM_ERASEBKGND; the system's paint would
      // cover it. What stands on it without a window of its own is painted here.
      if (HDC dc = MessageDC(Message)) Form->PaintControls(dc);
      Message.Result = 0;
      return;
    case WM_DPICHANGED:
      ResolutionChanged(Message);
      return;
    case WM_SETTINGCHANGE:
      if (Message.WParam == SPI_SETNONCLIENTMETRICS) FFrame.Painter.ForgetCaptionFont();
      FCommonData->MarkCacheDirty();
      FFrame.Painter.RgnChanged = true;
      break;
    case WM_ENTERIDLE:
      if (Message.WParam != 0) {
        Message.Result = 0;
        return;
      }
      break;
    case WM_PARENTNOTIFY:
      CallOldWndProc(Message);
      if (const UINT event = ParentNotifyEvent(Message); event == WM_CREATE || event == WM_DESTROY) ScanChildren();
      return;
    case WM_NOTIFY:
      CallOldWndProc(Message);
      if (const auto* header = LParamPointer<const NMHDR>(Message);
          header && header->code <= TTN_FIRST && header->code >= TTN_LAST)
        ScanChildren();
      return;
    case WM_STYLECHANGED:
      CallOldWndProc(Message);
      if (Message.WParam == static_cast<WPARAM>(GWL_STYLE) && !TacSystemPaintHold::Holding(Form->Handle()))
        FFrame.Model.SetUpTitleButtons();
      return;
    case WM_COPYDATA:
      ReceivePreview(Message);
      if (Message.Result) return;
      break;
    case CM_VISIBLECHANGED:
      if (Message.WParam) {
        if (TsSkinManager* manager = SkinManager(); manager && manager->SkinLoaded()) SetClassBrush(manager->Brushes(0));
        break;
      }
      CallOldWndProc(Message);
      FCommonData->DiscardCache();
      KillAnimations();
      return;
    case CM_SHOWINGCHANGED:
      CallOldWndProc(Message);
      if (Form->HandleAllocated())
        RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return;
    case CM_ENABLEDCHANGED:
      CallOldWndProc(Message);
      if (FFrame.BorderForm() && FFrame.BorderForm()->Handle()) EnableWindow(FFrame.BorderForm()->Handle(), Form->Enabled());
      FCommonData->MarkCacheDirty();
      RedrawFrame();
      return;
    case WM_WINDOWPOSCHANGED:
      CallOldWndProc(Message);
      if (const auto* position = LParamPointer<const WINDOWPOS>(Message)) FFrame.FollowPosition(*position);
      return;
    case WM_WINDOWPOSCHANGING:
      if (auto* position = LParamPointer<WINDOWPOS>(Message)) {
        if (ScreenSnap) FFrame.SnapToWorkArea(*position, SnapBuffer);
        if (FFrame.BorderForm() && !(position->flags & SWP_NOSIZE))
          FFrame.BorderForm()->ClipToFormSize({position->cx, position->cy});
      }
      break;
    case kTaskbarSysMenu:
      // The task bar asks for the window's menu: the skinned one, where the pointer is.
      if (!FFrame.Buttons.Active()) break;
      if (GetActiveWindow() != Form->Handle()) SetForegroundWindow(Form->Handle());
      FFrame.Buttons.DropSysMenu(MousePoint(Message));
      Message.Result = 0;
      return;
    case WM_SIZING:
      CallOldWndProc(Message);
      if (FFrame.BorderForm()) FFrame.BorderForm()->Update(false);
      return;
    case WM_GETMINMAXINFO:
      CallOldWndProc(Message);
      if (auto* info = LParamPointer<MINMAXINFO>(Message)) FFrame.MaximisedPlacement(*info);
      return;
    case CM_COLORCHANGED:
      CallOldWndProc(Message);
      if (FCommonData->CustomColor()) {
        FCommonData->MarkCacheDirty();
        Form->Invalidate();
      }
      return;
    case CM_CONTROLLISTCHANGE:
      CallOldWndProc(Message);
      // The control travels as a pointer: only a change made by this thread is followed.
      if (Message.LParam && DeliveredByOwnThread() && FAdapter && !FormLoading())
        FAdapter->AddNewItem(reinterpret_cast<TControl*>(Message.WParam));
      return;
    case WM_GETOBJECT:
      // The system has no title bar to read where the provider paints it,
      // and its client object does not lead a reader in another process on
      // to the form's controls.
      if (AnswerFrameObject(FFrame, Message) || AnswerClientObject(*Form, Message)) return;
      break;
    case kFrameworkQuery:
      Message.Result = 0;
      return;
    case CM_MOUSEWHEEL:
      ForwardMouseWheel(Message);
      return;
    case WM_MOVE:
      // A title button's fade would go on painting where the frame no longer stands.
      KillAnimations();
      break;
    case WM_ACTIVATEAPP:
      CallOldWndProc(Message);
      // Another program came forward: an open skinned menu closes, as the system's own menus do.
      if (!Message.WParam && TPopupMenu::ShownMenu()) EndMenu();
      return;
    case CM_BIDIMODECHANGED:
      CallOldWndProc(Message);
      if (FFrame.BorderForm()) FFrame.UpdateBorderWindow(true);
      return;
    default:
      break;
  }
  CallOldWndProc(Message);
}

// The wheel turns what is under the pointer, not what has the focus.
void TsSkinProvider::ForwardMouseWheel(TMessage& Message) {
  TControl* target = Form ? ControlUnder(*Form, MousePoint(Message)) : nullptr;
  Message.Result = target ? target->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam) : 0;
}

// A skin editor's preview record, from any process: taken only when it is
// exactly the record, with the right magic, and its texts end inside it.
void TsSkinProvider::ReceivePreview(TMessage& Message) {
  Message.Result = 0;
  const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(Message.LParam);
  TsSkinManager* manager = SkinManager();
  if (!block || !manager || block->dwData != acSkinEditorMagic || block->cbData != kEditorRecordSize || !block->lpData)
    return;
  auto record = std::make_unique<TacSkinEditorData>();
  std::memcpy(static_cast<void*>(record.get()), block->lpData, kEditorRecordSize);
  if (record->Magic != acSkinEditorMagic) return;
  Terminate(record->Name1);
  Terminate(record->Name2);
  Terminate(record->Data1);
  Terminate(record->Data2);
  manager->PreviewBuffer = *record;
  PostMessageW(Application().Handle(), SM_SKINCOMMAND, MakeSkinCommand(SK_PREVIEW_READY), 0);
  Message.Result = 1;
}

// The window's commands that the frame follows up; true when done here.
bool TsSkinProvider::FrameSysCommand(TMessage& Message) {
  // Only commands that leave the form alive are followed up here.
  const WPARAM command = Message.WParam & 0xFFF0;
  if (Message.WParam == acSC_DRAGMOVE) {
    RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    return false;
  }
  if (command == SC_KEYMENU && Message.LParam == ' ' && Form->BorderIcons().Contains(TBorderIcon::biSystemMenu)) {
    CallOldWndProc(Message);
    FFrame.Buttons.DropSysMenu(FFrame.Buttons.IconMenuPoint(true));
    return true;
  }
  if (command == SC_MAXIMIZE) {
    // The maximised window takes the maximised title and its own region.
    FFrame.Painter.RgnChanged = true;
    FCommonData->MarkCacheDirty();
    return false;
  }
  if (command == SC_RESTORE) {
    CallOldWndProc(Message);
    FCommonData->MarkCacheDirty();
    FFrame.Painter.RgnChanged = true;
    RedrawFrame();
    return true;
  }
  return false;
}
