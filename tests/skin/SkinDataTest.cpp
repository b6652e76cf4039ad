/*
 * Tests TacSkinData for skins that consist only of an options text. The fixture packs that text
 * into a stored skin, opens it with LoadSkinSource, and loads TacSkinData through a context that
 * also carries a master bitmap and a common ini. The tests cover generated outer and window
 * shadows, sections added from the common ini or made up by the loader, inherited mask and texture
 * lookups that survive parent loops, bounds-checked accessors, records appended after loading,
 * mirroring title image frames, and loading that survives damaged values.
 */
#include <gtest/gtest.h>

#include "SkinTestFiles.h"
#include "skin/PackedSkinWriter.h"
#include "skin/SkinData.h"

namespace {

// A skin without images: everything the data object builds comes from options.
class SkinDataFixture : public ::testing::Test {
 protected:
  // Each Load replaces the single stored skin named "Fixture".
  TsStoredSkins stored;
  TacSkinSource source;
  // Title image rows point into this bitmap, so a test can fill it before Load and inspect it
  // after mirroring.
  TacWorkBitmap master;
  // A test calls SetText on this before Load to add common sections to the skin.
  TMemIniFile common{true};

  std::unique_ptr<TacSkinData> Load(const std::string& options, int32_t ppi = 96,
                                    TacExtBordersMode mode = ebmFull) {
    stored.clear();
    stored.push_back(std::make_unique<TsStoredSkin>());
    stored[0]->Name = "Fixture";
    stored[0]->PackedData = TMemoryStream(WritePackedSkin({{"Options.dat", Bytes(options)}}));
    // The source has to be loaded before the context is built, because the context refers to
    // source.Options.
    source = LoadSkinSource("Fixture", "", "", stored);
    auto data = std::make_unique<TacSkinData>(ppi);
    TacSkinLoadContext context{source.Options, source, master, &common};
    context.ExtendedBorders = true;
    context.ExtBordersMode = mode;
    data->Load(context);
    return data;
  }
};

TEST_F(SkinDataFixture, GeneratedOuterImagesForOuterModesThreeAndFour) {
  const auto data = Load(
      "[GLOBALINFO]\n"
      "[ONE]\nOUTERMODE=3\nOUTCOLL=255\nOUTRADIUS=4\nOUTBLUR=2\nOUTOFFSL=2\nOUTOFFST=1\nOUTOFFSR=0\nOUTOFFSB=3\n"
      "[FOUR]\nOUTERMODE=4\nOUTCOLL=255\nOUTCOLT=65280\nOUTCOLR=16711680\nOUTCOLB=65535\nOUTRADIUS=6\n"
      "[NONE]\nOUTERMODE=0\n");
  const TsGeneralData& one = *data->Section(data->GetSkinIndex("ONE"));
  ASSERT_TRUE(data->IsValidImgIndex(one.OuterMask));
  const TsMaskData& m = *data->Mask(one.OuterMask);
  // Radius 4 with extra width 2 + 0 and extra height 1 + 3: a 11 x 13 shadow.
  EXPECT_EQ(m.R, Rect(0, 0, 11, 26));
  EXPECT_EQ(m.MaskType, 1);
  // The margins split the shadow unevenly by the offsets: WL is (11 + 2) / 2 = 6, WR is 9 / 2 = 4,
  // WT is 11 / 2 = 5 and WB is 15 / 2 = 7.
  EXPECT_EQ(m.WL, (11 + 2 - 0) / 2);
  EXPECT_EQ(m.WR, (11 + 0 - 2) / 2);
  EXPECT_EQ(m.WT, (13 + 1 - 3) / 2);
  EXPECT_EQ(m.WB, (13 + 3 - 1) / 2);
  EXPECT_EQ(m.Bmp->Pixel(5, 6), 0xFFFF0000u);  // the single colour row, red
  const auto entry = std::find_if(data->BmpArray.begin(), data->BmpArray.end(),
                                  [&](const TacBmpData& b) { return b.Bmp.get() == m.Bmp; });
  ASSERT_NE(entry, data->BmpArray.end());
  // The generated bitmap is registered in BmpArray under "Outer" followed by its mask index.
  EXPECT_EQ(entry->FileName, "Outer" + std::to_string(one.OuterMask));

  const TsGeneralData& four = *data->Section(data->GetSkinIndex("FOUR"));
  const TsMaskData& q = *data->Mask(four.OuterMask);
  // h is half the height, because the mask has two rows. Each edge midpoint takes its own OUTCOL
  // colour, made opaque.
  const int32_t w = q.R.Width(), h = q.R.Height() / 2;
  EXPECT_EQ(q.Bmp->Pixel(w / 2, 0), PixelOfColor(65280) | 0xFF000000u);          // top
  EXPECT_EQ(q.Bmp->Pixel(w / 2, h - 1), PixelOfColor(65535) | 0xFF000000u);      // bottom
  EXPECT_EQ(q.Bmp->Pixel(0, h / 2), PixelOfColor(255) | 0xFF000000u);            // left
  EXPECT_EQ(q.Bmp->Pixel(w - 1, h / 2), PixelOfColor(16711680) | 0xFF000000u);   // right
  // OUTERMODE 0 produces no mask at all.
  EXPECT_EQ(data->Section(data->GetSkinIndex("NONE"))->OuterMask, -1);
}

TEST_F(SkinDataFixture, OuterEffectsOfExtendedBordersAreGenerated) {
  const auto data = Load("[GLOBALINFO]\nSH_RADIUS_OE=5\nSH_BLUR_OE=2\nLO_SOURCE=0\nSH_WIDTHT=4\n");
  const TacOutEffData& shadow = data->oe[1];
  ASSERT_TRUE(data->IsValidImgIndex(shadow.Mask));
  const TsMaskData& m = *data->Mask(shadow.Mask);
  // 17 = 2 * 5 + 3 + 3 + 1 and 18 = 2 * 5 + 2 + 5 + 1, built from offsets that the options do not
  // set.
  const int32_t w = 2 * 5 + 3 + 3 + 1, h = 2 * 5 + 2 + 5 + 1;
  EXPECT_EQ(m.R, Rect(0, 0, w, 2 * h));
  // (17 + 3 - 3 - 1) / 2 = 8 and (18 + 5 - 2 - 1) / 2 = 10. An explicit SH_WIDTHT replaces the
  // computed top width.
  EXPECT_EQ(shadow.WidthL, (w + 3 - 3 - 1) / 2);
  EXPECT_EQ(shadow.WidthB, (h + 5 - 2 - 1) / 2);
  EXPECT_EQ(shadow.WidthT, 4);  // written in the skin
  EXPECT_EQ(m.WL, shadow.WidthL);
  // Neither opacity is set by the options. oe[0] gets no generated mask.
  EXPECT_EQ(shadow.Opacity, 60);
  EXPECT_EQ(data->oe[0].Mask, -1);
  EXPECT_EQ(data->oe[0].Opacity, 200);
}

TEST_F(SkinDataFixture, GeneratedWindowShadowWithoutABorderImage) {
  const auto data = Load("[GLOBALINFO]\nWSHRAD=6\nWSHSIZE=5\nWSHOFFS=1\nWSHCOLA=$80000000\n");
  // Without a border image the shadow template is built from the WSH values: 2 * 6 + 2 * 5 + 1 =
  // 23 wide and one pixel taller. The offset of 1 moves the sizes to top 4 and bottom 6.
  EXPECT_EQ(data->ExBorder, -1);
  ASSERT_TRUE(data->ShdaTemplate);
  EXPECT_EQ(data->ShdaTemplate->Width(), 2 * 6 + 2 * 5 + 1);
  EXPECT_EQ(data->ShdaTemplate->Height(), 2 * 6 + 2 * 5 + 1 + 1);
  EXPECT_EQ(data->FormShadowSize, Rect(5, 4, 5, 6));
  // GetActiveShadow must return the same object on every call, not a fresh copy.
  EXPECT_EQ(&data->GetActiveShadow(), &data->GetActiveShadow());
}

TEST_F(SkinDataFixture, SynthesizedAndCommonSections) {
  common.SetText("[MYPANEL]\nPARENTCLASS=panel\nSTATES=1\n");
  const auto data = Load("[GLOBALINFO]\nCOLOR=255\nFONTCOLOR=1193046\n[PANEL]\nBORDERWIDTH=3\nCOLOR=65280\n");
  // The skin's own sections come first, then common sections the skin lacks, then the loader-made
  // TRANSPARENT and MAINCOLOR. MYPANEL's lowercase parent resolves to PANEL, whose border width
  // and colour it inherits.
  const std::vector<std::string> expected{"GLOBALINFO", "PANEL", "MYPANEL", "TRANSPARENT", "MAINCOLOR"};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(data->Section(static_cast<int32_t>(i))->ClassName, expected[i]);
  EXPECT_EQ(data->Section(2)->ParentClass, "PANEL");
  EXPECT_EQ(data->Section(2)->BorderWidth, 3);
  EXPECT_EQ(data->Section(2)->Props[0].Color, 65280);
  const TsGeneralData& transparent = *data->Section(3);
  EXPECT_EQ(transparent.States, 1);
  EXPECT_EQ(transparent.Props[2].Transparency, 100);
  // The skin's own label text, whatever skin was loaded before.
  EXPECT_EQ(transparent.Props[1].FontColor.Color, 0x123456);
  EXPECT_EQ(data->Section(4)->Props[0].FontColor.Color, 0x123456);
  EXPECT_EQ(transparent.Props[0].FontColor.Left, -1);
  EXPECT_EQ(data->Section(4)->Props[0].Color, 255);  // the skin's main colour
  EXPECT_EQ(data->MainColor, 255);
  // Missing late slots without any fallback get empty records without states.
  const TsGeneralData& tbBtn = *data->Section(data->GetSkinIndex("TB_BTN"));
  EXPECT_EQ(tbBtn.States, -1);
  EXPECT_EQ(tbBtn.Props[0].Color, -1);
  // Looking up TB_BTN by name finds an empty record, but the slot in Sections stays -1.
  EXPECT_EQ(data->Sections[ssTBBtn], -1);
}

// A common section the skin already has keeps the skin's own elements, as it
// keeps its values; the elements of the ones it lacks join their own records.
TEST_F(SkinDataFixture, CommonSectionElementsJoinTheRecordOfTheirSection) {
  common.SetText(
      "[PANEL]\nGLYPH=@0000@0000@0010@0010@1@0\n"
      "[MYPANEL]\nPARENTCLASS=panel\nBORDERSMASK=^0000^0000^0030^0020^0004^0004^0004^0004^1^0^1\n");
  // The skin has its own PANEL, so the common PANEL glyph is dropped. MYPANEL is missing from the
  // skin, so its border mask joins MYPANEL's record.
  const auto data = Load("[GLOBALINFO]\n[PANEL]\nCOLOR=65280\n");
  const int32_t panel = data->GetSkinIndex("PANEL"), mine = data->GetSkinIndex("MYPANEL");
  ASSERT_GE(mine, 0);
  const int32_t border = data->GetMaskIndex(mine, "MYPANEL", "BORDERSMASK");
  ASSERT_GE(border, 0);
  EXPECT_EQ(data->Mask(border)->SkinIndex, mine);
  EXPECT_EQ(data->GetMaskIndex(panel, "PANEL", "GLYPH"), -1);
  for (const TsMaskData& m : data->Masks()) {
    SCOPED_TRACE(m.ClassName + "." + m.PropertyName);
    // Every mask's class name must match the section its SkinIndex points to, or be empty when
    // that index has no section.
    EXPECT_EQ(data->Section(m.SkinIndex) ? data->Section(m.SkinIndex)->ClassName : "", m.ClassName);
  }
}

TEST_F(SkinDataFixture, MaskLookupsFollowParentsAndStopAtLoops) {
  const auto data = Load(
      "[GLOBALINFO]\n"
      "[BASE]\nBORDERSMASK=^0000^0000^0030^0020^0004^0004^0004^0004^1^0^1\nPATTERN=~0000~0000~0010~0010~01~0\n"
      "[CHILD]\nPARENTCLASS=BASE\n"
      "[LOOPA]\nPARENTCLASS=LOOPB\n[LOOPB]\nPARENTCLASS=LOOPA\n");
  const int32_t base = data->GetSkinIndex("BASE"), child = data->GetSkinIndex("CHILD");
  const int32_t border = data->GetMaskIndex(base, "BASE", "BORDERSMASK");
  ASSERT_GE(border, 0);
  // CHILD gets BASE's mask through PARENTCLASS, both with an explicit class name and with the
  // overload that takes only the property.
  EXPECT_EQ(data->GetMaskIndex(child, "CHILD", "BORDERSMASK"), border);
  EXPECT_EQ(data->GetMaskIndex(child, "BORDERSMASK"), border);
  EXPECT_EQ(data->GetMaskIndex(child, "BASE", "BORDERSMASK"), -1);  // the parent is the caller's own section
  EXPECT_EQ(data->GetMaskIndex("CHILD", "BORDERSMASK"), -1);         // no inheritance by name
  EXPECT_EQ(data->Section(child)->BorderIndex, border);
  const int32_t texture = data->GetTextureIndex(base, "BASE", "PATTERN");
  ASSERT_GE(texture, 0);
  EXPECT_EQ(data->GetTextureIndex(child, "CHILD", "PATTERN"), texture);
  EXPECT_EQ(data->Section(child)->Props[0].TextureIndex, texture);
  // LOOPA and LOOPB name each other as parent, so each lookup has to end with -1 instead of
  // following the loop forever.
  EXPECT_EQ(data->GetMaskIndex(data->GetSkinIndex("LOOPA"), "LOOPA", "BORDERSMASK"), -1);
  EXPECT_EQ(data->GetMaskIndex(data->GetSkinIndex("LOOPA"), "BORDERSMASK"), -1);
  EXPECT_EQ(data->GetTextureIndex(data->GetSkinIndex("LOOPB"), "PATTERN"), -1);
  EXPECT_EQ(data->GetMaskIndex(-1, "X", "BORDERSMASK"), -1);
  EXPECT_EQ(data->GetMaskIndex(999, "BORDERSMASK"), -1);
}

// An index read from a skin or a message may point anywhere: the accessors
// refuse one outside the records instead of reading beyond them.
TEST_F(SkinDataFixture, AnIndexOutsideTheRecordsFindsNothing) {
  const auto data = Load("[GLOBALINFO]\n[BASE]\nBORDERSMASK=^0000^0000^0030^0020^0004^0004^0004^0004^1^0^1\n");
  const auto sections = static_cast<int32_t>(data->SectionRecords().size());
  const auto masks = static_cast<int32_t>(data->Masks().size());
  ASSERT_GT(sections, 0);
  ASSERT_GT(masks, 0);
  const struct {
    const char* Name;
    int32_t Section, Mask;
  } cases[] = {{"negative", -1, -1},
               {"most negative", INT32_MIN, INT32_MIN},
               {"one past the end", sections, masks},
               {"huge", INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both extremes and the index one past the end must be rejected without reading the records.
    EXPECT_FALSE(data->IsValidSkinIndex(c.Section));
    EXPECT_EQ(data->Section(c.Section), nullptr);
    EXPECT_EQ(data->MutableSection(c.Section), nullptr);
    EXPECT_FALSE(data->IsValidImgIndex(c.Mask));
    EXPECT_EQ(data->Mask(c.Mask), nullptr);
    EXPECT_EQ(data->MutableMask(c.Mask), nullptr);
  }
  // The last valid index still finds the last record, so the bound is not off by one.
  EXPECT_EQ(data->Section(sections - 1), &data->SectionRecords().back());
  EXPECT_EQ(data->Mask(masks - 1), &data->Masks().back());
}

// Records appended after loading are found by index and by name, though the
// lookup by name was built before them.
TEST_F(SkinDataFixture, AppendedRecordsAreFoundLikeLoadedOnes) {
  const auto data = Load("[GLOBALINFO]\n[BASE]\n");
  ASSERT_EQ(data->GetSkinIndex("EXTRA"), -1);
  TsGeneralData extra;
  extra.ClassName = "EXTRA";
  // AddSection returns the new last index, and the name lookup built during Load finds it too.
  const int32_t section = data->AddSection(extra);
  EXPECT_EQ(section, static_cast<int32_t>(data->SectionRecords().size()) - 1);
  EXPECT_EQ(data->GetSkinIndex("EXTRA"), section);
  TsMaskData glow;
  glow.ClassName = "EXTRA";
  glow.PropertyName = "GLOW0";
  glow.SkinIndex = section;
  const int32_t mask = data->AddMask(glow);
  ASSERT_NE(data->Mask(mask), nullptr);
  EXPECT_EQ(data->GetMaskIndex(section, "GLOW0"), mask);
}

TEST_F(SkinDataFixture, TitleImagesFlipFrameByFrameAndBack) {
  // Pixels 1 to 4 are opaque with distinct values, so any reordering shows up.
  master.SetSize(4, 1);
  for (int32_t x = 0; x < 4; ++x) master.SetPixel(x, 0, 0xFF000000u + static_cast<uint32_t>(x + 1));
  // Close and maximize share the same pixels: they must be mirrored once.
  const auto data = Load("[GLOBALINFO]\nBICONCLOSE=@0000@0000@0004@0001@2@0\nBICONMAX=@0000@0000@0004@0001@2@0\n");
  // Both title images have identical values and so share one row. Mirroring them separately would
  // flip the same pixels twice and undo the change.
  const std::vector<TacTitleImageRow> rows = data->TitleImageRows(&master);
  ASSERT_EQ(rows.size(), 1u);
  MirrorFrames(rows[0]);
  // The expected pattern shows two frames of two pixels, each reversed in place; a second call
  // restores the original.
  const uint32_t flipped[4] = {2, 1, 4, 3};
  for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(master.Pixel(x, 0), 0xFF000000u + flipped[x]) << x;
  MirrorFrames(rows[0]);
  for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(master.Pixel(x, 0), 0xFF000000u + static_cast<uint32_t>(x + 1)) << x;
}

TEST_F(SkinDataFixture, DamagedValuesDoNotFailTheLoad) {
  // None of these values may fail the load: a gradient starting with a non-number, STATES that is
  // not a number, and radii and glow values far too large.
  const auto data = Load(
      "[GLOBALINFO]\nBICONCLOSEGLOW=2000000000\nWSHRAD=999999999\n"
      "[A]\nGRADIENTDATA=x;2;3;4;5;6;7;8;9;0\nSTATES=abc\nOUTERMODE=3\nOUTRADIUS=99999\n");
  const TsGeneralData& a = *data->Section(data->GetSkinIndex("A"));
  EXPECT_TRUE(a.Props[0].GradientArray.empty());
  // An unreadable STATES falls back to 3, OUTRADIUS is capped at 60, and the glow list holds at
  // most 255 entries.
  EXPECT_EQ(a.States, 3);
  EXPECT_EQ(a.OuterRadius, 60);
  EXPECT_LE(data->TitleGlows[1].size(), 255u);
}

}  // namespace
