// The label a skinned field keeps beside itself on its parent: placed by its layout, dressed in its
// own font or its parent's, and the place the field's text hint moves to while the field is focused.
#include "controls/BoundLabel.h"

#include <algorithm>
#include <utility>

#include "controls/SkinnedEdit.h"
#include "controls/SkinnedLabel.h"

namespace {

// Offsets, indents and widths past this are typing errors, not layouts.
constexpr int32_t kMaxLength = 1000;

}  // namespace

// Each published property is registered with its setter, so values read from a stored definition
// are clamped and refreshed the same way as values set in code. Font is the one exception: it is
// registered through its accessor and has no setter.
const TClassInfo& TsBoundLabel::StaticClassInfo() {
  static const TClassInfo info("TsBoundLabel", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Boolean<TsBoundLabel>("Active", &TsBoundLabel::SetActive);
    c.String<TsBoundLabel>("Caption", &TsBoundLabel::SetCaption);
    c.Object<TsBoundLabel, TFont>("Font", &TsBoundLabel::Font);
    c.Boolean<TsBoundLabel>("ParentFont", &TsBoundLabel::SetParentFont);
    c.Boolean<TsBoundLabel>("UseSkinColor", &TsBoundLabel::SetUseSkinColor);
    c.Boolean<TsBoundLabel>("EnabledAlways", &TsBoundLabel::SetEnabledAlways);
    c.Boolean<TsBoundLabel>("AllowClick", &TsBoundLabel::SetAllowClick);
    c.Enum<TsBoundLabel, TacLabelLayout>("Layout", &TsBoundLabel::SetLayout,
                                         {{"sclLeft", TacLabelLayout::sclLeft},
                                          {"sclTopLeft", TacLabelLayout::sclTopLeft},
                                          {"sclTopCenter", TacLabelLayout::sclTopCenter},
                                          {"sclTopRight", TacLabelLayout::sclTopRight},
                                          {"sclBottomLeft", TacLabelLayout::sclBottomLeft}});
    c.Integer<TsBoundLabel>("Indent", &TsBoundLabel::SetIndent);
    c.Integer<TsBoundLabel>("MaxWidth", &TsBoundLabel::SetMaxWidth);
    c.Integer<TsBoundLabel>("Offset", &TsBoundLabel::SetOffset);
  });
  return info;
}

// The font's change handler clears FParentFont before it dresses the label. Any edit to Font
// therefore makes the label use that font, even right after ParentFont was set to true.
TsBoundLabel::TsBoundLabel(TsEdit* Owner) : FOwner(Owner) {
  FFont.OnChange = [this] {
    FParentFont = false;
    Dress();
  };
}

// Only a real change rebuilds. Rebuild creates the label when Active or a shown hint needs one,
// and frees it when neither does.
void TsBoundLabel::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  Rebuild();
}

// The caption can change while a hint is shown. In that case Dress keeps showing FHint, and the
// new caption appears after HideHint.
void TsBoundLabel::SetCaption(const std::string& Value) {
  FCaption = Value;
  Dress();
}

// Dress does nothing while no label exists. The stored value takes effect when Rebuild creates
// one.
void TsBoundLabel::SetParentFont(bool Value) {
  FParentFont = Value;
  Dress();
}

void TsBoundLabel::SetUseSkinColor(bool Value) {
  FUseSkinColor = Value;
  Dress();
}

// The label's enabled state is set in Follow, so a reposition pass is all this property needs.
void TsBoundLabel::SetEnabledAlways(bool Value) {
  FEnabledAlways = Value;
  Follow();
}

void TsBoundLabel::SetAllowClick(bool Value) {
  FAllowClick = Value;
  Dress();
}

// The layout only changes the label's position, so Follow is enough and the label is not dressed
// again.
void TsBoundLabel::SetLayout(TacLabelLayout Value) {
  FLayout = Value;
  Follow();
}

void TsBoundLabel::SetIndent(int32_t Value) {
  // The value is clamped to ±1000; for example, 5000 is stored as 1000.
  FIndent = std::clamp(Value, -kMaxLength, kMaxLength);
  Follow();
}

void TsBoundLabel::SetMaxWidth(int32_t Value) {
  // A negative value becomes 0, which means no limit. Dress is used because the width can change,
  // and Follow then places the label with its new size.
  FMaxWidth = std::clamp(Value, 0, kMaxLength);
  Dress();
}

void TsBoundLabel::SetOffset(int32_t Value) {
  FOffset = std::clamp(Value, -kMaxLength, kMaxLength);
  Follow();
}

// The flag is set before Rebuild so that Rebuild creates a label even when the label is not
// Active. Rebuild dresses only a label it has just created, so the second Dress updates the
// caption of a label that already existed.
void TsBoundLabel::ShowHint(const std::string& Hint) {
  FHint = Hint;
  FShowsHint = true;
  Rebuild();
  Dress();
}

