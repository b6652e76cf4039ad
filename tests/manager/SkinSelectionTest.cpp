/*
 * Tests how TsSkinManager resolves a skin name and loads it. A name not found falls back to the
 * first stored skin. A folder outranks a packed file of the same name, and either outranks a
 * stored skin. Loading errors are reported through the captured messages while the previous skin
 * comes back. Other tests cover a refused change in OnSkinChanging, skin data loaded per
 * resolution on demand, the order of events around a selection, and colour adjustments that reload
 * the skin. The remaining tests cover activation, common sections and right-to-left mirroring of
 * the master bitmap. Each test selects through SetSkinName and reads the results from the manager,
 * the recording form and the captured errors.
 */
#include <gtest/gtest.h>

#include "ManagerTestFiles.h"
#include "messages/SkinCommand.h"
#include "framework/Application.h"
#include "framework/Screen.h"
#include "skin/PackedSkinWriter.h"

namespace {

using SkinSelection = ManagerFixture;

TEST_F(SkinSelection, AMissingNameWithStoredSkinsLoadsTheFirstAndTakesItsName) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  AddStoredSkin("Second", PackedFixture());
  // "Nowhere" matches nothing, so the first stored skin is loaded and its name replaces the one
  // asked for.
  manager->SetSkinName("Nowhere");
  EXPECT_EQ(manager->SkinName(), kOrvale);
  EXPECT_TRUE(manager->IsActive());
  EXPECT_TRUE(manager->SkinIsPacked());
  // A stored skin has no path on disk.
  EXPECT_EQ(manager->SkinCommonInfo().SkinPath, "");
  EXPECT_EQ(form->Count(SK_SKIN_LOADED), 1);
  EXPECT_EQ(form->Count(SK_REFRESH), 1);
  EXPECT_TRUE(errors.Texts.empty());
}

TEST_F(SkinSelection, NoSkinAnywhereMakesTheManagerInactiveWithoutAMessage) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetSkinName(kOrvale);
  // Clearing the stored skins leaves nothing to fall back on for the next name.
  manager->InternalSkins().Clear();
  int deactivated = 0;
  manager->OnDeactivate = [&](TObject*) { ++deactivated; };
  form->Received.clear();
  manager->SetSkinName("Nowhere");
  // Finding no skin turns the Active property itself off, removes the skin with SK_SKIN_REMOVED
  // and frees the master bitmap, all without a message.
  EXPECT_FALSE(manager->Active());
  EXPECT_FALSE(manager->IsActive());
  EXPECT_EQ(form->Count(SK_SKIN_REMOVED), 1);
  EXPECT_EQ(form->Count(SK_SKIN_LOADED), 0);
  EXPECT_EQ(manager->MasterBitmap(), nullptr);
  EXPECT_TRUE(errors.Texts.empty());
}

TEST_F(SkinSelection, AFolderWinsOverAPackedFileOfTheSameNameAndBothOverStoredSkins) {
  AddStoredSkin("Same", OrvaleArchive());
  dir.WriteFile("Same.asz", PackedFixture(FixtureOptions("DESCRIPTION=file")));
  // The packed file beats the stored skin of the same name.
  manager->SetSkinName("Same");
  EXPECT_TRUE(manager->SkinIsPacked());
  EXPECT_EQ(manager->SkinCommonInfo().Description, "file");

  // A folder of the same name then beats the packed file, and its path ends with the folder name
  // and a backslash.
  dir.WriteFile("Same/Options.dat", FixtureOptions("DESCRIPTION=folder"));
  manager->SetSkinName("Same");
  EXPECT_FALSE(manager->SkinIsPacked());
  EXPECT_EQ(manager->SkinCommonInfo().Description, "folder");
  EXPECT_EQ(manager->SkinCommonInfo().SkinPath, manager->GetFullSkinDirectory() + "Same\\");
}

