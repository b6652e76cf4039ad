// The display and the forms that exist: its size and resolution (read with the system's other
// measures), and the form whose window is active.
#include "framework/Screen.h"

#include <windows.h>

#include "framework/Form.h"
#include "framework/SystemMetrics.h"

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

int TScreen::PixelsPerInch() const { return ScreenPPI(); }

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }

int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

TCustomForm* TScreen::ActiveCustomForm() const {
  HWND active = GetActiveWindow();
  for (TCustomForm* form : FCustomForms)
    if (form->HandleAllocated() && form->Handle() == active) return form;
  return nullptr;
}
