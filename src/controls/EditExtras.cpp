// What the skinned field carries besides its text: extra inner margins and a glyph before the text.
#include "controls/EditExtras.h"

#include <algorithm>

#include "framework/ImageList.h"

namespace {

// Margins past this are typing errors, not layouts.
constexpr int32_t kMaxMargin = 1000;

}  // namespace

// The margins are registered with their setters, so loaded values are clamped as well.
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
  // The value is clamped to 0..1000 first, and only a change after clamping notifies. For example,
  // setting -5 on a margin of 0 stores 0 and calls nothing.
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

// Setting the same list again calls no handler.
void TacAddedGlyph::SetImages(TCustomImageList* Value) {
  if (Value == FImages) return;
  FImages = Value;
  if (FOnChange) FOnChange();
}

void TacAddedGlyph::SetImageIndex(int32_t Value) {
  // Indices below -1 become -1; for example, -7 is stored as -1. An unchanged index does not
  // notify.
  const int32_t index = std::max(Value, -1);
  if (index == FImageIndex) return;
  FImageIndex = index;
  if (FOnChange) FOnChange();
}

// Needs a list and an index that the list reports as valid.
bool TacAddedGlyph::HasImage() const { return FImages && FImages->IsValidIndex(FImageIndex); }