void TsBoundLabel::HideHint() {
  // std::exchange returns the old flag, so a call made while no hint is shown changes nothing.
  // Otherwise Rebuild frees a label that is not Active, or Dress brings the caption back.
  if (!std::exchange(FShowsHint, false)) return;
  Rebuild();
  Dress();
}

void TsBoundLabel::Release() {
  // FLabel is cleared before the delete, so the member never points to a freed label. The field's
  // free notification is dropped first because this object frees the label itself.
  TsLabel* label = std::exchange(FLabel, nullptr);
  if (!label) return;
  FOwner->RemoveFreeNotification(label);
  delete label;
}

void TsBoundLabel::Rebuild() {
  if (!FActive && !FShowsHint) {
    Release();
    return;
  }
  // An existing label is kept as it is; Rebuild does not dress it again.
  if (FLabel) return;
  // Owned by the field's owner, as a label put there by hand would be; the
  // field hears when it goes.
  FLabel = new TsLabel(FOwner->Owner() ? FOwner->Owner() : FOwner);
  FOwner->FreeNotification(FLabel);
  // The label shares the field's parent. Follow checks this again later because the field can
  // change parents.
  FLabel->SetParent(FOwner->Parent());
  Dress();
}

// The steps run in order: font and caption come before FitWidth, which measures them, and FitWidth
// comes before Follow, which places the label using its final size.
void TsBoundLabel::Dress() {
  if (!FLabel) return;
  if (FParentFont)
    FLabel->SetParentFont(true);
  else
    FLabel->Font().Assign(FFont);
  FLabel->SetUseSkinColor(FUseSkinColor);
  // The handler captures the field rather than this object, and it focuses the field only when it
  // can take focus. An empty TNotifyEvent removes any earlier handler once AllowClick is off.
  FLabel->SetOnClick(FAllowClick ? TNotifyEvent([Owner = FOwner](TObject*) {
    if (Owner->CanFocus()) Owner->SetFocus();
  })
                                 : TNotifyEvent());
  FLabel->SetCaption(FShowsHint ? FHint : FCaption);
  FitWidth();
  Follow();
}

// Measured on one line first: a label that wrapped before keeps its width.
void TsBoundLabel::FitWidth() {
  FLabel->SetWordWrap(false);
  // Only called from Dress after its null check. A limit of 0 means no limit. For example,
  // MaxWidth 200 at 144 PPI gives 300, so a label 420 pixels wide is set to 300 and wraps.
  const int32_t limit = Scaled(FMaxWidth);
  if (limit <= 0 || FLabel->Width() <= limit) return;
  FLabel->SetBounds(FLabel->Left(), FLabel->Top(), limit, FLabel->Height());
  FLabel->SetWordWrap(true);
}

// Integer division truncates toward zero: 10 at 120 PPI gives 12, and -7 gives -8. The inputs are
// clamped to 1000, which keeps the product small.
int32_t TsBoundLabel::Scaled(int32_t Value) const { return Value * FOwner->SkinData().CurrentPPI() / 96; }

void TsBoundLabel::Follow() {
  if (!FLabel) return;
  if (FLabel->Parent() != FOwner->Parent()) FLabel->SetParent(FOwner->Parent());
  // Indent and offset are scaled on each call, so a change of the field's PPI takes effect on the
  // next Follow.
  const int32_t offset = Scaled(FOffset), indent = Scaled(FIndent);
  const int32_t width = FLabel->Width(), height = FLabel->Height();
  const RECT edit = FOwner->BoundsRect();
  // The defaults give the top-left layout: the label starts Indent inside the field's left edge,
  // with its bottom Offset above the field's top.
  int32_t left = edit.left + indent, top = edit.top - height - offset;
  switch (FLayout) {
    case TacLabelLayout::sclLeft:
      // The label's right edge sits Offset left of the field, and the label is centred vertically.
      // For example, with field top 100, bottom 124 and label height 16, top = 100 + (24 - 16) / 2
      // = 104.
      left = edit.left - width - offset;
      top = edit.top + (edit.bottom - edit.top - height) / 2;
      break;
    case TacLabelLayout::sclTopLeft:
      break;
    case TacLabelLayout::sclTopCenter:
      // The top-centre layout ignores Indent.
      left = edit.left + (edit.right - edit.left - width) / 2;
      break;
    case TacLabelLayout::sclTopRight:
      // Indent is measured inward from the field's right edge.
      left = edit.right - width - indent;
      break;
    case TacLabelLayout::sclBottomLeft:
      // The bottom-left layout keeps the default left edge, Indent inside the field.
      top = edit.bottom + offset;
      break;
  }
  FLabel->SetBounds(left, top, width, height);
  // The label is visible when the field is, and it is enabled when EnabledAlways is set or the
  // field is enabled.
  FLabel->SetVisible(FOwner->Visible());
  FLabel->SetEnabled(FEnabledAlways || FOwner->Enabled());
}
