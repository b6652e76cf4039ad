// What a skinned button paints besides its face: the image list's glyph for
// its state, the split button's drop-down area and the command link's hint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "../core/FixturePng.h"
#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedPanel.h"
#include "framework/ImageList.h"
#include "framework/Messages.h"
#include "graphics/AlphaOps.h"
#include "graphics/WorkBitmapDib.h"
#include "messages/SkinCommand.h"
#include "skin/SkinData.h"

namespace {

constexpr TacPixel kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kYellow = 0xFFFFFF00u;

// 252 x 23 button whose 16 x 16 glyph sits left at (6, 3); list images: red,
// green (hot), blue (pressed), yellow (disabled).
// The list's images are drawn with the drawing core's alpha arithmetic, which
// may lose one step of a channel.
testing::AssertionResult Near(TacPixel actual, TacPixel expected) {
  for (const int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 2)
      return testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
  return testing::AssertionSuccess();
}

class ButtonGlyph : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    panel = Place<TsPanel>(form.get(), {0, 0, 300, 100});
    panel->HandleNeeded();
    button = Place<TsButton>(panel, {10, 10, 262, 33});
    button->SetCaption("Glyph");
    button->HandleNeeded();
    images = new TCustomImageList(form.get());
    for (const TacPixel color : {kRed, kGreen, kBlue, kYellow}) {
      TacWorkBitmap image(16, 16);
      image.Fill(color);
      images->Add(image);
    }
    button->SetImages(images);
    button->SetImageIndex(0);
  }
  TacPixel Painted(int32_t x, int32_t y) {
    button->SkinData().MarkCacheDirty();
    EXPECT_TRUE(button->PrepareCache());
    return button->SkinData().CacheBmp()->Pixel(x, y);
  }
  TacPixel GlyphCentre() { return Painted(14, 11); }

  TsPanel* panel = nullptr;
  TsButton* button = nullptr;
  TCustomImageList* images = nullptr;
};

struct StateCase {
  const char* Name;
  std::function<void(TsButton&)> Set;
  TacPixel Centre;
};

class ButtonGlyphState : public ButtonGlyph, public testing::WithParamInterface<StateCase> {};

TEST_P(ButtonGlyphState, PaintsTheImageOfTheState) {
  button->SetHotImageIndex(1);
  button->SetPressedImageIndex(2);
  button->SetDisabledImageIndex(3);
  button->SetDisabledKind(0);
  GetParam().Set(*button);
  EXPECT_TRUE(Near(GlyphCentre(), GetParam().Centre));
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonGlyphState,
    testing::Values(StateCase{"Normal", [](TsButton&) {}, kRed},
                    StateCase{"Hot", [](TsButton& b) { b.SkinData().SetMouseAbove(true); }, kGreen},
                    StateCase{"Down", [](TsButton& b) { b.SetDown(true); }, kBlue},
                    StateCase{"Disabled", [](TsButton& b) { b.SetEnabled(false); }, kYellow},
                    StateCase{"HotOutsideTheListFallsBack",
                              [](TsButton& b) { b.SetHotImageIndex(9), b.SkinData().SetMouseAbove(true); }, kRed},
                    StateCase{"DefaultButtonTakesTheSelectedImage",
                              [](TsButton& b) { b.SetSelectedImageIndex(2), b.SetDefault(true); }, kBlue}),
    [](const testing::TestParamInfo<StateCase>& c) { return std::string(c.param.Name); });

TEST_F(ButtonGlyph, NoValidImageIndexMeansNoGlyphAndTheCaptionTakesItsPlace) {
  const TacPixel withGlyph = GlyphCentre();
  button->SetImageIndex(4);
  EXPECT_EQ(button->CurrentImageIndex(1), -1);
  EXPECT_FALSE(Near(GlyphCentre(), withGlyph));
  EXPECT_EQ(button->Geometry(0).Glyph, TSize{});
}

TEST_F(ButtonGlyph, ReadingFromTheRightPutsTheGlyphOnTheRight) {
  button->SetBiDiMode(TBiDiMode::bdRightToLeft);
  EXPECT_TRUE(Near(Painted(252 - 14, 11), kRed));
  EXPECT_FALSE(Near(Painted(14, 11), kRed));
}

TEST_F(ButtonGlyph, AFreedImageListIsForgotten) {
  delete images;
  EXPECT_EQ(button->Images(), nullptr);
  EXPECT_FALSE(Near(GlyphCentre(), kRed));
}

TEST_F(ButtonGlyph, TheGlyphGrowsWithTheResolution) {
  manager->UpdateScale(form.get(), 96, 192);
  SendSkinCommandToControl(button, SK_PPI_CHANGED, 192);
  button->SetBounds(10, 10, 252, 40);
  // 32 x 32 at (6, 4): its far corner is red too.
  EXPECT_TRUE(Near(Painted(6 + 31, 4 + 31), kRed));
  EXPECT_FALSE(Near(Painted(6 + 33, 4 + 16), kRed));
}

TEST_F(ButtonGlyph, TheSplitAreaHasALineAndAnArrowInTheFontColour) {
  button->SetImages(nullptr);
  button->SetStyle(TButtonStyle::bsSplitButton);
  const TsGeneralData& section = *button->SkinData().Section();
  const TColor font = ColorToRGB(section.Props[0].FontColor.Color);
  const TacPixel line = Painted(252 - 16 + 1, 11);
  EXPECT_EQ(line & 0xFFFFFFu, MakePixel(GetRValue(font), GetGValue(font), GetBValue(font), 0));
  // The arrow's widest row, in the middle of the 16-pixel area.
  EXPECT_EQ(Painted(252 - 8, 11) & 0xFFFFFFu, line & 0xFFFFFFu);
  // A push button of the same size has neither.
  button->SetStyle(TButtonStyle::bsPushButton);
  EXPECT_NE(Painted(252 - 16 + 1, 11) & 0xFFFFFFu, line & 0xFFFFFFu);
}

