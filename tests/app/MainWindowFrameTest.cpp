// The main window's frame bitmap as the skin lays it out for the
// extended-border window, at 96 and 144 PPI.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/Unit1.h"
#include "base/ErrorBox.h"
#include "forms/SkinProvider.h"
#include "framework/Application.h"
#include "messages/SkinCommand.h"
#include "skin/SkinData.h"

namespace {

// Fixture parameterised by resolution. SetUp shows the form and, away from 96 PPI, scales it from
// 96 to the parameter. It then takes the form's skin provider and the skin data the manager keeps
// for that resolution.
class MainWindowFrame : public testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override {
    // A do-nothing error box, so an error report neither blocks nor fails these tests.
    previousErrorBox = SetErrorBoxProc([](const std::string&, TacBoxKind) {});
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    SetForegroundWindow(form->Handle());
    SetActiveWindow(form->Handle());
    Application().ProcessMessages();
    if (ppi() != 96) {
      // UpdateScale resizes the form. The skin command then tells the provider and controls about
      // the new resolution, and the queue is drained so both are done before measuring.
      form->sSkinManager1->UpdateScale(form.get(), 96, ppi());
      SendSkinCommandToControl(form.get(), SK_PPI_CHANGED, ppi());
      Application().ProcessMessages();
    }
    provider = AskPointer<SK_GET_PROVIDER>(*form);
    // A failed ASSERT in SetUp ends the test before any check runs.
    ASSERT_NE(provider, nullptr);
    // Points into the manager's data for this resolution; it stays valid while the form lives.
    skin = &form->sSkinManager1->CommonSkinData(ppi());
  }
  void TearDown() override {
    // The form goes before the error box is restored, so errors while closing are still swallowed.
    form.reset();
    SetErrorBoxProc(previousErrorBox);
  }
  int32_t ppi() const { return GetParam(); }
  // MulDiv rounds to the nearest pixel. At 144 PPI, 262 becomes 393 and 102 becomes 153.
  int32_t Scaled(int32_t value) const { return MulDiv(value, ppi(), 96); }
  // Sets the frame's active flag and marks the cache dirty, so PaintAll redraws it instead of
  // keeping the last image. The returned reference is the provider's single cache bitmap, so the
  // next Frame call overwrites what it shows.
  const TacWorkBitmap& Frame(int32_t active) {
    provider->Frame().State.FormActive = active;
    provider->SkinData().MarkCacheDirty();
    EXPECT_TRUE(provider->Frame().Painter.PaintAll());
    return *provider->SkinData().CacheBmp();
  }
  const TsMaskData& ExBorder() const { return *skin->Mask(skin->ExBorder); }

  std::unique_ptr<TForm1> form;
  TsSkinProvider* provider = nullptr;
  TacSkinData* skin = nullptr;
  TacErrorBoxProc previousErrorBox;
};

// Scaling keeps the stored client size in the new resolution's pixels, whatever
// frame the skin gives the window.
TEST_P(MainWindowFrame, ScaledClientAreaIsTheStoredOne) {
  RECT client{};
  GetClientRect(form->Handle(), &client);
  // At 96 PPI the client area is 262 by 102. At 144 PPI it is 393 by 153.
  EXPECT_EQ(client.right, Scaled(262));
  EXPECT_EQ(client.bottom, Scaled(102));
}

TEST_P(MainWindowFrame, HasTheSkinsMetrics) {
  const TRect shadow = provider->Frame().Model.ShadowSize();
  // The skin's content offset is used as the shadow on all four sides.
  EXPECT_EQ(shadow, (TRect{skin->ExContentOffs, skin->ExContentOffs, skin->ExContentOffs, skin->ExContentOffs}));
  EXPECT_EQ(provider->Frame().Model.BorderWidth(), skin->ExBorderWidth);
  EXPECT_EQ(provider->Frame().Model.CaptionHeight(), skin->ExTitleHeight);
  RECT window{};
  GetWindowRect(form->Handle(), &window);
  const int32_t b = provider->Frame().Model.BorderWidth(), f = provider->Frame().Model.SystemFrameWidth(), c = provider->Frame().Model.SystemCaptionHeight();
  const TSize size = provider->Frame().Model.FrameBitmapSize();
  // On each side the skin border replaces the system frame, and the shadow is added outside it. b,
  // f and c are the skin border, the system frame width and the system caption height.
  EXPECT_EQ(size.cx, window.right - window.left + 2 * (b - f) + shadow.Left + shadow.Right);
  // Vertically the skin title replaces the system caption and top frame, the bottom border
  // replaces the bottom frame, and shadow is added above and below.
  EXPECT_EQ(size.cy, window.bottom - window.top + (skin->ExTitleHeight - c - f) + (b - f) + shadow.Top + shadow.Bottom);
  EXPECT_EQ(provider->Frame().Model.OffsetX(), b + shadow.Left);
  EXPECT_EQ(provider->Frame().Model.OffsetY(), skin->ExTitleHeight + shadow.Top);
  if (ppi() == 96) {
    // The Part's own numbers for the stored skin.
    EXPECT_EQ(shadow, (TRect{14, 14, 14, 14}));
    EXPECT_EQ(size.cx, 298);
    EXPECT_EQ(size.cy, 166);
    EXPECT_EQ(provider->Frame().Model.OffsetX(), 18);
    EXPECT_EQ(provider->Frame().Model.OffsetY(), 46);
  }
  // The client area of the bitmap is the client area of the window.
  EXPECT_EQ(size.cx - provider->Frame().Model.OffsetX() - b - shadow.Right, form->ClientWidth());
  EXPECT_EQ(size.cy - provider->Frame().Model.OffsetY() - b - shadow.Bottom, form->ClientHeight());
}

