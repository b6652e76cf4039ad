#include <gtest/gtest.h>

#include "BitmapFixture.h"
#include "graphics/ResamplePieces.h"

namespace {

// Columns of alternating dark and light one-pixel lines.
std::unique_ptr<TacWorkBitmap> Stripes(int32_t width, int32_t height) {
  auto bitmap = NewWorkBitmap(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) bitmap->SetPixel(x, y, x % 2 ? 0xFFF0F0F0u : 0xFF101010u);
  return bitmap;
}

// A band that keeps its width on the way (a one-pixel margin at 120 PPI)
// is not softened across: its lines stay as sharp as they were.
TEST(ResamplePieces, AnAxisThatKeepsItsLengthIsCopiedNotFiltered) {
  const auto src = Stripes(6, 8);
  auto dest = Filled(6, 12, 0);
  ResamplePieces(*src, {0, 0}, BandCuts(6, 1, 1), BandCuts(8, 2, 2), *dest, {0, 0}, BandCuts(6, 1, 1),
                 BandCuts(12, 3, 3), rfMitchell);
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(dest->Pixel(x, y), src->Pixel(x, 0)) << x << ", " << y;
}

// A one-pixel band (the middle of a tight frame) is scaled like any other.
TEST(ResamplePieces, OnePixelBandsAreScaled) {
  auto src = Filled(3, 3, 0xFF0000FFu);
  src->SetPixel(1, 1, 0xFF00FF00u);
  auto dest = Filled(5, 5, 0);
  ResamplePieces(*src, {0, 0}, BandCuts(3, 1, 1), BandCuts(3, 1, 1), *dest, {0, 0}, BandCuts(5, 2, 1),
                 BandCuts(5, 1, 2), rfMitchell);
  for (const TPoint at : {TPoint{2, 1}, TPoint{3, 1}, TPoint{2, 2}, TPoint{3, 2}})
    EXPECT_EQ(dest->Pixel(at.X, at.Y), 0xFF00FF00u) << at.X << ", " << at.Y;
  EXPECT_EQ(CountOther(*dest, 0xFF0000FFu), 4);
}

// Margins that overlap cannot cut the image: it is scaled as one piece, as
// the plain resampler does, and only inside the destination area.
TEST(ResamplePieces, CutsOutOfOrderScaleTheWholeAxis) {
  const auto src = Stripes(8, 8);
  auto dest = Filled(14, 14, 0x12345678u);
  ResamplePieces(*src, {0, 0}, BandCuts(8, 6, 6), BandCuts(8, 6, 6), *dest, {2, 2}, BandCuts(12, 9, 9),
                 BandCuts(12, 9, 9), rfMitchell);
  auto whole = NewWorkBitmap(0, 0);
  ResampleBitmap(*src, *whole, 12, 12, rfMitchell);
  for (int32_t y = 0; y < 14; ++y)
    for (int32_t x = 0; x < 14; ++x) {
      const bool inside = x >= 2 && y >= 2 && x < 14 && y < 14;
      EXPECT_EQ(dest->Pixel(x, y), inside ? whole->Pixel(x - 2, y - 2) : 0x12345678u) << x << ", " << y;
    }
}

}  // namespace
