#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GoldenPicture.h"
#include "GoldenSkins.h"
#include "StandardControlsSnapshot.h"
#include "framework/SystemMetrics.h"

namespace {

constexpr int32_t kTextSmoothingTolerance = 16;

// The standard controls dialog for every skin against its committed
// pictures in golden/standard/<skin>/: the columns of the classes the engine
// adapts (Button, Static, Edit) and the link control, every window of another
// class among them masked, so that later work on those classes leaves these
// pictures alone. A window we did not create takes the system's resolution,
// so each resolution is a run of its own: on-test-display.sh runs the cases
// on the X display (Wine's headless screen is smaller than the dialog at 144
// and 192 PPI) in a prefix whose LogPixels is ACS_TEST_PPI. After an intended
// change, with an Xvfb of 1280x1024x24 on display :N, write a skin's pictures
// again for each PPI of 96, 120, 144 and 192 with
//   ACS_TEST_PPI=PPI ACS_TEST_DISPLAY=:N tests/tools/on-test-display.sh
//       build/win64/tools/snapshot/snapshot.exe --standard OUT [--skin skins/FILE]
// copy OUT/standard-columns-*.png into golden/standard/NAME, look at them, and commit them.

// The resolution the run was started at; 96 without one.
int32_t WantedPPI() {
  std::array<wchar_t, 8> text{};
  const DWORD length = GetEnvironmentVariableW(L"ACS_TEST_PPI", text.data(), static_cast<DWORD>(text.size()));
  return length > 0 && length < text.size() ? _wtoi(text.data()) : 96;
}

class StandardGolden : public testing::TestWithParam<TacGoldenSkin> {};

TEST_P(StandardGolden, TheAdaptedColumnsShowTheirCommittedPictures) {
  if (GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) == 0) GTEST_SKIP() << "no X display (ACS_TEST_DISPLAY)";
  // A prefix left at another resolution would compare the wrong pictures and pass.
  ASSERT_EQ(ScreenPPI(), WantedPPI());
  const TacGoldenSkin& skin = GetParam();
  const std::string file = GoldenSkinFile(skin);
  const TacStandardPictures pictures = SnapshotStandardControls(file);
  const std::string name = "standard-columns-" + std::to_string(pictures.PPI);
  // The 32-bit Wine smooths the system's text at 192 PPI a few levels apart at glyph edges; a
  // wrong colour or state differs by far more.
  ExpectGoldenPicture(*pictures.Columns, std::string(STANDARD_GOLDEN_DIR) + "/" + skin.Name + "/" + name + ".png",
                      std::string(skin.Name) + "-" + name, kTextSmoothingTolerance);
}

INSTANTIATE_TEST_SUITE_P(Skins, StandardGolden, testing::ValuesIn(kGoldenSkins),
                         [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
