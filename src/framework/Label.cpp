// The framework's label: text painted by its parent, sized to its text when AutoSize asks, and read
// by a screen reader as static text without its access-key markers.
#include "framework/Label.h"

#include <utility>

#include "base/StrUtils.h"
#include "base/WinHandles.h"
#include "framework/AccessibleClient.h"
#include "framework/Button.h"
#include "framework/MessageParams.h"
#include "framework/WinControl.h"

const TClassInfo& TCustomLabel::StaticClassInfo() {
  static const TClassInfo info("TCustomLabel", &TGraphicControl::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Enum<TCustomLabel, TAlignment>("Alignment", &TCustomLabel::SetAlignment, kAlignmentIdents);
    c.Boolean<TCustomLabel>("AutoSize", &TCustomLabel::SetAutoSize);
    c.Boolean<TCustomLabel>("WordWrap", &TCustomLabel::SetWordWrap);
    c.Boolean<TCustomLabel>("Transparent", &TCustomLabel::SetTransparent);
    c.Enum<TCustomLabel, TTextLayout>(
        "Layout", &TCustomLabel::SetLayout,
        {{"tlTop", TTextLayout::tlTop}, {"tlCenter", TTextLayout::tlCenter}, {"tlBottom", TTextLayout::tlBottom}});
    c.Boolean<TCustomLabel>("ShowAccelChar", &TCustomLabel::SetShowAccelChar);
    c.Enum<TCustomLabel, TEllipsisPosition>("EllipsisPosition", &TCustomLabel::SetEllipsisPosition,
                                            {{"epNone", TEllipsisPosition::epNone},
                                             {"epPathEllipsis", TEllipsisPosition::epPathEllipsis},
                                             {"epEndEllipsis", TEllipsisPosition::epEndEllipsis},
                                             {"epWordEllipsis", TEllipsisPosition::epWordEllipsis}});
    c.Component<TCustomLabel, TWinControl>("FocusControl", &TCustomLabel::SetFocusControl);
  });
  return info;
}

const TClassInfo& TLabel::StaticClassInfo() {
  static const TClassInfo info("TLabel", &TCustomLabel::StaticClassInfo(),
                               [](TComponent* owner) { return new TLabel(owner); }, nullptr);
  return info;
}

// A label defaults to 65 x 17.
TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  ControlStyle.Include(TControlStyleItem::csReplicatable);
  SetBounds(0, 0, 65, 17);
}

