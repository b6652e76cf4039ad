// The glows of hot title buttons: a layered window per glowing button, laid
// around it above the frame, faded with the button, following the form and
// never left behind.
#include <algorithm>
#include <functional>
#include <vector>

#include "FormsFixture.h"
#include "base/FileUtils.h"
#include "core/LayeredEffects.h"
#include "core/LayeredWindowApi.h"
#include "forms/HitCodes.h"
#include "framework/Application.h"
#include "skin/SkinData.h"

namespace {

constexpr char kNocturne[] = "Nocturne";

struct GlowUpdate {
  HWND Window;
  uint8_t Alpha;
};
std::vector<GlowUpdate> updates;
TUpdateLayeredWindowProc systemUpdate = nullptr;

BOOL WINAPI RecordUpdate(HWND window, HDC screen, POINT* position, SIZE* size, HDC source, POINT* from, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
  updates.push_back({window, blend->SourceConstantAlpha});
  return systemUpdate(window, screen, position, size, source, from, key, blend, flags);
}

TRect WindowBounds(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right, r.bottom};
}

// A sizeable form with close, maximise and minimise buttons in the Nocturne
// skin, whose hot title buttons glow; shown in its own frame or by the
// border window.
class TitleGlow : public FormsFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    FormsFixture::SetUp();
    updates.clear();
    systemUpdate = SystemUpdateLayeredWindowProc();
    SetUpdateLayeredWindowProc(RecordUpdate);
    auto& item = dynamic_cast<TsStoredSkinItem&>(manager->InternalSkins().Add());
    item.Skin().Name = kNocturne;
    item.SetData(ReadFileBytes(std::string(ORVALE_ROOT) + "/Nocturne.asz"));
    manager->SetSkinName(kNocturne);
    manager->SetExtendedBorders(GetParam());
  }
  void TearDown() override {
    FormsFixture::TearDown();
    SetUpdateLayeredWindowProc(systemUpdate);
  }
  void Open(TFormBorderStyle style = TFormBorderStyle::bsSizeable,
            TBorderIcons icons = {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize},
            TBiDiMode reading = TBiDiMode::bdLeftToRight) {
    form = &NewForm();
    form->SetBiDiMode(reading);
    form->SetBorderStyle(style);
    form->SetBorderIcons(icons);
    provider = ShowWithFreshFrame(*form);
    ASSERT_NE(provider, nullptr);
    window = form->Handle();
    ASSERT_EQ(BorderWindow() != nullptr, GetParam());
  }
  HWND BorderWindow() const {
    const TacBorderForm* border = provider->Frame().BorderForm();
    return border ? border->Handle() : nullptr;
  }
  // The window the frame is shown in.
  HWND FrameWindow() const { return BorderWindow() ? BorderWindow() : window; }
  TsCaptionButton& Button(int32_t code) { return *provider->Frame().Model.TitleButtonOfCode(code); }
  TRect ButtonOnScreen(int32_t code) {
    const TacFrameModel& model = provider->Frame().Model;
    const TRect window_ = WindowBounds(window);
    const TPoint inside = model.BorderWindowLayout() ? model.BorderWindowOffset() : TPoint{0, 0};
    const TRect r = Button(code).cpRect;
    return {window_.Left - inside.X + r.Left, window_.Top - inside.Y + r.Top, window_.Left - inside.X + r.Right,
            window_.Top - inside.Y + r.Bottom};
  }
  POINT Centre(int32_t code) {
    const TRect r = ButtonOnScreen(code);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // The pointer onto an element of the frame, as the system tells the window that shows it.
  void PointAt(int32_t code, POINT screen) {
    SetCursorPos(screen.x, screen.y);
    if (const HWND border = BorderWindow())
      SendMessageW(border, WM_NCMOUSEMOVE, acBorderWindowCode, MAKELPARAM(screen.x, screen.y));
    else
      SendMessageW(window, WM_NCMOUSEMOVE, static_cast<WPARAM>(code), MAKELPARAM(screen.x, screen.y));
  }
  void Hover(int32_t code) { PointAt(code, Centre(code)); }
  void Leave() {
    const TacFrameModel& model = provider->Frame().Model;
    const TRect title = ButtonOnScreen(HTCLOSE);
    PointAt(HTCAPTION, {title.Left - (model.ButtonsLeft > 0 ? 150 : 60), (title.Top + title.Bottom) / 2});
  }
  void RunFade(int32_t code) { RunTitleButtonFade(*provider, code); }
  const TacTitleGlowEffect* Glow(int32_t code) { return provider->Frame().Buttons.Glows().GlowOf(Button(code)); }
  std::vector<uint8_t> AlphasOf(HWND glow) const {
    std::vector<uint8_t> alphas;
    for (const GlowUpdate& u : updates)
      if (u.Window == glow) alphas.push_back(u.Alpha);
    return alphas;
  }
  // The glow element the skin has for the button's glyph, and its margin pulled in.
  TRect ExpectedGlowBounds(int32_t code) {
    const TacSkinData& skin = *provider->Frame().Model.FrameSkin();
    const auto glyph = static_cast<size_t>(provider->Frame().Model.ShownGlyph(Button(code)));
    const TsMaskData& image = *skin.Mask(skin.TitleGlows[glyph].front());
    const int32_t margin = skin.GlowMargins[glyph];
    const TRect r = ButtonOnScreen(code);
    return {r.Left - (image.WL - margin), r.Top - (image.WT - margin), r.Right + (image.WR - margin),
            r.Bottom + (image.WB - margin)};
  }

  TForm* form = nullptr;
  TsSkinProvider* provider = nullptr;
  HWND window = nullptr;
};

