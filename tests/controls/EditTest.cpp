/*
 * Tests for the skinned edit field: the colours it takes from the EDIT section, the colours it
 * gets back once the skin is removed, password characters, the faded text hint, and centred text.
 * The fixture puts a panel and a 250 x 21 field on the form and creates their handles. Image
 * rebuilds the cache and returns its pixels as one vector, row after row. The pixel helpers below
 * compare two such vectors to find the colours and columns that changed.
 */
#include <gtest/gtest.h>

#include <set>

#include "ControlsFixture.h"
#include "base/StrUtils.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedPanel.h"
#include "framework/Application.h"
#include "graphics/PixelFill.h"
#include "messages/SkinCommand.h"
#include "skin/SkinData.h"

namespace {

class Edit : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    panel = Place<TsPanel>(form.get(), {0, 0, 300, 100});
    panel->HandleNeeded();
    edit = Place<TsEdit>(panel, {10, 10, 260, 31});
    edit->HandleNeeded();
  }
  // MarkCacheDirty forces a fresh render. The copy spans Width * Height pixels starting at Row(0),
  // so it is only valid while the rows lie one after another.
  std::vector<TacPixel> Image() {
    edit->SkinData().MarkCacheDirty();
    EXPECT_TRUE(edit->PrepareCache());
    const TacWorkBitmap& cache = *edit->SkinData().CacheBmp();
    return {cache.Row(0), cache.Row(0) + static_cast<ptrdiff_t>(cache.Width()) * cache.Height()};
  }
  TsPanel* panel = nullptr;
  TsEdit* edit = nullptr;
};

TEST_F(Edit, TakesTheColoursOfItsSectionOnceShown) {
  form->Show();
  const TsGeneralData& section = *manager->CommonSkinData().Section(manager->GetSkinIndex("EDIT"));
  EXPECT_EQ(edit->SkinData().SkinIndex(), manager->GetSkinIndex("EDIT"));
  EXPECT_EQ(edit->Color(), section.Props[0].Color);
  EXPECT_EQ(edit->Font().Color(), section.Props[0].FontColor.Color);
}

// Field 0 has plain colours and field 1 has custom ones. Loaded binds each field, and the skin
// then replaces the plain field's yellow, as the ASSERT checks.
TEST_F(Edit, WithoutTheSkinTakesTheSystemsColoursUnlessItsOwnAreCustom) {
  // Both come with colours of their own, which the skin replaces on the plain one.
  TsEdit* fields[2];
  for (int i = 0; i < 2; ++i) {
    auto* field = new TsEdit(form.get());
    field->SetColor(clYellow);
    field->Font().SetColor(clRed);
    field->SkinData().SetCustomColor(i == 1);
    field->SkinData().SetCustomFont(i == 1);
    field->SetParent(panel);
    field->SetBounds(10, 40 + 25 * i, 250, 21);
    field->Loaded();
    fields[i] = field;
  }
  ASSERT_NE(fields[0]->Color(), clYellow);
  for (TsEdit* field : fields)
    field->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_REMOVED), SkinManagerParam(manager.get()));
  EXPECT_EQ(fields[0]->SkinData().SkinIndex(), -1);
  EXPECT_EQ(fields[0]->Color(), clWindow);
  EXPECT_EQ(fields[0]->Font().Color(), clWindowText);
  EXPECT_EQ(fields[1]->Color(), clYellow);
  EXPECT_EQ(fields[1]->Font().Color(), clRed);
}

// The password images must match a field that really shows those characters, which proves the text
// is replaced and not just hidden.
TEST_F(Edit, PasswordCharactersStandInForTheText) {
  edit->SetText("abc");
  const std::vector<TacPixel> plain = Image();
  edit->SetPasswordChar(L'*');
  const std::vector<TacPixel> hidden = Image();
  EXPECT_NE(hidden, plain);
  // "*" is shown as a black circle: the same pixels as a field holding three of them.
  edit->SetPasswordChar(0);
  edit->SetText(WideToUtf8(L"\u25CF\u25CF\u25CF"));
  EXPECT_EQ(Image(), hidden);
  edit->SetText("abc");
  edit->SetPasswordChar(L'#');
  const std::vector<TacPixel> hashes = Image();
  edit->SetPasswordChar(0);
  edit->SetText("###");
  EXPECT_EQ(Image(), hashes);
}