TEST_P(MainWindowFrame, LaysOutTheIconCaptionAndOneCloseButton) {
  const TacWorkBitmap& frame = Frame(1);
  const int32_t left = provider->Frame().Model.BorderWidth() + provider->Frame().Model.ShadowSize().Left;
  const int32_t icon = Scaled(16);
  // The centre line is half the title height below the top shadow, moved by the skin's centre
  // offset. At 96 PPI it is 29, which is the icon's top of 21 plus half of 16.
  EXPECT_EQ(provider->Frame().Model.VCenter,
            provider->Frame().Model.ShadowSize().Top + skin->ExTitleHeight - skin->ExTitleHeight / 2 + skin->ExCenterOffs);
  // The icon is 16 pixels scaled, placed Spacing to the right of the border and centred on
  // VCenter. At 96 PPI it starts at 18 + 4 = 22.
  EXPECT_EQ(provider->Frame().Model.IconRect, (TRect{left + skin->Spacing, provider->Frame().Model.VCenter - icon / 2, left + skin->Spacing + icon,
                                         provider->Frame().Model.VCenter - icon / 2 + icon}));
  EXPECT_EQ(provider->Frame().Model.CaptionRect.Left, provider->Frame().Model.IconRect.Right + skin->Spacing);
  const TsMaskData& close = *skin->Mask(skin->TitleGlyphs[tgClose]);
  const TRect button = provider->Frame().Model.ButtonClose.cpRect;
  // With only the system menu icon set, the close button uses the glyph for a button standing
  // alone, and maximise and minimise stay hidden.
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpGlyphType, tgCloseAlone);
  EXPECT_EQ(button.Width(), close.Width);
  EXPECT_EQ(button.Height(), close.Height);
  // The button's right edge touches the right border. At 96 PPI that is 298 - 4 - 14 = 280, and
  // its top is 29 - 24 / 2 = 17.
  EXPECT_EQ(button.Right, frame.Width() - provider->Frame().Model.BorderWidth() - provider->Frame().Model.ShadowSize().Right);
  EXPECT_EQ(button.Top, provider->Frame().Model.VCenter - close.Height / 2);
  EXPECT_EQ(provider->Frame().Model.ButtonMax.cpState, TacTitleButtonState::Hidden);
  EXPECT_EQ(provider->Frame().Model.ButtonMin.cpState, TacTitleButtonState::Hidden);
  if (ppi() == 96) {
    EXPECT_EQ(provider->Frame().Model.IconRect, (TRect{22, 21, 38, 37}));
    EXPECT_EQ(provider->Frame().Model.CaptionRect.Left, 42);
    EXPECT_EQ(button, (TRect{256, 17, 280, 41}));
  }
}

// The title strip and the corners are the border image's active half where
// nothing lies over them: corners 1:1, the top band stretched between them.
TEST_P(MainWindowFrame, TakesTheTitleStripAndCornersFromTheBorderImage) {
  const TacWorkBitmap& frame = Frame(1);
  const TacWorkBitmap& active = *skin->ShdaTemplate;
  const TsMaskData& m = ExBorder();
  const int32_t w = frame.Width();
  // Three corner pixels are copied 1:1: top-left, top-right counted from the right edge, and
  // bottom-left counted from the bottom.
  EXPECT_EQ(frame.Pixel(2, 2), active.Pixel(2, 2));
  EXPECT_EQ(frame.Pixel(w - 3, 5), active.Pixel(active.Width() - 3, 5));
  EXPECT_EQ(frame.Pixel(3, frame.Height() - 2), active.Pixel(3, active.Height() - 2));
  // A column of the top band between the caption and the close button.
  const int32_t x = provider->Frame().Model.ButtonClose.cpRect.Left - 3;
  // The top band's middle is stretched linearly between the WL and WR margins, and integer
  // division truncates. Frame column x comes from template column WL + (x - WL) × template middle
  // width ÷ frame middle width.
  const int32_t source = m.WL + (x - m.WL) * (active.Width() - m.WL - m.WR) / (w - m.WL - m.WR);
  // The rows checked are the first row below the shadow, two rows further down, and the last row
  // above the client area.
  for (const int32_t y : {provider->Frame().Model.ShadowSize().Top, provider->Frame().Model.ShadowSize().Top + 2, provider->Frame().Model.OffsetY() - 1})
    EXPECT_EQ(frame.Pixel(x, y), active.Pixel(source, y)) << "row " << y;
}

