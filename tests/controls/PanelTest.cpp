/*
 * Tests the skinned panel: which skin section its bevel selects, how the caption, border width and
 * side shadow land in its cached image, mouse hit-testing and mouse-inside tracking,
 * WM_ERASEBKGND, the background it hands to its children, and painting into an empty clip or in a
 * custom colour. The Panel fixture places a 200×100 panel on the fixture's form, and At and
 * FirstTextRow read pixels straight from that panel's cache bitmap. Several tests therefore
 * rebuild the cache with PrepareCache or PaintPanel before reading it.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedPanel.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "core/ParentBackground.h"
#include "skin/SkinData.h"

namespace {

class Panel : public ControlsFixture {
 protected:
  // Setting the section before HandleNeeded means the window is created with that section; a null
  // Section keeps the panel's default.
  TsPanel* PlacePanel(const char* Section = nullptr) {
    auto* panel = Place<TsPanel>(form.get(), {10, 10, 210, 110});
    if (Section) panel->SkinData().SetSkinSection(Section);
    panel->HandleNeeded();
    return panel;
  }
  // Reads the cache as it stands and does not rebuild it, so the caller must prepare the cache
  // first.
  static TacPixel At(TsPanel& Panel, int32_t X, int32_t Y) { return Panel.SkinData().CacheBmp()->Pixel(X, Y); }
  // The first row of the cache with a pixel brighter than the black panel.
  static int32_t FirstTextRow(TsPanel& Panel) {
    // Scans rows top to bottom and, within each row, left to right. It returns -1 when no pixel
    // passes the threshold, for example once the caption is hidden.
    const TacWorkBitmap& cache = *Panel.SkinData().CacheBmp();
    for (int32_t y = 0; y < cache.Height(); ++y)
      for (int32_t x = 0; x < cache.Width(); ++x)
        if ((cache.Pixel(x, y) & 0xFFFFFF) > 0x404040) return y;
    return -1;
  }
};

struct BevelCase {
  const char* Name;
  TBevelCut Bevel;
  // The name of the section the bevel is expected to select.
  const char* Section;
};

class PanelBevel : public Panel, public testing::WithParamInterface<BevelCase> {};

// A panel with an empty skin section starts on PANEL. Changing the outer bevel changes
// DefaultSection, and the skin index follows it.
TEST_P(PanelBevel, NamesTheSectionOfAnEmptySkinSection) {
  TsPanel* panel = PlacePanel();
  EXPECT_EQ(panel->SkinData().SkinIndex(), manager->GetSkinIndex("PANEL"));
  panel->SetBevelOuter(GetParam().Bevel);
  EXPECT_STREQ(panel->DefaultSection(), GetParam().Section);
  EXPECT_EQ(panel->SkinData().SkinIndex(), manager->GetSkinIndex(GetParam().Section));
}

INSTANTIATE_TEST_SUITE_P(Bevels, PanelBevel,
                         testing::Values(BevelCase{"None", TBevelCut::bvNone, "TRANSPARENT"},
                                         BevelCase{"Lowered", TBevelCut::bvLowered, "PANEL_LOW"},
                                         BevelCase{"Raised", TBevelCut::bvRaised, "PANEL"},
                                         BevelCase{"Space", TBevelCut::bvSpace, "GROUPBOX"}),
                         [](const testing::TestParamInfo<BevelCase>& c) { return std::string(c.param.Name); });

TEST_F(Panel, ACentredCaptionInABorderStartsThatMuchLower) {
  TsPanel* panel = PlacePanel(kBlackPanel);
  panel->SetCaption("Caption");
  ASSERT_TRUE(panel->PrepareCache());
  const int32_t centred = FirstTextRow(*panel);
  // A first text row above 0 ensures the caption is really drawn before the border's shift is
  // measured.
  ASSERT_GT(centred, 0);
  panel->SetBorderWidth(4);
  ASSERT_TRUE(panel->PrepareCache());
  // A border of 4 moves the centred caption down by exactly 4 rows, for example from row 40 to row
  // 44.
  EXPECT_EQ(FirstTextRow(*panel), centred + 4);
  panel->SetShowCaption(false);
  ASSERT_TRUE(panel->PrepareCache());
  EXPECT_EQ(FirstTextRow(*panel), -1);
}

// plain is the right-edge pixel at row 50 before any shadow. With the internal shadow, columns
// w-1, w-3 and w-6 get darker toward the edge, while w-7 still equals plain, so at that row the
// shadow reaches at most six columns in.
TEST_F(Panel, ASideShadowDarkensTowardItsSide) {
  TsPanel* panel = PlacePanel(kHalfWhite);
  ASSERT_TRUE(panel->PrepareCache());
  const int32_t w = panel->Width();
  const TacPixel plain = At(*panel, w - 1, 50);
  panel->SideShadow().SetMode(TacSideShadowMode::ssmInternal);
  ASSERT_TRUE(panel->PrepareCache());
  const auto brightness = [&](int32_t x) { return At(*panel, x, 50) & 0xFF; };
  EXPECT_LT(brightness(w - 1), brightness(w - 3));
  EXPECT_LT(brightness(w - 3), brightness(w - 6));
  EXPECT_LT(brightness(w - 6), plain & 0xFF);
  EXPECT_EQ(At(*panel, w - 7, 50), plain);
}

TEST_F(Panel, TransparentForMouseLetsTheMouseThrough) {
  TsPanel* panel = PlacePanel();
  RECT bounds{};
  GetWindowRect(panel->Handle(), &bounds);
  // WM_NCHITTEST takes screen coordinates, so the point is built from the window rectangle: 5
  // pixels in from the top-left corner.
  const LPARAM inside = MAKELPARAM(bounds.left + 5, bounds.top + 5);
  EXPECT_EQ(SendMessageW(panel->Handle(), WM_NCHITTEST, 0, inside), HTCLIENT);
  panel->SetTransparentForMouse(true);
  EXPECT_EQ(SendMessageW(panel->Handle(), WM_NCHITTEST, 0, inside), HTTRANSPARENT);
}

// A system erase (no second DC) copies the image; the same DC in both
// parameters asks for a copy that the paint draws whole, so nothing is erased.
TEST_F(Panel, ASystemEraseCopiesTheImageAndACopyIsLeftToThePaint) {
  TsPanel* panel = PlacePanel(kGradientPanel);
  TBitmap target(panel->Width(), panel->Height());
  const HDC dc = target.Canvas().Handle();
  const RECT all{0, 0, panel->Width(), panel->Height()};
  // RGB(1,2,3) is a marker colour; seeing it afterwards means nothing was drawn over that pixel.
  const auto fillMarker = [&] {
    const HBRUSH marker = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &all, marker);
    DeleteObject(marker);
  };
  fillMarker();
  // The same DC in both parameters asks for a copy that the paint draws whole, so the marker must
  // survive.
  SendMessageW(panel->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dc));
  EXPECT_EQ(GetPixel(dc, 30, 30), RGB(1, 2, 3));
  SendMessageW(panel->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  const TacPixel cached = At(*panel, 30, 30);
  // Converts the cached pixel's channels to a COLORREF, so the screen value can be compared with
  // the image's.
  EXPECT_EQ(GetPixel(dc, 30, 30), RGB(Red(cached), Green(cached), Blue(cached)));
  EXPECT_NE(GetPixel(dc, 30, 30), RGB(1, 2, 3));
}

}  // namespace

namespace {

// Where the cursor is decides: over the panel, over its child, beside it, or hidden.
TEST_F(Panel, TheMouseIsInsideOverThePanelAndItsChildrenOnly) {
  // The outer panel is 200×100 and the edit sits at (20,20) inside it. Point (150,80) is in the
  // panel but not the edit, (10,10) is inside the edit, and (250,80) lies right of the panel's
  // width.
  auto* outer = Place<TsPanel>(form.get(), {10, 10, 210, 110});
  auto* child = Place<TsEdit>(outer, {20, 20, 120, 41});
  form->Show();
  Application().ProcessMessages();
  const auto cursorAt = [](TControl* control, POINT point) {
    // Moves the real system cursor; no messages are pumped before the checks that follow.
    const POINT screen = control->ClientToScreen(point);
    SetCursorPos(screen.x, screen.y);
  };
  cursorAt(outer, {150, 80});
  EXPECT_TRUE(outer->SkinData().IsMouseInside());
  EXPECT_FALSE(child->SkinData().IsMouseInside());
  cursorAt(child, {10, 10});
  EXPECT_TRUE(outer->SkinData().IsMouseInside()) << "a child of the panel is part of it";
  EXPECT_TRUE(child->SkinData().IsMouseInside());
  cursorAt(outer, {250, 80});
  EXPECT_FALSE(outer->SkinData().IsMouseInside());
  cursorAt(outer, {150, 80});
  outer->Hide();
  EXPECT_FALSE(outer->SkinData().IsMouseInside());
}

}  // namespace

namespace {

// The panel's border is painted inside its own client area here, where its
// children are placed too: a child's background lies at its own position in
// the panel's image, whatever the border's width.
TEST_F(Panel, AChildSeesThePanelsImageAtItsOwnPositionWhateverTheBorder) {
  // Each pass builds and deletes its own panel, so the border-4 pass cannot see the first panel.
  // The expected offset, (20,15), is the child's own position in both passes.
  for (const int32_t border : {0, 4}) {
    TsPanel* panel = PlacePanel(kGradientPanel);
    panel->SetBorderWidth(border);
    auto* child = Place<TsButton>(panel, {20, 15, 120, 38});
    // An empty optional would mean the child found no parent image to draw over.
    const std::optional<TacParentBG> under = BackgroundUnder(child);
    ASSERT_TRUE(under) << "border " << border;
    EXPECT_EQ(under->Bmp, panel->SkinData().CacheBmp()) << "border " << border;
    EXPECT_EQ(under->Offset.X, 20) << "border " << border;
    EXPECT_EQ(under->Offset.Y, 15) << "border " << border;
    delete panel;
  }
}

// Nothing to paint is not a reason to keep the children waiting: they would
// wait for a notice that only a paint of the panel gives.
TEST_F(Panel, PaintingIntoAnEmptyClipLeavesTheChildrenFreeToPaint) {
  TsPanel* panel = PlacePanel(kGradientPanel);
  // The edit covers the panel's whole 200×100 client, so the panel's paint is the one that
  // releases it.
  auto* child = Place<TsEdit>(panel, {0, 0, 200, 100});
  form->Show();
  Application().ProcessMessages();
  const HDC dc = GetDC(panel->Handle());
  // A 0×0 region leaves nothing paintable. MarkCacheDirty makes PaintPanel rebuild anyway, so the
  // test shows the updating flags are cleared even when nothing is drawn.
  const HRGN empty = CreateRectRgn(0, 0, 0, 0);
  SelectClipRgn(dc, empty);
  panel->SkinData().MarkCacheDirty();
  panel->PaintPanel(dc, true);
  DeleteObject(empty);
  ReleaseDC(panel->Handle(), dc);
  EXPECT_FALSE(panel->SkinData().Updating());
  EXPECT_FALSE(child->SkinData().CheckUpdating());
}

// A panel of its own colour is that colour inside the section's border.
TEST_F(Panel, APanelOfItsOwnColourKeepsTheSectionsBorder) {
  TsPanel* panel = PlacePanel(kFramed);
  form->Show();
  Application().ProcessMessages();
  const TacSkinData& skin = *panel->SkinData().GetCommonSkinData();
  const TsGeneralData& section = *panel->SkinData().Section();
  // These ASSERTs stop the test unless kFramed has a border image with positive left and top
  // widths and an opaque first state, since the checks below depend on all three.
  ASSERT_TRUE(skin.IsValidImgIndex(section.BorderIndex));
  const TsMaskData& border = *skin.Mask(section.BorderIndex);
  ASSERT_GT(border.WL, 0);
  ASSERT_GT(border.WT, 0);
  ASSERT_EQ(section.Props[0].Transparency, 0) << "an opaque section shows the panel's own colour";

  // Custom colour is switched on before the colour is set; the expected pixel gets alpha 0xFF
  // added to match the cache's pixel format.
  panel->SkinData().SetCustomColor(true);
  panel->SetColor(clYellow);
  TBitmap target(panel->Width(), panel->Height());
  panel->PaintPanel(target.Canvas().Handle(), false);
  const TacPixel yellow = PixelOfColor(ColorToRGB(clYellow)) | 0xFF000000u;
  const int32_t middleX = panel->Width() / 2, middleY = panel->Height() / 2;
  EXPECT_EQ(At(*panel, middleX, middleY), yellow);
  // Half the border's width falls inside the border strip, where the section's border must stay
  // visible over the yellow.
  EXPECT_NE(At(*panel, border.WL / 2, middleY), yellow) << "left strip";
  EXPECT_NE(At(*panel, middleX, border.WT / 2), yellow) << "top strip";
  EXPECT_EQ(GetPixel(target.Canvas().Handle(), border.WL / 2, middleY),
            RGB(Red(At(*panel, border.WL / 2, middleY)), Green(At(*panel, border.WL / 2, middleY)),
                Blue(At(*panel, border.WL / 2, middleY))))
      << "the screen shows the image";
}

}  // namespace
