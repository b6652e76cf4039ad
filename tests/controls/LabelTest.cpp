/*
 * Checks how the skinned label takes its text colour from its parent panel's section, mixes
 * disabled text with that background, and can be left out of hit testing. Also covers the rule for
 * cutting a caption word by word to a height, dropping a manager of its own when that manager is
 * freed, and keeping alpha-mode text opaque. The last test shows that one label failing to resize
 * leaves the others autosizing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ControlsFixture.h"
#include "controls/SkinnedLabel.h"
#include "controls/SkinnedPanel.h"
#include "graphics/DisabledLook.h"
#include "graphics/PixelFill.h"
#include "graphics/WorkBitmapDib.h"

namespace {

class Label : public ControlsFixture {
 protected:
  // Builds the panel with the given section and gives it a window before placing the label on it.
  // The label's font is red, so a skin colour is told apart from its own.
  TsLabel* PlaceLabelOn(const char* Section) {
    panel = Place<TsPanel>(form.get(), {0, 0, 200, 100});
    panel->SkinData().SetSkinSection(Section);
    panel->HandleNeeded();
    TsLabel* label = Place<TsLabel>(panel, {10, 10, 110, 30});
    label->SetCaption("Label");
    label->Font().SetColor(clRed);
    return label;
  }
  TsPanel* panel = nullptr;
};

struct ColourCase {
  const char* Name;
  const char* Section;
  TColor Expected;
};

class LabelColour : public Label, public testing::WithParamInterface<ColourCase> {};

TEST_P(LabelColour, IsTheFontColourOfThePanelsSection) {
  TsLabel* label = PlaceLabelOn(GetParam().Section);
  EXPECT_EQ(label->TextColor(), GetParam().Expected);
  // With the skin colour off, the label falls back to its font's red.
  label->SetUseSkinColor(false);
  EXPECT_EQ(label->TextColor(), clRed);
}

INSTANTIATE_TEST_SUITE_P(Sections, LabelColour,
                         testing::Values(ColourCase{"Black", kBlackPanel, 0xFFFFFF},
                                         ColourCase{"Gradient", kGradientPanel, 0x00FFFF}),
                         [](const testing::TestParamInfo<ColourCase>& c) { return std::string(c.param.Name); });

TEST_F(Label, DisabledTextMixesWithThePanelsBackground) {
  TsLabel* label = PlaceLabelOn(kBlackPanel);
  label->SetEnabled(false);
  // The section's white text is mixed toward the black panel face by the disabled-look blend
  // value.
  EXPECT_EQ(label->TextColor(), MixColors(0xFFFFFF, 0x000000, DisabledLookSettings().BlendValue));
}

TEST_F(Label, TransparentForMouseIsNotHit) {
  TsLabel* label = PlaceLabelOn(kBlackPanel);
  // Point 20,15 lies inside the label's bounds, so it is hit until it is made transparent for the
  // mouse.
  EXPECT_EQ(panel->ControlAtPos({20, 15}, true), label);
  label->SetTransparentForMouse(true);
  EXPECT_EQ(panel->ControlAtPos({20, 15}, true), nullptr);
}

struct CutCase {
  const char* Name;
  const char* Text;
  const char* Shown;
};

class LabelCut : public testing::TestWithParam<CutCase> {};

// Ten characters a line, ten pixels a line, room for two lines.
TEST_P(LabelCut, ShortensWordByWordUntilItFits) {
  // A text's height is its length rounded up to tens. "aaaa bbbb cccc" (14 characters) gives 20
  // and fits. The 24-character text gives 30, and so does it cut to "aaaa bbbb cccc dddd...". Only
  // "aaaa bbbb cccc..." (17 characters, height 20) fits. A text with no blank to cut at, or only a
  // leading one, is returned as it is.
  const auto measure = [](const std::string& text) { return static_cast<int32_t>((text.size() + 9) / 10 * 10); };
  EXPECT_EQ(TsCustomLabel::CutToHeight(GetParam().Text, 20, 10, measure), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelCut,
    testing::Values(CutCase{"Fits", "aaaa bbbb cccc", "aaaa bbbb cccc"},
                    CutCase{"EndsAfterTheLastWholeWord", "aaaa bbbb cccc dddd eeee", "aaaa bbbb cccc..."},
                    CutCase{"OneLongWordIsLeftToTheSystem", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz"},
                    CutCase{"ALeadingBlankEndsTheCutting", " abcdefghijklmnopqrstuvwxyz", " abcdefghijklmnopqrstuvwxyz"}),
    [](const testing::TestParamInfo<CutCase>& c) { return std::string(c.param.Name); });

TEST_F(Label, ForgetsAManagerOfItsOwnWhenItIsFreed) {
  auto* label = Place<TsLabel>(form.get(), {10, 10, 100, 23});
  auto other = MakeFixtureManager();
  label->SetSkinManager(other.get());
  EXPECT_EQ(label->SkinManager(), other.get());
  // Freeing the manager resets the label's pointer to nullptr.
  other.reset();
  EXPECT_EQ(label->SkinManager(), nullptr);
}

// Text written into a surface that keeps an alpha channel must be opaque where
// it stands: plain GDI text clears the alpha and leaves holes in a layered window.
TEST_F(Label, InAlphaModeItsTextKeepsTheSurfaceOpaque) {
  TsLabel* label = PlaceLabelOn(kBlackPanel);
  label->SetCaption("WWWW");
  SendSkinCommandToControl(label, SK_INIT_TRANSPARENCY, TransparencyParam(tmAlpha, 0));
  ASSERT_EQ(label->TranspMode, tmAlpha);
  TacWorkBitmap surface(panel->Width(), panel->Height());
  // The surface starts opaque black, so any pixel with colour was written by painting. GdiFlush
  // makes the batched GDI drawing reach the bitmap before its pixels are read.
  surface.Fill(0xFF000000u);
  panel->PaintControls(WorkBitmapDC(surface));
  GdiFlush();
  int written = 0, seeThrough = 0;
  for (int32_t y = 0; y < surface.Height(); ++y)
    for (int32_t x = 0; x < surface.Width(); ++x) {
      const TacPixel pixel = surface.Row(y)[x];
      // Black pixels are skipped as unwritten, so only drawn pixels are checked for alpha 255.
      if ((pixel & 0xFFFFFFu) == 0) continue;
      ++written;
      if (Alpha(pixel) != 255) ++seeThrough;
    }
  EXPECT_GT(written, 0);
  EXPECT_EQ(seeThrough, 0);
}

// A label whose bounds cannot be set: the failure reaches the caller.
class FailingLabel : public TsLabel {
 public:
  using TsLabel::TsLabel;
  // Throws while Fail is set, before the real bounds change, so the failure reaches whatever asked
  // for the new size.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override {
    if (Fail) throw std::runtime_error("bounds refused");
    TsLabel::SetBounds(left, top, width, height);
  }
  bool Fail = false;
};

// One label failing to fit its text must not stop every other label from fitting theirs.
TEST_F(Label, ALabelThatFailsToFitItsTextLeavesTheOthersAutosizing) {
  auto* failing = Place<FailingLabel>(form.get(), {10, 10, 20, 20});
  auto* other = Place<TsLabel>(form.get(), {10, 40, 20, 20});
  failing->Fail = true;
  // The longer caption makes the label resize itself, and the refused bounds come out of
  // SetCaption as the thrown error.
  EXPECT_THROW(failing->SetCaption("A much longer caption"), std::runtime_error);
  other->SetCaption("A much longer caption");
  // The other label's width must grow past 20 to fit its caption, even after the first label's
  // failure.
  EXPECT_GT(other->Width(), 20);
}

}  // namespace
