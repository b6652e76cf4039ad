// Popup menus: the system menu built from the items, the chosen command
// routed to its item, and owner drawing answered only for the menu's own items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuEntries.h"
#include "framework/Control.h"
#include "framework/Menus.h"

namespace {

// Builds five top-level items: Restore, disabled; Hidden, invisible; a separator made from "-";
// Skins, holding a checked radio item One and an item Two that starts a new column; and Close,
// with shortcut text and default state. Items(3) is Skins, but the built menu leaves Hidden out,
// so there Skins is entry 2 and Close entry 3.
class Menus : public testing::Test {
 protected:
  void SetUp() override {
    restore = &menu.Items().Add("Restore");
    restore->SetEnabled(false);
    menu.Items().Add("Hidden").SetVisible(false);
    menu.Items().Add("-");
    TMenuItem& skins = menu.Items().Add("Skins");
    TMenuItem& one = skins.Add("One");
    one.SetRadioItem(true);
    one.SetChecked(true);
    skins.Add("Two").SetBreak(TMenuBreak::mbBreak);
    close = &menu.Items().Add("Close");
    close->SetShortCutText("Alt+F4");
    close->SetDefault(true);
    close->OnClick = [this](TObject*) { ++closeClicks; };
    restore->OnClick = [this](TObject*) { ++restoreClicks; };
  }
  // SetTracker is static, so a tracker left in place would reach later tests.
  void TearDown() override { TPopupMenu::SetTracker(nullptr); }

  TPopupMenu menu{nullptr};
  TMenuItem* restore = nullptr;
  TMenuItem* close = nullptr;
  int closeClicks = 0, restoreClicks = 0;
};

TEST_F(Menus, TheSystemMenuHoldsTheVisibleItemsWithTheirStates) {
  bool tracked = false;
  // Popup hands the tracker the built menu, the point and the owner window, and takes its return
  // value as the chosen command, with 0 meaning none.
  TPopupMenu::SetTracker([&](HMENU built, POINT at, HWND owner) {
    tracked = true;
    EXPECT_EQ(at.x, 40);
    EXPECT_EQ(at.y, 50);
    EXPECT_TRUE(IsWindow(owner));
    EXPECT_EQ(GetMenuItemCount(built), 4) << "the hidden item is left out";
    const MenuEntry first = Entry(built, 0), line = Entry(built, 1), skins = Entry(built, 2), last = Entry(built, 3);
    EXPECT_EQ(first.Text, L"Restore");
    EXPECT_TRUE(first.State & MFS_GRAYED);
    EXPECT_TRUE(line.Type & MFT_SEPARATOR);
    EXPECT_TRUE(skins.HasSubMenu);
    const HMENU sub = GetSubMenu(built, 2);
    EXPECT_TRUE(Entry(sub, 0).Type & MFT_RADIOCHECK);
    EXPECT_TRUE(Entry(sub, 0).State & MFS_CHECKED);
    EXPECT_TRUE(Entry(sub, 1).Type & MFT_MENUBREAK);
    // The shortcut text follows the caption after a tab.
    EXPECT_EQ(last.Text, L"Close\tAlt+F4");
    EXPECT_TRUE(last.State & MFS_DEFAULT);
    return 0u;
  });
  // The tracker returns 0, so Popup reports false and nothing is clicked.
  EXPECT_FALSE(menu.Popup(40, 50)) << "nothing chosen";
  EXPECT_TRUE(tracked);
  EXPECT_EQ(closeClicks, 0);
}

// A right-to-left menu's items stand in right order, unless they draw
// themselves, which lays them out right to left; its items know their menu.
TEST_F(Menus, ARightToLeftMenusItemsStandInRightOrderUnlessTheyDrawThemselves) {
  menu.SetBiDiMode(TBiDiMode::bdRightToLeft);
  EXPECT_EQ(close->Menu(), &menu);
  EXPECT_EQ(menu.Items().Items(3)->Items(0)->Menu(), &menu) << "a sub-item too";
  // An item never added to a menu belongs to none.
  TMenuItem loose;
  EXPECT_EQ(loose.Menu(), nullptr);
  std::vector<UINT> types;
  TPopupMenu::SetTracker([&](HMENU built, POINT, HWND) {
    types.push_back(Entry(built, 0).Type);
    return 0u;
  });
  menu.Popup(40, 50);
  // The menu is rebuilt on each popup, so the tracker sees a plain build first and an owner-drawn
  // one second.
  menu.SetOwnerDraw(true);
  menu.Popup(40, 50);
  ASSERT_EQ(types.size(), 2u);
  EXPECT_TRUE(types[0] & MFT_RIGHTORDER);
  EXPECT_FALSE(types[1] & MFT_RIGHTORDER);
  EXPECT_TRUE(types[1] & MFT_OWNERDRAW);
}

// mbBreak maps to MFT_MENUBREAK and mbBarBreak to MFT_MENUBARBREAK. Restore is built entry 0,
// Close is entry 3, and Skins at entry 2 carries neither flag.
TEST_F(Menus, AnItemStartsAColumnWithOrWithoutALineBeforeIt) {
  close->SetBreak(TMenuBreak::mbBarBreak);
  restore->SetBreak(TMenuBreak::mbBreak);
  std::vector<UINT> types;
  TPopupMenu::SetTracker([&](HMENU built, POINT, HWND) {
    for (int i = 0; i < GetMenuItemCount(built); ++i) types.push_back(Entry(built, static_cast<UINT>(i)).Type);
    return 0u;
  });
  menu.Popup(40, 50);
  ASSERT_EQ(types.size(), 4u);
  EXPECT_EQ(types[0] & (MFT_MENUBREAK | MFT_MENUBARBREAK), static_cast<UINT>(MFT_MENUBREAK));
  EXPECT_EQ(types[2] & (MFT_MENUBREAK | MFT_MENUBARBREAK), 0u);
  EXPECT_EQ(types[3] & (MFT_MENUBREAK | MFT_MENUBARBREAK), static_cast<UINT>(MFT_MENUBARBREAK));
}

TEST_F(Menus, TheChosenCommandClicksItsItemButNotADisabledOne) {
  std::vector<UINT> ids;
  UINT answer = 0;
  TPopupMenu::SetTracker([&](HMENU built, POINT, HWND) {
    ids.clear();
    for (int i = 0; i < GetMenuItemCount(built); ++i) ids.push_back(GetMenuItemID(built, i));
    return answer;
  });
  // The first popup returns 0 only to collect the command IDs of the four entries.
  menu.Popup(0, 0);
  ASSERT_EQ(ids.size(), 4u);
  // ids[3] is Close, so its OnClick runs and Popup returns true. ids[0] is the disabled Restore,
  // and 999 matches no item.
  answer = ids[3];
  EXPECT_TRUE(menu.Popup(0, 0));
  EXPECT_EQ(closeClicks, 1);
  answer = ids[0];
  EXPECT_FALSE(menu.Popup(0, 0));
  EXPECT_EQ(restoreClicks, 0);
  answer = 999;
  EXPECT_FALSE(menu.Popup(0, 0)) << "a command that is none of the menu's";
}

TEST_F(Menus, OwnerDrawingIsAnsweredOnlyForTheMenusOwnItems) {
  menu.SetOwnerDraw(true);
  int measured = 0, drawn = 0;
  close->OnMeasureItem = [&](TObject*, TCanvas&, int32_t& width, int32_t& height) {
    ++measured;
    width = 123;
    height = 21;
  };
  close->OnDrawItem = [&](TObject*, TCanvas&, const RECT& rect, UINT state) {
    ++drawn;
    EXPECT_EQ(rect.right, 123);
    EXPECT_TRUE(state & ODS_SELECTED);
  };
  TPopupMenu::SetTracker([&](HMENU built, POINT, HWND owner) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_FTYPE;
    GetMenuItemInfoW(built, 3, TRUE, &info);
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    // The item data on Close's built entry lets the owner window match WM_MEASUREITEM and
    // WM_DRAWITEM to the item. The owner answers TRUE, measuring 123 by 21 from OnMeasureItem, and
    // OnDrawItem receives the rect and state.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, 0, 0, 0, info.dwItemData};
    EXPECT_EQ(SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), TRUE);
    EXPECT_EQ(measure.itemWidth, 123u);
    EXPECT_EQ(measure.itemHeight, 21u);
    const HDC screen = GetDC(nullptr);
    DRAWITEMSTRUCT draw{ODT_MENU, 0, 0, ODA_DRAWENTIRE, ODS_SELECTED, nullptr, screen, {0, 0, 123, 21}, info.dwItemData};
    EXPECT_EQ(SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), TRUE);
    // Data that is no item of this menu is not followed.
    MEASUREITEMSTRUCT stranger{ODT_MENU, 0, 0, 0, 0, info.dwItemData + 8};
    SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&stranger));
    ReleaseDC(nullptr, screen);
    return 0u;
  });
  menu.Popup(0, 0);
  // The unknown data reached neither handler, so each ran once.
  EXPECT_EQ(measured, 1);
  EXPECT_EQ(drawn, 1);
}

