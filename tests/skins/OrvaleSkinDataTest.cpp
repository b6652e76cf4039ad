/*
 * Loads the stored Orvale skin into TacSkinData at a given PPI and checks its section records,
 * standard slots, masks and scaled metrics. One StoredOrvale is created in SetUpTestSuite and
 * deleted in TearDownTestSuite. Every Load, and the master image that ImageOf reads, comes from
 * it, so it serves only within the suite. Parameterized cases run at 96, 120, 144 and 192 PPI; the
 * TEST_F cases choose their own PPI and border mode.
 */
#include <gtest/gtest.h>

#include "StoredOrvale.h"
#include "skin/SkinData.h"

namespace {

// The stored skin of the main window, loaded as the manager does for one PPI.
class OrvaleSkinData : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { orvale = new StoredOrvale; }
  static void TearDownTestSuite() { delete orvale; }

  // Extended borders are full unless a test asks for another mode, as the generated-shadow test
  // does.
  static TacSkinData* Load(int ppi, TacExtBordersMode mode = ebmFull) {
    return orvale->Load(ppi, mode);
  }

  // Finds a record by class name; a missing name is reported with the name in the message.
  static const TsGeneralData& Section(const TacSkinData& data, const char* name) {
    const int32_t index = data.GetSkinIndex(name);
    EXPECT_GE(index, 0) << name;
    return *data.Section(index);
  }

  static StoredOrvale* orvale;
};

StoredOrvale* OrvaleSkinData::orvale = nullptr;

TEST_P(OrvaleSkinData, SectionsSlotsAndStandardElements) {
  const auto data = Load(GetParam());
  // There are 79 records: index 73 is TRANSPARENT, and 75 is DIALOGTITLE, which takes FORMTITLE as
  // its parent and copies its state count.
  ASSERT_EQ(data->SectionRecords().size(), 79u);
  EXPECT_EQ(data->IndexGlobalInfo, 0);
  EXPECT_EQ(data->Section(73)->ClassName, "TRANSPARENT");
  EXPECT_EQ(data->Section(75)->ClassName, "DIALOGTITLE");
  EXPECT_EQ(data->Section(75)->ParentClass, "FORMTITLE");
  EXPECT_EQ(data->Section(75)->States, Section(*data, "FORMTITLE").States);
  // There is no form header slot; the dialog title slot points to the FORMTITLE record, not to
  // DIALOGTITLE.
  EXPECT_EQ(data->Sections[ssFormHeader], -1);
  EXPECT_EQ(data->Sections[ssDialogTitle], data->GetSkinIndex("FORMTITLE"));

  ASSERT_TRUE(data->IsValidImgIndex(data->CheckBox[1]));
  const TsMaskData& box = *data->Mask(data->CheckBox[1]);
  EXPECT_EQ(box.ImageCount, 3);
  // Integer division truncates: 17 * 120 / 96 = 21 and 17 * 144 / 96 = 25.
  EXPECT_EQ(box.Width, 17 * GetParam() / 96);
  EXPECT_EQ(box.ImgType, itisaGlyph);

  ASSERT_TRUE(data->IsValidImgIndex(data->ExBorder));
  const TsMaskData& ex = *data->Mask(data->ExBorder);
  EXPECT_EQ(ex.ImgType, itisaGlow);
  EXPECT_EQ(ex.ImageCount, 2);
  EXPECT_EQ(ex.DrawMode, 17);
  ASSERT_TRUE(data->ShdaTemplate && data->ShdiTemplate);
  EXPECT_EQ(data->ShdaTemplate->Width(), ex.Width);
  EXPECT_EQ(data->ShdiTemplate->Height(), ex.Height);
  const int32_t offs = data->ExContentOffs;
  // The shadow is ExContentOffs wide on every side, which is 14 at 96 PPI per the metrics table
  // below.
  EXPECT_EQ(data->FormShadowSize, Rect(offs, offs, offs, offs));

  // The button face: four frames of 30 x 23 at 96 PPI, scaled with the resolution.
  const TsGeneralData& button = Section(*data, "BUTTON");
  ASSERT_TRUE(data->IsValidImgIndex(button.BorderIndex));
  const TsMaskData& face = *data->Mask(button.BorderIndex);
  EXPECT_EQ(face.ImageCount, 4);
  // At 120 PPI the face is 30 * 120 / 96 = 37 wide by 23 * 120 / 96 = 28 high.
  EXPECT_EQ(face.Width, 30 * GetParam() / 96);
  EXPECT_EQ(face.Height, 23 * GetParam() / 96);
  // Only at 96 PPI does the face have no bitmap of its own.
  EXPECT_EQ(face.Bmp == nullptr, GetParam() == 96);
  EXPECT_EQ(Section(*data, "EDIT").BorderIndex, -1);
  EXPECT_EQ(Section(*data, "EDIT").ScrollBorderOffset, 0);  // rounded colour border
  EXPECT_GE(data->GetMaskIndex(data->GetSkinIndex("EDIT"), "EDIT", "GLOW0"), 0);
  EXPECT_GE(data->TitleGlyphs[1], 0);
}

