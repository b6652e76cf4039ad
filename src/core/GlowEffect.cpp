// The hover glow of a control: its skin's glow image and hover outer effect painted into a layered,
// click-through window around it, cut where siblings lie above, coloured as the control is.
#include <algorithm>

#include "core/CommonData.h"
#include "core/OuterEffects.h"
#include "core/LayeredEffects.h"
#include "core/LayeredWindowApi.h"
#include "messages/SkinCommand.h"
#include "framework/WinControl.h"
#include "graphics/ColorOps.h"
#include "graphics/ColorTransforms.h"
#include "graphics/PixelFill.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

namespace {

// What a glow draws of the owner's outer effect: the mask, how far it
// reaches out on each side, and its opacity.
TacOuterSource HoverOuterSource(const TsCommonData& Data, const TacSkinData& Skin) {
  // Only an outer effect that shows on hover belongs to the glow; for any other visibility an
  // empty source is returned.
  if (Data.OuterEffects().Visibility() != ovMouseHovered) return {};
  return OuterSourceOf(Skin, Data.SkinIndex());
}

// Lets ShowGlowImage build a glow that has no glow image. It is true only with a skin, hover
// visibility, and a section whose OuterMode is positive.
bool OuterShownOnHover(const TsCommonData& Data, const TacSkinData* Skin) {
  if (!Skin || Data.OuterEffects().Visibility() != ovMouseHovered) return false;
  const TsGeneralData* section = Skin->Section(Data.SkinIndex());
  return section && section->OuterMode > 0;
}

// Null when the owner is not a windowed control or its handle is not yet created. Callers then
// fall back to the stored rectangle.
HWND OwnerHandle(const TsCommonData& Data) {
  auto* windowed = dynamic_cast<TWinControl*>(Data.OwnerControl());
  return windowed && windowed->HandleAllocated() ? windowed->Handle() : nullptr;
}

// Right and bottom are exclusive, so the corners are taken one pixel in. For example, window
// {0,0,10,10} tests (0,0), (9,0), (0,9) and (9,9). Any one of them inside Area is enough.
bool CornerInside(const RECT& Window, const TRect& Area) {
  const POINT corners[] = {{Window.left, Window.top},
                           {Window.right - 1, Window.top},
                           {Window.left, Window.bottom - 1},
                           {Window.right - 1, Window.bottom - 1}};
  return std::any_of(std::begin(corners), std::end(corners), [&](const POINT& p) {
    return p.x >= Area.Left && p.x < Area.Right && p.y >= Area.Top && p.y < Area.Bottom;
  });
}

}  // namespace

void TacGlowEffect::Show(const TRect& RealRect, uint8_t Alpha, HWND OwnerWnd) {
  // A glow whose window already exists is not shown again, so the rectangle and opacity stored on
  // the first call serve every later Repaint.
  if (Wnd) return;
  FRealRect = RealRect;
  FAlpha = Alpha;
  FWndHandle = OwnerWnd;
  Repaint();
}

