// Focus rectangles and access-key underlines of the skinned controls on a
// skinned form: hidden while the form is used with the mouse, shown once the
// keyboard is used, as the system's own controls behave. Wine keeps no UI
// state of its own, so these pass only where the engine keeps it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "FormsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedLabel.h"
#include "controls/SkinnedPanel.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "manager/SystemSettings.h"

namespace {

// The system's "always underline access keys" as a user sets it: the
// setting, then the announcement to every top-level window.
void AnnounceKeyboardCues(BOOL On) {
  SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(On)), 0);
  SendMessageW(Application().Handle(), WM_SETTINGCHANGE, SPI_SETKEYBOARDCUES, 0);
}

class KeyboardCues : public FormsFixture {
 protected:
  void SetUp() override {
    FormsFixture::SetUp();
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &saved, 0);
    AnnounceKeyboardCues(FALSE);
  }
  void TearDown() override {
    AnnounceKeyboardCues(saved);
    FormsFixture::TearDown();
  }
  // Two buttons that show focus and two labels, one with an access key and one
  // with the same text without it, on a black panel.
  void Open() {
    form = &NewForm();
    panel = Place<TsPanel>(form, {0, 0, 280, 150});
    panel->SkinData().SetSkinSection(kBlackPanel);
    first = Place<TsButton>(panel, {10, 10, 110, 40});
    first->SetCaption("&First");
    second = Place<TsButton>(panel, {130, 10, 230, 40});
    second->SetCaption("&Second");
    withKey = Place<TsLabel>(panel, {10, 60, 110, 80});
    withKey->SetCaption("&Name");
    plain = Place<TsLabel>(panel, {130, 60, 230, 80});
    plain->SetCaption("Name");
    ShowAndActivate(*form);
    // A click gives the first button the focus.
    first->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    first->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    first->SetFocus();
    Application().ProcessMessages();
  }
  template <class T>
  T* Place(TWinControl* Parent, RECT Bounds) {
    auto* control = new T(form);
    control->SetParent(Parent);
    control->SetBounds(Bounds.left, Bounds.top, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top);
    return control;
  }
  // The panel as the framework paints it with its children, at Control's place.
  std::vector<COLORREF> PixelsOf(TControl* Control) {
    Application().ProcessMessages();
    TBitmap target(panel->Width(), panel->Height());
    const HDC dc = target.Canvas().Handle();
    panel->PaintTo(dc, 0, 0);
    std::vector<COLORREF> pixels;
    for (int32_t y = 0; y < Control->Height(); ++y)
      for (int32_t x = 0; x < Control->Width(); ++x) pixels.push_back(GetPixel(dc, Control->Left() + x, Control->Top() + y));
    return pixels;
  }
  // The focused button's image against its image without a focus rectangle.
  static std::vector<TacPixel> CacheOf(TsButton* Button) {
    Application().ProcessMessages();
    if (Button->SkinData().BGChanged()) Button->PrepareCache();
    const TacWorkBitmap& cache = *Button->SkinData().CacheBmp();
    std::vector<TacPixel> pixels;
    for (int32_t y = 0; y < cache.Height(); ++y)
      for (int32_t x = 0; x < cache.Width(); ++x) pixels.push_back(cache.Pixel(x, y));
    return pixels;
  }
  bool ShowsFocusRect(TsButton* Button) {
    EXPECT_TRUE(Button->Focused());
    const std::vector<TacPixel> shown = CacheOf(Button);
    Button->SetShowFocus(false);
    const std::vector<TacPixel> without = CacheOf(Button);
    Button->SetShowFocus(true);
    return shown != without;
  }
  bool UnderlinesAccessKey() {
    const std::vector<COLORREF> key = PixelsOf(withKey), text = PixelsOf(plain);
    EXPECT_NE(text, std::vector<COLORREF>(text.size(), text.front())) << "the label painted no text";
    return key != text;
  }

  BOOL saved = TRUE;
  TForm* form = nullptr;
  TsPanel* panel = nullptr;
  TsButton *first = nullptr, *second = nullptr;
  TsLabel *withKey = nullptr, *plain = nullptr;
};

TEST_F(KeyboardCues, AfterAMouseClickNeitherFocusRectangleNorUnderlineShows) {
  Open();
  EXPECT_EQ(SendMessageW(form->Handle(), WM_QUERYUISTATE, 0, 0), UISF_HIDEFOCUS | UISF_HIDEACCEL);
  EXPECT_FALSE(ShowsFocusRect(first));
  EXPECT_FALSE(UnderlinesAccessKey());
}

struct KeyCase {
  const char* Name;
  std::function<void(TForm& Form, HWND Focused)> Use;
  bool Focus, Underline;  // what shows after it
};

class KeyboardUse : public KeyboardCues, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardUse, ShowsTheCuesAndTheControlsRepaintThem) {
  Open();
  GetParam().Use(*form, first->Handle());
  Application().ProcessMessages();
  TsButton* focused = first->Focused() ? first : second;
  EXPECT_EQ(ShowsFocusRect(focused), GetParam().Focus);
  EXPECT_EQ(UnderlinesAccessKey(), GetParam().Underline);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardUse,
    testing::Values(KeyCase{"Tab", [](TForm&, HWND focused) { PostMessageW(focused, WM_KEYDOWN, VK_TAB, 0); }, true,
                            false},
                    KeyCase{"Alt",
                            [](TForm&, HWND focused) { PostMessageW(focused, WM_SYSKEYDOWN, VK_MENU, 1 << 29); },
                            true, true},
                    KeyCase{"ChangeUIState",
                            [](TForm& form, HWND) {
                              SendMessageW(form.Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
                            },
                            false, true},
                    KeyCase{"UpdateUIState",
                            [](TForm& form, HWND) {
                              SendMessageW(form.Handle(), WM_UPDATEUISTATE,
                                           MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
                            },
                            true, true}),
    [](const testing::TestParamInfo<KeyCase>& c) { return std::string(c.param.Name); });

TEST_F(KeyboardCues, HiddenAgainTheCuesGoAway) {
  Open();
  SendMessageW(form->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  ASSERT_TRUE(ShowsFocusRect(first));
  SendMessageW(form->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  EXPECT_FALSE(ShowsFocusRect(first));
  EXPECT_FALSE(UnderlinesAccessKey());
}

TEST_F(KeyboardCues, WithTheSystemAlwaysShowingThemTheCuesShowFromTheStart) {
  AnnounceKeyboardCues(TRUE);
  Open();
  EXPECT_TRUE(ShowsFocusRect(first));
  EXPECT_TRUE(UnderlinesAccessKey());
}

}  // namespace
