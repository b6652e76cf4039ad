/*
 * These tests check skinned controls against the engine's own painters. PaintedSection paints a
 * control's section at a given state over the background the dialog gives at that spot, and Rows
 * cuts the same band out of the printed and the expected pixels. Push buttons run as parameterised
 * cases, each with a function that brings its state. Check boxes add the skin's mark for each
 * check state, and the edit and rich-edit tests read colours back through WM_CTLCOLOREDIT and
 * EM_SETBKGNDCOLOR.
 */
#include <windows.h>

#include <richedit.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AdaptersFixture.h"
#include "adapters/ButtonAdapter.h"
#include "adapters/EditAdapter.h"
#include "core/ControlPaint.h"
#include "core/ParentBackground.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

namespace {

// What the engine's own painters make for a control at State on the dialog's background.
std::unique_ptr<TacWorkBitmap> PaintedSection(TacStdAdapter& Adapter, int32_t State) {
  RECT client{};
  GetClientRect(Adapter.Window(), &client);
  // This is the control's top-left in its parent's client. A button made at (20,20) gives origin
  // (20,20), which shifts the background query so the section is painted over the part of the
  // parent it covers.
  POINT origin{0, 0};
  MapWindowPoints(Adapter.Window(), GetParent(Adapter.Window()), &origin, 1);
  TacBGQuery query;
  GetParentBGOfWindow(query, GetParent(Adapter.Window()), false);
  query.Offset = {query.Offset.X + origin.x, query.Offset.Y + origin.y};
  auto image = std::make_unique<TacWorkBitmap>(client.right, client.bottom);
  PaintControlSection(&Adapter.SkinData(), ParentBGOf(query), true, image.get(), {0, 0}, image->BoundsRect(), State);
  return image;
}

// Takes rows From to To-1 and columns Left to Right-1 of a row-major pixel list Width wide. For
// example, Rows(printed, 100, 27, 30, 0, 100) gives 300 values, indices 2700 to 2999.
std::vector<uint32_t> Rows(const std::vector<uint32_t>& Pixels, int32_t Width, int32_t From, int32_t To, int32_t Left,
                           int32_t Right) {
  std::vector<uint32_t> rows;
  for (int32_t y = From; y < To; ++y)
    for (int32_t x = Left; x < Right; ++x) rows.push_back(Pixels[static_cast<size_t>(y * Width + x)]);
  return rows;
}

// Takes the same band from a bitmap, with the alpha byte dropped so it matches what Printed gives.
std::vector<uint32_t> Rows(const TacWorkBitmap& Image, int32_t From, int32_t To, int32_t Left, int32_t Right) {
  std::vector<uint32_t> rows;
  for (int32_t y = From; y < To; ++y)
    for (int32_t x = Left; x < Right; ++x) rows.push_back(Image.Pixel(x, y) & 0xFFFFFF);
  return rows;
}

struct ButtonCase {
  const char* Name;
  DWORD Style;
  int32_t State;  // the section's state the button must show
  void (*Bring)(HWND Button);
};

void Nothing(HWND) {}
void Hover(HWND Button) { SendMessageW(Button, SM_SKINCOMMAND, MakeSkinCommand(SK_MOUSE_ENTER), 0); }
void Press(HWND Button) { SendMessageW(Button, BM_SETSTATE, TRUE, 0); }
void Check(HWND Button) { SendMessageW(Button, BM_SETCHECK, BST_CHECKED, 0); }
void Focus(HWND Button) { SetFocus(Button); }

// Focus is expected to show the hot state, and a checked push-like check box the pressed one.
const ButtonCase kPushCases[] = {
    {"Normal", BS_PUSHBUTTON, 0, Nothing},       {"Hot", BS_PUSHBUTTON, 1, Hover},
    {"Pressed", BS_PUSHBUTTON, 2, Press},        {"Focused", BS_PUSHBUTTON, 1, Focus},
    {"PushLikeChecked", BS_AUTOCHECKBOX | BS_PUSHLIKE, 2, Check}};

class PushButtonStates : public AdaptersFixture, public testing::WithParamInterface<ButtonCase> {};

}  // namespace

