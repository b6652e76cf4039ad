// The skinned field's messages, one handler each: its skin commands, its
// painting while a skin is in use, and the follow-ups after the system's
// handling (the text area, the selection, the bound label).
#include <algorithm>

#include "controls/SkinnedEdit.h"
#include "framework/ComponentWatch.h"
#include "framework/MessageParams.h"
#include "framework/PaintDC.h"
#include "manager/PaintSuspension.h"
#include "manager/SkinManager.h"

namespace {

bool ChangesSelection(UINT Msg) {
  return (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST) || (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST);
}

}  // namespace

void TsEdit::WndProc(TMessage& Message) {
  if (FOnSelectionChanged && HandleAllocated() && ChangesSelection(Message.Msg)) return ReportSelectionChange(Message);
  if (Message.Msg == WM_NCCALCSIZE) return NarrowTextArea(Message);
  // The common handler has seen a skin command by now; a second hand-off
  // would pass SK_PPI_CHANGED on to the children twice.
  if (Message.Msg == SM_SKINCOMMAND) {
    if (!HandleSkinCommand(Message)) TEdit::WndProc(Message);
    return;
  }
  const bool skinned = FCommonData.Skinned();
  if (skinned && HandleSkinnedMessage(Message)) return;
  const bool cacheWasValid = !FCommonData.BGChanged();
  if (!FCommonData.CommonMessage(Message)) TEdit::WndProc(Message);
  if (Message.Msg == WM_WINDOWPOSCHANGED || Message.Msg == CM_VISIBLECHANGED || Message.Msg == CM_ENABLEDCHANGED)
    FBoundLabel.Follow();
  if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS) MoveTextHint(Message.Msg == WM_SETFOCUS);
  if (skinned) FollowSystemHandling(Message.Msg, cacheWasValid);
}

// The message runs with the handler held back, so that a message it sends
// itself is not reported twice; then the selection is compared. The message
// may free the field: then there is nothing left to compare.
void TsEdit::ReportSelectionChange(TMessage& Message) {
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const TNotifyEvent handler = FOnSelectionChanged;
  FOnSelectionChanged = nullptr;
  TComponentWatch self;
  self.Watch(this);
  WndProc(Message);
  if (!self.Target()) return;
  FOnSelectionChanged = handler;
  DWORD newStart = 0, newEnd = 0;
  if (HandleAllocated())
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&newStart), reinterpret_cast<LPARAM>(&newEnd));
  if (handler && (newStart != start || newEnd != end)) handler(this);
}

// Padding, alignment and the added glyph narrow the system's text area.
void TsEdit::NarrowTextArea(TMessage& Message) {
  TEdit::WndProc(Message);
  auto* rect = LParamPointer<RECT>(Message);
  if (!rect) return;
  const TRect added = AddedPadding();
  const int32_t glyph = AddedGlyphWidth();
  rect->left += added.Left + (UseRightToLeftAlignment() ? 0 : glyph);
  rect->top += added.Top;
  rect->right -= added.Right + (UseRightToLeftAlignment() ? glyph : 0);
  rect->bottom -= added.Bottom;
  rect->right = std::max(rect->right, rect->left);
  rect->bottom = std::max(rect->bottom, rect->top);
}

// After the system's handling: the image follows focus, text and state,
// unless the form is loading or painting is locked.
void TsEdit::FollowSystemHandling(UINT Msg, bool CacheWasValid) {
  const bool quiet = ComponentState().Contains(TComponentStateItem::csLoading) || FCommonData.RedrawLockCount() != 0;
  switch (Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (!quiet) FocusChanged(CacheWasValid);
      break;
    case WM_SETTEXT:
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
      if (!quiet && !PaintingSuspended()) RepaintAll();
      break;
    case WM_SETFONT:
      if (FVerticalAlignment != TVerticalAlignment::taAlignTop) FrameChanged();
      FCommonData.Invalidate(false);
      break;
    default:
      break;
  }
}

// A focused field shows no hint of its own: the label keeps it in sight.
void TsEdit::MoveTextHint(bool Focused) {
  if (Focused && FLabelFromTextHint && ShowTextHint())
    FBoundLabel.ShowHint(TextHint());
  else if (!Focused)
    FBoundLabel.HideHint();
}

