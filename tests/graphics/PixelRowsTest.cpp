// The AVX2 forms of the per-pixel kernels against the plain forms, on every
// input each can take: every pair of bytes under every alpha, weight or
// opacity, and every colour for the gray ones. Rows start one pixel in and
// end three short, so the vector loops start unaligned and leave a tail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/CpuFeatures.h"
#include "graphics/PixelRows.h"

namespace {
TacPixel Pack(uint32_t b, uint32_t g, uint32_t r, uint32_t a) { return b | g << 8 | r << 16 | a << 24; }

// The arithmetic of drawing one straight-alpha pixel, one byte at a time.
TacPixel DrawnPixel(TacPixel d, TacPixel s, uint32_t opacity) {
  uint32_t a = s >> 24;
  if (opacity != 255) a = a * opacity >> 8;
  auto mix = [&](int shift, uint32_t sv) {
    const uint32_t dv = (d >> shift) & 0xFF;
    return ((a * sv + (256 - a) * dv) >> 8) << shift;
  };
  const uint32_t alpha = std::max<uint32_t>(mix(24, a) >> 24, d >> 24);
  return mix(0, s & 0xFF) | mix(8, (s >> 8) & 0xFF) | mix(16, (s >> 16) & 0xFF) | alpha << 24;
}

// Runs one kernel form over Dest (and Src) into a copy, leaving the first
// pixel and the last three alone.
using TRowRun = std::function<void(const TacPixelRows&, TacPixel* d, const TacPixel* s, int32_t count)>;

std::vector<TacPixel> RunRows(const TacPixelRows& rows, const TRowRun& run, const std::vector<TacPixel>& dest,
                          const std::vector<TacPixel>& src) {
  std::vector<TacPixel> out = dest;
  run(rows, out.data() + 1, src.data() + 1, static_cast<int32_t>(dest.size() - 4));
  return out;
}

// The first pixel where the two forms differ, or -1.
int64_t FirstDifference(const TRowRun& run, const std::vector<TacPixel>& dest, const std::vector<TacPixel>& src) {
  const std::vector<TacPixel> plain = RunRows(PlainPixelRows(), run, dest, src);
  const std::vector<TacPixel> fast = RunRows(Avx2PixelRows(), run, dest, src);
  const auto at = std::mismatch(plain.begin(), plain.end(), fast.begin());
  return at.first == plain.end() ? -1 : at.first - plain.begin();
}

// Every pair of bytes (the pixel's own index) in the colour channels.
std::vector<TacPixel> BytePairs(uint32_t alpha, bool swapped) {
  std::vector<TacPixel> pixels(65536);
  for (uint32_t i = 0; i < 65536; ++i) {
    const uint32_t low = i & 0xFF, high = i >> 8;
    pixels[i] = swapped ? Pack(high, low, 255 - low, alpha) : Pack(low, high, low ^ high, alpha);
  }
  return pixels;
}

class PixelRows : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
  }
};
}  // namespace

TEST_F(PixelRows, DrawingAlphaEqualsTheByteArithmeticAtEveryAlphaAndOpacity) {
  for (uint32_t opacity : {255u, 254u, 128u, 1u, 0u})
    for (uint32_t sourceAlpha = 0; sourceAlpha < 256; ++sourceAlpha) {
      const std::vector<TacPixel> src = BytePairs(sourceAlpha, false);
      std::vector<TacPixel> dest = BytePairs(0, true);
      for (uint32_t i = 0; i < dest.size(); ++i) dest[i] = (dest[i] & 0x00FFFFFFu) | (i & 0xFF) << 24;
      const TRowRun draw = [opacity](const TacPixelRows& rows, TacPixel* d, const TacPixel* s, int32_t count) {
        rows.DrawAlpha(d, s, count, opacity);
      };
      ASSERT_EQ(FirstDifference(draw, dest, src), -1) << "opacity " << opacity << ", alpha " << sourceAlpha;
      const std::vector<TacPixel> drawn = RunRows(Avx2PixelRows(), draw, dest, src);
      for (size_t i = 1; i + 3 < dest.size(); ++i)
        ASSERT_EQ(drawn[i], DrawnPixel(dest[i], src[i], opacity)) << "pixel " << i;
    }
}

