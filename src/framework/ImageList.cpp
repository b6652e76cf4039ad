// The framework's image list: 32-bit glyphs of one size at 96 PPI, drawn scaled to the resolution
// of the control that shows them.
#include "framework/ImageList.h"

#include <algorithm>

#include "base/Exception.h"
#include "graphics/BlockCopy.h"
#include "graphics/Resample.h"

const TClassInfo& TCustomImageList::StaticClassInfo() {
  static const TClassInfo info("TImageList", &TComponent::StaticClassInfo(),
                               [](TComponent* owner) -> TComponent* { return new TCustomImageList(owner); },
                               [](TClassInfo& c) {
                                 c.Integer<TCustomImageList>("Width", &TCustomImageList::SetWidth);
                                 c.Integer<TCustomImageList>("Height", &TCustomImageList::SetHeight);
                               });
  return info;
}

TCustomImageList::TCustomImageList(TComponent* Owner) : TComponent(Owner) {}

void TCustomImageList::SetSize(int32_t Width, int32_t Height) {
  // A wrong size throws before anything changes; the list keeps its size and images.
  if (Width < 1 || Height < 1 || Width > MaxSide || Height > MaxSide)
    throw Exception("Invalid image list size " + std::to_string(Width) + " x " + std::to_string(Height));
  // Setting the same size keeps the images; any other size clears them.
  if (Width == FWidth && Height == FHeight) return;
  FWidth = Width;
  FHeight = Height;
  FImages.clear();
}

int32_t TCustomImageList::Add(const TacWorkBitmap& Image) {
  if (Image.Width() != FWidth || Image.Height() != FHeight)
    throw Exception("An image of " + std::to_string(Image.Width()) + " x " + std::to_string(Image.Height()) +
                    " does not fit a list of " + std::to_string(FWidth) + " x " + std::to_string(FHeight));
  // The list owns its own copy, so the caller's bitmap may change or go away afterwards.
  auto copy = NewWorkBitmap(FWidth, FHeight);
  CopyPixels(*copy, {0, 0}, Image, Image.BoundsRect());
  FImages.push_back(std::move(copy));
  return Count() - 1;
}

TSize TCustomImageList::SizeAt(int32_t PPI) const {
  // PPI is clamped to 96 through 384 and divided in integers: 16 px at 144 gives 24, at 120 gives
  // 20, and at 72 it stays 16.
  const int32_t ppi = std::clamp(PPI, 96, 4 * 96);
  return {FWidth * ppi / 96, FHeight * ppi / 96};
}

void TCustomImageList::Draw(TacWorkBitmap& Dest, TPoint Point, int32_t Index, int32_t PPI) const {
  // An index out of range draws nothing and raises no error.
  if (!IsValidIndex(Index)) return;
  const TacWorkBitmap& image = *FImages[static_cast<size_t>(Index)];
  const TSize size = SizeAt(PPI);
  StretchAlphaImage(Dest, Point.X, Point.Y, 255, image.BoundsRect(), image, size.cx, size.cy);
}