// Opening the Skins submenu clicks the Skins item, whose handler changes the checks and adds
// Three. The submenu is then refilled from the items.
TEST_F(Menus, ASubMenuAboutToOpenIsFilledAgainFromItsItemsAfterItsItemsClick) {
  TMenuItem& skins = *menu.Items().Items(3);
  int threeClicks = 0;
  skins.OnClick = [&](TObject*) {
    skins.Items(0)->SetChecked(false);
    skins.Items(1)->SetChecked(true);
    skins.Add("Three").OnClick = [&](TObject*) { ++threeClicks; };
  };
  std::vector<MenuEntry> before, after;
  TPopupMenu::SetTracker([&](HMENU built, POINT, HWND owner) {
    const HMENU sub = GetSubMenu(built, 2);
    for (UINT i = 0; i < static_cast<UINT>(GetMenuItemCount(sub)); ++i) before.push_back(Entry(sub, i));
    // A menu that is none of ours is left alone.
    const HMENU stranger = CreatePopupMenu();
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(stranger), 0);
    DestroyMenu(stranger);
    // lParam 2 is the submenu's position in the built menu.
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), 2);
    for (UINT i = 0; i < static_cast<UINT>(GetMenuItemCount(sub)); ++i) after.push_back(Entry(sub, i));
    // The stale command of the first filling chooses nothing.
    EXPECT_EQ(menu.FindCommand(before.at(0).Command), nullptr);
    // Returning Three's command from the refilled submenu makes Popup click it and return true.
    return after.empty() ? 0u : after.back().Command;
  });
  EXPECT_TRUE(menu.Popup(0, 0));
  ASSERT_EQ(before.size(), 2u);
  EXPECT_TRUE(before[0].State & MFS_CHECKED);
  ASSERT_EQ(after.size(), 3u) << "the item added by the click is shown";
  EXPECT_FALSE(after[0].State & MFS_CHECKED);
  EXPECT_TRUE(after[1].State & MFS_CHECKED);
  EXPECT_EQ(after[2].Text, L"Three");
  EXPECT_EQ(threeClicks, 1) << "the new item's command is routed to it";
}

}  // namespace
