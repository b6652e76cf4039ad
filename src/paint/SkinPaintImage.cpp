// One state frame of a skin element drawn at a point: masked, alpha or key-colour frames, normal
// or faded.
#include <algorithm>

#include "graphics/AlphaOps.h"
#include "graphics/BitmapCopy.h"
#include "graphics/Clip.h"
#include "graphics/PixelMath.h"
#include "paint/SkinPaint.h"
#include "paint/SkinPaintPieces.h"

namespace {
// A faded frame lets more of the destination through its mask.
uint32_t FadedMaskByte(uint32_t m) { return m > 154 ? 255 : m + 100; }

// Composes one frame through the mask rows that lie maskDy rows below it in the same image.
void DrawMaskedFrame(TacWorkBitmap& dest, TPoint point, const TacWorkBitmap& image, const TRect& frame,
                     int32_t maskDy, bool faded) {
  const auto span = ClipCopy(dest, image, point, {frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1});
  if (!span) return;
  for (int32_t y = 0; y < span->Height; ++y) {
    const int64_t maskRow = int64_t{span->SrcY} + y + maskDy;
    // Mask rows only grow with y, so once one falls past the image bottom, every later row would
    // too.
    if (maskRow >= image.Height()) break;
    TacPixel* d = dest.Row(span->DestY + y) + span->DestX;
    const TacPixel* s = image.Row(span->SrcY + y) + span->SrcX;
    const TacPixel* m = image.Row(static_cast<int32_t>(maskRow)) + span->SrcX;
    for (int32_t x = 0; x < span->Width; ++x) {
      // Fading adds 100 to each mask channel, capped at 255. For example, 60 becomes 160 and
      // anything above 154 becomes 255, letting more of the destination through.
      const TacPixel mask = faded ? MakePixel(FadedMaskByte(Red(m[x])), FadedMaskByte(Green(m[x])),
                                              FadedMaskByte(Blue(m[x])), 255)
                                  : m[x];
      TacPixel out = d[x];
      // The test uses the unfaded red mask. Key pixels and pixels whose red mask is 255 keep the
      // destination colour.
      if (s[x] != KeyPixel && Red(m[x]) != 255) out = ComposeMasked(out, s[x], mask, Alpha(out));
      const uint32_t a = Alpha(out);
      // Alpha rises toward opaque by the unfaded mask's coverage. For example, a = 0 with red mask
      // 0 gives 0 + (255 * 255 >> 8) = 254.
      d[x] = WithAlpha(out, a + (((255 - a) * (255 - Red(m[x]))) >> 8));
    }
  }
}

void DrawAlphaFrame(TacWorkBitmap& dest, TPoint point, const TacWorkBitmap& image, const TRect& frame, bool faded) {
  const auto span = ClipCopy(dest, image, point, {frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1});
  if (!span) return;
  for (int32_t y = 0; y < span->Height; ++y) {
    TacPixel* d = dest.Row(span->DestY + y) + span->DestX;
    const TacPixel* s = image.Row(span->SrcY + y) + span->SrcX;
    for (int32_t x = 0; x < span->Width; ++x) {
      const uint32_t a = Alpha(s[x]);
      // Weights of the destination and of the image, summing to 256.
      const uint32_t keep = faded ? (a <= 100 ? 255 : 355 - a) : 255 - a;
      // Unfaded, a = 255 gives keep 0 and take 256, which is exactly the image colour, while a = 0
      // gives keep 255 and take 1. Faded, a = 200 gives keep 155 and take 101, and any a <= 100
      // keeps the destination almost entirely.
      const uint32_t take = faded ? 256 - keep : a + 1;
      auto mix = [&](uint32_t dc, uint32_t sc) { return (keep * dc + take * sc) >> 8; };
      const TacPixel o = d[x];
      const uint32_t da = Alpha(o);
      // The new alpha uses the image's unfaded alpha. For example, da = 0 with a = 128 gives 127.
      d[x] = MakePixel(mix(Red(o), Red(s[x])), mix(Green(o), Green(s[x])), mix(Blue(o), Blue(s[x])),
                       da + (((255 - da) * a) >> 8));
    }
  }
}
}  // namespace

void DrawSkinImage(TacWorkBitmap& Bitmap, TPoint Point, int32_t State, const TacParentBG& ParentBG,
                   const TsMaskData& MaskData, int32_t Mode, const TacSkinData& SkinData) {
  const TacWorkBitmap* image = ElementImage(MaskData, SkinData);
  if (!image || MaskData.Width <= 0 || MaskData.Height <= 0) return;
  // Any Mode other than 1 draws the frame faded.
  const bool faded = Mode != 1;
  const TPoint origin = FrameOrigin(MaskData, State);
  const TRect frame = Bounds(origin.X, origin.Y, MaskData.Width, MaskData.Height);
  const bool masked = MaskData.MaskType > 0;
  // With a Bmp, the image only has to cover R. The frame is then drawn by the per-pixel paths at
  // the end.
  if (MaskData.Bmp) {
    if (image->Width() < MaskData.R.Right || image->Height() < MaskData.R.Bottom) return;
  } else if (MaskData.ImageCount <= 0) {
    return;
  } else if (!masked) {
    // Without a Bmp, unmasked frames go to the library copies: half opacity (127) when faded, and
    // key-colour copies that may show the parent only when not faded.
    const TRect inclusive{frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1};
    if (MaskData.DrawMode & dmAlphaChannel)
      DrawAlphaImage(Bitmap, *image, inclusive, faded ? 127 : 255, Point);
    else if (faded)
      CopyKeyedFaded(Bitmap, *image, Point.X, Point.Y, inclusive, clFuchsia, 127);
    else
      CopyKeyed(Bitmap, *image, Point.X, Point.Y, inclusive, clFuchsia, true, ParentBG);
    return;
  }
  // The mask offset divides R's height into MaskType + 1 bands. For example, height 60 with
  // MaskType 1 gives 30. Keyed frames blend with 180 when faded and 0 otherwise.
  if (masked)
    DrawMaskedFrame(Bitmap, Point, *image, frame, MaskData.R.Height() / (MaskData.MaskType + 1), faded);
  else if (MaskData.DrawMode & dmAlphaChannel)
    DrawAlphaFrame(Bitmap, Point, *image, frame, faded);
  else
    CopyKeyedBlended(Bitmap, *image, Point.X, Point.Y, {frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1},
                     clFuchsia, faded ? 180 : 0);
}
