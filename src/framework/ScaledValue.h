#pragma once
#include <cstdint>

// A measure scaled by steps (96 to 120 to 192 PPI) as if at once: it scales
// from the value it had when scaling began, as long as nobody changed it
// since the last step; a value changed in between starts again from there.
class TacScaledValue {
 public:
  int32_t Scale(int32_t Current, int32_t M, int32_t D);

 private:
  int32_t FOrigin = 0;
  int32_t FScaled = 0;
  int64_t FM = 1, FD = 1;
  bool FScaling = false;
};
