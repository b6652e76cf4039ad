// What every skinned control shares: binding when made, printing a control
// that is not skinned, child windows made at run time, the manager's active
// control and dropping effects.
#include <gtest/gtest.h>

#include <vector>

#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedPanel.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Panel.h"

namespace {

// Windows colours are 0x00BBGGRR, so 0x00FFFF is yellow, 0x0000FF red and 0xFF0000 blue.
constexpr TColor kYellow = static_cast<TColor>(0x00FFFF), kRedColor = static_cast<TColor>(0x0000FF),
                 kBlueColor = static_cast<TColor>(0xFF0000);

struct MadeCase {
  const char* Name;
  TsCommonData& (*Make)(TComponent* Owner);
  const char* Section;
};

// The form owns the control, so only its skin data is returned.
template <class T>
TsCommonData& MakeAndGiveData(TComponent* Owner) {
  return (new T(Owner))->SkinData();
}

class MadeInCode : public ControlsFixture, public testing::WithParamInterface<MadeCase> {};

// The control is never given a parent or a handle. Even so, it is out of loading and has its
// section's index straight away.
TEST_P(MadeInCode, AControlIsBoundToItsSectionAsSoonAsItIsMade) {
  TsCommonData& data = GetParam().Make(form.get());
  EXPECT_FALSE(data.Loading());
  EXPECT_EQ(data.SkinIndex(), manager->GetSkinIndex(GetParam().Section));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MadeInCode,
                         testing::Values(MadeCase{"Panel", MakeAndGiveData<TsPanel>, "PANEL"},
                                         MadeCase{"Edit", MakeAndGiveData<TsEdit>, "EDIT"},
                                         MadeCase{"Button", MakeAndGiveData<TsButton>, "BUTTON"}),
                         [](const testing::TestParamInfo<MadeCase>& c) { return std::string(c.param.Name); });

// Without an outer bevel the panel's colour reaches its edges. Showing the form and processing
// messages lets the windows settle before each test.
class CommonMessages : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    panel = Place<TsPanel>(form.get(), {10, 10, 210, 110});
    panel->SetBevelOuter(TBevelCut::bvNone);
    form->Show();
    Application().ProcessMessages();
  }
  // Records the skin commands the form hears, with their LParam.
  void WatchForm() {
    // The old window method is kept and called after the skin command has been recorded. TearDown
    // puts it back before the base TearDown runs, because the hook captures this fixture.
    formProc = form->WindowProc;
    form->WindowProc = [this](TMessage& Message) {
      if (Message.Msg == SM_SKINCOMMAND) heard.push_back({SkinCommandOf(Message.WParam), Message.LParam});
      formProc(Message);
    };
  }
  void TearDown() override {
    if (formProc) form->WindowProc = formProc;
    ControlsFixture::TearDown();
  }
  // A command only counts if it arrived with the same LParam.
  bool FormHeard(int Command, LPARAM LParam) const {
    for (const auto& [command, lParam] : heard)
      if (command == Command && lParam == LParam) return true;
    return false;
  }

  TsPanel* panel = nullptr;
  TWndMethod formProc;
  std::vector<std::pair<int, LPARAM>> heard;
};

