// What a field adds around its text: padding, vertical alignment, an image
// before the text, a label beside it, and the selection event.
#include <gtest/gtest.h>

#include <string>

#include "ControlsFixture.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedLabel.h"
#include "controls/SkinnedPanel.h"
#include "core/SkinText.h"
#include "framework/ImageList.h"
#include "messages/SkinCommand.h"

namespace {

// The thresholds accept a red that has been slightly blended, not only an exact 0xFF0000.
bool IsRed(TacPixel pixel) { return Red(pixel) > 200 && Green(pixel) < 60 && Blue(pixel) < 60; }

class EditExtras : public ControlsFixture {
 protected:
  // The field is 160 x 40, tall enough to leave free room for vertical alignment.
  void SetUp() override {
    ControlsFixture::SetUp();
    panel = Place<TsPanel>(form.get(), {0, 0, 300, 150});
    panel->HandleNeeded();
    edit = Place<TsEdit>(panel, {100, 10, 260, 50});
    edit->SetText("Text");
    edit->HandleNeeded();
  }
  // The client area the system edit paints in, as the frame leaves it.
  RECT Client() {
    RECT client{};
    GetClientRect(edit->Handle(), &client);
    return client;
  }
  // First column of the cache that differs from the same field without text.
  int32_t FirstTextColumn() {
    const std::string text = edit->Text();
    edit->SetText("");
    edit->SkinData().MarkCacheDirty();
    EXPECT_TRUE(edit->PrepareCache());
    const TacWorkBitmap& cache = *edit->SkinData().CacheBmp();
    std::vector<TacPixel> blank(cache.Row(0), cache.Row(0) + static_cast<ptrdiff_t>(cache.Width()) * cache.Height());
    edit->SetText(text);
    edit->SkinData().MarkCacheDirty();
    EXPECT_TRUE(edit->PrepareCache());
    int32_t first = cache.Width();
    for (int32_t y = 0; y < cache.Height(); ++y)
      for (int32_t x = 0; x < cache.Width(); ++x)
        if (cache.Pixel(x, y) != blank[static_cast<size_t>(y * cache.Width() + x)]) first = std::min(first, x);
    return first;
  }
  TsPanel* panel = nullptr;
  TsEdit* edit = nullptr;
};

struct AlignCase {
  const char* Name;
  TVerticalAlignment Alignment;
};

class EditVertical : public EditExtras, public testing::WithParamInterface<AlignCase> {};

// A 40-pixel field with an 8-point font: the line's free height goes above
// it, or half above and half below; the system's text area shrinks the same.
TEST_P(EditVertical, PlacesTheLineAndNarrowsTheSystemsTextArea) {
  // Line is the height of "Wg" in the field's font, and inner is the height inside both frame
  // edges. At the bottom, all of inner - line goes above the line. Centred, it splits within one
  // pixel. The text rectangle moves down by the top share.
  const int32_t line = MeasureText(edit->Font().Handle(), "Wg", DT_SINGLELINE).cy;
  const int32_t inner = edit->Height() - 2 * edit->FrameWidth();
  const TRect top = edit->TextRect();
  edit->SetVerticalAlignment(GetParam().Alignment);
  const TRect added = edit->AddedPadding();
  // More than 10 free pixels are needed, so the split is actually measured.
  ASSERT_GT(inner - line, 10);
  EXPECT_EQ(added.Top + added.Bottom + line, inner);
  if (GetParam().Alignment == TVerticalAlignment::taAlignBottom)
    EXPECT_EQ(added.Bottom, 0);
  else
    EXPECT_NEAR(added.Top, added.Bottom, 1);
  EXPECT_EQ(edit->TextRect().Top, top.Top + added.Top);
  EXPECT_EQ(Client().bottom, line) << "the system's text area is as high as the line";
}

INSTANTIATE_TEST_SUITE_P(Alignments, EditVertical,
                         testing::Values(AlignCase{"Bottom", TVerticalAlignment::taAlignBottom},
                                         AlignCase{"Centre", TVerticalAlignment::taVerticalCenter}),
                         [](const testing::TestParamInfo<AlignCase>& c) { return std::string(c.param.Name); });

// A left padding of 10 moves the first text column and the client's right edge by 10. At 192 PPI
// the padding doubles to 20.
TEST_F(EditExtras, PaddingMovesTheTextAndScalesWithTheResolution) {
  const int32_t plain = FirstTextColumn();
  const LONG clientWidth = Client().right;
  edit->Padding().SetLeft(10);
  EXPECT_EQ(FirstTextColumn(), plain + 10);
  EXPECT_EQ(Client().right, clientWidth - 10);
  SendSkinCommandToControl(edit, SK_PPI_CHANGED, 192);
  EXPECT_EQ(edit->AddedPadding().Left, 20);
  RECT answered{};
  // SK_GET_TEXT_RECT answers 1 and fills the record with the same left edge as TextRect.
  EXPECT_EQ(edit->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_TEXT_RECT), SkinRecordParam<SK_GET_TEXT_RECT>(answered)), 1);
  EXPECT_EQ(answered.left, edit->TextRect().Left);
  // Past any layout: kept within bounds.
  edit->Padding().SetRight(1 << 30);
  EXPECT_LE(edit->Padding().Right(), 1000);
}

