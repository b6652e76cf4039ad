// Per-pixel colour changes of work bitmaps: greyscale, saturation and any pixel transform, skipping
// key pixels.
#include "graphics/ColorOps.h"

#include <algorithm>

#include "graphics/PixelMath.h"
#include "graphics/PixelRows.h"
#include "graphics/WorkBitmap.h"

namespace {
void GrayscaleRows(TacWorkBitmap& bitmap, bool keyed, TacPixel keyPixel) {
  const auto grayscale = FastestPixelRows().Grayscale;
  for (int32_t y = 0; y < bitmap.Height(); ++y) grayscale(bitmap.Row(y), bitmap.Width(), keyed, keyPixel);
}

// Beyond 2^16 every channel already lands on 0, 255 or stays where it is, so
// the limit changes no result and keeps the products in 32 bits.
int32_t LimitSaturation(int32_t saturation) { return std::clamp(saturation, -65536, 65536); }
}  // namespace

void GrayscaleBitmap(TacWorkBitmap& bitmap) { GrayscaleRows(bitmap, false, 0); }

void GrayscaleBitmap(TacWorkBitmap& bitmap, TColor key) {
  GrayscaleRows(bitmap, key != clNone, PixelOfColor(key));
}

void TransformPixels(TacWorkBitmap* bitmap, TacPixelTransform transform, int32_t parameter, TColor key) {
  if (!bitmap || !transform) return;
  const bool keyed = key != clNone;
  const TacPixel keyPixel = PixelOfColor(key);
  const int32_t width = bitmap->Width(), height = bitmap->Height();
  for (int32_t y = 0; y < height; ++y) {
    TacPixel* row = bitmap->Row(y);
    for (int32_t x = 0; x < width; ++x)
      if (!keyed || row[x] != keyPixel) transform(row[x], parameter);
  }
}

void SaturationTransform(TacPixel& pixel, int32_t saturation) {
  if (saturation != 0) pixel = Saturated(pixel, LimitSaturation(saturation));
}

void SaturateBitmap(TacWorkBitmap& bitmap, int32_t saturation, TColor key) {
  if (saturation == 0) return;
  saturation = LimitSaturation(saturation);
  const auto saturate = FastestPixelRows().Saturate;
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    saturate(bitmap.Row(y), bitmap.Width(), saturation, key != clNone, PixelOfColor(key));
}
