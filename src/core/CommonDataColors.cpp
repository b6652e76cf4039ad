// The colours a control takes from its section, and the section its text
// takes its colour from.
#include <algorithm>

#include "core/CommonData.h"
#include "core/ParentBackground.h"
#include "framework/WinControl.h"
#include "graphics/ColorTransforms.h"
#include "graphics/PixelFill.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

namespace {

// The section colour with the data's hue offset and saturation.
TColor Shifted(TColor Color, int32_t HueOffset, int32_t Saturation) {
  if (HueOffset != 0) Color = HueColor(Color, HueOffset);
  // Saturation is a percentage that is scaled to a base of 256 before SaturationColor. Integer
  // division truncates, so 50 becomes 128 and 1 becomes 2.
  if (Saturation != 0) Color = SaturationColor(Color, Saturation * 256 / 100);
  return Color;
}

}  // namespace

// Writes the section's colour and font colour for the state onto the owner, each shifted by hue
// and saturation, unless the colour or font is custom. Changed is only ever set to true, never
// cleared, so the caller must start it at false.
void TsCommonData::SetOwnerColors(int32_t State, bool& Changed) {
  const TsGeneralData* section = Section();
  if (!section || !FOwnerControl) return;
  // PropsState turns the requested state into the index of the Props entry that is read.
  const TsGenState& props = section->Props[static_cast<size_t>(PropsState(*section, State))];
  if (!FCustomColor) {
    const TColor color = Shifted(props.Color, FHUEOffset, FSaturation);
    if (FOwnerControl->Color() != color) {
      // Only the first change records the owner's colour, while SavedColor is still clNone. Later
      // skin changes keep the value from before skinning.
      if (SavedColor == clNone) SavedColor = FOwnerControl->Color();
      FOwnerControl->SetColor(color);
      Changed = true;
    }
  }
  if (!FCustomFont) {
    const TColor color = Shifted(props.FontColor.Color, FHUEOffset, FSaturation);
    TFont& font = FOwnerControl->Font();
    if (font.Color() != color) {
      if (SavedFontColor == clNone) SavedFontColor = font.Color();
      // Only the colour changes: the window keeps its font object.
      std::function<void()> onChange = std::exchange(font.OnChange, nullptr);
      font.SetColor(color);
      font.OnChange = std::move(onChange);
      Changed = true;
    }
  }
}

// Returns at once when there is no owner or section, or when a windowed owner has no handle yet.
// In that case Repaint is ignored too.
void TsCommonData::UpdateColors(bool Repaint) {
  TWinControl* windowed = OwnerWindowed();
  if (!FOwnerControl || !Section() || (windowed && !windowed->HandleAllocated())) return;
  if (Skinned()) {
    // The flag is held only while the colours and class brush are written, and is cleared right
    // after.
    CtrlSkinState |= csFontChanging;
    const TsGeneralData& section = *Section();
    // The owner takes the state 0 colours. A section whose first two states are both fully
    // transparent leaves the owner's colours as they are.
    if (KindColorsFollowSection(FKind) &&
        !(section.Props[0].Transparency == 100 && section.Props[1].Transparency == 100)) {
      bool changed = false;
      SetOwnerColors(0, changed);
    }
    if (windowed) windowed->SetClassBrush(GetSkinManager()->Brushes(0));
    CtrlSkinState &= ~csFontChanging;
  } else if (windowed) {
    // An unskinned windowed owner gets back the system button-face brush as its class brush.
    windowed->SetClassBrush(GetSysColorBrush(COLOR_BTNFACE));
  }
  if (Repaint) Invalidate(true);
}

// With NoLock false and a visible windowed owner that has a handle, WM_SETREDRAW FALSE and TRUE
// bracket the change. This keeps the window from painting between the colour and font updates. The
// changed flag is not used.
void TsCommonData::ApplyStateColors(bool NoLock) {
  if (!Section() || !FOwnerControl) return;
  TWinControl* windowed = OwnerWindowed();
  const bool lock = !NoLock && windowed && windowed->HandleAllocated() && windowed->Visible();
  if (lock) SendMessageW(windowed->Handle(), WM_SETREDRAW, FALSE, 0);
  CtrlSkinState |= csFontChanging;
  bool changed = false;
  SetOwnerColors(CtrlState(), changed);
  CtrlSkinState &= ~csFontChanging;
  if (lock) SendMessageW(windowed->Handle(), WM_SETREDRAW, TRUE, 0);
}

// A skinned owner with no custom colour takes its text background from the parent's colour.
// Otherwise it uses its own colour, or button face when there is no owner.
TColor TsCommonData::BackgroundColorForText() {
  if (FOwnerControl && Skinned() && !FCustomColor && FOwnerControl->Parent())
    return ParentColorOf(FOwnerControl->Parent());
  return FOwnerControl ? ColorToRGB(FOwnerControl->Color()) : ColorToRGB(clBtnFace);
}

