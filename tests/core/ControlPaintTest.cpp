/*
 * Tests PaintControlSection and RefreshCorners on a TsCommonData bound to a red section of a small
 * in-memory skin. Its owner panel sits at (10, 20) with size 16 by 12 inside a parent panel,
 * matching the 16 by 12 parent image and target bitmaps. Paint draws one state of the section over
 * the parent image into the target and returns it, so each check reads single pixels. The cases
 * cover the owner's custom colour, a border hidden in the normal state, tone, hue and transparency
 * recolouring, a custom border, drawing with no skin data or outside the bitmap, and refreshing
 * see-through corners from the parent's live background.
 */
#include <gtest/gtest.h>

#include "../paint/PaintFixture.h"
#include "core/CommonData.h"
#include "core/ControlPaint.h"
#include "core/ParentBackground.h"
#include "messages/SkinCommand.h"
#include "framework/Form.h"
#include "framework/Panel.h"

namespace {

// Opaque red in ARGB, the colour the section's background paints with.
constexpr TacPixel kRed = 0xFFFF0000u;

// A panel bound to a section of a small in-memory skin, on a parent panel.
class ControlPaint : public testing::Test {
 protected:
  void SetUp() override {
    parent = new TPanel(&form);
    parent->SetParent(&form);
    parent->SetBounds(0, 0, 200, 100);
    owner = new TPanel(&form);
    owner->SetParent(parent);
    owner->SetBounds(10, 20, 16, 12);
    data.SetCommonSkinData(skin.Data.get());
    data.SetOwnerControl(owner);
    data.SetSkinIndex(skin.AddSection(clRed));
  }

  TacWorkBitmap& Paint(int32_t state, bool useParent = true) {
    // The parent image is used from its top-left corner, and the target's whole rectangle is drawn
    // at origin (0, 0); each call overwrites the target again.
    PaintControlSection(&data, ParentBGFromBitmap(parentImage.get(), 0, 0), useParent, target.get(), {0, 0},
                        target->BoundsRect(), state);
    return *target;
  }

