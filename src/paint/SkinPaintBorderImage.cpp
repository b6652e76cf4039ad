// Nine-piece border images painted from their masked, alpha or key-colour frames, and single
// corners of them painted again over the parent on a finished image.
#include "graphics/AlphaOps.h"
#include "graphics/BitmapCopy.h"
#include "graphics/BlockCopy.h"
#include "paint/SkinPaint.h"
#include "paint/SkinPaintPieces.h"

namespace {
// Turns a half-open rectangle into one whose Right and Bottom name its last pixel. For example,
// {0, 0, 10, 5} becomes {0, 0, 9, 4}, the form the alpha and key-colour copies below are given.
TRect Inclusive(const TRect& r) { return {r.Left, r.Top, r.Right - 1, r.Bottom - 1}; }

// Pieces of an image whose mask lies below it.
class MaskedSink final : public TacNinePieceSink {
 public:
  // The mask rows start half of R's height below the image rows. Corners may show the parent only
  // when UseParent is set and the mask's config has a corner bit. Sides never show the parent.
  MaskedSink(TacWorkBitmap& dest, const TacSkinData& skin, const TacWorkBitmap& image, const TsMaskData& mask,
             const TacParentBG& bg, bool useParent)
      : Dest(dest), Skin(skin), Image(image), MaskDy(mask.R.Height() / 2), Bg(bg),
        CornerRule(MaskRuleFor(bg, useParent && (mask.Cfg & cfgCornerBits), mask.Cfg)), SideRule(MaskRuleFor(bg, false, mask.Cfg)) {}

  void Put(const TRect& src, TPoint dest, bool corner) override {
    // Corners and sides differ only in the rule that decides what their transparent pixels become.
    CopyMaskedPiece(Dest, dest, Image, src, MaskDy, corner ? CornerRule : SideRule, Bg);
  }
  void Stretch(const TRect& src, const TRect& dest, bool smooth) override {
    // The stretched piece comes from the skin's stretch cache, which keeps ownership of it. It
    // holds the image in its top dest.Height() rows and the mask below them, so the mask offset on
    // the next line is dest.Height().
    const TacWorkBitmap* piece = StretchedMaskedPiece(Skin, Image, src, MaskDy, {dest.Width(), dest.Height()}, smooth);
    // Stretched pieces always use mrOpaque, whatever the parent.
    CopyMaskedPiece(Dest, {dest.Left, dest.Top}, *piece, Bounds(0, 0, dest.Width(), dest.Height()), dest.Height(),
                    mrOpaque, Bg);
  }

 private:
  TacWorkBitmap& Dest;
  const TacSkinData& Skin;
  const TacWorkBitmap& Image;
  int32_t MaskDy;
  const TacParentBG& Bg;
  TacMaskRule CornerRule, SideRule;
};

// Pieces of an image that carries its own alpha channel.
class AlphaSink final : public TacNinePieceSink {
 public:
  AlphaSink(TacWorkBitmap& dest, const TacSkinData& skin, const TacWorkBitmap& image)
      : Dest(dest), Skin(skin), Image(image) {}
  // Opacity 255 draws the piece at full strength. The smooth flag is ignored because alpha pieces
  // are always scaled through the cache.
  void Put(const TRect& src, TPoint dest, bool) override { DrawAlphaImage(Dest, Image, Inclusive(src), 255, dest); }
  void Stretch(const TRect& src, const TRect& dest, bool) override {
    DrawStretchedAlphaPiece(Dest, dest, Skin, Image, src, 255);
  }

 private:
  TacWorkBitmap& Dest;
  const TacSkinData& Skin;
  const TacWorkBitmap& Image;
};

// Pieces of an image whose key colour is transparent in the corners only.
class KeyedSink final : public TacNinePieceSink {
 public:
  KeyedSink(TacWorkBitmap& dest, const TacWorkBitmap& image, const TsMaskData& mask, const TacParentBG& bg,
            bool useParent)
      : Dest(dest), Image(image), Bg(bg), CornerParent(useParent && (mask.Cfg & cfgCornerBits)) {}
  void Put(const TRect& src, TPoint dest, bool corner) override {
    // Only corners treat clFuchsia as transparent, optionally showing the parent there. Sides and
    // stretched pieces are copied pixel for pixel, key colour included.
    if (corner)
      CopyKeyed(Dest, Image, dest.X, dest.Y, Inclusive(src), clFuchsia, CornerParent, Bg);
    else
      CopyPixels(Dest, dest, Image, src);
  }
  void Stretch(const TRect& src, const TRect& dest, bool) override { StretchPixels(Dest, dest, Image, src); }

