// The mouse light: a soft spot of the section's light colour added to a hot control's image at the
// pointer and moved within the cached image, over one control or over all near the pointer.
#include "core/MouseLight.h"

#include <algorithm>

#include "core/CommonData.h"
#include "core/ControlShape.h"
#include "core/StateFade.h"
#include "graphics/BlockCopy.h"
#include "graphics/ShadowTemplate.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

namespace {

// The spot at the control's resolution: white, its opacity falling from
// acLightOpacity at the centre to nothing at the edge.
const TacWorkBitmap& LightMaskOf(TsCtrlSkinData& Data) {
  // The diameter is scaled from 96 PPI and is at least 2. The mask is 2*radius+1 wide, so it has a
  // centre pixel. For example, size 40 at 144 PPI gives 60, radius 30 and width 61. A width
  // change, from size or PPI, rebuilds it.
  const int32_t diameter = std::max(2, MouseLight().MouseLightSize() * Data.CurrentPPI() / 96);
  const int32_t radius = diameter / 2;
  if (!Data.LightMask() || Data.LightMask()->Width() != 2 * radius + 1) {
    const TColor white = static_cast<TColor>((static_cast<uint32_t>(acLightOpacity) << 24) | 0xFFFFFFu);
    Data.SetLightMask(MakeShadowTemplate(white, radius, 0, false, false, radius, 0, 0));
  }
  return *Data.LightMask();
}

// Lights Cache with Color through the spot centred on the pointer, only as
// far as the section painted in State covers the parent (rounded corners
// stay unlit); the cache's own alpha stays.
void AddSpot(TsCtrlSkinData& Data, TacWorkBitmap& Cache, TColor Color, int32_t State) {
  const TsGeneralData* section = Data.Section();
  const TacSkinData* skin = Data.GetCommonSkinData();
  if (!section || !skin) return;
  const TacControlShape shape(*section, *skin, State, Cache.Width(), Cache.Height());
  const TacWorkBitmap& spot = LightMaskOf(Data);
  // LightPos is relative to the control's centre, so half the cache size turns it into a cache
  // pixel. Then half the spot size gives the spot's top-left corner.
  const int32_t centreX = Data.LightPos().X + Cache.Width() / 2, centreY = Data.LightPos().Y + Cache.Height() / 2;
  const int32_t left = centreX - spot.Width() / 2, top = centreY - spot.Height() / 2;
  const uint32_t light[3] = {(static_cast<uint32_t>(Color) >> 16) & 0xFF, (static_cast<uint32_t>(Color) >> 8) & 0xFF,
                             static_cast<uint32_t>(Color) & 0xFF};  // blue, green, red as the pixel holds them
  // The spot is clipped to the cache. A spot lying wholly outside it leaves the loops empty.
  const int32_t y0 = std::max(0, top), y1 = std::min(Cache.Height(), top + spot.Height());
  const int32_t x0 = std::max(0, left), x1 = std::min(Cache.Width(), left + spot.Width());
  for (int32_t y = y0; y < y1; ++y) {
    TacPixel* row = Cache.Row(y);
    const TacPixel* mask = spot.Row(y - top);
    for (int32_t x = x0; x < x1; ++x) {
      // The spot's alpha is scaled by the section's coverage. For example, mask alpha 200 at
      // coverage 128 gives 100, while uncovered corners give 0 and are skipped.
      const uint32_t a = (mask[x - left] >> 24) * shape.Coverage(x, y) / 255;
      if (a == 0) continue;
      // Alpha is kept, and each colour byte is blended toward the light. For example, c=0, light
      // 255, a=100 gives 100.
      TacPixel pixel = row[x] & 0xFF000000u;
      for (int channel = 0; channel < 3; ++channel) {
        const uint32_t c = (row[x] >> (8 * channel)) & 0xFF;
        pixel |= ((c * (255 - a) + light[channel] * a) / 255) << (8 * channel);
      }
      row[x] = pixel;
    }
  }
}

bool KindHasLight(const TsCommonData& Data) { return KindResetsLightOnSkinChange(Data.Kind()); }

bool NearestMode(TsCommonData& Data) {
  TsSkinManager* manager = Data.GetSkinManager();
  // True only when a manager exists and its buttons' lighting mode lights all controls near the
  // pointer.
  return manager && manager->AnimEffects().Buttons.LightingMode == TacLightingMode::lmAffectNearest;
}

// The pointer lies over the control's form within half the spot of its window.
bool NearPointer(TsCtrlSkinData& Data) {
  // Pointer is the last position LightNearest was given.
  const std::optional<POINT> pointer = MouseLight().Pointer;
  const HWND window = Data.OwnerHandle();
  if (!pointer || !window || !IsWindowVisible(window)) return false;
  RECT area{};
  GetWindowRect(window, &area);
  // Half the same diameter LightMaskOf uses, so the light may start just outside the window.
  const int32_t reach = std::max(2, MouseLight().MouseLightSize() * Data.CurrentPPI() / 96) / 2;
  InflateRect(&area, reach, reach);
  if (!PtInRect(&area, *pointer)) return false;
  // Another window over the form hides its light.
  const HWND under = WindowFromPoint(*pointer);
  // The root windows must match, so a different top-level window at the pointer hides the light.
  return under && GetAncestor(under, GA_ROOT) == GetAncestor(window, GA_ROOT);
}

// The light follows the pointer at Client, or goes when it may not show.
void FollowPointer(TsCtrlSkinData& Data, POINT Client) {
  // When not allowed, a light already showing is cleared and its control repainted.
  if (!LightAllowed(Data)) {
    if (Data.DoLighting()) {
      ClearLight(Data);
      Data.Invalidate(true);
    }
    return;
  }
  // An unchanged position while already lit needs no work.
  if (Data.DoLighting() && Client.x == Data.OldMousePos().X && Client.y == Data.OldMousePos().Y) return;
  Data.SetOldMousePos({Client.x, Client.y});
  Data.SetLightPos({Client.x - Data.OwnerControl()->Width() / 2, Client.y - Data.OwnerControl()->Height() / 2});
  // A handler set for the light takes over with argument 1, and no spot is drawn here.
  if (Data.CallOnUpdateLight(1)) return;
  if (!AnimationAllowed(TacAnimatEvent::aeLighting, {TacAnimatEvent::aeGlobalDef}, Data.GetSkinManager())) return;
  Data.SetDoLighting(true);
  // Moving the spot within the cache is tried first; a full invalidation is the fallback.
  if (!MoveLightInCache(Data, Data.CtrlState())) Data.Invalidate(true);
}

void StopNearestLight() {
  TacMouseLightData& light = MouseLight();
  // Timer 0 means none is running.
  if (light.LightTimer) KillTimer(nullptr, light.LightTimer);
  light.LightTimer = 0;
}

void CALLBACK NearestLightTick(HWND, UINT, UINT_PTR, DWORD) {
  TacMouseLightData& light = MouseLight();
  // Guards against a tick arriving while LightNearest is still painting.
  if (light.InOnTimer) return;
  light.InOnTimer = true;
  POINT pointer{};
  const bool any = GetCursorPos(&pointer) && LightNearest(pointer);
  light.InOnTimer = false;
  // The timer stops when the cursor cannot be read or no control is in nearest mode.
  if (!any) StopNearestLight();
}

void ArmNearestLight() {
  TacMouseLightData& light = MouseLight();
  // Only one thread timer with no window exists; a running one is kept.
  if (!light.LightTimer) light.LightTimer = SetTimer(nullptr, 0, acNearestLightInterval, NearestLightTick);
}

}  // namespace

