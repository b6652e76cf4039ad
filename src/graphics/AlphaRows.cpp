/*
 * Blends a row of source pixels over destination pixels two at a time in 16-bit lanes, and
 * DrawAlphaRow chooses between this portable kernel and the AVX2 one.
 */
#include "graphics/AlphaRows.h"

#include "graphics/PixelMath.h"

void DrawAlphaRowPlain(TacPixel* d, const TacPixel* s, int32_t count, uint32_t opacity) {
  const TacLanes opacityLanes = TacLanes{} + static_cast<uint16_t>(opacity);
  // Two pixels at a time, an odd last one alone.
  auto draw = [&](TacPixel* dp, const TacPixel* sp) {
    TacLanes sl, dl, a;
    LoadLanes(sp, sl);
    LoadLanes(dp, dl);
    SpreadAlpha(sl, a);
    // Opacity scales the alpha first: alpha 200 at opacity 128 gives (200 × 128) >> 8 = 100.
    if (opacity != 255) a = (a * opacityLanes) >> 8;
    const TacLanes sw = (sl & ~kAlphaLaneMask) | (a & kAlphaLaneMask);
    const TacLanes mixed = (a * sw + (256 - a) * dl) >> 8;
    const TacLanes kept = (mixed < dl) & kAlphaLaneMask;  // alpha lanes where d.A is higher
    StoreLanes(dp, (mixed & ~kept) | (dl & kept));
  };
  int32_t x = 0;
  for (; x + 2 <= count; x += 2) draw(d + x, s + x);
  if (x < count) {
    // The odd last pixel goes through a two-pixel buffer, so the lane load and store never touch
    // memory past the row's end.
    TacPixel lastD[2] = {d[x], 0}, lastS[2] = {s[x], 0};
    draw(lastD, lastS);
    d[x] = lastD[0];
  }
}

void DrawAlphaRow(TacPixel* d, const TacPixel* s, int32_t count, uint32_t opacity) {
  // The kernel is chosen on the first call and kept for the rest of the process.
  static const auto row = HasAvx2() ? DrawAlphaRowAvx2 : DrawAlphaRowPlain;
  row(d, s, count, opacity);
}