TEST_P(OrvaleSkinData, SectionRecordsHoldTheStoredValues) {
  const auto data = Load(GetParam());
  const TsGeneralData& slider = Section(*data, "SCROLLSLIDERH");
  EXPECT_EQ(slider.States, 2);
  // The options give SCROLLSLIDERH no HOTCOLOR and no parent, and the hot state's colour comes out
  // white.
  EXPECT_EQ(slider.Props[0].Color, 12105912);
  EXPECT_EQ(slider.Props[1].Color, 0xFFFFFF);

  const TsGeneralData& edit = Section(*data, "EDIT");
  EXPECT_EQ(edit.States, 2);
  EXPECT_EQ(edit.GlowCount, 1);
  // The margin is rounded rather than truncated: 2 at 96, 3 at 144 and 4 at 192.
  EXPECT_EQ(edit.GlowMargin, MulDivRounded(2, GetParam(), 96));
  EXPECT_EQ(edit.OuterMode, 1);
  EXPECT_EQ(edit.Props[0].BorderColor, 14408667);
  EXPECT_EQ(edit.Props[1].BorderColor, 15564610);

  const TsGeneralData& divider = Section(*data, "DIVIDER");
  // DIVIDER has one state, so the records of the later states repeat state 0.
  EXPECT_EQ(divider.Props[1].Color, divider.Props[0].Color);
  EXPECT_EQ(divider.Props[2].FontColor.Color, divider.Props[0].FontColor.Color);

  const TsGeneralData& button = Section(*data, "BUTTON");
  EXPECT_FALSE(button.UseState2);
  // With USESTATE2 off, state 2 copies state 1; MENUBTN turns it on and takes COLOR2 and
  // FONTCOLOR2.
  EXPECT_EQ(button.Props[2].Color, button.Props[1].Color);
  EXPECT_EQ(button.Props[2].TextureIndex, button.Props[1].TextureIndex);

  const TsGeneralData& menuBtn = Section(*data, "MENUBTN");
  EXPECT_TRUE(menuBtn.UseState2);
  EXPECT_EQ(menuBtn.Props[2].Color, 11821619);
  EXPECT_EQ(menuBtn.Props[2].FontColor.Color, 16777215);

  EXPECT_EQ(Section(*data, "MENUITEM").Props[1].LightColor, -18031);
}

