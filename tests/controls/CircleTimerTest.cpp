// The wave a click sends out from a button ticks on the button's circle
// timer every 24 ms until it has faded, and ends with the button.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedPanel.h"
#include "core/LayeredEffects.h"
#include "core/LayeredWindowApi.h"

namespace {

// The manager is told to answer clicks with the wave-out effect before the button exists. Without
// layered windows the wave cannot be shown, so the test is skipped.
class ClickWave : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    if (!LayeredWindowsAvailable()) GTEST_SKIP() << "no layered windows";
    TacBtnEffects& buttons = manager->AnimEffects().Buttons;
    buttons.Events.Include(TacBtnEvent::beClick);
    buttons.ClickEffect = TacClickEffect::ceWaveOut;
    panel = Place<TsPanel>(form.get(), {0, 0, 300, 100});
    button = Place<TsButton>(panel, {10, 10, 250, 50});
    form->Show();
    Pump();
  }
  // Pump dispatches every queued message without waiting for more.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // Runs the message loop until the wave is gone, at most Milliseconds.
  void RunUntilWaveEnds(DWORD Milliseconds = 5000) {
    const DWORD start = GetTickCount();
    // A CircleID of 0 or more means a wave is running. The unsigned tick difference stays correct
    // across a GetTickCount wraparound. Each wait lasts at most 20 ms, so timer messages are
    // dispatched while the loop runs.
    while (button->SkinData().CircleID() >= 0 && GetTickCount() - start < Milliseconds) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      Pump();
    }
  }
  TsCommonData& Data() { return button->SkinData(); }

  TsPanel* panel = nullptr;
  TsButton* button = nullptr;
};

TEST_F(ClickWave, TicksOnTheButtonsCircleTimerUntilItHasFaded) {
  button->Click();
  ASSERT_GE(Data().CircleID(), 0);
  ASSERT_TRUE(Data().CircleTimer());
  EXPECT_EQ(Data().CircleTimer()->Interval(), acRippleInterval);
  EXPECT_TRUE(Data().CircleTimer()->Ticking());
  RunUntilWaveEnds();
  EXPECT_LT(Data().CircleID(), 0) << "the wave never ended";
  EXPECT_FALSE(Data().CircleTimer()->Ticking()) << "the timer ticks on after the wave";
}

// Starting a second wave must remove the first effect, which EffectOf then no longer finds.
TEST_F(ClickWave, ASecondClickEndsTheFirstWave) {
  button->Click();
  const int32_t first = Data().CircleID();
  ASSERT_GE(first, 0);
  button->Click();
  EXPECT_EQ(EffectOf(first), nullptr) << "a wave no timer ticks would stay on the screen";
  ASSERT_GE(Data().CircleID(), 0);
  RunUntilWaveEnds();
  EXPECT_LT(Data().CircleID(), 0);
}

// After the delete, the loop pumps messages for four ripple intervals. Any tick still queued for
// the freed button is then dispatched inside this test.
TEST_F(ClickWave, FreeingTheButtonEndsItsWave) {
  button->Click();
  const int32_t wave = Data().CircleID();
  ASSERT_GE(wave, 0);
  delete button;
  button = nullptr;
  EXPECT_EQ(EffectOf(wave), nullptr);
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 4 * acRippleInterval) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump();
  }
}

}  // namespace
