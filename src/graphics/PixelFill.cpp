// Plain fills of work bitmaps: rectangles, frames and border strips in one colour, colours mixed,
// and areas tinted toward a colour.
#include "graphics/PixelFill.h"

#include <algorithm>

#include "graphics/Clip.h"
#include "graphics/PixelMath.h"
#include "graphics/PixelRows.h"
#include "graphics/WorkBitmap.h"

namespace {
// Alpha and weight arguments are clamped to 0..255; for example, 300 becomes 255 and -5 becomes 0.
uint32_t ToWeight(int32_t weight) { return ClampByte(weight); }

void TintRows(TacWorkBitmap& bitmap, const TRect& area, uint32_t weight, TacPixel tint, bool skipKey) {
  // The row function is fetched once per call, not once per row.
  const auto tintRow = FastestPixelRows().Tint;
  for (int32_t y = area.Top; y < area.Bottom; ++y) tintRow(bitmap.Row(y) + area.Left, area.Width(), weight, tint, skipKey);
}
}  // namespace

void FillPixels(TacWorkBitmap& bitmap, const TRect& rect, TColor color, int32_t alpha) {
  const auto area = ClipToBitmap(rect, bitmap);
  if (!area) return;
  const TacPixel value = WithAlpha(PixelOfColor(color), ToWeight(alpha));
  for (int32_t y = area->Top; y < area->Bottom; ++y) std::fill(bitmap.Row(y) + area->Left, bitmap.Row(y) + area->Right, value);
}

// The top and bottom strips span the full outer width, and the side strips only the rows between
// inner.Top and inner.Bottom, so no corner pixel is painted twice.
void FillFrame(TacWorkBitmap& bitmap, const TRect& outer, const TRect& inner, int32_t alpha, TColor color) {
  FillPixels(bitmap, {outer.Left, outer.Top, outer.Right, inner.Top}, color, alpha);
  FillPixels(bitmap, {outer.Left, inner.Bottom, outer.Right, outer.Bottom}, color, alpha);
  FillPixels(bitmap, {outer.Left, inner.Top, inner.Left, inner.Bottom}, color, alpha);
  FillPixels(bitmap, {inner.Right, inner.Top, outer.Right, inner.Bottom}, color, alpha);
}

void FillBorderStrips(TacWorkBitmap& bitmap, const TRect& rect, int32_t left, int32_t top, int32_t right,
                      int32_t bottom, TColor color) {
  // SaturatedAdd keeps large border widths from overflowing. For rect 0,0,10,10 with every border
  // 2: top is rows 0-1, left is columns 0-1 of rows 2-9, bottom is columns 2-9 of rows 8-9, and
  // right is columns 8-9 of rows 2-7.
  const int32_t innerLeft = SaturatedAdd(rect.Left, left);
  const int32_t innerTop = SaturatedAdd(rect.Top, top);
  const int32_t innerBottom = SaturatedAdd(rect.Bottom, -int64_t{bottom});
  FillPixels(bitmap, {rect.Left, rect.Top, rect.Right, innerTop}, color, 255);
  FillPixels(bitmap, {rect.Left, innerTop, innerLeft, rect.Bottom}, color, 255);
  FillPixels(bitmap, {innerLeft, innerBottom, rect.Right, rect.Bottom}, color, 255);
  FillPixels(bitmap, {SaturatedAdd(rect.Right, -int64_t{right}), innerTop, rect.Right, innerBottom}, color, 255);
}

// Each of the three colour bytes becomes (w·a + (255−w)·b) >> 8, a sum that never reaches 256. So
// w = 255 with a = 200 gives 199, and w = 128 with a = 255, b = 0 gives 127.
TColor MixColors(TColor a, TColor b, int32_t weight) {
  const auto w = static_cast<uint16_t>(ToWeight(weight));
  TacPixel mixed = static_cast<TacPixel>(a);
  const auto other = static_cast<TacPixel>(b);
  MixBytes(Bytes(&mixed), Bytes(&other), 3, w, static_cast<uint16_t>(255 - w));  // byte 3 stays a's
  return static_cast<TColor>(mixed);
}

void TintRect(TacWorkBitmap& bitmap, const TRect& rectInclusive, int32_t weight, TColor color) {
  const auto area = ClipInclusiveToBitmap(rectInclusive, bitmap);
  if (!area) return;
  // Takes an inclusive rectangle and passes the colour through ColorToRGB first. Unlike
  // TintBitmap, it also tints key pixels.
  TintRows(bitmap, *area, ToWeight(weight), PixelOfColor(ColorToRGB(color)), false);
}

void TintBitmap(TacWorkBitmap& bitmap, int32_t weight, TColor color) {
  // Covers the whole bitmap and passes skipKey as true.
  TintRows(bitmap, bitmap.BoundsRect(), ToWeight(weight), PixelOfColor(color), true);
}
