#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

#include "ContactSheet.h"
#include "PngWrite.h"
#include "base/FileUtils.h"
#include "graphics/Composition.h"
#include "../skin/SkinTestFiles.h"
#include "loader/OpenedSkin.h"
#include "skin/ImageDecoders.h"

namespace {

// The golden pictures: the contact sheet of each committed skin as skinsheet
// draws it. Both the native build (memory-backed work bitmaps) and the
// Windows build (DIB sections) must paint exactly these pixels. After an
// intended change of the painting, write them again with
//   build/native/tools/skinsheet/skinsheet skins/Orvale.asz --ppi 96 -o tests/tools/golden/orvale-sheet-96.png
// (each skin, named in lower case, at 96 and 144), look at them, and commit them.
struct SheetCase {
  const char* Skin;
  int32_t PPI;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.Skin << " at " << c.PPI << " PPI"; }

std::string SheetName(const SheetCase& c) {
  std::string name = c.Skin;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return name + "-sheet-" + std::to_string(c.PPI);
}

std::string GoldenPath(const SheetCase& c) { return std::string(GOLDEN_DIR) + "/" + SheetName(c) + ".png"; }

// The actual picture, and one that shows where it differs: the golden
// picture faded, with every differing pixel in red.
void WriteFailureImages(const TacWorkBitmap& actual, const TacWorkBitmap& golden, const SheetCase& c) {
  const std::string stem = FromPath(std::filesystem::current_path()) + "/" + SheetName(c);
  SaveBitmapAsPng(actual, stem + ".actual.png");
  TacWorkBitmap diff(std::max(actual.Width(), golden.Width()), std::max(actual.Height(), golden.Height()));
  for (int32_t y = 0; y < diff.Height(); ++y)
    for (int32_t x = 0; x < diff.Width(); ++x) {
      const bool inActual = x < actual.Width() && y < actual.Height();
      const bool inGolden = x < golden.Width() && y < golden.Height();
      const TacPixel g = inGolden ? golden.Pixel(x, y) : 0;
      const bool same = inActual && inGolden && actual.Pixel(x, y) == g;
      const uint32_t grey = 192 + (Red(g) + Green(g) + Blue(g)) / 12;
      diff.SetPixel(x, y, same ? MakePixel(grey, grey, grey, 255) : 0xFFFF0000u);
    }
  SaveBitmapAsPng(diff, stem + ".diff.png");
  ADD_FAILURE() << "the sheet differs from " << GoldenPath(c) << "; see " << stem << ".actual.png and " << stem
                << ".diff.png";
}

// The pictures are of a composed desktop: without composition the window
// shadows keep their near-white channels below 245, so the system's answer
// would make them differ from machine to machine.
class ContactSheetGolden : public testing::TestWithParam<SheetCase> {
 protected:
  void SetUp() override { FPrevious = SetCompositionQuery([] { return true; }); }
  void TearDown() override { SetCompositionQuery(FPrevious); }

 private:
  TacCompositionQuery FPrevious = nullptr;
};

TEST_P(ContactSheetGolden, TheSkinPaintsItsCommittedPicture) {
  const SheetCase& c = GetParam();
  const auto skin =
      TacOpenedSkin::FromPath(std::string(ORVALE_ROOT) + "/" + c.Skin + ".asz", c.PPI, {.ExtendedBorders = true});
  const auto sheet = RenderContactSheet(skin->Data());
  const std::string path = GoldenPath(c);
  const TacDecodedImage golden = DecodePng(ReadFileBytes(path), path);
  const TacWorkBitmap& expected = *golden.Bitmap;
  int32_t differing = 0;
  if (sheet->Width() == expected.Width() && sheet->Height() == expected.Height()) {
    for (int32_t y = 0; y < expected.Height(); ++y)
      for (int32_t x = 0; x < expected.Width(); ++x) differing += sheet->Pixel(x, y) != expected.Pixel(x, y);
  }
  EXPECT_EQ(sheet->Width(), expected.Width());
  EXPECT_EQ(sheet->Height(), expected.Height());
  EXPECT_EQ(differing, 0);
  if (HasFailure()) WriteFailureImages(*sheet, expected, c);
}

INSTANTIATE_TEST_SUITE_P(Skins, ContactSheetGolden,
                         testing::Values(SheetCase{"Orvale", 96}, SheetCase{"Orvale", 144}, SheetCase{"Nocturne", 96},
                                         SheetCase{"Nocturne", 144}, SheetCase{"HighContrast", 96},
                                         SheetCase{"HighContrast", 144}),
                         [](const testing::TestParamInfo<SheetCase>& sheet) {
                           return std::string(sheet.param.Skin) + std::to_string(sheet.param.PPI);
                         });

// A skin of thousands of sections gets a sheet of bounded size all the same.
TEST(ContactSheet, AHugeSkinDrawsABoundedSheet) {
  TempDir dir;
  std::string options = "[GLOBALINFO]\n";
  for (int32_t i = 0; i < 6000; ++i) options += "[S" + std::to_string(i) + "]\nCOLOR=" + std::to_string(i) + "\n";
  dir.WriteFile("Huge/Options.dat", options);
  const auto skin = TacOpenedSkin::FromPath(dir.Path() + "Huge", 96);
  EXPECT_GE(skin->Data().GetSkinIndex("S4094"), 0);
  EXPECT_EQ(skin->Data().GetSkinIndex("S4095"), -1) << "the sections beyond the limit are left out";
  const auto sheet = RenderContactSheet(skin->Data());
  EXPECT_LE(sheet->Height(), 32768);
  EXPECT_LE(sheet->Width(), 4096);
}

}  // namespace
