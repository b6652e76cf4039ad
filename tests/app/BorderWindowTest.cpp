// The main window's border window: what it puts on screen through the
// layered-window seam, where, and that it follows the form and goes away
// with it without leaving anything behind.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Unit1.h"
#include "base/ErrorBox.h"
#include "base/ProcessResourcesWin.h"
#include "base/WinHandles.h"
#include "core/LayeredWindowApi.h"
#include "forms/SkinProvider.h"
#include "framework/Application.h"
#include "graphics/AlphaOps.h"
#include "graphics/BlockCopy.h"
#include "graphics/PixelFill.h"
#include "messages/SkinCommand.h"
#include "skin/SkinData.h"

namespace {

struct LayeredUpdate {
  HWND Window;
  bool Placed;  // a position was given
  POINT At;
  SIZE Size;
  BLENDFUNCTION Blend;
  DWORD Flags;
  std::shared_ptr<TacWorkBitmap> Image;
};

std::vector<LayeredUpdate>& Updates() {
  static std::vector<LayeredUpdate> updates;
  return updates;
}

BOOL WINAPI RecordUpdate(HWND window, HDC screen, POINT* at, SIZE* size, HDC source, POINT* from, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
  LayeredUpdate update{window, at != nullptr, at ? *at : POINT{}, size ? *size : SIZE{}, blend ? *blend : BLENDFUNCTION{}, flags,
                       std::make_shared<TacWorkBitmap>()};
  if (size) ReadLayeredSource(source, *size, *update.Image);
  Updates().push_back(update);
  return SystemUpdateLayeredWindowProc()(window, screen, at, size, source, from, key, blend, flags);
}

BOOL CALLBACK CollectLayered(HWND window, LPARAM found) {
  if (OfThisProcess(window) && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED))
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

// The layered windows this process has, shown or not.
std::vector<HWND> LayeredWindowsOfProcess() {
  std::vector<HWND> found;
  EnumWindows(CollectLayered, reinterpret_cast<LPARAM>(&found));
  return found;
}

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

void Pump() {
  Application().ProcessMessages();
  Application().ProcessMessages();
}

class BorderWindow : public testing::Test {
 protected:
  void SetUp() override {
    previousErrorBox = SetErrorBoxProc([](const std::string&, TacBoxKind) {});
    Updates().clear();
    SetUpdateLayeredWindowProc(RecordUpdate);
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    SetForegroundWindow(form->Handle());
    SetActiveWindow(form->Handle());
    Pump();
    provider = AskPointer<SK_GET_PROVIDER>(*form);
    ASSERT_NE(provider, nullptr);
    ASSERT_NE(provider->Frame().BorderForm(), nullptr);
  }
  void TearDown() override {
    form.reset();
    SetUpdateLayeredWindowProc(SystemUpdateLayeredWindowProc());
    SetErrorBoxProc(previousErrorBox);
  }
  HWND Border() const { return provider->Frame().BorderForm() ? provider->Frame().BorderForm()->Handle() : nullptr; }
  // The updates of this form's border window (another form has one of its own).
  std::vector<LayeredUpdate> OwnUpdates() const {
    std::vector<LayeredUpdate> own;
    for (const LayeredUpdate& u : Updates())
      if (u.Window == Border()) own.push_back(u);
    return own;
  }
  // The frame bitmap as the border window must show it: premultiplied, and clear under the client area.
  std::unique_ptr<TacWorkBitmap> Expected() {
    const TacWorkBitmap& frame = *provider->SkinData().CacheBmp();
    auto image = NewWorkBitmap(frame);
    CopyPixels(*image, {0, 0}, frame, frame.BoundsRect());
    PremultiplyAlpha(*image);
    const int32_t x = provider->Frame().Model.OffsetX(), y = provider->Frame().Model.OffsetY();
    FillPixels(*image, {x, y, x + form->ClientWidth(), y + form->ClientHeight()}, 0, 0);
    return image;
  }
  static bool SamePixels(const TacWorkBitmap& a, const TacWorkBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int32_t y = 0; y < a.Height(); ++y)
      for (int32_t x = 0; x < a.Width(); ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
  }

