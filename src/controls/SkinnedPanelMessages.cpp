// The skinned panel's messages while a skin is in use, one handler each:
// painting from the cache and keeping the cache in step with the panel.
#include "controls/SkinnedPanel.h"

#include "framework/MessageParams.h"
#include "framework/PaintDC.h"
#include "graphics/WorkBitmapDib.h"
#include "skin/SkinData.h"

bool TsCustomPanel::HandleSkinnedMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT: return PaintMessage(Message);
    case WM_ERASEBKGND: return EraseFromCache(Message);
    case WM_PRINTCLIENT: return PrintClient(Message);
    case WM_PRINT: return Print(Message);
    case WM_SIZE: return Resized(Message);
    case WM_WINDOWPOSCHANGING: return NoteSeeThroughMove(LParamPointer<const WINDOWPOS>(Message));
    case CM_VISIBLECHANGED: return VisibilityChanged(Message);
    case CM_COLORCHANGED: return ColorChanged();
    case CM_TEXTCHANGED: return CaptionTextChanged();
    case CM_SHOWINGCHANGED: return ShowingChanged();
    default: return false;
  }
}

bool TsCustomPanel::PaintMessage(TMessage& Message) {
  if (!Showing()) return false;
  {
    const TacPaintDC dc(Handle(), MessageDC(Message));
    if (!FCommonData.CheckUpdating()) PaintPanel(dc.Get(), true);
  }
  return AnswerWith(Message, 0);
}

// The same DC in both parameters asks for a copy: the paint that follows draws it whole.
bool TsCustomPanel::EraseFromCache(TMessage& Message) {
  HDC dc = MessageDC(Message);
  if (!dc || Message.WParam == static_cast<WPARAM>(Message.LParam) || FCommonData.CheckUpdating())
    return AnswerWith(Message, 1);
  if ((FCommonData.BGChanged() || FCommonData.CacheBmp()->Empty()) && !PrepareCache()) return AnswerWith(Message, 1);
  const TacWorkBitmap& cache = *FCommonData.CacheBmp();
  BitBlt(dc, 0, 0, cache.Width(), cache.Height(), WorkBitmapDC(cache), 0, 0, SRCCOPY);
  return AnswerWith(Message, 1);
}

// A copy of the client as the screen shows it, graphic children included.
bool TsCustomPanel::PrintClient(TMessage& Message) {
  if (FCommonData.BGChanged()) PrepareCache();
  PaintPanel(MessageDC(Message), false);
  return AnswerWith(Message, 0);
}

// A print comes from outside the parent's update: it paints now, whatever waits.
bool TsCustomPanel::Print(TMessage& Message) {
  FCommonData.SetSkinState(csPrinting);
  FCommonData.SetUpdating(false);
  FCommonData.SetHalfVisible(false);
  if (FCommonData.CustomColor() || FCommonData.BGChanged()) PrepareCache();
  PaintPanel(MessageDC(Message), false);
  FCommonData.ClearSkinState(csPrinting);
  return AnswerWith(Message, 0);
}

// A visible panel holds its children's painting until its own new image is
// made, then tells them it is ready: each paints once.
bool TsCustomPanel::Resized(TMessage& Message) {
  FCommonData.MarkCacheDirty();
  if (!HandleAllocated() || !IsWindowVisible(Handle()) || FCommonData.CheckUpdating()) return false;
  FCommonData.CommonMessage(Message);
  FCommonData.SetUpdating(true);
  TCustomPanel::WndProc(Message);
  FCommonData.SetUpdating(false);
  TellChildrenParentReady();
  return true;
}

// A see-through panel shows another part of its parent where it moves to.
bool TsCustomPanel::NoteSeeThroughMove(const WINDOWPOS* Position) {
  const TsGeneralData* section = FCommonData.Section();
  if (Position && section && section->Props[0].Transparency > 0 && !(Position->flags & SWP_NOMOVE))
    FCommonData.MarkCacheDirty();
  return false;
}

bool TsCustomPanel::VisibilityChanged(TMessage& Message) {
  FCommonData.MarkCacheDirty();
  FCommonData.SetUpdating(false);
  if (Visible()) PrepareCache();
  TCustomPanel::WndProc(Message);
  TellChildrenParentReady();
  FCommonData.CommonMessage(Message);
  return true;
}

bool TsCustomPanel::ColorChanged() {
  if (FCommonData.CustomColor()) FCommonData.MarkCacheDirty();
  return false;
}

bool TsCustomPanel::CaptionTextChanged() {
  if (Parent()) FCommonData.Invalidate(false);
  return true;
}

bool TsCustomPanel::ShowingChanged() {
  if (Visible()) FCommonData.SetUpdating(false);
  return false;
}
