// What a skinned form's provider does when the form's state changes around
// it: activation, showing, menu loops, system colours and fonts, the end of
// a move, the task bar's pictures, forms placed inside forms, and the
// placements a program (or the shell's Win+arrow keys) gives the window.
#include <dwmapi.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "FormsFixture.h"
#include "core/ParentBackground.h"
#include "base/WinHandles.h"
#include "forms/IconicThumbnail.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Messages.h"
#include "framework/Panel.h"
#include "graphics/AlphaOps.h"
#include "graphics/Composition.h"
#include "graphics/WorkBitmap.h"

namespace {

bool HasRegion(HWND window) {
  const TacScopedRegion region(CreateRectRgn(0, 0, 0, 0));
  return GetWindowRgn(window, region.Get()) != ERROR;
}

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// A sizeable form with every title button, with or without the border
// window, whose system default procedure is watched.
class ProviderState : public FormsFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    FormsFixture::SetUp();
    manager->SetExtendedBorders(GetParam());
  }
  void Open(TFormBorderStyle style = TFormBorderStyle::bsSizeable) {
    form = &NewForm();
    form->SetBorderStyle(style);
    const TWndMethod saved = form->WindowProc;
    form->WindowProc = [this, saved](TMessage& message) {
      seen.push_back(message.Msg);
      saved(message);
    };
    ShowAndActivate(*form);
    provider = ProviderOf(*form);
    ASSERT_NE(provider, nullptr);
    window = form->Handle();
    ASSERT_EQ(BorderWindow() != nullptr, GetParam());
  }
  HWND BorderWindow() const {
    const TacBorderForm* border = provider->Frame().BorderForm();
    return border ? border->Handle() : nullptr;
  }
  size_t Seen(UINT message) const {
    size_t n = 0;
    for (UINT m : seen) n += m == message ? 1 : 0;
    return n;
  }
  // Without the border window only a frame with transparent corners cuts the window.
  void CutCorners() {
    if (GetParam()) return;
    provider->SkinData().SetSkinSection("ROUNDFORM");
    provider->SkinData().MarkCacheDirty();
    provider->Frame().Painter.RgnChanged = true;
    SendMessageW(window, WM_NCPAINT, 1, 0);
  }
  // The form's frame bitmap painted afresh.
  void Repaint() {
    provider->SkinData().MarkCacheDirty();
    ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  }

  TForm* form = nullptr;
  TsSkinProvider* provider = nullptr;
  HWND window = nullptr;
  std::vector<UINT> seen;
};

