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

// Every message of the form passes these stages in order, and the first
// that answers it ends the pass. A stage may free the provider (a runtime
// provider replaced, a form that frees its components): the pass stops as
// soon as the takeover link no longer names this provider.
void TsSkinProvider::NewWndProc(TMessage& Message) {
  using TacStage = bool (TsSkinProvider::*)(TMessage&);
  static constexpr TacStage kStages[] = {
      &TsSkinProvider::RefuseForeignPointers,  // a pointer is followed only for this thread's senders
      &TsSkinProvider::FirstSkinCommand,       // commands answered skinned or not
      &TsSkinProvider::StartWhenDue,           // a runtime provider's start
      &TsSkinProvider::UnskinnedMessage,       // the form while no skin is in use or it is going
      &TsSkinProvider::SkinCommandWhileSkinned,  // the rest of the skin commands
      &TsSkinProvider::FormMouse,              // the pointer over the painted frame
      &TsSkinProvider::StateMessage,           // activation, minimising, the system's colours
      &TsSkinProvider::FrameSysCommand,        // window commands that the frame follows up
      &TsSkinProvider::SkinnedMessage,         // the rest, one handler per message
  };
  const std::shared_ptr<TacTakeover> link = FTakeover;
  for (const TacStage stage : kStages) {
    if ((this->*stage)(Message)) return;
    if (link && link->Provider != this) return;
  }
  CallOldWndProc(Message);
}

bool TsSkinProvider::RefuseForeignPointers(TMessage& Message) {
  if (Message.Msg != SM_SKINCOMMAND || MayAnswerSkinCommand(Message)) return false;
  Message.Result = 0;
  return true;
}

// A runtime provider starts on the form's first frame paint or when the form is shown.
bool TsSkinProvider::StartWhenDue(TMessage& Message) {
  if (RTInit && (Message.Msg == WM_NCPAINT || (Message.Msg == CM_VISIBLECHANGED && BecameVisible(Message)))) {
    RTInit = false;
    RuntimeInit();
  }
  return false;
}

bool TsSkinProvider::FormMouse(TMessage& Message) { return FFrame.FormMouse(Message); }

bool TsSkinProvider::UnskinnedMessage(TMessage& Message) {
  if (PaintsForm()) return false;
  if (!StateMessage(Message)) AnswerUnskinned(Message);
  return true;
}

void TsSkinProvider::AnswerUnskinned(TMessage& Message) {
  switch (Message.Msg) {
    case SM_SKINCOMMAND:
      if (UnskinnedSkinCommand(Message)) return;
      break;
    case WM_SETREDRAW:
      CountRedrawLock(RedrawTurnedOn(Message));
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
  if (Message.Msg != WM_SYSCOMMAND || !FFrame.Buttons.Active()) return false;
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
