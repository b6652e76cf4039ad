// The messages that tell a skinned form its state changed around it:
// activation, showing, system colours and fonts, menu loops, the end of a
// move or size, the keyboard cues, and the task bar's questions for a
// picture of the window.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "forms/IconicThumbnail.h"
#include "forms/SkinProvider.h"
#include "framework/MessageParams.h"
#include "graphics/Composition.h"
#include "graphics/AlphaOps.h"
#include "graphics/WorkBitmap.h"
#include "graphics/WorkBitmapDib.h"

namespace {

// Which of the window menu's items are shown and usable.
std::vector<uint8_t> ItemStates(TsSystemMenu& Menu) {
  std::vector<uint8_t> states;
  for (size_t i = 0; i < Menu.Items().Count(); ++i) {
    const TMenuItem& item = *Menu.Items().Items(i);
    states.push_back(static_cast<uint8_t>((item.Visible() ? 1 : 0) | (item.Enabled() ? 2 : 0)));
  }
  return states;
}

}  // namespace

bool TsSkinProvider::StateMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ENTERMENULOOP: return MenuLoopEntered(Message);
    case WM_EXITMENULOOP: return MenuLoopExited(Message);
    case WM_CHANGEUISTATE: return UIStateChangeAsked(Message);
    case WM_UPDATEUISTATE: return UIStateUpdated(Message);
    case WM_QUERYUISTATE: return AnswerWith(Message, FUIState.Hidden());
    case CM_SYSFONTCHANGED: return SystemFontChanged(Message);
    case WM_ACTIVATE: return PaintsForm() && Activated(Message);
    case WM_SHOWWINDOW: return PaintsForm() && ShownOrHidden(Message);
    case WM_SYSCOLORCHANGE: return PaintsForm() && SystemColorsChanged(Message);
    case WM_EXITSIZEMOVE: return PaintsForm() && SizeMoveEnded(Message);
    case WM_DWMSENDICONICTHUMBNAIL:
    case WM_DWMSENDICONICLIVEPREVIEWBITMAP: return PaintsForm() && IconicImageAsked(Message);
    default: return false;
  }
}

bool TsSkinProvider::PaintsForm() { return !FormDestroying() && Skinned(); }

bool TsSkinProvider::MenuLoopEntered(TMessage& Message) {
  FInMenu = true;
  CallOldWndProc(Message);
  return true;
}

// The skin went while the menu was open: the system frame comes back now.
bool TsSkinProvider::MenuLoopExited(TMessage& Message) {
  FInMenu = false;
  CallOldWndProc(Message);
  if (FRegionRemovalPending) {
    FRegionRemovalPending = false;
    if (!Skinned() && Form->HandleAllocated()) SetWindowRgn(Form->Handle(), nullptr, TRUE);
  }
  return true;
}

// The form keeps its UI state itself and passes changes on to its children.
bool TsSkinProvider::UIStateChangeAsked(TMessage& Message) {
  if (FUIState.Changes(Message.WParam)) SendMessageW(Form->Handle(), WM_UPDATEUISTATE, Message.WParam, 0);
  return AnswerWith(Message, 0);
}

bool TsSkinProvider::UIStateUpdated(TMessage& Message) {
  FUIState.Update(Message.WParam);
  UpdateChildrenUIState(Form->Handle(), Message.WParam);
  // What stands on the form without a window of its own.
  InvalidateRect(Form->Handle(), nullptr, FALSE);
  return AnswerWith(Message, 0);
}

// The caption's height may change with the font: the frame is measured again before it is painted next.
bool TsSkinProvider::SystemFontChanged(TMessage& Message) {
  FFrame.Painter.DoReinit = true;
  CallOldWndProc(Message);
  return true;
}

bool TsSkinProvider::Activated(TMessage& Message) {
  CallOldWndProc(Message);
  if (ActivationState(Message) != WA_INACTIVE) ActivatedFrame();
  return true;
}

// Whoever held the form while it was hidden may have changed its region.
bool TsSkinProvider::ShownOrHidden(TMessage& Message) {
  if (Message.WParam) FFrame.Painter.RgnChanged = true;
  CallOldWndProc(Message);
  return true;
}

// Parts of the frame may be painted in system colours (the client without DrawClientArea).
bool TsSkinProvider::SystemColorsChanged(TMessage& Message) {
  CallOldWndProc(Message);
  FCommonData->MarkCacheDirty();
  if (NonClientPainted() && Form->HandleAllocated() && IsWindowVisible(Form->Handle())) RedrawFrame();
  return true;
}

// The border window was only placed while the loop ran; now it shows the frame as it ends.
bool TsSkinProvider::SizeMoveEnded(TMessage& Message) {
  CallOldWndProc(Message);
  if (FFrame.BorderForm()) {
    FFrame.BorderForm()->RestoreRegion();
    FFrame.UpdateBorderWindow(false);
  }
  return true;
}

bool TsSkinProvider::IconicImageAsked(TMessage& Message) {
  if (!CompositionEnabled() || !AnswerIconicImage(Message)) CallOldWndProc(Message);
  return true;
}

// On activation the window menu follows the window's state, and the frame
// follows the menu where its buttons show what the menu allows.
void TsSkinProvider::ActivatedFrame() {
  TsSystemMenu* menu = FFrame.Buttons.SystemMenu();
  if (!menu || !NonClientPainted()) return;
  const std::vector<uint8_t> before = ItemStates(*menu);
  menu->UpdateItems();
  if (ItemStates(*menu) == before) return;
  FFrame.Model.SetUpTitleButtons();
  FCommonData->MarkCacheDirty();
  // Painted with the next paint, not inside the activation: painting there
  // places the border window before the system has stacked the form.
  RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// The window as the skin shows it, without its shadow: the frame bitmap
// holds the client's background only, so the client is painted over it with
// what stands on it.
bool TsSkinProvider::AnswerIconicImage(TMessage& Message) {
  if (!Form->HandleAllocated() || (FFrame.Painter.FrameStale() && !FFrame.Painter.PaintAll())) return false;
  TacWorkBitmap frame;
  frame.Assign(FFrame.Painter.FrameBitmap());
  if (frame.Empty()) return false;
  const TPoint window = FFrame.Model.BorderWindowLayout() ? FFrame.Model.BorderWindowOffset() : TPoint{0, 0};
  Form->PaintTo(WorkBitmapDC(frame), window.X, window.Y);
  GdiFlush();
  // GDI leaves no alpha behind; the client is opaque.
  const TRect client{FFrame.Model.OffsetX(), FFrame.Model.OffsetY(), FFrame.Model.OffsetX() + Form->ClientWidth(),
                     FFrame.Model.OffsetY() + Form->ClientHeight()};
  SetAlphaRect(frame, client, 255, {}, clNone);
  const TRect s = FFrame.Model.ShadowSize();
  const TRect visible{s.Left, s.Top, frame.Width() - s.Right, frame.Height() - s.Bottom};
  const bool live = Message.Msg == WM_DWMSENDICONICLIVEPREVIEWBITMAP;
  // The thumbnail's largest size: width in the high word, height in the low one.
  const SIZE most = live ? SIZE{visible.Width(), visible.Height()}
                         : SIZE{HIWORD(Message.LParam), LOWORD(Message.LParam)};
  TacWorkBitmap image;
  if (!MakeThumbnail(frame, visible, most, image) || !SendIconicImage(Form->Handle(), image, live)) return false;
  Message.Result = 0;
  return true;
}
