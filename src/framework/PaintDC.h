#pragma once
// The device context a paint message draws into.
#include <windows.h>

// The one the message gives (WM_PRINTCLIENT, a WM_PAINT sent with a context),
// else BeginPaint's for Window, ended with EndPaint at the end of the scope.
class TacPaintDC {
 public:
  TacPaintDC(HWND Window, HDC Given) : FWindow(Window), FDC(Given), FOwn(Given == nullptr) {
    if (FOwn) FDC = BeginPaint(Window, &FPaint);
  }
  ~TacPaintDC() {
    if (FOwn) EndPaint(FWindow, &FPaint);
  }
  TacPaintDC(const TacPaintDC&) = delete;
  TacPaintDC& operator=(const TacPaintDC&) = delete;

  HDC Get() const { return FDC; }

 private:
  HWND FWindow;
  HDC FDC;
  bool FOwn;
  PAINTSTRUCT FPaint{};
};
