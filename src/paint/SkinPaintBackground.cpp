// The background of a skin section: texture, gradient and colour shares mixed by the section's
// percentages, its transparency showing the parent's bitmap or colour under it.
#include <algorithm>

#include "graphics/BitmapCopy.h"
#include "graphics/BlockCopy.h"
#include "graphics/Clip.h"
#include "graphics/Gradient.h"
#include "graphics/PixelFill.h"
#include "paint/SkinPaint.h"
#include "paint/SkinPaintPieces.h"

namespace {
// What the opaque fill of a background is made of.
struct FillInputs {
  // Already converted to RGB by the caller; it is what the colour share and any uncovered texture
  // area are filled with.
  TColor Color = 0;
  int32_t ImagePercent = 0;
  int32_t GradientPercent = 0;
  const TsGradArray* Gradient = nullptr;  // nil: no gradient
  int32_t TextureIndex = -1;
};

const TsMaskData* Texture(const TacSkinData& skin, int32_t index) {
  return skin.Mask(index);
}

// A gradient counts only when it is present and has at least one entry; otherwise the plain colour
// is used.
bool HasPoints(const TsGradArray* gradient) { return gradient && !gradient->empty(); }

void FillGradientOrColor(TacWorkBitmap& bitmap, const TRect& rect, const FillInputs& in) {
  if (HasPoints(in.Gradient))
    PaintGradient(bitmap, rect, *in.Gradient, 0);
  else
    FillPixels(bitmap, rect, in.Color, 255);
}

// Texture, gradient and colour shares laid down without the parent. Rect lies
// inside the bitmap; Bg maps bitmap pixels to parent pixels.
void PaintOpaqueFill(TacWorkBitmap& bitmap, const TRect& rect, const FillInputs& in, const TacParentBG& bg,
                     const TacSkinData& skin) {
  // The two percentages share 100 with the colour: with i=30 and g=0 the texture is laid down and
  // then tinted with 30*255/100 = 76 of Color.
  const int32_t i = in.ImagePercent, g = in.GradientPercent;
  // The texture is looked up only when an image or gradient share exists, so a plain colour fill
  // never touches it.
  const TsMaskData* texture = i > 0 || g > 0 ? Texture(skin, in.TextureIndex) : nullptr;
  const TacWorkBitmap* textureImage = texture ? ElementImage(*texture, skin) : nullptr;
  // Texture and gradient exactly fill 100 (for example i=60, g=40) over a tiled texture, and the
  // first gradient entry has a mode below 2: both are painted in one pass with the texture at
  // weight 60*255/100 = 153.
  if (i + g == 100 && g >= 1 && g <= 99 && textureImage && texture->DrawMode == tpTile && HasPoints(in.Gradient) &&
      (*in.Gradient)[0].Mode < 2) {
    PaintTextureGradient(bitmap, rect, *in.Gradient, 255, i * 255 / 100,
                         Bounds(texture->R.Left, texture->R.Top, texture->Width, texture->Height), *textureImage);
    return;
  }
  const bool textured = i > 0 && textureImage;
  if (textured) {
    TRect uncovered = rect;
    // FillTexture shrinks uncovered to what the texture left; anything other than NoUncoveredArea
    // still gets the colour.
    FillTexture(bitmap, uncovered, *texture, bg, skin);
    if (uncovered != NoUncoveredArea) FillPixels(bitmap, uncovered, in.Color, 255);
  }
  if (g > 0) {
    if (textured) {
      // Over a texture, the gradient is painted separately and blended in at the image weight
      // rather than overwriting the texture.
      TacWorkBitmap layer(rect.Width(), rect.Height());
      FillGradientOrColor(layer, layer.BoundsRect(), in);
      BlendBitmap(bitmap, layer, std::clamp(i * 255 / 100, 0, 255), {rect.Left, rect.Top},
                  {0, 0, layer.Width() - 1, layer.Height() - 1});
    } else {
      FillGradientOrColor(bitmap, rect, in);
    }
  }
  // At 100 or more the texture and gradient stand alone; at 0 only the colour is drawn.
  const int32_t p = i + g;
  if (p > 0 && p < 100)
    TintRect(bitmap, {rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1}, p * 255 / 100, in.Color);
  else if (p == 0)
    FillPixels(bitmap, rect, in.Color, 255);
}

// The parent's own look under Rect when it is not a bitmap: its border strips
// from its image, the rest its colour.
void PaintParentColor(TacWorkBitmap& bitmap, const TRect& rect, const TacParentBG& bg, TColor color) {
  // The colour goes down first, then the parent's border strips from its image are copied over it.
  FillPixels(bitmap, rect, color, 255);
  if (!bg.Bmp) return;
  const TacWorkBitmap& parent = *bg.Bmp;
  const TRect& fw = bg.FrameWidths;
  const TRect strips[4] = {{0, 0, fw.Left, parent.Height()},
                           {0, 0, parent.Width(), fw.Top},
                           {parent.Width() - fw.Right, 0, parent.Width(), parent.Height()},
                           {0, parent.Height() - fw.Bottom, parent.Width(), parent.Height()}};
  for (const TRect& strip : strips) {
    // Each strip is cut to Rect moved into the parent's coordinates by Offset; SaturatedAdd keeps
    // a large offset from wrapping around.
    const TRect under{std::max<int32_t>(strip.Left, SaturatedAdd(rect.Left, bg.Offset.X)),
                      std::max<int32_t>(strip.Top, SaturatedAdd(rect.Top, bg.Offset.Y)),
                      std::min<int32_t>(strip.Right, SaturatedAdd(rect.Right, bg.Offset.X)),
                      std::min<int32_t>(strip.Bottom, SaturatedAdd(rect.Bottom, bg.Offset.Y))};
    if (!under.IsEmpty())
      CopyPixels(bitmap, {under.Left - bg.Offset.X, under.Top - bg.Offset.Y}, parent, under);
  }
}

// Copies the parent bitmap's pixels under Rect unless the parent is the bitmap itself.
void CopyParent(TacWorkBitmap& bitmap, const TRect& rect, const TacParentBG& bg) {
  // When the parent image is this very bitmap, its pixels under Rect are already in place.
  if (bg.Bmp == &bitmap) return;
  CopyPixels(bitmap, {rect.Left, rect.Top}, *bg.Bmp,
             {SaturatedAdd(rect.Left, bg.Offset.X), SaturatedAdd(rect.Top, bg.Offset.Y),
              SaturatedAdd(rect.Right, bg.Offset.X), SaturatedAdd(rect.Bottom, bg.Offset.Y)});
}
}  // namespace

