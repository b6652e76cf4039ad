// The mouse on the painted frame, driven with the non-client messages the
// system sends: hit codes, the title buttons' fades, clicks, double and
// right clicks, and the places the window's menu opens at.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../framework/MenuEntries.h"
#include "FormsFixture.h"
#include "base/FileUtils.h"
#include "base/WinHandles.h"
#include "base/StrUtils.h"
#include "core/AnimFrameObserver.h"
#include "forms/FramePlacement.h"
#include "forms/HitCodes.h"
#include "forms/SystemMenu.h"
#include "framework/Application.h"
#include "framework/Menus.h"
#include "skin/SkinData.h"

namespace {

// Packs screen coordinates into the low and high words, the way non-client mouse messages and
// WM_NCHITTEST carry them.
LPARAM ScreenParam(POINT p) { return MAKELPARAM(p.x, p.y); }

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// A form like the main window: a single border and only the system menu.
class FrameMouse : public FormsFixture {
 protected:
  void SetUp() override {
    FormsFixture::SetUp();
    // Popup tracking is replaced so no modal menu loop runs. Each menu that would be shown has its
    // screen point recorded and its items copied into shownItems. The command that choose returns,
    // or 0 without choose, is handed back as the selection.
    TPopupMenu::SetTracker([this](HMENU menu, POINT screen, HWND) {
      menuPoints.push_back(screen);
      shownItems.clear();
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const MenuEntry entry = Entry(menu, static_cast<UINT>(i));
        shownItems.push_back({WideToUtf8(entry.Text), entry.Line(), entry.Enabled(), entry.Command});
      }
      return choose ? choose() : 0u;
    });
    // Keeps the state of each title-button frame painted for this fixture's form, in order;
    // FramesOf counts them by state.
    SetAnimFrameObserver([this](HWND shown, int32_t state, int32_t) {
      if (form && shown == form->Handle()) titleFrames.push_back(state);
    });
  }
  void TearDown() override {
    // Both hooks come off before the fixture frees the forms, because the frame observer reads
    // form, which points into forms and would dangle after forms.clear().
    SetAnimFrameObserver(nullptr);
    TPopupMenu::SetTracker(nullptr);
    FormsFixture::TearDown();
  }
  void Open(TFormBorderStyle style = TFormBorderStyle::bsSingle, TBorderIcons icons = {TBorderIcon::biSystemMenu}) {
    form = &NewForm();
    form->SetBorderStyle(style);
    form->SetBorderIcons(icons);
    // The provider takes this procedure over: it sees what the provider leaves to the system.
    const TWndMethod saved = form->WindowProc;
    // When defaultSees answers true, the saved procedure never sees the message, so a test can
    // answer in place of the system's default handling.
    form->WindowProc = [this, saved](TMessage& message) {
      if (!defaultSees || !defaultSees(message)) saved(message);
    };
    provider = ShowWithFreshFrame(*form);
    ASSERT_NE(provider, nullptr);
    window = form->Handle();
  }
  // A point of the frame bitmap on the screen, where the border window shows it when there is one.
  POINT OnScreen(TPoint framePoint) {
    const RECT r = WindowRect(window);
    const TacFrameModel& model = provider->Frame().Model;
    const TPoint inside = model.BorderWindowLayout() ? model.BorderWindowOffset() : TPoint{0, 0};
    // With the border window, the frame bitmap starts BorderWindowOffset before the form's window
    // rectangle, so the offset is subtracted. Without it, the bitmap and the window share an
    // origin. For example, window left 60, offset 12 and frame x 30 give screen x 78.
    return {r.left + framePoint.X - inside.X, r.top + framePoint.Y - inside.Y};
  }
  // A mouse message as the system sends it to the window that shows the
  // frame: the border window answers its hit test with its own code.
  void SendFrame(UINT message, int32_t code, POINT screen) {
    const TacBorderForm* border = provider->Frame().BorderForm();
    // The border window answers its hit test with acBorderWindowCode, so its messages carry that
    // code. The code argument is used only when the form's own window shows the frame.
    if (border && border->Handle())
      SendMessageW(border->Handle(), message, acBorderWindowCode, ScreenParam(screen));
    else
      SendMessageW(window, message, static_cast<WPARAM>(code), ScreenParam(screen));
  }
  // Posted, not sent: the message is handled only when the test next processes messages, after
  // anything the test has set up meanwhile.
  void PostFrame(UINT message, int32_t code, POINT screen) {
    const TacBorderForm* border = provider->Frame().BorderForm();
    if (border && border->Handle())
      PostMessageW(border->Handle(), message, acBorderWindowCode, ScreenParam(screen));
    else
      PostMessageW(window, message, static_cast<WPARAM>(code), ScreenParam(screen));
  }
  POINT CloseCentre() {
    // The centre of the close button's rectangle, taken from frame-bitmap coordinates to the
    // screen.
    const TRect r = provider->Frame().Model.ButtonClose.cpRect;
    return OnScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // Twenty pixels right of where the caption rectangle starts, on the row that VCenter gives.
  POINT TitlePoint() { return OnScreen({provider->Frame().Model.CaptionRect.Left + 20, provider->Frame().Model.VCenter}); }
  bool WithBorderWindow() const { return provider->Frame().BorderForm() && provider->Frame().BorderForm()->Handle(); }
  POINT IconPoint() {
    const TRect r = provider->Frame().Model.IconRect;
    return OnScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  void RunTitleFade() { RunTitleButtonFade(*provider, HTCLOSE); }
  size_t FramesOf(int32_t state) const {
    size_t n = 0;
    for (int32_t s : titleFrames) n += s == state ? 1 : 0;
    return n;
  }

  TForm* form = nullptr;
  TsSkinProvider* provider = nullptr;
  HWND window = nullptr;
  struct ShownItem {
    std::string Text;
    bool Line, Enabled;
    UINT Command;
  };
  // The command of the shown item whose text starts with Caption.
  UINT CommandOf(const std::string& Caption) const {
    for (const ShownItem& item : shownItems)
      if (item.Text.rfind(Caption, 0) == 0) return item.Command;
    return 0;
  }
  // Joins the items with '|', writes separators as '-' and marks disabled items " (off)". For
  // example: "&Restore (off)|&Move|-|&Close\tAlt+F4".
  std::string Shown() const {
    std::string all;
    for (const ShownItem& item : shownItems) {
      if (!all.empty()) all += '|';
      if (item.Line) {
        all += '-';
        continue;
      }
      all += item.Text;
      if (!item.Enabled) all += " (off)";
    }
    return all;
  }
  std::vector<POINT> menuPoints;
  std::vector<ShownItem> shownItems;
  std::function<UINT()> choose;
  std::vector<int32_t> titleFrames;
  // Shown every message that reaches the system's default procedure; true keeps it from it.
  std::function<bool(TMessage&)> defaultSees;
  // A point of the frame (frame-bitmap coordinates) on row Y where the frame answers Code.
  TPoint FindCode(int32_t code, int32_t y) {
    const TacFrameModel& model = provider->Frame().Model;
    const TSize size = model.FrameBitmapSize();
    // Scans row y from the left and returns the first x whose hit test gives the code. With the
    // border window, ExHitTest takes frame-bitmap points; without it, FormHitTest takes screen
    // points, so the point goes through OnScreen first.
    for (int32_t x = 0; x < size.cx; ++x) {
      const int32_t found = WithBorderWindow() ? model.ExHitTest({x, y}) : model.FormHitTest(OnScreen({x, y}));
      if (found == code) return {x, y};
    }
    // A row with no such point records a failure and yields x 0, so the calling test still runs to
    // its end.
    ADD_FAILURE() << "no point answers " << code << " on row " << y;
    return {0, y};
  }
  TRect ScreenRect() const {
    const RECT r = WindowRect(window);
    return {r.left, r.top, r.right, r.bottom};
  }
  TRect WorkArea() const {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The work area of the monitor nearest the window, which the snapping and stretching tests
    // measure against.
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return {monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
  }
};

// The same frame shown in the form's own non-client area and by the border window.
class FrameMouseBothWays : public FrameMouse, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    FrameMouse::SetUp();
    // The parameter turns the border window on or off before any form exists. The Open below
    // asserts that the form really got the layout asked for.
    manager->SetExtendedBorders(GetParam());
  }
  void Open(TFormBorderStyle style = TFormBorderStyle::bsSingle, TBorderIcons icons = {TBorderIcon::biSystemMenu}) {
    FrameMouse::Open(style, icons);
    ASSERT_EQ(WithBorderWindow(), GetParam());
  }
};

TEST_F(FrameMouse, TheWindowAnswersWhereItsPaintedElementsAre) {
  Open();
  const RECT r = WindowRect(window);
  // Hit testing goes through the form's own window procedure even where the frame is painted.
  // Close, icon, title and the window's middle must give HTCLOSE, HTSYSMENU, HTCAPTION and
  // HTCLIENT.
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, ScreenParam(CloseCentre())), HTCLOSE);
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, ScreenParam(IconPoint())), HTSYSMENU);
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, ScreenParam(TitlePoint())), HTCAPTION);
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, ScreenParam({(r.left + r.right) / 2, (r.top + r.bottom) / 2})),
            HTCLIENT);
}

