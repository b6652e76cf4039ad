// The skinned push button's messages while a skin is in use, one handler
// each: painting from the cache, pressing and releasing, and what changes
// the image.
#include "controls/SkinnedButton.h"

#include "controls/CacheCanvas.h"
#include "core/ControlPaint.h"
#include "core/ParentBackground.h"
#include "core/StateFade.h"
#include "framework/MessageParams.h"
#include "framework/PaintDC.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

bool TsButton::HandleSkinnedMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
    case WM_PRINT:
    case WM_PRINTCLIENT: return PaintMessage(Message);
    case WM_ERASEBKGND: return EraseFromCache(Message);
    case WM_NCHITTEST: return AnswerHitTest(Message);
    case CN_DRAWITEM: return AnswerWith(Message, 1);
    case CN_MEASUREITEM: return MeasureOwnerItem(LParamPointer<MEASUREITEMSTRUCT>(Message));
    // The image shows the enabled state; the system would paint its own.
    case WM_ENABLE: return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return PressByMouse(Message);
    case WM_LBUTTONUP: return ReleaseByMouse(Message);
    case WM_KEYDOWN:
    case WM_KEYUP: return RepaintAfterSpace(Message);
    // The press and release that set it start their own fades from the image on screen.
    case BM_SETSTATE: TButton::WndProc(Message); return true;
    case BM_SETSTYLE: TButton::WndProc(Message); Repaint(); return true;
    case WM_SETTEXT: TButton::WndProc(Message); FCommonData.Invalidate(true); return true;
    case WM_MOVE: return RepaintIfSeeThroughMoved();
    case WM_WINDOWPOSCHANGED: FCommonData.MarkCacheDirty(); return false;
    case CM_DIALOGCHAR: return PressedBySpace(CharCode(Message));
    case CM_FOCUSCHANGED: return FocusMoved(Message);
    case CM_UIACTIVATE: FCommonData.SetUpdating(false); return false;
    case CM_TEXTCHANGED: return CaptionTextChanged();
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: return PointerCrossed(Message.Msg == CM_MOUSEENTER, Message);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
    case WM_SETFONT: return LookChangedBy(Message);
    default: return false;
  }
}

// WM_PRINT and WM_PRINTCLIENT come with a context of their own and paint
// even while the parent has not finished its update.
bool TsButton::PaintMessage(TMessage& Message) {
  if (!Showing()) return false;
  if (Message.Msg != WM_PAINT) FCommonData.SetUpdating(false);
  {
    const TacPaintDC dc(Handle(), MessageDC(Message));
    if (!FCommonData.CheckUpdating()) PaintTo(dc.Get());
  }
  return AnswerWith(Message, 0);
}

// A running fade paints the window itself; otherwise the cache is the background.
bool TsButton::EraseFromCache(TMessage& Message) {
  if (MessageDC(Message) && !FCommonData.CheckUpdating() && !FCommonData.IsAnimating()) {
    if (FCommonData.BGChanged()) PrepareCache();
    if (!FCommonData.BGChanged())
      CopyCacheExcludingChildren(this, FCommonData, FCommonData.CacheBmp()->BoundsRect(), {0, 0}, MessageDC(Message),
                                 {0, 0, Width(), Height()});
  }
  return AnswerWith(Message, 0);
}

// Clicks through the gaps of rounded corners reach what lies under the button.
bool TsButton::AnswerHitTest(TMessage& Message) {
  TButton::WndProc(Message);
  const POINT point = ScreenToClient(MousePoint(Message));
  if (Message.Result == HTCLIENT && CornerIsTransparent(point)) Message.Result = HTTRANSPARENT;
  return true;
}

bool TsButton::MeasureOwnerItem(MEASUREITEMSTRUCT* Item) {
  if (Item) {
    Item->itemWidth = static_cast<UINT>(Width());
    Item->itemHeight = static_cast<UINT>(Height());
  }
  return true;
}

bool TsButton::PressByMouse(TMessage& Message) {
  if (!Enabled() || FDown) return false;
  if (DropDownMenu() && InDropDownArea(MousePoint(Message))) {
    DropDown();
    return true;
  }
  FMouseClicked = true;
  TButton::WndProc(Message);
  Press();
  return true;
}

bool TsButton::ReleaseByMouse(TMessage& Message) {
  if (!FMouseClicked) return false;
  Release(Message);
  return true;
}

// Space presses and releases the button: the image follows each.
bool TsButton::RepaintAfterSpace(TMessage& Message) {
  TButton::WndProc(Message);
  if (KeyCode(Message) == VK_SPACE) Repaint();
  return true;
}

// An opaque button shows nothing of its parent: moving it changes nothing in its image.
bool TsButton::RepaintIfSeeThroughMoved() {
  const TsGeneralData* section = FCommonData.Section();
  const bool opaque = section && section->Props[0].Transparency == 0 &&
                      (section->States <= 1 || section->Props[1].Transparency == 0 || FCommonData.CtrlState() == 0);
  if (!opaque) Repaint();
  return false;
}

// Space on the focused button: the system presses it, the image must follow at once.
bool TsButton::PressedBySpace(wchar_t Char) {
  if (Char == L' ' && Enabled() && Focused()) {
    FCommonData.StopAnimation();
    FCommonData.HideGlowEffect();
    Repaint();
  }
  return false;
}

bool TsButton::FocusMoved(TMessage& Message) {
  if (!Visible() || !Focused()) return false;
  TButton::WndProc(Message);
  Repaint();
  return true;
}

bool TsButton::CaptionTextChanged() {
  if (!ComponentState().Contains(TComponentStateItem::csDestroying)) {
    FinishAnimation(&FCommonData);
    FCommonData.StopAnimation();
    FCommonData.Invalidate(false);
  }
  return false;
}

// The pointer came or went: the button fades to its new state. Not while
// disabled, and not for an entering when hovering is off.
bool TsButton::PointerCrossed(bool Entering, TMessage& Message) {
  TsSkinManager* manager = FCommonData.GetSkinManager();
  if (!Enabled() || FCommonData.MouseAbove() == Entering || (Entering && manager && manager->Options().NoMouseHover))
    return false;
  FCommonData.CommonMessage(Message);
  TButton::WndProc(Message);
  MouseEnterLeave(Entering);
  return true;
}

// Focus, enabled state, visibility or font: the image is painted again, or
// a fade that runs heads for the newly focused image.
bool TsButton::LookChangedBy(TMessage& Message) {
  FCommonData.CommonMessage(Message);
  TButton::WndProc(Message);
  FCommonData.SetUpdating(false);
  if (Message.Msg == WM_KILLFOCUS) FCommonData.SetFocused(false);
  if (Message.Msg == WM_SETFOCUS && FCommonData.IsAnimating()) {
    RetargetFade();
    return true;
  }
  FCommonData.StopAnimation();
  Repaint();
  return true;
}