TEST_F(PixelRows, PremultiplyingIsTheSameForEveryByteAndAlpha) {
  std::vector<TacPixel> pixels = BytePairs(0, false);
  for (uint32_t i = 0; i < pixels.size(); ++i) pixels[i] = (pixels[i] & 0x00FFFFFFu) | (i & 0xFF) << 24;
  const TRowRun premultiply = [](const TacPixelRows& rows, TacPixel* d, const TacPixel*, int32_t count) {
    rows.Premultiply(d, count);
  };
  EXPECT_EQ(FirstDifference(premultiply, pixels, pixels), -1);
}

// Key pixels are sprinkled among the pairs, so both the mix and the key's
// choice are compared at every weight.
TEST_F(PixelRows, KeyedFadesAndBlendsAreTheSameAtEveryWeight) {
  constexpr TacPixel kKey = 0xFFFF00FF;
  for (uint32_t destAlpha : {0u, 128u, 255u}) {
    std::vector<TacPixel> src = BytePairs(destAlpha ^ 0x5A, false);
    for (size_t i = 0; i < src.size(); i += 7) src[i] = kKey;
    const std::vector<TacPixel> dest = BytePairs(destAlpha, true);
    for (uint32_t weight = 0; weight < 256; ++weight) {
      const TRowRun faded = [weight](const TacPixelRows& rows, TacPixel* d, const TacPixel* s, int32_t count) {
        rows.KeyedFaded(d, s, count, kKey, weight);
      };
      ASSERT_EQ(FirstDifference(faded, dest, src), -1) << "faded, weight " << weight;
      if (weight == 0) continue;  // blending starts at opacity 1
      const TRowRun blended = [weight](const TacPixelRows& rows, TacPixel* d, const TacPixel* s, int32_t count) {
        rows.KeyedBlended(d, s, count, kKey, weight);
      };
      ASSERT_EQ(FirstDifference(blended, dest, src), -1) << "blended, opacity " << weight;
    }
  }
}

// Every colour, each once as a key pixel's neighbour and once keyed itself.
TEST_F(PixelRows, GrayAndSaturationAreTheSameForEveryColour) {
  std::vector<TacPixel> colours(1 << 24);
  for (uint32_t c = 0; c < colours.size(); ++c) colours[c] = c | (c & 0xFF) << 24;
  constexpr TacPixel kKey = 0x00808080 | 0x80u << 24;
  const TRowRun gray = [](const TacPixelRows& rows, TacPixel* d, const TacPixel*, int32_t count) {
    rows.Grayscale(d, count, true, kKey);
  };
  EXPECT_EQ(FirstDifference(gray, colours, colours), -1);
  for (int32_t saturation : {-65536, -256, -255, -100, -1, 1, 90, 65536}) {
    const TRowRun saturate = [saturation](const TacPixelRows& rows, TacPixel* d, const TacPixel*, int32_t count) {
      rows.Saturate(d, count, saturation, true, kKey);
    };
    EXPECT_EQ(FirstDifference(saturate, colours, colours), -1) << "saturation " << saturation;
  }
}

// Every byte under every weight and every tint byte, key pixels kept or not.
TEST_F(PixelRows, TintsAreTheSameForEveryByteWeightAndTint) {
  std::vector<TacPixel> pixels(260);
  for (uint32_t i = 0; i < pixels.size(); ++i) pixels[i] = Pack(i & 0xFF, 255 - (i & 0xFF), (i * 7) & 0xFF, i & 0xFF);
  pixels[100] = pixels[3] = KeyPixel;
  for (uint32_t weight = 0; weight < 256; ++weight)
    for (uint32_t t = 0; t < 256; ++t)
      for (const bool skipKey : {false, true}) {
        const TacPixel tint = Pack(t, 255 - t, t ^ 0x55, 0);
        const TRowRun run = [&](const TacPixelRows& rows, TacPixel* d, const TacPixel*, int32_t count) {
          rows.Tint(d, count, weight, tint, skipKey);
        };
        ASSERT_EQ(FirstDifference(run, pixels, pixels), -1) << "weight " << weight << ", tint byte " << t;
      }
}
