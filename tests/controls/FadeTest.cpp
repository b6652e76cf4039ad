// State changes of the skinned controls cross-fade on the message-loop
// timer: how many frames each fade puts on the window, which images they
// start and end on, and that nothing is left ticking afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedPanel.h"
#include "core/AnimFrameObserver.h"
#include "core/ParentBackground.h"
#include "core/PulseTimer.h"
#include "core/StateFade.h"
#include "framework/Application.h"
#include "framework/Panel.h"
#include "manager/SystemSettings.h"

namespace {

// One record per frame the observer sees: the skin state the fade heads for, its step number, and
// the centre pixel of the frame put on the window.
struct Frame {
  int32_t State, Iteration;
  TacPixel Center;
};

// White normal, green hot, red pressed: a frame's centre pixel tells how far it is.
constexpr TacPixel kWhite = 0xFFFFFFFFu, kGreen = 0xFF00FF00u, kRed = 0xFFFF0000u;

// A panel holds a four-state button above an edit. The observer records every animation frame into
// frames. It takes the edit's skin data when the frame's window is the edit's handle, and the
// button's for any other window.
class Fade : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    panel = Place<TsPanel>(form.get(), {0, 0, 300, 100});
    button = Place<TsButton>(panel, {10, 10, 262, 33});
    button->SkinData().SetSkinSection(kFourStates);
    edit = Place<TsEdit>(panel, {10, 50, 262, 71});
    form->Show();
    PumpAll();
    // The observer is installed only after the form is shown and its messages are dispatched, so
    // nothing painted while the form appears lands in frames.
    SetAnimFrameObserver([this](HWND window, int32_t state, int32_t iteration) {
      TsCommonData& data = window == edit->Handle() ? edit->SkinData() : button->SkinData();
      const TacWorkBitmap& out = *data.AnimTimer()->BmpOut;
      // BmpOut is the frame being put on the window; its centre pixel tells how far the fade has
      // gone.
      frames.push_back({state, iteration, out.Pixel(out.Width() / 2, out.Height() / 2)});
    });
  }
  void TearDown() override {
    // The lambda captures this and reads edit and button, so it is removed before the base
    // TearDown frees the controls.
    SetAnimFrameObserver(nullptr);
    ControlsFixture::TearDown();
  }

  // Dispatches only what is already queued and returns once the queue is empty; it never waits.
  static void PumpAll() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Runs the message loop until the control's fade has ended.
  static void RunFade(TsCommonData& data) {
    // Each pass waits up to 50 ms for input or a timer message, then dispatches it. 2000 passes
    // bound the wait to about 100 s. The loop also ends at once if the control has no anim timer
    // at all.
    for (int guard = 0; guard < 2000 && data.AnimTimer() && data.AnimTimer()->Enabled(); ++guard) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      PumpAll();
    }
    // As a fatal assertion inside a helper, this returns only from RunFade; the calling test goes
    // on with its own checks.
    ASSERT_FALSE(data.AnimTimer() && data.AnimTimer()->Enabled()) << "the fade never ended";
  }
  void Enter(TControl* control) { control->Perform(CM_MOUSEENTER, 0, 0); }
  void Leave(TControl* control) { control->Perform(CM_MOUSELEAVE, 0, 0); }
  // The cache bitmap is what the control shows once no fade is running; its centre is compared
  // with the section's state colours.
  TacPixel CacheCenter(TsCommonData& data) {
    const TacWorkBitmap& cache = *data.CacheBmp();
    return cache.Pixel(cache.Width() / 2, cache.Height() / 2);
  }

  TsPanel* panel = nullptr;
  TsButton* button = nullptr;
  TsEdit* edit = nullptr;
  std::vector<Frame> frames;
};

// Enter gives six frames numbered 1 to 6, all heading for state 1. The first is a mix, neither
// white nor green, and the last is green. Leave gives eighteen back to white.
TEST_F(Fade, EnteringTakesSixFramesFromTheNormalToTheHotImageAndLeavingEighteenBack) {
  TsCommonData& data = button->SkinData();
  Enter(button);
  RunFade(data);
  ASSERT_EQ(frames.size(), 6u);
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].State, 1);
    EXPECT_EQ(frames[i].Iteration, static_cast<int32_t>(i) + 1);
  }
  EXPECT_NE(frames.front().Center, kWhite);
  EXPECT_NE(frames.front().Center, kGreen);
  EXPECT_EQ(frames.back().Center, kGreen);
  EXPECT_EQ(CacheCenter(data), kGreen);

  frames.clear();
  Leave(button);
  RunFade(data);
  ASSERT_EQ(frames.size(), 18u);
  EXPECT_EQ(frames.back().Center, kWhite);
  EXPECT_EQ(CacheCenter(data), kWhite);
  EXPECT_FALSE(data.AnimTimer()->Ticking()) << "a finished fade leaves its timer running";
  // After the fade ends, the output, start and end bitmaps are all released, not only the timer
  // stopped.
  EXPECT_FALSE(data.AnimTimer()->BmpOut || data.AnimTimer()->BmpFrom || data.AnimTimer()->BmpTo);
}