// Starts from the owner's font colour. When skinned without a custom font, FindTextSource is asked
// with a rectangle of the owner's size at the origin, and the font colour of the answering section
// is used.
TColor TsCommonData::TextColor(int32_t State, bool ForBackground) {
  TColor color = FOwnerControl ? FOwnerControl->Font().Color() : clWindowText;
  if (Skinned() && !FCustomFont) {
    TacTextSourceQuery query;
    query.State = State;
    if (FOwnerControl) {
      query.Right = FOwnerControl->Width();
      query.Bottom = FOwnerControl->Height();
    }
    // Only an answer of 1 counts as found. A parent that gives no source leaves the query at this
    // control's own index.
    const bool found = FindTextSource(query) == 1;
    const bool otherManager = found && query.Manager && query.Manager != GetSkinManager();
    // Another manager's skin data is looked up at this control's own resolution.
    const TacSkinData* skin = otherManager ? &query.Manager->CommonSkinData(FCurrentPPI) : GetCommonSkinData();
    const int32_t index = found ? query.SkinIndex : FSkinIndex;
    // An index with no section leaves the colour at the font colour.
    if (const TsGeneralData* section = skin ? skin->Section(index) : nullptr) {
      color = section->Props[static_cast<size_t>(PropsState(*section, State))].FontColor.Color;
    }
  }
  // System colour constants become RGB here, before any mixing.
  color = ColorToRGB(color);
  // With ForBackground false, the colour is passed through MixColors with BackgroundColorForText
  // at 148. With true, it is returned unmixed.
  return ForBackground ? color : MixColors(color, BackgroundColorForText(), 148);
}

// The state's mask pixel decides for images whose centre is drawn. The
// frame and the pixel are kept inside the element and its image, whatever
// the section's States and the element's frame count say.
bool TsCommonData::IsTextTransparent(int32_t State) {
  // Without a parent there is no one to pass the text-source query to, so the text is treated as
  // opaque here.
  if (FCustomFont || !FOwnerControl || !FOwnerControl->Parent()) return false;
  const TsGeneralData* section = Section();
  if (!section) return false;
  const TacSkinData& skin = *GetCommonSkinData();
  const int32_t state = PropsState(*section, State);
  const TsMaskData* border = skin.Mask(section->BorderIndex);
  // A state transparency of 50 or less, or a missing border mask, counts as opaque.
  if (section->Props[static_cast<size_t>(state)].Transparency <= 50 || !border) return false;
  const TsMaskData& mask = *border;
  const bool drawsCentre = (mask.DrawMode & dmDrawCentre) != 0;
  // A mask that draws no centre, or that is hidden in state 0 while the state is 0, shows what
  // lies under it.
  if (!drawsCentre || (state == 0 && (mask.DrawMode & dmHiddenInState0))) return true;
  // A mask of type 0 has no mask pixel to test, so it counts as opaque.
  if (mask.MaskType == 0) return false;
  const TacWorkBitmap* image = mask.Bmp ? mask.Bmp : skin.MasterBitmap;
  if (!image || image->Empty() || mask.R.IsEmpty()) return false;
  // With state 2 and ImageCount 2 the frame is 1. An ImageCount of 0 is treated as 1, so the frame
  // is 0.
  const int32_t frame = std::clamp<int32_t>(state, 0, std::max<int32_t>(mask.ImageCount, 1) - 1);
  // 64-bit sums keep the product from overflowing. With R.Left 10, Width 20 and frame 1, centreX
  // is 10 + 20 + 10 = 40.
  const int64_t centreX = int64_t{mask.R.Left} + int64_t{frame} * mask.Width + mask.Width / 2;
  const int64_t centreY = int64_t{mask.R.Bottom} - mask.Height / 2;
  // The point is held inside both R and the image. For example, x 40 with R.Right 30 becomes 29.
  // The check below rejects any point that still falls outside the image.
  const int64_t x = std::clamp<int64_t>(centreX, std::max(mask.R.Left, 0), std::min(mask.R.Right, image->Width()) - 1);
  const int64_t y = std::clamp<int64_t>(centreY, std::max(mask.R.Top, 0), std::min(mask.R.Bottom, image->Height()) - 1);
  if (x < 0 || y < 0 || x >= image->Width() || y >= image->Height()) return false;
  // A blue channel above 127 at the chosen pixel marks the text background as transparent.
  return Blue(image->Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y))) > 127;
}

// When the text is opaque here, this control is the source and the answer is 1. Otherwise the
// rectangle is moved into the parent's coordinates and the parent answers. Unskinned controls, or
// controls with no parent, answer 0.
LRESULT TsCommonData::FindTextSource(TacTextSourceQuery& Query) {
  if (!Skinned()) return 0;
  if (!IsTextTransparent(Query.State)) {
    Query.SkinIndex = FSkinIndex;
    Query.Manager = GetSkinManager();
    return 1;
  }
  if (FOwnerControl) {
    TWinControl* parent = FOwnerControl->Parent();
    if (!parent) return 0;
    // A child at (5, 8) turns a query of 0, 0, 100, 20 into 5, 8, 105, 28 for its parent.
    Query.Left += FOwnerControl->Left();
    Query.Top += FOwnerControl->Top();
    Query.Right += FOwnerControl->Left();
    Query.Bottom += FOwnerControl->Top();
    return SendSkinQueryToControl<SK_GET_TEXT_SOURCE>(parent, Query);
  }
  if (!FSWHandle) return 0;
  const HWND parent = GetParent(FSWHandle);
  if (!parent) return 0;
  RECT bounds{};
  GetWindowRect(FSWHandle, &bounds);
  // Mapping two points converts both corners of the screen rectangle into the parent's client
  // coordinates.
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
  Query.Left += bounds.left;
  Query.Top += bounds.top;
  Query.Right += bounds.left;
  Query.Bottom += bounds.top;
  return SendSkinQuery<SK_GET_TEXT_SOURCE>(parent, Query);
}
