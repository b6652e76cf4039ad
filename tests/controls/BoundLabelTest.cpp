// The label a field keeps beside itself: where it stands, how it looks and
// what it answers, from its properties set in code or read from a definition;
// and the text hint that moves into it while the field has the focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../core/FixturePng.h"
#include "ControlsFixture.h"
#include "controls/SkinnedControls.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedLabel.h"
#include "controls/SkinnedPanel.h"
#include "framework/Application.h"
#include "framework/DefinitionReader.h"
#include "graphics/AlphaOps.h"
#include "graphics/BlockCopy.h"
#include "graphics/WorkBitmapDib.h"

namespace {

// A 300 x 150 panel holding a 160 x 25 edit at (100, 60); the panel's handle is made before the
// edit is placed in it.
class BoundLabel : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    panel = Place<TsPanel>(form.get(), {0, 0, 300, 150});
    panel->HandleNeeded();
    edit = Place<TsEdit>(panel, {100, 60, 260, 85});
    edit->HandleNeeded();
  }
  // Sets the caption before activating. Returns the label object, which the tests check for null
  // before using it.
  TsLabel* Activate(const char* Caption) {
    edit->BoundLabel().SetCaption(Caption);
    edit->BoundLabel().SetActive(true);
    return edit->BoundLabel().Label();
  }
  // The panel's image with its labels painted over it, as on screen.
  static std::unique_ptr<TacWorkBitmap> Printed(TsPanel& Panel) {
    auto target = NewWorkBitmap(Panel.Width(), Panel.Height());
    // Marking the cache dirty makes PrepareCache repaint the panel from its current state instead
    // of handing back an older image.
    Panel.SkinData().MarkCacheDirty();
    EXPECT_TRUE(Panel.PrepareCache());
    const TacWorkBitmap& cache = *Panel.SkinData().CacheBmp();
    CopyPixels(*target, {0, 0}, cache, cache.BoundsRect());
    const HDC dc = WorkBitmapDC(*target);
    // The cache holds only the panel itself; PaintControls then draws the child labels on top of
    // it, through the DC of the work bitmap.
    Panel.PaintControls(dc);
    // Flushes pending GDI drawing so that the pixels read afterwards include the text.
    GdiFlush();
    // The system's text leaves no alpha; the picture shows what the screen would.
    SetAlphaRect(*target, target->BoundsRect(), 255, {}, clNone);
    return target;
  }
  TsPanel* panel = nullptr;
  TsEdit* edit = nullptr;
};

TEST_F(BoundLabel, StandsRightBesideTheFieldInItsParentsFont) {
  TsLabel* label = Activate("Name:");
  ASSERT_NE(label, nullptr);
  // With the default layout the label stands left of the edit, its right edge touching the edit's
  // left edge.
  EXPECT_EQ(label->Left() + label->Width(), edit->Left());
  EXPECT_TRUE(label->ParentFont());
  EXPECT_EQ(label->Font().Height(), panel->Font().Height());
  EXPECT_TRUE(label->UseSkinColor());
  EXPECT_TRUE(label->Enabled());
  edit->SetEnabled(false);
  // The label's enabled state follows the edit's.
  EXPECT_FALSE(label->Enabled());
}

TEST_F(BoundLabel, IndentMovesItAlongTheFieldsTopAndMaxWidthWrapsIt) {
  TsLabel* label = Activate("A caption far longer than the room it is given");
  ASSERT_NE(label, nullptr);
  // The height before any layout change is the single-line height that the wrapped label is
  // measured against.
  const int32_t oneLine = label->Height();
  edit->BoundLabel().SetLayout(TacLabelLayout::sclTopLeft);
  edit->BoundLabel().SetIndent(8);
  // sclTopLeft with Indent 8 puts the label's left edge at 100 + 8 = 108.
  EXPECT_EQ(label->Left(), edit->Left() + 8);
  edit->BoundLabel().SetLayout(TacLabelLayout::sclTopRight);
  // sclTopRight measures the indent from the edit's right edge: 100 + 160 - 8 = 252.
  EXPECT_EQ(label->Left() + label->Width(), edit->Left() + edit->Width() - 8);
  edit->BoundLabel().SetMaxWidth(60);
  EXPECT_EQ(label->Width(), 60);
  EXPECT_GT(label->Height(), oneLine);
  // The taller wrapped label still ends exactly at the edit's top, 60.
  EXPECT_EQ(label->Top() + label->Height(), edit->Top());
  edit->BoundLabel().SetMaxWidth(0);
  EXPECT_GT(label->Width(), 60);
  EXPECT_EQ(label->Height(), oneLine);
}