TEST_P(ProviderState, OnActivationTheWindowMenuAndTheCloseButtonFollowTheProgramsChanges) {
  Open();
  TsSystemMenu* menu = provider->Frame().Buttons.SystemMenu();
  ASSERT_NE(menu, nullptr);
  menu->UpdateItems();
  ASSERT_TRUE(menu->ItemClose->Enabled());
  const TRect close = provider->Frame().Model.ButtonClose.cpRect;
  const TPoint centre{(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2};
  const TacPixel enabled = provider->Frame().Painter.FrameBitmap().Pixel(centre.X, centre.Y);

  // The program greys the close command, the way a busy program does.
  EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  seen.clear();
  SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(Seen(WM_ACTIVATE), 1u) << "the form's own code hears of its activation";
  EXPECT_FALSE(menu->ItemClose->Enabled());
  Application().ProcessMessages();
  EXPECT_FALSE(provider->Frame().Painter.FrameStale()) << "the frame is painted with the next paint";
  const TacPixel dimmed = provider->Frame().Painter.FrameBitmap().Pixel(centre.X, centre.Y);
  EXPECT_NE(dimmed, enabled);
  Repaint();
  EXPECT_EQ(provider->Frame().Painter.FrameBitmap().Pixel(centre.X, centre.Y), dimmed)
      << "the same pixels as a frame painted afresh";

  // Deactivation changes nothing of the menu.
  EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(menu->ItemClose->Enabled());
}

// A program greys the maximise or minimise command as it greys close: the
// button is dimmed and does nothing, and looks as before once allowed again.
TEST_P(ProviderState, ATitleButtonWhoseCommandIsGreyedIsDimmed) {
  Open();
  const auto pixelsOf = [this](const TsCaptionButton& button) {
    Repaint();
    const TacWorkBitmap& frame = provider->Frame().Painter.FrameBitmap();
    const TRect r = button.cpRect;
    std::vector<TacPixel> pixels;
    for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, frame.Height()); ++y)
      for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, frame.Width()); ++x) pixels.push_back(frame.Pixel(x, y));
    return pixels;
  };
  const struct {
    UINT Command;
    const TsCaptionButton& Button;
  } cases[] = {{SC_MAXIMIZE, provider->Frame().Model.ButtonMax}, {SC_MINIMIZE, provider->Frame().Model.ButtonMin}};
  for (const auto& c : cases) {
    ASSERT_FALSE(c.Button.cpRect.IsEmpty());
    const std::vector<TacPixel> allowed = pixelsOf(c.Button);
    EnableMenuItem(GetSystemMenu(window, FALSE), c.Command, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_NE(pixelsOf(c.Button), allowed) << c.Command;
    const TacFrameModel& model = provider->Frame().Model;
    const TPoint inside = model.BorderWindowLayout() ? model.BorderWindowOffset() : TPoint{0, 0};
    const RECT at = WindowRect(window);
    const POINT centre{at.left + (c.Button.cpRect.Left + c.Button.cpRect.Right) / 2 - inside.X,
                       at.top + (c.Button.cpRect.Top + c.Button.cpRect.Bottom) / 2 - inside.Y};
    EXPECT_EQ(model.FormHitTest(centre), HTCAPTION) << "a click there moves the window";
    EnableMenuItem(GetSystemMenu(window, FALSE), c.Command, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_EQ(pixelsOf(c.Button), allowed) << c.Command;
  }
}

// The form section's "TITLEBAR" image stands at the right end of the title,
// under the title buttons, in the column of the form's activity; a form
// without title buttons has none.
TEST_P(ProviderState, TheTitleBarImageStandsAtTheRightEndOfTheTitleUnderItsButtons) {
  Open();
  TacSkinData& skin = *provider->Frame().Model.FrameSkin();
  // Two columns 60 x 12: inactive blue, active green, the active one's top-left pixel keyed out.
  static const std::unique_ptr<TacWorkBitmap> image = [] {
    auto bitmap = NewWorkBitmap(120, 12);
    bitmap->Fill(0xFF0000FFu);
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 60; x < 120; ++x) bitmap->SetPixel(x, y, 0xFF00FF00u);
    bitmap->SetPixel(60, 0, 0xFFFF00FFu);
    return bitmap;
  }();
  TsMaskData titleBar;
  titleBar.Bmp = image.get();
  titleBar.ClassName = "FORM";
  titleBar.PropertyName = "TITLEBAR";
  titleBar.ImgType = itisaGlyph;
  titleBar.R = {0, 0, 120, 12};
  titleBar.ImageCount = 2;
  titleBar.Width = 60;
  titleBar.Height = 12;
  titleBar.SkinIndex = provider->SkinData().SkinIndex();
  skin.AddMask(titleBar);

  const auto titleBarAt = [&](int32_t dx, int32_t dy) {
    Repaint();
    const TacFrameModel& model = provider->Frame().Model;
    const TacWorkBitmap& frame = provider->Frame().Painter.FrameBitmap();
    const TRect s = model.ShadowSize();
    const int32_t top = s.Top + (model.BorderWindowLayout() ? 0 : model.SystemFrameWidth());
    return frame.Pixel(frame.Width() - s.Right - 60 + dx, top + dy) & 0xFFFFFFu;
  };
  const struct {
    int32_t Active;
    TacPixel Shown;
  } cases[] = {{1, 0x00FF00}, {0, 0x0000FF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Active);
    provider->Frame().State.FormActive = c.Active;
    EXPECT_EQ(titleBarAt(59, 0), c.Shown) << "its right edge at the title's right end";
    EXPECT_EQ(titleBarAt(30, 11), c.Shown) << "its bottom row";
    EXPECT_NE(titleBarAt(30, 12), c.Shown) << "only as high as the image";
    EXPECT_NE(titleBarAt(-1, 0), c.Shown) << "only as wide as the image";
  }
  EXPECT_NE(titleBarAt(0, 0), 0xFF00FFu) << "its key colour is left out";
  const TacWorkBitmap& frame = provider->Frame().Painter.FrameBitmap();
  const TRect close = provider->Frame().Model.ButtonClose.cpRect;
  ASSERT_GE(close.Left, frame.Width() - provider->Frame().Model.ShadowSize().Right - 60);
  EXPECT_NE(frame.Pixel((close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2) & 0xFFFFFFu, 0x00FF00u)
      << "the buttons stand over it";

  TForm& bare = NewForm();
  bare.SetBorderIcons({});
  ShowAndActivate(bare);
  provider = ProviderOf(bare);
  ASSERT_NE(provider, nullptr);
  provider->Frame().State.FormActive = 1;
  EXPECT_NE(titleBarAt(59, 0), 0x00FF00u) << "no buttons, no title bar image";
}

// The form's own painting is part of the frame bitmap, in client
// coordinates: the screen shows it from there, a child is told it lies under
// it, and painting the window does not run the program's painting again.
TEST_P(ProviderState, TheFormsOwnPaintingIsPaintedIntoTheFrameOnceAndShownFromThere) {
  Open();
  int paints = 0;
  form->OnPaint = [this, &paints](TObject*) {
    ++paints;
    form->Canvas().Brush.Color = clRed;
    form->Canvas().FillRect({2, 2, 12, 12});
  };
  Repaint();
  EXPECT_EQ(paints, 1);
  const TacFrameModel& model = provider->Frame().Model;
  const TacWorkBitmap& frame = provider->Frame().Painter.FrameBitmap();
  EXPECT_EQ(frame.Pixel(model.OffsetX() + 6, model.OffsetY() + 6), 0xFFFF0000u) << "red and opaque";
  EXPECT_NE(frame.Pixel(model.OffsetX() + 12, model.OffsetY() + 12) & 0xFFFFFFu, 0xFF0000u);

  TacBGQuery query;
  ASSERT_NE(form->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_BG), SkinRecordParam<SK_GET_BG>(query)), 0);
  const TacParentBG under = ParentBGOf(query);
  ASSERT_TRUE(under.IsBitmap && under.Bmp);
  EXPECT_EQ(under.Bmp->Pixel(under.Offset.X + 6, under.Offset.Y + 6) & 0xFFFFFFu, 0xFF0000u);

  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(paints, 1) << "the frame was not stale";
  TBitmap shown;
  shown.SetSize(form->ClientWidth(), form->ClientHeight());
  const RECT inWindow = form->ClientRectInWindow();
  form->PaintTo(shown.Canvas().Handle(), -inWindow.left, -inWindow.top);
  const uint8_t* row = shown.ScanLine(6);
  EXPECT_EQ(RGB(row[6 * 4 + 2], row[6 * 4 + 1], row[6 * 4]), RGB(255, 0, 0));
  EXPECT_EQ(paints, 1);
}

