/*
 * Checks the skin painter against small skins built in memory and against a stored skin loaded at
 * 96 PPI. The outer-image tests cut a 9 x 9 red image and the 9 x 9 mask below it from one master
 * bitmap, paint them onto transparent bitmaps and use SameOutside against a fresh bitmap to prove
 * nothing lands outside the grown rectangle. The texture test tiles a three-pixel element over an
 * area whose size is not a whole number of tiles. The stored-skin tests share one loaded skin for
 * the whole suite, so the tests that measure its StretchedPieces store clear it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "PaintFixture.h"
#include "StoredOrvale.h"
#include "palette/SkinTransforms.h"
#include "paint/SkinPaint.h"

namespace {
// A masked outer-effect element: an opaque red image above a mask that is
// black (full effect) in the middle and white at the edges.
class OuterImage : public ::testing::Test {
 protected:
  PaintSkin skin;
  // Mask type 1 halves the 18-pixel height, so the image is rows 0..8 and its mask rows 9..17; the
  // width stays 9 because there is one image.
  int32_t index = skin.AddElement(Bounds(0, 0, 9, 18), 1, 1, 4);
  std::unique_ptr<TacWorkBitmap> dest = NewWorkBitmap(30, 30);  // transparent black

  void SetUp() override {
    TsMaskData& m = skin.Mask(index);
    m.WL = m.WT = m.WR = m.WB = 4;
    for (int32_t y = 0; y < 9; ++y)
      for (int32_t x = 0; x < 9; ++x) {
        skin.Master->SetPixel(x, y, 0xFFFF0000u);
        const bool edge = x == 0 || y == 0 || x == 8 || y == 8;
        // The mask starts at row 9, right under the image, hence 9 + y; only the one-pixel ring at
        // x or y equal to 0 or 8 is white.
        skin.Master->SetPixel(x, 9 + y, edge ? 0xFFFFFFFFu : 0xFF000000u);
      }
  }
};

TEST_F(OuterImage, BuildsUpOnATransparentBitmapAtTheGivenOpacity) {
  PaintOuterImage(*dest, Bounds(10, 10, 10, 10), 255, {3, 3, 3, 3}, 0, skin.Mask(index), *skin.Data);
  // Grown by the offsets to (7, 7)-(23, 23); the white edge leaves nothing.
  EXPECT_EQ(dest->Pixel(7, 7), 0u);
  EXPECT_EQ(dest->Pixel(8, 8), 0xFFFF0000u);
  EXPECT_EQ(dest->Pixel(15, 8), 0xFFFF0000u);
  // Only pixels inside Rect(7, 7, 23, 23) may differ from a bitmap that was never painted.
  EXPECT_TRUE(SameOutside(*dest, *NewWorkBitmap(30, 30), Rect(7, 7, 23, 23)));

  auto half = NewWorkBitmap(30, 30);
  PaintOuterImage(*half, Bounds(10, 10, 10, 10), 128, {3, 3, 3, 3}, 0, skin.Mask(index), *skin.Data);
  // The red channel stays 0xFF while alpha drops to 0x80, so the expected pixel is straight alpha
  // and not premultiplied.
  EXPECT_EQ(half->Pixel(8, 8), 0x80FF0000u);  // the colour kept, at half opacity
}

TEST_F(OuterImage, NothingAtOpacityZeroOrWithoutItsImage) {
  PaintOuterImage(*dest, Bounds(10, 10, 10, 10), 0, {3, 3, 3, 3}, 0, skin.Mask(index), *skin.Data);
  // With no master bitmap the second call has no image to paint, and the empty rectangle below
  // requires every pixel to match a fresh bitmap.
  skin.Data->MasterBitmap = nullptr;
  PaintOuterImage(*dest, Bounds(10, 10, 10, 10), 255, {3, 3, 3, 3}, 0, skin.Mask(index), *skin.Data);
  EXPECT_TRUE(SameOutside(*dest, *NewWorkBitmap(30, 30), {}));
}

TEST(MaskedTexture, TilesOverTheParentAndFillsWhatWholeTilesLeave) {
  PaintSkin skin;
  // A 3 x 6 element with mask type 1 gives a 3 x 3 image over a 3 x 3 mask starting at row 3.
  const int32_t tex = skin.AddElement(Bounds(0, 0, 3, 6), 1, 1, 10);
  skin.Master->Fill(0xFFFFFFFFu);  // white mask everywhere...
  skin.Master->SetPixel(0, 0, 0xFF0000FFu);
  skin.Master->SetPixel(0, 3, 0xFF000000u);  // ...but black under the first pixel
  auto parent = FilledBitmap(20, 20, kParentPixel);
  auto dest = FilledBitmap(20, 20, 0xFF000000u);
  // An 8 x 7 area holds two whole 3-pixel tiles in each direction (6 x 6), which leaves x 6..7 and
  // row 6 to be filled from the parent.
  TRect area = Bounds(0, 0, 8, 7);
  FillTexture(*dest, area, skin.Mask(tex), ParentBGFromBitmap(parent.get(), 0, 0), *skin.Data);
  // FillTexture takes the area by reference and sets it to NoUncoveredArea once the remainder is
  // filled.
  EXPECT_EQ(area, NoUncoveredArea);
  // (3, 3) is the first pixel of the tile at column 1, row 1, where the black mask pixel lets the
  // blue image pixel through.
  EXPECT_EQ(dest->Pixel(3, 3), 0xFF0000FFu);  // a whole tile's first pixel
  EXPECT_EQ(dest->Pixel(7, 1), kParentPixel);  // right of the whole tiles
  EXPECT_EQ(dest->Pixel(1, 6), kParentPixel);  // below them
  EXPECT_EQ(dest->Pixel(8, 1), 0xFF000000u);   // outside the area
}

// The stored skin, painted section by section.
class OrvalePainting : public ::testing::Test {
 protected:
  // Static, so the skin is loaded once for every test in the suite.
  static void SetUpTestSuite() {
    orvale = new StoredOrvale;
    data = orvale->Load(96);
  }
  static void TearDownTestSuite() { delete orvale; }
  static StoredOrvale* orvale;
  static TacSkinData* data;
};
StoredOrvale* OrvalePainting::orvale = nullptr;
TacSkinData* OrvalePainting::data = nullptr;

TEST_F(OrvalePainting, EverySectionStaysInsideItsRectangle) {
  // A button-sized rectangle, a single pixel, the whole 120 x 90 bitmap, and one that touches the
  // bottom-right edge.
  const TRect rects[] = {Bounds(5, 4, 100, 23), Bounds(5, 4, 1, 1), Bounds(0, 0, 120, 90), Bounds(100, 80, 20, 10)};
  auto parent = FilledBitmap(120, 90, kParentPixel);
  for (int32_t section = 0; section < static_cast<int32_t>(data->SectionRecords().size()); ++section)
    for (const TRect& r : rects)
      for (int32_t state = 0; state < 4; ++state) {
        auto dest = FilledBitmap(120, 90, kParentPixel);
        PaintSection(section, ParentBGFromBitmap(parent.get(), 0, 0), data, dest.get(), {r.Left, r.Top}, r, state);
        // Streams the section's class name so the first failing section is named when the
        // assertion stops the loop.
        ASSERT_TRUE(SameOutside(*dest, *parent, r)) << data->Section(section)->ClassName;
      }
}

TEST_F(OrvalePainting, ButtonStatesLookDifferentAndItsCornersShowTheParent) {
  const int32_t button = data->GetSkinIndex("BUTTON");
  auto parent = FilledBitmap(100, 23, kParentPixel);
  auto normal = NewWorkBitmap(100, 23), hot = NewWorkBitmap(100, 23);
  PaintSection(button, ParentBGFromBitmap(parent.get(), 0, 0), data, normal.get(), {}, normal->BoundsRect(), 0);
  PaintSection(button, ParentBGFromBitmap(parent.get(), 0, 0), data, hot.get(), {}, hot->BoundsRect(), 1);
  EXPECT_NE(normal->Pixel(50, 11), hot->Pixel(50, 11));
  EXPECT_EQ(normal->Pixel(0, 0), kParentPixel);
  EXPECT_NE(normal->Pixel(50, 11), kParentPixel);
}

// Stretched pieces are kept per size: painting a section again at a size it
// had before, after another size, gives what painting it afresh gives.
TEST_F(OrvalePainting, ASectionPaintedAgainAtASizeItHadGivesTheSamePixelsWithoutStretchingAgain) {
  auto parent = FilledBitmap(120, 90, kParentPixel);
  const TacParentBG bg = ParentBGFromBitmap(parent.get(), 0, 0);
  const TRect first = Bounds(3, 2, 100, 23), second = Bounds(0, 0, 37, 61);
  auto paint = [&](int32_t section, const TRect& r, int32_t state) {
    auto dest = FilledBitmap(120, 90, kParentPixel);
    PaintSection(section, bg, data, dest.get(), {r.Left, r.Top}, r, state);
    return dest;
  };
  for (int32_t section = 0; section < static_cast<int32_t>(data->SectionRecords().size()); ++section)
    for (int32_t state = 0; state < 3; ++state) {
      SCOPED_TRACE(data->Section(section)->ClassName + " state " + std::to_string(state));
      // Clearing first makes kept count only what this section stores at the first size.
      data->StretchedPieces.Clear();
      const auto afresh = paint(section, first, state);
      const size_t kept = data->StretchedPieces.Bytes();
      paint(section, second, state);
      const size_t keptBoth = data->StretchedPieces.Bytes();
      // The repaint at the first size must match the fresh paint pixel for pixel, and the
      // unchanged byte count on the next line shows nothing new had to be stored.
      ASSERT_TRUE(SameOutside(*paint(section, first, state), *afresh, {}));
      EXPECT_EQ(data->StretchedPieces.Bytes(), keptBoth);
      // The second size may add pieces but must not drop those of the first.
      EXPECT_GE(keptBoth, kept);
    }
  // The button's stretched sides and centre are what is kept.
  data->StretchedPieces.Clear();
  paint(data->GetSkinIndex("BUTTON"), first, 0);
  // Guards the loop above from passing only because nothing was ever stored.
  EXPECT_GT(data->StretchedPieces.Bytes(), 0u);
}

TEST(StretchedPieces, AreDroppedWhenTheSkinsImagesAreRecoloured) {
  // A separate load, so recolouring leaves the suite's shared skin untouched.
  const StoredOrvale own;
  TacSkinData& skin = *own.Load(96);
  const int32_t button = skin.GetSkinIndex("BUTTON");
  auto dest = NewWorkBitmap(100, 23);
  PaintSection(button, {}, &skin, dest.get(), {}, dest->BoundsRect(), 1);
  ASSERT_GT(skin.StretchedPieces.Bytes(), 0u);
  // A hue offset of 30 changes the images, so pieces stretched from the old colours must be
  // discarded.
  ApplySkinTransforms(skin, {.HueOffset = 30}, nullptr);
  EXPECT_EQ(skin.StretchedPieces.Bytes(), 0u);
}
}  // namespace