const TClassInfo& TacMouseLightData::StaticClassInfo() {
  static const TClassInfo info("TacMouseLightData", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    // Exposes MouseLightSize as an integer property written through its clamping setter.
    c.Integer<TacMouseLightData>("MouseLightSize", &TacMouseLightData::SetMouseLightSize);
  });
  return info;
}

TacMouseLightData& MouseLight() {
  static TacMouseLightData light;
  return light;
}

void TacMouseLightData::Register(TsCtrlSkinData* Data) {
  // Duplicates are not added, but the nearest timer is armed even for a control already
  // registered.
  if (Data && !Registered(Data)) LightControls.push_back(Data);
  if (Data && NearestMode(*Data)) ArmNearestLight();
}

void TacMouseLightData::Unregister(TsCtrlSkinData* Data) { std::erase(LightControls, Data); }

bool TacMouseLightData::Registered(const TsCtrlSkinData* Data) const {
  return std::find(LightControls.begin(), LightControls.end(), Data) != LightControls.end();
}

void TacMouseLightData::SetMouseLightSize(int32_t Value) {
  // Clamped to 2..512. Every registered control's mask is freed so it is rebuilt at the new size,
  // and lit controls repaint.
  Value = std::clamp(Value, 2, 512);
  if (Value == FMouseLightSize) return;
  FMouseLightSize = Value;
  for (TsCtrlSkinData* data : LightControls) {
    data->FreeLightMask();
    if (data->DoLighting()) data->Invalidate(true);
  }
}