// A folder of the stored skin's name takes precedence: when its options hold
// no skin, the program says so, naming the file, and keeps the skin it had.
TEST_F(SkinSelection, AFolderThatHoldsNoSkinIsReportedNamingItsFile) {
  AddStoredSkin("Other", PackedFixture());
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetSkinName("Other");
  // Options.dat in a folder named after the stored skin, filled with bytes that are not a skin.
  dir.WriteFile(kOrvale + "/Options.dat", std::string("\x89\x01garbage\0[\xFF", 12));
  errors.Texts.clear();
  manager->SetSkinName(kOrvale);
  ASSERT_EQ(errors.Texts.size(), 1u);
  // One error names the full path of the folder's Options.dat; the skin selected before stays
  // loaded and active.
  EXPECT_EQ(errors.Texts[0], "The file \"" + manager->GetFullSkinDirectory() + kOrvale +
                                 "\\Options.dat\" holds no skin: it has no [GLOBALINFO] section.");
  EXPECT_EQ(errors.Kinds[0], TacBoxKind::bkError);
  EXPECT_EQ(manager->SkinName(), "Other");
  EXPECT_TRUE(manager->IsActive());
}

TEST_F(SkinSelection, ANameEndingInAszSelectsTheSkinWithoutTheExtension) {
  dir.WriteFile("Packed.asz", PackedFixture());
  // The extension is dropped in any letter case.
  for (const char* name : {"Packed.asz", "Packed.ASZ", "Packed.Asz"}) {
    SCOPED_TRACE(name);
    manager->SetSkinName(name);
    EXPECT_EQ(manager->SkinName(), "Packed");
    EXPECT_TRUE(manager->IsActive());
  }
}

// Texts and Kinds expected for one broken archive. Empty Texts means a single message that
// mentions "damaged", whose exact wording is not fixed.
struct FailureCase {
  const char* Name;
  std::vector<uint8_t> Archive;
  std::vector<std::string> Texts;
  std::vector<TacBoxKind> Kinds;
};

TEST_F(SkinSelection, ALoadingErrorShowsItsTextAndBringsThePreviousSkinBack) {
  const std::vector<uint8_t> good = PackedFixture();
  std::vector<uint8_t> damaged = good;
  damaged.resize(damaged.size() - 6);  // the zlib stream loses its end
  // An archive holding only an image and no options.
  const std::vector<uint8_t> noOptions = WritePackedSkin({{"Image.png", Bytes("x")}});
  std::vector<uint8_t> badMagic = good;
  // The archive's first byte is overwritten.
  badMagic[0] = 'X';
  const std::string formatError = "Internal format error in the \"Broken\" skin. Please, update this skin to latest version.";
  const FailureCase cases[] = {
      {"damaged", damaged, {}, {TacBoxKind::bkError}},
      {"no options", noOptions, {formatError}, {TacBoxKind::bkPlain}},
      {"wrong magic", badMagic, {"Loaded data is not a packed Velmora file", formatError},
       {TacBoxKind::bkError, TacBoxKind::bkPlain}},
  };
  AddStoredSkin(kOrvale, OrvaleArchive());
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from kOrvale, so the skin brought back after the failure is known.
    manager->SetSkinName(kOrvale);
    dir.WriteFile("Broken.asz", c.Archive);
    errors.Texts.clear();
    errors.Kinds.clear();
    manager->SetSkinName("Broken");
    EXPECT_EQ(manager->SkinName(), kOrvale);
    EXPECT_TRUE(manager->IsActive());
    EXPECT_TRUE(manager->Active());
    EXPECT_FALSE(manager->CommonSkinData().SectionRecords().empty());
    // The kinds are compared in order: the wrong marker gives an error box followed by a plain
    // format message.
    EXPECT_EQ(errors.Kinds, c.Kinds);
    if (c.Texts.empty()) {
      ASSERT_EQ(errors.Texts.size(), 1u);
      EXPECT_NE(errors.Texts[0].find("damaged"), std::string::npos) << errors.Texts[0];
    } else {
      EXPECT_EQ(errors.Texts, c.Texts);
    }
    // No state flag is left behind by the failed load.
    EXPECT_TRUE(manager->ManagerState.Empty());
  }
}