TEST_P(TitleGlow, AHotButtonGlowsAroundItAboveTheFrameFadingInAndOutWithIt) {
  Open();
  Hover(HTCLOSE);
  RunFade(HTCLOSE);
  const TacTitleGlowEffect* glow = Glow(HTCLOSE);
  ASSERT_NE(glow, nullptr);
  const HWND shown = glow->Window();
  ASSERT_TRUE(shown && IsWindowVisible(shown));
  EXPECT_EQ(WindowBounds(shown), ExpectedGlowBounds(HTCLOSE));
  const std::vector<uint8_t> in = AlphasOf(shown);
  ASSERT_GE(in.size(), 5u) << "the glow fades in with the button";
  EXPECT_LT(in.front(), 64);
  EXPECT_EQ(in.back(), 255);
  EXPECT_TRUE(std::is_sorted(in.begin(), in.end()));
  // Above the window that shows the frame, never activated, never in the pointer's way.
  EXPECT_EQ(GetWindow(shown, GW_HWNDNEXT), FrameWindow());
  const LONG_PTR exStyle = GetWindowLongPtrW(shown, GWL_EXSTYLE);
  EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE),
            WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE);
  EXPECT_EQ(GetActiveWindow(), window);

  updates.clear();
  Leave();
  RunFade(HTCLOSE);
  const std::vector<uint8_t> out = AlphasOf(shown);
  ASSERT_GE(out.size(), 5u) << "the glow fades out with the button";
  EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend()));
  EXPECT_EQ(Glow(HTCLOSE), nullptr);
  EXPECT_EQ(Button(HTCLOSE).cpGlowID, -1);
  EXPECT_FALSE(IsWindow(shown)) << "an ended glow leaves no window behind";
}

