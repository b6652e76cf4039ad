// The framework's menus: items with sub-items, and popup menus built into system menus at each
// showing, their owner-drawn items measured and drawn through a hidden owner window.
#include "framework/Menus.h"

#include <algorithm>

#include "base/StrUtils.h"
#include "base/WinHandles.h"
#include "framework/Control.h"
#include "framework/ImageList.h"
#include "graphics/BlockCopy.h"
#include "framework/MessageParams.h"
#include "framework/SystemMetrics.h"
#include "framework/WindowHost.h"

namespace {

// The owner of every menu the framework shows: it receives the menu's
// owner-draw questions and hands them to the menu shown now.
class TacPopupList final : public TacWindowHost {
 public:
  // Creates the hidden popup window on the first call and returns the same handle after that. It
  // is the owner passed to every tracked menu, so the menu's owner-draw and sub-menu messages
  // arrive in HostWndProc.
  HWND Window() {
    if (!Handle()) CreateHostWindow({.ClassName = L"TPopupListWindow", .Style = WS_POPUP});
    return Handle();
  }
  // The menu that owner-draw and sub-menu messages are routed to. Popup sets it only while
  // tracking and then restores the one before, so a menu popped up from inside another hands
  // routing back afterwards. A menu's destructor clears it.
  TPopupMenu* Shown = nullptr;

 protected:
  // Each handler returns false for a message that is not about the shown menu, so the message
  // falls through to DefaultHostProc.
  void HostWndProc(TMessage& Message) override {
    switch (Message.Msg) {
      case WM_MEASUREITEM:
        if (!MeasureItem(LParamPointer<MEASUREITEMSTRUCT>(Message))) break;
        Message.Result = TRUE;
        return;
      case WM_INITMENUPOPUP:
        if (!Shown || !Shown->InitSubMenu(MenuParam(Message))) break;
        Message.Result = 0;
        return;
      case WM_DRAWITEM:
        if (!DrawItem(LParamPointer<DRAWITEMSTRUCT>(Message))) break;
        Message.Result = TRUE;
        return;
      default:
        break;
    }
    DefaultHostProc(Message);
  }

 private:
  // The item of the shown menu that an owner-draw question is about.
  TMenuItem* ShownItem(UINT Type, ULONG_PTR Data) const {
    // Only ODT_MENU questions are answered. Data is the item pointer that Fill stored; it is
    // matched against the shown menu's commands, so a value it did not record gives null.
    return Type == ODT_MENU && Shown ? Shown->FindItemData(Data) : nullptr;
  }

  bool MeasureItem(MEASUREITEMSTRUCT* Measure) {
    TMenuItem* item = Measure ? ShownItem(Measure->CtlType, Measure->itemData) : nullptr;
    if (!item) return false;
    // There is no item DC at WM_MEASUREITEM, so text is measured on a screen DC that the canvas
    // only borrows.
    const TacWindowDC screen(nullptr);
    TCanvas canvas;
    canvas.SetHandle(screen.Get());
    int32_t width = 0, height = 0;
    item->MeasureItem(canvas, width, height);
    // Negative sizes from an OnMeasureItem handler are clamped to 0 before the cast, so -5 cannot
    // turn into a huge UINT.
    Measure->itemWidth = static_cast<UINT>(std::max(width, 0));
    Measure->itemHeight = static_cast<UINT>(std::max(height, 0));
    return true;
  }

