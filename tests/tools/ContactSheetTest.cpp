#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "GoldenPicture.h"
#include "graphics/Composition.h"
#include "../skin/SkinTestFiles.h"
#include "loader/OpenedSkin.h"

namespace {

// The golden pictures: the contact sheet of each committed skin as skinsheet
// draws it. Both the native build (memory-backed work bitmaps) and the
// Windows build (DIB sections) must paint exactly these pixels. After an
// intended change of the painting, write them again with
//   build/native/tools/skinsheet/skinsheet skins/Orvale.asz --ppi 96 -o tests/tools/golden/orvale-sheet-96.png
// (each skin, named in lower case, at 96, 120, 144 and 192), look at them, and commit them.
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
  ExpectGoldenPicture(*sheet, GoldenPath(c), SheetName(c));
}

std::vector<SheetCase> EverySkinAtEveryResolution() {
  std::vector<SheetCase> cases;
  for (const char* skin : {"Orvale", "Nocturne", "HighContrast"})
    for (const int32_t ppi : {96, 120, 144, 192}) cases.push_back({skin, ppi});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Skins, ContactSheetGolden, testing::ValuesIn(EverySkinAtEveryResolution()),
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
