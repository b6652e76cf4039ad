// Pieces of masked skin images composed with the mask rows below them, by the rule for their
// transparent pixels, and pieces stretched through the skin's stretch cache.
#include <algorithm>

#include "graphics/BlockCopy.h"
#include "graphics/Clip.h"
#include "graphics/PixelMath.h"
#include "graphics/Resample.h"
#include "paint/SkinPaintPieces.h"

namespace {
// Calls op(dest, image, mask, width, destX, destY) for every row of the piece
// that lands in Dest and whose mask row exists.
template <typename RowOp>
void ForEachMaskedRow(TacWorkBitmap& dest, TPoint destPoint, const TacWorkBitmap& src, const TRect& piece,
                      int32_t maskDy, RowOp op) {
  if (piece.IsEmpty()) return;
  const auto span = ClipCopy(dest, src, destPoint, {piece.Left, piece.Top, piece.Right - 1, piece.Bottom - 1});
  if (!span) return;
  // The mask top is clamped so a piece-high block fits in src. For example, src height 40, piece
  // top 10, height 10 and maskDy 25 give min(35, 30) = 30, a shift of 20.
  const int64_t maskTop = std::min<int64_t>(int64_t{piece.Top} + maskDy, int64_t{src.Height()} - piece.Height());
  const int64_t shift = maskTop - piece.Top;
  for (int32_t y = 0; y < span->Height; ++y) {
    const int64_t maskRow = int64_t{span->SrcY} + y + shift;
    // Rows whose mask row lies outside src are skipped, leaving those destination rows untouched.
    if (maskRow < 0 || maskRow >= src.Height()) continue;
    // The destination x of the row start and the destination y are passed so ops can find the
    // matching parent pixels.
    op(dest.Row(span->DestY + y) + span->DestX, src.Row(span->SrcY + y) + span->SrcX,
       src.Row(static_cast<int32_t>(maskRow)) + span->SrcX, span->Width, span->DestX, span->DestY + y);
  }
}
}  // namespace

// With a parent bitmap, key pixels show it only when showParent is set. Otherwise every pixel is
// composed opaquely. A parent colour shows only when asked, keyed or by alpha per
// cfgTransparentCorners. Otherwise key pixels are skipped.
TacMaskRule MaskRuleFor(const TacParentBG& bg, bool showParent, uint32_t cfg) {
  if (HasParentBitmap(bg)) return showParent ? mrParentBitmap : mrOpaque;
  if (showParent && HasParentColor(bg)) return (cfg & cfgTransparentCorners) ? mrParentColorKey : mrParentColorAlpha;
  return mrSkipKey;
}

void CopyMaskedPiece(TacWorkBitmap& dest, TPoint destPoint, const TacWorkBitmap& src, const TRect& piece,
                     int32_t maskDy, TacMaskRule rule, const TacParentBG& bg) {
  const TacPixel parentColor = PixelOfColor(bg.Color);
  ForEachMaskedRow(dest, destPoint, src, piece, maskDy,
                   [&](TacPixel* d, const TacPixel* s, const TacPixel* m, int32_t width, int32_t x0, int32_t y) {
    const TacPixel* parentRow = nullptr;
    int64_t parentX = 0;
    // The parent row is found once per destination row through bg.Offset. A row outside the parent
    // bitmap leaves parentRow null, so key pixels there keep the destination.
    if (rule == mrParentBitmap) {
      const int64_t py = int64_t{y} + bg.Offset.Y;
      if (py >= 0 && py < bg.Bmp->Height()) parentRow = bg.Bmp->Row(static_cast<int32_t>(py));
      parentX = int64_t{x0} + bg.Offset.X;
    }
    for (int32_t x = 0; x < width; ++x) {
      const TacPixel own = s[x];
      switch (rule) {
        case mrParentBitmap:
          if (own != KeyPixel)
            d[x] = ComposeMasked(d[x], own, m[x], 255);
          else if (parentRow && parentX + x >= 0 && parentX + x < bg.Bmp->Width())
            d[x] = parentRow[parentX + x] | 0xFF000000u;
          break;
        case mrOpaque:
          // Key pixels are composed too, not treated as transparent.
          d[x] = ComposeMasked(d[x], own, m[x], 255);
          break;
        case mrParentColorKey:
          // This rule finds transparency by key colour, while the next one finds it by zero alpha
          // in the image pixel.
          d[x] = own == KeyPixel ? parentColor : ComposeMasked(d[x], own, m[x], Alpha(d[x]));
          break;
        case mrParentColorAlpha:
          d[x] = Alpha(own) == 0 ? parentColor : ComposeMasked(d[x], own, m[x], Alpha(d[x]));
          break;
        case mrSkipKey:
          if (own != KeyPixel) d[x] = ComposeMasked(d[x], own, m[x], Alpha(d[x]));
          break;
      }
    }
  });
}

