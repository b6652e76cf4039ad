// The alpha channel of work bitmaps: set over a rectangle except on key pixels, restored for images
// that arrived without one, and premultiplied for layered windows.
#include "graphics/AlphaOps.h"

#include <algorithm>

#include "graphics/Clip.h"
#include "graphics/Composition.h"
#include "graphics/PixelMath.h"
#include "graphics/PixelRows.h"
#include "graphics/WorkBitmap.h"

namespace {
// This is a linear scan of every excluded rectangle, run for each pixel.
bool InAny(std::span<const TRect> rects, int32_t x, int32_t y) {
  return std::any_of(rects.begin(), rects.end(), [&](const TRect& r) { return r.Contains(x, y); });
}

// The row routine is looked up once per call and then applied to each row of the area.
void PremultiplyRows(TacWorkBitmap& bitmap, const TRect& area) {
  const auto premultiply = FastestPixelRows().Premultiply;
  for (int32_t y = area.Top; y < area.Bottom; ++y) premultiply(bitmap.Row(y) + area.Left, area.Width());
}

// Without composition, near-white pixels are capped at 244 so that they do
// not glare on the opaque layered window.
void PremultiplyRowsCapped(TacWorkBitmap& bitmap, const TRect& area) {
  // A pixel (250, 250, 250) at alpha 255 gives (250 × 255) >> 8 = 249 per channel, capped to 244.
  // A pixel (240, 250, 250) is not capped, because red is not above 244.
  for (int32_t y = area.Top; y < area.Bottom; ++y) {
    TacPixel* row = bitmap.Row(y);
    for (int32_t x = area.Left; x < area.Right; ++x) {
      const TacPixel p = row[x];
      const uint32_t a = Alpha(p);
      const uint32_t cap = Red(p) > 244 && Green(p) > 244 && Blue(p) > 244 ? 244u : 255u;
      row[x] = MakePixel(std::min((Red(p) * a) >> 8, cap), std::min((Green(p) * a) >> 8, cap),
                         std::min((Blue(p) * a) >> 8, cap), a);
    }
  }
}
}  // namespace

void SetAlphaRect(TacWorkBitmap& bitmap, const TRect& rect, int32_t alpha, std::span<const TRect> excludeRects,
                  TColor key) {
  const auto area = ClipToBitmap(rect, bitmap);
  if (!area) return;
  // Alpha is clamped to 0..255: 300 becomes 255 and -5 becomes 0.
  const uint32_t a = alpha < 0 ? 0u : alpha > 255 ? 255u : static_cast<uint32_t>(alpha);
  const bool keyed = key != clNone;
  // Pixels are compared whole, so any pixel equal to keyPixel keeps its current alpha.
  const TacPixel keyPixel = PixelOfColor(key);
  for (int32_t y = area->Top; y < area->Bottom; ++y) {
    TacPixel* row = bitmap.Row(y);
    // Without exclusions the keyed test is decided once per row, not per pixel.
    if (excludeRects.empty()) {
      if (keyed)
        for (int32_t x = area->Left; x < area->Right; ++x) row[x] = row[x] == keyPixel ? row[x] : WithAlpha(row[x], a);
      else
        for (int32_t x = area->Left; x < area->Right; ++x) row[x] = WithAlpha(row[x], a);
      continue;
    }
    for (int32_t x = area->Left; x < area->Right; ++x)
      if (!(keyed && row[x] == keyPixel) && !InAny(excludeRects, x, y)) row[x] = WithAlpha(row[x], a);
  }
}

// This only acts on a bitmap with no alpha bit set anywhere. Each row is OR-ed together, and the
// scan stops at the first row that shows any alpha.
void RestoreEmptyAlpha(TacWorkBitmap& bitmap) {
  if (bitmap.Empty()) return;
  const int32_t width = bitmap.Width(), height = bitmap.Height();
  for (int32_t y = 0; y < height; ++y) {
    const TacPixel* row = bitmap.Row(y);
    TacPixel any = 0;
    for (int32_t x = 0; x < width; ++x) any |= row[x];
    if (any & 0xFF000000u) return;
  }
  // The bottom-left pixel is taken as the background. Pixels equal to it stay at alpha 0, and
  // every other pixel gets alpha 255.
  const TacPixel background = bitmap.Pixel(0, height - 1);
  for (int32_t y = 0; y < height; ++y) {
    TacPixel* row = bitmap.Row(y);
    for (int32_t x = 0; x < width; ++x) row[x] = row[x] == background ? row[x] : row[x] | 0xFF000000u;
  }
}

void PremultiplyAlpha(TacWorkBitmap& bitmap, const TRect& rect) {
  const auto area = ClipToBitmap(rect, bitmap);
  if (!area) return;
  // The plain premultiply is used under composition; otherwise the capped one is used, so
  // near-white pixels are held at 244.
  if (CompositionEnabled())
    PremultiplyRows(bitmap, *area);
  else
    PremultiplyRowsCapped(bitmap, *area);
}

// This covers the whole bitmap.
void PremultiplyAlpha(TacWorkBitmap& bitmap) { PremultiplyAlpha(bitmap, bitmap.BoundsRect()); }
