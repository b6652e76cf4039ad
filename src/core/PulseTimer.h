#pragma once
// The pulse: an attention effect that blends a control's image with a
// brightened copy and back, over and over, until it is stopped. No skinned
// control starts it by itself; a program does, through StartPulse.
#include <cstdint>

#include "core/ThreadedTimer.h"

class TsCommonData;

inline constexpr int32_t acPulseInterval = 40;  // ms per step
inline constexpr int32_t acPulseSteps = 25;     // steps from the image to the bright copy, and back
inline constexpr uint8_t acPulseLight = 96;     // how much of white the bright copy takes, of 255

class TacPulsTimer : public TacThreadedTimer {
  DECLARE_CLASS_INFO

 public:
  explicit TacPulsTimer(TsCommonData* Data);

  // Takes the control's image as it is now: BmpFrom the image, BmpTo its
  // bright copy; false while the control has no image.
  void PrepareImage() override;
  void TimeHandler() override;

  bool Direct = true;  // toward the bright copy
  bool Busy = false;
  TsCommonData* SkinData;  // null once the data has let go of the pulse
};

// Starts the pulse of a control with a cache (again from the start when it runs).
void StartPulse(TsCommonData& Data);
void StopPulse(TsCommonData& Data);
bool PulseRunning(const TsCommonData& Data);
// The frame a running pulse shows, or null.
const TacWorkBitmap* PulseFrame(const TsCommonData& Data);
// After the control's image changed: a running pulse goes on from the new image.
void RestartPulse(TsCommonData& Data);