// The glow's image: the skin's glow in the button's own hot colour around
// it, and nothing over the button's face, which the frame shows.
TEST_P(TitleGlow, EachButtonGlowsInItsHotColourAndLeavesItsFaceClear) {
  Open();
  const struct {
    int32_t Code;
    bool Red;
  } cases[] = {{HTCLOSE, true}, {HTMAXBUTTON, false}, {HTMINBUTTON, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    Hover(c.Code);
    RunFade(c.Code);
    const TacTitleGlowEffect* glow = Glow(c.Code);
    ASSERT_NE(glow, nullptr);
    const TacWorkBitmap& image = *glow->AlphaBmp;
    const TRect bounds = glow->Bounds();
    const TRect button = ButtonOnScreen(c.Code);
    const int32_t cx = (button.Left + button.Right) / 2 - bounds.Left, cy = (button.Top + button.Bottom) / 2 - bounds.Top;
    EXPECT_EQ(Alpha(image.Pixel(cx, cy)), 0u) << "the face shows through";
    // Just outside the button, beside its face, the glow is strong.
    const TacPixel edge = image.Pixel(button.Left - bounds.Left - 1, cy);
    EXPECT_GT(Alpha(edge), 16u);
    EXPECT_EQ(Red(edge) > Blue(edge), c.Red);
    EXPECT_EQ(Alpha(image.Pixel(0, 0)), 0u) << "the glow fades off before the window's corner";
  }
  // The buttons left behind have faded out by now.
  RunFade(HTCLOSE);
  RunFade(HTMAXBUTTON);
  EXPECT_EQ(Glow(HTCLOSE), nullptr) << "only the hot button glows";
  EXPECT_EQ(Glow(HTMAXBUTTON), nullptr);
  EXPECT_NE(Glow(HTMINBUTTON), nullptr);
}

TEST_P(TitleGlow, TheGlowFollowsTheFormAndGoesWithItsHotState) {
  Open();
  Hover(HTMAXBUTTON);
  RunFade(HTMAXBUTTON);
  ASSERT_NE(Glow(HTMAXBUTTON), nullptr);
  const TRect before = Glow(HTMAXBUTTON)->Bounds();
  const HWND first = Glow(HTMAXBUTTON)->Window();

  const TRect r = WindowBounds(window);
  SetWindowPos(window, nullptr, r.Left + 30, r.Top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_NE(Glow(HTMAXBUTTON), nullptr);
  EXPECT_EQ(WindowBounds(Glow(HTMAXBUTTON)->Window()),
            (TRect{before.Left + 30, before.Top + 20, before.Right + 30, before.Bottom + 20}));
  EXPECT_EQ(Glow(HTMAXBUTTON)->Alpha(), 255) << "a move stops the fade, and the hot button shows in full";
  EXPECT_EQ(GetWindow(Glow(HTMAXBUTTON)->Window(), GW_HWNDNEXT), FrameWindow());

  // Kept on top, the form takes its glow into the topmost band, still right above its frame.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Application().ProcessMessages();
  ASSERT_NE(Glow(HTMAXBUTTON), nullptr);
  EXPECT_TRUE(GetWindowLongPtrW(Glow(HTMAXBUTTON)->Window(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(Glow(HTMAXBUTTON)->Window(), GW_HWNDNEXT), FrameWindow());

  // Pressed, the button is no longer hot.
  const POINT centre = Centre(HTMAXBUTTON);
  if (const HWND border = BorderWindow())
    SendMessageW(border, WM_NCLBUTTONDOWN, acBorderWindowCode, MAKELPARAM(centre.x, centre.y));
  else
    SendMessageW(window, WM_NCLBUTTONDOWN, HTMAXBUTTON, MAKELPARAM(centre.x, centre.y));
  EXPECT_EQ(Glow(HTMAXBUTTON), nullptr);
  ReleaseCapture();
  Application().ProcessMessages();
  EXPECT_FALSE(IsWindow(first));
}

// A move stops the button's fade with the button hot; leaving it then must
// show the same button as a fresh paint of the frame does.
TEST_P(TitleGlow, LeavingAButtonWhoseFadeAMoveStoppedShowsItAsAFreshPaintDoes) {
  Open();
  Hover(HTCLOSE);
  RunFade(HTCLOSE);
  const TRect r = WindowBounds(window);
  SetWindowPos(window, nullptr, r.Left + 20, r.Top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Leave();
  RunFade(HTCLOSE);
  EXPECT_EQ(Button(HTCLOSE).cpState, TacTitleButtonState::Normal);
  EXPECT_EQ(Glow(HTCLOSE), nullptr);
  // What the screen shows next: the frame as it stands, rebuilt first only when it is stale.
  RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  Application().ProcessMessages();
  const TRect button = Button(HTCLOSE).cpRect;
  ASSERT_FALSE(provider->Frame().Painter.FrameStale());
  const auto pixels = [&] {
    std::vector<TacPixel> all;
    const TacWorkBitmap& frame = provider->Frame().Painter.FrameBitmap();
    // In its own frame Nocturne's close button reaches a row above the frame's top.
    const TRect inside{std::max(button.Left, 0), std::max(button.Top, 0), std::min(button.Right, frame.Width()),
                       std::min(button.Bottom, frame.Height())};
    for (int32_t y = inside.Top; y < inside.Bottom; ++y)
      for (int32_t x = inside.Left; x < inside.Right; ++x) all.push_back(frame.Pixel(x, y));
    return all;
  };
  const std::vector<TacPixel> left = pixels();
  provider->SkinData().MarkCacheDirty();
  ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  EXPECT_TRUE(left == pixels()) << "the button still shows its hot image";
}

// However the form leaves the state its glow was placed in, the glow goes.
TEST_P(TitleGlow, NoGlowOutlivesItsFormsSizeVisibilitySkinOrLife) {
  struct Case {
    const char* Name;
    std::function<void()> Do;
  };
  const Case cases[] = {
      {"sized", [this] { SetWindowPos(window, nullptr, 0, 0, 420, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }},
      {"hidden", [this] { form->Hide(); }},
      {"minimised", [this] { ShowWindow(window, SW_MINIMIZE); }},
      {"skin changed", [this] { manager->SetSkinName("Orvale (internal)"); }},
      {"freed",
       [this] {
         forms.clear();
         form = nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    manager->SetSkinName(kNocturne);
    Open();
    Hover(HTCLOSE);
    RunFade(HTCLOSE);
    ASSERT_NE(Glow(HTCLOSE), nullptr);
    const HWND shown = Glow(HTCLOSE)->Window();
    c.Do();
    Application().ProcessMessages();
    EXPECT_FALSE(IsWindow(shown));
    if (form) {
      EXPECT_EQ(Button(HTCLOSE).cpGlowID, -1);
      forms.clear();
    }
  }
}

TEST_P(TitleGlow, NothingGlowsWhereTheSkinHasNoGlowOrGlowsAreOff) {
  const struct {
    const char* Name;
    const char* Skin;
    bool AllowGlowing;
    int32_t Code;
  } cases[] = {{"a skin without title glows", "Orvale (internal)", true, HTCLOSE},
               {"glows switched off", kNocturne, false, HTCLOSE},
               {"the help button", kNocturne, true, HTHELP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    manager->SetSkinName(c.Skin);
    manager->Effects().AllowGlowing = c.AllowGlowing;
    if (c.Code == HTHELP)
      Open(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu, TBorderIcon::biHelp});
    else
      Open();
    updates.clear();
    Hover(c.Code);
    RunFade(c.Code);
    EXPECT_EQ(Button(c.Code).cpState, TacTitleButtonState::Hot);
    EXPECT_EQ(Button(c.Code).cpGlowID, -1);
    for (const GlowUpdate& u : updates) EXPECT_EQ(u.Window, BorderWindow()) << "no other layered window shows";
    forms.clear();
  }
}

// A right-to-left form shows its title buttons mirrored, at the title's
// left end; each glows around the button where it stands.
TEST_P(TitleGlow, ARightToLeftFormsMirroredButtonsGlowWhereTheyStand) {
  Open(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize},
       TBiDiMode::bdRightToLeft);
  const TRect close = ButtonOnScreen(HTCLOSE), max = ButtonOnScreen(HTMAXBUTTON), min = ButtonOnScreen(HTMINBUTTON);
  const TRect shown = WindowBounds(window);
  EXPECT_LT(close.Right, (shown.Left + shown.Right) / 2) << "at the left end";
  EXPECT_LT(close.Right, max.Left + 1);
  EXPECT_LT(max.Right, min.Left + 1);
  for (const int32_t code : {HTCLOSE, HTMAXBUTTON}) {
    SCOPED_TRACE(code);
    Hover(code);
    RunFade(code);
    EXPECT_EQ(Button(code).cpState, TacTitleButtonState::Hot) << "the pointer finds the button where it stands";
    const TacTitleGlowEffect* glow = Glow(code);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(WindowBounds(glow->Window()), ExpectedGlowBounds(code));
  }
}

// A recoloured skin's glows are those of the skin loaded in those colours
// from the start; under a new hue the close button's glow keeps its colours,
// as the skin asks of its close button.
TEST_P(TitleGlow, ARecolouredSkinGlowsAsTheSkinLoadedInThoseColours) {
  struct Case {
    const char* Name;
    void (TsSkinManager::*Set)(int32_t);
    int32_t Value;
    bool CloseKept;
  };
  const Case cases[] = {{"hue", &TsSkinManager::SetHueOffset, 120, true},
                        {"saturation", &TsSkinManager::SetSaturation, -60, false},
                        {"brightness", &TsSkinManager::SetBrightness, 40, false}};
  const auto glowImage = [this](int32_t code) {
    Open();
    Hover(code);
    RunFade(code);
    std::vector<TacPixel> pixels;
    if (const TacTitleGlowEffect* glow = Glow(code)) pixels = AllPixels(*glow->AlphaBmp);
    forms.clear();
    return pixels;
  };
  const std::vector<TacPixel> plainMax = glowImage(HTMAXBUTTON), plainClose = glowImage(HTCLOSE);
  ASSERT_FALSE(plainMax.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Changed while the skin is in use.
    (manager.get()->*c.Set)(c.Value);
    const std::vector<TacPixel> changedMax = glowImage(HTMAXBUTTON), changedClose = glowImage(HTCLOSE);
    // Loaded in the new colours.
    manager->SetSkinName("Orvale (internal)");
    manager->SetSkinName(kNocturne);
    const std::vector<TacPixel> freshMax = glowImage(HTMAXBUTTON), freshClose = glowImage(HTCLOSE);
    EXPECT_TRUE(changedMax == freshMax);
    EXPECT_TRUE(changedClose == freshClose);
    EXPECT_FALSE(changedMax == plainMax) << "the maximise button's glow takes the new colours";
    EXPECT_EQ(changedClose == plainClose, c.CloseKept);
    (manager.get()->*c.Set)(0);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, TitleGlow, testing::Bool(), [](const testing::TestParamInfo<bool>& shown) {
  return shown.param ? "WithBorderWindow" : "InTheFormsOwnFrame";
});

}  // namespace
