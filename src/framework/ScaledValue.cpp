// A measure scaled by steps as if at once, from the value it had when scaling began, so that
// 96 to 120 to 192 PPI rounds only once.
#include "framework/ScaledValue.h"

#include <numeric>

#include "base/StrUtils.h"

int32_t TacScaledValue::Scale(int32_t Current, int32_t M, int32_t D) {
  if (!FScaling || Current != FScaled) {
    FOrigin = Current;
    FM = FD = 1;
    FScaling = true;
  }
  FM *= M;
  FD *= D;
  const int64_t common = std::gcd(FM, FD);
  FM /= common;
  FD /= common;
  // Steps that do not chain (each from another resolution than the last one
  // reached) could grow the ratio without end: start again from here.
  constexpr int64_t kLimit = 1 << 16;
  if (FM > kLimit || FD > kLimit) {
    FOrigin = Current;
    FM = M;
    FD = D;
  }
  FScaled = MulDivRounded(FOrigin, static_cast<int32_t>(FM), static_cast<int32_t>(FD));
  return FScaled;
}