TColor LightColorOf(TsCommonData& Data, int32_t State) {
  const TsGeneralData* section = Data.Section();
  if (!section) return clNone;
  // The colour comes from the properties of the state PropsState picks for State.
  const TColor color = section->Props[static_cast<size_t>(PropsState(*section, State))].LightColor;
  // Not set (-1) and the system colours give no light.
  return color < 0 || color > 0xFFFFFF ? clNone : color;
}

bool LightAllowed(TsCtrlSkinData& Data) {
  if (!KindHasLight(Data) || !Data.OwnerControl() || !MouseLight().Registered(&Data) || !Data.Skinned()) return false;
  if (!Data.OwnerControl()->Visible() || !Data.OwnerControl()->Enabled()) return false;
  TsSkinManager* manager = Data.GetSkinManager();
  // The hot state (1) must have a light colour for any light to show.
  if (!manager || !manager->AnimationsAllowed() || LightColorOf(Data, 1) == clNone) return false;
  return NearestMode(Data) ? NearPointer(Data) : Data.MouseAbove();
}

TColor SpotColor(TsCtrlSkinData& Data, int32_t State) {
  const TColor color = LightColorOf(Data, State);
  // In nearest mode a state with no colour of its own borrows state 1's, so controls that are not
  // hot near the pointer still light.
  return color == clNone && NearestMode(Data) ? LightColorOf(Data, 1) : color;
}

bool LightNearest(POINT Screen) {
  TacMouseLightData& light = MouseLight();
  light.Pointer = Screen;
  bool any = false;
  // Painting may bind or free controls: the list is walked as it was.
  const std::vector<TsCtrlSkinData*> controls = light.LightControls;
  for (TsCtrlSkinData* data : controls) {
    // Controls unregistered since the copy are skipped. The result is whether any control is in
    // nearest mode, which keeps the timer alive.
    if (!light.Registered(data) || !NearestMode(*data) || !data->OwnerControl()) continue;
    any = true;
    FollowPointer(*data, data->OwnerControl()->ScreenToClient(Screen));
  }
  return any;
}

void MouseLightMoved(TsCtrlSkinData& Data, POINT Client) {
  if (NearestMode(Data) && Data.OwnerControl()) {
    ArmNearestLight();
    // In nearest mode every such control follows the pointer, converted to its own client
    // coordinates, not just this one.
    LightNearest(Data.OwnerControl()->ClientToScreen(Client));
    return;
  }
  FollowPointer(Data, Client);
}

// Places the light under the cursor without painting, for hot-only mode with the lighting event
// on. A cursor outside the control's bounds leaves the light as it was.
void LightAtStateChange(TsCommonData& Data) {
  auto* ctrl = dynamic_cast<TsCtrlSkinData*>(&Data);
  if (!ctrl || NearestMode(Data) || !LightAllowed(*ctrl)) return;
  if (!Data.GetSkinManager()->AnimEffects().Buttons.Events.Contains(TacBtnEvent::beLighting)) return;
  POINT pointer{};
  if (!GetCursorPos(&pointer)) return;
  const TControl& owner = *Data.OwnerControl();
  const POINT client = owner.ScreenToClient(pointer);
  if (client.x < 0 || client.y < 0 || client.x >= owner.Width() || client.y >= owner.Height()) return;
  ctrl->SetOldMousePos({client.x, client.y});
  ctrl->SetLightPos({client.x - owner.Width() / 2, client.y - owner.Height() / 2});
  ctrl->SetDoLighting(true);
}

