// How skin commands travel through the skinned controls: a refresh down
// through a panel to its children, and only to the controls it concerns.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedLabel.h"
#include "controls/SkinnedPanel.h"
#include "skin/SkinData.h"

namespace {

// Counts the paints of a window the system delivers to it.
class PaintCounter {
 public:
  explicit PaintCounter(HWND Window) : FWindow(Window) {
    Current = this;
    FOldProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~PaintCounter() {
    SetWindowLongPtrW(FWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FOldProc));
    Current = nullptr;
  }
  int Paints = 0;

 private:
  static LRESULT CALLBACK Proc(HWND Window, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (Msg == WM_PAINT) ++Current->Paints;
    return CallWindowProcW(Current->FOldProc, Window, Msg, wParam, lParam);
  }
  static inline PaintCounter* Current = nullptr;
  HWND FWindow;
  WNDPROC FOldProc = nullptr;
};

void Pump() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

class RefreshDispatch : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    panel = Place<TsPanel>(form.get(), {0, 0, 300, 160});
    panel->HandleNeeded();
    child = new CountingSkinned(panel, ckPanel, kBlackPanel, {10, 10, 60, 40});
    child->HandleNeeded();
    edit = Place<TsEdit>(panel, {10, 50, 200, 73});
    edit->HandleNeeded();
    button = Place<TsButton>(panel, {10, 90, 200, 113});
    button->SetCaption("Button");
    button->HandleNeeded();
    form->Show();
    Pump();
  }
  // What the form's provider does with a refresh of the manager.
  void Refresh(int Argument) {
    TMessage message{SM_SKINCOMMAND, MakeSkinCommand(SK_REFRESH, Argument), SkinManagerParam(manager.get()), 0};
    BroadcastToChildControls(form.get(), message);
  }
  // The low byte of a refresh names a section; one that is nobody's here.
  int OtherSection() {
    const int32_t index = manager->GetSkinIndex(kGradientPanel);
    EXPECT_NE(index & 0xFF, child->Data.SkinIndex() & 0xFF);
    EXPECT_NE(index & 0xFF, button->SkinData().SkinIndex() & 0xFF);
    EXPECT_NE(index & 0xFF, panel->SkinData().SkinIndex() & 0xFF);
    EXPECT_NE(index & 0xFF, edit->SkinData().SkinIndex() & 0xFF);
    return index;
  }

  TsPanel* panel = nullptr;
  CountingSkinned* child = nullptr;
  TsEdit* edit = nullptr;
  TsButton* button = nullptr;
};

struct RefreshCase {
  const char* Name;
  bool ForEverybody;  // else for the child's section alone
};

class PanelRefresh : public RefreshDispatch, public testing::WithParamInterface<RefreshCase> {};

// The panel is skin-aware, so a broadcast leaves its children to it; they
// hear of the refresh before the panel's redraw paints them, once.
TEST_P(PanelRefresh, ReachesThePanelsChildrenWhichRepaintOnce) {
  const int argument = GetParam().ForEverybody ? 0 : child->Data.SkinIndex();
  const int paints = child->Paints;
  Refresh(argument);
  Pump();
  EXPECT_EQ(child->Received[SK_REFRESH], 1);
  EXPECT_EQ(child->Paints, paints + 1);
  EXPECT_FALSE(child->Data.BGChanged());
}

INSTANTIATE_TEST_SUITE_P(Arguments, PanelRefresh,
                         testing::Values(RefreshCase{"ForEverybody", true}, RefreshCase{"ForTheChildsSection", false}),
                         [](const testing::TestParamInfo<RefreshCase>& c) { return std::string(c.param.Name); });

// A skin or hue change leaves the old colours on the edit until the refresh reaches it.
TEST_F(RefreshDispatch, AnEditBehindAPanelTakesItsSectionsColoursAgain) {
  const TColor skinned = edit->Color();
  const TColor font = edit->Font().Color();
  edit->SetColor(clFuchsia);
  edit->Font().SetColor(clLime);
  ASSERT_NE(skinned, clFuchsia);
  Refresh(0);
  EXPECT_EQ(edit->Color(), skinned);
  EXPECT_EQ(edit->Font().Color(), font);
}

// The control under test and its section index.
struct RepaintCase {
  const char* Name;
  std::pair<TWinControl*, int32_t> (*Control)(RefreshDispatch& Fixture);
};

void PrintTo(const RepaintCase& Case, std::ostream* Out) { *Out << Case.Name; }

class ControlRepaint : public RefreshDispatch, public testing::WithParamInterface<RepaintCase> {
 public:
  using RefreshDispatch::button;
  using RefreshDispatch::edit;
};

// A refresh for another section leaves the control alone; one for its own
// section, or for everybody, repaints it once.
TEST_P(ControlRepaint, OnlyForARefreshThatConcernsItAndThenOnce) {
  const auto [control, section] = GetParam().Control(*this);
  PaintCounter counter(control->Handle());
  Refresh(OtherSection());
  Pump();
  EXPECT_EQ(counter.Paints, 0) << "a refresh of another section";
  Refresh(section + 256);
  Pump();
  EXPECT_EQ(counter.Paints, 1) << "a refresh of its section";
  Refresh(0);
  Pump();
  EXPECT_EQ(counter.Paints, 2) << "a refresh for everybody";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlRepaint,
    testing::Values(RepaintCase{"Button",
                                [](RefreshDispatch& f) -> std::pair<TWinControl*, int32_t> {
                                  auto& c = static_cast<ControlRepaint&>(f);
                                  return {c.button, c.button->SkinData().SkinIndex()};
                                }},
                    RepaintCase{"Edit",
                                [](RefreshDispatch& f) -> std::pair<TWinControl*, int32_t> {
                                  auto& c = static_cast<ControlRepaint&>(f);
                                  return {c.edit, c.edit->SkinData().SkinIndex()};
                                }}),
    [](const testing::TestParamInfo<RepaintCase>& c) { return std::string(c.param.Name); });

TEST_F(RefreshDispatch, ANewResolutionReachesThePanelsChildrenOnce) {
  SendSkinCommandToControl(panel, SK_PPI_CHANGED, 144);
  EXPECT_EQ(child->Received[SK_PPI_CHANGED], 1);
  EXPECT_EQ(child->Data.CurrentPPI(), 144);
}

// A label takes its parent's transparency mode and leaves the parent's as it
// was; hidden, so that showing it does not set the mode up again.
TEST_F(RefreshDispatch, ALabelTakesItsParentsTransparencyModeAndLeavesIt) {
  form->Hide();
  SendSkinCommandToControl(panel, SK_INIT_TRANSPARENCY, TransparencyParam(tmAlpha, 0));
  ASSERT_EQ(panel->SkinData().TranspMode(), tmAlpha);
  // A label is bound when its definition is read, not when it is made.
  auto* label = Place<TsLabel>(panel, {20, 20, 120, 60});
  label->Loaded();
  EXPECT_EQ(label->TranspMode, tmAlpha);
  EXPECT_EQ(panel->SkinData().TranspMode(), tmAlpha);
}

}  // namespace