// A property changed at run time leaves the frame as a frame painted afresh
// with the new value: nothing of the old look stays in the frame bitmap,
// and the border window is there exactly when the new layout has one.
TEST_P(ProviderState, APropertyChangedAtRunTimeShowsAsAFramePaintedAfreshWithIt) {
  const struct {
    const char* Name;
    bool Disabled;
    std::function<void(TsSkinProvider&)> Change;
  } cases[] = {
      {"ShowAppIcon", false, [](TsSkinProvider& p) { p.SetShowAppIcon(false); }},
      {"CaptionAlignment", false, [](TsSkinProvider& p) { p.SetCaptionAlignment(TAlignment::taCenter); }},
      {"TitleSkin", false, [](TsSkinProvider& p) { p.SetTitleSkin(kBlackPanel); }},
      {"DrawClientArea off", false, [](TsSkinProvider& p) { p.SetDrawClientArea(false); }},
      {"DrawClientArea on again", false,
       [this](TsSkinProvider& p) {
         p.SetDrawClientArea(false);
         Repaint();
         p.SetDrawClientArea(true);
       }},
      {"UseGlobalColor", false, [](TsSkinProvider& p) { p.SetUseGlobalColor(true); }},
      {"AllowExtBorders", false, [](TsSkinProvider& p) { p.SetAllowExtBorders(false); }},
      {"AllowExtBorders on again", false,
       [this](TsSkinProvider& p) {
         p.SetAllowExtBorders(false);
         Application().ProcessMessages();
         Repaint();
         p.SetAllowExtBorders(true);
       }},
      {"DisabledBlend", true,
       [](TsSkinProvider& p) {
         p.SetDisabledBlendValue(128);
         p.SetDisabledBlendColor(0x0000FF);
       }},
  };
  const auto pixels = [this] {
    const TacWorkBitmap& frame = provider->Frame().Painter.FrameBitmap();
    std::vector<TacPixel> all{static_cast<TacPixel>(frame.Width()), static_cast<TacPixel>(frame.Height())};
    for (int32_t y = 0; y < frame.Height(); ++y)
      for (int32_t x = 0; x < frame.Width(); ++x) all.push_back(frame.Pixel(x, y));
    return all;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Open();
    if (c.Disabled) form->SetEnabled(false);
    Application().ProcessMessages();
    Repaint();
    c.Change(*provider);
    Application().ProcessMessages();
    UpdateWindow(window);
    const std::vector<TacPixel> changed = pixels();
    EXPECT_EQ(provider->Frame().BorderForm() != nullptr, provider->Frame().Model.BorderWindowLayout());
    Repaint();
    EXPECT_TRUE(changed == pixels()) << "the frame bitmap as painted afresh";
    forms.clear();
  }
}

