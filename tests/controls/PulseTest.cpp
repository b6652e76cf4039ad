// The pulse of a control: its image and a brightened copy blended back and
// forth on the pulse's own timer until it is stopped, and nothing ticking
// once it is stopped or the control is gone.
#include <gtest/gtest.h>

#include <vector>

#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedPanel.h"
#include "core/AnimFrameObserver.h"
#include "core/PulseTimer.h"

namespace {

class Pulse : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    panel = Place<TsPanel>(form.get(), {0, 0, 300, 100});
    button = Place<TsButton>(panel, {10, 10, 250, 50});
    button->SkinData().SetSkinSection(kLit);  // black: the bright copy is grey
    form->Show();
    Pump();
    SetAnimFrameObserver([this](HWND, int32_t state, int32_t) {
      if (state != -1) return;
      ++pulseFrames;
      if (button)
        if (const TacWorkBitmap* frame = PulseFrame(button->SkinData())) centres.push_back(frame->Pixel(120, 20) & 0xFF);
    });
  }
  void TearDown() override {
    SetAnimFrameObserver(nullptr);
    ControlsFixture::TearDown();
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // Runs the message loop until Count pulse frames were shown, or for Milliseconds.
  void RunUntil(size_t Count, DWORD Milliseconds = 5000) {
    const DWORD start = GetTickCount();
    while (static_cast<size_t>(pulseFrames) < Count && GetTickCount() - start < Milliseconds) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      Pump();
    }
  }

  TsPanel* panel = nullptr;
  TsButton* button = nullptr;
  int pulseFrames = 0;
  std::vector<uint32_t> centres;  // blue of the frame's centre pixel
};

TEST_F(Pulse, BrightensTheImageAndDarkensItBackOnItsTicks) {
  StartPulse(button->SkinData());
  ASSERT_TRUE(PulseRunning(button->SkinData()));
  EXPECT_EQ(button->SkinData().PulsTimer()->Interval(), acPulseInterval);
  RunUntil(2 * acPulseSteps + 1);
  ASSERT_GE(centres.size(), static_cast<size_t>(2 * acPulseSteps));
  const uint32_t brightest = 255 * acPulseLight / 255;
  for (int i = 1; i < acPulseSteps; ++i) EXPECT_GE(centres[i], centres[i - 1]) << "frame " << i;
  EXPECT_NEAR(centres[acPulseSteps - 1], brightest, 1) << "the bright copy at the top of the pulse";
  for (int i = acPulseSteps; i < 2 * acPulseSteps; ++i) EXPECT_LE(centres[i], centres[i - 1]) << "frame " << i;
  EXPECT_EQ(centres[2 * acPulseSteps - 1], 0u) << "back to the image itself";
  EXPECT_TRUE(PulseRunning(button->SkinData())) << "a pulse runs until it is stopped";
}

TEST_F(Pulse, AStateChangeGoesOnFromTheNewImageWithoutAFade) {
  button->SkinData().SetSkinSection(kFourStates);  // white, green when hot
  StartPulse(button->SkinData());
  RunUntil(3);
  button->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_FALSE(button->SkinData().IsAnimating()) << "a fade would fight the pulse for the window";
  const int before = pulseFrames;
  RunUntil(static_cast<size_t>(before) + 1);
  auto* pulse = static_cast<TacPulsTimer*>(button->SkinData().PulsTimer());
  ASSERT_TRUE(pulse->BmpFrom);
  EXPECT_EQ(pulse->BmpFrom->Pixel(120, 20), 0xFF00FF00u) << "the pulse goes on from the hot image";
}

struct EndCase {
  const char* Name;
  void (*End)(TsButton*& Button);
};

class PulseEnd : public Pulse, public testing::WithParamInterface<EndCase> {};

TEST_P(PulseEnd, LeavesNothingTicking) {
  StartPulse(button->SkinData());
  RunUntil(2);
  ASSERT_GE(pulseFrames, 2);
  GetParam().End(button);
  const int after = pulseFrames;
  RunUntil(static_cast<size_t>(after) + 1, 4 * acPulseInterval);
  EXPECT_EQ(pulseFrames, after) << "a pulse frame after the end";
  if (button) {
    EXPECT_FALSE(button->SkinData().PulsTimer());
    EXPECT_EQ(PulseFrame(button->SkinData()), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PulseEnd,
                         testing::Values(EndCase{"Stopped", [](TsButton*& b) { StopPulse(b->SkinData()); }},
                                         EndCase{"ButtonFreed",
                                                 [](TsButton*& b) {
                                                   delete b;
                                                   b = nullptr;
                                                 }}),
                         [](const testing::TestParamInfo<EndCase>& param) { return param.param.Name; });

// A panel and an edit show the pulse as the button does: each tick and any
// repaint put the running frame on the screen, not the cache; the panel
// keeps its graphic children over the frame.
struct HostCase {
  const char* Name;
  bool Panel;
};

class PulseHost : public Pulse, public testing::WithParamInterface<HostCase> {
 protected:
  static COLORREF Shown(HWND Window, POINT Point) {
    const HDC dc = GetWindowDC(Window);
    const COLORREF shown = GetPixel(dc, Point.x, Point.y);
    ReleaseDC(Window, dc);
    return shown;
  }
  static COLORREF Rgb(TacPixel Pixel) { return RGB((Pixel >> 16) & 0xFF, (Pixel >> 8) & 0xFF, Pixel & 0xFF); }
};

TEST_P(PulseHost, TicksAndRepaintsShowTheFrame) {
  TWinControl* host = nullptr;
  TsCommonData* data = nullptr;
  ColorBlock* block = nullptr;
  if (GetParam().Panel) {
    auto* own = Place<TsPanel>(form.get(), {0, 110, 200, 170});
    own->SkinData().SetSkinSection(kBlackPanel);
    block = new ColorBlock(form.get(), static_cast<TColor>(0x0000FF));
    block->SetParent(own);
    block->SetBounds(10, 10, 20, 20);
    host = own;
    data = &own->SkinData();
  } else {
    auto* edit = Place<TsEdit>(form.get(), {0, 110, 200, 140});
    host = edit;
    data = &edit->SkinData();
  }
  Pump();
  if (GetFocus() == host->Handle()) SetFocus(button->Handle());  // a focused edit leaves its client to the system
  Pump();
  StartPulse(*data);
  RunUntil(10);
  for (const bool repainted : {false, true}) {
    SCOPED_TRACE(repainted ? "after a repaint" : "as the tick left it");
    if (repainted)
      RedrawWindow(host->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
    const TacWorkBitmap* frame = PulseFrame(*data);
    ASSERT_NE(frame, nullptr);
    // A pixel away from the child that the brightening changed (white stays white).
    POINT probe{-1, -1};
    for (int32_t y = 0; y < frame->Height() && probe.x < 0; ++y)
      for (int32_t x = 40; x < frame->Width() && probe.x < 0; ++x)
        if (frame->Pixel(x, y) != data->CacheBmp()->Pixel(x, y)) probe = {x, y};
    ASSERT_GE(probe.x, 0) << "the frame is brightened";
    EXPECT_EQ(Shown(host->Handle(), probe), Rgb(frame->Pixel(probe.x, probe.y)));
    if (block) {
      EXPECT_EQ(Shown(host->Handle(), {20, 20}), RGB(255, 0, 0)) << "the graphic child stays over the frame";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PulseHost, testing::Values(HostCase{"Panel", true}, HostCase{"Edit", false}),
                         [](const testing::TestParamInfo<HostCase>& param) { return param.param.Name; });

}  // namespace