// A hit code is a 32-bit number: a parameter with more in it names no button.
TEST_F(FrameMouse, AParameterNoHitCodeFitsLightsAndPressesNoButton) {
  Open();
  // Beyond the last user button, negative, and on 64 bits a close code with high bits set.
  std::vector<WPARAM> strangers{static_cast<WPARAM>(INT32_MAX), static_cast<WPARAM>(-1)};
  // Only a 64-bit WPARAM can hold HTCLOSE in its low 32 bits with more set above them. Read as a
  // 32-bit number, this value would press the close button.
  if constexpr (sizeof(WPARAM) == 8) strangers.push_back(static_cast<WPARAM>(uint64_t{1} << 32) | HTCLOSE);
  for (const WPARAM stranger : strangers) {
    SCOPED_TRACE(stranger);
    SendMessageW(window, WM_NCMOUSEMOVE, stranger, ScreenParam(CloseCentre()));
    SendMessageW(window, WM_NCLBUTTONDOWN, stranger, ScreenParam(CloseCentre()));
    // Neither the hover nor the press may take effect: no click is held and close stays Normal.
    EXPECT_FALSE(provider->Frame().Buttons.biClicked);
    EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Normal);
  }
}

// A user title button hears its press at once, pressed, as a drop-down
// button needs; a menu it opens then takes the mouse, and the button lets go.
TEST_F(FrameMouse, AUserTitleButtonHearsItsPressAndLetsGoWhenItsMenuTakesTheMouse) {
  Open();
  // A button added after Open gets its rectangle only from SetUpTitleButtons and a fresh paint.
  // The code 1000 passed to SendFrame below matters only without the border window.
  auto& button = static_cast<TsTitleButton&>(provider->TitleButtons().Add());
  std::vector<TacTitleButtonState> statesAtPress;
  int released = 0;
  // An invisible dialog whose window takes the capture, as a menu opened from the button would.
  const SystemDialog menuWindow(false);
  bool opensMenu = false;
  button.OnMouseDown = [&](TObject*) {
    statesAtPress.push_back(button.Data.cpState);
    if (opensMenu) SetCapture(menuWindow.Window);
  };
  button.OnMouseUp = [&](TObject*) { ++released; };
  provider->Frame().Model.SetUpTitleButtons();
  provider->SkinData().MarkCacheDirty();
  ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  const TRect r = button.Data.cpRect;
  const POINT centre = OnScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});

  SendFrame(WM_NCLBUTTONDOWN, 1000, centre);
  ASSERT_EQ(statesAtPress.size(), 1u);
  // The handler must already see the button as Pressed when the press reaches it, not after a
  // release.
  EXPECT_EQ(statesAtPress[0], TacTitleButtonState::Pressed);
  SendFrame(WM_NCLBUTTONUP, 1000, centre);
  EXPECT_EQ(released, 1) << "a plain press and release is a click";

  opensMenu = true;
  SendFrame(WM_NCLBUTTONDOWN, 1000, centre);
  ASSERT_EQ(statesAtPress.size(), 2u);
  // The capture is dropped here only so that the test ends with none held; the button must already
  // have let go when the capture moved away.
  ReleaseCapture();
  EXPECT_FALSE(provider->Frame().Buttons.biClicked);
  EXPECT_NE(button.Data.cpState, TacTitleButtonState::Pressed);
  EXPECT_EQ(released, 1);
}

// The session ends: nothing of the skin keeps running, and the program still
// answers whether it may end.
TEST_F(FrameMouse, AnEndingSessionStopsTheTitlesFadesAndAsksTheProgram) {
  Open();
  int asked = 0;
  // Answers WM_QUERYENDSESSION with FALSE in place of the default procedure and counts the calls,
  // so the test can check that the program's answer comes back unchanged.
  defaultSees = [&asked](TMessage& message) {
    if (message.Msg != WM_QUERYENDSESSION) return false;
    ++asked;
    message.Result = FALSE;
    return true;
  };
  // The cursor is put over the button because a fade at full opacity checks where the pointer is;
  // elsewhere, the fade would turn back at once.
  SetCursorPos(CloseCentre().x, CloseCentre().y);
  SendFrame(WM_NCMOUSEMOVE, HTCLOSE, CloseCentre());
  const TacTitleButtonFade* fade = provider->Frame().Buttons.TitleButtonFade(HTCLOSE);
  ASSERT_NE(fade, nullptr);
  // The fade must still be running when the session query arrives, or the check after it would
  // prove nothing.
  ASSERT_FALSE(fade->Settled());
  EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), FALSE) << "the program's answer";
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(fade->Settled());
}

// A new resolution rebuilds the frame at other sizes: a button lit at the old
// one is not carried over, lit where it no longer stands.
TEST_F(FrameMouse, ANewResolutionForgetsTheLitTitleButton) {
  Open();
  SetCursorPos(CloseCentre().x, CloseCentre().y);
  SendFrame(WM_NCMOUSEMOVE, HTCLOSE, CloseCentre());
  RunTitleFade();
  ASSERT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Hot);
  // The skin command is sent with the form's current PPI. The rebuild alone must clear the lit
  // button and the current hit code.
  SendMessageW(window, SM_SKINCOMMAND, MakeSkinCommand(SK_PPI_CHANGED), form->PixelsPerInch());
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Normal);
  EXPECT_EQ(provider->Frame().Buttons.CurrentHT, HTNOWHERE);
}

TEST_P(FrameMouseBothWays, TheCloseButtonFadesInTenStepsOutInTenAndPressesInOne) {
  Open();
  // At full opacity the fade looks where the pointer is.
  SetCursorPos(CloseCentre().x, CloseCentre().y);
  // The hover fades in over ten frames of state 1. The press paints one frame of state 2. The
  // release away from the button fades out over ten frames of state 0.
  SendFrame(WM_NCMOUSEMOVE, HTCLOSE, CloseCentre());
  RunTitleFade();
  EXPECT_EQ(FramesOf(1), 10u);
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Hot);

  titleFrames.clear();
  // titleFrames is cleared before each phase, so each count covers that phase only.
  SendFrame(WM_NCLBUTTONDOWN, HTCLOSE, CloseCentre());
  Application().ProcessMessages();
  EXPECT_EQ(FramesOf(2), 1u);
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Pressed);

  // Dragged away and released elsewhere: nothing happens, and the button fades back.
  titleFrames.clear();
  const POINT away = TitlePoint();
  POINT client = away;
  ScreenToClient(window, &client);
  // Moved and released over the title in client coordinates, off the button. The window must stay
  // open, and the button must fade back to Normal.
  SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
  RunTitleFade();
  EXPECT_EQ(FramesOf(0), 10u);
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Normal);
  EXPECT_TRUE(IsWindowVisible(window));
  const TacTitleButtonFade* fade = provider->Frame().Buttons.TitleButtonFade(HTCLOSE);
  ASSERT_NE(fade, nullptr);
  // A settled fade must also have stopped running; Running and Settled are checked separately.
  EXPECT_FALSE(fade->Running()) << "an ended fade keeps no image and no timer";
  EXPECT_TRUE(fade->Settled());
}

