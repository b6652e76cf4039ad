// The cover over a form's own frame: while the system handles a caption
// change or an activation change, after which it would paint its caption,
// a copy of the skinned frame stands over the frame, and then it goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "core/LayeredWindowApi.h"
#include "framework/Application.h"
#include "graphics/Composition.h"
#include "graphics/WorkBitmap.h"

namespace {

// What a layered-window update showed, for the cover's window.
struct CoverUpdate {
  HWND Window;
  std::unique_ptr<TacWorkBitmap> Image = std::make_unique<TacWorkBitmap>();
};
std::vector<CoverUpdate> shownCovers;
TUpdateLayeredWindowProc systemUpdate = nullptr;

BOOL WINAPI RecordUpdate(HWND window, HDC screen, POINT* position, SIZE* size, HDC source, POINT* from, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
  wchar_t name[32]{};
  GetClassNameW(window, name, 32);
  if (std::wstring(name) == L"TacCaptForm") {
    shownCovers.push_back({window});
    ReadLayeredSource(source, *size, *shownCovers.back().Image);
  }
  return systemUpdate(window, screen, position, size, source, from, key, blend, flags);
}

HWND AnyCover() { return FindWindowExW(nullptr, nullptr, L"TacCaptForm", nullptr); }

// A sizeable form in its own frame, whose window procedure below the
// provider shows what the system's default procedure is given.
class CoverWindow : public FormsFixture {
 protected:
  void SetUp() override {
    FormsFixture::SetUp();
    shownCovers.clear();
    systemUpdate = SystemUpdateLayeredWindowProc();
    SetUpdateLayeredWindowProc(RecordUpdate);
  }
  void TearDown() override {
    FormsFixture::TearDown();
    SetUpdateLayeredWindowProc(systemUpdate);
    SetCompositionQuery(nullptr);
  }
  void Open(bool borderWindow = false) {
    manager->SetExtendedBorders(borderWindow);
    form = &NewForm();
    form->SetBorderStyle(TFormBorderStyle::bsSizeable);
    const TWndMethod saved = form->WindowProc;
    form->WindowProc = [this, saved](TMessage& message) {
      if (defaultSees) defaultSees(message);
      saved(message);
    };
    ShowAndActivate(*form);
    provider = ProviderOf(*form);
    ASSERT_NE(provider, nullptr);
    window = form->Handle();
    provider->SkinData().MarkCacheDirty();
    ASSERT_TRUE(provider->Frame().Painter.PaintAll());
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  }
  // What stood over the form while the system handled Msg.
  struct Seen {
    bool Shown = false, Above = false, SameRect = false, TitleCovered = false, ClientClear = false;
  };
  std::function<void(TMessage&)> Watch(UINT msg, Seen& seen) {
    return [this, msg, &seen](TMessage& message) {
      if (message.Msg != msg) return;
      const HWND cover = AnyCover();
      seen.Shown = cover && IsWindowVisible(cover);
      if (!seen.Shown) return;
      seen.Above = GetWindow(window, GW_HWNDPREV) == cover;
      RECT a{}, b{};
      GetWindowRect(cover, &a);
      GetWindowRect(window, &b);
      seen.SameRect = EqualRect(&a, &b) != FALSE;
      HRGN shape = CreateRectRgn(0, 0, 0, 0);
      if (GetWindowRgn(cover, shape) != ERROR) {
        RECT client{};
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        const int32_t dx = origin.x - b.left, dy = origin.y - b.top;
        seen.TitleCovered = PtInRegion(shape, (b.right - b.left) / 2, dy / 2) != FALSE;
        seen.ClientClear = PtInRegion(shape, dx + client.right / 2, dy + client.bottom / 2) == FALSE;
      }
      DeleteObject(shape);
    };
  }