bool TsEdit::HandleSkinCommand(TMessage& Message) {
  switch (SkinCommandOf(Message.WParam)) {
    case SK_SKIN_REMOVED: return SkinRemoved(Message);
    case SK_REFRESH: return Refresh(Message);
    case SK_GET_DEFAULT_INDEX: return AnswerWith(Message, DefaultIndexAnswer());
    case SK_BG_VARIES: return AnswerWith(Message, 0);
    case SK_GET_BG_COLOR: return AnswerBackgroundColor(Message);
    case SK_PREPARE_CACHE: return AnswerWith(Message, PrepareCache() ? 0 : 1);
    case SK_GET_DEFAULT_KIND: return AnswerWith(Message, 1);
    case SK_GET_TEXT_RECT: return AnswerTextRect(Message);
    case SK_PPI_CHANGED: return ResolutionChanged(Message);
    default: return FCommonData.CommonSkinCommand(Message);
  }
}

// Unskinned, the system's frame takes its own width again.
bool TsEdit::SkinRemoved(TMessage& Message) {
  FCommonData.CommonSkinCommand(Message);
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

bool TsEdit::Refresh(TMessage& Message) {
  if (!FCommonData.RefreshApplies(Message)) return true;
  FCommonData.CommonSkinCommand(Message);
  // The common handling has repainted an edit whose image it could paint.
  if (HandleAllocated() && IsWindowVisible(Handle()) && FCommonData.BGChanged() && !PaintingSuspended()) RepaintAll();
  return true;
}

LRESULT TsEdit::DefaultIndexAnswer() const {
  TsSkinManager* manager = FCommonData.GetSkinManager();
  return manager ? manager->GetSkinIndex("EDIT") + 1 : 0;
}

bool TsEdit::AnswerBackgroundColor(TMessage& Message) {
  if (FCommonData.Skinned()) return FCommonData.CommonSkinCommand(Message);
  return AnswerWith(Message, static_cast<LRESULT>(ColorToRGB(Color())));
}

bool TsEdit::AnswerTextRect(TMessage& Message) {
  if (RECT* rect = SkinCommandRecord<SK_GET_TEXT_RECT>(Message)) {
    const TRect text = TextRect();
    *rect = {text.Left, text.Top, text.Right, text.Bottom};
    Message.Result = 1;
  }
  return true;
}

bool TsEdit::ResolutionChanged(TMessage& Message) {
  FCommonData.CommonSkinCommand(Message);
  FrameChanged();
  FBoundLabel.Follow();
  return true;
}

bool TsEdit::HandleSkinnedMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT: return PaintMessage(Message);
    case WM_NCPAINT: PaintFrame(); return AnswerWith(Message, 0);
    case WM_ERASEBKGND: return EraseUnlessSystemPaints(Message);
    case WM_PRINT:
    case WM_PRINTCLIENT: return PrintMessage(Message);
    case CM_COLORCHANGED: return ColorChanged();
    default: return false;
  }
}

// Focused and enabled, the system paints the text area with its caret.
bool TsEdit::PaintMessage(TMessage& Message) {
  if (PaintingSuspended() || FCommonData.CheckUpdating()) {
    ValidateRect(Handle(), nullptr);
    return AnswerWith(Message, 0);
  }
  if (Enabled() && Focused()) return false;
  const TacPaintDC dc(Handle(), MessageDC(Message));
  // A parent partly hidden itself may have given this image a background that is now wrong.
  if (FCommonData.HalfVisible() || (Parent() && SendSkinCommandToControl(Parent(), SK_IS_HALF_VISIBLE) != 0))
    FCommonData.MarkCacheDirty();
  if (Parent()) {
    const RECT inner = Parent()->ClientRect();
    const RECT bounds = BoundsRect();
    FCommonData.SetHalfVisible(bounds.left < inner.left || bounds.top < inner.top || bounds.right > inner.right ||
                               bounds.bottom > inner.bottom);
  }
  PaintWindowFromCache(dc.Get(), true);
  return AnswerWith(Message, 0);
}

bool TsEdit::EraseUnlessSystemPaints(TMessage& Message) {
  if (!PaintingSuspended() && !FCommonData.CheckUpdating() && Enabled() && Focused()) return false;
  return AnswerWith(Message, 1);
}

// A print of the client alone leaves the frame to the caller.
bool TsEdit::PrintMessage(TMessage& Message) {
  FCommonData.SetUpdating(false);
  if (MessageDC(Message)) {
    FCommonData.MarkCacheDirty();
    PaintWindowFromCache(MessageDC(Message), Message.Msg == WM_PRINTCLIENT);
  }
  return AnswerWith(Message, 0);
}

bool TsEdit::ColorChanged() {
  if (FCommonData.CustomColor()) FCommonData.MarkCacheDirty();
  return false;
}