TEST_P(FrameMouseBothWays, WithoutClientAreaAnimationTheCloseButtonChangesInOneStepEachWay) {
  // The user's setting is read first. All results are taken into locals, and the setting is put
  // back before any check runs.
  BOOL saved = TRUE;
  SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &saved, 0);
  const auto announce = [](BOOL on) {
    SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(on)), 0);
    // The change is announced to the application window, as the system announces setting changes.
    SendMessageW(Application().Handle(), WM_SETTINGCHANGE, SPI_SETCLIENTAREAANIMATION, 0);
  };
  announce(FALSE);
  Open();
  SetCursorPos(CloseCentre().x, CloseCentre().y);
  SendFrame(WM_NCMOUSEMOVE, HTCLOSE, CloseCentre());
  const TacTitleButtonFade* fade = provider->Frame().Buttons.TitleButtonFade(HTCLOSE);
  // With animation off, the button must be fully opaque on the first move. A single frame of each
  // state is painted, on the way in and on the way out.
  const bool settledAtOnce = fade && fade->Settled() && fade->Opacity() == 255;
  const size_t hotFrames = FramesOf(1);
  titleFrames.clear();
  SetCursorPos(TitlePoint().x, TitlePoint().y);
  SendFrame(WM_NCMOUSEMOVE, HTCAPTION, TitlePoint());
  const bool goneAtOnce = fade && !fade->Running();
  const size_t normalFrames = FramesOf(0);
  announce(saved);
  EXPECT_TRUE(settledAtOnce) << "the hot image is not fully shown at once";
  EXPECT_EQ(hotFrames, 1u);
  EXPECT_TRUE(goneAtOnce) << "the hot image fades out";
  EXPECT_EQ(normalFrames, 1u);
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Normal);
}

TEST_P(FrameMouseBothWays, MovingTheFormStopsATitleButtonsFade) {
  Open();
  SetCursorPos(CloseCentre().x, CloseCentre().y);
  SendFrame(WM_NCMOUSEMOVE, HTCLOSE, CloseCentre());
  // One round of messages starts the fade; the assertion makes sure it is running when the window
  // moves.
  Application().ProcessMessages();
  const TacTitleButtonFade* fade = provider->Frame().Buttons.TitleButtonFade(HTCLOSE);
  ASSERT_TRUE(fade && fade->Running());
  const RECT r = WindowRect(window);
  // The move alone, with no further messages processed, must stop the fade.
  SetWindowPos(window, nullptr, r.left + 30, r.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  fade = provider->Frame().Buttons.TitleButtonFade(HTCLOSE);
  EXPECT_FALSE(fade && fade->Running()) << "no fade frame is painted where the frame stood";
}

TEST_P(FrameMouseBothWays, PressedAndReleasedOverTheCloseButtonTheWindowCloses) {
  Open();
  SendFrame(WM_NCLBUTTONDOWN, HTCLOSE, CloseCentre());
  // The press is sent and the release posted. Two rounds of processing let work queued while the
  // first round is handled run in the second, before visibility is checked.
  PostFrame(WM_NCLBUTTONUP, HTCLOSE, CloseCentre());
  Application().ProcessMessages();
  Application().ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(window));
}

TEST_P(FrameMouseBothWays, ADoubleClickOnTheTitleDoesNothingAndOneOnTheIconCloses) {
  Open();
  // A double click on the title must neither close nor maximise this single-border form.
  SendFrame(WM_NCLBUTTONDBLCLK, HTCAPTION, TitlePoint());
  Application().ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IsZoomed(window));
  // The first click of the double click waits for the second and opens no menu.
  PostFrame(WM_NCLBUTTONDOWN, HTSYSMENU, IconPoint());
  PostFrame(WM_NCLBUTTONDBLCLK, HTSYSMENU, IconPoint());
  Application().ProcessMessages();
  Application().ProcessMessages();
  EXPECT_TRUE(menuPoints.empty());
  EXPECT_FALSE(IsWindowVisible(window));
}

TEST_P(FrameMouseBothWays, TheMenuOpensBelowTheIconAtARightClickAndForAltSpace) {
  Open();
  const RECT r = WindowRect(window);
  const int32_t f = provider->Frame().Model.SystemFrameWidth();
  const int32_t iconHeight = provider->Frame().Model.IconRect.Height();

  PostFrame(WM_NCLBUTTONDOWN, HTSYSMENU, IconPoint());
  Application().ProcessMessages();
  ASSERT_EQ(menuPoints.size(), 1u);
  // The menu opens at the frame's inner left and below the icon. Without the border window, it is
  // two frame widths lower. For example, window top 60, icon height 16 and f 4 give y 84 in the
  // form's own frame, or 76 with the border window.
  EXPECT_EQ(menuPoints[0].x, r.left + f);
  EXPECT_EQ(menuPoints[0].y, r.top + iconHeight + (WithBorderWindow() ? 0 : 2 * f));

  const POINT click = TitlePoint();
  SendFrame(WM_NCRBUTTONDOWN, HTCAPTION, click);
  // A right click opens the menu at the release point, and only after a press.
  SendFrame(WM_NCRBUTTONUP, HTCAPTION, click);
  ASSERT_EQ(menuPoints.size(), 2u);
  EXPECT_EQ(menuPoints[1].x, click.x);
  EXPECT_EQ(menuPoints[1].y, click.y);

  // A right release without its press opens nothing.
  SendFrame(WM_NCRBUTTONUP, HTCAPTION, click);
  EXPECT_EQ(menuPoints.size(), 2u);

  // The task bar's request opens the skinned menu where it asks, not the system's own.
  const POINT taskbar{r.left + 40, r.bottom - 5};
  SendMessageW(window, 0x313, 0, ScreenParam(taskbar));
  ASSERT_EQ(menuPoints.size(), 3u);
  EXPECT_EQ(menuPoints[2].x, taskbar.x);
  EXPECT_EQ(menuPoints[2].y, taskbar.y);
  // The task bar's point is dropped again, so the count stays in step: the Move menu below makes
  // it 3 and the Close menu makes it 4.
  menuPoints.pop_back();

  // Move starts the system's keyboard move loop (Enter ends it).
  choose = [this] { return CommandOf("&Move"); };
  std::vector<UINT> heard;
  const TWndMethod saved = form->WindowProc;
  form->WindowProc = [&](TMessage& message) {
    // The low four bits of a WM_SYSCOMMAND parameter are the system's own, so the command is
    // masked with 0xFFF0 before it is compared.
    if (message.Msg == WM_SYSCOMMAND) heard.push_back(static_cast<UINT>(message.WParam) & 0xFFF0u);
    if (message.Msg == WM_ENTERSIZEMOVE) heard.push_back(message.Msg);
    saved(message);
  };
  // Opens the window menu as Alt+Space does. The keys are posted first, so the move loop entered
  // after choosing Move has input to read and ends on Enter.
  SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  PostMessageW(window, WM_KEYDOWN, VK_RIGHT, 0);
  PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
  Application().ProcessMessages();
  // The saved procedure is put back before later commands, or heard would keep filling after this
  // step.
  form->WindowProc = saved;
  EXPECT_EQ(heard, (std::vector<UINT>{SC_KEYMENU, SC_MOVE, WM_ENTERSIZEMOVE}));

  choose = [this] { return CommandOf("&Close"); };
  SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  ASSERT_EQ(menuPoints.size(), 4u);
  // Opened from the keyboard, the menu sits at the border width in from the left and straight
  // below the icon, with no frame widths added.
  EXPECT_EQ(menuPoints[3].x, r.left + provider->Frame().Model.BorderWidth());
  EXPECT_EQ(menuPoints[3].y, r.top + iconHeight);
  Application().ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(window)) << "Close chosen from the menu closes the window";
}

