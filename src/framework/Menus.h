#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Canvas.h"
#include "framework/Classes.h"
#include "graphics/WorkBitmap.h"

class TCustomImageList;
class TMenuItem;
class TPopupMenu;

// Where an item starts a new column: mbBarBreak with a line between the columns.
enum class TMenuBreak { mbNone, mbBreak, mbBarBreak };
enum class TBiDiMode;

// Lets an item size itself (Width and Height come in with the default size)
// and draw itself (State holds the ODS_ flags of the system).
using TMenuMeasureItemEvent = std::function<void(TObject* Sender, TCanvas& Canvas, int32_t& Width, int32_t& Height)>;
using TMenuDrawItemEvent = std::function<void(TObject* Sender, TCanvas& Canvas, const RECT& Rect, UINT State)>;

// One entry of a menu: a command, a divider (caption "-") or, with
// sub-items, a sub-menu. An item owns its sub-items.
class TMenuItem : public TComponent {
  DECLARE_CLASS_INFO

 public:
  explicit TMenuItem(TComponent* Owner = nullptr);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string Value) { FCaption = std::move(Value); }
  // Shown right-aligned after the caption ("Alt+F4").
  const std::string& ShortCutText() const { return FShortCutText; }
  void SetShortCutText(std::string Value) { FShortCutText = std::move(Value); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value) { FChecked = Value; }
  // Checked, it shows a dot instead of a tick.
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value) { FRadioItem = Value; }
  // The item a double click would choose; drawn bold.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value) { FDefault = Value; }
  // The item starts a new column, or none.
  TMenuBreak Break() const { return FBreak; }
  void SetBreak(TMenuBreak Value) { FBreak = Value; }
  bool IsLine() const { return FCaption == "-"; }
  // The item's own glyph (straight alpha), null for none; set, it is copied.
  const TacWorkBitmap* Bitmap() const { return FBitmap.get(); }
  void SetBitmap(const TacWorkBitmap* Value);
  // Its glyph from its parent's SubMenuImages, else from the menu's Images; -1 for none.
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value) { FImageIndex = Value; }
  // The glyphs of the sub-items, instead of the menu's Images; not owned.
  TCustomImageList* SubMenuImages() const { return FSubMenuImages; }
  void SetSubMenuImages(TCustomImageList* Value);
  void Notification(TComponent* Component, TOperation Operation) override;

  TNotifyEvent OnClick;
  TMenuMeasureItemEvent OnMeasureItem;
  TMenuDrawItemEvent OnDrawItem;

  size_t Count() const { return FItems.size(); }
  TMenuItem* Items(size_t Index) const { return FItems[Index].get(); }
  TMenuItem* Parent() const { return FParent; }
  // The popup menu the item stands in, null for an item of no menu.
  TPopupMenu* Menu() const;
  // Takes the item over; it must have no owner.
  TMenuItem& Add(std::unique_ptr<TMenuItem> Item);
  // A new item with this caption at the end.
  TMenuItem& Add(const std::string& Caption);
  // Takes the item over at Index (at most Count()); it must have no owner.
  TMenuItem& Insert(size_t Index, std::unique_ptr<TMenuItem> Item);
  void Delete(size_t Index) { FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(Index)); }
  void Clear() { FItems.clear(); }

  virtual void Click();
  // The size and the drawing of an owner-drawn item: its handlers, else the plain look.
  virtual void MeasureItem(TCanvas& Canvas, int32_t& Width, int32_t& Height);
  virtual void DrawItem(TCanvas& Canvas, const RECT& Rect, UINT State);

 private:
  std::string FCaption, FShortCutText;
  bool FEnabled = true, FVisible = true, FChecked = false, FRadioItem = false, FDefault = false;
  TMenuBreak FBreak = TMenuBreak::mbNone;
  std::unique_ptr<TacWorkBitmap> FBitmap;
  int32_t FImageIndex = -1;
  TCustomImageList* FSubMenuImages = nullptr;
  TMenuItem* FParent = nullptr;
  TPopupMenu* FMenu = nullptr;  // of the menu's own root item only
  std::vector<std::unique_ptr<TMenuItem>> FItems;
  friend class TPopupMenu;
};

// A menu shown at a point: a system popup menu built from its items, its
// commands routed back to the items' OnClick.
class TPopupMenu : public TComponent {
  DECLARE_CLASS_INFO

 public:
  explicit TPopupMenu(TComponent* Owner);
  ~TPopupMenu() override;

  TMenuItem& Items() { return FItems; }
  // Every item is drawn by the items themselves (MeasureItem and DrawItem).
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value) { FOwnerDraw = Value; }
  // Right to left, the items stand in right-to-left order and the menu opens
  // leftwards from its point.
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value) { FBiDiMode = Value; }
  bool IsRightToLeft() const;
  // The items' glyphs by their ImageIndex; not owned.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  void Notification(TComponent* Component, TOperation Operation) override;
  // Told before the menu is shown.
  TNotifyEvent OnPopup;
  // The control whose context menu it was shown as last; not followed, so
  // read it only while the menu is shown.
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* component) { FPopupComponent = component; }

  // Shows the menu with its top-left corner at the screen point and runs
  // the chosen item's Click; false when nothing was chosen.
  bool Popup(int32_t X, int32_t Y);
  // The item behind a command of the menu shown now, or null.
  TMenuItem* FindCommand(UINT Command) const;
  // The item an owner-draw message of the menu shown now names, or null for
  // data that is not one of its items.
  TMenuItem* FindItemData(ULONG_PTR Data) const;
  // A sub-menu of the menu shown now is about to open: its item's Click
  // lets the program change the sub-items, which are then shown as they are.
  // False for a menu that is not one of this menu's sub-menus.
  bool InitSubMenu(HMENU SubMenu);

  // Shows a built menu and answers the command chosen (0 for none); tests
  // put their own in place of the system's modal tracking.
  using TacMenuTracker = std::function<UINT(HMENU Menu, POINT Screen, HWND Owner)>;
  static void SetTracker(TacMenuTracker Tracker);
  static UINT Track(HMENU Menu, POINT Screen, HWND Owner);
  // The menu shown now, null when none is.
  static TPopupMenu* ShownMenu();

 private:
  struct TacShownCommand {
    TMenuItem* Item;  // null once its menu was filled again
    HMENU Menu;
  };
  struct TacShownSubMenu {
    HMENU Menu, Parent;
    TMenuItem* Item;
  };
  HMENU Build(const TMenuItem& Parent);
  void Fill(HMENU Menu, const TMenuItem& Parent);
  void Forget(HMENU Menu);

  TMenuItem FItems;
  bool FOwnerDraw = false;
  TBiDiMode FBiDiMode{};  // left to right
  TCustomImageList* FImages = nullptr;
  TComponent* FPopupComponent = nullptr;
  // While the menu is shown: the command of each item (its position plus 1),
  // and the sub-menus built for items with sub-items.
  std::vector<TacShownCommand> FCommands;
  std::vector<TacShownSubMenu> FSubMenus;
};