 private:
  TacWorkBitmap& Dest;
  const TacWorkBitmap& Image;
  const TacParentBG& Bg;
  bool CornerParent;
};
// Forwards only the selected corners, each over the parent first, so a
// corner can be painted again on a finished image.
class CornerSink final : public TacNinePieceSink {
 public:
  CornerSink(TacNinePieceSink& target, TacWorkBitmap& dest, const TRect& rect, const TacParentBG& bg, uint8_t corners)
      : Target(target), Dest(dest), Area(rect), Bg(bg), Corners(corners) {}
  void Put(const TRect& src, TPoint dest, bool corner) override {
    if (!corner) return;
    // LayNinePieces places left corners at rect.Left and top corners at rect.Top, so comparing the
    // destination with Area tells which corner this is.
    const bool left = dest.X == Area.Left, top = dest.Y == Area.Top;
    const uint8_t bit = left ? (top ? acCornerTL : acCornerBL) : (top ? acCornerTR : acCornerBR);
    if ((Corners & bit) == 0) return;
    // The parent is restored under the whole corner first. Pixels that the corner leaves
    // transparent then show the parent instead of what was painted there before.
    ShowParentUnder(Dest, Bounds(dest.X, dest.Y, src.Width(), src.Height()), Bg);
    Target.Put(src, dest, true);
  }
  // LayNinePieces stretches only sides and the centre, never corners, so nothing is forwarded.
  void Stretch(const TRect&, const TRect&, bool) override {}

 private:
  TacNinePieceSink& Target;
  TacWorkBitmap& Dest;
  TRect Area;
  const TacParentBG& Bg;
  uint8_t Corners;
};

// A mask (MaskType > 0) takes precedence over the alpha-channel flag. Anything else is drawn by
// key colour. Each sink lives only for the one paint call.
template <class Paint>
void WithSink(TacWorkBitmap& Bitmap, const TacSkinData& SkinData, const TacWorkBitmap& image,
              const TacParentBG& ParentBG, bool UseParent, const TsMaskData& MaskData, Paint paint) {
  if (MaskData.MaskType > 0) {
    MaskedSink sink(Bitmap, SkinData, image, MaskData, ParentBG, UseParent);
    paint(sink);
  } else if (MaskData.DrawMode & dmAlphaChannel) {
    AlphaSink sink(Bitmap, SkinData, image);
    paint(sink);
  } else {
    KeyedSink sink(Bitmap, image, MaskData, ParentBG, UseParent);
    paint(sink);
  }
}
}  // namespace

void PaintBorderImage(TacWorkBitmap& Bitmap, const TRect& Rect, const TacParentBG& ParentBG, bool UseParent,
                      int32_t State, const TsMaskData& MaskData, const TacSkinData& SkinData) {
  const TacWorkBitmap* image = ElementImage(MaskData, SkinData);
  // When the element has no image, nothing is painted.
  if (!image) return;
  WithSink(Bitmap, SkinData, *image, ParentBG, UseParent, MaskData,
           [&](TacNinePieceSink& sink) { LayNinePieces(Rect, MaskData, State, sink); });
}

void PaintBorderCorners(TacWorkBitmap& Bitmap, const TRect& Rect, const TacParentBG& ParentBG, int32_t State,
                        const TsMaskData& MaskData, const TacSkinData& SkinData, uint8_t Corners) {
  const TacWorkBitmap* image = ElementImage(MaskData, SkinData);
  if (!image) return;
  // The parent is always allowed to show, so repainted corners reveal it where they are
  // transparent.
  WithSink(Bitmap, SkinData, *image, ParentBG, true, MaskData, [&](TacNinePieceSink& sink) {
    // Wraps whichever sink WithSink chose, so the corners are drawn the same way a full paint
    // would draw them.
    CornerSink corners(sink, Bitmap, Rect, ParentBG, Corners);
    LayNinePieces(Rect, MaskData, State, corners);
  });
}
