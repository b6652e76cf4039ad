// The skinned window menu: its items made from the window's system menu and
// kept in step with what the form can do now, and the skin list item.
#include "forms/SystemMenu.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/StrUtils.h"
#include "forms/SystemCaptions.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Strings.h"
#include "manager/SkinManager.h"

namespace {

// The system's text for a command, split into caption and shortcut at the tab.
struct TacCommandText {
  std::string Caption, ShortCut;
};

// With ByPosition, Command is an item index rather than a command ID. A missing menu or missing
// text gives both parts empty. For example, "&Close\tAlt+F4" splits into "&Close" and "Alt+F4",
// and a text without a tab keeps it all as caption. Text longer than 255 wide characters is cut.
TacCommandText CommandText(HMENU Menu, UINT Command, bool ByPosition = false) {
  wchar_t text[256] = {};
  if (!Menu || GetMenuStringW(Menu, Command, text, 255, ByPosition ? MF_BYPOSITION : MF_BYCOMMAND) <= 0) return {};
  const std::string whole = WideToUtf8(text);
  const size_t tab = whole.find('\t');
  if (tab == std::string::npos) return {whole, {}};
  return {whole.substr(0, tab), whole.substr(tab + 1)};
}

// MakeSkinItems finds and deletes its earlier top-level items by these names before adding new
// ones.
const std::string kSkinSelectItem = "SkinSelectItem";
const std::string kSkinSelectLine = "SkinSelectLine";
// A long list of skins is shown in columns of this many.
constexpr size_t kSkinsPerColumn = 20;

// Commands in this range are the window commands Generate builds itself, so ExtraCommands leaves
// them out.
bool IsStandardCommand(UINT Command) { return Command >= 0xF000 && Command <= 0xF1FF; }

// The commands the program added to the window's menu, with a text of their own.
std::vector<std::pair<UINT, TacCommandText>> ExtraCommands(HMENU Menu) {
  std::vector<std::pair<UINT, TacCommandText>> extra;
  const int count = Menu ? GetMenuItemCount(Menu) : 0;
  for (int i = 0; i < count; ++i) {
    const UINT command = GetMenuItemID(Menu, i);
    // Dividers have ID 0, and GetMenuItemID gives -1 for an item that opens a sub-menu, so neither
    // is copied.
    if (command == 0 || command == static_cast<UINT>(-1) || IsStandardCommand(command)) continue;
    // Read by position, because i is an index and not a command.
    TacCommandText text = CommandText(Menu, static_cast<UINT>(i), true);
    if (!text.Caption.empty()) extra.emplace_back(command, std::move(text));
  }
  return extra;
}

}  // namespace

const TClassInfo& TsSystemMenu::StaticClassInfo() {
  static const TClassInfo info("TsSystemMenu", &TPopupMenu::StaticClassInfo(), nullptr, nullptr);
  return info;
}

TsSystemMenu::TsSystemMenu(TCustomForm* Form, std::function<TsSkinManager*()> Manager, const TacSysSubMenu* ExtraSubMenu)
    : TPopupMenu(nullptr), FForm(Form), FManager(std::move(Manager)), FSubMenu(ExtraSubMenu) {
  // Generate runs here, so the items exist as soon as the menu is made; they stay empty while the
  // form has no handle.
  SetName("acSysMenu" + std::to_string(GetTickCount()));
  Generate();
}

HMENU TsSystemMenu::WindowMenu() const {
  // FALSE asks for the window's current menu, so items the program added to it are seen.
  return FForm && FForm->HandleAllocated() ? GetSystemMenu(FForm->Handle(), FALSE) : nullptr;
}

bool TsSystemMenu::HasSystemMenuIcon() const {
  return FForm && FForm->BorderIcons().Contains(TBorderIcon::biSystemMenu);
}

