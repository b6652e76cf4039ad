/*
 * Gives the standard controls dialog's windows their contents by sending each control its standard
 * messages, grouped by kind. Every control is reached by its dialog ID, so an ID the dialog lacks
 * finds no window and its messages go nowhere. FillStandardControls runs the groups in a fixed
 * order; each group only touches its own controls, so no group depends on another. The same five
 * fruit names fill every combo and list box, so each class shows comparable items with comparable
 * selections.
 */
#include "StandardContents.h"

#include <commctrl.h>

#include <array>

#include "StandardControlIds.h"

namespace {

// W and L default to zero for messages that take only one argument or none.
LRESULT SendTo(HWND Dialog, int Id, UINT Message, WPARAM W = 0, LPARAM L = 0) {
  return SendDlgItemMessageW(Dialog, Id, Message, W, L);
}

// Sends every string in order, each as the LPARAM of Message, with WPARAM zero, as CB_ADDSTRING
// and LB_ADDSTRING take them.
template <size_t N>
void AddStrings(HWND Dialog, int Id, UINT Message, const std::array<const wchar_t*, N>& Items) {
  for (const wchar_t* item : Items) SendTo(Dialog, Id, Message, 0, reinterpret_cast<LPARAM>(item));
}

constexpr std::array<const wchar_t*, 5> kFruit{L"Apple", L"Banana", L"Cherry", L"Damson", L"Elderberry"};

void FillButtons(HWND Dialog) {
  CheckDlgButton(Dialog, IDC_CHECK_CHECKED, BST_CHECKED);
  // The indeterminate state only shows on a box whose style allows three states.
  CheckDlgButton(Dialog, IDC_CHECK_INDETERMINATE, BST_INDETERMINATE);
  CheckDlgButton(Dialog, IDC_CHECK_PUSHLIKE, BST_CHECKED);
  // Checks the second radio button and clears every other button whose ID lies between the first
  // and the push-like one, so those IDs must form one range.
  CheckRadioButton(Dialog, IDC_RADIO_FIRST, IDC_RADIO_PUSHLIKE, IDC_RADIO_SECOND);
  // The note is a command link's second line and exists only with the version 6 controls.
  SendTo(Dialog, IDC_COMMAND_LINK, BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(L"with a note under it"));
}

void FillTexts(HWND Dialog) {
  // The system's shared information icon, loaded without a module.
  SendTo(Dialog, IDC_INFO_ICON, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_INFORMATION)));
  SetDlgItemTextW(Dialog, IDC_EDIT_SINGLE, L"Single line");
  // Five lines joined by carriage return and line feed, more than the field is meant to show, so
  // it scrolls.
  SetDlgItemTextW(Dialog, IDC_EDIT_MULTI, L"Several lines\r\nof text\r\nthat scroll\r\nup and down\r\nin the field");
  SetDlgItemTextW(Dialog, IDC_EDIT_PASSWORD, L"secret");
  SetDlgItemTextW(Dialog, IDC_EDIT_READ_ONLY, L"Read-only");
  SetDlgItemTextW(Dialog, IDC_EDIT_DISABLED, L"Disabled");
  SetDlgItemTextW(Dialog, IDC_EDIT_NUMBER, L"12345");
  SetDlgItemTextW(Dialog, IDC_RICH_EDIT, L"Rich text in a field\r\nof its own class");
  // Link control markup: two anchors give two links in one line of text.
  SetDlgItemTextW(Dialog, IDC_LINK, L"<a>First link</a> and <a>second link</a>");
}