// One combination of the label's switches; Name becomes the instance's test name.
struct SwitchCase {
  const char* Name;
  bool EnabledAlways;
  bool AllowClick;
};

class BoundLabelSwitches : public BoundLabel, public testing::WithParamInterface<SwitchCase> {};

TEST_P(BoundLabelSwitches, KeepItEnabledAndLetAClickFocusTheField) {
  TsLabel* label = Activate("&Name:");
  ASSERT_NE(label, nullptr);
  edit->BoundLabel().SetEnabledAlways(GetParam().EnabledAlways);
  edit->BoundLabel().SetAllowClick(GetParam().AllowClick);
  // The form is shown so that the click can move the focus; ProcessMessages lets the queued focus
  // messages run before the check.
  form->Show();
  label->Click();
  Application().ProcessMessages();
  EXPECT_EQ(edit->Focused(), GetParam().AllowClick);
  edit->SetEnabled(false);
  EXPECT_EQ(label->Enabled(), GetParam().EnabledAlways);
}

INSTANTIATE_TEST_SUITE_P(Switches, BoundLabelSwitches,
                         testing::Values(SwitchCase{"Neither", false, false}, SwitchCase{"EnabledAlways", true, false},
                                         SwitchCase{"AllowClick", false, true}),
                         [](const testing::TestParamInfo<SwitchCase>& c) { return std::string(c.param.Name); });