  std::unique_ptr<TForm1> form;
  TsSkinProvider* provider = nullptr;
  TacErrorBoxProc previousErrorBox;
};

TEST_F(BorderWindow, ShowsTheWholeFrameWithItsShadowBehindTheForm) {
  const HWND border = Border();
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(border, GWL_EXSTYLE), WS_EX_LAYERED);
  EXPECT_EQ(GetWindow(border, GW_OWNER), form->Handle());
  EXPECT_TRUE(IsSkinAwareWindow(border)) << "the attachment must never skin it";
  ASSERT_FALSE(Updates().empty());
  const LayeredUpdate& shown = Updates().back();
  EXPECT_EQ(shown.Window, border);
  EXPECT_EQ(shown.Size.cx, 298);
  EXPECT_EQ(shown.Size.cy, 166);
  const TacSkinData& skin = form->sSkinManager1->CommonSkinData();
  const TRect s = skin.FormShadowSize;
  const int32_t f = GetSystemMetrics(SM_CXFIXEDFRAME), c = GetSystemMetrics(SM_CYCAPTION);
  const RECT r = WindowRect(form->Handle());
  EXPECT_EQ(shown.At.x, r.left - (skin.ExBorderWidth + s.Left - f));
  EXPECT_EQ(shown.At.y, r.top - (s.Top + skin.ExTitleHeight - f - c));
  const RECT placed = WindowRect(border);
  EXPECT_EQ(placed.left, shown.At.x);
  EXPECT_EQ(placed.top, shown.At.y);
  EXPECT_EQ(shown.Flags, static_cast<DWORD>(ULW_ALPHA));
  EXPECT_EQ(shown.Blend.AlphaFormat, AC_SRC_ALPHA);
  EXPECT_EQ(shown.Blend.SourceConstantAlpha, 255);
  const TacWorkBitmap& image = *shown.Image;
  bool premultiplied = true, translucent = false;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      const TacPixel p = image.Pixel(x, y);
      premultiplied = premultiplied && Red(p) <= Alpha(p) && Green(p) <= Alpha(p) && Blue(p) <= Alpha(p);
      translucent = translucent || (Alpha(p) > 0 && Alpha(p) < 255);
    }
  EXPECT_TRUE(premultiplied);
  EXPECT_TRUE(translucent) << "the outer shadow";
  EXPECT_TRUE(SamePixels(image, *Expected()));
  // The form shows its client area alone; the border window has a hole there.
  const int32_t x = provider->Frame().Model.OffsetX(), y = provider->Frame().Model.OffsetY();
  EXPECT_FALSE(PtInRegion(provider->Frame().BorderForm()->MakeRgn(), x + 10, y + 10));
  EXPECT_TRUE(PtInRegion(provider->Frame().BorderForm()->MakeRgn(), x + 10, y - 10));
}

TEST_F(BorderWindow, ItsShadowLetsThePointerThroughAndItsFrameActsAsTheFormsOwn) {
  const HWND border = Border();
  const RECT b = WindowRect(border);
  const TRect s = provider->Frame().Model.ShadowSize();
  const TRect close = provider->Frame().Model.ButtonClose.cpRect;
  const auto at = [&](int32_t x, int32_t y) { return MAKELPARAM(b.left + x, b.top + y); };
  EXPECT_EQ(SendMessageW(border, WM_NCHITTEST, 0, at(s.Left / 2, s.Top + 10)), HTTRANSPARENT);
  EXPECT_EQ(SendMessageW(border, WM_NCHITTEST, 0, at(60, s.Top + 10)), 19);
  const LPARAM closeCentre = at((close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2);
  SendMessageW(border, WM_NCMOUSEMOVE, 19, closeCentre);
  EXPECT_EQ(provider->Frame().Buttons.CurrentHT, HTCLOSE);
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Hot);

  // The shadow is this window's client: the next event there goes to the window below, through one hole only.
  SendMessageW(border, WM_MOUSEMOVE, 0, MAKELPARAM(3, 40));
  SendMessageW(border, WM_MOUSEMOVE, 0, MAKELPARAM(4, 60));
  const TacScopedRegion region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(border, region.Get()), ERROR);
  EXPECT_TRUE(PtInRegion(region.Get(), 3, 40)) << "the first hole was filled again";
  EXPECT_FALSE(PtInRegion(region.Get(), 4, 60));

  SendMessageW(border, WM_NCLBUTTONDOWN, 19, closeCentre);
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Pressed);
  SendMessageW(border, WM_NCLBUTTONUP, 19, closeCentre);
  Pump();
  EXPECT_FALSE(IsWindowVisible(form->Handle())) << "released over the close button, the window closes";
}

