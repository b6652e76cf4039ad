/*
 * Converts between a large drawing and a small nine-slice template, in both directions.
 * ShrinkNineSlice copies nine blocks as whole rectangles: the corners come from the big picture's
 * edges, and the middle strips come from its centre. StretchNineSlice works pixel by pixel
 * instead. SourceOf maps each destination coordinate back to a source coordinate on each axis, so
 * the margins stay one to one and the middle is scaled with rounding down.
 */
#include "NineSlice.h"

namespace {

// Source coordinate of destination coordinate `d` along one axis.
int SourceOf(int d, int destSize, int srcSize, int before, int after) {
  if (d < before) return d;
  // Trailing margin: destSize 100, after 10, srcSize 30 maps d=90 to 20 and d=99 to 29, the
  // source's last `after` pixels.
  if (d >= destSize - after) return srcSize - (destSize - d);
  const int srcMiddle = srcSize - before - after;
  const int destMiddle = destSize - before - after;
  // Integer division rounds down: before 10, srcMiddle 10, destMiddle 80 maps d=50 to 10 +
  // 40*10/80 = 15.
  return before + (d - before) * srcMiddle / destMiddle;
}

}  // namespace

Raster ShrinkNineSlice(const Raster& big, int width, int height, Slices m) {
  const int midWidth = width - m.Left - m.Right;
  const int midHeight = height - m.Top - m.Bottom;
  // The middle column is taken from the centre: a big width of 400 and a midWidth of 20 start it
  // at x 190.
  const int xs[3] = {0, (big.Width() - midWidth) / 2, big.Width() - m.Right};
  const int ws[3] = {m.Left, midWidth, m.Right};
  const int dxs[3] = {0, m.Left, width - m.Right};
  const int ys[3] = {0, (big.Height() - midHeight) / 2, big.Height() - m.Bottom};
  const int hs[3] = {m.Top, midHeight, m.Bottom};
  const int dys[3] = {0, m.Top, height - m.Bottom};
  Raster out(width, height);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) out.Copy(big, xs[col], ys[row], ws[col], hs[row], dxs[col], dys[row]);
  return out;
}

Raster StretchNineSlice(const Raster& small, int width, int height, Slices m) {
  Raster out(width, height);
  for (int y = 0; y < height; ++y) {
    const int sy = SourceOf(y, height, small.Height(), m.Top, m.Bottom);
    for (int x = 0; x < width; ++x)
      out.Copy(small, SourceOf(x, width, small.Width(), m.Left, m.Right), sy, 1, 1, x, y);
  }
  return out;
}
