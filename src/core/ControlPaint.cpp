// A control's section painted with its custom colour, custom border and recolouring, and the
// transparent corners of a finished image painted again over the parent's current background.
#include "core/ControlPaint.h"

#include <algorithm>

#include "core/CommonData.h"
#include "core/ParentBackground.h"
#include "framework/WinControl.h"
#include "graphics/ColorOps.h"
#include "graphics/ColorTransforms.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

namespace {

// Without a custom colour or an owner control the result is clFuchsia, the same value Recolour
// passes to every transform; otherwise the owner's colour goes through the skin's SkinColorToRGB.
TColor CustomColorOf(const TsCommonData& Data, const TacSkinData& Skin) {
  if (!Data.CustomColor() || !Data.OwnerControl()) return clFuchsia;
  return Skin.SkinColorToRGB(Data.OwnerControl()->Color());
}

// Tone, hue and saturation are applied in that order, each only when it is set.
void Recolour(const TsCommonData& Data, TacWorkBitmap& Bitmap) {
  if (Data.ColorTone() != clNone) TransformPixels(&Bitmap, ToneTransform, Data.ColorTone(), clFuchsia);
  if (Data.HUEOffset() != 0) TransformPixels(&Bitmap, HueTransform, Data.HUEOffset(), clFuchsia);
  if (Data.Saturation() != 0) TransformPixels(&Bitmap, SaturationTransform, Data.Saturation(), clFuchsia);
}

}  // namespace

void PaintControlSection(TsCommonData* CommonData, const TacParentBG& ParentBG, bool UseParent, TacWorkBitmap* Bitmap,
                         TPoint Offset, const TRect& Rect, int32_t State) {
  // A null CommonData or Bitmap leaves data null, so nothing is painted.
  const TacSkinData* data = CommonData && Bitmap ? CommonData->GetCommonSkinData() : nullptr;
  if (!data) return;
  const TacSkinData& skin = *data;
  const TsGeneralData* found = skin.Section(CommonData->SkinIndex());
  if (!found) return;
  const TacControlLook look{CustomColorOf(*CommonData, skin), &CommonData->CustomBorder(), UseParent};
  const TacSectionBorder border =
      PaintSectionLayers(CommonData->SkinIndex(), ParentBG, skin, *Bitmap, Offset, Rect, State, &look);
  if (border == sbNotPainted) return;
  const TsGeneralData& section = *found;
  // The state chosen by PropsState picks the Props entry whose transparency decides the
  // recolouring.
  const int32_t state = PropsState(section, State);
  const int32_t transparency = section.Props[static_cast<size_t>(state)].Transparency;
  // For example, sbColorNotDrawn recolours only at transparency 0, while sbNone recolours at 99
  // but not at 100.
  const bool recolour = border == sbImage || border == sbColor || (border == sbColorNotDrawn && transparency == 0) ||
                        (border == sbNone && transparency < 100);
  if (recolour) Recolour(*CommonData, *Bitmap);
}

void RefreshCorners(TsCommonData* CommonData, int32_t State, uint8_t Corners) {
  // A changed custom border skips the refresh.
  const TacSkinData* data = CommonData && !CommonData->CustomBorder().IsChanged ? CommonData->GetCommonSkinData() : nullptr;
  if (!data) return;
  const TacSkinData& skin = *data;
  TacWorkBitmap* cache = CommonData->CacheBmp();
  const TsGeneralData* section = skin.Section(CommonData->SkinIndex());
  const TsMaskData* image = section ? skin.Mask(section->BorderIndex) : nullptr;
  if (!image || !cache || cache->Empty()) return;
  // Working on a copy keeps the defaults below out of the skin's stored mask.
  TsMaskData border = *image;
  if ((border.Cfg & cfgTransparentCorners) == 0) return;
  // A bitmap with no image count is read as three frames across with a mask row under them: with R
  // at 90×60, each frame is 30×30 and the mask starts 30 rows down.
  if (border.Bmp && border.ImageCount == 0) {
    border.ImageCount = 3;
    border.MaskType = 1;
    border.Width = border.R.Width() / 3;
    border.Height = border.R.Height() / 2;
  }

  if (!CommonData->OwnerControl()) return;
  // With no background found under the owner, the corners stay as they are.
  const std::optional<TacParentBG> parent = BackgroundUnder(CommonData->OwnerControl());
  if (!parent) return;
  PaintBorderCorners(*cache, cache->BoundsRect(), *parent, State, border, skin, Corners);
}
