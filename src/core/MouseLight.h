#pragma once
// The mouse light: a soft spot of the section's light colour that follows the
// pointer over a hot control. The control paints its finished image, keeps a
// copy without the light (HotCache) and adds the spot (LightMask) at the
// pointer; moving the pointer puts the copy back and adds the spot elsewhere.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/Classes.h"
#include "graphics/Geometry.h"
#include "graphics/WorkBitmap.h"

class TsCommonData;
class TsCtrlSkinData;

// Which controls may show the light, and the spot's size at 96 PPI.
class TacMouseLightData : public TPersistent {
  DECLARE_CLASS_INFO

 public:
  void Register(TsCtrlSkinData* Data);
  void Unregister(TsCtrlSkinData* Data);
  bool Registered(const TsCtrlSkinData* Data) const;
  int32_t MouseLightSize() const { return FMouseLightSize; }
  // Limited to 2..512 pixels; lit controls repaint with the new size.
  void SetMouseLightSize(int32_t Value);

  // The controls of kinds with the light, from their binding to their skin's removal.
  std::vector<TsCtrlSkinData*> LightControls;
  // lmAffectNearest: the pointer (screen) as the light last saw it, and the
  // timer that follows it while a registered control's manager asks for the mode.
  std::optional<POINT> Pointer;
  UINT_PTR LightTimer = 0;
  bool InOnTimer = false;

 private:
  int32_t FMouseLightSize = 64;
};

// The process's mouse light.
TacMouseLightData& MouseLight();

// The spot's strength at its centre, of 255.
inline constexpr uint8_t acLightOpacity = 144;
// How often the nearest-controls light looks for the pointer, in ms.
inline constexpr UINT acNearestLightInterval = 30;

// The section's light colour for State as RGB, or clNone when the section has none.
TColor LightColorOf(TsCommonData& Data, int32_t State);
// Whether the control may show the light now: bound, of a kind with the
// light, registered, visible, enabled, its section has a hot light colour,
// its manager animates, and the pointer is where the mode wants it: over the
// control (lmActiveControl), or over the control's window within half the
// spot of it (lmAffectNearest).
bool LightAllowed(TsCtrlSkinData& Data);
// The colour of the spot on a control painted in State: the state's light
// colour; the nearest-controls light falls back to the hot one, so that
// neighbours at rest light up too.
TColor SpotColor(TsCtrlSkinData& Data, int32_t State);
// lmAffectNearest: every registered control of that mode near the pointer at
// Screen shows the part of the spot that falls on it, and the others lose
// theirs. False when no registered control's manager asks for the mode.
bool LightNearest(POINT Screen);

// The pointer moved to Client (control coordinates): with the light allowed,
// the light follows it through the control's OnUpdateLight handler (or is
// repainted here without one); otherwise a light still shown is cleared.
// Under lmAffectNearest every nearby control follows it, and the light's
// timer goes on following it.
void MouseLightMoved(TsCtrlSkinData& Data, POINT Client);
// A control changing state under the pointer (lmActiveControl, the light
// allowed and among the manager's button events): the light is placed at the
// pointer, so that the new state's image shows it before the pointer moves.
void LightAtStateChange(TsCommonData& Data);
// Adds the light to a freshly painted Cache of the painted State when the
// control shows it, keeping the image without it in HotCache.
void PaintMouseLight(TsCtrlSkinData& Data, TacWorkBitmap& Cache, int32_t State);
// Moves the light in the valid cache from HotCache without painting the
// control again, and puts the cache on the window; false when it cannot.
bool MoveLightInCache(TsCtrlSkinData& Data, int32_t State);
// The light goes: no light, no position, no images.
void ClearLight(TsCtrlSkinData& Data);
// Frees the light's images while the control does not show it.
void DestroyNeedlessLight(TsCtrlSkinData& Data);

// The common data's hooks: a new skin clears the light and registers the
// control again, a removed skin clears it and unregisters, a refresh clears it.
void LightSkinLoaded(TsCommonData& Data);
void LightSkinRemoved(TsCommonData& Data);
void LightRefreshed(TsCommonData& Data);