// The caption and shortcut come from the window's own menu when it has the command, else from
// SystemCommandCaption. Tag holds the command. A click posts WM_SYSCOMMAND to the form rather than
// sending it, so the command is handled after the click handler returns.
TMenuItem& TsSystemMenu::AddCommand(UINT Command, const char* Name) {
  const TacCommandText text = CommandText(WindowMenu(), Command);
  TMenuItem& item = Items().Add(text.Caption.empty() ? SystemCommandCaption(Command) : text.Caption);
  item.SetName(Name);
  item.SetShortCutText(text.ShortCut);
  item.SetTag(static_cast<int32_t>(Command));
  item.OnClick = [this, Command](TObject*) {
    if (FForm && FForm->HandleAllocated()) PostMessageW(FForm->Handle(), WM_SYSCOMMAND, Command, 0);
  };
  return item;
}

bool TsSystemMenu::WantsSubMenu() const {
  // A sub-menu is built only when it has a caption and its PopupMenu is a TPopupMenu, whose items
  // AddSubMenu copies.
  return FSubMenu && !FSubMenu->Caption().empty() && dynamic_cast<TPopupMenu*>(FSubMenu->PopupMenu);
}

namespace {

// The items of a menu copied under Target, with their handlers.
void CopyItems(const TMenuItem& Source, TMenuItem& Target) {
  for (size_t i = 0; i < Source.Count(); ++i) {
    const TMenuItem& from = *Source.Items(i);
    TMenuItem& to = Target.Add(from.Caption());
    to.SetShortCutText(from.ShortCutText());
    to.SetEnabled(from.Enabled());
    to.SetVisible(from.Visible());
    to.SetChecked(from.Checked());
    to.SetRadioItem(from.RadioItem());
    to.SetDefault(from.Default());
    to.SetBreak(from.Break());
    to.SetTag(from.Tag());
    to.OnClick = from.OnClick;
    // Recurses into nested items. Handlers are copied with the items, so a copy runs the same
    // OnClick as its source; names are not copied.
    CopyItems(from, to);
  }
}

}  // namespace

void TsSystemMenu::AddSubMenu(const char* Divider, bool DividerFirst) {
  if (DividerFirst) Items().Add("-").SetName(Divider);
  // SubMenu points at the new item, and UpdateItems compares it with WantsSubMenu to tell when to
  // rebuild.
  SubMenu = &Items().Add(FSubMenu->Caption());
  SubMenu->SetName("ac_SubMenu");
  CopyItems(static_cast<TPopupMenu*>(FSubMenu->PopupMenu)->Items(), *SubMenu);
  if (!DividerFirst) Items().Add("-").SetName(Divider);
}

// Resets every item pointer first, so a null ItemClose means the menu has not been built. The
// order is: Restore to Maximize, a divider, then any commands the program added followed by a
// divider, then Close. The extra sub-menu goes first (ipFirst), just before Close (ipBeforeClose),
// or after Close behind a divider (ipAfterClose and ipLast alike).
void TsSystemMenu::Generate() {
  Items().Clear();
  ItemRestore = ItemMove = ItemSize = ItemMinimize = ItemMaximize = ItemClose = nullptr;
  SubMenu = nullptr;
  ExtItemsCount = 0;
  const HMENU menu = WindowMenu();
  // Without a window handle or window menu the menu stays empty, and UpdateItems then returns
  // early.
  if (!menu) return;
  const bool sub = WantsSubMenu();
  const TacItemPosition position = sub ? FSubMenu->Position() : ipBeforeClose;
  if (sub && position == ipFirst) AddSubMenu("ac_TopDiv", false);
  ItemRestore = &AddCommand(SC_RESTORE, "acIR");
  ItemMove = &AddCommand(SC_MOVE, "acIM");
  ItemSize = &AddCommand(SC_SIZE, "acIS");
  ItemMinimize = &AddCommand(SC_MINIMIZE, "acIN");
  ItemMaximize = &AddCommand(SC_MAXIMIZE, "acIX");
  Items().Add("-");
  // What the program added to the window's menu stays in it, with its own command.
  for (const auto& [command, text] : ExtraCommands(menu)) {
    TMenuItem& item = Items().Add(text.Caption);
    item.SetShortCutText(text.ShortCut);
    item.SetTag(static_cast<int32_t>(command));
    // The command is captured by value, so each item posts its own ID.
    item.OnClick = [this, id = command](TObject*) {
      if (FForm && FForm->HandleAllocated()) PostMessageW(FForm->Handle(), WM_SYSCOMMAND, id, 0);
    };
    ++ExtItemsCount;
  }
  if (ExtItemsCount > 0) Items().Add("-");
  if (sub && position == ipBeforeClose) AddSubMenu("ac_BtmDiv", false);
  ItemClose = &AddCommand(SC_CLOSE, "acIC");
  if (sub && (position == ipAfterClose || position == ipLast)) AddSubMenu("ac_BtmDiv", true);
  UpdateItems();
}

