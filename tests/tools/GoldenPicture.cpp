/*
 * Compares a rendered bitmap with a golden PNG read from disk, and reports any size mismatch or
 * differing pixel as a gtest failure. A pixel counts as differing when some colour channel is off
 * by more than the tolerance, or when the top byte differs at all. When anything differs, the
 * actual picture and a diff picture are written into the current working folder.
 */
#include "GoldenPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "PngWrite.h"
#include "base/FileUtils.h"
#include "graphics/WorkBitmap.h"
#include "skin/ImageDecoders.h"

namespace {

// The diff picture takes the larger width and the larger height of the two pictures, so a pixel
// that only one of them has still shows as differing.
void WriteFailureImages(const TacWorkBitmap& actual, const TacWorkBitmap& golden, const std::string& goldenPath,
                        const std::string& stem) {
  const std::string path = FromPath(std::filesystem::current_path()) + "/" + stem;
  SaveBitmapAsPng(actual, path + ".actual.png");
  TacWorkBitmap diff(std::max(actual.Width(), golden.Width()), std::max(actual.Height(), golden.Height()));
  for (int32_t y = 0; y < diff.Height(); ++y)
    for (int32_t x = 0; x < diff.Width(); ++x) {
      const bool inActual = x < actual.Width() && y < actual.Height();
      const bool inGolden = x < golden.Width() && y < golden.Height();
      // Outside the golden picture g is 0, so the grey below stays defined even though such a
      // pixel is never the same.
      const TacPixel g = inGolden ? golden.Pixel(x, y) : 0;
      const bool same = inActual && inGolden && actual.Pixel(x, y) == g;
      // Fades the golden pixel into 192..255: black gives 192 + 0 = 192, and white gives 192 + 765
      // / 12 = 192 + 63 = 255.
      const uint32_t grey = 192 + (Red(g) + Green(g) + Blue(g)) / 12;
      diff.SetPixel(x, y, same ? MakePixel(grey, grey, grey, 255) : 0xFFFF0000u);
    }
  SaveBitmapAsPng(diff, path + ".diff.png");
  ADD_FAILURE() << "the picture differs from " << goldenPath << "; see " << path << ".actual.png and " << path
                << ".diff.png";
}

}  // namespace

int32_t ChannelDistance(TacPixel a, TacPixel b) {
  return std::max({std::abs(int32_t(Red(a)) - int32_t(Red(b))), std::abs(int32_t(Green(a)) - int32_t(Green(b))),
                   std::abs(int32_t(Blue(a)) - int32_t(Blue(b)))});
}

void ExpectGoldenPicture(const TacWorkBitmap& actual, const std::string& goldenPath, const std::string& stem,
                         int32_t ChannelTolerance) {
  const TacDecodedImage golden = DecodePng(ReadFileBytes(goldenPath), goldenPath);
  const TacWorkBitmap& expected = *golden.Bitmap;
  int32_t differing = 0;
  const bool sameSize = actual.Width() == expected.Width() && actual.Height() == expected.Height();
  // Runs only when the sizes match, so the pixel reads stay in range; on a size mismatch differing
  // stays 0 and the size checks report the failure.
  for (int32_t y = 0; sameSize && y < expected.Height(); ++y)
    for (int32_t x = 0; x < expected.Width(); ++x)
      differing += actual.Pixel(x, y) != expected.Pixel(x, y) &&
                   (ChannelDistance(actual.Pixel(x, y), expected.Pixel(x, y)) > ChannelTolerance ||
                    (actual.Pixel(x, y) >> 24) != (expected.Pixel(x, y) >> 24));
  EXPECT_EQ(actual.Width(), expected.Width()) << goldenPath;
  EXPECT_EQ(actual.Height(), expected.Height()) << goldenPath;
  EXPECT_EQ(differing, 0) << goldenPath;
  // Runs after the expectations, so the pictures are written in addition to the failures already
  // recorded.
  if (!sameSize || differing) WriteFailureImages(actual, expected, goldenPath, stem);
}
