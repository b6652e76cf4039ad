/*
 * Makes a form change resolution as it does when its window reaches a monitor of another
 * resolution.
 */
#include "ResolutionChange.h"

#include <windows.h>

#include "framework/Form.h"

void ChangeResolution(TCustomForm& Form, int32_t PPI) {
  RECT bounds{};
  GetWindowRect(Form.Handle(), &bounds);
  const int32_t current = Form.PixelsPerInch();
  // Keeps the top-left corner and scales the size by PPI over current: 800 wide at 96 going to 144
  // becomes 1200.
  RECT suggested{bounds.left, bounds.top, bounds.left + MulDiv(bounds.right - bounds.left, PPI, current),
                 bounds.top + MulDiv(bounds.bottom - bounds.top, PPI, current)};
  SendMessageW(Form.Handle(), WM_DPICHANGED, MAKEWPARAM(PPI, PPI), reinterpret_cast<LPARAM>(&suggested));
}