TEST_F(BorderWindow, DeactivatedItShowsTheInactiveFrameAndMovedItOnlyMoves) {
  const std::shared_ptr<TacWorkBitmap> active = OwnUpdates().back().Image;
  TForm other(nullptr);
  other.SetBounds(600, 400, 200, 100);
  other.Show();
  SetForegroundWindow(other.Handle());
  SetActiveWindow(other.Handle());
  Pump();
  ASSERT_EQ(provider->Frame().State.FormActive, 0);
  const std::shared_ptr<TacWorkBitmap> shown = OwnUpdates().back().Image;
  const TacWorkBitmap& inactive = *shown;
  EXPECT_FALSE(SamePixels(inactive, *active));
  EXPECT_TRUE(SamePixels(inactive, *Expected()));

  const size_t before = OwnUpdates().size();
  const RECT from = WindowRect(Border());
  const RECT r = WindowRect(form->Handle());
  SetWindowPos(form->Handle(), nullptr, r.left + 30, r.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  EXPECT_EQ(OwnUpdates().size(), before) << "a move puts no new image on the border window";
  const RECT to = WindowRect(Border());
  EXPECT_EQ(to.left - from.left, 30);
  EXPECT_EQ(to.top - from.top, 20);
}

// A title button's fade frame changes the button alone: the window keeps its
// place and gets the whole image, right everywhere, without being placed again.
TEST_F(BorderWindow, ATitleButtonsFadeFrameRenewsTheImageWhereTheWindowStands) {
  const RECT before = WindowRect(Border());
  const size_t updates = OwnUpdates().size();
  provider->Frame().Model.ButtonClose.cpState = TacTitleButtonState::Hot;
  provider->Frame().Painter.PutTitleButtonOnScreen(provider->Frame().Model.ButtonClose);
  const std::vector<LayeredUpdate> own = OwnUpdates();
  ASSERT_EQ(own.size(), updates + 1);
  const LayeredUpdate& frame = own.back();
  EXPECT_FALSE(frame.Placed);
  EXPECT_EQ(frame.Size.cx, 298);
  EXPECT_TRUE(SamePixels(*frame.Image, *Expected()));
  EXPECT_FALSE(SamePixels(*frame.Image, *own[updates - 1].Image)) << "the hot close button";
  const RECT after = WindowRect(Border());
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);

  // With more of the frame changed than the button, the whole window is given its image again.
  provider->SkinData().MarkCacheDirty();
  provider->Frame().Model.ButtonClose.cpState = TacTitleButtonState::Normal;
  provider->Frame().UpdateBorderWindow(false);
  const LayeredUpdate whole = OwnUpdates().back();
  EXPECT_TRUE(whole.Placed);
  EXPECT_TRUE(SamePixels(*whole.Image, *Expected()));
}

TEST_F(BorderWindow, MinimisedTheFormHasNoneAndRestoredItGetsOneAgain) {
  ShowWindow(form->Handle(), SW_MINIMIZE);
  Pump();
  EXPECT_EQ(Border(), nullptr);
  EXPECT_TRUE(LayeredWindowsOfProcess().empty());
  const size_t before = Updates().size();
  ShowWindow(form->Handle(), SW_RESTORE);
  Pump();
  ASSERT_NE(Border(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Border()));
  EXPECT_GT(Updates().size(), before) << "the new window gets the frame's image";
}

// The form's alpha fades the whole window: the frame and shadow on the border
// window go with the client, and the window gets its image again at the new alpha.
TEST_F(BorderWindow, TheFormsAlphaFadesTheFrameAndShadowWithTheClient) {
  const auto setAlpha = [&](LPARAM alpha) {
    Updates().clear();
    SendMessageW(form->Handle(), SM_SKINCOMMAND, MakeSkinCommand(SK_SET_ALPHA), alpha);
    Pump();
  };
  setAlpha(128);
  BYTE formAlpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), nullptr, &formAlpha, &flags));
  EXPECT_EQ(formAlpha, 128);
  ASSERT_FALSE(OwnUpdates().empty()) << "the border window is shown again at the new alpha";
  EXPECT_EQ(OwnUpdates().back().Blend.SourceConstantAlpha, 128);
  setAlpha(255);
  ASSERT_FALSE(OwnUpdates().empty());
  EXPECT_EQ(OwnUpdates().back().Blend.SourceConstantAlpha, 255);
  EXPECT_EQ(GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0) << "it was layered for the fade only";
}

// A form layered by its own program stays layered when the skin's fade ends.
TEST_F(BorderWindow, AFadeToOpaqueKeepsALayeredStyleTheProgramGaveTheForm) {
  const HWND window = form->Handle();
  SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
  SendMessageW(window, SM_SKINCOMMAND, MakeSkinCommand(SK_SET_ALPHA), 100);
  SendMessageW(window, SM_SKINCOMMAND, MakeSkinCommand(SK_SET_ALPHA), 255);
  EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 255);
}