TEST_F(FrameMouse, TheWindowMenuShowsWhatTheFormsStyleAndStateAllow) {
  Open();
  provider->Frame().Buttons.DropSysMenu({100, 100});
  // The fixture's single-border form with only the system menu: it has no Minimize or Maximize
  // items, and Restore and Size are off.
  EXPECT_EQ(Shown(), "&Restore (off)|&Move|&Size (off)|-|&Close\tAlt+F4");

  TForm& sizeable = NewForm();
  ShowAndActivate(sizeable);
  TsSkinProvider* other = ProviderOf(sizeable);
  ASSERT_NE(other, nullptr);
  // A command the program added to the window's menu is kept with its own command.
  AppendMenuW(GetSystemMenu(sizeable.Handle(), FALSE), MF_STRING, 0x120, L"&Extra\tCtrl+E");
  other->Frame().Buttons.DropSysMenu({100, 100});
  EXPECT_EQ(Shown(), "&Restore (off)|&Move|&Size|Mi&nimize|Ma&ximize|-|&Extra\tCtrl+E|-|&Close\tAlt+F4");
  // Maximised, Restore comes on and Move goes off, while the added command stays in its place.
  ShowWindow(sizeable.Handle(), SW_MAXIMIZE);
  Application().ProcessMessages();
  other->Frame().Buttons.DropSysMenu({100, 100});
  EXPECT_EQ(Shown(), "&Restore|&Move (off)|&Size|Mi&nimize|Ma&ximize|-|&Extra\tCtrl+E|-|&Close\tAlt+F4");

  // Chosen, an item sends its command to its form.
  UINT seen = 0;
  const TWndMethod saved = sizeable.WindowProc;
  // The added command is kept from the saved procedure; every other message, including other
  // system commands, passes on.
  sizeable.WindowProc = [&](TMessage& message) {
    if (message.Msg == WM_SYSCOMMAND) seen = static_cast<UINT>(message.WParam);
    if (message.Msg != WM_SYSCOMMAND || message.WParam != 0x120) saved(message);
  };
  choose = [this] { return CommandOf("&Extra"); };
  other->Frame().Buttons.DropSysMenu({100, 100});
  Application().ProcessMessages();
  EXPECT_EQ(seen, 0x120u);
  sizeable.WindowProc = saved;
}

// A command the program took out of the window's menu keeps the caption the
// system itself gives it, in the system's language and with its access key.
TEST_F(FrameMouse, CommandsMissingFromTheWindowMenuTakeTheSystemsOwnCaptions) {
  Open();
  // An untouched window's menu is the system's own.
  const HMENU system = GetSystemMenu(NewForm().Handle(), FALSE);
  ASSERT_NE(system, nullptr);
  const HMENU menu = GetSystemMenu(window, FALSE);
  TsSystemMenu& sysMenu = *provider->Frame().Buttons.SystemMenu();
  const std::pair<UINT, TMenuItem* TsSystemMenu::*> commands[] = {
      {SC_RESTORE, &TsSystemMenu::ItemRestore}, {SC_MOVE, &TsSystemMenu::ItemMove},
      {SC_SIZE, &TsSystemMenu::ItemSize},       {SC_MINIMIZE, &TsSystemMenu::ItemMinimize},
      {SC_MAXIMIZE, &TsSystemMenu::ItemMaximize}};
  // The commands are deleted from the real window menu, so UpdateItems can no longer copy their
  // captions from it.
  for (const auto& [command, item] : commands) DeleteMenu(menu, command, MF_BYCOMMAND);
  sysMenu.UpdateItems(true);
  for (const auto& [command, item] : commands) {
    wchar_t text[128] = {};
    ASSERT_GT(GetMenuStringW(system, command, text, 127, MF_BYCOMMAND), 0) << command;
    std::string caption = WideToUtf8(text);
    // The system's text can carry a shortcut after a tab; the item's caption is compared with the
    // text before it.
    caption = caption.substr(0, caption.find('\t'));
    // Each item must still exist after its command was removed from the window menu.
    ASSERT_NE(sysMenu.*item, nullptr) << command;
    EXPECT_EQ((sysMenu.*item)->Caption(), caption) << command;
  }
}

// The window menu reads the way its form does.
TEST_F(FrameMouse, TheWindowMenuOfARightToLeftFormIsRightToLeft) {
  Open();
  std::vector<bool> shownRightToLeft;
  // Records, during tracking, whether the menu being shown reads right to left, once for each
  // mode.
  TPopupMenu::SetTracker([&](HMENU, POINT, HWND) {
    shownRightToLeft.push_back(TPopupMenu::ShownMenu() && TPopupMenu::ShownMenu()->IsRightToLeft());
    return 0u;
  });
  for (const TBiDiMode mode : {TBiDiMode::bdRightToLeft, TBiDiMode::bdLeftToRight}) {
    form->SetBiDiMode(mode);
    provider->Frame().Buttons.DropSysMenu({100, 100});
  }
  EXPECT_EQ(shownRightToLeft, (std::vector<bool>{true, false}));
}

TEST_F(FrameMouse, TheProvidersSubmenuStandsInTheWindowMenuWhereItAsksAndItsItemsAct) {
  Open();
  TPopupMenu extras(nullptr);
  std::string clicked;
  for (const char* caption : {"One", "Two"}) {
    TMenuItem& item = extras.Items().Add(caption);
    item.OnClick = [&clicked, caption](TObject*) { clicked = caption; };
  }
  provider->SysSubMenu().SetCaption("Extras");
  provider->SysSubMenu().PopupMenu = &extras;
  const struct {
    TacItemPosition Position;
    const char* Shown;
  } cases[] = {
      {ipFirst, "Extras|-|&Restore (off)|&Move|&Size (off)|-|&Close\tAlt+F4"},
      {ipBeforeClose, "&Restore (off)|&Move|&Size (off)|-|Extras|-|&Close\tAlt+F4"},
      {ipLast, "&Restore (off)|&Move|&Size (off)|-|&Close\tAlt+F4|-|Extras"},
  };
  for (const auto& c : cases) {
    provider->SysSubMenu().SetPosition(c.Position);
    provider->Frame().Buttons.DropSysMenu({100, 100});
    EXPECT_EQ(Shown(), c.Shown) << c.Position;
  }
  // An item of the submenu, chosen, runs its own handler.
  TPopupMenu::SetTracker([](HMENU built, POINT, HWND) {
    // Picks the second item of the first submenu found, which is "Two", so its handler must run
    // once messages are processed.
    for (UINT i = 0; i < static_cast<UINT>(GetMenuItemCount(built)); ++i)
      if (const HMENU sub = GetSubMenu(built, static_cast<int>(i))) return Entry(sub, 1).Command;
    return 0u;
  });
  provider->Frame().Buttons.DropSysMenu({100, 100});
  Application().ProcessMessages();
  EXPECT_EQ(clicked, "Two");
  // Without a caption there is no submenu.
  provider->SysSubMenu().SetCaption("");
  TPopupMenu::SetTracker([this](HMENU built, POINT, HWND) {
    shownItems.clear();
    for (int i = 0; i < GetMenuItemCount(built); ++i) {
      const MenuEntry entry = Entry(built, static_cast<UINT>(i));
      shownItems.push_back({WideToUtf8(entry.Text), entry.Line(), entry.Enabled(), entry.Command});
    }
    return 0u;
  });
  provider->Frame().Buttons.DropSysMenu({100, 100});
  EXPECT_EQ(Shown(), "&Restore (off)|&Move|&Size (off)|-|&Close\tAlt+F4");
  // Cleared because extras lives only for this test, and the provider would otherwise keep a
  // pointer to it.
  provider->SysSubMenu().PopupMenu = nullptr;
}

