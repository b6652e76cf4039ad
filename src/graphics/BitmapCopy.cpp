// Blended and keyed copies between work bitmaps: weighted blends, straight-alpha images, and key
// colour pixels that show the parent's bitmap or colour.
#include "graphics/BitmapCopy.h"

#include <algorithm>
#include <cstring>

#include "graphics/Clip.h"
#include "graphics/PixelMath.h"
#include "graphics/PixelRows.h"
#include "graphics/WorkBitmap.h"

namespace {
// Calls op(destRow, srcRow, width) for every row of the clipped copy.
template <typename RowOp>
void ForEachRow(TacWorkBitmap& dest, const TacWorkBitmap& src, TPoint destPoint, const TRect& srcRect, RowOp op) {
  // srcRect reaches ClipCopy with inclusive right and bottom edges; an empty or fully clipped span
  // leaves dest untouched.
  const auto span = ClipCopy(dest, src, destPoint, srcRect);
  if (!span) return;
  for (int32_t y = 0; y < span->Height; ++y)
    op(dest.Row(span->DestY + y) + span->DestX, src.Row(span->SrcY + y) + span->SrcX, span->Width);
}

// Copies a row of non-key pixels; key pixels take the parent's pixel where
// the parent bitmap reaches and stay as they are elsewhere.
void CopyRowOverParent(TacPixel* dest, const TacPixel* src, int32_t width, TacPixel key, const TacWorkBitmap& parent,
                       int64_t parentX, int64_t parentY) {
  // Both ends start at width, so when this row lies above or below the parent the first plain loop
  // handles every column and the other two do nothing.
  int64_t first = width, last = width;  // the columns over the parent bitmap
  if (parentY >= 0 && parentY < parent.Height()) {
    // The parent column under dest column x is parentX + x; e.g. parentX -3, width 10 and parent
    // width 5 give first 3 and last 8, so columns 3 to 7 read parent columns 0 to 4.
    first = std::clamp<int64_t>(-parentX, 0, width);
    last = std::max(first, std::clamp<int64_t>(parent.Width() - parentX, 0, width));
  }
  for (int64_t x = 0; x < first; ++x) dest[x] = src[x] == key ? dest[x] : src[x];
  if (first < last) {
    // parentY was checked against the parent's height above and parentX + first is at least 0, so
    // this row pointer and the count below stay inside the parent.
    const TacPixel* under = parent.Row(static_cast<int32_t>(parentY)) + (parentX + first);
    TacPixel* d = dest + first;
    const TacPixel* s = src + first;
    const auto count = static_cast<size_t>(last - first);
    for (size_t i = 0; i < count; ++i) {
      const TacPixel own = s[i], beneath = under[i];  // both read, so the loop has no branch
      d[i] = own == key ? beneath : own;
    }
  }
  // Columns past the parent's right edge keep the dest pixel under key pixels.
  for (int64_t x = last; x < width; ++x) dest[x] = src[x] == key ? dest[x] : src[x];
}
}  // namespace

void BlendBitmap(TacWorkBitmap& dest, const TacWorkBitmap& src, int32_t destWeight, TPoint destPoint,
                 const TRect& srcRect) {
  // The two weights always sum to 256; e.g. a dest weight of 64 leaves the source a weight of 192.
  const auto wd = static_cast<uint16_t>(ClampByte(destWeight));
  const auto ws = static_cast<uint16_t>(256 - wd);
  ForEachRow(dest, src, destPoint, srcRect, [&](TacPixel* d, const TacPixel* s, int32_t width) {
    // Counted in bytes, four per pixel, so alpha is mixed along with the colour channels.
    MixBytes(Bytes(d), Bytes(s), static_cast<size_t>(width) * 4, wd, ws);
  });
}