// A minimised main form has no frame on screen: an activation change is
// painted when the form comes back, another form's at once.
TEST_P(ProviderState, AMinimisedMainFormPaintsAnActivationChangeWhenItComesBack) {
  Open();
  ShowWindow(window, SW_MINIMIZE);
  Application().ProcessMessages();
  ASSERT_TRUE(IsIconic(window));
  const auto toggleActivation = [&] {
    const uint32_t version = provider->Frame().Painter.FrameVersion();
    SendMessageW(window, WM_NCACTIVATE, provider->Frame().State.FormActive ? FALSE : TRUE, 0);
    return provider->Frame().Painter.FrameVersion() != version;
  };
  EXPECT_TRUE(toggleActivation()) << "not the main form";
  {
    TCustomForm* const previous = Application().MainForm();
    Application().SetMainForm(form);
    EXPECT_FALSE(toggleActivation());
    Application().SetMainForm(previous);
  }
  EXPECT_TRUE(provider->Frame().Painter.FrameStale());
  ShowWindow(window, SW_RESTORE);
  Application().ProcessMessages();
  EXPECT_FALSE(provider->Frame().Painter.FrameStale());
  const std::vector<TacPixel> shown = AllPixels(provider->Frame().Painter.FrameBitmap());
  Repaint();
  EXPECT_TRUE(shown == AllPixels(provider->Frame().Painter.FrameBitmap())) << "the same pixels as a frame painted afresh";
}

// With native borders when maximised, an activation change paints the frame
// into the form's own window and brings no border window back until the
// form is restored.
TEST_P(ProviderState, MaximisedWithNativeBordersAnActivationChangeKeepsTheFrameInTheFormsWindow) {
  manager->Options().NativeBordersMaximized = true;
  Open();
  ShowWindow(window, SW_MAXIMIZE);
  Application().ProcessMessages();
  EXPECT_EQ(BorderWindow(), nullptr);
  for (const BOOL active : {FALSE, TRUE}) {
    SCOPED_TRACE(active);
    SendMessageW(window, WM_NCACTIVATE, active, 0);
    EXPECT_EQ(provider->Frame().State.FormActive, active ? 1 : 0);
    EXPECT_FALSE(provider->Frame().Painter.FrameStale());
    EXPECT_EQ(BorderWindow(), nullptr);
  }
  ShowWindow(window, SW_RESTORE);
  Application().ProcessMessages();
  EXPECT_EQ(BorderWindow() != nullptr && IsWindowVisible(BorderWindow()), GetParam());
}

TEST_P(ProviderState, ShownAgainTheFormTakesBackTheRegionItWasRobbedOfWhileHidden) {
  Open();
  CutCorners();
  ASSERT_TRUE(HasRegion(window));
  form->Hide();
  SetWindowRgn(window, nullptr, FALSE);
  ShowAndActivate(*form);
  SendMessageW(window, WM_NCPAINT, 1, 0);
  EXPECT_TRUE(HasRegion(window));
  EXPECT_EQ(IsWindowVisible(BorderWindow()) != FALSE, GetParam());
}