  TForm form{nullptr};
  TPanel* parent = nullptr;
  TPanel* owner = nullptr;
  PaintSkin skin;
  TsCommonData data{nullptr, true};
  std::unique_ptr<TacWorkBitmap> parentImage = FilledBitmap(16, 12, kParentPixel);
  // The target starts at zero, so any pixel left undrawn reads 0.
  std::unique_ptr<TacWorkBitmap> target = FilledBitmap(16, 12, 0);
};

TEST_F(ControlPaint, TheOwnersCustomColourReplacesTheSectionsBackground) {
  EXPECT_EQ(Paint(0).Pixel(8, 6), kRed);
  // Both the flag and the owner's colour are needed; lime then paints as 0xFF00FF00.
  data.SetCustomColor(true);
  owner->SetColor(clLime);
  EXPECT_EQ(Paint(0).Pixel(8, 6), 0xFF00FF00u);
}

TEST_F(ControlPaint, ABorderHiddenInTheNormalStateLeavesNoBorderAtAll) {
  const int32_t border = skin.AddElement({0, 0, 9, 9}, 1, 0, 2);
  skin.Mask(border).WL = skin.Mask(border).WT = skin.Mask(border).WR = skin.Mask(border).WB = 3;
  skin.Section(data.SkinIndex()).BorderIndex = border;
  for (TsGenState& s : skin.Section(data.SkinIndex()).Props) s.BorderColor = clBlue;
  EXPECT_EQ(Paint(0).Pixel(0, 0), kRed);
  // State 0 leaves the corner red, as if there were no border, while state 1 shows the border
  // element's own pixel at (0, 0).
  EXPECT_EQ(Paint(1).Pixel(0, 0), PaintSkin::Coded(0, 0));
}

struct RecolourCase {
  const char* Name;
  TColor Tone;
  int32_t Hue;
  int32_t Transparency;
  TacPixel Expected;
};

class ControlRecolour : public ControlPaint, public testing::WithParamInterface<RecolourCase> {};

TEST_P(ControlRecolour, FollowsTheBorderAndTransparency) {
  const RecolourCase& c = GetParam();
  // Either change applies the colours again, which binds the data anew.
  const int32_t section = data.SkinIndex();
  data.SetColorTone(c.Tone);
  data.SetHUEOffset(c.Hue);
  data.SetCommonSkinData(skin.Data.get());
  data.SetSkinIndex(section);
  for (TsGenState& s : skin.Section(data.SkinIndex()).Props) s.Transparency = c.Transparency;
  // Hue 120 turns the red section green, and a transparency of 100 shows only the parent's pixel.
  EXPECT_EQ(Paint(0).Pixel(8, 6), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlRecolour,
    testing::Values(RecolourCase{"Nothing", clNone, 0, 0, kRed},
                    RecolourCase{"HueOfAnOpaqueSection", clNone, 120, 0, 0xFF00FF00u},
                    // Tone (R, G, B) = (0, 0, 128) scaled by max channel 255.
                    RecolourCase{"ToneOfAnOpaqueSection", static_cast<TColor>(0x800000), 0, 0, 0xFF00007Fu},
                    // A section that only shows its parent is never recoloured.
                    RecolourCase{"FullyTransparentSection", clNone, 120, 100, kParentPixel}),
    [](const testing::TestParamInfo<RecolourCase>& param) { return std::string(param.param.Name); });

TEST_F(ControlPaint, ACustomBorderReplacesTheSectionsBorder) {
  data.CustomBorder().IsChanged = true;
  data.CustomBorder().Width = 2;
  data.CustomBorder().ColorNormal = clBlue;
  const TacWorkBitmap& image = Paint(0);
  // A 2-pixel blue border covers the top edge at (8, 0), while the middle at (8, 6) keeps the
  // section's red.
  EXPECT_EQ(image.Pixel(8, 0), 0xFF0000FFu);
  EXPECT_EQ(image.Pixel(8, 6), kRed);
}

TEST_F(ControlPaint, NothingIsDrawnWithoutSkinDataOrOutsideTheBitmap) {
  data.SetCommonSkinData(nullptr);
  EXPECT_EQ(Paint(0).Pixel(8, 6), 0u);
  data.SetCommonSkinData(skin.Data.get());
  // The rectangle's right edge of 17 is past the 16-pixel target, and nothing is drawn at all, not
  // even the pixel (8, 6) that lies inside the target.
  PaintControlSection(&data, {}, true, target.get(), {0, 0}, {4, 4, 17, 10}, 0);
  EXPECT_EQ(target->Pixel(8, 6), 0u);
}

TEST_F(ControlPaint, RefreshedCornersShowTheParentsCurrentImage) {
  // A key-colour border whose top-left corner pixel is transparent.
  const int32_t border = skin.AddElement({0, 0, 9, 9});
  TsMaskData& m = skin.Mask(border);
  m.WL = m.WT = m.WR = m.WB = 3;
  m.Cfg = 1;
  skin.Master->SetPixel(0, 0, KeyPixel);
  skin.Section(data.SkinIndex()).BorderIndex = border;
  // The cache is filled with red first, so pixels that the corner refresh does not touch stay red.
  data.CacheBmp()->Assign(*FilledBitmap(16, 12, kRed));

  // The fixture's parent outlives this body and still hears messages while
  // it is destroyed: the procedure holds what it uses.
  std::shared_ptr<TacWorkBitmap> current = FilledBitmap(200, 100, 0xFF445566u);
  // The pixel at (10, 20) in the parent image sits under the owner's top-left corner, and its own
  // colour shows that the corner was copied from there.
  current->SetPixel(10, 20, 0xFF778899u);
  const TWndMethod original = parent->WindowProc;
  // The procedure holds current by value, so the image stays alive as long as the procedure does.
  parent->WindowProc = [current, original](TMessage& message) {
    if (message.Msg == SM_SKINCOMMAND && SkinCommandOf(message.WParam) == SK_GET_BG) {
      auto* query = reinterpret_cast<TacBGQuery*>(message.LParam);
      query->Kind = bgkImage;
      query->Bmp = current.get();
      query->Offset = {};
      // The query is answered here without calling the original procedure, so the background comes
      // only from current.
      message.Result = 1;
      return;
    }
    original(message);
  };
  form.HandleNeeded();
  RefreshCorners(&data, 0, acAllCorners);
  EXPECT_EQ(data.CacheBmp()->Pixel(0, 0), 0xFF778899u);       // the key pixel, at the owner's place in the parent
  EXPECT_EQ(data.CacheBmp()->Pixel(1, 1), PaintSkin::Coded(1, 1));  // the corner's own pixels
  EXPECT_EQ(data.CacheBmp()->Pixel(8, 6), kRed);              // the middle is left alone

  data.CacheBmp()->Fill(kRed);
  // Only the bottom-right corner is refreshed this time, so the top-left pixel keeps the red it
  // was just filled with.
  RefreshCorners(&data, 0, acCornerBR);
  EXPECT_EQ(data.CacheBmp()->Pixel(0, 0), kRed);
}

}  // namespace