// Without a skin the button draws the framework look, and a split button its
// line and arrow there too, in the font's colour.
TEST_F(ButtonGlyph, WithoutASkinTheSplitAreaHasALineAndAnArrowToo) {
  button->SetImages(nullptr);
  button->SetCaption("Split");
  button->Font().SetColor(clRed);
  button->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_REMOVED), SkinManagerParam(manager.get()));
  ASSERT_FALSE(button->SkinData().Skinned());
  const TRect area{252 - 16, 0, 252, 23};
  auto redInArea = [&](TButtonStyle Style, const char* Name) {
    button->SetStyle(Style);
    TacWorkBitmap drawn(252, 23);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = button->Handle();
    item.hDC = WorkBitmapDC(drawn);
    item.rcItem = {0, 0, 252, 23};
    button->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    GdiFlush();
    // The system leaves no alpha; the picture shows what the screen would.
    SetAlphaRect(drawn, drawn.BoundsRect(), 255, {}, clNone);
    SaveFixturePng(drawn, Name);
    std::pair<int, int> lineAndArrow{0, 0};
    for (int32_t y = 0; y < 23; ++y)
      for (int32_t x = area.Left; x < area.Right; ++x)
        if ((drawn.Pixel(x, y) & 0xFFFFFFu) == 0xFF0000u) ++(x == area.Left + 1 ? lineAndArrow.first : lineAndArrow.second);
    return lineAndArrow;
  };
  // The line from y = 4 to height - 4; the arrow 5 + 3 + 1 pixels at 96 PPI.
  EXPECT_EQ(redInArea(TButtonStyle::bsSplitButton, "UnskinnedSplitButton"), std::make_pair(23 - 8, 9));
  EXPECT_EQ(redInArea(TButtonStyle::bsPushButton, "UnskinnedPushButton"), std::make_pair(0, 0));
}

// Pure red pixels in the rows [Top, Bottom) of the button's cache.
int RedPixels(const TacWorkBitmap& cache, int32_t top, int32_t bottom) {
  int count = 0;
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = 0; x < cache.Width(); ++x) {
      const TacPixel p = cache.Pixel(x, y);
      count += Red(p) > 200 && Green(p) < 60 && Blue(p) < 60;
    }
  return count;
}

TEST_F(ButtonGlyph, ACommandLinksHintIsWrittenBelowItsTitleInItsOwnFontOnlyWhenAsked) {
  button->SetImages(nullptr);
  button->SetBounds(10, 10, 252, 60);
  button->SetStyle(TButtonStyle::bsCommandLink);
  button->SetCommandLinkHint("A second line");
  button->CommandLinkFont().SetColor(clRed);
  Painted(0, 0);
  EXPECT_EQ(RedPixels(*button->SkinData().CacheBmp(), 0, 60), 0);
  button->SetCustomCommandLinkFont(true);
  Painted(0, 0);
  EXPECT_EQ(RedPixels(*button->SkinData().CacheBmp(), 0, 28), 0);
  EXPECT_GT(RedPixels(*button->SkinData().CacheBmp(), 28, 60), 10);
}

}  // namespace

namespace {

// A control read from the right and aligned to the left looks like the same
// control read from the left and aligned to the right (for text without
// punctuation, which reads the same both ways).
class RightToLeft : public ControlsFixture {
 protected:
  template <class T>
  std::vector<TacPixel> Image(TWinControl* parent, T* control) {
    parent->HandleNeeded();
    control->HandleNeeded();
    control->SkinData().MarkCacheDirty();
    EXPECT_TRUE(control->PrepareCache());
    const TacWorkBitmap& cache = *control->SkinData().CacheBmp();
    return {cache.Row(0), cache.Row(0) + static_cast<ptrdiff_t>(cache.Width()) * cache.Height()};
  }
};

TEST_F(RightToLeft, MirrorsThePanelsCaptionAndTheFieldsText) {
  auto* plain = Place<TsPanel>(form.get(), {0, 0, 200, 40});
  plain->SetCaption("Caption");
  plain->SetAlignment(TAlignment::taLeftJustify);
  const std::vector<TacPixel> left = Image(form.get(), plain);
  plain->SetBiDiMode(TBiDiMode::bdRightToLeft);
  const std::vector<TacPixel> mirrored = Image(form.get(), plain);
  EXPECT_NE(mirrored, left);
  plain->SetBiDiMode(TBiDiMode::bdLeftToRight);
  plain->SetAlignment(TAlignment::taRightJustify);
  EXPECT_EQ(Image(form.get(), plain), mirrored);

  plain->SetBounds(0, 0, 200, 80);
  auto* field = Place<TsEdit>(plain, {10, 10, 150, 21});
  field->SetText("Text");
  field->SetAlignment(TAlignment::taRightJustify);
  const std::vector<TacPixel> right = Image(plain, field);
  field->SetAlignment(TAlignment::taLeftJustify);
  field->SetBiDiMode(TBiDiMode::bdRightToLeft);
  EXPECT_EQ(Image(plain, field), right);
}

}  // namespace