// With index -1 the panel is printed as a plain control. Yellow panel, red windowed child at
// 20..50 and blue graphic child at 100..130 let a single pixel show which one was drawn.
TEST_F(CommonMessages, AnUnskinnedPrintShowsTheControlWithAllItsChildren) {
  panel->SkinData().SetSkinIndex(-1);
  panel->SetColor(kYellow);
  auto* windowed = new TPanel(form.get());
  windowed->SetParent(panel);
  windowed->SetBevelOuter(TBevelCut::bvNone);
  windowed->SetColor(kRedColor);
  windowed->SetBounds(20, 20, 30, 30);
  auto* graphic = new ColorBlock(form.get(), kBlueColor);
  graphic->SetParent(panel);
  graphic->SetBounds(100, 20, 30, 30);
  Application().ProcessMessages();

  TBitmap target(panel->Width(), panel->Height());
  const HDC dc = target.Canvas().Handle();
  SendMessageW(panel->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  EXPECT_EQ(GetPixel(dc, 70, 80), static_cast<COLORREF>(kYellow)) << "the panel itself";
  EXPECT_EQ(GetPixel(dc, 35, 35), static_cast<COLORREF>(kRedColor)) << "the child window";
  EXPECT_EQ(GetPixel(dc, 115, 35), static_cast<COLORREF>(kBlueColor)) << "the graphic child";

  TBitmap alone(panel->Width(), panel->Height());
  const HDC aloneDC = alone.Canvas().Handle();
  SendMessageW(panel->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(aloneDC), PRF_CLIENT | PRF_ERASEBKGND);
  EXPECT_EQ(GetPixel(aloneDC, 35, 35), static_cast<COLORREF>(kYellow)) << "children only when asked for";
}

// The child is a raw system BUTTON created directly on the panel's handle, not a VCL-style
// control. The form must still be asked to adapt the panel's children.
TEST_F(CommonMessages, AChildWindowMadeAtRunTimeHasTheFormAdaptItsChildren) {
  WatchForm();
  const HWND made = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 20, 20, panel->Handle(), nullptr, nullptr, nullptr);
  ASSERT_TRUE(made);
  EXPECT_TRUE(FormHeard(SK_ADAPT_CHILDREN, SkinRecordParam<SK_ADAPT_CHILDREN>(*panel)));
  heard.clear();
  DestroyWindow(made);
  EXPECT_FALSE(FormHeard(SK_ADAPT_CHILDREN, SkinRecordParam<SK_ADAPT_CHILDREN>(*panel)))
      << "a child going away is nothing to adapt";
}

// The control the mouse entered last is the manager's active control until
// its effects are dropped or it goes.
class ActiveControl : public CommonMessages {
 protected:
  // The hook counts the SK_MOUSE_LEAVE commands that reach the first button.
  void SetUp() override {
    CommonMessages::SetUp();
    first = Place<TsButton>(panel, {10, 10, 90, 33});
    second = Place<TsButton>(panel, {100, 10, 180, 33});
    Application().ProcessMessages();
    const TWndMethod firstProc = first->WindowProc;
    first->WindowProc = [this, firstProc](TMessage& Message) {
      if (Message.Msg == SM_SKINCOMMAND && SkinCommandOf(Message.WParam) == SK_MOUSE_LEAVE) ++firstLeaves;
      firstProc(Message);
    };
    // Skin commands from the manager take the window method saved in the skin data.
    first->SkinData().SetWndProc(first->WindowProc);
  }
  // Sends SK_DROP_EFFECTS with LParam 0.
  static void Drop(TControl* Control) { Control->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_DROP_EFFECTS), 0); }

  TsButton* first = nullptr;
  TsButton* second = nullptr;
  int firstLeaves = 0;
};

// Entering the second button makes it active and sends exactly one mouse-leave to the first.
TEST_F(ActiveControl, EnteringAControlMakesItTheManagersActiveControl) {
  EXPECT_EQ(manager->ActiveControl(), nullptr);
  first->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(manager->ActiveControl(), first->Handle());
  second->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(manager->ActiveControl(), second->Handle());
  EXPECT_EQ(firstLeaves, 1) << "the control it replaces hears that the mouse left";
}

// A drop on the panel reaches the hovered child and clears it. A drop on a control that is not
// active changes nothing.
TEST_F(ActiveControl, DroppingEffectsForgetsItOnlyForTheActiveControl) {
  first->Perform(CM_MOUSEENTER, 0, 0);
  Drop(second);
  EXPECT_EQ(manager->ActiveControl(), first->Handle()) << "another control's drop";
  Drop(panel);
  EXPECT_EQ(manager->ActiveControl(), nullptr) << "passed on from the parent to the hovered child";
}

// Deleting the active control has to clear the manager's pointer, which would otherwise point at a
// freed window.
TEST_F(ActiveControl, ADestroyedActiveControlIsForgotten) {
  second->Perform(CM_MOUSEENTER, 0, 0);
  delete second;
  EXPECT_EQ(manager->ActiveControl(), nullptr);
}

}  // namespace