// The same label from a definition and from code: same place, same font, same pixels.
TEST_F(BoundLabel, ReadFromADefinitionIsTheLabelSetInCode) {
  // Registers the skinned classes before the text that names them is read.
  RegisterSkinnedControls();
  TForm stored(nullptr);
  ReadComponentFromText(stored,
                        "object Stored: TForm\n"
                        "  object Panel1: TsPanel\n"
                        "    Width = 300\n"
                        "    Height = 150\n"
                        "    object Edit1: TsEdit\n"
                        "      Left = 100\n"
                        "      Top = 60\n"
                        "      Width = 160\n"
                        "      Height = 25\n"
                        "      BoundLabel.Active = True\n"
                        "      BoundLabel.Caption = \"Your full name\"\n"
                        "      BoundLabel.Layout = sclTopLeft\n"
                        "      BoundLabel.Indent = 6\n"
                        "      BoundLabel.Offset = 2\n"
                        "      BoundLabel.MaxWidth = 50\n"
                        "      BoundLabel.Font.Height = -16\n"
                        "      BoundLabel.Font.Color = clRed\n"
                        "      BoundLabel.UseSkinColor = False\n"
                        "    end\n"
                        "  end\n"
                        "end\n",
                        "Stored");
  stored.SetBounds(50, 50, 320, 200);
  stored.HandleNeeded();
  auto* storedPanel = dynamic_cast<TsPanel*>(stored.FindComponent("Panel1"));
  auto* storedEdit = dynamic_cast<TsEdit*>(stored.FindComponent("Edit1"));
  ASSERT_TRUE(storedPanel && storedEdit && storedEdit->BoundLabel().Label());

  TsBoundLabel& coded = edit->BoundLabel();
  // The same bounds the definition gives Edit1: left 100, top 60, width 160, height 25.
  edit->SetBounds(100, 60, 160, 25);
  coded.SetActive(true);
  coded.SetCaption("Your full name");
  coded.SetLayout(TacLabelLayout::sclTopLeft);
  coded.SetIndent(6);
  coded.SetOffset(2);
  coded.SetMaxWidth(50);
  coded.Font().SetHeight(-16);
  coded.Font().SetColor(clRed);
  coded.SetUseSkinColor(false);

  const TsLabel& fromDefinition = *storedEdit->BoundLabel().Label();
  const TsLabel& fromCode = *coded.Label();
  const RECT storedBounds = fromDefinition.BoundsRect(), codedBounds = fromCode.BoundsRect();
  EXPECT_TRUE(EqualRect(&storedBounds, &codedBounds));
  // sclTopLeft with Indent 6 puts the left edge at 100 + 6 = 106, MaxWidth 50 fixes the width, and
  // Offset 2 leaves a 2-pixel gap above the edit's top at 60.
  EXPECT_EQ(fromCode.Left(), 106);
  EXPECT_EQ(fromCode.Width(), 50);
  EXPECT_EQ(fromCode.Top() + fromCode.Height() + 2, 60);
  EXPECT_FALSE(fromDefinition.ParentFont());
  // Font() is reached through a const reference here, so the cast is needed to call it.
  EXPECT_EQ(const_cast<TsLabel&>(fromDefinition).Font().Height(), -16);

  const auto printedStored = Printed(*storedPanel), printedCoded = Printed(*panel);
  const TacWorkBitmap &storedImage = *printedStored, &codedImage = *printedCoded;
  SaveFixturePng(codedImage, "BoundLabelAboveTheField");
  const RECT area = fromCode.BoundsRect();
  int32_t red = 0;
  // Only the 0xRRGGBB bits are compared, inside the label's rectangle; counting pure red pixels
  // shows that the text used the label's clRed rather than the skin's colour.
  for (int32_t y = area.top; y < area.bottom; ++y)
    for (int32_t x = area.left; x < area.right; ++x) {
      ASSERT_EQ(storedImage.Pixel(x, y) & 0xFFFFFF, codedImage.Pixel(x, y) & 0xFFFFFF) << x << ", " << y;
      if ((codedImage.Pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++red;
    }
  EXPECT_GT(red, 20) << "the text is not in the label's own red";
}

TEST_F(BoundLabel, TheTextHintMovesIntoItWhileTheFieldHasTheFocus) {
  edit->SetTextHint("Your name");
  edit->SetLabelFromTextHint(true);
  // A second field that can take the focus away from the first.
  auto* other = Place<TsEdit>(panel, {100, 100, 260, 125});
  form->Show();
  edit->SetFocus();
  Application().ProcessMessages();
  ASSERT_TRUE(edit->Focused());
  TsLabel* label = edit->BoundLabel().Label();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Caption(), "Your name");
  EXPECT_TRUE(label->Visible());
  SaveFixturePng(*Printed(*panel), "TextHintInTheBoundLabel");

  other->SetFocus();
  Application().ProcessMessages();
  // After the focus leaves, an inactive bound label has no label object at all.
  EXPECT_EQ(edit->BoundLabel().Label(), nullptr) << "an inactive bound label shows only the hint";

  // An active one shows its own caption again.
  Activate("Name:");
  edit->SetFocus();
  Application().ProcessMessages();
  // While the field is focused, the hint replaces an active label's own caption.
  EXPECT_EQ(edit->BoundLabel().Label()->Caption(), "Your name");
  other->SetFocus();
  Application().ProcessMessages();
  ASSERT_NE(edit->BoundLabel().Label(), nullptr);
  EXPECT_EQ(edit->BoundLabel().Label()->Caption(), "Name:");
  // A field with text keeps its hint where it is.
  edit->SetText("Ann");
  edit->SetFocus();
  Application().ProcessMessages();
  // With text in the field the hint does not move, so the label keeps "Name:".
  EXPECT_EQ(edit->BoundLabel().Label()->Caption(), "Name:");
}

}  // namespace
