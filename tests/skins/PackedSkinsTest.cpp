/*
 * Checks the committed .asz archives. Outside Windows builds, each generated skin is packed again
 * by SkinPackMain into a temporary folder, and its unpacked entries are compared with the
 * committed archive. Orvale's archive is loaded through LoadSkinSource as a stored skin and
 * checked for its files, section record order, standard slots and normalized element references.
 * Nocturne's archive is opened at four PPIs to check the glows of its title glyphs.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "../skin/SkinTestFiles.h"
#include "SkinPack.h"
#include "SkinTestData.h"
#include "base/FileUtils.h"
#include "base/StrUtils.h"
#include "loader/OpenedSkin.h"
#include "skin/SkinData.h"
#include "skin/ElementReference.h"
#include "skin/SkinSections.h"
#include "skin/SkinSources.h"

namespace {

#ifndef _WIN32
class PackedSkin : public testing::TestWithParam<const char*> {};

TEST_P(PackedSkin, CommittedArchiveIsAFreshPackOfTheSkinFolder) {
  const std::string name = GetParam();
  TempDir dir;
  std::ostringstream out, err;
  // Packs the skin folder, with its preview, into a temporary archive; a nonzero return fails the
  // test and prints what the packer wrote to err.
  ASSERT_EQ(SkinPackMain({"pack", SkinDir(name), dir.Path() + name + ".asz", "--preview", PreviewPath(name)}, out, err), 0)
      << err.str();
  // The entries are compared unpacked: their compressed bytes change with the zlib that wrote them.
  const auto unpacked = [](const std::string& path) {
    // Entries are collected as options first, then files in archive order, then the preview, so a
    // change of order also makes the vectors differ.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    TacSkinConvertor archive;
    EXPECT_TRUE(ReadPackedSkinFile(path, archive));
    if (archive.Options) entries.emplace_back(acOptionsFileName, archive.Options->Data());
    for (const TacFileItem& file : archive.Files) entries.emplace_back(file.Name, file.Stream->Data());
    TMemoryStream preview;
    if (ReadSkinPreviewFile(path, preview)) entries.emplace_back("preview", preview.Data());
    return entries;
  };
  EXPECT_TRUE(unpacked(dir.Path() + name + ".asz") == unpacked(ArchivePath(name)))
      << "regenerate with: skingen skins/" << name << "Design skins";
}

INSTANTIATE_TEST_SUITE_P(Skins, PackedSkin, testing::ValuesIn(kGeneratedSkins), SkinCaseName);
#endif

TEST(OrvalePacked, StoredSkinLoadsWithAllItsSectionsAndSlots) {
  TsStoredSkins stored;
  // A single stored skin built from the committed archive, plus an empty folder, so the name can
  // resolve only to the stored skin.
  stored.push_back(std::make_unique<TsStoredSkin>());
  stored[0]->Name = "Orvale (internal)";
  stored[0]->PackedData.LoadFromFile(ArchivePath("Orvale"));
  TempDir empty;
  const TacSkinSource source = LoadSkinSource("Orvale (internal)", empty.Path(), "", stored);
  ASSERT_EQ(source.Kind, sskStored);
  ASSERT_TRUE(source.Convertor);
  // The four files come in this order, and only the BMP is typed ftBmp.
  EXPECT_EQ(source.Convertor->FileCount, 4);
  const struct {
    const char* name;
    TacFileType type;
  } files[] = {{"BUTTONHUGE.BMP", ftBmp}, {"EXTBORD.PNG", ftOther}, {"GLOWEDIT.PNG", ftOther}, {"MASTER COPY.PNG", ftOther}};
  for (size_t i = 0; i < std::size(files); ++i) {
    EXPECT_EQ(source.Convertor->Files[i].Name, files[i].name);
    EXPECT_EQ(source.Convertor->Files[i].FileType, files[i].type);
  }
  TMemoryStream preview;
  EXPECT_TRUE(ReadSkinPreview(stored[0]->PackedData.Bytes(), preview));

  std::vector<std::string> names = SectionRecordNames(source.Options);
  const TacStandardSlots slots = AssignStandardSlots(names);
  // There are 79 records in all; those after TRACKBAR at 72 are not among the 73 sections of the
  // options.
  ASSERT_EQ(names.size(), 79u);
  const struct {
    const char* name;
    int index;
  } records[] = {{"GLOBALINFO", 0}, {"DIVIDER", 1},     {"TRACKBAR", 72},   {"TRANSPARENT", 73}, {"MAINCOLOR", 74},
                 {"DIALOGTITLE", 75}, {"COLHEADERA", 76}, {"COLHEADERL", 77}, {"COLHEADERR", 78}};
  for (const auto& r : records) EXPECT_EQ(FindSectionIndex(names, r.name), r.index) << r.name;
  EXPECT_EQ(slots.Sections[ssFormHeader], -1);
  EXPECT_EQ(slots.Sections[ssDialogTitle], FindSectionIndex(names, "FORMTITLE"));

  const struct {
    const char* section;
    const char* key;
    const char* normalized;
  } elements[] = {
      {"GLOBALINFO", "BOXCHECKED", "&0057013501080152000000000000000030200000000"},
      {"GLOBALINFO", "EXBORDER", "&0000000001000080002000460021002120317000000EXTBORD.PNG"},
      {"EDIT", "GLOW0", "&0000000000000000000700070007000710301000000GLOWEDIT.PNG"},
  };
  // References are upper-cased and then normalized to the '&' form, so the '@' form of BOXCHECKED
  // also compares as a normalized string.
  for (const auto& e : elements)
    EXPECT_EQ(NormalizeElementReference(UpperCase(source.Options.ReadString(e.section, e.key, ""))), e.normalized)
        << e.section << "." << e.key;
}

}  // namespace

// Nocturne's hot title buttons glow: every title glyph with a glow finds its
// image and its margin at every resolution, and the margin never pulls the
// image's slices past the button's middle.
TEST(NocturnePacked, EveryTitleGlyphFindsItsGlowAtEveryResolution) {
  TsStoredSkins stored;
  stored.push_back(std::make_unique<TsStoredSkin>());
  stored[0]->Name = "Nocturne";
  stored[0]->PackedData.LoadFromFile(ArchivePath("Nocturne"));
  // At each PPI, each of the five title icons must have exactly one glow image of glow type. Its
  // margin is 8 scaled by integer division: 10 at 120 and 12 at 144.
  for (const int32_t ppi : {96, 120, 144, 192}) {
    SCOPED_TRACE(ppi);
    const std::unique_ptr<TacOpenedSkin> opened = TacOpenedSkin::FromStored(stored, "Nocturne", ppi);
    ASSERT_TRUE(opened);
    const TacSkinData& skin = opened->Data();
    for (size_t icon = 0; icon < 5; ++icon) {
      SCOPED_TRACE(icon);
      ASSERT_EQ(skin.TitleGlows[icon].size(), 1u);
      const int32_t image = skin.TitleGlows[icon][0];
      ASSERT_TRUE(skin.IsValidImgIndex(image));
      const TsMaskData& glow = *skin.Mask(image);
      EXPECT_EQ(glow.ImgType, itisaGlow);
      EXPECT_EQ(skin.GlowMargins[icon], 8 * ppi / 96);
      EXPECT_GT(glow.WL, skin.GlowMargins[icon]) << "the glow reaches out of the button";
    }
  }
}
