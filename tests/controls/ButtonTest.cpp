/*
 * Tests for the skinned button: which state index it paints for the default and down looks, when
 * the dotted focus frame appears in its cached image, how Space ends the hover fade, and how its
 * own properties are read from a text definition. The image list's size checks and the
 * border-corner transparency test are also here. The Button fixture puts a panel on the form and a
 * captioned button on the panel, and creates both window handles so that caches and messages work
 * before the form is shown. The parameterised suites either reuse that fixture or stand alone with
 * tables of cases.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedControls.h"
#include "controls/SkinnedPanel.h"
#include "framework/DefinitionReader.h"
#include "framework/ImageList.h"
#include "graphics/BlockCopy.h"
#include "skin/SkinMasks.h"

namespace {

class Button : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    // Place makes the control owned by the form and turns right and bottom into a size.
    // HandleNeeded creates the window now, before the button is placed on it.
    panel = Place<TsPanel>(form.get(), {0, 0, 300, 100});
    panel->HandleNeeded();
    // The bounds give a 252 x 23 button, because Place takes right - left and bottom - top.
    button = Place<TsButton>(panel, {10, 10, 262, 33});
    button->SetCaption("Button");
    button->HandleNeeded();
  }
  TsPanel* panel = nullptr;
  TsButton* button = nullptr;
};

// A default button's state is 3. With the three-state BUTTON section it is painted with state 1,
// and only a four-state section paints state 3 itself.
TEST_F(Button, TheDefaultLookNeedsFourStates) {
  EXPECT_EQ(button->PaintedState(), 0);
  button->SetDefault(true);
  EXPECT_EQ(button->CurrentState(), 3);
  EXPECT_EQ(button->PaintedState(), 1);  // the stored BUTTON has three
  button->SkinData().SetSkinSection(kFourStates);
  EXPECT_EQ(button->PaintedState(), 3);
}

// Pressed (2) outranks the hot state given by the mouse being above. Once it is released, the
// mouse still above gives 1.
TEST_F(Button, DownPaintsPressedWhateverTheMouse) {
  button->SetDown(true);
  EXPECT_EQ(button->CurrentState(), 2);
  button->SkinData().SetMouseAbove(true);
  EXPECT_EQ(button->CurrentState(), 2);
  button->SetDown(false);
  EXPECT_EQ(button->CurrentState(), 1);
}

// ShowFocus is the button's own setting and ManagerShowsFocusRect is the manager's button option.
// Drawn is whether the frame is expected to appear.
struct FocusCase {
  const char* Name;
  bool ShowFocus;
  const char* Caption;
  bool ManagerShowsFocusRect;
  bool Drawn;
};

class ButtonFocus : public Button, public testing::WithParamInterface<FocusCase> {};

// The focused look with and without the dotted frame differ only where the frame is.
TEST_P(ButtonFocus, TheDottedFrameNeedsShowFocusAndACaption) {
  // The button must really hold the keyboard focus, or the focused look is never drawn and every
  // case would show no frame.
  form->Show();
  button->SetFocus();
  ASSERT_EQ(GetFocus(), button->Handle());
  button->SetCaption(GetParam().Caption);
  manager->ButtonsOptions().ShowFocusRect = GetParam().ManagerShowsFocusRect;
  // The reference image is rendered without the frame. Its pixels are copied out, because the next
  // PrepareCache may draw into the same cache bitmap.
  button->SetShowFocus(false);
  ASSERT_TRUE(button->PrepareCache());
  const TacWorkBitmap& cache = *button->SkinData().CacheBmp();
  auto without = NewWorkBitmap(cache);
  CopyPixels(*without, {0, 0}, cache, cache.BoundsRect());
  button->SetShowFocus(GetParam().ShowFocus);
  ASSERT_TRUE(button->PrepareCache());
  const TacWorkBitmap& with = *button->SkinData().CacheBmp();
  // A real frame changes more than 20 pixels. Fewer than that counts as no frame.
  int differing = 0;
  for (int32_t y = 0; y < with.Height(); ++y)
    for (int32_t x = 0; x < with.Width(); ++x) differing += with.Pixel(x, y) != without->Pixel(x, y);
  EXPECT_EQ(differing > 20, GetParam().Drawn) << differing << " pixels differ";
}

// The lambda turns each case's Name into the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonFocus,
                         testing::Values(FocusCase{"Shown", true, "Button", true, true},
                                         // Without a framework visual style the manager's option does not hide it.
                                         FocusCase{"ShownWhateverTheManagersOption", true, "Button", false, true},
                                         FocusCase{"NotWithoutShowFocus", false, "Button", true, false},
                                         FocusCase{"NotWithoutCaption", true, "", true, false}),
                         [](const testing::TestParamInfo<FocusCase>& c) { return std::string(c.param.Name); });

// Leaving and then entering starts the hover fade. Only a Space sent as a dialog character ends
// it, while any other character leaves it running.
TEST_F(Button, SpaceOnTheFocusedButtonStopsTheFadeAndShowsTheImageAtOnce) {
  form->Show();
  button->SetFocus();
  button->Perform(CM_MOUSELEAVE, 0, 0);
  button->Perform(CM_MOUSEENTER, 0, 0);
  ASSERT_TRUE(button->SkinData().IsAnimating());
  button->Perform(CM_DIALOGCHAR, L'x', 0);
  EXPECT_TRUE(button->SkinData().IsAnimating()) << "another key leaves the fade alone";
  button->Perform(CM_DIALOGCHAR, L' ', 0);
  EXPECT_FALSE(button->SkinData().IsAnimating());
}

// RegisterSkinnedControls lets the reader create a TsButton from its class name in the text. Each
// property read is then checked through the button's getters.
TEST(ButtonDefinition, ReadsTheButtonsOwnProperties) {
  RegisterSkinnedControls();
  TForm form(nullptr);
  ReadComponentFromText(form,
                        "object Form1: TForm\n"
                        "  object Images1: TImageList\n"
                        "    Width = 24\n"
                        "    Height = 20\n"
                        "  end\n"
                        "  object Button1: TsButton\n"
                        "    Style = bsCommandLink\n"
                        "    CommandLinkHint = \"Second line\"\n"
                        "    CustomCommandLinkFont = True\n"
                        "    CommandLinkFont.Color = clRed\n"
                        "    DisabledKind = [dkGrayed]\n"
                        "    Reflected = True\n"
                        "    ImageIndex = 2\n"
                        "    HotImageIndex = 3\n"
                        "    ImageAlignment = iaTop\n"
                        "    ElevationRequired = True\n"
                        "    BiDiMode = bdRightToLeft\n"
                        "  end\n"
                        "end\n",
                        "Gallery");
  // dynamic_cast gives null for a component that is missing or of another class. The ASSERT stops
  // the test before either pointer is dereferenced.
  auto* images = dynamic_cast<TCustomImageList*>(form.FindComponent("Images1"));
  auto* button = dynamic_cast<TsButton*>(form.FindComponent("Button1"));
  ASSERT_TRUE(images && button);
  // At 144 the 24 x 20 list scales by 144/96 = 1.5, which gives 36 x 30.
  EXPECT_EQ(images->SizeAt(144), (TSize{36, 30}));
  EXPECT_EQ(button->Style(), TButtonStyle::bsCommandLink);
  EXPECT_EQ(button->CommandLinkHint(), "Second line");
  EXPECT_TRUE(button->CustomCommandLinkFont());
  EXPECT_EQ(button->CommandLinkFont().Color(), clRed);
  EXPECT_EQ(button->DisabledKind(), dkGrayed);
  EXPECT_TRUE(button->Reflected());
  EXPECT_EQ(button->ImageIndex(), 2);
  EXPECT_EQ(button->HotImageIndex(), 3);
  EXPECT_EQ(button->ImageAlignment(), TImageAlignment::iaTop);
  EXPECT_TRUE(button->ElevationRequired());
  // bdRightToLeft in the text shows up as right-to-left reading.
  EXPECT_TRUE(button->UseRightToLeftReading());
}

// A zero side or one above MaxSide is refused, and so is an image whose height differs from the
// list's. A refused image leaves the list empty. Changing the size drops the images already held.
TEST(ImageList, RefusesImagesAndSizesThatDoNotFit) {
  TCustomImageList list(nullptr);
  EXPECT_THROW(list.SetSize(0, 16), Exception);
  EXPECT_THROW(list.SetSize(16, TCustomImageList::MaxSide + 1), Exception);
  TacWorkBitmap wrong(16, 15);
  EXPECT_THROW(list.Add(wrong), Exception);
  EXPECT_EQ(list.Count(), 0);
  TacWorkBitmap right(16, 16);
  EXPECT_EQ(list.Add(right), 0);
  list.SetSize(8, 8);
  EXPECT_EQ(list.Count(), 0) << "images of the old size no longer fit";
  // Scaling for a resolution outside the usual range stays bounded.
  EXPECT_EQ(list.SizeAt(100000), (TSize{32, 32}));
}

struct CornerCase {
  const char* Name;
  POINT Point;
  bool Transparent;
};

class ButtonCorner : public testing::TestWithParam<CornerCase> {};

// A 6 x 6 border image with 4-pixel margins whose top-left and bottom-right
// pixels are transparent, on a 100 x 40 button; and the same margins on an
// image narrower than them.
TEST_P(ButtonCorner, IsTransparentOnlyOnTheImagesTransparentPixels) {
  // The grey fill is opaque and the two corner pixels have alpha 0. With 4-pixel margins, button
  // point (0, 0) maps to image pixel (0, 0) and (99, 39) maps to (5, 5). (99, 0) maps to the
  // opaque (5, 0), and (1, 1) to the opaque (1, 1).
  TacWorkBitmap image(6, 6);
  image.Fill(0xFF808080u);
  image.SetPixel(0, 0, 0x00000000u);
  image.SetPixel(5, 5, 0x00000000u);
  TsMaskData mask;
  mask.Bmp = &image;
  mask.WL = mask.WT = mask.WR = mask.WB = 4;
  EXPECT_EQ(BorderCornerIsTransparent(mask, 100, 40, GetParam().Point), GetParam().Transparent);
  // Margins of 30 are wider than the 6-pixel image. With them, neither a point in the bottom-right
  // margin nor one in the top-left margin counts as transparent.
  mask.WL = mask.WT = mask.WR = mask.WB = 30;
  EXPECT_FALSE(BorderCornerIsTransparent(mask, 100, 40, {70, 35}));
  EXPECT_FALSE(BorderCornerIsTransparent(mask, 100, 40, {20, 20}));
}

// Each point is one case, named by its Name field.
INSTANTIATE_TEST_SUITE_P(Points, ButtonCorner,
                         testing::Values(CornerCase{"TopLeft", {0, 0}, true}, CornerCase{"BottomRight", {99, 39}, true},
                                         CornerCase{"TopRight", {99, 0}, false}, CornerCase{"Middle", {50, 20}, false},
                                         CornerCase{"InsideTheMargins", {1, 1}, false}),
                         [](const testing::TestParamInfo<CornerCase>& c) { return std::string(c.param.Name); });

}  // namespace