// Enter runs step 1 of 6 at once, and the two direct TimeHandler calls run steps 2 and 3. So three
// frames exist, and Glow is 3/6 of 255 = 127.5.
TEST_F(Fade, LeavingHalfWayReversesFromTheFrameOnScreen) {
  TsCommonData& data = button->SkinData();
  Enter(button);  // the first of six steps runs at once
  data.AnimTimer()->TimeHandler();
  data.AnimTimer()->TimeHandler();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_NEAR(data.AnimTimer()->Glow, 127.5, 0.01);
  const TacPixel halfWay = frames.back().Center;

  frames.clear();
  Leave(button);
  RunFade(data);
  // Half the enter fade was left, so the 18-step leave runs 9 frames. It keeps counting from 18 -
  // 9 + 1 = 10, so it still ends on step 18.
  ASSERT_EQ(frames.size(), 9u) << "18 steps scaled by what was left of the enter fade";
  EXPECT_EQ(frames.front().Iteration, 10);
  EXPECT_EQ(frames.back().Iteration, 18);
  // The first frame is already on its way from the half-faded one to white.
  const auto green = [](TacPixel p) { return (p >> 8) & 0xFF; };
  const auto red = [](TacPixel p) { return (p >> 16) & 0xFF; };
  // Green is 0xFF in both the hot image and white, so it stays full. Red rises from its half-way
  // value toward white's 0xFF, which shows the reverse started from the frame on screen and not
  // from green.
  EXPECT_EQ(green(frames.front().Center), 0xFF);
  EXPECT_GT(red(frames.front().Center), red(halfWay));
  EXPECT_EQ(frames.back().Center, kWhite);
}

// The press fades hot to pressed in three frames. The release fades back to hot in six.
TEST_F(Fade, APressIsAFastFadeOfThreeFrames) {
  TsCommonData& data = button->SkinData();
  Enter(button);
  RunFade(data);
  frames.clear();
  // MAKELPARAM packs the client coordinates of the button's centre, as a mouse message carries
  // them.
  const LPARAM center = MAKELPARAM(button->Width() / 2, button->Height() / 2);
  button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, center);
  RunFade(data);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_NE(frames.front().Center, kRed) << "the press starts from the hot image";
  EXPECT_EQ(frames.back().State, 2);
  EXPECT_EQ(frames.back().Center, kRed);

  frames.clear();
  button->Perform(WM_LBUTTONUP, 0, center);
  RunFade(data);
  EXPECT_EQ(frames.size(), 6u);
  EXPECT_EQ(frames.back().Center, kGreen);
}

// With the manager's AllowAnimation off, entering records no frame. After the queue is pumped, the
// button has painted state 1.
TEST_F(Fade, WithoutAnimationsAStateChangeRepaintsAtOnce) {
  manager->Effects().AllowAnimation = false;
  Enter(button);
  PumpAll();
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(button->SkinData().IsAnimating());
  EXPECT_EQ(button->PaintedState(), 1);
}

// With clicks among the manager's button events, a press starts a click circle instead of a plain
// fade. It grows red outward from the click point over the hot image.
TEST_F(Fade, TheClickCircleSpreadsThePressedImageFromTheClickAndEndsOnTheHotOne) {
  TsCommonData& data = button->SkinData();
  manager->AnimEffects().Buttons.Events.Include(TacBtnEvent::beClick);
  Enter(button);
  RunFade(data);
  frames.clear();
  POINT click{20, button->Height() / 2};
  POINT screen = click;
  ClientToScreen(button->Handle(), &screen);
  // The system pointer is put on the click point too, matching the coordinates the message
  // carries.
  SetCursorPos(screen.x, screen.y);
  button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, click.y));
  ASSERT_EQ(data.AnimTimer()->ThreadType, ttClickCircle);
  const TacWorkBitmap& first = *data.AnimTimer()->BmpOut;
  EXPECT_EQ(first.Pixel(click.x, click.y), kRed) << "the circle starts at the click";
  // The top-right pixel is the farthest from a click at x = 20, so it still shows the hot image on
  // the circle's first frame.
  EXPECT_EQ(first.Pixel(first.Width() - 1, 0), kGreen) << "far from it the old image still shows";
  RunFade(data);
  EXPECT_EQ(frames.back().Center, kRed) << "held, the circle ends covering the button";

  frames.clear();
  button->Perform(WM_LBUTTONUP, 0, MAKELPARAM(click.x, click.y));
  RunFade(data);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().Center, kGreen);
  EXPECT_FALSE(data.AnimTimer()->Ticking());
}

