/*
 * Regenerates each design skin and checks it against the committed files. PNG files are compared
 * by pixels and other files byte for byte. Generated caches each skin by name, so all
 * parameterised cases share one generation. The tests also check that the skin folder holds
 * exactly the generated files, that PNGs hold only IHDR, IDAT and IEND chunks in RGBA, and that
 * the huge-button bitmap has a plain 24-bit BMP header. The cases are instantiated over
 * kGeneratedSkins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "SkinTestData.h"
#include "SkinGenerator.h"
#include "base/StrUtils.h"
#include "skin/ImageDecoders.h"

namespace {

uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Reads bytes bytes little-endian by starting from the highest one. For example, {0x36, 0, 0, 0}
// at offset 10 gives 54.
uint32_t LittleEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

std::vector<std::string> PngChunkTypes(const std::vector<uint8_t>& png) {
  std::vector<std::string> types;
  // Skips the 8-byte PNG signature.
  size_t at = 8;
  while (at + 8 <= png.size()) {
    types.emplace_back(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, so the next chunk
    // starts 12 + length bytes on. CRCs are not checked.
    at += 12 + BigEndian32(png, at);
  }
  return types;
}

// PNG files are compared by their pixels: their bytes change with the zlib
// that compressed them. Other files are compared byte for byte.
void ExpectSameFile(const std::string& name, const std::vector<uint8_t>& generated,
                    const std::vector<uint8_t>& committed) {
  SCOPED_TRACE(name);
  if (!EndsText(".png", name)) {
    EXPECT_TRUE(generated == committed) << "regenerate the skin with skingen and commit it";
    return;
  }
  const TacDecodedImage fresh = DecodePng(generated, name), stored = DecodePng(committed, name);
  ASSERT_EQ(fresh.Bitmap->Width(), stored.Bitmap->Width());
  ASSERT_EQ(fresh.Bitmap->Height(), stored.Bitmap->Height());
  int32_t differing = 0;
  for (int32_t y = 0; y < fresh.Bitmap->Height(); ++y)
    for (int32_t x = 0; x < fresh.Bitmap->Width(); ++x)
      differing += fresh.Bitmap->Pixel(x, y) != stored.Bitmap->Pixel(x, y);
  EXPECT_EQ(differing, 0) << "pixels differ: regenerate the skin with skingen and commit it";
}

// Each skin is drawn once per test program: every case looks at the same generated skin.
const GeneratedSkin& Generated(const std::string& name) {
  // std::map keeps references to its elements valid across later insertions, so returned skins
  // stay usable.
  static std::map<std::string, GeneratedSkin> skins;
  auto found = skins.find(name);
  if (found == skins.end()) found = skins.emplace(name, GenerateSkin(DesignDir(name))).first;
  return found->second;
}

class GeneratedSkinFiles : public testing::TestWithParam<const char*> {};

TEST_P(GeneratedSkinFiles, RegeneratingGivesTheCommittedFiles) {
  const GeneratedSkin& skin = Generated(GetParam());
  EXPECT_EQ(skin.Name, GetParam()) << "the design's name names its folder, archive and preview";
  for (const GeneratedFile& f : skin.SkinFiles) ExpectSameFile(f.Name, f.Bytes, CommittedSkinFile(GetParam(), f.Name));
  ExpectSameFile("preview.png", skin.Preview.Bytes, ReadFileBytes(PreviewPath(GetParam())));
}

TEST_P(GeneratedSkinFiles, TheSkinFolderHoldsExactlyTheGeneratedFiles) {
  std::vector<std::string> committed, generated;
  for (const auto& entry : std::filesystem::directory_iterator(SkinDir(GetParam())))
    committed.push_back(entry.path().filename().string());
  for (const GeneratedFile& f : Generated(GetParam()).SkinFiles) generated.push_back(f.Name);
  std::sort(committed.begin(), committed.end());
  std::sort(generated.begin(), generated.end());
  EXPECT_EQ(committed, generated);
  // Only Nocturne's design asks for glows around its hot title buttons.
  std::vector<std::string> expected{"BUTTONHUGE.BMP", "EXTBORD.PNG", "GLOWEDIT.PNG", "MASTER COPY.PNG", "Options.dat"};
  // The names "TITLEGLOW.PNG" and "TITLEGLOWCLOSE.PNG" sort after "Options.dat", so appending
  // keeps expected sorted for the comparison with generated.
  if (std::string(GetParam()) == "Nocturne") expected.insert(expected.end(), {"TITLEGLOW.PNG", "TITLEGLOWCLOSE.PNG"});
  EXPECT_EQ(generated, expected);
}

TEST_P(GeneratedSkinFiles, PngFilesCarryNoTimeOrTextChunks) {
  const GeneratedSkin& skin = Generated(GetParam());
  std::vector<GeneratedFile> pngs;
  for (const GeneratedFile& f : skin.SkinFiles)
    if (f.Name.ends_with(".PNG")) pngs.push_back(f);
  pngs.push_back(skin.Preview);
  for (const GeneratedFile& f : pngs) {
    SCOPED_TRACE(f.Name);
    const std::vector<std::string> types = PngChunkTypes(f.Bytes);
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types.front(), "IHDR");
    EXPECT_EQ(types.back(), "IEND");
    for (size_t i = 1; i + 1 < types.size(); ++i) EXPECT_EQ(types[i], "IDAT");
    // After the 8-byte signature and the IHDR length and type, width sits at 16, height at 20, bit
    // depth at 24 and colour type at 25.
    EXPECT_EQ(f.Bytes[25], 6) << "RGBA colour type";
    EXPECT_EQ(BigEndian32(f.Bytes, 16), static_cast<uint32_t>(f.Picture.Width()));
    EXPECT_EQ(BigEndian32(f.Bytes, 20), static_cast<uint32_t>(f.Picture.Height()));
  }
}

TEST_P(GeneratedSkinFiles, HugeButtonBitmapIsAPlain24BitBmpOfFourStates) {
  const std::vector<uint8_t> bmp = CommittedSkinFile(GetParam(), "BUTTONHUGE.BMP");
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  // Offset 2 holds the file size. Pixels start at 54, after the 14-byte file header and the
  // 40-byte info header.
  EXPECT_EQ(LittleEndian(bmp, 2, 4), bmp.size());
  EXPECT_EQ(LittleEndian(bmp, 10, 4), 54u);
  EXPECT_EQ(LittleEndian(bmp, 14, 4), 40u);
  const uint32_t width = LittleEndian(bmp, 18, 4), height = LittleEndian(bmp, 22, 4);
  EXPECT_EQ(width, 4 * height) << "four square state frames side by side";
  // Offset 28 is bits per pixel and offset 30 the compression method.
  EXPECT_EQ(LittleEndian(bmp, 28, 2), 24u);
  EXPECT_EQ(LittleEndian(bmp, 30, 4), 0u) << "uncompressed";
  // Each row is padded to 4 bytes. A width of 5 gives 15 bytes, rounded to 16.
  EXPECT_EQ(bmp.size(), 54 + ((width * 3 + 3) & ~3u) * height);
}

// SkinCaseName turns each design name into the test's case name.
INSTANTIATE_TEST_SUITE_P(Skins, GeneratedSkinFiles, testing::ValuesIn(kGeneratedSkins), SkinCaseName);

}  // namespace
