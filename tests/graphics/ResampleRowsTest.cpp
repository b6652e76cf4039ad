// The AVX2 form of resampling's inner loops against the plain one: every
// byte value under every kind of weight, every sum around the clamping
// edges, and whole images through every filter, grown and shrunk.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "BitmapFixture.h"
#include "graphics/CpuFeatures.h"
#include "graphics/Resample.h"
#include "graphics/ResampleRows.h"

namespace {
// Each test is skipped on processors without AVX2. plain and fast refer to the two forms of the
// kernels, and the tests compare their results.
class ResampleRows : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
  }
  const TacResampleRows& plain = PlainResampleRows();
  const TacResampleRows& fast = Avx2ResampleRows();
};

// Blue goes in the low byte and alpha in the high one: Pack(1, 2, 3, 4) is 0x04030201.
TacPixel Pack(uint32_t b, uint32_t g, uint32_t r, uint32_t a) { return b | g << 8 | r << 16 | a << 24; }

// A fixed seed gives the same image on every run, and every bit of each pixel, alpha included, is
// random.
std::unique_ptr<TacWorkBitmap> Noise(int32_t width, int32_t height, uint32_t seed) {
  std::mt19937 random(seed);
  auto bitmap = NewWorkBitmap(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) bitmap->SetPixel(x, y, static_cast<TacPixel>(random()));
  return bitmap;
}
}  // namespace

// Weights of real filters lie between about -0.1 and 1.1 in 16.16; the table
// also holds the ends of what two taps of a wide kernel can sum to.
TEST_F(ResampleRows, StartingAndAddingARowGiveTheSameSumsForEveryByteAndWeight) {
  std::vector<TacPixel> row(256 * 256);
  // Blue and green take every pair of byte values across the 65536 pixels.
  for (uint32_t i = 0; i < row.size(); ++i) row[i] = Pack(i & 0xFF, i >> 8, 255 - (i & 0xFF), (i >> 8) ^ (i & 0xFF));
  // In 16.16, 65536 is 1.0, -65536 is -1.0 and 131071 is just under 2.0.
  const int32_t weights[] = {0, 1, -1, 255, 32768, 65535, 65536, 72000, -7000, -65536, 131071};
  for (const int32_t weight : weights)
    for (const size_t width : {row.size(), row.size() - 1, size_t{1}}) {
      // Both buffers start at 12345, so StartRow must overwrite every sum, four per pixel, before
      // AddRow adds on top of them.
      std::vector<int32_t> a(width * 4, 12345), b(width * 4, 12345);
      plain.StartRow(a.data(), row.data(), width, weight);
      fast.StartRow(b.data(), row.data(), width, weight);
      ASSERT_EQ(a, b) << "started with weight " << weight << ", width " << width;
      plain.AddRow(a.data(), row.data(), width, weight);
      fast.AddRow(b.data(), row.data(), width, weight);
      ASSERT_EQ(a, b) << "added with weight " << weight << ", width " << width;
    }
}

TEST_F(ResampleRows, PackingGivesTheSameBytesForEverySumAroundTheEdges) {
  std::vector<int32_t> sums;
  for (int32_t value = -300; value <= 600; ++value)
    for (const int32_t fraction : {0, 1, 32768, 65535}) sums.push_back(value * 65536 + fraction);
  for (const int32_t extreme : {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 65535}) sums.push_back(extreme);
  while (sums.size() % 4 != 3) sums.push_back(0);  // a tail after the groups of four pixels
  // Four sums make one pixel, so width counts whole pixels.
  const size_t width = sums.size() / 4;
  // The extra pixel at the end keeps its marker value only if packing stops at width.
  std::vector<TacPixel> a(width + 1, 0xDEADBEEF), b(width + 1, 0xDEADBEEF);
  plain.PackRow(a.data(), sums.data(), width);
  fast.PackRow(b.data(), sums.data(), width);
  EXPECT_EQ(a, b);
  EXPECT_EQ(b[width], 0xDEADBEEFu) << "packed beyond the row";
}

TEST_F(ResampleRows, WholeImagesComeOutTheSameThroughEveryFilter) {
  const TacResampleFilter filters[] = {rfBox, rfTriangle, rfHermite, rfBell, rfBSpline, rfLanczos, rfMitchell};
  const struct {
    int32_t Width, Height, NewWidth, NewHeight;
  } sizes[] = {{2, 2, 7, 5}, {17, 9, 34, 18}, {40, 12, 50, 15}, {64, 48, 21, 13}, {33, 31, 33, 62}, {5, 70, 3, 1}};
  uint32_t seed = 1;
  for (const TacResampleFilter filter : filters)
    for (const auto& size : sizes) {
      const auto src = Noise(size.Width, size.Height, seed++);
      TacWorkBitmap a, b;
      ResampleBitmapWith(*src, a, size.NewWidth, size.NewHeight, filter, plain);
      ResampleBitmapWith(*src, b, size.NewWidth, size.NewHeight, filter, fast);
      ASSERT_EQ(b.Width(), size.NewWidth);
      for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
          ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "filter " << filter << " at " << x << ", " << y << " of "
                                                  << size.NewWidth << " x " << size.NewHeight;
    }
}