// By default the manager's button events leave clicks out, so no wave starts and CircleID stays
// negative. Including clicks and choosing ceWaveOut makes a click start one.
TEST_F(Fade, AClickSendsAWaveOutOfTheButtonOnlyWhenTheManagerAsksForIt) {
  button->Click();
  EXPECT_LT(button->SkinData().CircleID(), 0) << "the manager's events leave clicks out";
  manager->AnimEffects().Buttons.Events.Include(TacBtnEvent::beClick);
  manager->AnimEffects().Buttons.ClickEffect = TacClickEffect::ceWaveOut;
  button->Click();
  EXPECT_GE(button->SkinData().CircleID(), 0);
}

// Focus drives the edit's frame: gaining it fades to state 1 in six frames, losing it fades back
// to state 0 in eighteen.
TEST_F(Fade, TheEditsFrameFadesWithItsFocus) {
  TsCommonData& data = edit->SkinData();
  edit->SetFocus();
  RunFade(data);
  EXPECT_EQ(frames.size(), 6u);
  EXPECT_EQ(frames.back().State, 1);
  frames.clear();
  button->SetFocus();
  RunFade(data);
  // The list also records frames for the button taking the focus, so only frames in state 0 are
  // counted as the edit's return fade.
  size_t editFrames = 0;
  for (const Frame& f : frames) editFrames += f.State == 0 ? 1 : 0;
  EXPECT_EQ(editFrames, 18u);
}

TEST_F(Fade, AChildAskingDuringAFadeIsGivenTheFrameOnScreen) {
  TsCommonData& data = button->SkinData();
  std::vector<bool> answeredWithFrame;
  // This observer replaces the fixture's, so frames stays empty here. During each frame it asks
  // the button for its background and checks that the answer is the frame on screen.
  SetAnimFrameObserver([&](HWND, int32_t, int32_t) {
    TacBGQuery query;
    SendSkinCommand(button->Handle(), SK_GET_BG, SkinRecordParam<SK_GET_BG>(query));
    answeredWithFrame.push_back(query.Kind == bgkImage && query.Bmp == data.AnimTimer()->BmpOut.get());
  });
  Enter(button);
  RunFade(data);
  ASSERT_EQ(answeredWithFrame.size(), 6u);
  // The loop stops one short, so the sixth, last frame's answer is not checked.
  for (size_t i = 0; i + 1 < answeredWithFrame.size(); ++i) EXPECT_TRUE(answeredWithFrame[i]) << "frame " << i;

  TacBGQuery after;
  SendSkinCommand(button->Handle(), SK_GET_BG, SkinRecordParam<SK_GET_BG>(after));
  EXPECT_EQ(after.Bmp, data.CacheBmp()) << "once the fade is over the cache is what shows";
}

constexpr TacPixel kBlue = 0xFF0000FFu;

// A fade puts whole frames on the window: children with a window of their
// own must stay uncovered, and graphic children must be in the frames.
TEST_F(Fade, AFadeOfAControlWithChildrenShowsThemNotHoles) {
  // TColor keeps red in its low byte, so the windowed panel is red (0x0000FF) and the graphic
  // block is blue (0xFF0000), as the expectations below show.
  auto* windowed = new TPanel(form.get());
  windowed->SetParent(button);
  windowed->SetBounds(4, 4, 12, 12);
  windowed->SetBevelOuter(TBevelCut::bvNone);
  windowed->SetColor(static_cast<TColor>(0x0000FF));
  auto* graphic = new ColorBlock(form.get(), static_cast<TColor>(0xFF0000));
  graphic->SetParent(button);
  graphic->SetBounds(button->Width() - 16, 4, 12, 12);
  PumpAll();

  TsCommonData& data = button->SkinData();
  std::vector<TacPixel> graphicInFrame, windowedOnScreen;
  SetAnimFrameObserver([&](HWND, int32_t, int32_t) {
    // Left + 6 and Top + 6 are the middle of the graphic's 12 by 12 bounds. It must appear in
    // every frame, since a graphic control has no window to paint over the frame.
    graphicInFrame.push_back(data.AnimTimer()->BmpOut->Pixel(graphic->Left() + 6, graphic->Top() + 6));
    const HDC dc = GetDC(windowed->Handle());
    // This reads the windowed child's own client DC at the middle of its 12 by 12 area, to check
    // the fade left it uncovered.
    const COLORREF shown = GetPixel(dc, 6, 6);
    ReleaseDC(windowed->Handle(), dc);
    // COLORREF keeps red in its low byte; the channels are reordered into an opaque ARGB pixel so
    // it can be compared with kRed.
    windowedOnScreen.push_back(0xFF000000u | GetRValue(shown) << 16 | GetGValue(shown) << 8 | GetBValue(shown));
  });
  Enter(button);
  RunFade(data);
  Leave(button);
  RunFade(data);
  // 6 enter frames plus 18 leave frames.
  ASSERT_EQ(graphicInFrame.size(), 24u);
  for (size_t i = 0; i < graphicInFrame.size(); ++i) {
    // Only the colour channels are compared; the frame's alpha byte is masked off.
    EXPECT_EQ(graphicInFrame[i] & 0xFFFFFFu, kBlue & 0xFFFFFFu) << "frame " << i;
    EXPECT_EQ(windowedOnScreen[i], kRed) << "frame " << i;
  }
}