TEST_F(FrameMouse, WithTheSkinMenuTheWindowMenuListsTheSkinsInColumnsAndChoosingOneSwitchesToIt) {
  const std::vector<uint8_t> orvale = ReadFileBytes(std::string(ORVALE_ROOT) + "/Orvale.asz");
  // Twenty copies of the one stored skin join the skin already in use, giving the 21 entries the
  // skin list must show.
  for (int i = 1; i <= 20; ++i) {
    auto& copy = dynamic_cast<TsStoredSkinItem&>(manager->InternalSkins().Add());
    copy.Skin().Name = "Copy " + std::to_string(i) + " (internal)";
    copy.SetData(orvale);
  }
  Open();
  provider->SetMakeSkinMenu(true);
  std::vector<MenuEntry> top, skins;
  std::wstring chosen;
  // Reads the top menu and its first submenu as the skin list, and returns the command of the
  // entry named chosen, or 0 when chosen matches nothing.
  TPopupMenu::SetTracker([&](HMENU built, POINT, HWND) {
    top.clear();
    skins.clear();
    for (UINT i = 0; i < static_cast<UINT>(GetMenuItemCount(built)); ++i) top.push_back(Entry(built, i));
    const HMENU sub = GetSubMenu(built, 0);
    for (UINT i = 0; sub && i < static_cast<UINT>(GetMenuItemCount(sub)); ++i) skins.push_back(Entry(sub, i));
    for (const MenuEntry& skin : skins)
      if (skin.Text == chosen) return skin.Command;
    return 0u;
  });
  const auto entryOf = [&](const std::wstring& text) {
    const auto it = std::find_if(skins.begin(), skins.end(), [&](const MenuEntry& e) { return e.Text == text; });
    return it == skins.end() ? MenuEntry{} : *it;
  };

  chosen = L"Copy 3 (internal)";
  provider->Frame().Buttons.DropSysMenu({100, 100});
  Application().ProcessMessages();
  ASSERT_GE(top.size(), 3u);
  EXPECT_TRUE(top[0].HasSubMenu);
  EXPECT_TRUE(top[1].Line());
  EXPECT_EQ(top[2].Text, L"&Restore");
  ASSERT_EQ(skins.size(), 21u);
  const MenuEntry current = entryOf(L"Orvale (internal)");
  // The skin in use is shown as the checked radio item and the default item; the chosen copy is
  // not yet checked while the menu is open.
  EXPECT_TRUE(current.Type & MFT_RADIOCHECK);
  EXPECT_TRUE(current.State & MFS_CHECKED);
  EXPECT_TRUE(current.State & MFS_DEFAULT);
  EXPECT_FALSE(entryOf(L"Copy 3 (internal)").State & MFS_CHECKED);
  // Twenty skins to a column: entry 20, the 21st, starts a new column, and entry 19 does not.
  EXPECT_TRUE(skins[20].Type & MFT_MENUBREAK) << "twenty skins to a column";
  EXPECT_FALSE(skins[19].Type & MFT_MENUBREAK);
  EXPECT_EQ(manager->SkinName(), "Copy 3 (internal)");

  // Dropped again: one list, the new skin checked.
  chosen.clear();
  provider->Frame().Buttons.DropSysMenu({100, 100});
  EXPECT_TRUE(top[0].HasSubMenu);
  // The list must be built once, as the first item only, and not added again.
  EXPECT_FALSE(top[2].HasSubMenu);
  EXPECT_TRUE(entryOf(L"Copy 3 (internal)").State & MFS_CHECKED);
  EXPECT_FALSE(entryOf(L"Orvale (internal)").State & MFS_CHECKED);
}