// The window the glow is placed after in the Z-order. It is HWND_TOPMOST for a topmost owner, or
// when there is no owner control or owner window. Otherwise it is the window just above the owner,
// skipping the glow's own window, so the glow lands directly above its owner.
HWND TacGlowEffect::ZOrderAnchor() const {
  const bool ownerTopmost = FWndHandle && (GetWindowLongPtrW(FWndHandle, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  if (ownerTopmost || !FSkinData->OwnerControl() || !FWndHandle) return HWND_TOPMOST;
  const HWND self = Wnd ? Wnd->Handle() : nullptr;
  HWND before = GetWindow(FWndHandle, GW_HWNDPREV);
  while (before && before == self) before = GetWindow(before, GW_HWNDPREV);
  // With nothing above the owner the glow goes to the top: put behind its
  // owner it would be hidden wherever the two overlap.
  return before ? before : HWND_TOP;
}

// The owner's visible part in screen coordinates: the window rectangle narrowed by the clip box of
// its window DC. For example, a window at (100,50) with clip (5,5,40,20) gives {105,55,140,70}.
TRect TacGlowEffect::CoveredRect() const {
  const HWND owner = OwnerHandle(*FSkinData);
  if (!owner) return FRealRect;
  RECT window{};
  GetWindowRect(owner, &window);
  RECT clip{};
  const TacWindowDC dc(owner, true);
  // Without a DC the kind stays NULLREGION, so the whole window rectangle is used.
  const int kind = dc ? GetClipBox(dc.Get(), &clip) : NULLREGION;
  if (kind == NULLREGION || kind == ERROR || IsRectEmpty(&clip)) return {window.left, window.top, window.right, window.bottom};
  return {window.left + clip.left, window.top + clip.top, window.left + clip.right, window.top + clip.bottom};
}

// Walks upward from the owner in the Z-order. Each visible window with a corner inside FRealRect
// is made fully transparent in the glow bitmap, after being moved from screen coordinates by
// WindowOrigin.
void TacGlowEffect::CutOutSiblings(const TPoint& WindowOrigin) {
  const HWND owner = OwnerHandle(*FSkinData);
  if (!owner) return;
  for (HWND sibling = GetWindow(owner, GW_HWNDPREV); sibling; sibling = GetWindow(sibling, GW_HWNDPREV)) {
    // The sibling's own flag: the owner's parents are the same for both.
    if ((GetWindowLongPtrW(sibling, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    RECT r{};
    GetWindowRect(sibling, &r);
    if (!CornerInside(r, FRealRect)) continue;
    const TRect inWindow{r.left - WindowOrigin.X, r.top - WindowOrigin.Y, r.right - WindowOrigin.X,
                         r.bottom - WindowOrigin.Y};
    FillPixels(*AlphaBmp, inWindow, 0, 0);
  }
}

// Colour steps run in this order: the owner's background tone (only if it answers the coloring
// query with a colour), then the hue offset, then saturation. A zero offset or saturation skips
// its step.
void TacGlowEffect::ApplyOwnerColoring() {
  TacColoring coloring;
  const bool answered = FSkinData->OwnerControl() &&
                        SendSkinQueryToControl<SK_GET_COLORING>(FSkinData->OwnerControl(), coloring) != 0;
  if (answered && coloring.ColorBG != clNone) TransformPixels(AlphaBmp.get(), ToneTransform, coloring.ColorBG, clFuchsia);
  if (FSkinData->HUEOffset() != 0) TransformPixels(AlphaBmp.get(), HueTransform, FSkinData->HUEOffset(), clFuchsia);
  if (FSkinData->Saturation() != 0)
    TransformPixels(AlphaBmp.get(), SaturationTransform, FSkinData->Saturation(), clFuchsia);
}

// Nothing happens without cached skin data. The anchor and covered rectangle are taken before
// painting, and the bitmap is sized to cover the owner plus a margin on each side.
void TacGlowEffect::Repaint() {
  if (!FSkinData || !FSkinData->CachedSkinData()) return;
  const TacSkinData& skin = *FSkinData->CachedSkinData();
  WindowNeeded();
  if (!Wnd->Handle()) return;
  const HWND anchor = ZOrderAnchor();
  const TRect covered = CoveredRect();

  TRect margins;
  const TsMaskData* glow = skin.Mask(MaskIndex);
  // Each margin is the glow mask's border width less Margin. For example, widths of 10 with Margin
  // 2 give 8 on each side.
  if (glow) margins = {glow->WL - Margin, glow->WT - Margin, glow->WR - Margin, glow->WB - Margin};
  const TacOuterSource outer = HoverOuterSource(*FSkinData, skin);
  // A larger outer-effect offset widens its side, so the outer image fits in the same bitmap.
  if (skin.IsValidImgIndex(outer.Mask)) {
    margins.Left = std::max(margins.Left, outer.Offsets.Left);
    margins.Top = std::max(margins.Top, outer.Offsets.Top);
    margins.Right = std::max(margins.Right, outer.Offsets.Right);
    margins.Bottom = std::max(margins.Bottom, outer.Offsets.Bottom);
  }

  // Screen position of the bitmap's top-left pixel. Both the sibling cut-outs and ShowLayered use
  // it. For example, covered 80x30 at (200,100) with margins 8 gives a 96x46 bitmap at (192,92).
  const TPoint origin{covered.Left - margins.Left, covered.Top - margins.Top};
  AlphaBmp->SetSize(covered.Width() + margins.Left + margins.Right, covered.Height() + margins.Top + margins.Bottom);
  // A zero-sized bitmap shows nothing, and no window is positioned.
  if (AlphaBmp->Empty()) return;
  // The focused frame is 1, any other is 0, for both images.
  const int32_t state = FSkinData->Focused() ? 1 : 0;
  if (const TsMaskData* outerImage = skin.Mask(outer.Mask)) {
    // The owner's place inside the bitmap, offset by the left and top margins.
    const TRect owner{margins.Left, margins.Top, margins.Left + covered.Width(), margins.Top + covered.Height()};
    PaintOuterImage(*AlphaBmp, owner, std::clamp(outer.Opacity, 0, 255), outer.Offsets, state, *outerImage, skin);
  }
  // The glow image spans the whole bitmap and is painted after the outer image, so it lies on top.
  // Cut-outs and colouring follow, so they apply to both images.
  if (glow) PaintBorderImage(*AlphaBmp, AlphaBmp->BoundsRect(), TacParentBG{}, false, state, *glow, skin);
  CutOutSiblings(origin);
  ApplyOwnerColoring();
  ShowLayered({origin.X, origin.Y}, anchor, FAlpha);
}

int32_t ShowGlowImage(const TRect& RealRect, int32_t MaskIndex, TsCommonData* CommonData, HWND OwnerWnd,
                      uint8_t Alpha, int32_t Margin) {
  // Returns the effect's identifier, or -1 when nothing is shown. No glow is made while any window
  // holds the mouse capture, or when layered windows are unavailable.
  if (!LayeredWindowsAvailable() || !CommonData || GetCapture()) return -1;
  const TacSkinData* skin = CommonData->CachedSkinData();
  const bool hasImage = skin && skin->IsValidImgIndex(MaskIndex);
  if (!hasImage && !OuterShownOnHover(*CommonData, skin)) return -1;
  // Ownership moves into the list before Show, so Show runs through the raw pointer kept here.
  auto effect = std::make_unique<TacGlowEffect>(CommonData, OwnerWnd);
  effect->Margin = Margin;
  // -1 means only the hover outer effect is painted.
  effect->MaskIndex = hasImage ? MaskIndex : -1;
  TacGlowEffect* glow = effect.get();
  const int32_t identifier = AppendEffect(std::move(effect));
  glow->Show(RealRect, Alpha, OwnerWnd);
  return identifier;
}

// Looks up the mask named GlowName + "0" (for example "Glow0") in the section named SkinSection,
// or in the control's own section when that name is empty. The section must declare at least one
// glow. Otherwise the mask stays -1, and ShowGlowImage may still show the hover outer effect.
int32_t ShowGlow(const TRect& RealRect, const std::string& SkinSection, const std::string& GlowName,
                 TsCommonData* CommonData, HWND OwnerWnd, uint8_t Alpha, int32_t Margin) {
  if (!LayeredWindowsAvailable() || !CommonData || GetCapture()) return -1;
  const TacSkinData* skin = CommonData->CachedSkinData();
  int32_t mask = -1;
  if (skin) {
    const int32_t index = SkinSection.empty() ? CommonData->SkinIndex() : skin->GetSkinIndex(SkinSection);
    if (const TsGeneralData* section = skin->Section(index); section && section->GlowCount >= 1)
      mask = skin->GetMaskIndex(index, GlowName + "0");
  }
  return ShowGlowImage(RealRect, mask, CommonData, OwnerWnd, Alpha, Margin);
}
