/*
 * Runs the standard controls dialog modeless or modal through one dialog procedure. The mode
 * travels as the creation parameter, is stored in the dialog's user word at WM_INITDIALOG, and
 * decides at closing whether EndDialog or DestroyWindow ends it. Each opening holds a common
 * controls scope while the dialog is created, so its controls are made under the version 6
 * context.
 */
#include "StandardControls.h"

#include <array>

#include "CommonControlsScope.h"
#include "StandardContents.h"
#include "StandardControlIds.h"
#include "framework/MessageDelivery.h"

namespace {

// Passed by RunStandardControls; OpenStandardControls passes 0.
constexpr LPARAM kModal = 1;

INT_PTR StartDialog(HWND Dialog, LPARAM Mode) {
  // Stored before filling so Close can read it back.
  SetWindowLongPtrW(Dialog, DWLP_USER, Mode);
  FillStandardControls(Dialog);
  // TRUE lets the system give focus to its default control.
  return TRUE;
}

INT_PTR Close(HWND Dialog, WPARAM Command) {
  // EndDialog makes DialogBoxParamW answer the command; a modeless dialog is destroyed instead.
  if (GetWindowLongPtrW(Dialog, DWLP_USER) == kModal)
    EndDialog(Dialog, static_cast<INT_PTR>(Command));
  else
    DestroyWindow(Dialog);
  return TRUE;
}

INT_PTR CloseOnCommand(HWND Dialog, WPARAM W) {
  // Only OK and Cancel close it; every other command is left unhandled.
  return LOWORD(W) == IDCANCEL || LOWORD(W) == IDOK ? Close(Dialog, LOWORD(W)) : FALSE;
}

// A flat face of the tooltip colours, so that the one button the program
// paints itself stands out from those the system (or the skin) paints.
INT_PTR DrawOwnerDrawnButton(HWND Dialog, LPARAM L) {
  // The structure is read only when DeliveredByOwnThread holds; otherwise the message is left
  // unhandled.
  const auto* item = DeliveredByOwnThread() ? reinterpret_cast<const DRAWITEMSTRUCT*>(L) : nullptr;
  if (!item || item->CtlType != ODT_BUTTON || item->CtlID != IDC_OWNER_DRAWN) return FALSE;
  RECT face = item->rcItem;
  FillRect(item->hDC, &face, GetSysColorBrush(COLOR_INFOBK));
  // BF_ADJUST shrinks the face inside the edge, so the text and focus rectangle fall within it.
  DrawEdge(item->hDC, &face, item->itemState & ODS_SELECTED ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
  std::array<wchar_t, 64> text{};
  // Text longer than 63 characters is cut off.
  GetWindowTextW(item->hwndItem, text.data(), static_cast<int>(text.size()));
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, GetSysColor(item->itemState & ODS_DISABLED ? COLOR_GRAYTEXT : COLOR_INFOTEXT));
  DrawTextW(item->hDC, text.data(), -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (item->itemState & ODS_FOCUS) {
    InflateRect(&face, -1, -1);
    DrawFocusRect(item->hDC, &face);
  }
  // A dialog procedure reports a message's result through DWLP_MSGRESULT.
  SetWindowLongPtrW(Dialog, DWLP_MSGRESULT, TRUE);
  return TRUE;
}

INT_PTR CALLBACK StandardControlsProc(HWND Dialog, UINT Message, WPARAM W, LPARAM L) {
  const TacMessageDelivery delivery(Dialog, Message, W, L);
  switch (Message) {
    case WM_INITDIALOG: return StartDialog(Dialog, L);
    case WM_COMMAND: return CloseOnCommand(Dialog, W);
    case WM_DRAWITEM: return DrawOwnerDrawnButton(Dialog, L);
    default: return FALSE;
  }
}

}  // namespace

HWND OpenStandardControls(HWND Parent) {
  // Lives until CreateDialogParamW returns, so the dialog and its controls are made under the
  // version 6 context.
  const TacCommonControlsScope controls;
  const HWND dialog = CreateDialogParamW(TacCommonControlsScope::ResourceModule(),
                                         MAKEINTRESOURCEW(IDD_STANDARD_CONTROLS), Parent, StandardControlsProc, 0);
  if (dialog) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

INT_PTR RunStandardControls(HWND Parent) {
  const TacCommonControlsScope controls;
  return DialogBoxParamW(TacCommonControlsScope::ResourceModule(), MAKEINTRESOURCEW(IDD_STANDARD_CONTROLS), Parent,
                         StandardControlsProc, kModal);
}

std::span<const wchar_t* const> StandardControlClasses() {
  // Twenty-one names, the last being the dialog box class itself.
  static constexpr std::array<const wchar_t*, 21> kClasses{
      L"Button",           L"Static",           L"Edit",           L"RichEdit20W",
      L"SysLink",          L"ComboBox",         L"ComboBoxEx32",   L"ListBox",
      L"ScrollBar",        L"SysListView32",    L"SysHeader32",    L"SysTreeView32",
      L"SysTabControl32",  L"msctls_progress32", L"msctls_trackbar32", L"msctls_updown32",
      L"msctls_statusbar32", L"ToolbarWindow32", L"SysDateTimePick32", L"SysMonthCal32",
      L"#32770"};
  return kClasses;
}
