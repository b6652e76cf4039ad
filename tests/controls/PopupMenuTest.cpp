// The menus a skinned control shows (its popup menu on a right click or the
// menu key, a split button's drop-down) are drawn by the skin's menu painter,
// as the forms' own menus are, while the manager is active.
#include <gtest/gtest.h>

#include <vector>

#include "../framework/MenuEntries.h"
#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedPanel.h"
#include "forms/Attachment.h"
#include "framework/MessageParams.h"
#include "framework/Menus.h"
#include "manager/FormAttachment.h"

namespace {

// Selects which control receives the menu: the panel itself, an edit on it, or a split button on
// it.
enum class Host { Panel, Edit, SplitButton };

struct ShowCase {
  const char* Name;
  Host Control;
  // Triggers the menu on the control by one of RightClick, MenuKey or DropDown.
  void (*Show)(TWinControl& Control, TPopupMenu& Menu);
};

class ControlPopupMenu : public ControlsFixture, public testing::WithParamInterface<ShowCase> {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    // Connected here and cleared in TearDown with SetFormAttachment(nullptr).
    ConnectFormAttachment();
    menu.Items().Add("One");
    // The second item gets a submenu, so the menu has a nested level too.
    menu.Items().Add("Two").Add("Nested");
    // Stands in for real tracking. It records whether every top-level item of the built menu is
    // owner-drawn; an empty menu counts as owner-drawn. Returning 0 means no item is chosen.
    TPopupMenu::SetTracker([this](HMENU built, POINT, HWND) {
      Shown shown{true, true};
      for (UINT i = 0; i < static_cast<UINT>(GetMenuItemCount(built)); ++i)
        shown.OwnerDrawn = shown.OwnerDrawn && (Entry(built, i).Type & MFT_OWNERDRAW) != 0;
      shows.push_back(shown);
      return 0u;
    });
  }
  void TearDown() override {
    TPopupMenu::SetTracker(nullptr);
    SetFormAttachment(nullptr);
    ControlsFixture::TearDown();
  }

  struct Shown {
    bool Any, OwnerDrawn;
  };
  TPopupMenu menu{nullptr};
  std::vector<Shown> shows;
};

void RightClick(TWinControl& Control, TPopupMenu& Menu) {
  Control.SetPopupMenu(&Menu);
  // WM_CONTEXTMENU expects screen coordinates, so client point (5,5) is converted first.
  const POINT at = Control.ClientToScreen({5, 5});
  SendMessageW(Control.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Control.Handle()), MAKELPARAM(at.x, at.y));
}

void MenuKey(TWinControl& Control, TPopupMenu& Menu) {
  Control.SetPopupMenu(&Menu);
  // (-1,-1) is the position WM_CONTEXTMENU carries when the menu is opened from the keyboard.
  SendMessageW(Control.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Control.Handle()), MAKELPARAM(-1, -1));
}

void DropDown(TWinControl& Control, TPopupMenu& Menu) {
  // A dynamic_cast on a reference throws if the control is not a TsButton; this function is only
  // paired with the split-button host.
  auto& button = dynamic_cast<TsButton&>(Control);
  button.SetDropDownMenu(&Menu);
  // Presses 4 pixels in from the right edge at half height, on the drop-down part of the split
  // button.
  button.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MousePointParam({button.Width() - 4, button.Height() / 2}));
}

TEST_P(ControlPopupMenu, IsDrawnByTheSkinsMenuPainterWhileTheManagerIsActive) {
  auto* panel = Place<TsPanel>(form.get(), {0, 0, 300, 100});
  TWinControl* control = panel;
  if (GetParam().Control == Host::SplitButton) {
    auto* button = Place<TsButton>(panel, {10, 10, 150, 40});
    button->SetStyle(TButtonStyle::bsSplitButton);
    control = button;
  } else if (GetParam().Control == Host::Edit) {
    control = Place<TsEdit>(panel, {10, 50, 150, 71});
  }
  form->Show();
  // The same control and menu are shown first with the manager active, then inactive, clearing
  // shows before each pass.
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    manager->SetActive(active);
    shows.clear();
    GetParam().Show(*control, menu);
    ASSERT_EQ(shows.size(), 1u) << "the menu shows";
    EXPECT_EQ(shows[0].OwnerDrawn, active) << "every item is the painter's, and only with a skin";
    // In both states the menu records the control that showed it.
    EXPECT_EQ(menu.PopupComponent(), control);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlPopupMenu,
                         testing::Values(ShowCase{"PanelRightClick", Host::Panel, RightClick},
                                         ShowCase{"EditMenuKey", Host::Edit, MenuKey},
                                         ShowCase{"SplitButtonDropDown", Host::SplitButton, DropDown}),
                         [](const testing::TestParamInfo<ShowCase>& param) { return param.param.Name; });

}  // namespace
