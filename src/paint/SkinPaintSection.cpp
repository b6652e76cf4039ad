// A skin section painted in its layers: background, corner images, then the border image or the
// colour border, for plain sections and for controls with their own colour or border.
#include "graphics/BlockCopy.h"
#include "paint/SkinPaint.h"
#include "paint/SkinPaintPieces.h"

// Without a bitmap or skin data nothing is painted; otherwise the layers are laid with no control
// look, and the border kind they report is dropped.
void PaintSection(int32_t SkinIndex, const TacParentBG& ParentBG, const TacSkinData* SkinData, TacWorkBitmap* Bitmap,
                  TPoint Offset, const TRect& Rect, int32_t State) {
  if (!Bitmap || !SkinData) return;
  PaintSectionLayers(SkinIndex, ParentBG, *SkinData, *Bitmap, Offset, Rect, State, nullptr);
}

// Layers go background, corners, then border, each over the last; the result names the border kind
// drawn, or sbNotPainted when nothing was drawn.
TacSectionBorder PaintSectionLayers(int32_t SkinIndex, const TacParentBG& ParentBG, const TacSkinData& SkinData,
                                    TacWorkBitmap& Bitmap, TPoint Offset, const TRect& Rect, int32_t State,
                                    const TacControlLook* Look) {
  const TsGeneralData* found = SkinData.Section(SkinIndex);
  if (Rect.IsEmpty() || !found) return sbNotPainted;
  // The rectangle must lie wholly inside the bitmap; nothing here clips, so a rectangle one pixel
  // past any edge is not painted at all.
  if (Rect.Left < 0 || Rect.Top < 0 || Rect.Right > Bitmap.Width() || Rect.Bottom > Bitmap.Height()) return sbNotPainted;
  const TsGeneralData& section = *found;
  // Clamped to the section's states: with 3 states, State 5 becomes 2; with 0 states the min gives
  // -1 and the max lifts it to 0.
  const int32_t state = std::max(0, std::min(State, section.States - 1));
  // Section data exist for states 0 to 2; further states only pick image frames.
  const int32_t sectionState = Look ? std::min(state, 2) : state;

  PaintSectionBackground(SkinIndex, ParentBG, sectionState, Rect, Offset, Bitmap, SkinData, -1, -1,
                         Look ? Look->CustomColor : clFuchsia);
  DrawSectionCorners(Bitmap, Rect, section, sectionState, SkinData);

  // Parent offsets are shifted so that a pixel of the rectangle maps straight to the parent pixel
  // under it, for both border kinds below.
  const TacParentBG bg = ParentAt(ParentBG, Offset, Rect);
  const auto colorBorder = [&](const TacPaintBorderData* custom) {
    return PaintColorBorder(Bitmap, Rect, section, Look != nullptr, SkinData.PPI, custom, bg, sectionState, SkinData)
               ? sbColor
               : sbColorNotDrawn;
  };
  // A changed custom border takes precedence over both the skin's border image and its colour
  // border.
  if (Look && Look->CustomBorder && Look->CustomBorder->IsChanged) return colorBorder(Look->CustomBorder);
  // The border image gets the full clamped state, not sectionState, so with a look, states above 2
  // still pick their own frames.
  if (const TsMaskData* border = SkinData.Mask(section.BorderIndex)) {
    PaintBorderImage(Bitmap, Rect, bg, Look ? Look->UseParent : true, state, *border, SkinData);
    return sbImage;
  }
  // With a look, a fuchsia border colour in the state means no border; without a look the colour
  // border is tried regardless.
  if (Look && section.Props[static_cast<size_t>(sectionState)].BorderColor == clFuchsia) return sbNone;
  return colorBorder(nullptr);
}

void DrawSectionCorners(TacWorkBitmap& Bitmap, const TRect& Rect, const TsGeneralData& Section, int32_t State,
                        const TacSkinData& SkinData) {
  // The bitmap serves as its own parent, so a corner's transparent pixels keep the background
  // painted just before.
  const TacParentBG self = ParentBGFromBitmap(&Bitmap, 0, 0);
  auto cornerImage = [&](int32_t index, bool right, bool bottom) {
    const TsMaskData* found = SkinData.Mask(index);
    if (!found) return;
    const TsMaskData& image = *found;
    const TPoint at{right ? Rect.Right - image.Width : Rect.Left, bottom ? Rect.Bottom - image.Height : Rect.Top};
    if (image.Width <= Rect.Width() && image.Height <= Rect.Height()) {
      DrawSkinImage(Bitmap, at, State, self, image, 1, SkinData);
      return;
    }
    // A corner larger than the rectangle is cut to it.
    TacWorkBitmap part(Rect.Width(), Rect.Height());
    CopyPixels(part, {0, 0}, Bitmap, Rect);
    DrawSkinImage(part, {at.X - Rect.Left, at.Y - Rect.Top}, State, ParentBGFromBitmap(&part, 0, 0), image, 1,
                  SkinData);
    CopyPixels(Bitmap, {Rect.Left, Rect.Top}, part, part.BoundsRect());
  };
  // Drawn in this order, so where corners overlap, a later one covers an earlier one.
  cornerImage(Section.ImgTL, false, false);
  cornerImage(Section.ImgTR, true, false);
  cornerImage(Section.ImgBL, false, true);
  cornerImage(Section.ImgBR, true, true);
}

