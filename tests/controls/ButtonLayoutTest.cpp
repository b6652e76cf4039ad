// Where a button's glyph and caption go, for each image place and style.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/ButtonLayout.h"

namespace {

// One change to the base geometry and the glyph rectangle and caption area it must produce, each
// as left, top, right, bottom.
struct LayoutCase {
  const char* Name;
  std::function<void(TacButtonGeometry&)> Change;
  TRect Glyph, Area;
};

// A 200 x 40 button with a 6-pixel content margin and a 16 x 16 glyph at 96 PPI.
TacButtonGeometry Base() {
  TacButtonGeometry g;
  g.Width = 200;
  g.Height = 40;
  g.ContentMargin = 6;
  g.Glyph = {16, 16};
  return g;
}

class ButtonLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ButtonLayout, PlacesTheGlyphAndLeavesTheRestToTheCaption) {
  TacButtonGeometry g = Base();
  GetParam().Change(g);
  // Left case: the glyph starts at the 6-pixel margin and is centred vertically, (40 - 16) / 2 =
  // 12, giving {6, 12, 22, 28}; the caption starts one margin after it, at 22 + 6 = 28, and ends
  // at 200 - 6 = 194.
  EXPECT_EQ(GlyphRect(g), GetParam().Glyph);
  EXPECT_EQ(CaptionArea(g), GetParam().Area);
}

using A = TImageAlignment;
// Margins {3, 2, 4, 0} move the glyph to 6 + 3 = 9 and the caption to 25 + 4 + 6 = 35. A split
// button keeps 16 pixels free at 96 PPI, so the right glyph ends at 200 - 16 - 6 = 178. At 144 PPI
// the drop-down grows to 24 and the gap after the glyph to 9, giving 30 + 9 = 39 and 176 - 6 =
// 170.
INSTANTIATE_TEST_SUITE_P(
    Places, ButtonLayout,
    testing::Values(
        LayoutCase{"NoGlyph", [](auto& g) { g.Glyph = {}; }, {}, {6, 0, 194, 40}},
        LayoutCase{"Left", [](auto&) {}, {6, 12, 22, 28}, {28, 0, 194, 40}},
        LayoutCase{"LeftWithMargins", [](auto& g) { g.ImageMargins = {3, 2, 4, 0}; }, {9, 12, 25, 28}, {35, 0, 194, 40}},
        LayoutCase{"Right", [](auto& g) { g.Alignment = A::iaRight; }, {178, 12, 194, 28}, {6, 0, 172, 40}},
        LayoutCase{"LeftReadFromTheRight", [](auto& g) { g.RightToLeft = true; }, {178, 12, 194, 28}, {6, 0, 172, 40}},
        LayoutCase{"RightReadFromTheRight", [](auto& g) { g.Alignment = A::iaRight, g.RightToLeft = true; },
                   {6, 12, 22, 28}, {28, 0, 194, 40}},
        LayoutCase{"Top", [](auto& g) { g.Alignment = A::iaTop; }, {92, 6, 108, 22}, {6, 22, 194, 40}},
        LayoutCase{"Bottom", [](auto& g) { g.Alignment = A::iaBottom; }, {92, 18, 108, 34}, {6, 0, 194, 18}},
        LayoutCase{"Centre", [](auto& g) { g.Alignment = A::iaCenter; }, {92, 12, 108, 28}, {6, 0, 194, 40}},
        LayoutCase{"SplitKeepsTheDropDownAreaFree", [](auto& g) { g.Alignment = A::iaRight, g.Split = true; },
                   {162, 12, 178, 28}, {6, 0, 156, 40}},
        LayoutCase{"PressedAndShifted", [](auto& g) { g.Shifted = true; }, {7, 13, 23, 29}, {29, 1, 195, 41}},
        LayoutCase{"CommandLink", [](auto& g) { g.CommandLink = true; }, {6, 6, 22, 22}, {28, 6, 194, 34}},
        LayoutCase{"CommandLinkReadFromTheRight", [](auto& g) { g.CommandLink = true, g.RightToLeft = true; },
                   {178, 6, 194, 22}, {6, 6, 172, 34}},
        LayoutCase{"At144PPI", [](auto& g) { g.PPI = 144, g.Glyph = {24, 24}, g.Split = true; }, {6, 8, 30, 32},
                   {39, 0, 170, 40}}),
    [](const testing::TestParamInfo<LayoutCase>& c) { return std::string(c.param.Name); });

TEST(ButtonCaption, IsCentredVerticallyAndPlacedByTheHorizontalFlag) {
  TacButtonGeometry g = Base();
  // The caption is centred vertically, (40 - 14) / 2 = 13, inside the area 28..194 left by the
  // glyph; centred, it starts at 28 + (166 - 50) / 2 = 86, and set right it starts at 194 - 50 =
  // 144.
  EXPECT_EQ(PlaceCaption(g, {50, 14}, DT_CENTER), (TRect{86, 13, 136, 27}));
  EXPECT_EQ(PlaceCaption(g, {50, 14}, DT_LEFT), (TRect{28, 13, 78, 27}));
  EXPECT_EQ(PlaceCaption(g, {50, 14}, DT_RIGHT), (TRect{144, 13, 194, 27}));
  // Wider than the area: cut to it.
  EXPECT_EQ(PlaceCaption(g, {500, 14}, DT_CENTER), (TRect{28, 13, 194, 27}));
  g.CommandLink = true;
  // A command link puts the caption at the content margin's top, 6, instead of centring it.
  EXPECT_EQ(PlaceCaption(g, {50, 14}, DT_LEFT), (TRect{28, 6, 78, 20}));
}

TEST(ButtonCaption, ASplitButtonsDropDownAreaScalesWithTheResolution) {
  TacButtonGeometry g = Base();
  EXPECT_EQ(DropDownRect(g), TRect{});
  g.Split = true;
  EXPECT_EQ(DropDownRect(g), (TRect{184, 0, 200, 40}));
  g.PPI = 192;
  // The drop-down area is 16 pixels wide at 96 PPI and 32 at 192, always at the button's right
  // edge and over its full height.
  EXPECT_EQ(DropDownRect(g), (TRect{168, 0, 200, 40}));
}

}  // namespace