void PaintMouseLight(TsCtrlSkinData& Data, TacWorkBitmap& Cache, int32_t State) {
  // A button disabled or left since the light was placed shows none.
  if (Data.DoLighting() && !LightAllowed(Data)) ClearLight(Data);
  const TColor color = Data.DoLighting() ? SpotColor(Data, State) : clNone;
  if (color == clNone || Cache.Empty()) {
    Data.FreeHotCache();
    return;
  }
  // The unlit cache is kept before the spot is added, so MoveLightInCache can restore it and
  // relight at a new position.
  Data.KeepHotCache(Cache);
  AddSpot(Data, Cache, color, State);
}

bool MoveLightInCache(TsCtrlSkinData& Data, int32_t State) {
  TacWorkBitmap* cache = Data.CacheBmp();
  const TColor color = SpotColor(Data, State);
  // The fast move needs a lit control, an unlit copy the same size as the cache, an unchanged
  // background, no running animation and a colour. Otherwise false tells the caller to repaint
  // fully.
  if (!Data.DoLighting() || !cache || !Data.HotCache() || Data.BGChanged() || Data.IsAnimating() || color == clNone ||
      Data.HotCache()->Width() != cache->Width() || Data.HotCache()->Height() != cache->Height())
    return false;
  CopyPixels(*cache, {0, 0}, *Data.HotCache(), Data.HotCache()->BoundsRect());
  AddSpot(Data, *cache, color, State);
  // Redrawn at once, so the spot tracks the pointer without waiting for a paint message.
  if (const HWND window = Data.OwnerHandle()) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return true;
}

void ClearLight(TsCtrlSkinData& Data) {
  Data.SetDoLighting(false);
  Data.SetLightPos({0, 0});
  // (-1,-1) makes any next client position count as a move.
  Data.SetOldMousePos({-1, -1});
  Data.FreeHotCache();
  Data.FreeLightMask();
}

void DestroyNeedlessLight(TsCtrlSkinData& Data) {
  // A lit control keeps its caches.
  if (Data.DoLighting()) return;
  Data.FreeHotCache();
  Data.FreeLightMask();
}

void LightSkinLoaded(TsCommonData& Data) {
  auto* ctrl = dynamic_cast<TsCtrlSkinData*>(&Data);
  if (!ctrl || !KindHasLight(Data)) return;
  // The light is reset and the control registered again, so the new skin's colours and sizes
  // apply.
  ClearLight(*ctrl);
  MouseLight().Register(ctrl);
}

void LightSkinRemoved(TsCommonData& Data) {
  auto* ctrl = dynamic_cast<TsCtrlSkinData*>(&Data);
  if (!ctrl || !KindHasLight(Data)) return;
  ClearLight(*ctrl);
  // Unregistered as well as cleared, so the list holds no control without a skin.
  MouseLight().Unregister(ctrl);
}

void LightRefreshed(TsCommonData& Data) {
  if (auto* ctrl = dynamic_cast<TsCtrlSkinData*>(&Data); ctrl && KindHasLight(Data)) ClearLight(*ctrl);
}

// The skinned controls' data: the light's part of binding and destruction.

bool TsCtrlSkinData::CallOnUpdateLight(int32_t Argument) {
  // Returns whether a handler ran, which tells FollowPointer to skip its own painting.
  if (!FOnUpdateLight) return false;
  FOnUpdateLight(FOwnerControl, Argument);
  return true;
}

void TsCtrlSkinData::KeepHotCache(const TacWorkBitmap& Cache) {
  // The whole image is copied, so the hot cache always matches the cache's size at that moment.
  TacThreadedTimer::CopyFrom(FHotCache, Cache, Cache.BoundsRect());
}

TsCtrlSkinData::~TsCtrlSkinData() {
  // Unregistering here keeps the shared list from holding a destroyed control.
  ClearLight(*this);
  MouseLight().Unregister(this);
}

void TsCtrlSkinData::Loaded(bool UpdateColors) {
  TsCommonData::Loaded(UpdateColors);
  // Registered only after the base loading, and only for skinned kinds that can carry the light.
  if (KindHasLight(*this) && Skinned()) MouseLight().Register(this);
}