  TForm* form = nullptr;
  TsSkinProvider* provider = nullptr;
  HWND window = nullptr;
  std::function<void(TMessage&)> defaultSees;
};

// Composition that came on after the form was skinned would show what the
// system draws during an activation change: redrawing is off meanwhile, and
// the form is drawn again after it, as it is without the system drawing.
TEST_F(CoverWindow, RedrawingIsOffAroundTheActivationOnlyWhereCompositionCameOnLater) {
  const struct {
    const char* Name;
    bool ComposedAtStart, ComposedNow, BorderWindow, Held;
  } cases[] = {{"composition came on later", false, true, false, true},
               {"composed from the start", true, true, false, false},
               {"not composed", false, false, false, false},
               {"with the border window", false, true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetCompositionQuery(c.ComposedAtStart ? +[] { return true; } : +[] { return false; });
    Open(c.BorderWindow);
    SetCompositionQuery(c.ComposedNow ? +[] { return true; } : +[] { return false; });
    std::vector<std::pair<UINT, WPARAM>> order;
    defaultSees = [&order](TMessage& message) {
      if (message.Msg == WM_SETREDRAW || message.Msg == WM_NCACTIVATE) order.emplace_back(message.Msg, message.WParam);
    };
    SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
    defaultSees = nullptr;
    const std::vector<std::pair<UINT, WPARAM>> held{{WM_SETREDRAW, FALSE}, {WM_NCACTIVATE, FALSE}, {WM_SETREDRAW, TRUE}};
    const std::vector<std::pair<UINT, WPARAM>> plain{{WM_NCACTIVATE, FALSE}};
    EXPECT_EQ(order, c.Held ? held : plain);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(provider->Frame().State.FormActive, 0);
    forms.clear();
  }
}

TEST_F(CoverWindow, WhileTheSystemHandlesACaptionOrActivationChangeTheSkinnedFrameCoversItsFrame) {
  const struct {
    const char* Name;
    UINT Message;
    std::function<void(HWND)> Change;
  } cases[] = {{"caption", WM_SETTEXT, [](HWND w) { SetWindowTextW(w, L"Another caption"); }},
               {"deactivation", WM_NCACTIVATE, [](HWND w) { SendMessageW(w, WM_NCACTIVATE, FALSE, 0); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Open();
    const TacWorkBitmap& frame = provider->Frame().Painter.FrameBitmap();
    const TacPixel titleBefore = frame.Pixel(frame.Width() / 2, 4);
    Seen seen;
    defaultSees = Watch(c.Message, seen);
    shownCovers.clear();
    c.Change(window);
    defaultSees = nullptr;
    EXPECT_TRUE(seen.Shown);
    EXPECT_TRUE(seen.Above) << "directly over the form";
    EXPECT_TRUE(seen.SameRect);
    EXPECT_TRUE(seen.TitleCovered);
    EXPECT_TRUE(seen.ClientClear) << "the children keep showing";
    ASSERT_EQ(shownCovers.size(), 1u);
    const TacWorkBitmap& image = *shownCovers[0].Image;
    ASSERT_EQ(image.Width(), frame.Width());
    EXPECT_EQ(image.Pixel(image.Width() / 2, 4) & 0xFFFFFFu, titleBefore & 0xFFFFFFu) << "the frame as it was shown";
    EXPECT_EQ(Alpha(image.Pixel(image.Width() / 2, 4)), 255u);
    // Without a composed desktop the new frame is on the screen at once, and the cover goes with the message.
    const HWND cover = AnyCover();
    EXPECT_FALSE(cover && IsWindowVisible(cover));
    EXPECT_EQ(provider->Frame().Cover(), nullptr);
    forms.clear();
    EXPECT_EQ(AnyCover(), nullptr) << "the cover's window goes with the form";
  }
}

// A form that paints its own client is not covered while its activation
// changes; a caption change still is.
TEST_F(CoverWindow, AFormWithItsOwnPaintingIsNotCoveredWhileItsActivationChanges) {
  Open();
  form->OnPaint = [](TObject*) {};
  Seen activation;
  defaultSees = Watch(WM_NCACTIVATE, activation);
  SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
  EXPECT_FALSE(activation.Shown);
  Seen caption;
  defaultSees = Watch(WM_SETTEXT, caption);
  SetWindowTextW(window, L"Another caption");
  defaultSees = nullptr;
  EXPECT_TRUE(caption.Shown);
}

TEST_F(CoverWindow, OnAComposedDesktopTheCoverStaysUntilTheNewFrameHadTimeToShowAndGoesWithTheForm) {
  SetCompositionQuery([] { return true; });
  Open();
  SetWindowTextW(window, L"Another caption");
  const HWND cover = AnyCover();
  ASSERT_TRUE(cover && IsWindowVisible(cover)) << "it waits for the composed frame";
  const DWORD start = GetTickCount();
  while (IsWindowVisible(cover) && GetTickCount() - start < 5000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Application().ProcessMessages();
  }
  EXPECT_FALSE(IsWindowVisible(cover));

  // Freed while the cover still waits: nothing is left behind.
  SetWindowTextW(window, L"A third caption");
  ASSERT_TRUE(IsWindowVisible(cover));
  forms.clear();
  EXPECT_FALSE(IsWindow(cover));
  Application().ProcessMessages();
}

TEST_F(CoverWindow, NoCoverWhereTheFormsOwnWindowShowsNoFrame) {
  const struct {
    const char* Name;
    bool BorderWindow;
    std::function<void(HWND)> Before;
  } cases[] = {{"with the border window", true, [](HWND) {}},
               {"hidden", false, [](HWND w) { ShowWindow(w, SW_HIDE); }},
               {"minimised", false, [](HWND w) { ShowWindow(w, SW_MINIMIZE); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(c.BorderWindow);
    c.Before(window);
    Seen seen;
    defaultSees = Watch(WM_SETTEXT, seen);
    SetWindowTextW(window, L"Another caption");
    defaultSees = nullptr;
    EXPECT_FALSE(seen.Shown);
    const HWND cover = AnyCover();
    EXPECT_FALSE(cover && IsWindowVisible(cover));
    wchar_t text[32]{};
    GetWindowTextW(window, text, 32);
    EXPECT_STREQ(text, L"Another caption");
    forms.clear();
  }
}

}  // namespace
