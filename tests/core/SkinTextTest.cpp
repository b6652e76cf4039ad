/*
 * Tests the skinned text drawing routines. Canvas output is recorded into an enhanced metafile and
 * read back as text outputs with colour, origin and length, so the order and colours of outline
 * copies and of disabled and embossed text can be checked. A small imageless skin, written into an
 * internal skin item, supplies the BUTTON section's colours. Other tests draw into bitmaps and
 * check measuring, cutting with an ellipsis, glow reach, kernel width and straight-colour alpha
 * text pixel by pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../skin/SkinTestFiles.h"
#include "base/WinHandles.h"
#include "core/CommonData.h"
#include "core/SkinText.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/SkinManager.h"
#include "skin/PackedSkinWriter.h"

namespace {

// One text output of a recorded drawing: its colour, position and length.
struct TextOutput {
  COLORREF Color;
  POINT Origin;
  // Character count taken from the record; outputs with no characters are not stored.
  size_t Length;
};

// Drawing recorded into an enhanced metafile, so that the order, colour,
// place and length of every text output can be read back.
class RecordedCanvas {
 public:
  // With no reference device the metafile takes the screen as its reference; the canvas draws into
  // it until Outputs detaches it.
  RecordedCanvas() : FDC(CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr)) { Canvas.SetHandle(FDC); }
  // Closes and frees the recording only if Outputs was never called, since Outputs clears FDC.
  ~RecordedCanvas() {
    if (FDC) DeleteEnhMetaFile(CloseEnhMetaFile(FDC));
  }

  // Meant to be called once: it detaches the canvas, closes the recording and walks its records,
  // after which the canvas no longer draws anywhere.
  std::vector<TextOutput> Outputs() {
    Canvas.SetHandle(nullptr);
    const HENHMETAFILE file = CloseEnhMetaFile(FDC);
    FDC = nullptr;
    std::vector<TextOutput> outputs;
    // The colour starts at 0, so text drawn before any colour record is taken as black.
    COLORREF color = 0;
    Context context{&outputs, &color};
    EnumEnhMetaFile(nullptr, file, CollectTextOutput, &context, nullptr);
    DeleteEnhMetaFile(file);
    return outputs;
  }

  TCanvas Canvas;

 private:
  // Passed through the LPARAM so the static callback can carry the current colour from one record
  // to the next.
  struct Context {
    std::vector<TextOutput>* Outputs;
    COLORREF* Color;
  };

  // A plain function: the enumeration callback is stdcall on 32-bit Windows.
  static int CALLBACK CollectTextOutput(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM param) {
    auto& c = *reinterpret_cast<Context*>(param);
    // Each text colour record updates the running colour and each later text record takes it, so
    // an output gets the colour in force when it was drawn.
    if (record->iType == EMR_SETTEXTCOLOR) *c.Color = reinterpret_cast<const EMRSETTEXTCOLOR*>(record)->crColor;
    if (record->iType == EMR_EXTTEXTOUTW) {
      const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
      if (text->emrtext.nChars > 0)
        c.Outputs->push_back(TextOutput{*c.Color, {text->emrtext.ptlReference.x, text->emrtext.ptlReference.y}, text->emrtext.nChars});
    }
    // Returning nonzero keeps the enumeration going through every record.
    return 1;
  }

  HDC FDC;
};

// A skin without images: white main colour, black button text with three
// outline colours and no copy on top.
constexpr char kTextSkin[] =
    "[GLOBALINFO]\nVERSION=15\nCOLOR=16777215\n"
    "[BUTTON]\nSTATES=3\nCOLOR=16777215\nFONTCOLOR=0\nTCLEFT=255\nTCTOP=-1\nTCRIGHT=65280\nTCBOTTOM=16711680\n"
    "GSIZE=0\n[PANEL]\nSTATES=1\nCOLOR=16777215\nFONTCOLOR=0\n";

// Builds a manager whose only internal skin is written from kTextSkin and activates it, then binds
// button-kind common data to a panel using the BUTTON section. TearDown frees the data before the
// manager, so the data never outlives the skin it refers to.
class SkinText : public testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_unique<TsSkinManager>(nullptr);
    auto& item = dynamic_cast<TsStoredSkinItem&>(manager->InternalSkins().Add());
    item.Skin().Name = "Text";
    item.SetData(WritePackedSkin({{"Options.dat", Bytes(kTextSkin)}}));
    manager->SetSkinName("Text");
    ASSERT_TRUE(manager->IsActive());
    form.SetBounds(0, 0, 200, 100);
    owner = new TPanel(&form);
    owner->SetParent(&form);
    owner->SetBounds(10, 10, 120, 24);
    data = std::make_unique<TsCommonData>(owner, false, ckButton);
    data->SetSkinSection("BUTTON");
  }
  void TearDown() override {
    data.reset();
    manager.reset();
  }

  ErrorBoxRecorder errors;
  std::unique_ptr<TsSkinManager> manager;
  TForm form{nullptr};
  TPanel* owner = nullptr;
  std::unique_ptr<TsCommonData> data;
};

TEST_F(SkinText, OutlineCopiesComeLeftUpRightDownThenTheText) {
  RecordedCanvas recorded;
  WriteControlText(recorded.Canvas, "Go", true, false, 0, *data, DT_SINGLELINE | DT_NOPREFIX, {20, 30, 120, 50});
  const std::vector<TextOutput> outputs = recorded.Outputs();
  // Left, right and bottom outline colours are set, so there are three copies plus the text, each
  // copy one pixel off toward its side.
  ASSERT_EQ(outputs.size(), 4u);  // the top copy is -1
  const POINT text = outputs[3].Origin;
  // TCLEFT 255 is red as a COLORREF, TCRIGHT 65280 green and TCBOTTOM 16711680 blue; the text
  // itself comes last in FONTCOLOR 0.
  EXPECT_EQ(outputs[0].Color, RGB(255, 0, 0));
  EXPECT_EQ(outputs[0].Origin.x, text.x - 1);
  EXPECT_EQ(outputs[1].Color, RGB(0, 255, 0));
  EXPECT_EQ(outputs[1].Origin.x, text.x + 1);
  EXPECT_EQ(outputs[2].Color, RGB(0, 0, 255));
  EXPECT_EQ(outputs[2].Origin.y, text.y + 1);
  EXPECT_EQ(outputs[3].Color, RGB(0, 0, 0));
  // The text starts at the rectangle's left edge, 20.
  EXPECT_EQ(text.x, 20);
}

TEST_F(SkinText, ADisabledCaptionIsDrawnOnceInTheMixedColour) {
  RecordedCanvas recorded;
  WriteControlText(recorded.Canvas, "Go", false, false, 0, *data, DT_SINGLELINE, {20, 30, 120, 50});
  const std::vector<TextOutput> outputs = recorded.Outputs();
  ASSERT_EQ(outputs.size(), 1u);
  // A disabled skinned caption is a single output in a mixed colour, with no outline copies.
  EXPECT_EQ(outputs[0].Color, 0x009A9A9Au);
}

TEST_F(SkinText, AnUnskinnedCaptionIsPlainOrEmbossed) {
  // Index -1 leaves the data unskinned: enabled text keeps the canvas font colour, disabled text
  // is drawn twice, highlight first one pixel right of the shadow copy.
  data->SetSkinIndex(-1);
  RecordedCanvas enabled;
  enabled.Canvas.Font().SetColor(clMaroon);
  WriteControlText(enabled.Canvas, "Go", true, false, 0, *data, DT_SINGLELINE, {20, 30, 120, 50});
  const std::vector<TextOutput> plain = enabled.Outputs();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].Color, static_cast<COLORREF>(clMaroon));
  RecordedCanvas disabled;
  WriteControlText(disabled.Canvas, "Go", false, false, 0, *data, DT_SINGLELINE, {20, 30, 120, 50});
  const std::vector<TextOutput> embossed = disabled.Outputs();
  ASSERT_EQ(embossed.size(), 2u);
  EXPECT_EQ(embossed[0].Color, static_cast<COLORREF>(ColorToRGB(clBtnHighlight)));
  EXPECT_EQ(embossed[0].Origin.x, embossed[1].Origin.x + 1);
  EXPECT_EQ(embossed[1].Color, static_cast<COLORREF>(ColorToRGB(clBtnShadow)));
}

TEST_F(SkinText, LongTextsAreCutWithoutSplittingACharacter) {
  // Text longer than acMaxDrawTextLength is cut to exactly that many UTF-16 units.
  EXPECT_EQ(DrawTextUnits(std::string(6000, 'a')).size(), acMaxDrawTextLength);
  // U+1F600 takes two units; starting at unit 5459 it would be split by the cut.
  std::string text(acMaxDrawTextLength - 1, 'a');
  text += "\xF0\x9F\x98\x80";
  const std::wstring units = DrawTextUnits(text);
  // The cut would fall inside the surrogate pair, so the whole character is dropped and one unit
  // fewer is kept, ending on the last 'a'.
  EXPECT_EQ(units.size(), acMaxDrawTextLength - 1);
  EXPECT_EQ(units.back(), L'a');

  // One word per line: the height tells how much of the text was laid out.
  TBitmap bitmap(10, 10);
  const HDC dc = bitmap.Canvas().Handle();
  // Builds "b b b ..." of exactly length characters; in a 4-pixel-wide rectangle each word wraps
  // onto its own line.
  auto words = [](size_t length) {
    std::string result;
    while (result.size() < length) result += "b ";
    return result.substr(0, length);
  };
  auto height = [&](const std::string& drawn) {
    TRect rect{0, 0, 4, 0};
    DrawSkinText(dc, drawn, rect, nullptr, DT_WORDBREAK | DT_CALCRECT);
    return rect.Height();
  };
  // 6000 characters lay out no taller than acMaxDrawTextLength because DrawSkinText cuts first,
  // while 100 fewer characters give fewer lines.
  EXPECT_EQ(height(words(6000)), height(words(acMaxDrawTextLength)));
  EXPECT_GT(height(words(6000)), height(words(acMaxDrawTextLength - 100)));
}

// One case of WriteSectionText: whether the text is enabled, whether the index names a skin
// section, and the colour the last output must have.
struct SectionTextCase {
  const char* Name;
  bool Enabled;
  bool ValidIndex;
  COLORREF Expected;
};

class SectionText : public SkinText, public testing::WithParamInterface<SectionTextCase> {};

TEST_P(SectionText, IsDrawnOnceInTheColourOfItsCase) {
  const SectionTextCase& c = GetParam();
  if (!c.ValidIndex) {
    // The invalid cases rely on 900 not being a valid index in this skin.
    ASSERT_FALSE(manager->CommonSkinData().IsValidSkinIndex(900));
  }
  RecordedCanvas recorded;
  // The canvas starts navy so the enabled case without a section can show that the canvas colour
  // is kept.
  recorded.Canvas.Font().SetColor(clNavy);
  const int32_t index = c.ValidIndex ? manager->GetSkinIndex("BUTTON") : 900;
  WriteSectionText(recorded.Canvas, "Tab", c.Enabled, nullptr, 0, index, DT_SINGLELINE, {0, 0, 60, 20});
  const std::vector<TextOutput> outputs = recorded.Outputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs.back().Color, c.Expected);
}

// Each case is named by its Name field in the test output.
INSTANTIATE_TEST_SUITE_P(Cases, SectionText,
                         testing::Values(SectionTextCase{"DisabledMixesTextWithTheSectionColour", false, true, 0x009A9A9A},
                                         SectionTextCase{"DisabledWithoutSectionIsGreyText", false, false,
                                                         static_cast<COLORREF>(ColorToRGB(clGrayText))},
                                         SectionTextCase{"EnabledWithoutSectionKeepsTheCanvasColour", true, false,
                                                         static_cast<COLORREF>(clNavy)},
                                         SectionTextCase{"EnabledTakesTheSectionsText", true, true, 0}),
                         [](const testing::TestParamInfo<SectionTextCase>& c) { return std::string(c.param.Name); });

TEST(SkinTextMeasure, OneMoreCharacterAndWrappingShowInTheSize) {
  // A negative height asks GDI for a 13-pixel character height.
  const TacScopedFont font(CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
  const TSize line = MeasureText(font.Get(), "Copy the text", 0);
  // The fourth argument adds one more 'I' to the width, as the equality with a separately measured
  // 'I' shows.
  const TSize withI = MeasureText(font.Get(), "Copy the text", 0, true);
  const TSize onlyI = MeasureText(font.Get(), "I", 0);
  EXPECT_EQ(withI.cx, line.cx + onlyI.cx);
  // A width limit of half the line, with wrapping on, must make the text taller and no wider than
  // the limit.
  const TSize wrapped = MeasureText(font.Get(), "Copy the text", 0, false, line.cx / 2, true);
  EXPECT_GT(wrapped.cy, line.cy);
  EXPECT_LE(wrapped.cx, line.cx / 2);
}

// The glow lies one pixel right and down of the text and reaches GlowSize + 4
// pixels from it at most.
TEST(SkinTextGlow, GlowsAroundTheTextAndNoFurther) {
  TacWorkBitmap image(120, 60);
  image.Fill(0xFFFFFFFFu);
  const TacScopedFont font(CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY,
                                       0, L"Tahoma"));
  // Glow size 3 on all sides around the rectangle from 50,20 to 70,44, in red on an opaque white
  // fill.
  DrawTextGlow(image, font.Get(), "I", {50, 20, 70, 44}, nullptr, clRed, 3, tgAllSides, DT_SINGLELINE);
  int tinted = 0;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      const TacPixel p = image.Pixel(x, y);
      // Untouched pixels keep the opaque white fill.
      if (p == 0xFFFFFFFFu) continue;
      ++tinted;
      EXPECT_GT(Red(p), Blue(p));
      // The bound is 3 + 4 = 7 pixels around the rectangle, shifted one pixel right and down.
      EXPECT_TRUE(x >= 50 - 7 + 1 && x < 70 + 7 + 1 && y >= 20 - 7 + 1 && y < 44 + 7 + 1) << x << "," << y;
    }
  EXPECT_GT(tinted, 10);
}

TEST(SkinTextCut, ShortensFromTheEndWithAnEllipsis) {
  TBitmap bitmap(10, 10);
  TCanvas& canvas = bitmap.Canvas();
  // The width of the whole text is the width at which it must be kept intact.
  const int32_t full = canvas.TextWidth("Copy the text");
  EXPECT_EQ(CutTextToWidth(canvas, "Copy the text", full), "Copy the text");
  const std::string cut = CutTextToWidth(canvas, "Copy the text", full / 2);
  ASSERT_GT(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_LE(canvas.TextWidth(cut), full / 2);
  // At the width of ".." the ellipsis itself does not fit, and at zero width nothing fits, so both
  // give an empty string.
  EXPECT_EQ(CutTextToWidth(canvas, "Copy the text", canvas.TextWidth("..") ), "");
  EXPECT_EQ(CutTextToWidth(canvas, "Copy", 0), "");
}

TEST(SkinTextGlow, TheKernelWidthFollowsTheGlowSize) {
  struct Case {
    int32_t Size, Half;
  };
  // Each pair maps a glow size to its expected kernel half-width, for example size 3 gives 2 and
  // size 20 gives 15.
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{5, 4}, Case{20, 15}})
    EXPECT_EQ(GlowKernelHalfWidth(c.Size), c.Half) << c.Size;
}

// Alpha-mode text on a transparent image keeps straight colour: the edges
// fade by their alpha, not by darker colour.
TEST(SkinTextAlpha, TextOnATransparentImageKeepsItsColourStraight) {
  TacWorkBitmap image(80, 40);
  const TacScopedFont font(CreateFontW(-32, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0,
                                       L"Tahoma"));
  DrawTextOnAlphaBitmap(image, font.Get(), "Ox", true, clRed, DT_SINGLELINE, {0, 0, 80, 40});
  int covered = 0, edge = 0;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      const TacPixel p = image.Pixel(x, y);
      // Pixels with zero alpha are skipped; every other one must be full red with no green,
      // whatever its alpha.
      if (Alpha(p) == 0) continue;
      ++covered;
      edge += Alpha(p) < 200;
      EXPECT_GE(Red(p), 254u) << x << "," << y;
      EXPECT_EQ(Green(p), 0u);
    }
  EXPECT_GT(covered, 50);
  // Edge pixels under alpha 200 must exist, so the antialiasing went into the alpha rather than
  // into a darker colour.
  EXPECT_GT(edge, 10);
}

TEST(SkinTextAlpha, ATextColourWithoutAlphaIsDrawnOpaque) {
  TacWorkBitmap image(80, 40);
  const HDC dc = WorkBitmapDC(image);
  const TacScopedFont font(CreateFontW(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0,
                                       L"Tahoma"));
  const TacSelectedObject selected(dc, font.Get());
  SetTextColor(dc, RGB(0, 0, 255));
  TRect rect{0, 0, 80, 40};
  // acAlphaTextFlag makes DrawSkinText write into the image's alpha; the text colour carries no
  // alpha byte, so covered pixels come out opaque blue.
  DrawSkinText(dc, "Mm", rect, &image, DT_SINGLELINE | acAlphaTextFlag);
  // GdiFlush makes GDI finish writing the bitmap's memory before its pixels are read.
  GdiFlush();
  int opaque = 0;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x)
      if (image.Pixel(x, y) == 0xFF0000FFu) ++opaque;
  EXPECT_GT(opaque, 20);
}

}  // namespace
