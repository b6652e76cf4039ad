/*
 * Builds a two-frame element bitmap whose nine pieces per frame and whose mask rows each have
 * their own flat colour, then scales it with ScaleElementImage at several resolution ratios. The
 * test checks two things: that the mask record is rewritten with the scaled frame width and
 * rounded margins, and that every scaled pixel has the colour of the piece, frame and row those
 * new margins place it in. The cases cover upscaling, downscaling, an alpha image with draw mode
 * 17, and a two-row mask.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/StrUtils.h"
#include "skin/SkinMasks.h"

namespace {

// Two frames of 17 x 19 pixels with uneven margins; every one of the nine
// pieces of each frame is one flat colour of its own.
constexpr int32_t kFrameWidth = 17, kRowHeight = 19, kFrames = 2;
// The margins are uneven, so swapping left with right, or top with bottom, changes which pixels
// fall in which piece.
constexpr int32_t kWL = 5, kWT = 7, kWR = 3, kWB = 4;

TacPixel PieceColour(int32_t frame, int32_t column, int32_t row, bool maskRow) {
  // row * 3 + column numbers the pieces 0 to 8, so the first term runs from 20 to 220 in steps of
  // 25, and a mask row adds 2. For example, row 1, column 2 of a mask row gives 20 + 125 + 2 =
  // 147. The green channel tells the two frames apart.
  const auto v = static_cast<uint32_t>(20 + 25 * (row * 3 + column) + (maskRow ? 2 : 0));
  return MakePixel(v, frame ? 200u : 40u, 255u - v, 255);
}

int32_t PieceOf(int32_t at, int32_t length, int32_t nearBand, int32_t farBand) {
  // Returns 0 for the near margin, 1 for the middle and 2 for the far margin. With length 17, near
  // 5 and far 3, positions 0 to 4 give 0, 5 to 13 give 1, and 14 to 16 give 2.
  return at < nearBand ? 0 : at < length - farBand ? 1 : 2;
}

std::unique_ptr<TacWorkBitmap> Element(int32_t rows) {
  // The frames sit side by side, and each mask row is stacked below the first, so rows is MaskType
  // + 1.
  auto image = NewWorkBitmap(kFrameWidth * kFrames, kRowHeight * rows);
  for (int32_t y = 0; y < image->Height(); ++y)
    for (int32_t x = 0; x < image->Width(); ++x)
      image->SetPixel(x, y,
                     PieceColour(x / kFrameWidth, PieceOf(x % kFrameWidth, kFrameWidth, kWL, kWR),
                                 PieceOf(y % kRowHeight, kRowHeight, kWT, kWB), y >= kRowHeight));
  return image;
}

TsMaskData Mask(int32_t maskType, int32_t mul, int32_t div, int16_t drawMode) {
  TsMaskData mask;
  mask.R = Rect(0, 0, kFrameWidth * kFrames, kRowHeight * (maskType + 1));
  mask.ImageCount = kFrames;
  mask.MaskType = static_cast<int16_t>(maskType);
  mask.DrawMode = drawMode;
  mask.WL = kWL;
  mask.WT = kWT;
  mask.WR = kWR;
  mask.WB = kWB;
  mask.MulPPi = mul;
  mask.DivPPI = div;
  return mask;
}

// Scaled to another resolution, each piece lands exactly inside the margins
// the painter will cut the scaled image at, in its own colour: no piece, no
// frame and no mask row takes colour from its neighbour.
TEST(ElementScaling, EveryPieceKeepsItsOwnColourInsideTheScaledMargins) {
  const struct {
    int32_t Mul, Div, MaskType;
    int16_t DrawMode;
    bool AlphaImage;
  } cases[] = {
      {120, 96, 0, 1, false},  {144, 96, 0, 1, false}, {192, 96, 0, 1, false},  {120, 144, 0, 1, false},
      {144, 96, 0, 17, true},  {192, 96, 0, 17, true}, {144, 96, 1, 1, false},  {120, 96, 1, 1, false},
  };
  // For 120/96, the frame width is 17 * 120 / 96 = 21 and the height is 19 * 120 / 96 = 23, both
  // truncated, while the margins come from MulDivRounded.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Mul) + "/" + std::to_string(c.Div) + " mask type " + std::to_string(c.MaskType) +
                 (c.AlphaImage ? " alpha" : ""));
    const auto source = Element(c.MaskType + 1);
    TsMaskData mask = Mask(c.MaskType, c.Mul, c.Div, c.DrawMode);
    std::unique_ptr<TacWorkBitmap> scaled;
    // ScaleElementImage rewrites the mask in place, which is why Width and the four margins are
    // read back from mask afterwards.
    ASSERT_TRUE(ScaleElementImage(mask, *source, c.AlphaImage, scaled));
    const int32_t width = kFrameWidth * c.Mul / c.Div, height = kRowHeight * c.Mul / c.Div;
    EXPECT_EQ(mask.Width, width);
    EXPECT_EQ(mask.WL, MulDivRounded(kWL, c.Mul, c.Div));
    EXPECT_EQ(mask.WT, MulDivRounded(kWT, c.Mul, c.Div));
    EXPECT_EQ(mask.WR, MulDivRounded(kWR, c.Mul, c.Div));
    EXPECT_EQ(mask.WB, MulDivRounded(kWB, c.Mul, c.Div));
    int32_t wrong = 0;
    for (int32_t y = 0; y < scaled->Height(); ++y)
      for (int32_t x = 0; x < scaled->Width(); ++x) {
        const TacPixel expected = PieceColour(x / width, PieceOf(x % width, width, mask.WL, mask.WR),
                                              PieceOf(y % height, height, mask.WT, mask.WB), y >= height);
        // Every mismatch is counted, but only the first three are reported, so a shifted margin
        // does not flood the output.
        if (scaled->Pixel(x, y) != expected && ++wrong <= 3)
          ADD_FAILURE() << "at (" << x << ", " << y << ") " << std::hex << scaled->Pixel(x, y) << " instead of "
                        << expected;
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
