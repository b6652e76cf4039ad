// How much of each pixel of a control's image its own section covers (round corners, transparent
// corners of the border image), so that effects laid over the control keep to its shape.
#include "core/ControlShape.h"

#include <algorithm>

#include "paint/SkinPaint.h"
#include "paint/SkinPaintPieces.h"
#include "skin/SkinData.h"

TacControlShape::TacControlShape(const TsGeneralData& Section, const TacSkinData& Skin, int32_t State, int32_t Width,
                                 int32_t Height)
    : FWidth(Width), FHeight(Height) {
  if (const TsMaskData* found = Skin.Mask(Section.BorderIndex)) {
    const TsMaskData& border = *found;
    const TacWorkBitmap* image = ElementImage(border, Skin);
    if (image && border.Width > 0 && border.Height > 0) {
      FBorder = &border;
      FBorderImage = image;
      const TPoint origin = FrameOrigin(border, State);
      FFrame = {origin.X, origin.Y};
    }
  }
  if (Section.BorderRadius > 0) {
    FRadius = Section.BorderRadius;
    FCornerMask = &CornerMask(FRadius);
    // CornerMask limits the radius it is made for.
    FRadius = FCornerMask->Width() / 2;
  }
}

uint8_t TacControlShape::Coverage(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return 255;
  return std::min(BorderCoverage(X, Y), RadiusCoverage(X, Y));
}

uint8_t TacControlShape::BorderCoverage(int32_t X, int32_t Y) const {
  if (!FBorder) return 255;
  const TsMaskData& border = *FBorder;
  const bool left = X < border.WL, right = X >= FWidth - border.WR;
  const bool top = Y < border.WT, bottom = Y >= FHeight - border.WB;
  if (!(left || right) || !(top || bottom)) return 255;
  // The corner areas are laid unscaled at the corners of the control.
  const int64_t frameX = left ? X : int64_t{border.Width} - (int64_t{FWidth} - X);
  const int64_t frameY = top ? Y : int64_t{border.Height} - (int64_t{FHeight} - Y);
  if (frameX < 0 || frameY < 0 || frameX >= border.Width || frameY >= border.Height) return 255;
  const TacWorkBitmap& image = *FBorderImage;
  const int64_t x = FFrame.x + frameX, y = FFrame.y + frameY;
  if (border.MaskType > 0) {
    // The mask rows lie below the frames: white lets the parent show.
    const int64_t maskY = y + border.R.Height() / (border.MaskType + 1);
    if (x >= image.Width() || maskY >= image.Height()) return 255;
    return static_cast<uint8_t>(255 - Blue(image.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(maskY))));
  }
  if (x >= image.Width() || y >= image.Height()) return 255;
  const TacPixel pixel = image.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
  if ((pixel & 0xFFFFFFu) == (KeyPixel & 0xFFFFFFu)) return 0;
  return (border.DrawMode & dmAlphaChannel) ? static_cast<uint8_t>(Alpha(pixel)) : 255;
}

uint8_t TacControlShape::RadiusCoverage(int32_t X, int32_t Y) const {
  if (!FCornerMask) return 255;
  const int32_t r = FRadius;
  // The corner squares of side r + 1 take the matching quarter of the mask.
  const bool left = X <= r, right = X >= FWidth - r - 1;
  const bool top = Y <= r, bottom = Y >= FHeight - r - 1;
  if (!(left || right) || !(top || bottom)) return 255;
  const int32_t maskX = left ? X : r + X - (FWidth - r - 1);
  const int32_t maskY = top ? Y : r + Y - (FHeight - r - 1);
  if (maskX < 0 || maskY < 0 || maskX >= FCornerMask->Width() || maskY >= FCornerMask->Height()) return 255;
  // The mask is white where the parent shows.
  return static_cast<uint8_t>(255 - Blue(FCornerMask->Pixel(maskX, maskY)));
}