TEST_F(SkinSelection, ARefusedChangeKeepsTheOldSkinButShowsTheNewName) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  dir.WriteFile("Other.asz", PackedFixture());
  manager->SetSkinName(kOrvale);
  const TacSkinData* before = &manager->CommonSkinData();
  std::string offered;
  manager->OnSkinChanging = [&](TObject*, const std::string& name, bool& allow) {
    offered = name;
    // Refusing the change keeps the loaded skin data, but SkinName still takes the new name, and
    // nothing is announced.
    allow = false;
  };
  form->Received.clear();
  manager->SetSkinName("Other");
  EXPECT_EQ(offered, "Other");
  EXPECT_EQ(manager->SkinName(), "Other");
  EXPECT_EQ(&manager->CommonSkinData(), before);
  // The author still comes from the stored skin that stayed loaded.
  EXPECT_EQ(manager->SkinCommonInfo().Author, "Velmora team");
  EXPECT_EQ(form->Count(SK_SKIN_LOADED), 0);
  EXPECT_TRUE(manager->ManagerState.Empty());
}

// The refused change leaves the loaded skin whole: a resolution loaded later
// shares its master bitmap and neither warns again nor takes the name back.
TEST_F(SkinSelection, AResolutionLoadedAfterARefusedChangeSharesTheLoadedSkin) {
  dir.WriteFile("Future/Options.dat", FixtureOptions("VERSION=17.5"));
  dir.WriteFile("Other.asz", PackedFixture());
  // The newer skin is loaded with its one warning.
  manager->SetSkinName("Future");
  ASSERT_EQ(errors.Texts.size(), 1u);
  manager->OnSkinChanging = [](TObject*, const std::string&, bool& allow) { allow = false; };
  manager->SetSkinName("Other");
  const TacWorkBitmap* master = manager->MasterBitmap();
  // Data for 144 PPI, loaded after the refusal, shares the master bitmap of the skin still loaded.
  EXPECT_EQ(manager->CommonSkinData(144).MasterBitmap, master);
  EXPECT_EQ(manager->MasterBitmap(), master);
  EXPECT_EQ(manager->SkinDataArray()[0]->MasterBitmap, master);
  // No second warning, and SkinName keeps the refused name.
  EXPECT_EQ(errors.Texts.size(), 1u);
  EXPECT_EQ(manager->SkinName(), "Other");
}

// A resolution is loaded on demand where a window paints: its failure is
// reported, and the window paints that resolution without the skin.
TEST_F(SkinSelection, AResolutionThatFailsToLoadOnDemandIsReportedAndShownWithoutTheSkin) {
  // The 150 percent line names BAD.PNG, which holds no real image, so only the 144 PPI data fails.
  dir.WriteFile("Scaled/Options.dat", FixtureOptions("GLOW0=!MISSING.PNG!1!0!3\nGLOW0*150=!BAD.PNG!1!0!3"));
  dir.WriteFile("Scaled/BAD.PNG", "\x89PNG but not really");
  manager->SetSkinName("Scaled");
  ASSERT_TRUE(manager->IsActive());
  ASSERT_TRUE(errors.Texts.empty());
  const TacSkinData* scaled = nullptr;
  // The failure does not throw: the data for 144 is returned with no sections.
  EXPECT_NO_THROW(scaled = &manager->CommonSkinData(144));
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->PPI, 144);
  EXPECT_TRUE(scaled->SectionRecords().empty());
  ASSERT_EQ(errors.Texts.size(), 1u);
  EXPECT_NE(errors.Texts[0].find("BAD.PNG"), std::string::npos) << errors.Texts[0];
  // A second request returns the same object and reports nothing new; the 96 PPI data keeps its
  // sections.
  EXPECT_EQ(&manager->CommonSkinData(144), scaled);
  EXPECT_EQ(errors.Texts.size(), 1u);
  EXPECT_TRUE(manager->IsActive());
  EXPECT_FALSE(manager->CommonSkinData(96).SectionRecords().empty());
}

