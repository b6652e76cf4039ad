// The outer effect around a control (a shadow or outline beyond its bounds): where it comes from,
// when it shows, and its painting into the parent's cache when the parent repaints.
#include "core/OuterEffects.h"

#include <algorithm>

#include "core/CommonData.h"
#include "core/ParentBackground.h"
#include "framework/WinControl.h"
#include "graphics/BlockCopy.h"
#include "graphics/Clip.h"
#include "manager/SkinManager.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

// An empty source comes back when the section is missing or its OuterMode is zero or less. The
// section's own mask, offsets and opacity are used when its OuterMask is a valid image or the mode
// is 3 or more. Otherwise the mode picks a record of the skin's oe list.
TacOuterSource OuterSourceOf(const TacSkinData& Skin, int32_t SkinIndex) {
  const TsGeneralData* section = Skin.Section(SkinIndex);
  if (!section || section->OuterMode <= 0) return {};
  if (Skin.IsValidImgIndex(section->OuterMask) || section->OuterMode >= 3)
    return {section->OuterMask, section->OuterOffset, section->OuterOpacity};
  // OuterMode is at least 1 here, so the index cannot go negative: mode 1 reads oe[0] and mode 2
  // reads oe[1]. A record past the list's end, or one whose Source is 0, gives no effect.
  const size_t record = static_cast<size_t>(section->OuterMode - 1);
  if (record >= Skin.oe.size() || Skin.oe[record].Source == 0) return {};
  const TacOutEffData& oe = Skin.oe[record];
  return {oe.Mask, {oe.OffsetL, oe.OffsetT, oe.OffsetR, oe.OffsetB}, oe.Opacity};
}

// The owner's cache is offered to each child through SK_PAINT_OUTER, so each child paints its own
// effect into it. Offset places the children in the cache. The owner must be windowed and skinned
// with a cache, and its manager must allow outer effects.
void PaintOuterEffects(TControl* Owner, TPoint Offset) {
  auto* windowed = dynamic_cast<TWinControl*>(Owner);
  TsCommonData* data = CommonDataOf(Owner);
  if (!windowed || !data || !data->CacheBmp() || !data->Skinned()) return;
  TsSkinManager* manager = data->GetSkinManager();
  if (!manager || !manager->Effects().AllowOuterEffects()) return;
  TacBGQuery query;
  query.Kind = bgkImage;
  query.Bmp = data->CacheBmp();
  query.Offset = Offset;
  for (size_t i = 0; i < windowed->ControlCount(); ++i) {
    TControl* child = windowed->Controls(i);
    auto* windowedChild = dynamic_cast<TWinControl*>(child);
    // Hidden children are skipped, and so are windowed children without a handle, since the query
    // is sent to the control.
    if (!child->Visible() || (windowedChild && !windowedChild->HandleAllocated())) continue;
    SendSkinQueryToControl<SK_PAINT_OUTER>(child, query);
  }
}

// ovAlways always shows. ovFocused shows only while the owner control, or the windowed control
// that owns it, has focus. Any other visibility, or no owner, shows nothing.
bool TacOuterEffects::IsShown() const {
  switch (FVisibility) {
    case ovAlways: return true;
    case ovFocused: {
      if (!FOwner) return false;
      const TWinControl* windowed = FOwner->OwnerWindowed();
      return FOwner->Focused() || (windowed && windowed->Focused());
    }
    default: return false;
  }
}

// The effect lies in the parent's cache, so the parent is asked to repaint with SK_INVALIDATE
// before the owner invalidates itself. Nothing is sent while the parent has no handle, or is
// loading or being destroyed.
void TacOuterEffects::Invalidate() {
  if (!FOwner || !FOwner->OwnerControl()) return;
  TWinControl* parent = FOwner->OwnerControl()->Parent();
  if (!parent || !parent->HandleAllocated()) return;
  const TComponentState& state = parent->ComponentState();
  if (state.Contains(TComponentStateItem::csLoading) || state.Contains(TComponentStateItem::csDestroying)) return;
  SendSkinCommand(parent->Handle(), SK_INVALIDATE);
  FOwner->Invalidate(false);
}

void TacOuterEffects::SetVisibility(TacOuterVisibility Value) {
  FVisibility = Value;
  // While the owner loads, only the value is stored.
  if (FOwner && !FOwner->Loading()) Invalidate();
}

// The child's side of SK_PAINT_OUTER: its shadow drawn into the parent's
// cache around where the child sits, the parent's pixels there kept first.
void TsCommonData::PaintOuterEffect(const TacBGQuery& Query) {
  if (!Skinned() || !FOuterEffects.IsShown() || !FOwnerControl || !Query.Bmp || Query.Bmp->Empty()) return;
  const TacSkinData& skin = *GetCommonSkinData();
  const TacOuterSource source = OuterSourceOf(skin, FSkinIndex);
  const TsMaskData* outerImage = skin.Mask(source.Mask);
  if (!outerImage) return;
  const TsGeneralData& section = *Section();
  const RECT bounds = FOwnerControl->BoundsRect();
  // The control's bounds moved into the bitmap's coordinates; saturating addition keeps huge
  // offsets from wrapping.
  const TRect control{SaturatedAdd(bounds.left, Query.Offset.X), SaturatedAdd(bounds.top, Query.Offset.Y),
                      SaturatedAdd(bounds.right, Query.Offset.X), SaturatedAdd(bounds.bottom, Query.Offset.Y)};
  TRect reach = source.Offsets;
  // The effect's offsets grow by the border image's widths. A slider section without a border
  // image grows by half its smaller side instead: a 40x20 slider adds 10 on each side.
  if (const TsMaskData* border = skin.Mask(section.BorderIndex)) {
    reach = {reach.Left + border->WL, reach.Top + border->WT, reach.Right + border->WR, reach.Bottom + border->WB};
  } else if (FSkinIndex == skin.Sections[ssSlider_Off] || FSkinIndex == skin.Sections[ssSlider_On]) {
    const int32_t half = std::min(FOwnerControl->Width(), FOwnerControl->Height()) / 2;
    reach = {reach.Left + half, reach.Top + half, reach.Right + half, reach.Bottom + half};
  }
  // The painted area is the control grown by the reach on each side; it is clipped to the bitmap,
  // and nothing is drawn when none of it falls inside.
  const TRect target{SaturatedAdd(control.Left, -int64_t{reach.Left}), SaturatedAdd(control.Top, -int64_t{reach.Top}),
                     SaturatedAdd(control.Right, reach.Right), SaturatedAdd(control.Bottom, reach.Bottom)};
  const std::optional<TRect> clipped = ClipToBitmap(target, *Query.Bmp);
  if (!clipped) return;
  const TRect saved = *clipped;
  if (!FOuterCache) FOuterCache = std::make_unique<TacWorkBitmap>();
  FOuterCache->SetSize(saved.Width(), saved.Height());
  CopyPixels(*FOuterCache, {0, 0}, *Query.Bmp, saved);
  // Focus-only effects are drawn twice as strong, capped at 255: opacity 100 becomes 200, and 180
  // becomes 255.
  const int32_t opacity = FOuterEffects.Visibility() == ovFocused ? std::min(source.Opacity * 2, 255) : source.Opacity;
  // FFocused picks the image's second frame.
  PaintOuterImage(*Query.Bmp, control, std::clamp(opacity, 0, 255), source.Offsets, FFocused ? 1 : 0,
                  *outerImage, skin);
}