// Handing the frame back to the system at run time takes the border window,
// its shadow and the client-only region with it; taking it again gives the
// same image as at the start.
TEST_F(BorderWindow, FramePaintingSwitchedOffAndOnAtRunTime) {
  const auto shownFrame = [&](const char* what) {
    SCOPED_TRACE(what);
    ASSERT_NE(Border(), nullptr);
    ASSERT_FALSE(OwnUpdates().empty());
    EXPECT_TRUE(SamePixels(*OwnUpdates().back().Image, *Expected()));
  };
  shownFrame("at the start");
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (const bool viaManager : {false, true}) {
    SCOPED_TRACE(viaManager ? "the manager's option" : "the provider's property");
    const auto paintFrame = [&](bool on) {
      if (viaManager)
        form->sSkinManager1->Options().SetDrawNonClientArea(on);
      else
        provider->SetDrawNonClientArea(on);
      Pump();
    };
    paintFrame(false);
    EXPECT_EQ(Border(), nullptr);
    EXPECT_TRUE(LayeredWindowsOfProcess().empty()) << "no shadow left on screen";
    EXPECT_EQ(GetWindowRgn(form->Handle(), region), ERROR) << "the system's frame shows whole";
    Updates().clear();
    paintFrame(true);
    shownFrame("painted again");
  }
  DeleteObject(region);
}

TEST_F(BorderWindow, HiddenOrClosedTheFormLeavesNoLayeredWindowBehind) {
  form->Hide();
  Pump();
  EXPECT_TRUE(LayeredWindowsOfProcess().empty());
  form->Show();
  Pump();
  EXPECT_EQ(LayeredWindowsOfProcess().size(), 1u);
  form->Close();
  Pump();
  form.reset();
  EXPECT_TRUE(LayeredWindowsOfProcess().empty());
}

// A program that shows and hides the window itself, past the framework, and
// moves it in the z-order: the frame goes and comes with it and no other
// window comes between them (owned by the form, it stands just above it,
// with a hole over the client area).
TEST_F(BorderWindow, FollowsTheWindowShownHiddenAndRestackedDirectly) {
  const HWND window = form->Handle();
  ShowWindow(window, SW_HIDE);
  Pump();
  EXPECT_TRUE(LayeredWindowsOfProcess().empty() || !IsWindowVisible(Border())) << "hidden with the window";
  ShowWindow(window, SW_SHOW);
  Pump();
  ASSERT_NE(Border(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Border()));

  TForm other(nullptr);
  other.SetBounds(0, 0, 200, 100);
  other.Show();
  Pump();
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Pump();
  ASSERT_NE(Border(), nullptr);
  EXPECT_EQ(GetWindow(window, GW_HWNDPREV), Border()) << "raised together";
  SetWindowPos(window, other.Handle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Pump();
  EXPECT_EQ(GetWindow(window, GW_HWNDPREV), Border()) << "lowered together, below the other";
}

TEST_F(BorderWindow, ShowHideActivateMinimiseAndRestoreLeaveTheHandleCountsWhereTheyWere) {
  // The recorder keeps every image it saw; here only the program's own objects count.
  SetUpdateLayeredWindowProc(SystemUpdateLayeredWindowProc());
  Updates().clear();
  TForm other(nullptr);
  other.SetBounds(600, 400, 200, 100);
  other.Show();
  const auto cycle = [&] {
    form->Hide();
    Pump();
    form->Show();
    SetForegroundWindow(other.Handle());
    Pump();
    SetForegroundWindow(form->Handle());
    Pump();
    ShowWindow(form->Handle(), SW_MINIMIZE);
    Pump();
    ShowWindow(form->Handle(), SW_RESTORE);
    Pump();
  };
  // The first rounds make what is made once (fonts, brushes, caches).
  for (int i = 0; i < 3; ++i) cycle();
  const DWORD gdi = GdiObjectsOfThisProcess(), user = UserObjectsOfThisProcess();
  ASSERT_GT(gdi, 0u);
  ASSERT_GT(user, 0u);
  const size_t windows = LayeredWindowsOfProcess().size();
  for (int i = 0; i < 200; ++i) cycle();
  EXPECT_EQ(GdiObjectsOfThisProcess(), gdi);
  EXPECT_EQ(UserObjectsOfThisProcess(), user);
  EXPECT_EQ(LayeredWindowsOfProcess().size(), windows);
}

}  // namespace
