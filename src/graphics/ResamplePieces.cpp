// Framed images scaled in nine pieces, each resampled on its own to its place, so that no piece
// takes colour from its neighbour and the cuts land exactly on the new margins.
#include "graphics/ResamplePieces.h"

#include <algorithm>

#include "graphics/BlockCopy.h"
#include "graphics/WorkBitmap.h"

namespace {

bool InOrder(const TacBandCuts& cuts) {
  return cuts[0] == 0 && cuts[0] <= cuts[1] && cuts[1] <= cuts[2] && cuts[2] <= cuts[3];
}

// An axis whose cuts cannot be used on both sides is not cut at all.
void UseCuts(TacBandCuts& src, TacBandCuts& dest) {
  if (InOrder(src) && InOrder(dest)) return;
  src = {0, 0, src[3], src[3]};
  dest = {0, 0, dest[3], dest[3]};
}

// The resampler needs two pixels along each axis: a line one pixel thick is
// doubled, which leaves its values as they are.
void CopyPiece(const TacWorkBitmap& src, const TRect& area, TacWorkBitmap& piece) {
  const int32_t w = std::max(2, area.Width()), h = std::max(2, area.Height());
  piece.SetSize(w, h);
  for (int32_t y = 0; y < h; ++y) {
    const TacPixel* from = src.Row(area.Top + std::min(y, area.Height() - 1)) + area.Left;
    TacPixel* to = piece.Row(y);
    for (int32_t x = 0; x < w; ++x) to[x] = from[std::min(x, area.Width() - 1)];
  }
}

// The Mitchell filter softens even at the same size, so an axis that keeps
// its length is not filtered: each of its lines is scaled along the other.
void ScalePiece(const TacWorkBitmap& src, const TRect& area, TacWorkBitmap& dest, TPoint at, int32_t width,
                int32_t height, TacResampleFilter filter) {
  TacWorkBitmap piece(0, 0, TacWorkBitmap::InMemory{});
  TacWorkBitmap scaled(0, 0, TacWorkBitmap::InMemory{});
  const bool sameWidth = width == area.Width(), sameHeight = height == area.Height();
  if (sameWidth && sameHeight) {
    CopyPixels(dest, at, src, area);
  } else if (sameWidth) {
    for (int32_t x = 0; x < width; ++x) {
      CopyPiece(src, {area.Left + x, area.Top, area.Left + x + 1, area.Bottom}, piece);
      ResampleBitmap(piece, scaled, 2, height, filter);
      for (int32_t y = 0; y < height; ++y) dest.Row(at.Y + y)[at.X + x] = scaled.Row(y)[0];
    }
  } else if (sameHeight) {
    for (int32_t y = 0; y < height; ++y) {
      CopyPiece(src, {area.Left, area.Top + y, area.Right, area.Top + y + 1}, piece);
      ResampleBitmap(piece, scaled, width, 2, filter);
      std::copy_n(scaled.Row(0), width, dest.Row(at.Y + y) + at.X);
    }
  } else {
    CopyPiece(src, area, piece);
    ResampleBitmap(piece, scaled, width, height, filter);
    CopyPixels(dest, at, scaled, Bounds(0, 0, width, height));
  }
}

}  // namespace

TacBandCuts BandCuts(int32_t length, int32_t nearBand, int32_t farBand) {
  return {0, nearBand, length - farBand, length};
}

void ResamplePieces(const TacWorkBitmap& src, TPoint srcOrigin, const TacBandCuts& srcX, const TacBandCuts& srcY,
                    TacWorkBitmap& dest, TPoint destOrigin, const TacBandCuts& destX, const TacBandCuts& destY,
                    TacResampleFilter filter) {
  TacBandCuts sx = srcX, sy = srcY, dx = destX, dy = destY;
  UseCuts(sx, dx);
  UseCuts(sy, dy);
  const TRect srcArea = Bounds(srcOrigin.X, srcOrigin.Y, sx[3], sy[3]);
  const TRect destArea = Bounds(destOrigin.X, destOrigin.Y, dx[3], dy[3]);
  if (srcArea.Left < 0 || srcArea.Top < 0 || srcArea.Right > src.Width() || srcArea.Bottom > src.Height()) return;
  if (destArea.Left < 0 || destArea.Top < 0 || destArea.Right > dest.Width() || destArea.Bottom > dest.Height()) return;
  for (size_t row = 0; row < 3; ++row)
    for (size_t column = 0; column < 3; ++column) {
      const TRect from{srcOrigin.X + sx[column], srcOrigin.Y + sy[row], srcOrigin.X + sx[column + 1],
                       srcOrigin.Y + sy[row + 1]};
      const int32_t width = dx[column + 1] - dx[column], height = dy[row + 1] - dy[row];
      if (from.IsEmpty() || width <= 0 || height <= 0) continue;
      ScalePiece(src, from, dest, {destOrigin.X + dx[column], destOrigin.Y + dy[row]}, width, height, filter);
    }
}