// The button's border rows are the section's for its state, drawn by the engine's painter.
TEST_P(PushButtonStates, ShowTheSectionOfTheirState) {
  const ButtonCase& c = GetParam();
  const HWND button = Child(L"Button", L"Go", c.Style, 20, 20, 100, 30);
  TacStdAdapter* adapter = AdapterOf(button);
  ASSERT_NE(adapter, nullptr);
  ASSERT_TRUE(adapter->Skinned());
  c.Bring(button);
  // A section with fewer states shows its last one: with two states, Pressed (2) is expected as 1.
  EXPECT_EQ(static_cast<TacButtonAdapter*>(adapter)->PaintedState(), adapter->SkinData().Section()->States > c.State ? c.State : adapter->SkinData().Section()->States - 1);
  const std::vector<uint32_t> printed = Printed(button);
  const auto expected = PaintedSection(*adapter, static_cast<TacButtonAdapter*>(adapter)->PaintedState());
  // Only the top and bottom three rows of the 30-pixel button are compared (rows 0 to 2 and 27 to
  // 29), and the middle rows are left out. The 100 is the button's width, the stride of the
  // printed list.
  EXPECT_EQ(Rows(printed, 100, 0, 3, 0, 100), Rows(*expected, 0, 3, 0, 100));
  EXPECT_EQ(Rows(printed, 100, 27, 30, 0, 100), Rows(*expected, 27, 30, 0, 100));
}

INSTANTIATE_TEST_SUITE_P(Button, PushButtonStates, testing::ValuesIn(kPushCases),
                         [](const testing::TestParamInfo<ButtonCase>& Info) { return std::string(Info.param.Name); });

TEST_F(AdaptersFixture, ACheckBoxShowsTheSkinsMarkForEachCheckState) {
  const HWND box = Child(L"Button", L"Choose", BS_AUTO3STATE, 20, 20, 120, 24);
  TacStdAdapter* adapter = AdapterOf(box);
  ASSERT_NE(adapter, nullptr);
  TacSkinData& skin = *adapter->SkinData().GetCommonSkinData();
  // The check values 0, 1 and 2 index skin.CheckBox directly, so each one picks its own mark.
  for (const WPARAM check : {WPARAM(BST_UNCHECKED), WPARAM(BST_CHECKED), WPARAM(BST_INDETERMINATE)}) {
    SendMessageW(box, BM_SETCHECK, check, 0);
    const TsMaskData* mark = skin.Mask(skin.CheckBox[check]);
    ASSERT_NE(mark, nullptr);
    const auto expected = PaintedSection(*adapter, 0);
    // The mark is centred vertically at the left: in the 24-pixel box, a 13-pixel mark gets top 5.
    // Only the mark's rectangle is compared.
    const int32_t top = (expected->Height() - mark->Height) / 2;
    DrawSkinImage(*expected, {0, top}, 0, ParentBGFromBitmap(expected.get(), 0, 0), *mark, 1, skin);
    EXPECT_EQ(Rows(Printed(box), 120, top, top + mark->Height, 0, mark->Width),
              Rows(*expected, top, top + mark->Height, 0, mark->Width))
        << "check state " << check;
  }
}

// A mirrored check box reads from the right: its mark stands at the right end, as the system puts it.
TEST_F(AdaptersFixture, AMirroredCheckBoxHasItsMarkAtTheRight) {
  const HWND box = CreateWindowExW(WS_EX_LAYOUTRTL, L"Button", L"Choose", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 20,
                                   20, 120, 24, dialog->Window, nullptr, nullptr, nullptr);
  TacStdAdapter* adapter = AdapterOf(box);
  ASSERT_NE(adapter, nullptr);
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  TacSkinData& skin = *adapter->SkinData().GetCommonSkinData();
  const TsMaskData& mark = *skin.Mask(skin.CheckBox[1]);
  const auto expected = PaintedSection(*adapter, 0);
  // The mark stands at the right end: a 13-pixel-wide mark gives left 107, so columns 107 to 119
  // are compared.
  const int32_t top = (expected->Height() - mark.Height) / 2, left = 120 - mark.Width;
  DrawSkinImage(*expected, {left, top}, 0, ParentBGFromBitmap(expected.get(), 0, 0), mark, 1, skin);
  EXPECT_EQ(Rows(Printed(box), 120, top, top + mark.Height, left, 120), Rows(*expected, top, top + mark.Height, left, 120));
}