// One case of the animation gate: whether a manager is passed, its AllowAnimation, the control's
// own event set, the event asked about, and the expected answer.
struct GateCase {
  const char* Name;
  bool WithManager, AllowAnimation;
  TacAnimatEvents Events;
  TacAnimatEvent Event;
  bool Allowed;
};

class FadeGate : public ControlsFixture, public testing::WithParamInterface<GateCase> {};

TEST_P(FadeGate, DecidesWhichEventsAnimate) {
  const GateCase& c = GetParam();
  manager->Effects().AllowAnimation = c.AllowAnimation;
  // Without a manager, nullptr is passed, so the AllowAnimation set just above has no effect on
  // the answer.
  EXPECT_EQ(AnimationAllowed(c.Event, c.Events, c.WithManager ? manager.get() : nullptr), c.Allowed);
}

using E = TacAnimatEvent;
// aeGlobalDef defers to the defaults. With or without a manager, enter and leave animate but
// clicks do not. A set of the control's own is taken as it stands, and AllowAnimation off
// overrides it.
const TacAnimatEvents kGlobal{E::aeGlobalDef};
INSTANTIATE_TEST_SUITE_P(
    Cases, FadeGate,
    testing::Values(GateCase{"NoManagerEnter", false, true, kGlobal, E::aeMouseEnter, true},
                    GateCase{"NoManagerClick", false, true, kGlobal, E::aeClick, false},
                    GateCase{"AnimationsOff", true, false, {E::aeMouseEnter}, E::aeMouseEnter, false},
                    GateCase{"OwnSetEnter", true, true, {E::aeMouseEnter}, E::aeMouseEnter, true},
                    GateCase{"OwnSetLeave", true, true, {E::aeMouseEnter}, E::aeMouseLeave, false},
                    GateCase{"ManagersLeave", true, true, kGlobal, E::aeMouseLeave, true},
                    GateCase{"ManagersClick", true, true, kGlobal, E::aeClick, false}),
    [](const testing::TestParamInfo<GateCase>& c) { return std::string(c.param.Name); });

// The system's client-area animation switched off as a user does it: the
// setting, then the system's announcement to every top-level window.
void AnnounceClientAreaAnimation(bool On) {
  // SPI_SETCLIENTAREAANIMATION takes the BOOL itself in the pointer argument. With fWinIni 0,
  // nothing is saved or broadcast, which is why the next line announces the change itself.
  SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(On)), 0);
  // Sent synchronously to the application's window only, with the changed SPI code in wParam.
  SendMessageW(Application().Handle(), WM_SETTINGCHANGE, SPI_SETCLIENTAREAANIMATION, 0);
}

struct MotionCase {
  const char* Name;
  std::function<void(TsButton& Button)> Change;
  TacPixel Center;  // what the button shows at once
};

class ReducedMotion : public Fade, public testing::WithParamInterface<MotionCase> {
 protected:
  void SetUp() override {
    // Keeps the user's setting so TearDown can restore it; saved stays TRUE if the read fails.
    SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &saved, 0);
    // Off already while the form shows: the pointer may rest where the button appears.
    SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, nullptr, 0);
    // Makes the library re-read the setting, so it is already off when the fixture creates and
    // shows the controls.
    ReadSystemSettingsAgain();
    Fade::SetUp();
    manager->AnimEffects().Buttons.Events.Include(TacBtnEvent::beClick);
    manager->AnimEffects().Buttons.ClickEffect = TacClickEffect::ceCircleAndWave;
    // Announced again once the controls exist, and with clicks set to make both a circle and a
    // wave, so every effect tested is otherwise allowed.
    AnnounceClientAreaAnimation(false);
  }
  void TearDown() override {
    AnnounceClientAreaAnimation(saved != FALSE);
    Fade::TearDown();
  }
  BOOL saved = TRUE;
};

