// The framework's cursor values: read by name from stored definitions and turned into system
// cursors.
#include "framework/Cursors.h"

#include <array>
#include <utility>

namespace {
// One row per framework cursor: the name stored definitions use, the cursor value, and the system
// cursor resource, which is null where no system cursor stands behind the value.
struct CursorEntry {
  std::string_view Name;
  TCursor Value;
  LPCWSTR SystemId;
};

// Both lookups scan this table from the top, so the first row with a matching name or value wins.
const std::array<CursorEntry, 16> kCursors{{
    {"crDefault", crDefault, nullptr},      {"crNone", crNone, nullptr},
    {"crArrow", crArrow, IDC_ARROW},        {"crCross", crCross, IDC_CROSS},
    {"crIBeam", crIBeam, IDC_IBEAM},        {"crSizeNESW", crSizeNESW, IDC_SIZENESW},
    {"crSizeNS", crSizeNS, IDC_SIZENS},     {"crSizeNWSE", crSizeNWSE, IDC_SIZENWSE},
    {"crSizeWE", crSizeWE, IDC_SIZEWE},     {"crUpArrow", crUpArrow, IDC_UPARROW},
    {"crHourGlass", crHourGlass, IDC_WAIT}, {"crNo", crNo, IDC_NO},
    {"crAppStart", crAppStart, IDC_APPSTARTING}, {"crHelp", crHelp, IDC_HELP},
    {"crHandPoint", crHandPoint, IDC_HAND}, {"crSizeAll", crSizeAll, IDC_SIZEALL},
}};
}  // namespace

// Names must match exactly as SameText is not used here, and cursor is written only on a match, so
// a failed lookup leaves it as the caller set it.
bool IdentToCursor(std::string_view ident, TCursor& cursor) {
  for (const CursorEntry& entry : kCursors)
    if (entry.Name == ident) {
      cursor = entry.Value;
      return true;
    }
  return false;
}

// crDefault and crNone have no system id and give nullptr, as any value missing from the table
// does; others load the predefined cursor through LoadCursorW with a null instance, e.g.
// crHandPoint loads IDC_HAND.
HCURSOR CursorHandle(TCursor cursor) {
  for (const CursorEntry& entry : kCursors)
    if (entry.Value == cursor) return entry.SystemId ? LoadCursorW(nullptr, entry.SystemId) : nullptr;
  return nullptr;
}