TEST_P(MainWindowFrame, ActiveAndInactiveLookTheirOwn) {
  const TacWorkBitmap& active = Frame(1);
  const TacWorkBitmap& inactiveTemplate = *skin->ShdiTemplate;
  const TRect caption = provider->Frame().Model.CaptionRect;
  const TRect button = provider->Frame().Model.ButtonClose.cpRect;
  // Brightness is the sum of R, G and B, and the largest over the rectangle is taken. Anti-aliased
  // text reaches its full colour only at its brightest pixels.
  const auto brightest = [](const TacWorkBitmap& image, const TRect& r) {
    uint32_t best = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        best = std::max(best, Red(image.Pixel(x, y)) + Green(image.Pixel(x, y)) + Blue(image.Pixel(x, y)));
    return best;
  };
  const TsGeneralData& title = *skin->Section(skin->GetSkinIndex("FORMTITLE"));
  const TColor hot = ColorToRGB(title.Props[1].FontColor.Color), plain = ColorToRGB(title.Props[0].FontColor.Color);
  // Adds the three low bytes of the colour. The sum does not depend on their order.
  const auto sum = [](TColor c) { return static_cast<uint32_t>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)); };
  // Anti-aliased text reaches its colour within a step of rounding.
  EXPECT_NEAR(brightest(active, caption), sum(hot), 6) << "the caption is white while active";
  // The active button's pixels are copied now, because Frame(0) repaints the same cache bitmap.
  std::vector<TacPixel> activeButton;
  for (int32_t y = button.Top; y < button.Bottom; ++y)
    for (int32_t x = button.Left; x < button.Right; ++x) activeButton.push_back(active.Pixel(x, y));

  const TacWorkBitmap& inactive = Frame(0);
  EXPECT_NEAR(brightest(inactive, caption), sum(plain), 6) << "and the title's inactive colour when not";
  EXPECT_EQ(inactive.Pixel(2, 2), inactiveTemplate.Pixel(2, 2)) << "from the other half of the image";
  size_t differ = 0;
  // i walks the button row by row, in the same order activeButton was filled.
  for (int32_t y = button.Top, i = 0; y < button.Bottom; ++y)
    for (int32_t x = button.Left; x < button.Right; ++x, ++i)
      if (inactive.Pixel(x, y) != activeButton[static_cast<size_t>(i)]) ++differ;
  // At least one pixel of the button must differ between the two states.
  EXPECT_GT(differ, 0u) << "the glyph is half opaque on an inactive frame";
}

// The caption's row: centred on the title's centre line, which holds the
// skin's centre offset once.
TEST_P(MainWindowFrame, PutsTheCaptionOnTheTitlesCentreLine) {
  const TacWorkBitmap& frame = Frame(1);
  const TRect text = provider->Frame().Model.CaptionRect;
  // The caption rectangle sits one pixel above being centred on VCenter, and VCenter includes
  // ExCenterOffs once.
  EXPECT_EQ(text.Top, provider->Frame().Model.VCenter - text.Height() / 2 - 1);
  int32_t first = -1, last = -1;
  const TsGeneralData& title = *skin->Section(skin->GetSkinIndex("FORMTITLE"));
  const TacPixel white = PixelOfColor(ColorToRGB(title.Props[1].FontColor.Color));
  // Per-channel tolerance of 8 for anti-aliased edges.
  const auto within8 = [](uint32_t a, uint32_t b) { return (a > b ? a - b : b - a) <= 8; };
  // Only the rows above the client area and the caption's columns are scanned. first and last
  // record the top and bottom rows holding near-white pixels.
  for (int32_t y = 0; y < provider->Frame().Model.OffsetY(); ++y)
    for (int32_t x = text.Left; x < text.Right; ++x)
      if (const TacPixel p = frame.Pixel(x, y);
          within8(Red(p), Red(white)) && within8(Green(p), Green(white)) && within8(Blue(p), Blue(white))) {
        if (first < 0) first = y;
        last = y;
      }
  ASSERT_GE(first, 0) << "the caption is drawn";
  EXPECT_GE(first, text.Top);
  EXPECT_LT(last, text.Bottom);
  if (ppi() == 96) {
    // 29 is VCenter at 96 PPI: shadow 14 plus half of the 32-pixel title, with the centre offset
    // applied.
    EXPECT_EQ(text.Top, 29 - text.Height() / 2 - 1);
  }
}

// The instances are named Ppi96 and Ppi144.
INSTANTIATE_TEST_SUITE_P(Resolutions, MainWindowFrame, testing::Values(96, 144),
                         [](const testing::TestParamInfo<int32_t>& c) { return "Ppi" + std::to_string(c.param); });

}  // namespace
