#pragma once
// The skin command message and its sub-commands: how they are numbered and
// packed into wParam. The numbers are shared with other windows and other
// processes, so none of them may change.
#include <windows.h>

// The one private message of the skin engine: the sub-command in the high
// word of wParam, a small argument in the low word, a pointer or object in
// lParam. A result of 0 means "not handled"; answers that can be 0 are sent
// as value + 1.
constexpr UINT SM_SKINCOMMAND = 0xA100;

// Any 16-bit number can arrive; those without a name here are answered by
// nobody but the form's own code (SK_EXT_BORDERS_FIRST..LAST) or not at all.
enum TacSkinCommandId : int {
  SK_SKIN_LOADED = 1,
  SK_SKIN_REMOVED = 2,
  SK_REFRESH = 3,
  SK_GET_PROVIDER = 4,
  SK_CHILD_PAINTING = 5,
  SK_END_PARENT_UPDATE = 6,
  SK_IS_SKINNED = 7,
  SK_SET_UPDATING = 8,
  SK_GET_DEFAULT_INDEX = 9,
  SK_IS_UPDATING = 10,
  SK_IS_HALF_VISIBLE = 11,
  SK_GET_ADAPTER = 12,
  SK_SECTION_CHANGED = 13,
  SK_MENU_BORDER = 14,
  SK_SET_SECTION = 15,
  SK_STOP_ANIMATION = 16,
  SK_BG_CHANGED = 17,
  SK_INVALIDATE = 18,
  SK_BG_VARIES = 19,
  SK_REPAINT_IF_MOVED = 20,
  SK_GET_BG_COLOR = 21,
  SK_SET_HALF_VISIBLE = 22,
  SK_PREPARE_CACHE = 23,
  SK_ADAPT_CHILDREN = 25,
  SK_GET_INDEX = 26,
  SK_GET_MANAGER = 27,
  SK_MOUSE_ENTER = 29,
  SK_MOUSE_LEAVE = 30,
  SK_BEGIN_UPDATE = 31,
  SK_END_UPDATE = 32,
  SK_CLEAR_CACHE = 33,
  SK_GET_BG = 34,
  SK_FONT_CHANGED = 36,
  SK_GET_SKIN_DATA = 37,
  SK_PRINT_MODE = 38,
  SK_LIGHT = 39,
  SK_PAINT_OUTER = 40,
  SK_FLUENT_HANDLE = 41,
  SK_INIT_TRANSPARENCY = 42,
  SK_FORCE_OPAQUE = 44,
  SK_BEGIN_SCROLL = 51,
  SK_END_SCROLL = 52,
  SK_SCROLLS_CHANGED = 53,
  SK_GET_COLORING = 54,
  SK_FRAME_ADAPTER = 55,
  SK_GET_APPLICATION = 60,
  SK_GET_CLIENT_OFFSET = 61,
  SK_REPAINT_FRAME = 62,
  SK_GLUED_STATE = 63,
  SK_GET_FRAME_FLAG = 64,
  SK_SET_ALPHA = 65,
  SK_GET_TEXT_SOURCE = 66,
  SK_GET_FRAME_WIDTH = 67,
  SK_PPI_CHANGED = 68,
  SK_GET_PPI = 69,
  SK_GET_BOUNDS = 70,
  SK_PREVIEW_READY = 71,
  SK_SHADOW = 73,
  SK_SKIN_CHANGED = 74,
  SK_SKIN_LIST_CHANGED = 75,
  SK_EXT_BORDERS_FIRST = 76,
  SK_EXT_BORDERS_LAST = 81,
  SK_DROP_EFFECTS = 82,
  SK_CLIENT_AREA = 83,
  SK_IS_ACTIVE = 85,
  SK_GET_COMMON_SKIN_DATA = 86,
  SK_TITLE_ITEM = 87,
  SK_GET_DEFAULT_KIND = 88,
  SK_GET_EFFECT_RECT = 89,
  SK_GET_TEXT_RECT = 90,
  SK_STATUS_BAR = 92,
  SK_LIST_LOADED = 97,
};

constexpr WPARAM MakeSkinCommand(TacSkinCommandId command, int argument = 0) {
  return (static_cast<WPARAM>(command) << 16) + static_cast<WPARAM>(argument & 0xFFFF);
}
constexpr TacSkinCommandId SkinCommandOf(WPARAM wParam) {
  return static_cast<TacSkinCommandId>((wParam >> 16) & 0xFFFF);
}
constexpr int SkinArgumentOf(WPARAM wParam) { return static_cast<int>(wParam & 0xFFFF); }

// The sub-commands of the form's own border extensions, counted from SK_EXT_BORDERS_FIRST.
constexpr TacSkinCommandId ExtBordersCommand(int offset) {
  return static_cast<TacSkinCommandId>(SK_EXT_BORDERS_FIRST + offset);
}
constexpr bool IsExtBordersCommand(TacSkinCommandId command) {
  return command >= SK_EXT_BORDERS_FIRST && command <= SK_EXT_BORDERS_LAST;
}

// A resolution from a message (SK_PPI_CHANGED, WM_DPICHANGED): anything outside this range is refused.
constexpr bool AcceptablePPI(LPARAM PPI) { return PPI >= 24 && PPI <= 960; }

// Sub-commands that read or write through a pointer in LParam, or answer with
// a pointer into this process. Any process on the desktop can send our
// windows SM_SKINCOMMAND; such a sub-command is answered only when this
// thread delivered it (DeliveredByOwnThread), and a foreign sender gets 0.
// SK_IS_SKINNED answers anyone and writes its flag only for this thread.
constexpr bool IsPointerSkinCommand(TacSkinCommandId command) {
  switch (command) {
    case SK_GET_PROVIDER:
    case SK_GET_ADAPTER:
    case SK_SECTION_CHANGED:
    case SK_SET_SECTION:
    case SK_ADAPT_CHILDREN:
    case SK_GET_INDEX:
    case SK_GET_MANAGER:
    case SK_GET_BG:
    case SK_GET_SKIN_DATA:
    case SK_PAINT_OUTER:
    case SK_GET_COLORING:
    case SK_FRAME_ADAPTER:
    case SK_GET_APPLICATION:
    case SK_GET_TEXT_SOURCE:
    case SK_GET_BOUNDS:
    case SK_GET_COMMON_SKIN_DATA:
    case SK_GET_EFFECT_RECT:
    case SK_GET_TEXT_RECT:
    case SK_STATUS_BAR:
      return true;
    default:
      return false;
  }
}

// Sub-commands that change how a control paints: its deferred painting, its
// print context, its cache, its transparency. Another process could freeze a
// control's painting with them, so they too are taken only from this thread.
constexpr bool IsPaintStateSkinCommand(TacSkinCommandId command) {
  switch (command) {
    case SK_SET_UPDATING:
    case SK_PRINT_MODE:
    case SK_CLEAR_CACHE:
    case SK_INIT_TRANSPARENCY:
      return true;
    default:
      return false;
  }
}