TEST_F(SkinSelection, EventsAndStateAroundASelection) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  std::vector<std::string> events;
  manager->OnBeforeChange = [&](TObject*) { events.push_back("before"); };
  manager->OnSkinLoading = [&](TObject*) {
    events.push_back(manager->ManagerState.Contains(TacManagerStateValue::msSkinChanging) ? "loading" : "loading?");
  };
  manager->OnActivate = [&](TObject*) { events.push_back("activate"); };
  manager->OnAfterChange = [&](TObject*) { events.push_back("after"); };
  manager->SetSkinName(kOrvale);
  std::vector<std::string> expected{"before"};
  // One OnSkinLoading per resolution that SelectionPPIs gives for the screen, between
  // OnBeforeChange and OnActivate. Each one fires with msSkinChanging set.
  for (size_t i = 0; i < manager->Scaling().SelectionPPIs(Screen().PixelsPerInch()).size(); ++i)
    expected.push_back("loading");
  expected.insert(expected.end(), {"activate", "after"});
  EXPECT_EQ(events, expected);
  EXPECT_TRUE(manager->ManagerState.Empty());
  EXPECT_TRUE(manager->SkinCommonInfo().Active);
  // The section index cached for ssButton matches the lookup by name.
  EXPECT_EQ(manager->SkinCommonInfo().Sections[ssButton], manager->GetSkinIndex("BUTTON"));
}

TEST_F(SkinSelection, BrightnessIsLimitedAndReloadsTheSkinOnce) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetSkinName(kOrvale);
  int loads = 0, afterChange = 0;
  manager->OnSkinLoading = [&](TObject*) { ++loads; };
  manager->OnAfterChange = [&](TObject*) { ++afterChange; };
  const size_t slots = manager->Scaling().SelectionPPIs(Screen().PixelsPerInch()).size();
  // 150 is limited to 100, and the skin reloads once: one OnSkinLoading per resolution and one
  // OnAfterChange.
  manager->SetBrightness(150);
  EXPECT_EQ(manager->Brightness(), 100);
  EXPECT_EQ(loads, static_cast<int>(slots));
  EXPECT_EQ(afterChange, 1);
  // 120 also limits to 100, the value already set, so nothing reloads.
  manager->SetBrightness(120);  // limited to the same value: nothing to do
  EXPECT_EQ(loads, static_cast<int>(slots));
  manager->SetBrightness(-300);
  EXPECT_EQ(manager->Brightness(), -100);
  manager->SetHueOffset(30);
  manager->SetSaturation(-40);
  // Limiting -300 to -100, the hue offset and the saturation each reload once: four reloads in
  // all, each with one load per resolution.
  EXPECT_EQ(loads, 4 * static_cast<int>(slots));
  EXPECT_TRUE(manager->IsActive());
  EXPECT_TRUE(manager->ManagerState.Empty());
}

TEST_F(SkinSelection, ANewerSkinIsWarnedAboutAndStillLoaded) {
  dir.WriteFile("Future/Options.dat", FixtureOptions("VERSION=17.5"));
  manager->SetSkinName("Future");
  EXPECT_TRUE(manager->IsActive());
  ASSERT_EQ(errors.Texts.size(), 1u);
  EXPECT_EQ(errors.Texts[0],
            "This version of the skin (v17.50) has not complete support by used Quorvane package release (v16.16).\r\n"
            "Components must be updated to latest version for using this skin.");
  // Despite the warning, SkinInfo reports the skin's own version.
  EXPECT_EQ(manager->SkinInfo(), "17.5");
}

TEST_F(SkinSelection, SwitchingActiveOffRemovesTheSkinAndOnSelectsItAgain) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetSkinName(kOrvale);
  form->Received.clear();
  // Switching Active off removes the skin and makes UseLatestCommonDialogs return true; switching
  // it on selects the same skin again and makes it false.
  manager->SetActive(false);
  EXPECT_FALSE(manager->IsActive());
  EXPECT_EQ(form->Count(SK_SKIN_REMOVED), 1);
  EXPECT_TRUE(UseLatestCommonDialogs());
  manager->SetActive(true);
  EXPECT_TRUE(manager->IsActive());
  EXPECT_EQ(form->Count(SK_SKIN_LOADED), 1);
  EXPECT_FALSE(UseLatestCommonDialogs());
}