// The setters do not compare with the old value, so every call repaints or measures again.
void TCustomLabel::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool value) {
  FAutoSize = value;
  AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool value) {
  FWordWrap = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  FTransparent = value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout layout) {
  FLayout = layout;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
  FShowAccelChar = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetEllipsisPosition(TEllipsisPosition position) {
  FEllipsisPosition = position;
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
  if (control == FFocusControl) return;
  FollowInstead(FFocusControl, control);
  FFocusControl = control;
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // Clears the pointer when the focus control is destroyed, so a later access key cannot reach it.
  if (operation == TOperation::opRemove && component == FFocusControl) FFocusControl = nullptr;
}

bool TCustomLabel::FocusByAccessKey(wchar_t key) {
  // A key focuses the control only when accelerators are shown, the key matches the caption's
  // accelerator, and the control can take the focus.
  if (!FFocusControl || !FShowAccelChar || !IsAccel(key, Caption()) || !FFocusControl->CanFocus()) return false;
  FFocusControl->SetFocus();
  return true;
}

UINT TCustomLabel::DrawTextFlags() const {
  UINT flags = DT_EXPANDTABS;
  // An ellipsis applies only to a label that does not size itself, and it replaces tab expansion:
  // epEndEllipsis with WordWrap and taCenter gives DT_END_ELLIPSIS | DT_WORDBREAK | DT_CENTER
  // before the BiDi flags.
  if (FEllipsisPosition != TEllipsisPosition::epNone && !FAutoSize) {
    flags &= ~DT_EXPANDTABS;
    flags |= FEllipsisPosition == TEllipsisPosition::epPathEllipsis  ? DT_PATH_ELLIPSIS
             : FEllipsisPosition == TEllipsisPosition::epEndEllipsis ? DT_END_ELLIPSIS
                                                                     : DT_WORD_ELLIPSIS;
  }
  if (FWordWrap) flags |= DT_WORDBREAK;
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  if (FAlignment == TAlignment::taCenter) flags |= DT_CENTER;
  if (FAlignment == TAlignment::taRightJustify) flags |= DT_RIGHT;
  flags = DrawTextBiDiModeFlags(flags);
  return flags;
}

void TCustomLabel::AdjustBounds() {
  // Measuring waits until loading ends; the font shape is recorded so that font messages which
  // keep the shape do not measure again.
  if (!FAutoSize || ComponentState().Contains(TComponentStateItem::csLoading)) return;
  FMeasuredShape = CurrentShape();
  const TacWindowDC screen(nullptr);
  Canvas().SetHandle(screen.Get());
  Canvas().Font().Assign(Font());
  // A width of 0 lets DT_CALCRECT report the single-line width; when wrapping, the current width
  // bounds the lines.
  RECT rect{0, 0, FWordWrap ? Width() : 0, 0};
  // An empty label keeps the height of one line.
  const std::string caption = Caption();
  const std::string_view text = caption.empty() ? std::string_view(" ") : std::string_view(caption);
  Canvas().DrawText(text, rect, DrawTextFlags() | DT_CALCRECT);
  Canvas().SetHandle(nullptr);
  // A wrapped label keeps its width: shrunk to its longest line, it would wrap
  // sooner once scaled to a larger font, and lose its last line.
  const int32_t width = FWordWrap && Width() > 0 ? Width() : rect.right;
  int32_t left = Left();
  // A right-justified label keeps its right edge: shrinking from 65 to 40 moves Left right by 25.
  if (FAlignment == TAlignment::taRightJustify) left += Width() - width;
  SetBounds(left, Top(), width, rect.bottom);
}

void TCustomLabel::Paint() {
  RECT rect = ClientRect();
  if (!FTransparent) Canvas().FillRect(rect);
  Canvas().Brush.Style = TBrushStyle::bsClear;
  const std::string text = Caption();
  // Centre and bottom layouts measure the text first: client height 17 and text height 13 leave 4,
  // so centring moves the top down by 2.
  if (FLayout != TTextLayout::tlTop) {
    RECT measured = rect;
    Canvas().DrawText(text, measured, DrawTextFlags() | DT_CALCRECT);
    const int32_t free = rect.bottom - measured.bottom;
    rect.top += FLayout == TTextLayout::tlCenter ? free / 2 : free;
  }
  // A disabled label draws with the canvas font in clGrayText, leaving the label's own Font
  // untouched.
  if (!Enabled()) Canvas().Font().SetColor(clGrayText);
  Canvas().DrawText(text, rect, DrawTextFlags());
}

void TCustomLabel::ChangeScale(int32_t M, int32_t D) {
  TGraphicControl::ChangeScale(M, D);
  // Scaling during loading only sets a flag; Loaded measures once, after every stored property is
  // known.
  if (ComponentState().Contains(TComponentStateItem::csLoading))
    FScaledWhileLoading = true;
  else
    AdjustBounds();
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  FMeasuredShape = CurrentShape();
  // The flag is reset as it is read, so a later Loaded cannot measure a second time.
  if (std::exchange(FScaledWhileLoading, false)) AdjustBounds();
}

TCustomLabel::TFontShape TCustomLabel::CurrentShape() {
  return {Font().Name(), Font().Height(), Font().Style(), Font().Charset()};
}

void TCustomLabel::AdjustBoundsFor(const TMessage& message) {
  // Only a font change of name, height, style or charset measures again; a change of color alone
  // does not.
  if (message.Msg == CM_TEXTCHANGED || (message.Msg == CM_FONTCHANGED && CurrentShape() != FMeasuredShape))
    AdjustBounds();
}

void TCustomLabel::WndProc(TMessage& message) {
  if (message.Msg == CM_GETACCESSIBLE) return AnswerAccessibleItem(message, AccessibleItem());
  if (message.Msg == CM_DIALOGCHAR && FocusByAccessKey(CharCode(message))) {
    message.Result = 1;
    return;
  }
  // Measuring happens before the base class handles the message; announcing the new text happens
  // after it.
  AdjustBoundsFor(message);
  TGraphicControl::WndProc(message);
  if (message.Msg == CM_TEXTCHANGED) AnnounceNameChange();
}

// A reader showing the label reads its new text: the label is a child of its
// parent's client object.
void TCustomLabel::AnnounceNameChange() {
  if (!Parent() || !Parent()->HandleAllocated()) return;
  // A child id of 0 sends no event.
  if (const LONG id = AccessibleChildId(*this)) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Parent()->Handle(), OBJID_CLIENT, id);
}

TacAccessibleItem TCustomLabel::AccessibleItem() {
  TacAccessibleItem item;
  item.Role = ROLE_SYSTEM_STATICTEXT;
  // What the reader says is what the label shows: an accelerator's marker is not read.
  std::wstring name = Utf8ToWide(FShowAccelChar ? WithoutAccessKeys(Caption()) : Caption());
  // Blanks that only make room (for a control laid over the label) are not read.
  name.erase(name.find_last_not_of(L" \t\r\n") + 1);
  item.Name = std::move(name);
  item.State = STATE_SYSTEM_READONLY | (Enabled() ? 0 : STATE_SYSTEM_UNAVAILABLE);
  // The item's rectangle is the label's bounds in screen coordinates, taken from its client
  // origin.
  const POINT origin = ClientToScreen({0, 0});
  item.Screen = {origin.x, origin.y, origin.x + Width(), origin.y + Height()};
  return item;
}