void ShowParentUnder(TacWorkBitmap& Bitmap, const TRect& Rect, const TacParentBG& ParentBG) {
  // clFuchsia serves as the mark for a parent colour that is not set; then nothing is drawn under
  // Rect.
  if (HasParentBitmap(ParentBG))
    CopyParent(Bitmap, Rect, ParentBG);
  else if (!ParentBG.IsBitmap && ParentBG.Color != clFuchsia)
    PaintParentColor(Bitmap, Rect, ParentBG, ParentBG.Color);
}

void PaintSectionBackground(int32_t SkinIndex, const TacParentBG& ParentBG, int32_t State, const TRect& Rect,
                            TPoint Offset, TacWorkBitmap& Bitmap, const TacSkinData& SkinData, int32_t TextureIndex,
                            int32_t HotTextureIndex, TColor CustomColor) {
  const TsGeneralData* found = SkinData.Section(SkinIndex);
  if (!found) return;
  // An area wholly outside the bitmap paints nothing.
  const auto clipped = ClipToBitmap(Rect, Bitmap);
  if (!clipped) return;
  const TRect r = *clipped;
  const TacParentBG bg = ParentAt(ParentBG, Offset, Rect);
  const TsGeneralData& section = *found;
  const int32_t state = PropsState(section, State);
  const TsGenState& props = section.Props[static_cast<size_t>(state)];

  FillInputs in;
  int32_t transparency = 0;
  bool gradOver = false;
  // Only clFuchsia takes the section's own colour, transparency and shares; a custom colour is
  // painted opaque and alone.
  if (CustomColor == clFuchsia) {
    in.Color = SkinData.SkinColorToRGB(props.Color);
    transparency = props.Transparency;
    // An alpha-overlay gradient is kept out of the fill and painted over the finished background
    // further down.
    gradOver = !props.GradientArray.empty() && (props.GradientArray[0].Mode & gmAlphaOverlay);
    if (transparency < 100) {
      in.ImagePercent = props.ImagePercent;
      in.GradientPercent = gradOver ? 0 : props.GradientPercent;
      // A texture index passed by the caller takes precedence over the section's own.
      if (in.ImagePercent > 0 && TextureIndex < 0) TextureIndex = props.TextureIndex;
    }
    if (in.GradientPercent > 0 || gradOver) in.Gradient = &props.GradientArray;
  } else {
    in.Color = SkinData.SkinColorToRGB(CustomColor);
  }
  in.TextureIndex = TextureIndex;

  const bool parentBitmap = HasParentBitmap(bg);
  const TColor parentColor = SkinData.SkinColorToRGB(bg.Color);
  // Transparency matters only when there is a parent bitmap or a parent colour to show through;
  // otherwise the fill is opaque.
  if (parentBitmap || (!bg.IsBitmap && bg.Color != clFuchsia)) {
    if (transparency <= 0) {
      PaintOpaqueFill(Bitmap, r, in, bg, SkinData);
    } else if (transparency >= 100) {
      // Fully transparent: only the parent shows, its colour converted from the skin's colour
      // value.
      TacParentBG shown = bg;
      shown.Color = parentColor;
      ShowParentUnder(Bitmap, r, shown);
    } else if (in.ImagePercent + in.GradientPercent > 0 || parentBitmap) {
      // The fill is painted into its own layer whose pixel (0,0) maps to r's top left; the parent
      // is laid down first and the layer is blended over it at weight transparency*255/100, e.g.
      // 25 gives 63.
      TacWorkBitmap layer(r.Width(), r.Height());
      PaintOpaqueFill(layer, layer.BoundsRect(), in, ParentAt(bg, {r.Left, r.Top}, {0, 0, 0, 0}), SkinData);
      if (parentBitmap)
        CopyParent(Bitmap, r, bg);
      else
        FillPixels(Bitmap, r, parentColor, 255);
      BlendBitmap(Bitmap, layer, transparency * 255 / 100, {r.Left, r.Top},
                  {0, 0, layer.Width() - 1, layer.Height() - 1});
    } else {
      // A plain colour with no parent image needs no layer: the two colours are mixed directly.
      FillPixels(Bitmap, r, MixColors(parentColor, in.Color, transparency * 255 / 100), 255);
    }
  } else {
    PaintOpaqueFill(Bitmap, r, in, bg, SkinData);
  }

  if (gradOver) PaintGradient(Bitmap, r, props.GradientArray, 0);

  // The overlay can fall back to the section's texture even when a custom colour was given.
  if (TextureIndex < 0) TextureIndex = props.TextureIndex;
  // A hot texture replaces the normal one only in states above 0.
  const int32_t overlay = state > 0 && HotTextureIndex >= 0 ? HotTextureIndex : TextureIndex;
  const TsMaskData* texture = Texture(SkinData, overlay);
  // Only masked textures drawn as whole tiles are laid over the background here.
  if (texture && texture->MaskType > 0 && texture->DrawMode == tpWholeTiles) {
    TRect area = r;
    FillTexture(Bitmap, area, *texture, bg, SkinData);
  }
}
