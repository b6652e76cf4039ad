#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>

#include "forms/ProviderParts.h"
#include "framework/Menus.h"

class TCustomForm;
class TsSkinManager;

// The window menu of a skinned form, which has no system menu of its own on
// screen: built from the window's system menu, with the standard items
// shown and enabled by the form's border style, border icons and state,
// every command the program added to the system menu kept, and the
// provider's extra submenu (SysSubMenu) where it asks to be.
class TsSystemMenu : public TPopupMenu {
  DECLARE_CLASS_INFO

 public:
  // Manager answers which skin manager the form follows now; ExtraSubMenu, when
  // given, outlives the menu.
  TsSystemMenu(TCustomForm* Form, std::function<TsSkinManager*()> Manager, const TacSysSubMenu* ExtraSubMenu = nullptr);
  // The form whose window menu this is.
  TCustomForm* Form() const { return FForm; }

  // Builds the items again from the window's system menu.
  void Generate();
  // Shows and enables the standard items as the form stands now; Full
  // builds them again first.
  void UpdateItems(bool Full = false);
  // Puts a first item "SkinSelectItem" in front that lists the manager's
  // skins, the current one checked; choosing one switches to it.
  void MakeSkinItems();
  // The provider's submenu has a caption and a popup menu to show.
  bool WantsSubMenu() const;

  bool VisibleRestore();
  bool VisibleSize();
  bool VisibleMin();
  bool VisibleMax();
  bool VisibleClose();
  bool EnabledRestore();
  bool EnabledMove();
  bool EnabledSize();
  bool EnabledMin();
  bool EnabledMax();
  bool EnabledClose();

  TMenuItem* ItemRestore = nullptr;
  TMenuItem* ItemMove = nullptr;
  TMenuItem* ItemSize = nullptr;
  TMenuItem* ItemMinimize = nullptr;
  TMenuItem* ItemMaximize = nullptr;
  TMenuItem* ItemClose = nullptr;
  int32_t ExtItemsCount = 0;
  // The item holding the copy of the provider's submenu, null without one.
  TMenuItem* SubMenu = nullptr;

 private:
  // Captioned as the window's menu names the command, else as the system does.
  TMenuItem& AddCommand(UINT Command, const char* Name);
  void AddSubMenu(const char* Divider, bool DividerFirst);
  HMENU WindowMenu() const;
  bool HasSystemMenuIcon() const;

  TCustomForm* FForm;
  std::function<TsSkinManager*()> FManager;
  const TacSysSubMenu* FSubMenu;
};