TEST_F(AdaptersFixture, AnEditTakesTheSectionsColoursAndItsBorderLightsWithTheFocus) {
  const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"text", WS_CHILD | WS_VISIBLE, 20, 20, 120, 24,
                                    dialog->Window, nullptr, nullptr, nullptr);
  auto* adapter = static_cast<TacEditAdapter*>(AdapterOf(edit));
  ASSERT_NE(adapter, nullptr);
  const HDC dc = GetDC(edit);
  // The dialog answers WM_CTLCOLOREDIT for the edit. The brush's colour and the text colour it
  // sets in the DC must both be the section's for state 0.
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(dialog->Window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(edit)));
  LOGBRUSH look{};
  GetObjectW(brush, sizeof look, &look);
  EXPECT_EQ(look.lbColor, static_cast<COLORREF>(ColorToRGB(adapter->SkinData().GetBGColor(0))));
  EXPECT_EQ(GetTextColor(dc), static_cast<COLORREF>(ColorToRGB(adapter->SkinData().TextColor(0, true))));
  ReleaseDC(edit, dc);
  EXPECT_EQ(adapter->PaintedState(), 0);
  SetFocus(edit);
  // Focus raises the painted state to 1, or keeps it at 0 when the section has only one state.
  EXPECT_EQ(adapter->PaintedState(), std::min(1, adapter->SkinData().Section()->States - 1));
}

namespace {

// The rich edit's background as it stands: the message answers with the colour it replaces.
COLORREF RichBackground(HWND Edit) {
  // EM_SETBKGNDCOLOR with wParam 0 takes the colour in lParam and returns the one it replaces, so
  // the probe colour is put straight back.
  const auto current = static_cast<COLORREF>(SendMessageW(Edit, EM_SETBKGNDCOLOR, 0, RGB(1, 1, 1)));
  SendMessageW(Edit, EM_SETBKGNDCOLOR, 0, current);
  return current;
}

}  // namespace

TEST_F(AdaptersFixture, ARichEditTakesTheSectionsBackgroundAndGetsTheProgramsOwnBack) {
  // Loading riched20.dll registers the RichEdit20W class the child below is made of.
  ASSERT_NE(LoadLibraryW(L"riched20.dll"), nullptr);
  manager->SetSkinningRules({TacSkinningRule::srStdForms});
  SystemDialog unskinned;
  // The control is made in the unskinned dialog and is adapted explicitly below, after the program
  // has set its own background to RGB(10,20,30).
  const HWND edit = Child(L"RichEdit20W", L"rich", WS_BORDER, 20, 20, 120, 40, unskinned.Window);
  ASSERT_NE(edit, nullptr);
  SendMessageW(edit, EM_SETBKGNDCOLOR, 0, RGB(10, 20, 30));
  TacStdAdapter* adapter = TacStdAdapters::Instance().Adapt(edit, *manager);
  ASSERT_NE(dynamic_cast<TacRichEditAdapter*>(adapter), nullptr);
  EXPECT_EQ(RichBackground(edit), static_cast<COLORREF>(ColorToRGB(adapter->SkinData().GetBGColor(0))));
  SendMessageW(edit, SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_REMOVED), SkinManagerParam(manager.get()));
  EXPECT_EQ(RichBackground(edit), RGB(10, 20, 30));
  SendMessageW(edit, SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_LOADED), SkinManagerParam(manager.get()));
  EXPECT_EQ(RichBackground(edit), static_cast<COLORREF>(ColorToRGB(adapter->SkinData().GetBGColor(0))));
  DestroyWindow(edit);
}