void DrawAlphaImage(TacWorkBitmap& dest, const TacWorkBitmap& src, const TRect& srcRect, int32_t opacity,
                    TPoint destPoint) {
  const uint32_t o = ClampByte(opacity);
  // The row routine is fetched once, in the capture, not again for each row.
  ForEachRow(dest, src, destPoint, srcRect,
             [&, draw = FastestPixelRows().DrawAlpha](TacPixel* d, const TacPixel* s, int32_t width) {
               draw(d, s, width, o);
             });
}

void CopyKeyed(TacWorkBitmap& dest, const TacWorkBitmap& src, int32_t destX, int32_t destY, const TRect& srcRect,
               TColor key, bool useParent, const TacParentBG& parentBG) {
  const TacPixel keyPixel = PixelOfColor(key);
  // Three modes. When dest is the parent bitmap, copied pixels are forced opaque and key pixels
  // keep dest. When the parent is another bitmap, key pixels show it. When the parent is a colour,
  // key pixels take that colour. A parent bitmap without useParent, or with a null Bmp, falls to
  // the plain keyed copy.
  const bool parentIsBitmap = parentBG.IsBitmap && parentBG.Bmp;
  const bool intoParent = useParent && parentIsBitmap && parentBG.Bmp == &dest;
  const bool fromParent = useParent && parentIsBitmap && !intoParent;
  const bool fillColor = !parentBG.IsBitmap;
  // The parent colour takes the alpha of dest's top-left pixel; an empty dest skips that read.
  const TacPixel parentColor =
      fillColor && !dest.Empty() ? WithAlpha(PixelOfColor(parentBG.Color), Alpha(dest.Pixel(0, 0))) : 0;
  const TacPixel copiedAlpha = intoParent ? 0xFF000000u : 0u;

  const auto span = ClipCopy(dest, src, {destX, destY}, srcRect);
  if (!span) return;
  for (int32_t y = 0; y < span->Height; ++y) {
    TacPixel* d = dest.Row(span->DestY + y) + span->DestX;
    const TacPixel* s = src.Row(span->SrcY + y) + span->SrcX;
    // Offset turns dest coordinates into parent coordinates, in 64 bits so that extreme offsets
    // cannot overflow.
    if (fromParent)
      CopyRowOverParent(d, s, span->Width, keyPixel, *parentBG.Bmp, int64_t{span->DestX} + parentBG.Offset.X,
                        int64_t{span->DestY} + y + parentBG.Offset.Y);
    else if (fillColor)
      for (int32_t x = 0; x < span->Width; ++x) d[x] = s[x] == keyPixel ? parentColor : s[x];
    else
      for (int32_t x = 0; x < span->Width; ++x) d[x] = s[x] == keyPixel ? d[x] : s[x] | copiedAlpha;
  }
}

void CopyKeyedFaded(TacWorkBitmap& dest, const TacWorkBitmap& src, int32_t destX, int32_t destY,
                    const TRect& srcRect, TColor key, int32_t destWeight) {
  const TacPixel keyPixel = PixelOfColor(key);
  const uint32_t wd = ClampByte(destWeight);
  ForEachRow(dest, src, {destX, destY}, srcRect,
             [&, faded = FastestPixelRows().KeyedFaded](TacPixel* d, const TacPixel* s, int32_t width) {
               faded(d, s, width, keyPixel, wd);
             });
}

void CopyKeyedBlended(TacWorkBitmap& dest, const TacWorkBitmap& src, int32_t destX, int32_t destY,
                      const TRect& srcRect, TColor key, int32_t opacity) {
  const TacPixel keyPixel = PixelOfColor(key);
  const uint32_t o = ClampByte(opacity);
  ForEachRow(dest, src, {destX, destY}, srcRect,
             [&, blended = FastestPixelRows().KeyedBlended](TacPixel* d, const TacPixel* s, int32_t width) {
               // After ClampByte, an opacity of 0 copies every non-key pixel as it is, without
               // calling the row routine.
               if (o == 0) {
                 for (int32_t x = 0; x < width; ++x) d[x] = s[x] == keyPixel ? d[x] : s[x];
                 return;
               }
               blended(d, s, width, keyPixel, o);
             });
}
