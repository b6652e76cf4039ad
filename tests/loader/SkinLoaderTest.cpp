/*
 * Drives TacSkinLoader directly, with the Orvale archive as its only stored skin and folder skins
 * written into a temporary directory. LoadSelection fills the resolution slots the scaling asks
 * for and builds the palette and common info. Between the mask parameters and the shadows it can
 * run a callback. Later resolutions arrive through SkinDataFor, RenewSlot and Reload, and
 * FreeRetired frees the slot objects they replaced. The version warning and the common section
 * text are checked on their own, and, under AddressSanitizer, so is memory after repeated
 * switching.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../skin/SkinTestFiles.h"
#include "loader/SkinLoader.h"
#include "skin/PackedSkinWriter.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of bytes in use.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

const std::string kOrvale = "Orvale (internal)";

class SkinLoaderTest : public testing::Test {
 protected:
  // Each test gets a fresh stored list, so a test that clears it leaves the others untouched.
  void SetUp() override {
    stored.push_back(std::make_unique<TsStoredSkin>());
    stored[0]->Name = kOrvale;
    stored[0]->PackedData.LoadFromFile(std::string(ORVALE_ROOT) + "/Orvale.asz");
  }
  TacSkinLoadInputs Inputs() const {
    TacSkinLoadInputs inputs;
    inputs.SkinDirectory = dir.Path();
    inputs.AppDir = "";  // the skin directory is absolute
    inputs.InternalSkins = &stored;
    inputs.ExtendedBorders = true;
    return inputs;
  }
  // The defaults select a skin with default scaling on a 96 PPI screen and with no palette
  // callback.
  bool Select(const std::string& name, TacScaling scaling = {}, int32_t currentPPI = 96,
              const TacSkinLoader::TAfterPalette& afterPalette = {}) {
    return loader.LoadSelection(name, Inputs(), scaling, currentPPI, afterPalette);
  }
  void WriteFolderSkin(const std::string& name, const std::string& options) const {
    dir.WriteFile(name + "/Options.dat", options);
  }

  TempDir dir;
  TsStoredSkins stored;
  TacSkinLoader loader;
};

// Slots are indexed by SlotOfPPI, so 144 lands in slot 2. The array is then three long, but slot 1
// stays empty.
TEST_F(SkinLoaderTest, VclModeOnA144PPIScreenHoldsSlotsZeroAndTwo) {
  ASSERT_TRUE(Select(kOrvale, {smVCL, 96, 0, false}, 144));
  ASSERT_EQ(loader.SkinDataArray().size(), 3u);
  ASSERT_TRUE(loader.Slot(0));
  EXPECT_FALSE(loader.Slot(1));
  ASSERT_TRUE(loader.Slot(2));
  EXPECT_EQ(loader.Slot(0)->PPI, 96);
  EXPECT_EQ(loader.Slot(2)->PPI, 144);
  EXPECT_EQ(loader.Slot(2)->ScaleValue, 2);
  EXPECT_FALSE(loader.Slot(0)->SectionRecords().empty());
  EXPECT_FALSE(loader.Slot(2)->SectionRecords().empty());
  EXPECT_TRUE(loader.HasSections());
}

// A fixed mode keeps one slot. sm125 prepares it at 120 PPI with scale index 1, even on a 144 PPI
// screen.
TEST_F(SkinLoaderTest, FixedModeHoldsOneSlotPreparedForItsResolution) {
  ASSERT_TRUE(Select(kOrvale, {sm125, 96, 0, false}, 144));
  ASSERT_EQ(loader.SkinDataArray().size(), 1u);
  EXPECT_EQ(loader.Slot(0)->PPI, 120);
  EXPECT_EQ(loader.Slot(0)->ScaleValue, 1);
  EXPECT_EQ(loader.Slot(0)->ScalePercent, 125);
  EXPECT_FALSE(loader.Slot(0)->SectionRecords().empty());
}

TEST_F(SkinLoaderTest, ThePaletteStepRunsAfterTheMaskParametersAndBeforeTheShadows) {
  std::vector<int32_t> seen;
  bool shadowsMadeBefore = true;
  // The callback runs once per loaded slot, here only for 96. It sees sections and mask indexes in
  // place and the palette built and attached, but no shadow template yet.
  ASSERT_TRUE(Select(kOrvale, {}, 96, [&](TacSkinData& data) {
    seen.push_back(data.PPI);
    EXPECT_TRUE(data.Initializing);
    EXPECT_FALSE(data.SectionRecords().empty());
    EXPECT_GE(data.ExBorder, 0);  // mask indexes are in place
    EXPECT_TRUE(loader.Palette().Built());
    EXPECT_EQ(data.ColorResolver, &loader.Palette());
    shadowsMadeBefore = data.ShdaTemplate != nullptr;
  }));
  EXPECT_EQ(seen, std::vector<int32_t>{96});
  EXPECT_FALSE(shadowsMadeBefore);
  EXPECT_TRUE(loader.Slot(0)->ShdaTemplate);
  EXPECT_FALSE(loader.Slot(0)->Initializing);
}

// Going to hue 120 and back to 0 must give back the first palette and pixels exactly. That holds
// only if each load recolours from the skin's source rather than from the previous result.
TEST_F(SkinLoaderTest, ThePaletteComesFromTheSkinAndRecolouringStartsFromItsSourceEachTime) {
  TacSkinLoadInputs inputs = Inputs();
  ASSERT_TRUE(loader.LoadSelection(kOrvale, inputs, {}, 96, {}));
  EXPECT_EQ(loader.Palette()[pcMainColor], 16777215);
  EXPECT_EQ(loader.Palette()[pcEditBG], 16777215);
  const TColor focused = loader.Palette()[pcSelectionBG_Focused];
  EXPECT_EQ(focused, 15564610);
  // Copies every row of the master bitmap into one flat vector, so that two loads compare pixel
  // for pixel.
  const auto masterPixels = [&] {
    std::vector<TacPixel> pixels;
    const TacWorkBitmap& master = *loader.MasterBitmap();
    for (int32_t y = 0; y < master.Height(); ++y) pixels.insert(pixels.end(), master.Row(y), master.Row(y) + master.Width());
    return pixels;
  };
  const std::vector<TacPixel> original = masterPixels();

  inputs.HueOffset = 120;
  ASSERT_TRUE(loader.LoadSelection(kOrvale, inputs, {}, 96, {}));
  EXPECT_NE(loader.Palette()[pcSelectionBG_Focused], focused);
  EXPECT_NE(masterPixels(), original);
  inputs.HueOffset = 0;
  ASSERT_TRUE(loader.LoadSelection(kOrvale, inputs, {}, 96, {}));
  EXPECT_EQ(loader.Palette()[pcSelectionBG_Focused], focused);
  EXPECT_EQ(masterPixels(), original);
}

TEST_F(SkinLoaderTest, AMalformedButtonColourStopsTheLoad) {
  // "grey" is no colour number, and the load throws rather than falling back to a default.
  WriteFolderSkin("Bad", "[GLOBALINFO]\nBTNCOLOR1NORMAL=grey\n[BUTTON]\nCOLOR=0\n");
  EXPECT_THROW(Select("Bad"), Exception);
}

TEST_F(SkinLoaderTest, CommonDataComesFromGlobalInfoWithItsDefaults) {
  WriteFolderSkin("Full",
                  "[GLOBALINFO]\nVERSION=16.5\nAUTHOR=Ann\nDESCRIPTION=Blue\nMainFont=Segoe UI\nAEROBLUR=1\n"
                  "BRIGHTMIN=-20\nBRIGHTMAX=30\nBIVALIGN=1\nBIKEEPHUE=2\nSHADOW1COLOR=255\nDEFLIGHT=65280\n"
                  "ARROWSTYLE=3\n[BUTTON]\nCOLOR=0\n");
  // Bare has only section headers, so its values are the defaults: version 0, brightness -50 to
  // 50, DefLightColor -1 and Shadow1Color 0.
  WriteFolderSkin("Bare", "[GLOBALINFO]\n[BUTTON]\nCOLOR=0\n");
  ASSERT_TRUE(Select("Full"));
  const TacSkinCommonInfo& full = loader.SkinCommonInfo();
  EXPECT_DOUBLE_EQ(full.Version, 16.5);
  EXPECT_EQ(full.Author, "Ann");
  EXPECT_EQ(full.Description, "Blue");
  EXPECT_EQ(full.MainFont, "Segoe UI");
  EXPECT_TRUE(full.UseAeroBluring);
  EXPECT_EQ(full.BrightMin, -20);
  EXPECT_EQ(full.BrightMax, 30);
  EXPECT_EQ(full.BIVAlign, 1);
  EXPECT_EQ(full.BIKeepHUE, 2);
  EXPECT_EQ(full.Shadow1Color, 255);
  EXPECT_EQ(full.DefLightColor, 65280);
  EXPECT_EQ(full.ArrowStyle, 3);
  // SkinPath is the full skin directory, then the folder name, then a trailing backslash.
  EXPECT_EQ(full.SkinPath, GetFullSkinDirectory(dir.Path(), "") + "Full\\");
  EXPECT_EQ(full.Sections[ssButton], loader.Slot(0)->GetSkinIndex("BUTTON"));

  ASSERT_TRUE(Select("Bare"));
  const TacSkinCommonInfo& bare = loader.SkinCommonInfo();
  EXPECT_DOUBLE_EQ(bare.Version, 0);
  EXPECT_EQ(bare.Author, "");
  EXPECT_FALSE(bare.UseAeroBluring);
  EXPECT_EQ(bare.BrightMin, -50);
  EXPECT_EQ(bare.BrightMax, 50);
  EXPECT_EQ(bare.DefLightColor, -1);
  EXPECT_EQ(bare.Shadow1Color, 0);
}

TEST_F(SkinLoaderTest, MissingSkinFallsBackToTheFirstStoredSkinOrToNothing) {
  ASSERT_TRUE(Select("Nowhere"));
  EXPECT_EQ(loader.ResolvedName(), kOrvale);
  EXPECT_TRUE(loader.HasSections());

  // With no stored skin to fall back on, Select returns false and leaves neither sections nor a
  // source.
  stored.clear();
  EXPECT_FALSE(Select("Nowhere"));
  EXPECT_FALSE(loader.HasSections());
  EXPECT_FALSE(loader.Source());
}

TEST_F(SkinLoaderTest, ClearingDropsEverySkinObject) {
  // 192 in the VCL mode fills slot 3 as well, so Clear must empty the whole array, not only the
  // first slot.
  ASSERT_TRUE(Select(kOrvale, {smVCL, 96, 0, false}, 192));
  loader.Clear();
  EXPECT_TRUE(loader.SkinDataArray().empty());
  EXPECT_FALSE(loader.MasterBitmap());
  EXPECT_FALSE(loader.Source());
  EXPECT_FALSE(loader.CommonDataLoaded());
  EXPECT_FALSE(loader.SkinCommonInfo().Active);
  for (const int32_t section : loader.SkinCommonInfo().Sections) EXPECT_EQ(section, -1);
}

// Every title image row of a slot, frame line by frame line; Mirrored
// reverses each line as a right-to-left layout should show it.
std::vector<std::vector<uint32_t>> TitleLines(const TacSkinLoader& loader, size_t slot, bool Mirrored = false) {
  // Only read here: the rows hand out writable images for mirroring.
  auto* master = const_cast<TacWorkBitmap*>(loader.MasterBitmap());
  std::vector<std::vector<uint32_t>> lines;
  for (const TacTitleImageRow& row : loader.Slot(slot)->TitleImageRows(master))
    for (int32_t f = 0; f < row.Frames; ++f)
      for (int32_t y = row.Rect.Top; y < row.Rect.Bottom; ++y) {
        std::vector<uint32_t>& line = lines.emplace_back();
        for (int32_t x = 0; x < row.Rect.Width(); ++x)
          line.push_back(row.Image->Pixel(row.Rect.Left + f * row.Rect.Width() + x, y));
        if (Mirrored) std::reverse(line.begin(), line.end());
      }
  return lines;
}

// The 96 PPI title images lie in the master bitmap, which every resolution
// shares, and the 144 PPI ones are scaled from it when that slot is loaded.
TEST_F(SkinLoaderTest, MirroredTitleImagesOfEveryResolutionAreAFreshLoadMirroredAndGoBack) {
  const TacScaling scaling{smVCL, 96, 0, false};
  // Loads the 144 PPI slot on demand through SkinDataFor, filling it with Reload.
  const auto loadSlot144 = [&] {
    loader.SkinDataFor(144, scaling, false, [&](TacSkinData& data) { loader.Reload(data, kOrvale, Inputs(), {}); });
  };
  ASSERT_TRUE(Select(kOrvale, scaling, 96));
  loadSlot144();
  // Plain and mirrored references come from one load; selecting again afterwards starts the loader
  // unmirrored.
  const auto plain96 = TitleLines(loader, 0), plain144 = TitleLines(loader, 2);
  const auto mirrored96 = TitleLines(loader, 0, true), mirrored144 = TitleLines(loader, 2, true);
  ASSERT_FALSE(plain96.empty());
  ASSERT_FALSE(plain144.empty());
  ASSERT_NE(plain96, mirrored96);

  ASSERT_TRUE(Select(kOrvale, scaling, 96));
  loader.SetTitleImagesMirrored(true);
  EXPECT_EQ(TitleLines(loader, 0), mirrored96);
  // A slot loaded while mirroring is on arrives mirrored, and loading it leaves the shared 96 PPI
  // images mirrored.
  loadSlot144();  // loaded while mirrored
  EXPECT_EQ(TitleLines(loader, 2), mirrored144);
  EXPECT_EQ(TitleLines(loader, 0), mirrored96);
  // Asking for mirroring again must not flip the images back.
  loader.SetTitleImagesMirrored(true);
  EXPECT_EQ(TitleLines(loader, 0), mirrored96);

  loader.SetTitleImagesMirrored(false);
  EXPECT_EQ(TitleLines(loader, 0), plain96);
  EXPECT_EQ(TitleLines(loader, 2), plain144);
}

// A reloaded first slot retires the object the palette was built from; the
// palette's section colours (the title's) must come from the live one.
TEST_F(SkinLoaderTest, AReloadedFirstSlotFeedsThePaletteOnceTheOldOneIsFreed) {
  ASSERT_TRUE(Select(kOrvale));
  const TColor caption = loader.Palette().SkinColorToRGB(clActiveCaption);
  // RenewSlot replaces the 96 PPI slot, and the old object lives on until FreeRetired. After that,
  // the palette must point at the live slot and still read the same caption colour.
  ASSERT_TRUE(loader.Reload(loader.RenewSlot(96, {}), kOrvale, Inputs(), {}));
  loader.FreeRetired();
  EXPECT_EQ(loader.Palette().SkinData, loader.Slot(0));
  EXPECT_EQ(loader.Palette().SkinColorToRGB(clActiveCaption), caption);
}

TEST(SkinVersion, WarnedAboveWhatTheEngineSupports) {
  struct Case {
    double Version;
    bool Warned;
  };
  // The threshold lies at 17.0: 16.99 passes, while 17.0 and 17.5 warn.
  for (const Case c : {Case{0, false}, Case{10.25, false}, Case{15.0, false}, Case{16.99, false},
                       Case{17.0, true}, Case{17.5, true}}) {
    SCOPED_TRACE(c.Version);
    EXPECT_EQ(NeedsVersionWarning(c.Version), c.Warned);
  }
  // The version is written with two decimals, and the two sentences are joined by CR LF.
  EXPECT_EQ(VersionWarningText(17.5),
            "This version of the skin (v17.50) has not complete support by used Quorvane package release (v16.16).\r\n"
            "Components must be updated to latest version for using this skin.");
}

TEST(CommonSectionsText, BlanksLeaveEveryLineButComments) {
  // Spaces go from section names, keys and values alike; only lines starting with ";" keep them.
  EXPECT_EQ(CompactCommonSections("[MY SECTION]\nCOLOR = 255\n; a comment stays\n  KEY=a b"),
            "[MYSECTION]\nCOLOR=255\n; a comment stays\nKEY=ab");
  EXPECT_EQ(CompactCommonSections(""), "");
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(SkinLoaderTest, SwitchingSkinsTwoHundredTimesKeepsNoMemory) {
  // Two selections before measuring let first-use allocations settle outside the count.
  WriteFolderSkin("Folder", "[GLOBALINFO]\nVERSION=15\n[BUTTON]\nCOLOR=255\n[EDIT]\nCOLOR=0\n");
  // Warm-up: caches of the libraries and the allocator settle first.
  ASSERT_TRUE(Select(kOrvale));
  ASSERT_TRUE(Select("Folder"));
  const size_t before = __sanitizer_get_current_allocated_bytes();
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(Select(i % 2 ? "Folder" : kOrvale));
  const size_t after = __sanitizer_get_current_allocated_bytes();
  // Up to 64 KiB of growth over 200 switches is accepted, well below what one leaked selection
  // would add each time.
  EXPECT_LE(after, before + 64 * 1024) << "grew by " << (after - before) << " bytes";
}
#endif

}  // namespace