void TsSystemMenu::UpdateItems(bool Full) {
  // Rebuilds when asked to, when the menu was never built, when the number of commands the program
  // added changed, or when the wish for the sub-menu changed. Only the count of added commands is
  // compared, not their texts.
  if (Full || !ItemClose || ExtraCommands(WindowMenu()).size() != static_cast<size_t>(ExtItemsCount) ||
      (SubMenu != nullptr) != WantsSubMenu())
    Generate();
  // Generate found no window menu, so there are no items to set.
  if (!ItemClose) return;
  ItemRestore->SetVisible(VisibleRestore());
  ItemRestore->SetEnabled(EnabledRestore());
  // Move is shown whenever the system-menu icon is, whatever the border style.
  ItemMove->SetVisible(HasSystemMenuIcon());
  ItemMove->SetEnabled(EnabledMove());
  ItemSize->SetVisible(VisibleSize());
  ItemSize->SetEnabled(EnabledSize());
  ItemMinimize->SetVisible(VisibleMin());
  ItemMinimize->SetEnabled(EnabledMin());
  ItemMaximize->SetVisible(VisibleMax());
  ItemMaximize->SetEnabled(EnabledMax());
  ItemClose->SetVisible(VisibleClose());
  ItemClose->SetEnabled(EnabledClose());
}

namespace {

bool SingleOrSizeable(TFormBorderStyle Style) {
  return Style == TFormBorderStyle::bsSingle || Style == TFormBorderStyle::bsSizeable;
}

}  // namespace

bool TsSystemMenu::VisibleRestore() { return HasSystemMenuIcon() && SingleOrSizeable(FForm->BorderStyle()); }

bool TsSystemMenu::VisibleSize() {
  const TFormBorderStyle style = FForm->BorderStyle();
  return HasSystemMenuIcon() && style != TFormBorderStyle::bsNone && style != TFormBorderStyle::bsDialog &&
         style != TFormBorderStyle::bsToolWindow;
}

bool TsSystemMenu::VisibleMin() {
  const bool iconic = FForm->HandleAllocated() && IsIconic(FForm->Handle());
  // A minimized form always offers Minimize; otherwise it needs a single or sizeable border and
  // the minimize icon.
  return HasSystemMenuIcon() &&
         (iconic || (SingleOrSizeable(FForm->BorderStyle()) && FForm->BorderIcons().Contains(TBorderIcon::biMinimize)));
}

bool TsSystemMenu::VisibleMax() {
  const bool iconic = FForm->HandleAllocated() && IsIconic(FForm->Handle());
  const bool mainOnTaskBar = FForm == Application().MainForm();
  // A minimized form offers Maximize unless it is the application's main form.
  return HasSystemMenuIcon() && ((iconic && !mainOnTaskBar) || (SingleOrSizeable(FForm->BorderStyle()) &&
                                                                 FForm->BorderIcons().Contains(TBorderIcon::biMaximize)));
}