// Key-colour marks resampled at load time would keep magenta in their edges,
// so every resolution has marks drawn for it: none is rescaled, and no pixel
// other than the key itself is near magenta.
TEST_P(OrvaleSkinData, CheckMarksAreDrawnForEveryResolution) {
  const auto data = Load(GetParam());
  const int32_t marks[] = {data->CheckBox[0],      data->CheckBox[1],      data->CheckBox[2],
                           data->SmallCheckBox[0], data->SmallCheckBox[1], data->SmallCheckBox[2],
                           data->RadioButton[0],   data->RadioButton[1]};
  for (const int32_t index : marks) {
    ASSERT_TRUE(data->IsValidImgIndex(index));
    const TsMaskData& m = *data->Mask(index);
    SCOPED_TRACE(m.PropertyName);
    // An equal divisor and multiplier at the current PPI mean the mark was not rescaled at load.
    EXPECT_EQ(m.DivPPI, m.MulPPi);
    EXPECT_EQ(m.MulPPi, GetParam());
    const TacWorkBitmap& image = data->ImageOf(m, orvale->Master());
    // Only the mark's rectangle R in the image is scanned, and exact key pixels are skipped.
    for (int32_t y = m.R.Top; y < m.R.Bottom; ++y)
      for (int32_t x = m.R.Left; x < m.R.Right; ++x) {
        const TacPixel p = image.Pixel(x, y);
        if (p == KeyPixel) continue;
        EXPECT_FALSE(Red(p) > 200 && Green(p) < 80 && Blue(p) > 200) << x << "," << y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, OrvaleSkinData, ::testing::Values(96, 120, 144, 192));

TEST_F(OrvaleSkinData, MetricsAt96And144) {
  // At 144 PPI, halves round away from zero: 1.5 becomes 2, -1.5 becomes -2 and 4.5 becomes 5.
  // Meanwhile 0 stays 0 and the draw mode stays 1.
  const struct {
    int ppi;
    int32_t borderWidth, titleHeight, maxHeight, centerOffs, contentOffs, drawMode, comboMargin, sliderMargin,
        biRight, biSpacing, shadowOffset, shadowBlur;
  } cases[] = {
      {96, 4, 32, 28, -1, 14, 1, 1, 0, 0, 1, 1, 3},
      {144, 6, 48, 42, -2, 21, 1, 2, 0, 0, 2, 2, 5},
  };
  for (const auto& c : cases) {
    const auto data = Load(c.ppi);
    EXPECT_EQ(data->ExBorderWidth, c.borderWidth) << c.ppi;
    EXPECT_EQ(data->ExTitleHeight, c.titleHeight) << c.ppi;
    EXPECT_EQ(data->ExMaxHeight, c.maxHeight) << c.ppi;
    EXPECT_EQ(data->ExCenterOffs, c.centerOffs) << c.ppi;
    EXPECT_EQ(data->ExContentOffs, c.contentOffs) << c.ppi;
    EXPECT_EQ(data->ExDrawMode, c.drawMode) << c.ppi;
    EXPECT_EQ(data->ComboBoxMargin, c.comboMargin) << c.ppi;
    EXPECT_EQ(data->SliderMargin, c.sliderMargin) << c.ppi;
    EXPECT_EQ(data->BIRightMargin, c.biRight) << c.ppi;
    EXPECT_EQ(data->BISpacing, c.biSpacing) << c.ppi;
    EXPECT_EQ(data->Shadow1Offset, c.shadowOffset) << c.ppi;
    EXPECT_EQ(data->Shadow1Blur, c.shadowBlur) << c.ppi;
  }
}

TEST_F(OrvaleSkinData, GeneratedShadowModeDropsTheBorderImage) {
  // The generated-shadow mode loads no border image, and the title is 30 high instead of 32.
  const auto data = Load(96, ebmShadow);
  EXPECT_EQ(data->ExBorder, -1);
  EXPECT_EQ(data->ExTitleHeight, 30);
  // Size 10 with offset 3 gives 10, 7, 10, 13: the shadow narrows on one side and widens on the
  // opposite one. The max keeps the narrowed side at 0 when the offset is larger than the size.
  EXPECT_EQ(data->FormShadowSize,
            Rect(data->WndShadowSize, std::max(0, data->WndShadowSize - data->WndShadowOffset), data->WndShadowSize,
                 data->WndShadowSize + data->WndShadowOffset));
}

}  // namespace