void ComposeMaskedOver(TacWorkBitmap& dest, TPoint destPoint, const TacWorkBitmap& src, const TRect& piece,
                       int32_t maskDy, int32_t opacity) {
  // scale runs from 1 to 256. With red mask 0, opacity 255 gives coverage (255 * 256) >> 8 = 255,
  // and opacity 127 gives 127.
  const uint32_t scale = ClampByte(opacity) + 1;
  ForEachMaskedRow(dest, destPoint, src, piece, maskDy,
                   [&](TacPixel* d, const TacPixel* s, const TacPixel* m, int32_t width, int32_t, int32_t) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t coverage = ((255 - Red(m[x])) * scale) >> 8;
      d[x] = ComposeOver(d[x], WithAlpha(s[x], coverage));
    }
  });
}

std::unique_ptr<TacWorkBitmap> StretchMaskedPiece(const TacWorkBitmap& src, const TRect& piece, int32_t maskDy,
                                                  int32_t destWidth, int32_t destHeight, bool smooth) {
  // The top destHeight rows hold the image and the rows below hold the mask. If doubling the
  // height would overflow int32, the height is 0 and the empty bitmap is returned at once.
  auto result = std::make_unique<TacWorkBitmap>(destWidth, int64_t{destHeight} * 2 > INT32_MAX ? 0 : destHeight * 2,
                                                TacWorkBitmap::InMemory{});
  if (result->Empty() || piece.IsEmpty()) return result;
  // The same clamp as in ForEachMaskedRow, so the mask block stays inside src.
  const int32_t maskTop = std::min(piece.Top + maskDy, src.Height() - piece.Height());
  const TRect parts[2] = {piece, {piece.Left, maskTop, piece.Right, maskTop + piece.Height()}};
  for (int32_t i = 0; i < 2; ++i) {
    const TRect target = Bounds(0, i * destHeight, destWidth, destHeight);
    // Smooth scaling copies each part out and resamples it with a Mitchell filter, and needs both
    // sizes above 1 on both sides. Otherwise pixels are stretched directly.
    if (smooth && destWidth > 1 && destHeight > 1 && piece.Width() > 1 && piece.Height() > 1) {
      TacWorkBitmap part(piece.Width(), piece.Height(), TacWorkBitmap::InMemory{});
      CopyPixels(part, {0, 0}, src, parts[i]);
      TacWorkBitmap scaled(0, 0, TacWorkBitmap::InMemory{});
      ResampleBitmap(part, scaled, destWidth, destHeight, rfMitchell);
      CopyPixels(*result, {0, target.Top}, scaled, scaled.BoundsRect());
    } else {
      StretchPixels(*result, target, src, parts[i]);
    }
  }
  return result;
}

const TacWorkBitmap* StretchedMaskedPiece(const TacSkinData& skin, const TacWorkBitmap& src, const TRect& piece,
                                          int32_t maskDy, TSize size, bool smooth) {
  // The cache key holds the source bitmap's address, the piece, the size, maskDy and smooth. The
  // factory runs only when no entry matches, and the cache owns the returned bitmap.
  return skin.StretchedPieces.Get({&src, piece, size.cx, size.cy, maskDy, smooth}, [&] {
    return StretchMaskedPiece(src, piece, maskDy, size.cx, size.cy, smooth);
  });
}

void DrawStretchedAlphaPiece(TacWorkBitmap& dest, const TRect& destRect, const TacSkinData& skin,
                             const TacWorkBitmap& src, const TRect& piece, int32_t opacity) {
  // Nothing is drawn unless the destination's top-left pixel lies inside dest.
  if (!dest.BoundsRect().Contains(destRect.Left, destRect.Top)) return;
  const int32_t width = destRect.Width(), height = destRect.Height();
  const TacWorkBitmap* scaled = skin.StretchedPieces.Get(
      {&src, piece, width, height, -1, true}, [&] { return ScaleAlphaPiece(src, piece, width, height); });
  // A null cache result draws nothing.
  if (scaled) DrawScaledPiece(dest, {destRect.Left, destRect.Top}, *scaled, opacity);
}
