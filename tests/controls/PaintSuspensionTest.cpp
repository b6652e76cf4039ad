// While the manager holds the forms locked for a change, the controls
// neither animate nor paint: the unlocking repaints them once, in the new
// state.
#include <gtest/gtest.h>

#include <vector>

#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedLabel.h"
#include "controls/SkinnedPanel.h"
#include "core/AnimFrameObserver.h"
#include "manager/PaintSuspension.h"

namespace {

// Drains every message already queued for this thread and returns as soon as the queue is empty,
// without waiting for later ones. This lets pending paints and timer ticks run before a test takes
// its measurements.
void PumpAll() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Notes whether painting was suspended when each skin command reached a control.
struct SuspensionWitness {
  // Returns the flag recorded for the first arrival of Command. If Command never arrived, it adds
  // a non-fatal failure and returns false, so even an EXPECT_FALSE on a missing command still
  // reports that failure.
  bool SuspendedWhen(int Command) const {
    for (const auto& [command, suspended] : SuspendedAt)
      if (command == Command) return suspended;
    ADD_FAILURE() << "command " << Command << " never arrived";
    return false;
  }
  // One entry per skin command, in order of arrival, pairing the command with whether
  // PaintingSuspended() was true when it reached the form.
  std::vector<std::pair<int, bool>> SuspendedAt;
};

class PaintSuspension : public ControlsFixture {
 protected:
  // The observer is installed only after the form is shown and pumped, so paints and fades from
  // the initial show are not counted in frames. After that, every animation frame of any window
  // adds one.
  void SetUp() override {
    ControlsFixture::SetUp();
    panel = Place<TsPanel>(form.get(), {0, 0, 300, 100});
    button = Place<TsButton>(panel, {10, 10, 262, 33});
    edit = Place<TsEdit>(panel, {10, 50, 262, 71});
    form->Show();
    PumpAll();
    SetAnimFrameObserver([this](HWND, int32_t, int32_t) { ++frames; });
  }
  void TearDown() override {
    SetAnimFrameObserver(nullptr);
    while (PaintingSuspended()) ResumePainting();
    ControlsFixture::TearDown();
  }

  TsPanel* panel = nullptr;
  TsButton* button = nullptr;
  TsEdit* edit = nullptr;
  int frames = 0;
};

TEST_F(PaintSuspension, TheManagerSuspendsPaintingWhileEveryWindowTakesTheChange) {
  SuspensionWitness witness;
  const TWndMethod formProc = form->WindowProc;
  // Records each skin command and then forwards it to the saved procedure, so the form still
  // handles it; the original procedure is put back at the end of the test.
  form->WindowProc = [&](TMessage& Message) {
    if (Message.Msg == SM_SKINCOMMAND)
      witness.SuspendedAt.push_back({SkinCommandOf(Message.WParam), PaintingSuspended()});
    formProc(Message);
  };
  EXPECT_FALSE(PaintingSuspended());
  manager->RepaintForms(true);
  EXPECT_TRUE(witness.SuspendedWhen(SK_REFRESH));
  EXPECT_FALSE(PaintingSuspended());

  witness.SuspendedAt.clear();
  manager->UpdateSkin(true);
  EXPECT_TRUE(witness.SuspendedWhen(SK_SKIN_LOADED));
  EXPECT_FALSE(PaintingSuspended());

  witness.SuspendedAt.clear();
  manager->RepaintForms(false);
  // Without locking, the command reaches the form while painting runs, and the witness records
  // false.
  EXPECT_FALSE(witness.SuspendedWhen(SK_REFRESH)) << "a repaint without locking paints as it goes";
  form->WindowProc = formProc;
}

TEST_F(PaintSuspension, AStateChangeWhileSuspendedRepaintsWithoutAFade) {
  // The mouse enters while painting is suspended. After resuming, the button shows state 1
  // directly: no animation frames were produced and no fade is left running.
  SuspendPainting();
  button->Perform(CM_MOUSEENTER, 0, 0);
  ResumePainting();
  PumpAll();
  EXPECT_EQ(frames, 0);
  EXPECT_FALSE(button->SkinData().IsAnimating());
  EXPECT_EQ(button->PaintedState(), 1);

  button->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_GT(frames, 0) << "resumed, state changes fade again";
}

TEST_F(PaintSuspension, ASuspendedEditOnlyValidatesAndPaintsOnceResumed) {
  TsCommonData& data = edit->SkinData();
  // The dirty cache and the invalidated rectangle make UpdateWindow deliver a WM_PAINT. While
  // suspended, that paint only validates the window and leaves the cache dirty, which BGChanged
  // reports.
  data.MarkCacheDirty();
  InvalidateRect(edit->Handle(), nullptr, TRUE);
  SuspendPainting();
  UpdateWindow(edit->Handle());
  EXPECT_TRUE(data.BGChanged()) << "the edit painted while suspended";
  EXPECT_FALSE(GetUpdateRect(edit->Handle(), nullptr, FALSE)) << "a suspended paint leaves the window valid";
  ResumePainting();
  // RDW_UPDATENOW paints synchronously once resumed, which rebuilds the cache and clears
  // BGChanged.
  RedrawWindow(edit->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_FALSE(data.BGChanged());
}

// A ResumePainting with no matching suspension must not unbalance the count: the single
// Suspend/Resume pair that follows still ends with painting running.
TEST_F(PaintSuspension, AnUnmatchedResumeDoesNotSuspend) {
  ResumePainting();
  SuspendPainting();
  EXPECT_TRUE(PaintingSuspended());
  ResumePainting();
  EXPECT_FALSE(PaintingSuspended());
}

// A label of its text's size takes its new size at once, but leaves its
// parent's area alone while painting is suspended: the unlocking redraws it.
struct LabelChange {
  const char* Name;
  // Applies the change that makes the label resize; Name becomes the suffix of the test's name.
  void (*Change)(TsLabel& Label);
};

class LabelAutoSize : public PaintSuspension, public testing::WithParamInterface<LabelChange> {};

TEST_P(LabelAutoSize, TakesItsSizeAndInvalidatesOnlyWhilePaintingRuns) {
  auto* label = new TsLabel(form.get());
  label->SetParent(panel);
  // A 10×10 box is smaller than the caption, so autosizing has room to move the bottom-right
  // corner.
  label->SetBounds(10, 75, 10, 10);
  label->SetCaption("Label");
  PumpAll();
  // Runs the same label suspended first, then painting. Each pass validates the panel first, so
  // any update region afterwards comes from the change alone.
  for (const bool suspended : {true, false}) {
    SCOPED_TRACE(suspended ? "suspended" : "painting");
    ValidateRect(panel->Handle(), nullptr);
    const RECT before = label->BoundsRect();
    if (suspended) SuspendPainting();
    GetParam().Change(*label);
    // Sampled before ResumePainting, because resuming repaints and so would clear the region being
    // tested.
    const bool invalidated = GetUpdateRect(panel->Handle(), nullptr, FALSE) != 0;
    if (suspended) ResumePainting();
    const RECT after = label->BoundsRect();
    EXPECT_TRUE(after.right != before.right || after.bottom != before.bottom) << "the label fits its text";
    EXPECT_EQ(invalidated, !suspended);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelAutoSize,
    testing::Values(LabelChange{"Text", [](TsLabel& l) { l.SetCaption(l.Caption() + " and more"); }},
                    LabelChange{"Font", [](TsLabel& l) { l.Font().SetSize(l.Font().Size() + 4); }}),
    [](const testing::TestParamInfo<LabelChange>& param) { return param.param.Name; });

}  // namespace