bool TsSystemMenu::VisibleClose() {
  const HMENU menu = WindowMenu();
  if (!menu) return HasSystemMenuIcon();
  // GetMenuState gives -1 for a command the menu lacks, so Close is shown exactly when the window
  // menu still has SC_CLOSE; without a window menu, the system-menu icon decides.
  return GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) != static_cast<UINT>(-1);
}

bool TsSystemMenu::EnabledRestore() {
  const HWND window = FForm->HandleAllocated() ? FForm->Handle() : nullptr;
  const bool iconic = window && IsIconic(window), zoomed = window && IsZoomed(window);
  // This comes down to minimized, or maximized with the maximize icon. For example, a maximized
  // form without biMaximize gets a disabled Restore.
  return (FForm->BorderIcons().Contains(TBorderIcon::biMaximize) && (zoomed || iconic)) || iconic;
}

bool TsSystemMenu::EnabledMove() { return !(FForm->HandleAllocated() && IsZoomed(FForm->Handle())); }

bool TsSystemMenu::EnabledSize() {
  // Size is disabled for a bsSingle border and while minimized.
  return FForm->BorderStyle() != TFormBorderStyle::bsSingle && !(FForm->HandleAllocated() && IsIconic(FForm->Handle()));
}

bool TsSystemMenu::EnabledMin() { return FForm->BorderIcons().Contains(TBorderIcon::biMinimize); }

bool TsSystemMenu::EnabledMax() {
  return SingleOrSizeable(FForm->BorderStyle()) && FForm->BorderIcons().Contains(TBorderIcon::biMaximize);
}

bool TsSystemMenu::EnabledClose() {
  const HMENU menu = WindowMenu();
  if (!menu) return HasSystemMenuIcon();
  const UINT state = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
  // Close is enabled only if the window menu has it and it is neither disabled nor grayed.
  return state != static_cast<UINT>(-1) && !(state & (MF_DISABLED | MF_GRAYED));
}

void TsSystemMenu::MakeSkinItems() {
  TMenuItem& items = Items();
  // Walks backwards so deleting an item does not shift the ones still to be checked.
  for (size_t i = items.Count(); i-- > 0;)
    if (items.Items(i)->Name() == kSkinSelectItem || items.Items(i)->Name() == kSkinSelectLine) items.Delete(i);
  // The manager is looked up on each call. With no manager or no skins the old items are still
  // removed and nothing is added.
  TsSkinManager* manager = FManager ? FManager() : nullptr;
  if (!manager) return;
  TStringList names;
  manager->GetSkinNames(names);
  if (names.Count() == 0) return;
  auto list = std::make_unique<TMenuItem>();
  list->SetName(kSkinSelectItem);
  list->SetCaption("Skin");
  for (size_t i = 0; i < names.Count(); ++i) {
    const std::string name = names[i];
    TMenuItem& skin = list->Add(name);
    skin.SetName(kSkinSelectItem + std::to_string(i));
    skin.SetRadioItem(true);
    const bool current = name == manager->SkinName();
    skin.SetChecked(current);
    skin.SetDefault(current);
    // A new column starts at every 20th skin. For example, 45 skins give breaks at indexes 20 and
    // 40, making columns of 20, 20 and 5.
    skin.SetBreak(i > 0 && i % kSkinsPerColumn == 0 ? TMenuBreak::mbBreak : TMenuBreak::mbNone);
    // The manager pointer and the skin name are captured by value, so a click selects the skin
    // that was listed even after the list is rebuilt.
    skin.OnClick = [manager, name](TObject*) { manager->SetSkinName(name); };
  }
  auto line = std::make_unique<TMenuItem>();
  line->SetName(kSkinSelectLine);
  line->SetCaption("-");
  items.Insert(0, std::move(line));
  // Inserting at 0 twice puts the skin list first and its divider second, above the window
  // commands.
  items.Insert(0, std::move(list));
}
