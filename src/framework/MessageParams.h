#pragma once
// What the parameters of window messages carry, decoded in one place so that
// handlers read typed values instead of picking words out of WParam and LParam.
#include <windows.h>
#include <windowsx.h>

#include "framework/Messages.h"
#include "framework/MessageDelivery.h"

// WM_MOUSEMOVE, WM_*BUTTON*: the pointer in client coordinates; WM_NCHITTEST,
// WM_NCMOUSE* and WM_CONTEXTMENU: in screen coordinates (-1, -1 for a menu
// the keyboard asked for). Both coordinates are signed.
inline POINT MousePoint(const TMessage& message) {
  return {GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
}
// The LParam of a mouse message at Point.
inline LPARAM MousePointParam(POINT point) {
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x)), static_cast<WORD>(static_cast<short>(point.y)));
}
// WM_PARENTNOTIFY: what happened to the child (WM_CREATE, WM_DESTROY, a button message).
inline UINT ParentNotifyEvent(const TMessage& message) { return LOWORD(message.WParam); }

// Two 16-bit values packed into one parameter, low word first, as skin
// commands pack a pair of small numbers.
struct TacWordPair {
  WORD Low, High;
};
inline TacWordPair WordPair(LPARAM param) { return {LOWORD(param), HIWORD(param)}; }

// WM_CHAR, WM_SYSCHAR, CM_DIALOGCHAR: the character.
inline wchar_t CharCode(const TMessage& message) { return static_cast<wchar_t>(message.WParam); }
// WM_KEYDOWN, WM_KEYUP, CM_DIALOGKEY: the virtual key.
inline UINT KeyCode(const TMessage& message) { return static_cast<UINT>(message.WParam); }
// WM_KEYDOWN: the key was down already (it is held and repeats).
inline bool KeyRepeats(const TMessage& message) { return (message.LParam & (1 << 30)) != 0; }

// WM_COMMAND and its reflection CN_COMMAND: the notification code (BN_*, EN_*).
inline UINT CommandCode(const TMessage& message) { return HIWORD(message.WParam); }
// WM_COMMAND: the menu item, accelerator or control identifier (IDOK, IDCANCEL).
inline UINT CommandId(const TMessage& message) { return LOWORD(message.WParam); }
// WM_COMMAND, WM_CTLCOLOR*: the child window the message is about (null for
// menus and accelerators).
inline HWND ChildWindowParam(const TMessage& message) { return reinterpret_cast<HWND>(message.LParam); }

// WM_GETOBJECT: the object asked for (OBJID_CLIENT, UI Automation's root id).
inline LONG ObjectId(const TMessage& message) { return static_cast<LONG>(message.LParam); }

// WM_INITMENUPOPUP: the menu about to open.
inline HMENU MenuParam(const TMessage& message) { return reinterpret_cast<HMENU>(message.WParam); }

// WM_TIMER: the timer's identifier; our own messages that carry a number
// (a call to run) carry it so too.
inline UINT_PTR IdParam(const TMessage& message) { return static_cast<UINT_PTR>(message.WParam); }

// WM_SETTINGCHANGE: the SPI_ setting that changed (0 for others).
inline UINT SettingParam(const TMessage& message) { return static_cast<UINT>(message.WParam); }

// WM_SETREDRAW: painting turned back on (a BOOL: any non-zero value).
inline bool RedrawTurnedOn(const TMessage& message) { return message.WParam != 0; }
// CM_VISIBLECHANGED: the control became visible.
inline bool BecameVisible(const TMessage& message) { return message.WParam != 0; }

// WM_ACTIVATE: WA_ACTIVE, WA_CLICKACTIVE or WA_INACTIVE.
inline UINT ActivationState(const TMessage& message) { return LOWORD(message.WParam); }

// WM_SETCURSOR: the window under the pointer and the hit-test code there.
inline HWND CursorWindow(const TMessage& message) { return reinterpret_cast<HWND>(message.WParam); }
inline int CursorHitTest(const TMessage& message) { return static_cast<short>(LOWORD(message.LParam)); }

// WM_PAINT, WM_PRINTCLIENT, WM_ERASEBKGND, WM_CTLCOLOR*: the device context
// the message names (null for a WM_PAINT from the system).
inline HDC MessageDC(const TMessage& message) { return reinterpret_cast<HDC>(message.WParam); }

// The structure LParam points to (WM_NOTIFY, WM_DRAWITEM, ...), or null when
// this thread did not send the message (DeliveredByOwnThread).
template <class T>
T* LParamPointer(const TMessage& message) {
  return DeliveredByOwnThread() ? reinterpret_cast<T*>(message.LParam) : nullptr;
}

// WM_COMMAND, WM_CTLCOLOR*, WM_DRAWITEM, WM_NOTIFY: the child window that
// sent the notification, to which its parent reflects it; null for menus and
// accelerators, and for a pointer another thread sent.
inline HWND NotifyingChild(const TMessage& message) {
  switch (message.Msg) {
    case WM_DRAWITEM: {
      const auto* item = LParamPointer<const DRAWITEMSTRUCT>(message);
      return item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    case WM_NOTIFY: {
      const auto* header = LParamPointer<const NMHDR>(message);
      return header ? header->hwndFrom : nullptr;
    }
    default:
      return ChildWindowParam(message);
  }
}

// Sets a message's answer and says it is answered: one line per table entry.
inline bool AnswerWith(TMessage& message, LRESULT result) {
  message.Result = result;
  return true;
}