  bool DrawItem(const DRAWITEMSTRUCT* Draw) {
    TMenuItem* item = Draw ? ShownItem(Draw->CtlType, Draw->itemData) : nullptr;
    if (!item) return false;
    TCanvas canvas;
    canvas.SetHandle(Draw->hDC);
    item->DrawItem(canvas, Draw->rcItem, Draw->itemState);
    return true;
  }
};

TacPopupList& PopupList() {
  // Allocated once and never destroyed, so a menu destroyed late in static teardown can still
  // reach it.
  static TacPopupList& list = *new TacPopupList;
  return list;
}

UINT TrackSystemMenu(HMENU Menu, POINT Screen, HWND Owner) {
  // The menu closes on a click elsewhere only while its thread is in the
  // foreground; the hidden owner itself must not become active, or the form
  // the menu belongs to would look inactive while it is open.
  const HWND active = GetActiveWindow();
  // This thread's active window is used, and the hidden owner only when there is none.
  SetForegroundWindow(active ? active : Owner);
  const TPopupMenu* shown = PopupList().Shown;
  // TPM_RETURNCMD makes the call return the chosen ID (0 for none) instead of posting WM_COMMAND.
  // A right-to-left menu puts its right edge at the point.
  UINT flags = TPM_RETURNCMD | TPM_TOPALIGN | TPM_RIGHTBUTTON |
               (shown && shown->IsRightToLeft() ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
  // The system's slide-in would show an owner-drawn menu before its window is painted as a whole.
  if (shown && shown->OwnerDraw()) flags |= TPM_NOANIMATION;
  return static_cast<UINT>(TrackPopupMenu(Menu, flags, Screen.x, Screen.y, 0, Owner, nullptr));
}

TPopupMenu::TacMenuTracker& MenuTracker() {
  // Starts as the system tracking; SetTracker replaces it for the whole process.
  static TPopupMenu::TacMenuTracker tracker = TrackSystemMenu;
  return tracker;
}

// The system's menu font, for items that draw themselves the plain way.
void UseMenuFont(TCanvas& Canvas, bool Bold) {
  // When the metrics cannot be read, the canvas keeps its current name and height, and only the
  // style changes.
  if (const std::optional<NONCLIENTMETRICSW> metrics = NonClientMetrics()) {
    Canvas.Font().SetName(WideToUtf8(metrics->lfMenuFont.lfFaceName));
    Canvas.Font().SetHeight(metrics->lfMenuFont.lfHeight);
  }
  Canvas.Font().SetStyle(Bold ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
}

// mbNone adds no column flag.
UINT BreakType(TMenuBreak Break) {
  switch (Break) {
    case TMenuBreak::mbBreak:
      return MFT_MENUBREAK;
    case TMenuBreak::mbBarBreak:
      return MFT_MENUBARBREAK;
    default:
      return 0;
  }
}

// Items and menus only borrow their image lists: a list that goes is
// forgotten (their Notification clears Field).
void BorrowImages(TComponent& Borrower, TCustomImageList*& Field, TCustomImageList* Value) {
  // The old list's notification is dropped first, so freeing a list the borrower no longer holds
  // cannot clear the new field.
  if (Field) Borrower.RemoveFreeNotification(Field);
  Field = Value;
  if (Value) Borrower.FreeNotification(Value);
}

// Room left of the caption (the check column), between caption and shortcut, and at the right end.
constexpr int32_t kTextMargin = 20;
constexpr int32_t kLineHeight = 8;

}  // namespace

const TClassInfo& TMenuItem::StaticClassInfo() {
  static const TClassInfo info("TMenuItem", &TComponent::StaticClassInfo(), nullptr, nullptr);
  return info;
}

TMenuItem::TMenuItem(TComponent* Owner) : TComponent(Owner) {}

TMenuItem::~TMenuItem() = default;

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> Item) {
  Item->FParent = this;
  FItems.push_back(std::move(Item));
  return *FItems.back();
}

TMenuItem& TMenuItem::Add(const std::string& Caption) {
  auto item = std::make_unique<TMenuItem>();
  item->SetCaption(Caption);
  return Add(std::move(item));
}

TMenuItem& TMenuItem::Insert(size_t Index, std::unique_ptr<TMenuItem> Item) {
  Item->FParent = this;
  // An Index past the end is clamped, so inserting at 99 into 3 items appends.
  const auto at = FItems.begin() + static_cast<std::ptrdiff_t>(std::min(Index, FItems.size()));
  return **FItems.insert(at, std::move(Item));
}

// Null or an empty bitmap leaves the item with no glyph; otherwise the pixels are copied into a
// bitmap the item owns.
void TMenuItem::SetBitmap(const TacWorkBitmap* Value) {
  FBitmap.reset();
  if (!Value || Value->Empty()) return;
  FBitmap = std::make_unique<TacWorkBitmap>(Value->Width(), Value->Height());
  CopyPixels(*FBitmap, {0, 0}, *Value, Value->BoundsRect());
}

void TMenuItem::SetSubMenuImages(TCustomImageList* Value) { BorrowImages(*this, FSubMenuImages, Value); }

void TMenuItem::Notification(TComponent* Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  if (Operation == TOperation::opRemove && Component == FSubMenuImages) FSubMenuImages = nullptr;
}

// Only the root item held by a TPopupMenu has FMenu set, so an item in a tree that no menu holds
// returns null.
TPopupMenu* TMenuItem::Menu() const {
  const TMenuItem* root = this;
  while (root->FParent) root = root->FParent;
  return root->FMenu;
}

void TMenuItem::Click() {
  // The handler runs from a copy: what it does may free this item.
  if (const TNotifyEvent handler = OnClick) handler(this);
}

void TMenuItem::MeasureItem(TCanvas& Canvas, int32_t& Width, int32_t& Height) {
  if (IsLine()) {
    Width = 0;
    Height = kLineHeight;
  } else {
    UseMenuFont(Canvas, FDefault);
    const SIZE caption = Canvas.TextExtent(FCaption);
    const SIZE shortcut = Canvas.TextExtent(FShortCutText);
    // For a caption 60 wide and a shortcut 40 wide: 20+60+20+40+20 = 160. With no shortcut:
    // 20+60+20 = 100.
    Width = kTextMargin + caption.cx + (FShortCutText.empty() ? 0 : kTextMargin + shortcut.cx) + kTextMargin;
    // Height is the taller of the two texts plus 6 pixels.
    Height = std::max(caption.cy, shortcut.cy) + 6;
  }
  // The handler receives the default size and may overwrite it.
  if (OnMeasureItem) OnMeasureItem(this, Canvas, Width, Height);
}

void TMenuItem::DrawItem(TCanvas& Canvas, const RECT& Rect, UINT State) {
  // A handler replaces all of the plain drawing, including the background fill.
  if (OnDrawItem) return OnDrawItem(this, Canvas, Rect, State);
  const HDC dc = Canvas.Handle();
  // A disabled item never shows the highlight.
  const bool selected = (State & ODS_SELECTED) && FEnabled;
  FillRect(dc, &Rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  if (IsLine()) {
    // A 2-pixel band at the vertical middle, inset 2 pixels from each side. For top 0 and bottom 8
    // it spans 3 to 5.
    RECT line{Rect.left + 2, (Rect.top + Rect.bottom) / 2 - 1, Rect.right - 2, (Rect.top + Rect.bottom) / 2 + 1};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  UseMenuFont(Canvas, FDefault);
  Canvas.Font().SetColor(!FEnabled ? clGrayText : selected ? clHighlightText : clMenuText);
  Canvas.Brush.Style = TBrushStyle::bsClear;
  if (FChecked) {
    // The mark sits in the left margin column, inset 2 pixels from each side.
    RECT mark{Rect.left + 2, Rect.top, Rect.left + kTextMargin - 2, Rect.bottom};
    Canvas.DrawText(FRadioItem ? "\u25CF" : "\u2713", mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  RECT text{Rect.left + kTextMargin, Rect.top, Rect.right - kTextMargin, Rect.bottom};
  Canvas.DrawText(FCaption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // The shortcut shares the caption's rectangle, pushed to its right end.
  if (!FShortCutText.empty()) Canvas.DrawText(FShortCutText, text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

const TClassInfo& TPopupMenu::StaticClassInfo() {
  static const TClassInfo info("TPopupMenu", &TComponent::StaticClassInfo(),
                               [](TComponent* owner) -> TComponent* { return new TPopupMenu(owner); }, nullptr);
  return info;
}

// The root item points back here so that Menu() on any item of the tree can find this menu.
TPopupMenu::TPopupMenu(TComponent* Owner) : TComponent(Owner) { FItems.FMenu = this; }

bool TPopupMenu::IsRightToLeft() const { return FBiDiMode == TBiDiMode::bdRightToLeft; }

void TPopupMenu::SetImages(TCustomImageList* Value) { BorrowImages(*this, FImages, Value); }

void TPopupMenu::Notification(TComponent* Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  if (Operation == TOperation::opRemove && Component == FImages) FImages = nullptr;
}

TPopupMenu::~TPopupMenu() {
  // Stops the popup window from routing messages to a freed menu.
  if (PopupList().Shown == this) PopupList().Shown = nullptr;
}

void TPopupMenu::SetTracker(TacMenuTracker Tracker) {
  // An empty tracker restores system tracking.
  MenuTracker() = Tracker ? std::move(Tracker) : TacMenuTracker(TrackSystemMenu);
}

UINT TPopupMenu::Track(HMENU Menu, POINT Screen, HWND Owner) { return MenuTracker()(Menu, Screen, Owner); }

TPopupMenu* TPopupMenu::ShownMenu() { return PopupList().Shown; }

HMENU TPopupMenu::Build(const TMenuItem& Parent) {
  const HMENU menu = CreatePopupMenu();
  if (menu) Fill(menu, Parent);
  return menu;
}

void TPopupMenu::Fill(HMENU Menu, const TMenuItem& Parent) {
  // Hidden items are skipped. Each visible item's command ID is its 1-based position in FCommands.
  // The list keeps growing across sub-menus and refills, so IDs stay unique within one showing:
  // the third recorded item gets ID 3, which FindCommand reads from FCommands[2].
  for (size_t i = 0; i < Parent.Count(); ++i) {
    TMenuItem& item = *Parent.Items(i);
    if (!item.Visible()) continue;
    FCommands.push_back({&item, Menu});
    std::wstring text = Utf8ToWide(item.Caption());
    if (!item.ShortCutText().empty()) text += L"\t" + Utf8ToWide(item.ShortCutText());
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
    info.wID = static_cast<UINT>(FCommands.size());
    // The item pointer travels as itemData so that owner-draw messages can be mapped back through
    // FindItemData.
    info.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
    // An OnDrawItem handler alone makes an item owner-drawn, even when the menu is not.
    const bool ownerDraw = FOwnerDraw || item.OnDrawItem;
    // Owner-drawn items lay themselves out right to left: some systems leave
    // the owner-drawn items of a right-order menu undrawn.
    info.fType = (item.IsLine() ? MFT_SEPARATOR : 0) | (ownerDraw ? MFT_OWNERDRAW : 0) |
                 (item.RadioItem() ? MFT_RADIOCHECK : 0) | BreakType(item.Break()) |
                 (IsRightToLeft() && !ownerDraw ? MFT_RIGHTORDER : 0);
    info.fState = (item.Enabled() ? MFS_ENABLED : MFS_GRAYED) | (item.Checked() ? MFS_CHECKED : 0) |
                  (item.Default() ? MFS_DEFAULT : 0);
    // Owner-drawn items keep their text too: the keyboard finds them by it.
    if (!item.IsLine()) {
      info.fMask |= MIIM_STRING;
      info.dwTypeData = text.data();
    }
    if (item.Count() > 0) {
      info.fMask |= MIIM_SUBMENU;
      // Sub-menus are built recursively and recorded with their parent menu and item, so
      // InitSubMenu can find and refill them.
      info.hSubMenu = Build(item);
      if (info.hSubMenu) FSubMenus.push_back({info.hSubMenu, Menu, &item});
    }
    InsertMenuItemW(Menu, static_cast<UINT>(GetMenuItemCount(Menu)), TRUE, &info);
  }
}

// The items of a menu about to be filled again, and of its sub-menus, which
// go with it, answer no command any more.
void TPopupMenu::Forget(HMENU Menu) {
  // Entries are nulled, not erased, so every other command keeps its position and therefore its
  // ID.
  for (TacShownCommand& command : FCommands)
    if (command.Menu == Menu) command.Item = nullptr;
  // Nested handles are collected before erase_if removes their records, and are then forgotten
  // recursively.
  std::vector<HMENU> nested;
  for (const TacShownSubMenu& sub : FSubMenus)
    if (sub.Parent == Menu) nested.push_back(sub.Menu);
  std::erase_if(FSubMenus, [Menu](const TacShownSubMenu& sub) { return sub.Parent == Menu; });
  for (const HMENU sub : nested) Forget(sub);
}

bool TPopupMenu::InitSubMenu(HMENU SubMenu) {
  const auto it = std::find_if(FSubMenus.begin(), FSubMenus.end(),
                               [SubMenu](const TacShownSubMenu& sub) { return sub.Menu == SubMenu; });
  if (it == FSubMenus.end()) return false;
  TMenuItem& item = *it->Item;
  // Click runs before the refill so that its handler can change the sub-items that are about to be
  // shown.
  item.Click();
  Forget(SubMenu);
  while (GetMenuItemCount(SubMenu) > 0) DeleteMenu(SubMenu, 0, MF_BYPOSITION);
  Fill(SubMenu, item);
  return true;
}

TMenuItem* TPopupMenu::FindCommand(UINT Command) const {
  // ID 0 (nothing chosen), IDs past the list and forgotten entries all give null.
  return Command >= 1 && Command <= FCommands.size() ? FCommands[Command - 1].Item : nullptr;
}

TMenuItem* TPopupMenu::FindItemData(ULONG_PTR Data) const {
  const auto it = std::find_if(FCommands.begin(), FCommands.end(), [Data](const TacShownCommand& command) {
    return reinterpret_cast<ULONG_PTR>(command.Item) == Data;
  });
  return it == FCommands.end() ? nullptr : it->Item;
}

bool TPopupMenu::Popup(int32_t X, int32_t Y) {
  if (OnPopup) OnPopup(this);
  // Records from an earlier showing are dropped before the new build.
  FCommands.clear();
  FSubMenus.clear();
  const HMENU menu = Build(FItems);
  if (!menu) return false;
  TacPopupList& list = PopupList();
  TPopupMenu* const previous = list.Shown;
  list.Shown = this;
  // Blocks until the menu closes; sub-menu refills happen during this call.
  const UINT command = Track(menu, {X, Y}, list.Window());
  list.Shown = previous;
  // Destroying the root menu also destroys its nested sub-menus.
  DestroyMenu(menu);
  // The command is looked up before the records are cleared.
  TMenuItem* chosen = FindCommand(command);
  FCommands.clear();
  FSubMenus.clear();
  // A disabled item is not clicked, even when a test tracker returns its ID.
  if (!chosen || !chosen->Enabled()) return false;
  chosen->Click();
  return true;
}