TEST_P(ProviderState, TheSkinRemovedDuringAMenuLoopLeavesTheRegionUntilTheLoopEnds) {
  Open();
  CutCorners();
  ASSERT_TRUE(HasRegion(window));
  seen.clear();
  SendMessageW(window, WM_ENTERMENULOOP, FALSE, 0);
  manager->SetActive(false);
  EXPECT_TRUE(HasRegion(window));
  SendMessageW(window, WM_EXITMENULOOP, FALSE, 0);
  EXPECT_FALSE(HasRegion(window)) << "the system frame is whole again";
  EXPECT_EQ(Seen(WM_ENTERMENULOOP), 1u);
  EXPECT_EQ(Seen(WM_EXITMENULOOP), 1u);
  // Without a menu loop the region goes at once.
  manager->SetActive(true);
  ShowAndActivate(*form);
  CutCorners();
  SendMessageW(window, WM_NCPAINT, 1, 0);
  ASSERT_TRUE(HasRegion(window));
  manager->SetActive(false);
  EXPECT_FALSE(HasRegion(window));
}

TEST_P(ProviderState, AChangedSystemFontHasTheFrameMeasuredAgainOnceBeforeItsNextPaint) {
  Open();
  seen.clear();
  // As the system tells its windows.
  SendMessageW(window, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  EXPECT_EQ(Seen(CM_SYSFONTCHANGED), 1u);
  EXPECT_TRUE(provider->Frame().Painter.DoReinit);
  EXPECT_EQ(Seen(WM_NCCALCSIZE), 0u) << "nothing before the frame is painted";
  Repaint();
  // Measured again, and the region, which the new metrics change too, set again.
  const size_t measured = Seen(WM_NCCALCSIZE);
  EXPECT_GE(measured, 1u);
  EXPECT_FALSE(provider->Frame().Painter.DoReinit);
  Repaint();
  EXPECT_EQ(Seen(WM_NCCALCSIZE), measured) << "once";
  // Heard while unskinned, it waits for the frame's first paint with the skin back.
  manager->SetActive(false);
  SendMessageW(window, WM_SETTINGCHANGE, SPI_SETICONTITLELOGFONT, 0);
  manager->SetActive(true);
  ShowAndActivate(*form);
  seen.clear();
  Repaint();
  EXPECT_EQ(Seen(WM_NCCALCSIZE), 0u) << "the skin's return painted it already";
  EXPECT_FALSE(provider->Frame().Painter.DoReinit);
}

TEST_P(ProviderState, ChangedSystemColoursRepaintTheFrameAtOnce) {
  Open();
  provider->SetDrawClientArea(false);
  Repaint();
  const uint32_t version = provider->Frame().Painter.FrameVersion();
  seen.clear();
  SendMessageW(window, WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(Seen(WM_SYSCOLORCHANGE), 1u);
  EXPECT_GT(provider->Frame().Painter.FrameVersion(), version);
  EXPECT_FALSE(provider->Frame().Painter.FrameStale());
}

TEST_P(ProviderState, AtTheEndOfAMoveOrSizeTheFrameShowsAsItEnds) {
  Open();
  provider->SkinData().MarkCacheDirty();
  seen.clear();
  SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(Seen(WM_EXITSIZEMOVE), 1u);
  // With the border window the frame is on it; without, the next frame paint shows it.
  EXPECT_EQ(provider->Frame().Painter.FrameStale(), !GetParam());
}

struct TakenImage {
  HWND Window;
  std::shared_ptr<TacWorkBitmap> Image;
  bool Live;
};

TEST_P(ProviderState, TheTaskBarIsGivenTheSkinnedWindowWithItsControlsAndWithoutItsShadow) {
  Open();
  // A control of the form's own colour would hide whether it is there.
  TPanel panel(form);
  panel.SetParent(form);
  panel.SetBounds(40, 30, 60, 40);
  panel.SetBevelOuter(TBevelCut::bvNone);
  panel.SetColor(clRed);
  panel.Show();
  // And one without a window of its own, as labels are.
  ColorBlock label(form, clBlue);
  label.SetParent(form);
  label.SetBounds(120, 30, 40, 20);
  Application().ProcessMessages();
  Repaint();
  std::vector<TakenImage> taken;
  const TacIconicImageReceiver before = SetIconicImageReceiver([&taken](HWND w, const TacWorkBitmap& image, bool live) {
    auto copy = std::make_shared<TacWorkBitmap>();
    copy->Assign(image);
    taken.push_back({w, copy, live});
    return true;
  });
  const TacCompositionQuery system = SetCompositionQuery([] { return true; });
  const TacWorkBitmap& frame = provider->Frame().Painter.FrameBitmap();
  const TRect s = provider->Frame().Model.ShadowSize();
  const int32_t w = frame.Width() - s.Left - s.Right, h = frame.Height() - s.Top - s.Bottom;

  struct Ask {
    UINT Message;
    int32_t MostWidth, MostHeight;
    bool Answered;
    int32_t Width, Height;
  };
  const Ask asks[] = {
      {WM_DWMSENDICONICLIVEPREVIEWBITMAP, 0, 0, true, w, h},
      {WM_DWMSENDICONICTHUMBNAIL, 100, 200, true, 100, h * 100 / w},
      {WM_DWMSENDICONICTHUMBNAIL, 1000, 50, true, w * 50 / h, 50},
      {WM_DWMSENDICONICTHUMBNAIL, 4000, 4000, true, w, h},  // never larger than it is
      {WM_DWMSENDICONICTHUMBNAIL, 0, 0, false, 0, 0},
  };
  for (const Ask& ask : asks) {
    SCOPED_TRACE(testing::Message() << ask.Message << " " << ask.MostWidth << "x" << ask.MostHeight);
    taken.clear();
    seen.clear();
    SendMessageW(window, ask.Message, 0, MAKELPARAM(ask.MostHeight, ask.MostWidth));
    EXPECT_EQ(Seen(ask.Message), ask.Answered ? 0u : 1u) << "what is not answered goes on to the system";
    ASSERT_EQ(taken.size(), ask.Answered ? 1u : 0u);
    if (!ask.Answered) continue;
    EXPECT_EQ(taken[0].Window, window);
    EXPECT_EQ(taken[0].Live, ask.Message == WM_DWMSENDICONICLIVEPREVIEWBITMAP);
    EXPECT_EQ(taken[0].Image->Width(), ask.Width);
    EXPECT_EQ(taken[0].Image->Height(), ask.Height);
  }
  // The live picture is the visible window, premultiplied: its frame, its
  // client's background and the control on it.
  taken.clear();
  SendMessageW(window, WM_DWMSENDICONICLIVEPREVIEWBITMAP, 0, 0);
  ASSERT_EQ(taken.size(), 1u);
  const TacWorkBitmap& live = *taken[0].Image;
  const int32_t clientX = provider->Frame().Model.OffsetX() - s.Left, clientY = provider->Frame().Model.OffsetY() - s.Top;
  for (const TPoint at : {TPoint{w / 2, 2}, TPoint{clientX + 10, clientY + 10}}) {
    TacWorkBitmap one(1, 1);
    one.SetPixel(0, 0, frame.Pixel(s.Left + at.X, s.Top + at.Y));
    PremultiplyAlpha(one);
    EXPECT_EQ(live.Pixel(at.X, at.Y), one.Pixel(0, 0)) << at.X << "," << at.Y;
  }
  TacWorkBitmap red(1, 1);
  red.SetPixel(0, 0, 0xFFFF0000u);
  PremultiplyAlpha(red);
  EXPECT_EQ(live.Pixel(clientX + 70, clientY + 50), red.Pixel(0, 0)) << "the red control, opaque";
  TacWorkBitmap blue(1, 1);
  blue.SetPixel(0, 0, 0xFF0000FFu);
  PremultiplyAlpha(blue);
  EXPECT_EQ(live.Pixel(clientX + 140, clientY + 40), blue.Pixel(0, 0)) << "the blue graphic control, opaque";

  // Without composition the system answers.
  SetCompositionQuery([] { return false; });
  taken.clear();
  seen.clear();
  SendMessageW(window, WM_DWMSENDICONICTHUMBNAIL, 0, MAKELPARAM(100, 100));
  EXPECT_TRUE(taken.empty());
  EXPECT_EQ(Seen(WM_DWMSENDICONICTHUMBNAIL), 1u);
  SetCompositionQuery(system);
  SetIconicImageReceiver(before);
}

// The compositor asks a skinned form for its pictures, which it pictures
// from its frame, and pictures it itself again once the skin is gone; with
// no compositor nobody asks.
TEST_P(ProviderState, TheCompositorAsksTheFormForItsPicturesWhileTheSkinPaintsItsFrame) {
  struct Given {
    DWORD Attribute;
    BOOL Value;
    bool operator==(const Given&) const = default;
  };
  std::vector<Given> given;
  const TacIconicAttributeReceiver before = SetIconicAttributeReceiver([&](HWND w, DWORD attribute, BOOL value) {
    if (w == window) given.push_back({attribute, value});
  });
  for (const bool composed : {true, false}) {
    SCOPED_TRACE(composed ? "composed" : "not composed");
    const TacCompositionQuery system = SetCompositionQuery(composed ? +[] { return true; } : +[] { return false; });
    // Both attributes, set to Value, where a compositor runs; none without.
    const auto expectGiven = [&](BOOL value) {
      const std::vector<Given> expected =
          composed ? std::vector<Given>{{DWMWA_FORCE_ICONIC_REPRESENTATION, value}, {DWMWA_HAS_ICONIC_BITMAP, value}}
                   : std::vector<Given>{};
      EXPECT_EQ(given, expected);
      given.clear();
    };
    manager->SetActive(true);
    given.clear();
    // The form is known once it exists; what it is given comes with its first paint.
    window = nullptr;
    form = &NewForm();
    window = form->Handle();
    ShowAndActivate(*form);
    expectGiven(TRUE);
    manager->SetActive(false);
    expectGiven(FALSE);
    forms.clear();
    SetCompositionQuery(system);
  }
  manager->SetActive(true);
  SetIconicAttributeReceiver(before);
}

// A program (or the shell, for Win+arrow keys) places the window: the form
// keeps the styles the shell looks for, and the border window follows.
TEST_P(ProviderState, ProgrammaticPlacementsKeepTheShellsStylesAndTheBorderWindowFollows) {
  Open();
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  const LONG_PTR shellWants = WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX;
  const TPoint inside = provider->Frame().Model.BorderWindowOffset();
  struct Step {
    const char* Name;
    std::function<void()> Place;
  };
  const Step steps[] = {
      {"maximise", [this] { ShowWindow(window, SW_MAXIMIZE); }},
      {"minimise", [this] { ShowWindow(window, SW_MINIMIZE); }},
      {"restore", [this] { ShowWindow(window, SW_RESTORE); }},
      {"placement", [this] {
         WINDOWPLACEMENT placement{};
         placement.length = sizeof placement;
         GetWindowPlacement(window, &placement);
         placement.showCmd = SW_SHOWNORMAL;
         placement.rcNormalPosition = {140, 120, 500, 400};
         SetWindowPlacement(window, &placement);
       }},
      {"move", [this] { SetWindowPos(window, nullptr, 90, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
      {"placement maximised", [this] {
         WINDOWPLACEMENT placement{};
         placement.length = sizeof placement;
         GetWindowPlacement(window, &placement);
         placement.showCmd = SW_SHOWMAXIMIZED;
         SetWindowPlacement(window, &placement);
       }},
      {"restore again", [this] { ShowWindow(window, SW_RESTORE); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Place();
    Application().ProcessMessages();
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & shellWants, style & shellWants);
    const HWND border = BorderWindow();
    if (!GetParam() || IsIconic(window)) {
      EXPECT_TRUE(!border || !IsWindowVisible(border)) << "no frame stands beside a minimised form";
      continue;
    }
    ASSERT_NE(border, nullptr);
    EXPECT_TRUE(IsWindowVisible(border));
    const RECT r = WindowRect(window), b = WindowRect(border);
    const TPoint offset = provider->Frame().Model.BorderWindowOffset();
    EXPECT_EQ(b.left, r.left - offset.X);
    EXPECT_EQ(b.top, r.top - offset.Y);
    EXPECT_EQ(b.right - b.left, provider->Frame().Painter.FrameBitmap().Width());
    if (!IsZoomed(window)) {
      EXPECT_EQ(offset.X, inside.X);
    }
  }
  const RECT r = WindowRect(window);
  EXPECT_EQ(r.left, 90);
  EXPECT_EQ(r.top, 70);
  EXPECT_EQ(r.right - r.left, 360) << "the placement's normal size";
}

INSTANTIATE_TEST_SUITE_P(Frames, ProviderState, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "BorderWindow" : "OwnFrame"; });

using EmbeddedForm = FormsFixture;

// A form placed inside a skinned form gets a provider of its own and paints
// its frame in its own window, as the same form standing alone does.
TEST_F(EmbeddedForm, GetsAProviderOfItsOwnAndPaintsTheFrameItWouldPaintStandingAlone) {
  manager->SetExtendedBorders(true);
  TForm& host = NewForm();
  host.SetBounds(40, 40, 500, 400);
  ShowAndActivate(host);
  ASSERT_NE(ProviderOf(host), nullptr);

  // Freed before its host, as a form's children are.
  const auto innerForm = std::make_unique<TForm>(nullptr);
  TForm& inner = *innerForm;
  inner.SetBorderStyle(TFormBorderStyle::bsSingle);
  inner.SetBounds(20, 30, 240, 160);
  inner.SetText("inner");
  inner.SetParent(&host);
  inner.Show();
  Application().ProcessMessages();
  ASSERT_NE(GetWindowLongPtrW(inner.Handle(), GWL_STYLE) & WS_CHILD, 0);
  EXPECT_EQ(GetParent(inner.Handle()), host.Handle());

  TsSkinProvider* provider = ProviderOf(inner);
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->Owner(), &inner);
  EXPECT_FALSE(provider->RTInit);
  EXPECT_EQ(provider->SkinData().SkinSection(), "FORM");
  EXPECT_TRUE(provider->Skinned());
  EXPECT_EQ(provider->Frame().BorderForm(), nullptr) << "only a top-level form has a border window";
  EXPECT_EQ(HoldersOf(inner.Handle()), 0u) << "the host's provider skins it, not the hook";
  EXPECT_EQ(GetWindowLongPtrW(inner.Handle(), GWL_STYLE) & WS_SYSMENU, 0);

  // The same form standing alone, without a border window: the same title.
  manager->SetExtendedBorders(false);
  TForm& alone = NewForm();
  alone.SetBorderStyle(TFormBorderStyle::bsSingle);
  alone.SetBounds(600, 30, 240, 160);
  alone.SetText("inner");
  ShowAndActivate(alone);
  TsSkinProvider* aloneProvider = ProviderOf(alone);
  ASSERT_NE(aloneProvider, nullptr);
  for (TsSkinProvider* p : {provider, aloneProvider}) {
    p->SkinData().MarkCacheDirty();
    p->Frame().State.FormActive = 1;
    ASSERT_TRUE(p->Frame().Painter.PaintAll());
  }
  const TacWorkBitmap& a = provider->Frame().Painter.FrameBitmap();
  const TacWorkBitmap& b = aloneProvider->Frame().Painter.FrameBitmap();
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  const int32_t f = provider->Frame().Model.SystemFrameWidth();
  size_t differing = 0;
  for (int32_t y = f; y < a.Height() - f; ++y)
    for (int32_t x = f; x < a.Width() - f; ++x) differing += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0u);
  // Where its frame is transparent, it shows its host's client under it.
  for (TsSkinProvider* p : {provider, aloneProvider}) {
    p->SkinData().SetSkinSection("ROUNDFORM");
    p->SkinData().MarkCacheDirty();
    ASSERT_TRUE(p->Frame().Painter.PaintAll());
  }
  ASSERT_EQ(Alpha(aloneProvider->Frame().Painter.FrameBitmap().Pixel(0, 0)), 0u) << "no parent: nothing under the corner";
  TsSkinProvider* hostProvider = ProviderOf(host);
  const TacWorkBitmap& hostFrame = hostProvider->Frame().Painter.FrameBitmap();
  const TacPixel under = hostFrame.Pixel(hostProvider->Frame().Model.OffsetX() + inner.Left(), hostProvider->Frame().Model.OffsetY() + inner.Top());
  EXPECT_EQ(provider->Frame().Painter.FrameBitmap().Pixel(0, 0) & 0xFFFFFFu, under & 0xFFFFFFu);
  // Its title answers as a title, and the frame leaves its client to the client.
  RECT r = WindowRect(inner.Handle());
  const TRect caption = provider->Frame().Model.CaptionRect;
  EXPECT_EQ(SendMessageW(inner.Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + caption.Left + 10, r.top + provider->Frame().Model.VCenter)), HTCAPTION);
  EXPECT_EQ(SendMessageW(inner.Handle(), WM_NCHITTEST, 0, MAKELPARAM((r.left + r.right) / 2, r.bottom - 20)), HTCLIENT);
}

}  // namespace