TEST_F(SkinSelection, CommonSectionsAreCompactedAndJoinTheSkin) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetSkinName(kOrvale);
  EXPECT_LT(manager->GetSkinIndex("MYPANEL"), 0);
  // Spaces inside the section name and around "=" are removed, the comment line is kept as
  // written, and lines end in CR LF. The section can then be found in the loaded skin.
  manager->SetCommonSections("[MY PANEL]\nCOLOR = 255\n;keep me as I am");
  EXPECT_EQ(manager->CommonSections().Text(), "[MYPANEL]\r\nCOLOR=255\r\n;keep me as I am\r\n");
  EXPECT_GE(manager->GetSkinIndex("MYPANEL"), 0);
}

// Copies every pixel of the master bitmap, so two moments can be compared.
std::vector<TacPixel> MasterPixels(const TsSkinManager& manager) { return AllPixels(*manager.MasterBitmap()); }

// The skin's title images lie in its master bitmap: a right-to-left program
// gets them mirrored once with every skin it selects.
TEST_F(SkinSelection, ARightToLeftProgramGetsItsTitleImagesMirroredOnceEachTimeASkinIsSelected) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetSkinName(kOrvale);
  const std::vector<TacPixel> plain = MasterPixels(*manager);
  EXPECT_FALSE(manager->ManagerState.Contains(TacManagerStateValue::msRTLFlipped));

  struct ProgramOrder {
    ProgramOrder() { Application().SetBiDiMode(TBiDiMode::bdRightToLeft); }
    ~ProgramOrder() { Application().SetBiDiMode(TBiDiMode::bdLeftToRight); }
  } rightToLeft;
  // Selecting while right-to-left mirrors the title images once and sets msRTLFlipped.
  manager->SetSkinName(kOrvale);
  EXPECT_TRUE(manager->ManagerState.Contains(TacManagerStateValue::msRTLFlipped));
  const std::vector<TacPixel> mirrored = MasterPixels(*manager);
  EXPECT_NE(mirrored, plain);
  // Selecting the same skin again gives the same pixels, so the images are not mirrored a second
  // time.
  manager->SetSkinName(kOrvale);
  EXPECT_EQ(MasterPixels(*manager), mirrored);
  // FlipImages(true) does nothing when the images are already mirrored; FlipImages(false) restores
  // them and clears msRTLFlipped.
  manager->FlipImages(true);
  EXPECT_EQ(MasterPixels(*manager), mirrored);
  manager->FlipImages(false);
  EXPECT_EQ(MasterPixels(*manager), plain);
  EXPECT_FALSE(manager->ManagerState.Contains(TacManagerStateValue::msRTLFlipped));

  // With AllowRTLSysButtons off, no mirroring happens even right-to-left.
  manager->ButtonsOptions().AllowRTLSysButtons = false;
  manager->SetSkinName(kOrvale);
  EXPECT_EQ(MasterPixels(*manager), plain);
  EXPECT_FALSE(manager->ManagerState.Contains(TacManagerStateValue::msRTLFlipped));
}

TEST_F(SkinSelection, WithoutASkinTheDefaultSkinDataAnswersForTheRequestedResolution) {
  // With no skin loaded, a request for 144 PPI returns default data at that resolution: 144 / 96
  // gives 150 percent. It has no sections and adds nothing to SkinDataArray.
  TacSkinData& data = manager->CommonSkinData(144);
  EXPECT_EQ(data.PPI, 144);
  EXPECT_EQ(data.ScalePercent, 150);
  EXPECT_TRUE(manager->SkinDataArray().empty());
  EXPECT_TRUE(data.SectionRecords().empty());
}

}  // namespace
