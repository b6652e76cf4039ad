#pragma once
#include <windows.h>

// While the system's default procedure handles a message after which it
// would paint its own caption over the skinned frame (a new caption or
// icon, an activation change, a changed menu item), the window counts as
// hidden to it. The style bit alone is taken away and given back: the
// window is not hidden, moved or repainted by it.
class TacSystemPaintHold {
 public:
  explicit TacSystemPaintHold(HWND Window);
  ~TacSystemPaintHold();
  TacSystemPaintHold(const TacSystemPaintHold&) = delete;
  TacSystemPaintHold& operator=(const TacSystemPaintHold&) = delete;

  // The provider lets a style change made by a hold pass unnoticed.
  static bool Holding(HWND Window);

 private:
  HWND FWindow = nullptr;
  TacSystemPaintHold* FOuter = nullptr;
};
