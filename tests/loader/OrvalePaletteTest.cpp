/*
 * Opens the Orvale stored skin at 96 PPI and checks palette entries and how a hue offset recolours
 * its master bitmap. SetUpTestSuite reads the archive once into a heap TsStoredSkins that
 * TearDownTestSuite deletes. Each test opens its own skin objects from that shared list.
 */
#include <gtest/gtest.h>

#include "graphics/ColorTransforms.h"
#include "loader/OpenedSkin.h"

namespace {

// The stored skin of the main window, as the manager loads it for 96 PPI.
class OrvalePalette : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    stored = new TsStoredSkins;
    stored->push_back(std::make_unique<TsStoredSkin>());
    (*stored)[0]->Name = "Orvale (internal)";
    (*stored)[0]->PackedData.LoadFromFile(std::string(ORVALE_ROOT) + "/Orvale.asz");
  }
  static void TearDownTestSuite() { delete stored; }

  // Default inputs carry no hue offset, which gives the reference colours.
  static std::unique_ptr<TacOpenedSkin> Open(const TacSkinLoadInputs& inputs = {}) {
    return TacOpenedSkin::FromStored(*stored, "Orvale (internal)", 96, inputs);
  }

  static TsStoredSkins* stored;
};

// The static member needs this one definition outside the class; it stays null until
// SetUpTestSuite runs.
TsStoredSkins* OrvalePalette::stored = nullptr;

TEST_F(OrvalePalette, StoredSkinColours) {
  const auto skin = Open();
  const TacSkinPalette& palette = skin->Palette();
  const struct {
    TacPaletteColors Entry;
    TColor Expected;
  } cases[] = {
      {pcMainColor, 16777215},
      {pcLabelText, 0},
      {pcWebText, 11230512},
      {pcWebTextHot, 15564610},
      {pcBorder, 12632256},
      {pcEditBG, 16777215},
      {pcEditText, 0},
      {pcSelectionBG, 16759947},
      {pcSelectionBG_Focused, 15564610},
      {pcSelectionText_Focused, 16777215},
      {pcBtnColor1Normal, static_cast<TColor>(0xFFF4F4F4u)},
      {pcBtnBorderNormal, 13027014},
      {pcEditBG_EvenRow, 16185078},
  };
  for (const auto& c : cases) EXPECT_EQ(palette[c.Entry], c.Expected) << "entry " << c.Entry;
}

// The skin keeps its close buttons (BIKEEPHUE=2) through a hue change.
TEST_F(OrvalePalette, HueChangeKeepsTheCloseButtons) {
  const auto skin = Open({.HueOffset = 30});
  const auto original = Open();
  const TacSkinData& data = skin->Data();
  const TacSkinPalette& palette = skin->Palette();
  // Looks up a mask of the GLOBALINFO section by key and takes its rectangle in the master bitmap.
  const auto rectOf = [&](const char* key) { return data.Mask(data.GetMaskIndex(s_GlobalInfo, key))->R; };
  // Counts pixels in r that differ between the hue-shifted and the plain master bitmap; each
  // comparison adds 0 or 1.
  const auto changedIn = [&](const TRect& r) {
    int changed = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        changed += skin->MasterBitmap().Pixel(x, y) != original->MasterBitmap().Pixel(x, y);
    return changed;
  };
  EXPECT_EQ(changedIn(rectOf("BICONCLOSE")), 0);
  EXPECT_EQ(changedIn(rectOf("SICONCLOSE")), 0);
  // The maximise icon must change, so the unchanged close icons show a kept hue rather than a hue
  // change that never reached the bitmap.
  EXPECT_GT(changedIn(rectOf("BICONMAX")), 0);
  // Both entries start at 15564610, but only the focused selection follows the hue. The offset is
  // therefore not applied to every palette entry.
  EXPECT_EQ(palette[pcSelectionBG_Focused], HueColor(15564610, 30));
  EXPECT_EQ(palette[pcWebTextHot], 15564610);
}

}  // namespace