void FillLists(HWND Dialog) {
  for (const int id : {IDC_COMBO_SIMPLE, IDC_COMBO_DROP_DOWN, IDC_COMBO_DROP_LIST}) {
    AddStrings(Dialog, id, CB_ADDSTRING, kFruit);
    // Index 1 selects "Banana" in each of the three combo boxes.
    SendTo(Dialog, id, CB_SETCURSEL, 1);
  }
  // The extended combo box takes a structure with an explicit index rather than a bare string, so
  // items are inserted at 0 to 4 in order.
  for (int i = 0; i < static_cast<int>(kFruit.size()); ++i) {
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<wchar_t*>(kFruit[static_cast<size_t>(i)]);
    SendTo(Dialog, IDC_COMBO_EX, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  // Index 2 selects "Cherry".
  SendTo(Dialog, IDC_COMBO_EX, CB_SETCURSEL, 2);
  AddStrings(Dialog, IDC_LIST_SINGLE, LB_ADDSTRING, kFruit);
  AddStrings(Dialog, IDC_LIST_MULTIPLE, LB_ADDSTRING, kFruit);
  SendTo(Dialog, IDC_LIST_SINGLE, LB_SETCURSEL, 1);
  // For LB_SETSEL the WPARAM selects and the LPARAM is the index: "Apple" and "Cherry" end up
  // selected in the multiple list.
  SendTo(Dialog, IDC_LIST_MULTIPLE, LB_SETSEL, TRUE, 0);
  SendTo(Dialog, IDC_LIST_MULTIPLE, LB_SETSEL, TRUE, 2);
}

void FillRanges(HWND Dialog) {
  // Range 0 to 100, page 20, position 30; with a page of 20 the thumb can reach at most 81. FALSE
  // skips the redraw, the dialog not yet being shown.
  const SCROLLINFO scroll{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 20, 30, 0};
  SetScrollInfo(GetDlgItem(Dialog, IDC_SCROLL_HORZ), SB_CTL, &scroll, FALSE);
  SetScrollInfo(GetDlgItem(Dialog, IDC_SCROLL_VERT), SB_CTL, &scroll, FALSE);
  SendTo(Dialog, IDC_PROGRESS, PBM_SETRANGE32, 0, 100);
  SendTo(Dialog, IDC_PROGRESS, PBM_SETPOS, 60);
  // Range 0 to 10 with position 4; TRUE redraws the thumb there.
  SendTo(Dialog, IDC_TRACK_BAR, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
  SendTo(Dialog, IDC_TRACK_BAR, TBM_SETPOS, TRUE, 4);
  // Range 0 to 99 with the value 7.
  SendTo(Dialog, IDC_UP_DOWN, UDM_SETRANGE32, 0, 99);
  SendTo(Dialog, IDC_UP_DOWN, UDM_SETPOS32, 0, 7);
}

void FillListView(HWND Dialog) {
  constexpr std::array<const wchar_t*, 2> kColumns{L"Name", L"Size"};
  for (size_t i = 0; i < kColumns.size(); ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    // The first column is 90 wide, the second 60.
    column.cx = i == 0 ? 90 : 60;
    column.pszText = const_cast<wchar_t*>(kColumns[i]);
    SendTo(Dialog, IDC_LIST_VIEW, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  constexpr std::array<std::array<const wchar_t*, 2>, 4> kRows{
      {{L"Options.dat", L"12 KB"}, {L"Master.png", L"340 KB"}, {L"Glow.png", L"8 KB"}, {L"Preview.png", L"21 KB"}}};
  for (size_t row = 0; row < kRows.size(); ++row) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(row);
    item.pszText = const_cast<wchar_t*>(kRows[row][0]);
    // The row is inserted with its first column's text, then LVM_SETITEMTEXTW with subitem 1 sets
    // the second column of that same row index.
    SendTo(Dialog, IDC_LIST_VIEW, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = const_cast<wchar_t*>(kRows[row][1]);
    SendTo(Dialog, IDC_LIST_VIEW, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  }
  // The mask and the value are both the full-row flag, so only that style changes.
  SendTo(Dialog, IDC_LIST_VIEW, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  LVITEMW selected{};
  selected.stateMask = LVIS_SELECTED;
  selected.state = LVIS_SELECTED;
  // Row 1, "Master.png", is selected.
  SendTo(Dialog, IDC_LIST_VIEW, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&selected));
}

HTREEITEM AddNode(HWND Dialog, HTREEITEM Parent, const wchar_t* Text) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = Parent;
  // TVI_LAST appends, so siblings keep the order they are added in; the answer is the new node's
  // handle, used as the parent of later nodes.
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<wchar_t*>(Text);
  const LRESULT node = SendTo(Dialog, IDC_TREE_VIEW, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
  return reinterpret_cast<HTREEITEM>(node);
}

void Expand(HWND Dialog, HTREEITEM Node) {
  SendTo(Dialog, IDC_TREE_VIEW, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(Node));
}

void FillTreeView(HWND Dialog) {
  const HTREEITEM skins = AddNode(Dialog, TVI_ROOT, L"Skins");
  const HTREEITEM orvale = AddNode(Dialog, skins, L"Orvale");
  AddNode(Dialog, orvale, L"Options.dat");
  AddNode(Dialog, orvale, L"Master.png");
  const HTREEITEM nocturne = AddNode(Dialog, skins, L"Nocturne");
  AddNode(Dialog, nocturne, L"Options.dat");
  const HTREEITEM tools = AddNode(Dialog, TVI_ROOT, L"Tools");
  AddNode(Dialog, tools, L"snapshot");
  // "Nocturne" is left collapsed, so the tree shows both open and closed nodes with children.
  for (const HTREEITEM node : {skins, orvale, tools}) Expand(Dialog, node);
  SendTo(Dialog, IDC_TREE_VIEW, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(orvale));
}

void FillTabs(HWND Dialog) {
  constexpr std::array<const wchar_t*, 3> kTabs{L"One", L"Two", L"Three"};
  for (size_t i = 0; i < kTabs.size(); ++i) {
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<wchar_t*>(kTabs[i]);
    SendTo(Dialog, IDC_TABS, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&tab));
  }
}

void FillBars(HWND Dialog) {
  // Right edges of the parts: 0–160, 160–320, and -1 for the rest of the bar.
  const std::array<int, 3> parts{160, 320, -1};
  SendTo(Dialog, IDC_STATUS_BAR, SB_SETPARTS, parts.size(), reinterpret_cast<LPARAM>(parts.data()));
  constexpr std::array<const wchar_t*, 3> kParts{L"Ready", L"Second part", L"Third part"};
  for (size_t i = 0; i < kParts.size(); ++i)
    SendTo(Dialog, IDC_STATUS_BAR, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(kParts[i]));
  // Must come before adding buttons, so the toolbar knows the structure's size.
  SendTo(Dialog, IDC_TOOL_BAR, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  // The system's small standard image list; the STD_ values below index into it.
  SendTo(Dialog, IDC_TOOL_BAR, TB_LOADIMAGES, IDB_STD_SMALL_COLOR, reinterpret_cast<LPARAM>(HINST_COMMCTRL));
  const std::array<TBBUTTON, 5> buttons{{
      {STD_FILENEW, 1, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
      {STD_FILEOPEN, 2, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
      {0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0},
      {STD_COPY, 3, TBSTATE_ENABLED | TBSTATE_CHECKED, BTNS_CHECK, {}, 0, 0},
      {STD_PASTE, 4, 0, BTNS_BUTTON, {}, 0, 0},
  }};
  SendTo(Dialog, IDC_TOOL_BAR, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

}  // namespace

void FillStandardControls(HWND Dialog) {
  FillButtons(Dialog);
  FillTexts(Dialog);
  FillLists(Dialog);
  FillRanges(Dialog);
  FillListView(Dialog);
  FillTreeView(Dialog);
  FillTabs(Dialog);
  FillBars(Dialog);
}
