#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

#include "GoldenPicture.h"
#include "GoldenSkins.h"
#include "WindowSnapshot.h"

namespace {

// The main window as the snapshot tool pictures it, for every skin, at four
// resolutions and in every look, against its committed pictures in
// golden/window/<skin>/, the skins being the rows of kGoldenSkins
// (GoldenSkins.h). After an intended change, write a skin's pictures again with
//   scripts/wine-run build/win64/tools/snapshot/snapshot.exe tests/tools/golden/window/NAME [--skin skins/FILE]
// look at them, and commit them.

// Channels may differ this much down a border band that is drawn as one
// colour; a neighbour's colour bleeding in differs by far more.
constexpr int32_t kBandTolerance = 4;

// The first rows of the left and right borders below the title show the
// side band, not the title: each pixel has the colour of the band's middle.
void ExpectSideBandsBelowTheTitle(const TacWindowPicture& picture, int32_t ppi) {
  const TRect& frame = picture.Frame;
  const TRect& client = picture.Client;
  const int32_t middle = (client.Top + client.Bottom) / 2;
  const int32_t last = std::min(middle, client.Top + 12 * ppi / 96);
  ASSERT_LT(frame.Left, client.Left);
  ASSERT_LT(client.Right, frame.Right);
  int32_t wrong = 0;
  for (const auto& [from, to] : {std::pair{frame.Left, client.Left}, std::pair{client.Right, frame.Right}})
    for (int32_t x = from; x < to; ++x)
      for (int32_t y = client.Top; y < last; ++y) {
        const TacPixel band = picture.Image->Pixel(x, middle), pixel = picture.Image->Pixel(x, y);
        if (ChannelDistance(pixel, band) > kBandTolerance && ++wrong <= 3)
          ADD_FAILURE() << picture.Look << ": the border at (" << x << ", " << y << ") is " << std::hex << pixel
                        << ", its band " << band;
      }
  EXPECT_EQ(wrong, 0) << picture.Look;
}

class WindowGolden : public testing::TestWithParam<std::tuple<TacGoldenSkin, int32_t>> {};

TEST_P(WindowGolden, TheMainWindowShowsItsCommittedPictures) {
  const auto& [skin, ppi] = GetParam();
  const std::string file = GoldenSkinFile(skin);
  for (const TacWindowPicture& picture : SnapshotMainWindow(ppi, file)) {
    const std::string name = "window-" + std::to_string(ppi) + "-" + picture.Look;
    ExpectGoldenPicture(*picture.Image, std::string(WINDOW_GOLDEN_DIR) + "/" + skin.Name + "/" + name + ".png",
                        std::string(skin.Name) + "-" + name);
    ExpectSideBandsBelowTheTitle(picture, ppi);
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, WindowGolden,
                         testing::Combine(testing::ValuesIn(kGoldenSkins), testing::Values(96, 120, 144, 192)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).Name) + "_" +
                                  std::to_string(std::get<1>(test.param));
                         });

}  // namespace
