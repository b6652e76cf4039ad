// What the skinned field carries besides its text: extra inner margins, a glyph before the text, and
// a label it keeps beside itself on its parent.
#include "controls/EditExtras.h"

#include <algorithm>
#include <utility>

#include "controls/SkinnedEdit.h"
#include "controls/SkinnedLabel.h"
#include "framework/ImageList.h"

namespace {

// Margins and offsets past this are typing errors, not layouts.
constexpr int32_t kMaxMargin = 1000;

}  // namespace

const TClassInfo& TacPadding::StaticClassInfo() {
  static const TClassInfo info("TacPadding", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Integer<TacPadding>("Left", &TacPadding::SetLeft);
    c.Integer<TacPadding>("Top", &TacPadding::SetTop);
    c.Integer<TacPadding>("Right", &TacPadding::SetRight);
    c.Integer<TacPadding>("Bottom", &TacPadding::SetBottom);
  });
  return info;
}

void TacPadding::Set(int32_t& Field, int32_t Value) {
  const int32_t value = std::clamp(Value, 0, kMaxMargin);
  if (value == Field) return;
  Field = value;
  if (FOnChange) FOnChange();
}

const TClassInfo& TacAddedGlyph::StaticClassInfo() {
  static const TClassInfo info("TacAddedGlyph", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Component<TacAddedGlyph, TCustomImageList>("Images", &TacAddedGlyph::SetImages);
    c.Integer<TacAddedGlyph>("ImageIndex", &TacAddedGlyph::SetImageIndex);
  });
  return info;
}

void TacAddedGlyph::SetImages(TCustomImageList* Value) {
  if (Value == FImages) return;
  FImages = Value;
  if (FOnChange) FOnChange();
}

void TacAddedGlyph::SetImageIndex(int32_t Value) {
  const int32_t index = std::max(Value, -1);
  if (index == FImageIndex) return;
  FImageIndex = index;
  if (FOnChange) FOnChange();
}

bool TacAddedGlyph::HasImage() const { return FImages && FImages->IsValidIndex(FImageIndex); }

const TClassInfo& TsBoundLabel::StaticClassInfo() {
  static const TClassInfo info("TsBoundLabel", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Boolean<TsBoundLabel>("Active", &TsBoundLabel::SetActive);
    c.String<TsBoundLabel>("Caption", &TsBoundLabel::SetCaption);
    c.Enum<TsBoundLabel, TacLabelLayout>("Layout", &TsBoundLabel::SetLayout,
                                         {{"sclLeft", TacLabelLayout::sclLeft},
                                          {"sclTopLeft", TacLabelLayout::sclTopLeft},
                                          {"sclTopCenter", TacLabelLayout::sclTopCenter},
                                          {"sclTopRight", TacLabelLayout::sclTopRight},
                                          {"sclBottomLeft", TacLabelLayout::sclBottomLeft}});
    c.Integer<TsBoundLabel>("Offset", &TsBoundLabel::SetOffset);
  });
  return info;
}

void TsBoundLabel::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  Rebuild();
}

void TsBoundLabel::SetCaption(const std::string& Value) {
  FCaption = Value;
  if (FLabel) FLabel->SetCaption(Value);
  Follow();
}

void TsBoundLabel::SetLayout(TacLabelLayout Value) {
  FLayout = Value;
  Follow();
}

void TsBoundLabel::SetOffset(int32_t Value) {
  FOffset = std::clamp(Value, -kMaxMargin, kMaxMargin);
  Follow();
}

void TsBoundLabel::Release() {
  TsLabel* label = std::exchange(FLabel, nullptr);
  if (!label) return;
  FOwner->RemoveFreeNotification(label);
  delete label;
}

void TsBoundLabel::Rebuild() {
  if (!FActive) {
    Release();
    return;
  }
  if (FLabel) return;
  // Owned by the field's owner, as a label put there by hand would be; the
  // field hears when it goes.
  FLabel = new TsLabel(FOwner->Owner() ? FOwner->Owner() : FOwner);
  FOwner->FreeNotification(FLabel);
  FLabel->SetCaption(FCaption);
  Follow();
}

void TsBoundLabel::Follow() {
  if (!FLabel) return;
  if (FLabel->Parent() != FOwner->Parent()) FLabel->SetParent(FOwner->Parent());
  const int32_t offset = FOffset * FOwner->SkinData().CurrentPPI() / 96;
  const int32_t width = FLabel->Width(), height = FLabel->Height();
  const RECT edit = FOwner->BoundsRect();
  int32_t left = edit.left, top = edit.top - height - offset;
  switch (FLayout) {
    case TacLabelLayout::sclLeft:
      left = edit.left - width - offset;
      top = edit.top + (edit.bottom - edit.top - height) / 2;
      break;
    case TacLabelLayout::sclTopLeft:
      break;
    case TacLabelLayout::sclTopCenter:
      left = edit.left + (edit.right - edit.left - width) / 2;
      break;
    case TacLabelLayout::sclTopRight:
      left = edit.right - width;
      break;
    case TacLabelLayout::sclBottomLeft:
      top = edit.bottom + offset;
      break;
  }
  FLabel->SetBounds(left, top, width, height);
  FLabel->SetVisible(FOwner->Visible());
  FLabel->SetEnabled(FOwner->Enabled());
}
