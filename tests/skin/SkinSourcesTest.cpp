/*
 * Tests how a skin name is turned into a skin source. Directory strings are normalised, ".asz" is
 * stripped from names, and a skin folder wins over a packed file, which wins over a stored skin. A
 * stored skin must match exactly, or the first stored skin is used. The tests also check format
 * errors and the extraction of stored skins to disk. The SkinResolution fixture uses a fresh
 * temporary directory as the skins directory and keeps two stored skins. ErrorBoxRecorder captures
 * the error boxes that resolution and extraction show.
 */
#include <gtest/gtest.h>

#include "SkinTestFiles.h"
#include "base/FileUtils.h"
#include "skin/PackedSkinWriter.h"
#include "skin/SkinSources.h"

namespace {

// Relative directories are resolved from the application directory: ".." climbs one level and "."
// stays there. Drive-rooted and UNC paths are kept as given, and forward slashes become
// backslashes. With an empty application directory, "..\\Skins" comes back relative, as "Skins\\".
TEST(SkinSources, FullSkinDirectoryResolvesAgainstTheApplicationDirectory) {
  const char* app = "C:\\A\\B\\";
  const struct {
    const char* dir;
    const char* app;
    const char* expected;
  } cases[] = {
      {"..\\Skins", app, "C:\\A\\Skins\\"},
      {"../Skins/", app, "C:\\A\\Skins\\"},
      {"..", app, "C:\\A\\"},
      {".", app, "C:\\A\\B\\"},
      {".\\Skins", app, "C:\\A\\B\\Skins\\"},
      {"./Skins", app, "C:\\A\\B\\Skins\\"},
      {"Skins", app, "C:\\A\\B\\Skins\\"},
      {"c:\\Skins", app, "c:\\Skins\\"},
      {"C:\\Skins10", app, "C:\\Skins10\\"},
      {"\\\\server\\share\\skins", app, "\\\\server\\share\\skins\\"},
      {"D:", app, "D:\\"},
      {"", app, "C:\\A\\B\\"},
      {"..\\Skins", "", "Skins\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetFullSkinDirectory(c.dir, c.app), c.expected) << c.dir;
}

TEST(SkinSources, TrailingSeparatorIsNormalized) {
  // Empty input stays empty. A single letter such as "D" is treated as a drive and becomes "D:\\".
  const char* cases[][2] = {{"", ""},         {"C:\\Skins\\", "C:\\Skins\\"}, {"C:\\Skins/", "C:\\Skins\\"},
                            {"C:\\Skins", "C:\\Skins\\"}, {"D", "D:\\"},      {"/", "\\"}};
  for (const auto& c : cases) EXPECT_EQ(NormalizeDirectory(c[0]), c[1]) << c[0];
}

TEST(SkinSources, AszExtensionIsDroppedFromSelectedNames) {
  // Only a trailing ".asz" is stripped, in any case, and only when a name remains before it.
  // ".asz" alone and "Orvale.asz.bak" come back unchanged.
  const char* cases[][2] = {{"Orvale.asz", "Orvale"}, {"Orvale.ASZ", "Orvale"}, {"a.Asz", "a"},
                            {".asz", ".asz"},         {"Orvale", "Orvale"},       {"Orvale.asz.bak", "Orvale.asz.bak"}};
  for (const auto& c : cases) EXPECT_EQ(StripAszExtension(c[0]), c[1]) << c[0];
}

// An empty options string leaves PackedData unset, which is how the format-error test builds a
// stored skin with no options.
std::unique_ptr<TsStoredSkin> Stored(const std::string& name, const std::string& options) {
  auto skin = std::make_unique<TsStoredSkin>();
  skin->Name = name;
  if (!options.empty())
    skin->PackedData = TMemoryStream(WritePackedSkin({{"Options.dat", Bytes(options)}, {"IMG.PNG", Bytes("img")}}));
  return skin;
}

class SkinResolution : public ::testing::Test {
 protected:
  TempDir dir;
  TsStoredSkins stored;

  void SetUp() override {
    // Index 0 is the fallback for names that match no stored skin.
    stored.push_back(Stored("First (internal)", "[GLOBALINFO]\nFROM=first\n"));
    stored.push_back(Stored("Orvale", "[GLOBALINFO]\nFROM=stored\n"));
  }
  TacSkinSource Load(const std::string& name) { return LoadSkinSource(name, dir.Path(), "", stored); }
};

// Each step adds a higher-priority source for the same name, and the next Load must pick it.
TEST_F(SkinResolution, FolderWinsOverPackedFileWinsOverStoredSkin) {
  EXPECT_EQ(Load("Orvale").Options.ReadString("GLOBALINFO", "FROM", ""), "stored");

  dir.WriteFile("Orvale.asz", WritePackedSkin({{"OPTIONS.DAT", Bytes("[GLOBALINFO]\nFROM=packed\n")},
                                               {"Master Copy.png", Bytes("packed image")}}));
  TacSkinSource packed = Load("Orvale");
  EXPECT_EQ(packed.Kind, sskPackedFile);
  EXPECT_EQ(packed.Options.ReadString("GLOBALINFO", "FROM", ""), "packed");
  // Names inside a packed file match without regard to case ("Master Copy.png" is read as "MASTER
  // COPY.PNG"), and a missing name reads as empty.
  EXPECT_EQ(packed.ReadSkinFile("MASTER COPY.PNG"), Bytes("packed image"));
  EXPECT_FALSE(packed.ReadSkinFile("missing.png"));

  dir.WriteFile("Orvale/Options.dat", "[GLOBALINFO]\nFROM=folder\n");
  dir.WriteFile("Orvale/img.bmp", "folder image");
  TacSkinSource folder = Load("Orvale");
  EXPECT_EQ(folder.Kind, sskFolder);
  EXPECT_EQ(folder.Options.ReadString("GLOBALINFO", "FROM", ""), "folder");
  EXPECT_EQ(folder.SkinPath, NormalizeDirectory(dir.Path()) + "Orvale\\");
  EXPECT_EQ(folder.ReadSkinFile("img.bmp"), Bytes("folder image"));
  EXPECT_FALSE(folder.ReadSkinFile("missing.bmp"));
}

// The stored skin is chosen by exact, case-sensitive name, so "orvale" falls back to index 0.
TEST_F(SkinResolution, StoredSkinIsMatchedExactlyOrFallsBackToTheFirst) {
  TacSkinSource exact = Load("Orvale");
  EXPECT_EQ(exact.Kind, sskStored);
  EXPECT_EQ(exact.StoredIndex, 1);
  EXPECT_EQ(exact.SkinName, "Orvale");
  EXPECT_TRUE(exact.SkinPath.empty());
  // "img.png" reads the entry packed as "IMG.PNG".
  EXPECT_EQ(exact.ReadSkinFile("img.png"), Bytes("img"));

  TacSkinSource other = Load("orvale");
  EXPECT_EQ(other.StoredIndex, 0);
  EXPECT_EQ(other.SkinName, "First (internal)");
  EXPECT_EQ(other.Options.ReadString("GLOBALINFO", "FROM", ""), "first");
}

TEST_F(SkinResolution, StoredBytesAreNeverModified) {
  const std::vector<uint8_t> before = stored[1]->PackedData.Data();
  Load("Orvale");
  EXPECT_EQ(stored[1]->PackedData.Data(), before);
}

// With no folder, no packed file and no stored skin, the source has no kind and no convertor.
TEST_F(SkinResolution, NoStoredSkinsMeansNoSkin) {
  stored.clear();
  TacSkinSource none = Load("Orvale");
  EXPECT_EQ(none.Kind, sskNone);
  EXPECT_FALSE(none.Convertor);
}

TEST_F(SkinResolution, PackedSkinWithoutOptionsIsAFormatError) {
  const std::string text = "Internal format error in the \"Broken\" skin. Please, update this skin to latest version.";
  // The archive is valid but has no options file, so it is a format error with the skin's name in
  // its message.
  dir.WriteFile("Broken.asz", WritePackedSkin({{"a.png", Bytes("a")}}));
  try {
    Load("Broken");
    FAIL() << "no error";
  } catch (const ESkinFormatError& e) {
    EXPECT_EQ(std::string(e.what()), text);
  }

  stored.push_back(Stored("Empty", ""));
  EXPECT_THROW(Load("Empty"), ESkinFormatError);
}

TEST_F(SkinResolution, WrongMagicShowsTheFormatErrorThenTheInternalFormatError) {
  ErrorBoxRecorder boxes;
  // A ZIP signature in place of the packed-skin header.
  dir.WriteFile("Zip.asz", "PK\x03\x04 not a skin");
  // One box shows the reason, and then the format error is thrown.
  EXPECT_THROW(Load("Zip"), ESkinFormatError);
  ASSERT_EQ(boxes.Texts.size(), 1u);
  EXPECT_EQ(boxes.Texts[0], "Loaded data is not a packed Velmora file");
}

TEST_F(SkinResolution, DamagedPackedFileFailsWithItsReason) {
  std::vector<uint8_t> archive = WritePackedSkin({{"Options.dat", Bytes("[GLOBALINFO]\n")}});
  // Cutting 3 bytes leaves a truncated archive, which fails with an Exception.
  archive.resize(archive.size() - 3);
  dir.WriteFile("Cut.asz", archive);
  EXPECT_THROW(Load("Cut"), Exception);
}

TEST_F(SkinResolution, ExtractionWritesTheStoredBytes) {
  ErrorBoxRecorder boxes;
  // The nested destination does not exist yet, so ExtractByIndex must create it.
  const std::string dest = dir.Path() + "out/nested";
  ExtractByIndex(stored, 1, dest);
  EXPECT_TRUE(boxes.Texts.empty());
  EXPECT_EQ(ReadFileBytes(dest + "/Orvale extracted.asz"), stored[1]->PackedData.Data());

  ExtractInternalSkin(stored, "First (internal)", dir.Path());
  EXPECT_EQ(ReadFileBytes(dir.Path() + "First (internal) extracted.asz"), stored[0]->PackedData.Data());
  EXPECT_TRUE(boxes.Texts.empty());
}

TEST_F(SkinResolution, ExtractionErrorsAreReportedInBoxes) {
  ErrorBoxRecorder boxes;
  // The four calls cover an unknown name, a missing directory, a folder that cannot be made below
  // a file, and index 7 when only 0 and 1 exist. Each shows one box and none throws.
  ExtractInternalSkin(stored, "Nothing", dir.Path());
  ExtractInternalSkin(stored, "Orvale", dir.Path() + "missing");
  dir.WriteFile("file", "x");
  ExtractByIndex(stored, 0, dir.Path() + "file/sub");
  ExtractByIndex(stored, 7, dir.Path());
  ASSERT_EQ(boxes.Texts.size(), 4u);
  EXPECT_EQ(boxes.Texts[0], "Skin does not exists.");
  EXPECT_EQ(boxes.Texts[1], "Directory does not exists.");
  EXPECT_EQ(boxes.Texts[2], dir.Path() + "file/sub\\ directory creation error.");
  EXPECT_EQ(boxes.Texts[3], "Skin does not exists.");
}

}  // namespace

// Every resolution reads the same image files: each is decoded once, and
// each reader gets a copy it may change.
TEST_F(SkinResolution, ImagesAreDecodedOnceAndEveryReaderGetsItsOwnCopy) {
  // Alpha values of 0xFF, 0x80 and 0x00 make the decoded image report HasAlpha.
  const uint32_t pixels[] = {0xFF112233, 0x80445566, 0x00778899, 0xFFAABBCC};
  dir.WriteFile("Orvale/Options.dat", "[GLOBALINFO]\n");
  dir.WriteFile("Orvale/Img.png", EncodePng(pixels, 2, 2));
  TacSkinSource folder = Load("Orvale");
  std::optional<TacDecodedImage> first = folder.ReadSkinImage("Img.png");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->HasAlpha);
  // Clears only the first reader's copy.
  first->Bitmap->Fill(0);
  // The file is replaced with bytes that cannot decode, so a successful second read proves the
  // image came from the kept decode. "IMG.png" also shows that the lookup ignores case.
  dir.WriteFile("Orvale/Img.png", "no longer an image");
  const std::optional<TacDecodedImage> second = folder.ReadSkinImage("IMG.png");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Bitmap->Pixel(1, 1), 0xFFAABBCCu) << "the kept image, untouched by the first reader";
  EXPECT_FALSE(folder.ReadSkinImage("missing.png"));
  dir.WriteFile("Orvale/Bad.png", "not an image");
  EXPECT_THROW(folder.ReadSkinImage("Bad.png"), Exception);
  EXPECT_THROW(folder.ReadSkinImage("Bad.png"), Exception) << "a fault is not kept as an image";
}