// A 16 x 16 opaque red image is the glyph, which gives at least 16 pixels of width.
TEST_F(EditExtras, AnAddedGlyphStandsBeforeTheTextOnTheReadingSide) {
  auto* images = new TCustomImageList(form.get());
  TacWorkBitmap red(16, 16);
  red.Fill(0xFFFF0000u);
  images->Add(red);
  const int32_t plain = FirstTextColumn();
  edit->AddedGlyph().SetImages(images);
  edit->AddedGlyph().SetImageIndex(0);
  ASSERT_GT(edit->AddedGlyphWidth(), 16 - 1);
  EXPECT_EQ(FirstTextColumn(), plain + edit->AddedGlyphWidth());
  const TacWorkBitmap& cache = *edit->SkinData().CacheBmp();
  // Column w + 8 is about the middle of the glyph, just past the frame, and row 20 is the middle
  // of the 40-pixel field. Right to left, the glyph moves to the mirrored column and leaves the
  // left one.
  const int32_t w = edit->FrameWidth() + 1;
  EXPECT_TRUE(IsRed(cache.Pixel(w + 8, 20)));
  edit->SetBiDiMode(TBiDiMode::bdRightToLeft);
  edit->SkinData().MarkCacheDirty();
  ASSERT_TRUE(edit->PrepareCache());
  EXPECT_TRUE(IsRed(cache.Pixel(edit->Width() - w - 8, 20)));
  EXPECT_FALSE(IsRed(cache.Pixel(w + 8, 20)));
  // A freed list is forgotten, and the space goes back to the text.
  delete images;
  EXPECT_EQ(edit->AddedGlyphWidth(), 0);
}

// The label is put on the field's parent. It sits to the left with a 4-pixel gap and is centred
// vertically, so a 160 x 40 field at (120, 60) puts the label's top at 60 + (40 - height) / 2.
TEST_F(EditExtras, TheBoundLabelStaysBesideTheFieldAndGoesWithIt) {
  edit->BoundLabel().SetCaption("Name:");
  edit->BoundLabel().SetOffset(4);
  edit->BoundLabel().SetActive(true);
  TsLabel* label = edit->BoundLabel().Label();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Parent(), panel);
  EXPECT_EQ(label->Caption(), "Name:");
  EXPECT_EQ(label->Left() + label->Width() + 4, edit->Left());
  edit->SetBounds(120, 60, 160, 40);
  EXPECT_EQ(label->Left() + label->Width() + 4, 120);
  EXPECT_EQ(label->Top(), 60 + (40 - label->Height()) / 2);
  // In the top-left layout the label starts at the field's left edge and ends 4 pixels above it.
  edit->BoundLabel().SetLayout(TacLabelLayout::sclTopLeft);
  EXPECT_EQ(label->Left(), 120);
  EXPECT_EQ(label->Top() + label->Height() + 4, 60);
  edit->SetVisible(false);
  EXPECT_FALSE(label->Visible());
  // Freed by someone else: the field forgets it; switching off frees it.
  delete label;
  EXPECT_EQ(edit->BoundLabel().Label(), nullptr);
  edit->BoundLabel().SetActive(false);
  edit->BoundLabel().SetActive(true);
  ASSERT_NE(edit->BoundLabel().Label(), nullptr);
  edit->BoundLabel().SetActive(false);
  EXPECT_EQ(edit->BoundLabel().Label(), nullptr);
}

// A pixel of the cache is overwritten with 0xFF123456 before each paint. Painting leaves that
// marker while the parent is fully visible, because the cache is painted as it is. While the
// parent is half visible, the image is rebuilt and the original pixel comes back.
TEST_F(EditExtras, APaintRebuildsTheImageWhileTheParentIsHalfVisible) {
  edit->SkinData().MarkCacheDirty();
  ASSERT_TRUE(edit->PrepareCache());
  TacWorkBitmap& cache = *edit->SkinData().CacheBmp();
  const TacPixel painted = cache.Pixel(5, 5);
  // A memory DC with a screen-compatible bitmap receives the paint. The old object is selected
  // back before the bitmap and the DC are freed.
  const HDC dc = CreateCompatibleDC(nullptr);
  const HDC screen = GetDC(nullptr);
  HBITMAP target = CreateCompatibleBitmap(screen, edit->Width(), edit->Height());
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(dc, target);
  for (const bool halfVisible : {false, true}) {
    cache.SetPixel(5, 5, 0xFF123456u);
    panel->SkinData().SetHalfVisible(halfVisible);
    edit->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(cache.Pixel(5, 5), halfVisible ? painted : 0xFF123456u) << (halfVisible ? "half visible" : "visible");
  }
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
}

// The WindowProc hook counts WM_NCCALCSIZE messages, and the old method is put back at the end.
TEST_F(EditExtras, ARefreshAsksForTheFrameSizeAgain) {
  int frameQuestions = 0;
  const TWndMethod previous = edit->WindowProc;
  edit->WindowProc = [&](TMessage& message) {
    if (message.Msg == WM_NCCALCSIZE) ++frameQuestions;
    previous(message);
  };
  edit->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_REFRESH), SkinManagerParam(manager.get()));
  EXPECT_GT(frameQuestions, 0);
  edit->WindowProc = previous;
}

// The caret starts before "Text", so End moves it and is reported. End again moves nothing, and
// Home moves it back.
TEST_F(EditExtras, ASelectionChangeByKeyIsReported) {
  int changes = 0;
  edit->SetOnSelectionChanged([&](TObject*) { ++changes; });
  edit->Perform(WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(changes, 1);
  edit->Perform(WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(changes, 1) << "the caret was at the end already";
  edit->Perform(WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(changes, 2);
}

}  // namespace
