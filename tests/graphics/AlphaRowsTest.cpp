#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/AlphaRows.h"

namespace {
// The arithmetic of drawing one straight-alpha pixel, one byte at a time.
TacPixel Reference(TacPixel d, TacPixel s, uint32_t opacity) {
  uint32_t a = s >> 24;
  if (opacity != 255) a = a * opacity >> 8;
  auto mix = [&](int shift, uint32_t sv) {
    const uint32_t dv = (d >> shift) & 0xFF;
    return ((a * sv + (256 - a) * dv) >> 8) << shift;
  };
  const uint32_t alpha = std::max<uint32_t>(mix(24, a) >> 24, d >> 24);
  return mix(0, s & 0xFF) | mix(8, (s >> 8) & 0xFF) | mix(16, (s >> 16) & 0xFF) | alpha << 24;
}

TacPixel Pack(uint32_t b, uint32_t g, uint32_t r, uint32_t a) { return b | g << 8 | r << 16 | a << 24; }

// Draws Src over Dest with both kernels and the reference; the first pixel
// where one differs, or -1. The rows start one pixel in and end three short
// of the end, so the vector loop starts unaligned and leaves a tail.
int64_t FirstDifference(const std::vector<TacPixel>& dest, const std::vector<TacPixel>& src, uint32_t opacity) {
  std::vector<TacPixel> plain = dest, fast = dest;
  const auto count = static_cast<int32_t>(dest.size() - 4);
  DrawAlphaRowPlain(plain.data() + 1, src.data() + 1, count, opacity);
  DrawAlphaRowAvx2(fast.data() + 1, src.data() + 1, count, opacity);
  for (size_t i = 0; i < dest.size(); ++i) {
    const bool drawn = i >= 1 && i <= static_cast<size_t>(count);
    const TacPixel expected = drawn ? Reference(dest[i], src[i], opacity) : dest[i];
    if (plain[i] != expected || fast[i] != expected) return static_cast<int64_t>(i);
  }
  return -1;
}

class DrawAlphaRows : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
  }
};
}  // namespace

// Every pair of source and destination bytes in the colour channels, at every
// source alpha, each over every destination alpha.
TEST_F(DrawAlphaRows, TheFastKernelEqualsThePlainOneAtFullOpacity) {
  std::vector<TacPixel> dest(65536), src(65536);
  for (uint32_t sourceAlpha = 0; sourceAlpha < 256; ++sourceAlpha) {
    for (uint32_t i = 0; i < 65536; ++i) {
      const uint32_t low = i & 0xFF, high = i >> 8;
      src[i] = Pack(low, high, low ^ high, sourceAlpha);
      dest[i] = Pack(high, low, 255 - low, low);
    }
    ASSERT_EQ(FirstDifference(dest, src, 255), -1) << "source alpha " << sourceAlpha;
  }
}

// Every opacity with every pair of source and destination alpha.
TEST_F(DrawAlphaRows, TheFastKernelEqualsThePlainOneAtEveryOpacity) {
  std::vector<TacPixel> dest(65536), src(65536);
  for (uint32_t i = 0; i < 65536; ++i) {
    const uint32_t low = i & 0xFF, high = i >> 8;
    src[i] = Pack(high, low, 255 - high, low);
    dest[i] = Pack(low, high, low ^ high, high);
  }
  for (uint32_t opacity = 0; opacity < 256; ++opacity)
    ASSERT_EQ(FirstDifference(dest, src, opacity), -1) << "opacity " << opacity;
}