// Each change must put no fade frame on the window, leave no timer enabled, start no pulse and
// send out no wave. Once the queue is pumped, the cache must show the case's final image.
TEST_P(ReducedMotion, StateChangesShowTheirImageAtOnceWithoutAnyTimer) {
  ASSERT_FALSE(SystemSettings().ClientAreaAnimation);
  TsCommonData& data = button->SkinData();
  GetParam().Change(*button);
  EXPECT_TRUE(frames.empty()) << "a frame of a fade was put on the window";
  EXPECT_FALSE(data.AnimTimer() && data.AnimTimer()->Enabled());
  EXPECT_FALSE(PulseRunning(data));
  EXPECT_LT(data.CircleID(), 0) << "a wave went out of the button";
  PumpAll();
  EXPECT_EQ(CacheCenter(data), GetParam().Center);
}

const LPARAM kInside = MAKELPARAM(20, 10);
INSTANTIATE_TEST_SUITE_P(
    Cases, ReducedMotion,
    testing::Values(MotionCase{"Hover", [](TsButton& b) { b.Perform(CM_MOUSEENTER, 0, 0); }, kGreen},
                    MotionCase{"Leave",
                               [](TsButton& b) {
                                 b.Perform(CM_MOUSEENTER, 0, 0);
                                 b.Perform(CM_MOUSELEAVE, 0, 0);
                               },
                               kWhite},
                    MotionCase{"PressWithTheClickCircle",
                               [](TsButton& b) {
                                 b.Perform(CM_MOUSEENTER, 0, 0);
                                 b.Perform(WM_LBUTTONDOWN, MK_LBUTTON, kInside);
                               },
                               kRed},
                    MotionCase{"ClickWithTheWave",
                               [](TsButton& b) {
                                 // After the click the pointer is still over the button, so the
                                 // image it lands on is the hot one.
                                 b.Perform(CM_MOUSEENTER, 0, 0);
                                 b.Click();
                               },
                               kGreen},
                    MotionCase{"Pulse",
                               [](TsButton& b) {
                                 b.Perform(CM_MOUSEENTER, 0, 0);
                                 StartPulse(b.SkinData());
                               },
                               kGreen}),
    [](const testing::TestParamInfo<MotionCase>& c) { return std::string(c.param.Name); });

// The fade starts enabled and its next tick, run directly, sees the setting off. That tick ends it
// on the hot image instead of running on. Once the setting is restored, leaving fades again in
// eighteen frames.
TEST_F(Fade, AFadeRunningWhenTheSystemStopsAnimatingLandsOnItsEnd) {
  BOOL saved = TRUE;
  SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &saved, 0);
  TsCommonData& data = button->SkinData();
  Enter(button);
  ASSERT_TRUE(data.AnimTimer() && data.AnimTimer()->Enabled());
  AnnounceClientAreaAnimation(false);
  data.AnimTimer()->TimeHandler();  // its next tick
  EXPECT_FALSE(data.AnimTimer()->Enabled());
  PumpAll();
  EXPECT_EQ(CacheCenter(data), kGreen);
  EXPECT_EQ(button->PaintedState(), 1);
  AnnounceClientAreaAnimation(saved != FALSE);
  frames.clear();
  Leave(button);
  RunFade(data);
  EXPECT_EQ(frames.size(), 18u) << "fades come back with the setting";
}

// A held click circle ticking with the setting off stops, and switches back to a plain state fade
// that has landed on the pressed image.
TEST_F(Fade, AClickCircleHeldWhenTheSystemStopsAnimatingLandsOnItsEnd) {
  BOOL saved = TRUE;
  SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &saved, 0);
  TsCommonData& data = button->SkinData();
  manager->AnimEffects().Buttons.Events.Include(TacBtnEvent::beClick);
  button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, button->Height() / 2));
  ASSERT_EQ(data.AnimTimer()->ThreadType, ttClickCircle);
  AnnounceClientAreaAnimation(false);
  data.AnimTimer()->TimeHandler();  // its next tick
  EXPECT_FALSE(data.AnimTimer()->Enabled());
  EXPECT_EQ(data.AnimTimer()->ThreadType, ttStateFade) << "the circle ended on the button's image";
  AnnounceClientAreaAnimation(saved != FALSE);
}

}  // namespace