// The colours of the pixels that differ between two images of the field.
std::set<TacPixel> ChangedColours(const std::vector<TacPixel>& before, const std::vector<TacPixel>& after) {
  std::set<TacPixel> colours;
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) colours.insert(after[i] & 0xFFFFFFu);
  return colours;
}

// The first and last column where two images of the field differ.
std::pair<int32_t, int32_t> ChangedColumns(const std::vector<TacPixel>& before, const std::vector<TacPixel>& after,
                                           int32_t width) {
  std::pair<int32_t, int32_t> span{width, -1};
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) {
      span.first = std::min(span.first, static_cast<int32_t>(i) % width);
      span.second = std::max(span.second, static_cast<int32_t>(i) % width);
    }
  return span;
}

// Alpha 0 matches the masked colours that ChangedColours collects.
TacPixel PixelOfRgb(TColor color) { return MakePixel(GetRValue(color), GetGValue(color), GetBValue(color), 0); }

TEST_F(Edit, TheTextHintIsWrittenOnceFadedInTheFieldsFontAndHiddenWhileFocused) {
  const std::vector<TacPixel> empty = Image();
  edit->SetTextHint("Type here");
  EXPECT_TRUE(edit->ShowTextHint());
  const std::vector<TacPixel> hinted = Image();
  const std::set<TacPixel> hint = ChangedColours(empty, hinted);
  ASSERT_FALSE(hint.empty());
  // TextColor mixes the font colour with the background at 148; mixing again would be paler.
  const TColor faded = edit->SkinData().TextColor(0, false);
  EXPECT_TRUE(hint.count(PixelOfRgb(faded))) << "no pixel has the faded text colour";
  const TColor twice = MixColors(faded, edit->SkinData().GetBGColor(0), 148);
  // A pixel mixed a second time must not appear, unless mixing happens to leave the colour
  // unchanged.
  EXPECT_FALSE(hint.count(PixelOfRgb(twice)) && twice != faded);
  // Written in the field's font: it spans the same columns as the same words as text.
  edit->SetTextHint("");
  edit->SetText("Type here");
  EXPECT_EQ(ChangedColumns(empty, Image(), edit->Width()), ChangedColumns(empty, hinted, edit->Width()));

  // Once the field holds the focus, adding a hint must leave its image unchanged.
  edit->SetText("");
  form->Show();
  edit->SetFocus();
  Application().ProcessMessages();
  ASSERT_TRUE(edit->Focused());
  const std::vector<TacPixel> focusedWithout = Image();
  edit->SetTextHint("Type here");
  EXPECT_EQ(Image(), focusedWithout) << "the hint shows in a focused field";
}

// The "WWWW" text spans columns left..right. When it is centred in the 250-pixel field, left +
// right is close to 249. Text spanning 100..149, for example, gives 249, and up to 4 pixels of
// rounding are allowed.
TEST_F(Edit, CentredTextIsWrittenInTheMiddle) {
  edit->SetText("");
  const std::vector<TacPixel> blank = Image();
  edit->SetText("WWWW");
  edit->SetAlignment(TAlignment::taCenter);
  const std::vector<TacPixel> centred = Image();
  const int32_t width = edit->Width();
  int32_t left = width, right = -1;
  for (size_t i = 0; i < centred.size(); ++i)
    if (centred[i] != blank[i]) {
      left = std::min(left, static_cast<int32_t>(i) % width);
      right = std::max(right, static_cast<int32_t>(i) % width);
    }
  ASSERT_GE(right, left);
  EXPECT_NEAR(left + right, width - 1, 4);
}

}  // namespace
