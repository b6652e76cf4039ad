// The brush the system erases a skinned control's window class with: the
// skin's main colour while a field or button is skinned, the system's button
// face for a panel and once the skin is gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedPanel.h"
#include "messages/SkinCommand.h"

namespace {

// The two brushes a control's class can end up with.
enum class Brush { SkinMain, ButtonFace };

// Make builds the control or picks the panel, and Act sends it what the case tests.
struct BrushCase {
  const char* Name;
  std::function<TWinControl*(TForm&, TsPanel&)> Make;
  std::function<void(TWinControl&, TsSkinManager&)> Act;
  Brush Expected;
};

// Marks the common data that belongs to the control's window handle as loaded, which binds it to
// its section.
void Bind(TWinControl& Control, TsSkinManager&) { CommonDataOf(Control.Handle())->Loaded(true); }
// Both helpers pass the manager in LParam, as the skin commands expect.
void Refresh(TWinControl& Control, TsSkinManager& Manager) {
  Control.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_REFRESH), SkinManagerParam(&Manager));
}
void RemoveSkin(TWinControl& Control, TsSkinManager& Manager) {
  Control.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_REMOVED), SkinManagerParam(&Manager));
}

// The control is owned by the form and parented to the panel. Its handle is forced, so the class
// brush can be read through it.
template <class T>
TWinControl* Make(TForm& Form, TsPanel& Panel) {
  auto* control = new T(&Form);
  control->SetParent(&Panel);
  control->SetBounds(10, 10, 120, 25);
  control->HandleNeeded();
  return control;
}
TWinControl* ThePanel(TForm&, TsPanel& Panel) { return &Panel; }

// PrintTo lets gtest print just the case's name, instead of the bytes of a struct that holds
// std::function members.
void PrintTo(const BrushCase& Case, std::ostream* Out) { *Out << Case.Name; }

class ClassBrush : public ControlsFixture, public testing::WithParamInterface<BrushCase> {};

TEST_P(ClassBrush, IsTheSkinsOrTheButtonFace) {
  auto* panel = Place<TsPanel>(form.get(), {0, 0, 300, 100});
  panel->HandleNeeded();
  TWinControl* control = GetParam().Make(*form, *panel);
  // The class outlives every test's windows: start from none.
  SetClassLongPtrW(control->Handle(), GCLP_HBRBACKGROUND, 0);
  GetParam().Act(*control, *manager);
  // SkinMain compares with the manager's Brushes(0). The ASSERT keeps the check from passing only
  // because both values are null.
  const HBRUSH expected = GetParam().Expected == Brush::SkinMain ? manager->Brushes(0) : GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrW(control->Handle(), GCLP_HBRBACKGROUND)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ClassBrush,
    testing::Values(BrushCase{"BoundEdit", Make<TsEdit>, Bind, Brush::SkinMain},
                    BrushCase{"RefreshedButton", Make<TsButton>, Refresh, Brush::SkinMain},
                    BrushCase{"EditWithoutSkin", Make<TsEdit>, RemoveSkin, Brush::ButtonFace},
                    BrushCase{"ButtonWithoutSkin", Make<TsButton>, RemoveSkin, Brush::ButtonFace},
                    BrushCase{"RefreshedPanel", ThePanel, Refresh, Brush::ButtonFace},
                    BrushCase{"PanelWithoutSkin", ThePanel, RemoveSkin, Brush::ButtonFace}),
    [](const testing::TestParamInfo<BrushCase>& c) { return std::string(c.param.Name); });

}  // namespace