TEST_F(FrameMouse, WithTheBorderWindowTheShadowBesideAndAboveTheTitleIsTransparent) {
  manager->SetExtendedBorders(true);
  Open();
  provider->SkinData().MarkCacheDirty();
  ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  const TRect s = provider->Frame().Model.ShadowSize();
  // The shadow must have some width, or the shadow points below would fall on the frame itself.
  ASSERT_GT(s.Left, 0);
  const TSize size = provider->Frame().Model.FrameBitmapSize();
  const TRect close = provider->Frame().Model.ButtonClose.cpRect;
  const TRect icon = provider->Frame().Model.IconRect;
  // The middle of the title's height, measured down from the shadow's top.
  const int32_t titleY = s.Top + provider->Frame().Model.CaptionHeight() / 2;
  struct Case {
    const char* Where;
    TPoint Point;
    int32_t Code;
  } cases[] = {
      {"left of the title", {s.Left / 2, titleY}, HTTRANSPARENT},
      {"right of the title", {size.cx - s.Right / 2, titleY}, HTTRANSPARENT},
      {"above the title", {size.cx / 2, s.Top / 2}, HTTRANSPARENT},
      {"below the frame", {size.cx / 2, size.cy - s.Bottom / 2}, HTTRANSPARENT},
      {"title", {provider->Frame().Model.CaptionRect.Left + 20, titleY}, HTCAPTION},
      {"icon", {(icon.Left + icon.Right) / 2, (icon.Top + icon.Bottom) / 2}, HTSYSMENU},
      {"close", {(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2}, HTCLOSE},
      {"client", {size.cx / 2, size.cy / 2}, HTTRANSPARENT},
  };
  for (const Case& c : cases) EXPECT_EQ(provider->Frame().Model.ExHitTest(c.Point), c.Code) << c.Where;
  form->SetEnabled(false);
  // A disabled form lets the title through as well, so no move can start from it.
  EXPECT_EQ(provider->Frame().Model.ExHitTest({provider->Frame().Model.CaptionRect.Left + 20, titleY}), HTTRANSPARENT) << "a disabled form";
}

TEST_F(FrameMouse, WithTheBorderWindowARightClickOnTheTitleOpensTheMenuWhereItWasClicked) {
  manager->SetExtendedBorders(true);
  Open();
  const TacBorderForm* border = provider->Frame().BorderForm();
  ASSERT_NE(border, nullptr);
  const TacFrameModel& model = provider->Frame().Model;
  const TPoint title{model.CaptionRect.Left + 20, model.ShadowSize().Top + model.CaptionHeight() / 2};
  ASSERT_EQ(model.ExHitTest(title), HTCAPTION);
  const RECT r = WindowRect(window);
  const TPoint inside = model.BorderWindowOffset();
  // The frame point is taken to the screen by subtracting the border window's offset, as OnScreen
  // does.
  const POINT click{r.left + title.X - inside.X, r.top + title.Y - inside.Y};
  // As the system sends them to the border window, which answers its hit test with its own code.
  SendMessageW(border->Handle(), WM_NCRBUTTONDOWN, acBorderWindowCode, ScreenParam(click));
  SendMessageW(border->Handle(), WM_NCRBUTTONUP, acBorderWindowCode, ScreenParam(click));
  ASSERT_EQ(menuPoints.size(), 1u);
  EXPECT_EQ(menuPoints[0].x, click.x);
  EXPECT_EQ(menuPoints[0].y, click.y);
}

TEST_F(FrameMouse, ASizeableFormIsSizedFromBandsInTheShadowAndAtItsEdges) {
  manager->SetExtendedBorders(true);
  Open(TFormBorderStyle::bsSizeable,
       {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  const TRect s = provider->Frame().Model.ShadowSize();
  const TSize size = provider->Frame().Model.FrameBitmapSize();
  const TacSkinData& skin = manager->CommonSkinData();
  // Where the skin's ExDrawMode is 0, the size bands start two pixels into the shadow beside the
  // frame. Otherwise only the left band is checked, one pixel inside the ExShadowOffs reach.
  if (skin.ExDrawMode == 0) {
    EXPECT_EQ(provider->Frame().Model.ExHitTest({s.Left - 2, size.cy / 2}), HTLEFT);
    EXPECT_EQ(provider->Frame().Model.ExHitTest({size.cx - s.Right + 2, size.cy / 2}), HTRIGHT);
    EXPECT_EQ(provider->Frame().Model.ExHitTest({s.Left - 2, s.Top - 2}), HTTOPLEFT);
    EXPECT_EQ(provider->Frame().Model.ExHitTest({size.cx - s.Right + 2, size.cy - s.Bottom + 2}), HTBOTTOMRIGHT);
  } else {
    const TPoint left{s.Left - skin.ExShadowOffs + 1, size.cy / 2};
    EXPECT_EQ(provider->Frame().Model.ExHitTest(left), HTLEFT);
  }
  // Without the border window, the same form is hit-tested in screen points at its own window
  // edges.
  manager->SetExtendedBorders(false);
  provider->SkinData().MarkCacheDirty();
  ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  const RECT r = WindowRect(window);
  EXPECT_EQ(provider->Frame().Model.FormHitTest({r.left + 1, (r.top + r.bottom) / 2}), HTLEFT);
  EXPECT_EQ(provider->Frame().Model.FormHitTest({r.right - 1, r.bottom - 1}), HTBOTTOMRIGHT);
  // Just below the system frame's width at the top, a press moves the form instead of sizing it.
  EXPECT_EQ(provider->Frame().Model.FormHitTest({(r.left + r.right) / 2, r.top + provider->Frame().Model.SystemFrameWidth() + 2}), HTCAPTION);
}

TEST_P(FrameMouseBothWays, AMaximisedWindowDraggedByItsTitleComesBackOnlyOnceReallyDragged) {
  Open(TFormBorderStyle::bsSizeable,
       {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  ShowWindow(window, SW_MAXIMIZE);
  Application().ProcessMessages();
  ASSERT_TRUE(IsZoomed(window));
  provider->SkinData().MarkCacheDirty();
  ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  const POINT start = TitlePoint();
  SendFrame(WM_NCLBUTTONDOWN, HTCAPTION, start);
  // The press on a maximised window's title only marks the drag; the window is not restored yet.
  ASSERT_TRUE(provider->Frame().Buttons.MaxMoving);
  const auto moveTo = [this](POINT screen) {
    ScreenToClient(window, &screen);
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(screen.x, screen.y));
  };
  // A move of exactly acMaxDragThreshold leaves the window maximised, so only a longer move counts
  // as a drag.
  moveTo({start.x + acMaxDragThreshold, start.y});
  EXPECT_TRUE(IsZoomed(window)) << "five pixels are not a drag";
  const POINT dragged{start.x + 40, start.y + 30};
  moveTo(dragged);
  EXPECT_FALSE(IsZoomed(window));
  EXPECT_FALSE(provider->Frame().Buttons.MaxMoving);
  const RECT r = WindowRect(window);
  EXPECT_EQ((r.left + r.right) / 2, dragged.x) << "centred under the cursor";
  // The drag goes on as an ordinary move by the title.
  MSG msg;
  // The restored window gets a title press left in its queue, so the drag goes on in the system's
  // own move loop once that press is dispatched.
  EXPECT_TRUE(PeekMessageW(&msg, window, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(HTCAPTION));
}

TEST_F(FrameMouse, MaximisedWithTheBorderWindowTheSystemFrameLiesOffTheScreen) {
  manager->SetExtendedBorders(true);
  Open(TFormBorderStyle::bsSizeable,
       {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  MINMAXINFO info{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  const int32_t f = provider->Frame().Model.SystemFrameWidth(), c = provider->Frame().Model.SystemCaptionHeight();
  // The band kept for a skin title taller than the system's caption. For example, ExMaxHeight 30
  // and caption 23 give 3; a shorter skin title gives 0.
  const int32_t x = std::max(0, manager->CommonSkinData().ExMaxHeight - c - 4);
  const RECT work = monitor.rcWork;
  // ptMaxPosition is relative to the monitor, so the work area's offset from rcMonitor is used.
  // The f subtracted on each side puts the system frame off the screen.
  EXPECT_EQ(info.ptMaxPosition.x, work.left - monitor.rcMonitor.left - f);
  EXPECT_EQ(info.ptMaxPosition.y, work.top - monitor.rcMonitor.top + x - f);
  EXPECT_EQ(info.ptMaxSize.x, work.right - work.left + 2 * f);
  EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top + 2 * f - x);

  // Maximised, the title starts at the work area's top and the client area follows it without a gap.
  ShowWindow(window, SW_MAXIMIZE);
  Application().ProcessMessages();
  ASSERT_TRUE(IsZoomed(window));
  const TacBorderForm* border = provider->Frame().BorderForm();
  ASSERT_TRUE(border && border->Handle());
  RECT shown{};
  GetWindowRect(border->Handle(), &shown);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  const TacFrameModel& model = provider->Frame().Model;
  // The border window's offsets must bring its hole exactly onto the form's client origin.
  EXPECT_EQ(shown.top + model.OffsetY(), client.y) << "the hole under the client area lies over it";
  EXPECT_EQ(shown.left + model.OffsetX(), client.x);
  const TacScopedRegion region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(border->Handle(), region.Get()), ERROR);
  RECT visible{};
  GetRgnBox(region.Get(), &visible);
  // The window region's box shows where the visible part starts, which must be the work area's
  // top.
  EXPECT_EQ(shown.top + visible.top, work.top) << "the visible title starts at the top of the work area";
}

// With native borders when maximised, the system frame and caption show: the
// window fills the work area with no room kept for the skin's taller title.
TEST_F(FrameMouse, MaximisedWithNativeBordersTheWindowKeepsNoBandForATallerTitle) {
  manager->SetExtendedBorders(true);
  manager->Options().NativeBordersMaximized = true;
  Open(TFormBorderStyle::bsSizeable,
       {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  const int32_t f = provider->Frame().Model.SystemFrameWidth(), c = provider->Frame().Model.SystemCaptionHeight();
  // The test only means something for a skin whose maximised title is taller than the system
  // caption plus 4.
  ASSERT_GT(manager->CommonSkinData().ExMaxHeight - c - 4, 0) << "the skin's maximised title must be taller";
  MINMAXINFO info{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT work = monitor.rcWork;
  EXPECT_EQ(info.ptMaxPosition.x, work.left - monitor.rcMonitor.left - f);
  EXPECT_EQ(info.ptMaxPosition.y, work.top - monitor.rcMonitor.top - f);
  EXPECT_EQ(info.ptMaxSize.x, work.right - work.left + 2 * f);
  EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top + 2 * f);
}

TEST_P(FrameMouseBothWays, LeavingTheFormClearsTheHotAndTheHeldButton) {
  Open();
  TsCaptionButton& close = provider->Frame().Model.ButtonClose;
  // SK_MOUSE_LEAVE goes through Perform, straight to the form, as the leave notice reaches it.
  const auto leave = [this] { form->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_MOUSE_LEAVE)); };
  SendFrame(WM_NCMOUSEMOVE, HTCLOSE, CloseCentre());
  ASSERT_EQ(close.cpState, TacTitleButtonState::Hot);
  leave();
  EXPECT_EQ(close.cpState, TacTitleButtonState::Normal);
  EXPECT_EQ(provider->Frame().Buttons.CurrentHT, -1);

  SendFrame(WM_NCLBUTTONDOWN, HTCLOSE, CloseCentre());
  // The button must hold the click before the leave, so the check after it shows that the leave
  // dropped it.
  ASSERT_TRUE(provider->Frame().Buttons.biClicked);
  leave();
  EXPECT_FALSE(provider->Frame().Buttons.biClicked);
  EXPECT_EQ(close.cpState, TacTitleButtonState::Normal);
  EXPECT_NE(GetCapture(), window);
  // A release after leaving sends nothing.
  PostFrame(WM_NCLBUTTONUP, HTCLOSE, CloseCentre());
  Application().ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(window));
  // Lets the fade started by the hover settle before teardown frees the form.
  RunTitleFade();
}

TEST_P(FrameMouseBothWays, AltF4ClosesTheFormAsOnASystemFrame) {
  Open();
  // Bit 29 of lParam is the context code, set while Alt is held, as the system sends Alt+F4.
  PostMessageW(window, WM_SYSKEYDOWN, VK_F4, 1 << 29);
  Application().ProcessMessages();
  Application().ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(window));
}

TEST_P(FrameMouseBothWays, TheSystemNeverPaintsItsOwnCaptionOverTheSkinnedOne) {
  std::vector<std::pair<UINT, bool>> seen;
  defaultSees = [&](TMessage& message) {
    // Logs each caption, icon and activation message with whether WS_VISIBLE was set as it reached
    // the default procedure. All four must arrive with the flag cleared, and it must be back
    // afterwards.
    if (message.Msg == WM_SETTEXT || message.Msg == WM_SETICON || message.Msg == WM_NCACTIVATE)
      seen.push_back({message.Msg, (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0});
    return false;
  };
  Open(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  seen.clear();
  SetWindowTextW(window, L"Another caption");
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIconW(nullptr, IDI_APPLICATION)));
  SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
  SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
  const std::vector<std::pair<UINT, bool>> hidden{
      {WM_SETTEXT, false}, {WM_SETICON, false}, {WM_NCACTIVATE, false}, {WM_NCACTIVATE, false}};
  EXPECT_EQ(seen, hidden) << "the system's procedure runs while the window counts as hidden";
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE);
  wchar_t text[32]{};
  GetWindowTextW(window, text, 32);
  EXPECT_STREQ(text, L"Another caption");
  EXPECT_EQ(provider->Frame().Model.ButtonMax.cpState, TacTitleButtonState::Normal)
      << "the title buttons stay as they were";

  // A press on the title or a border starts the system's move or size loop
  // without the system's own handling of the press, which paints its caption.
  std::vector<std::pair<UINT, WPARAM>> reached;
  defaultSees = [&](TMessage& message) {
    // The low four bits of the command are masked off, so SC_MOVE and SC_SIZE match whatever hit
    // code rides in them.
    const WPARAM command = message.WParam & 0xFFF0;
    if (message.Msg == WM_NCLBUTTONDOWN) reached.push_back({message.Msg, message.WParam});
    if (message.Msg != WM_SYSCOMMAND || (command != SC_MOVE && command != SC_SIZE)) return false;
    reached.push_back({message.Msg, message.WParam});
    return true;  // no modal loop here
  };
  const int32_t middle = provider->Frame().Model.FrameBitmapSize().cy / 2;
  const struct {
    int32_t Code;
    WPARAM Command;
  } presses[] = {{HTCAPTION, SC_MOVE + HTCAPTION}, {HTLEFT, SC_SIZE + WMSZ_LEFT}, {HTRIGHT, SC_SIZE + WMSZ_RIGHT}};
  for (const auto& press : presses) {
    reached.clear();
    // The title point is fixed; the left and right edges are found by scanning the frame's middle
    // row.
    const TPoint at = press.Code == HTCAPTION ? TPoint{provider->Frame().Model.CaptionRect.Left + 20, provider->Frame().Model.VCenter}
                                              : FindCode(press.Code, middle);
    SendFrame(WM_NCLBUTTONDOWN, press.Code, OnScreen(at));
    EXPECT_EQ(reached, (std::vector<std::pair<UINT, WPARAM>>{{WM_SYSCOMMAND, press.Command}})) << press.Code;
  }
}

TEST_P(FrameMouseBothWays, MovedNearTheWorkAreasEdgesTheVisibleFrameSnapsOntoThem) {
  Open(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  provider->ScreenSnap = true;
  // Snapping happens within 10 pixels of a work-area edge.
  provider->SnapBuffer = 10;
  const TacFrameModel& model = provider->Frame().Model;
  const TRect work = WorkArea();
  const TRect start = ScreenRect();
  // Distances are measured on the visible frame that VisibleFrame gives for the window rectangle,
  // not on the window rectangle itself.
  const TRect visible = model.VisibleFrame(start);
  const auto moveBy = [&](int32_t dx, int32_t dy) {
    const TRect r = ScreenRect();
    SetWindowPos(window, nullptr, r.Left + dx, r.Top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return model.VisibleFrame(ScreenRect());
  };
  // Seven pixels from the left and top edges: onto them.
  TRect now = moveBy(work.Left + 7 - visible.Left, work.Top + 7 - visible.Top);
  EXPECT_EQ(now.Left, work.Left);
  EXPECT_EQ(now.Top, work.Top);
  // Eleven pixels away: left where it is put.
  now = moveBy(11, 11);
  EXPECT_EQ(now.Left, work.Left + 11);
  EXPECT_EQ(now.Top, work.Top + 11);
  // Near the right and bottom edges.
  now = moveBy(work.Right - 4 - now.Right, work.Bottom + 3 - now.Bottom);
  EXPECT_EQ(now.Right, work.Right);
  EXPECT_EQ(now.Bottom, work.Bottom);
  EXPECT_EQ(ScreenRect().Width(), start.Width()) << "snapping moves and never sizes";
  // Sizing by a border keeps the size the user gives it.
  const TRect r = ScreenRect();
  // Made five pixels narrower from the right: the width must not be snapped back to the edge.
  SetWindowPos(window, nullptr, r.Left, r.Top, r.Width() - 5, r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(model.VisibleFrame(ScreenRect()).Right, work.Right - 5);
}

TEST_P(FrameMouseBothWays, ADisabledFormShowsItsFrameThroughItsBlendColour) {
  Open();
  provider->SetDisabledBlendColor(0x0000FF);  // red
  const TacWorkBitmap& frame = provider->Frame().Painter.FrameBitmap();
  const TRect s = provider->Frame().Model.ShadowSize();
  const TPoint border{s.Left + 1, frame.Height() / 2};
  const TPoint title{provider->Frame().Model.CaptionRect.Left + 2, provider->Frame().Model.VCenter};
  const TacPixel enabledBorder = frame.Pixel(border.X, border.Y), enabledTitle = frame.Pixel(title.X, title.Y);
  form->SetEnabled(false);
  Application().ProcessMessages();
  ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  // The blend value defaults to 255, which must leave every pixel as it was.
  EXPECT_EQ(frame.Pixel(border.X, border.Y), enabledBorder) << "255 keeps all of the form";

  provider->SetDisabledBlendValue(128);
  Application().ProcessMessages();
  ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  const auto channel = [](TacPixel p, int shift) { return static_cast<int32_t>((p >> shift) & 0xFF); };
  for (const auto& [at, was] : {std::pair{border, enabledBorder}, std::pair{title, enabledTitle}}) {
    const TacPixel now = frame.Pixel(at.X, at.Y);
    // At 128, each channel keeps 128/255 of itself and takes 127/255 of the blend colour. For
    // example, a red of 100 becomes (100*128 + 255*127)/255 = 177, and a green of 100 becomes 50;
    // the tolerance is 2.
    EXPECT_NEAR(channel(now, 16), (channel(was, 16) * 128 + 255 * 127) / 255, 2) << "red, at " << at.X << "," << at.Y;
    EXPECT_NEAR(channel(now, 8), channel(was, 8) * 128 / 255, 2) << "green";
    EXPECT_NEAR(channel(now, 0), channel(was, 0) * 128 / 255, 2) << "blue";
  }
  form->SetEnabled(true);
  Application().ProcessMessages();
  ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  EXPECT_EQ(frame.Pixel(border.X, border.Y), enabledBorder) << "enabled again, the form looks its own";
}

TEST_P(FrameMouseBothWays, MaximisedTheMaximiseButtonShowsTheRestoreGlyph) {
  Open(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  // The glyphs are light on the title: the restore glyph has more light pixels than the maximise square.
  const auto lightPixels = [this] {
    provider->SkinData().MarkCacheDirty();
    EXPECT_TRUE(provider->Frame().Painter.PaintAll());
    const TacWorkBitmap& frame = provider->Frame().Painter.FrameBitmap();
    const TRect r = provider->Frame().Model.ButtonMax.cpRect;
    int32_t light = 0;
    for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, frame.Height()); ++y)
      for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, frame.Width()); ++x)
        light += (frame.Pixel(x, y) & 0xFF) > 0xE0 && ((frame.Pixel(x, y) >> 16) & 0xFF) > 0xE0 ? 1 : 0;
    return light;
  };
  const int32_t normal = lightPixels();
  ASSERT_GT(normal, 0);
  ShowWindow(window, SW_MAXIMIZE);
  Application().ProcessMessages();
  const int32_t maximised = lightPixels();
  // Only a different count is required; restoring must bring back exactly the first count.
  EXPECT_NE(maximised, normal);
  ShowWindow(window, SW_RESTORE);
  Application().ProcessMessages();
  EXPECT_EQ(lightPixels(), normal);
}

TEST_F(FrameMouse, WithTheBorderWindowTheMaximiseButtonIsTheSystemsToKnowAndActsWhenClicked) {
  manager->SetExtendedBorders(true);
  Open(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  const HWND border = provider->Frame().BorderForm()->Handle();
  const TRect max = provider->Frame().Model.ButtonMax.cpRect;
  const POINT centre = OnScreen({(max.Left + max.Right) / 2, (max.Top + max.Bottom) / 2});
  // Windows offers its snap layouts over a window's maximise button only when it answers HTMAXBUTTON there.
  EXPECT_EQ(SendMessageW(border, WM_NCHITTEST, 0, ScreenParam(centre)), HTMAXBUTTON);
  // Only the maximise button is named to the system. The title and close button answer the border
  // window's own code.
  EXPECT_EQ(SendMessageW(border, WM_NCHITTEST, 0, ScreenParam(TitlePoint())), acBorderWindowCode);
  EXPECT_EQ(SendMessageW(border, WM_NCHITTEST, 0, ScreenParam(CloseCentre())), acBorderWindowCode);
  SendMessageW(border, WM_NCLBUTTONDOWN, HTMAXBUTTON, ScreenParam(centre));
  SendMessageW(border, WM_NCLBUTTONUP, HTMAXBUTTON, ScreenParam(centre));
  Application().ProcessMessages();
  EXPECT_TRUE(IsZoomed(window));
}

TEST_F(FrameMouse, WithTheBorderWindowADoubleClickOnABorderStretchesTheFormAcrossTheWorkAreaAndBack) {
  manager->SetExtendedBorders(true);
  Open(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  const TacFrameModel& model = provider->Frame().Model;
  const HWND border = provider->Frame().BorderForm()->Handle();
  const TRect work = WorkArea();
  const TRect start = ScreenRect();
  const TSize size = model.FrameBitmapSize();
  const struct {
    const char* Where;
    int32_t Code;
    bool Horizontal;
  } cases[] = {{"left", HTLEFT, true}, {"right", HTRIGHT, true}, {"top", HTTOP, false}, {"bottom", HTBOTTOM, false}};
  for (const auto& c : cases) {
    TPoint at{};
    if (c.Horizontal) {
      at = FindCode(c.Code, size.cy / 2);
    } else {
      // Top and bottom are found by scanning the middle column from the top down, and the first
      // row giving the code is taken.
      for (int32_t y = 0; y < size.cy; ++y)
        if (model.ExHitTest({size.cx / 2, y}) == c.Code) {
          at = {size.cx / 2, y};
          break;
        }
    }
    SendMessageW(border, WM_NCLBUTTONDBLCLK, acBorderWindowCode, ScreenParam(OnScreen(at)));
    const TRect stretched = model.VisibleFrame(ScreenRect());
    if (c.Horizontal) {
      EXPECT_EQ(stretched.Left, work.Left) << c.Where;
      EXPECT_EQ(stretched.Right, work.Right) << c.Where;
      EXPECT_EQ(ScreenRect().Top, start.Top) << c.Where;
      EXPECT_EQ(ScreenRect().Height(), start.Height()) << c.Where;
    } else {
      EXPECT_EQ(stretched.Top, work.Top) << c.Where;
      EXPECT_EQ(stretched.Bottom, work.Bottom) << c.Where;
      EXPECT_EQ(ScreenRect().Left, start.Left) << c.Where;
      EXPECT_EQ(ScreenRect().Width(), start.Width()) << c.Where;
    }
    // Stretching changes the window's size along one axis only and never maximises it.
    EXPECT_FALSE(IsZoomed(window));
    // The next double click on the same side puts it back.
    const TSize stretchedSize = model.FrameBitmapSize();
    TPoint back = at;
    // The stretched frame's right and bottom edges moved by the growth, so the second click point
    // moves with them. For example, a frame 320 wide stretched to 1010 takes an HTRIGHT point at x
    // 315 to 1005.
    if (c.Code == HTRIGHT) back.X += stretchedSize.cx - size.cx;
    if (c.Code == HTBOTTOM) back.Y += stretchedSize.cy - size.cy;
    if (!c.Horizontal) back.X = stretchedSize.cx / 2;
    ASSERT_EQ(model.ExHitTest(back), c.Code) << c.Where;
    SendMessageW(border, WM_NCLBUTTONDBLCLK, acBorderWindowCode, ScreenParam(OnScreen(back)));
    // The second double click on the same side must give back exactly the starting rectangle.
    EXPECT_EQ(ScreenRect(), start) << c.Where;
  }
}

TEST_F(FrameMouse, ABorderWindowHiddenByTheProgramComesBackWithTheFocus) {
  manager->SetExtendedBorders(true);
  Open();
  const HWND border = provider->Frame().BorderForm()->Handle();
  // Hides the windows the form owns, which takes the border window with them.
  ShowOwnedPopups(window, FALSE);
  ASSERT_FALSE(IsWindowVisible(border));
  // Focus is taken away and given back, so the form receives the focus afresh.
  SetFocus(nullptr);
  SetFocus(window);
  Application().ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(border));
}

TEST_F(FrameMouse, ATopmostFormTakesItsBorderWindowIntoTheTopmostBand) {
  manager->SetExtendedBorders(true);
  Open();
  const HWND border = provider->Frame().BorderForm()->Handle();
  const auto topmost = [](HWND w) { return (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Application().ProcessMessages();
  EXPECT_TRUE(topmost(border)) << "the shadow stays over the windows the form stays over";
  // Next to the form in the z-order: the system keeps an owned window above
  // its owner, and the form shows through the hole under its client area.
  EXPECT_TRUE(GetWindow(window, GW_HWNDPREV) == border || GetWindow(window, GW_HWNDNEXT) == border);
  EXPECT_TRUE(IsWindowVisible(border));
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameMouseBothWays, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& shown) {
                           // Names the two instances after where the frame is shown.
                           return shown.param ? "WithBorderWindow" : "InTheFormsOwnFrame";
                         });

TEST(FrameMousePlaces, AMaximisedWindowComesBackUnderTheCursorAndNeverAboveTheScreen) {
  // The restored window is centred on the cursor across: x 500 with width 200 gives left 400.
  EXPECT_EQ(MaximisedDragPlacement({500, 300}, {200, 100}, 0), (TRect{400, 292, 600, 392}));
  EXPECT_EQ(MaximisedDragPlacement({500, 10}, {200, 100}, 0), (TRect{400, -8, 600, 92}));
}

TEST(FrameMousePlaces, AMaximisedFormLeavesTheEdgeOfAnAutoHiddenTaskBarFree) {
  // Where the work area equals the monitor, each auto-hidden edge gives up acAutoHideReach, as the
  // listed cases show.
  const TRect monitor{0, 0, 1920, 1080}, work{0, 0, 1920, 1040};
  const struct {
    uint32_t Edges;
    TRect Work, Area;
  } cases[] = {
      {0, work, work},
      {seBottom, monitor, {0, 0, 1920, 1080 - acAutoHideReach}},
      {seLeft | seTop, monitor, {acAutoHideReach, acAutoHideReach, 1920, 1080}},
      // A task bar that takes room of its own leaves the work area as it is.
      {seBottom, work, work},
  };
  for (const auto& c : cases) EXPECT_EQ(MaximisedArea(c.Work, monitor, c.Edges), c.Area) << c.Edges;
}

TEST(FrameMousePlaces, SnappingTakesTheNearerEdgeWithinTheBuffer) {
  // Each case gives the shift to the nearer edge within the buffer. Left 5 moves by -5. Right 994
  // is 6 short of 1000 and moves by +6. Left 11 is outside the buffer and stays. A buffer of 0
  // never snaps. Left 3 and right 995 move to the nearer left edge, by -3.
  const TRect work{0, 0, 1000, 800};
  const struct {
    TRect Visible;
    int32_t Buffer;
    TPoint Shift;
  } cases[] = {
      {{5, 300, 405, 500}, 10, {-5, 0}},
      {{-10, -3, 390, 197}, 10, {10, 3}},
      {{594, 594, 994, 794}, 10, {6, 6}},
      {{11, 300, 411, 500}, 10, {0, 0}},
      {{5, 300, 405, 500}, 0, {0, 0}},
      // As wide as the work area but for a little: the nearer edge wins.
      {{3, 0, 995, 100}, 10, {-3, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(SnapOffset(c.Visible, work, c.Buffer), c.Shift) << c.Visible.Left << "," << c.Visible.Top;
}

TEST(FrameMousePlaces, StretchingKeepsTheFramesOverhangOutsideTheWindow) {
  const TRect work{0, 0, 1000, 800};
  const TRect window{100, 100, 400, 300}, visible{99, 80, 401, 301};
  // The visible frame overhangs the window by 1 at left and right, and by 20 at the top and 1 at
  // the bottom. Stretching keeps those overhangs off the work area, giving 1..999 across and
  // 20..799 down.
  EXPECT_EQ(StretchedAlong(window, visible, work, true), (TRect{1, 100, 999, 300}));
  EXPECT_EQ(StretchedAlong(window, visible, work, false), (TRect{100, 20, 400, 799}));
}

TEST(FrameMousePlaces, EachFrameElementHasItsCursor) {
  const struct {
    int32_t Code;
    LPCWSTR Shape;
  } cases[] = {{HTCAPTION, IDC_ARROW},         {HTLEFT, IDC_SIZEWE},          {HTRIGHT, IDC_SIZEWE},
               {HTTOP, IDC_SIZENS},            {HTBOTTOM, IDC_SIZENS},        {HTTOPLEFT, IDC_SIZENWSE},
               {HTBOTTOMRIGHT, IDC_SIZENWSE},  {HTTOPRIGHT, IDC_SIZENESW},    {HTBOTTOMLEFT, IDC_SIZENESW}};
  for (const auto& c : cases) EXPECT_EQ(CursorForHitCode(c.Code), LoadCursorW(nullptr, c.Shape)) << c.Code;
  // Codes with no sizing or arrow shape, such as HTCLOSE, give no cursor.
  EXPECT_EQ(CursorForHitCode(HTCLOSE), nullptr);
}

}  // namespace
