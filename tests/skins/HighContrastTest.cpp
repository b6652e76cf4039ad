#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SkinTestData.h"
#include "graphics/Color.h"
#include "loader/OpenedSkin.h"
#include "skin/SkinData.h"

namespace {

struct Rgb {
  uint32_t R, G, B;
};

Rgb FromColor(TColor c) { return {static_cast<uint32_t>(c) & 0xFF, static_cast<uint32_t>(c) >> 8 & 0xFF, static_cast<uint32_t>(c) >> 16 & 0xFF}; }
Rgb FromPixel(TacPixel p) { return {Red(p), Green(p), Blue(p)}; }

double RelativeLuminance(Rgb c) {
  const auto linear = [](uint32_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.R) + 0.7152 * linear(c.G) + 0.0722 * linear(c.B);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ContrastRatio, FollowsTheAccessibilityGuidelinesFormula) {
  EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio({119, 119, 119}, {255, 255, 255}), 4.48, 0.01);
  EXPECT_DOUBLE_EQ(ContrastRatio({10, 20, 30}, {10, 20, 30}), 1.0);
}

// Text on every background it is written on in the main window has at least
// the strict contrast of 7:1: the text colour of each state of each section
// against the section's colour and, for a section drawn from an image, the
// middle of that state's image; the caption against the middle of the title
// in the frame image of its state; the link (the highlight colour) on the panel.
TEST(HighContrastSkin, EveryTextColourOfTheMainWindowHasAContrastOfSevenToOne) {
  constexpr double kStrict = 7.0;
  const auto skin = TacOpenedSkin::FromPath(ArchivePath("HighContrast"), 96, {.ExtendedBorders = true});
  TacSkinData& data = skin->Data();
  const auto section = [&](const char* name) -> const TsGeneralData& {
    const int32_t index = data.GetSkinIndex(name);
    EXPECT_GE(index, 0) << name;
    return *data.Section(std::max(index, 0));
  };
  const auto expectContrast = [&](const std::string& what, Rgb text, Rgb back) {
    const double ratio = ContrastRatio(text, back);
    EXPECT_GE(ratio, kStrict) << what << ": " << ratio << ":1";
  };

  // The palette's label text and main colour, which plain controls take.
  const TsGeneralData& global = section("GLOBALINFO");
  expectContrast("GLOBALINFO", FromColor(global.Props[0].FontColor.Color), FromColor(global.Props[0].Color));

  for (const char* name : {"FORM", "PANEL", "EDIT", "BUTTON", "SELECTION"}) {
    const TsGeneralData& record = section(name);
    ASSERT_GE(record.States, 1) << name;
    for (int32_t state = 0; state < std::min(record.States, 3); ++state) {
      const std::string what = std::string(name) + " state " + std::to_string(state);
      const TsGenState& look = record.Props[static_cast<size_t>(state)];
      const Rgb text = FromColor(look.FontColor.Color);
      expectContrast(what, text, FromColor(look.Color));
      if (!data.IsValidImgIndex(record.BorderIndex)) continue;
      const TsMaskData& face = *data.Mask(record.BorderIndex);
      const TacWorkBitmap& image = face.Bmp ? *face.Bmp : skin->MasterBitmap();
      const int32_t frame = std::min<int32_t>(state, face.ImageCount - 1);
      expectContrast(what + " on its image", text,
                     FromPixel(image.Pixel(face.R.Left + frame * face.Width + face.Width / 2, face.R.Top + face.Height / 2)));
    }
  }

  const TsGeneralData& title = section("FORMTITLE");
  ASSERT_TRUE(data.ShdiTemplate && data.ShdaTemplate);
  const TacWorkBitmap* frames[] = {data.ShdiTemplate.get(), data.ShdaTemplate.get()};
  const char* const captions[] = {"caption state 0", "caption state 1"};
  for (int32_t state = 0; state < 2; ++state) {
    const TacWorkBitmap& frame = *frames[state];
    const TacPixel middle = frame.Pixel(frame.Width() / 2, data.ExContentOffs + data.ExTitleHeight / 2);
    ASSERT_EQ(Alpha(middle), 255u) << "the title is opaque";
    expectContrast(captions[state], FromColor(title.Props[static_cast<size_t>(state)].FontColor.Color),
                   FromPixel(middle));
  }
  expectContrast("link on the panel", FromColor(section("SELECTION").Props[1].Color),
                 FromColor(section("PANEL").Props[0].Color));
}

}  // namespace
