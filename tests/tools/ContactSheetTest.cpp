#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ContactSheet.h"
#include "GoldenPicture.h"
#include "graphics/Composition.h"
#include "../skin/SkinTestFiles.h"
#include "loader/OpenedSkin.h"

namespace {

// The golden pictures: the contact sheet of the stored skin as skinsheet
// draws it. Both the native build (memory-backed work bitmaps) and the
// Windows build (DIB sections) must paint exactly these pixels. After an
// intended change of the painting, write them again with
//   build/native/tools/skinsheet/skinsheet skins/Orvale.asz --ppi 96 -o tests/tools/golden/orvale-sheet-96.png
// (and --ppi 120, 144, 192), look at them, and commit them.
std::string GoldenPath(int32_t ppi) {
  return std::string(GOLDEN_DIR) + "/orvale-sheet-" + std::to_string(ppi) + ".png";
}

// The pictures are of a composed desktop: without composition the window
// shadows keep their near-white channels below 245, so the system's answer
// would make them differ from machine to machine.
class ContactSheetGolden : public testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override { FPrevious = SetCompositionQuery([] { return true; }); }
  void TearDown() override { SetCompositionQuery(FPrevious); }

 private:
  TacCompositionQuery FPrevious = nullptr;
};

TEST_P(ContactSheetGolden, TheStoredSkinPaintsItsCommittedPicture) {
  const int32_t ppi = GetParam();
  const auto skin = TacOpenedSkin::FromPath(std::string(ORVALE_ROOT) + "/Orvale.asz", ppi, {.ExtendedBorders = true});
  const auto sheet = RenderContactSheet(skin->Data());
  ExpectGoldenPicture(*sheet, GoldenPath(ppi), "orvale-sheet-" + std::to_string(ppi));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ContactSheetGolden, testing::Values(96, 120, 144, 192));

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
