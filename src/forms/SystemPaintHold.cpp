// A skinned form counts as hidden to the system's default procedure while it handles a message after
// which it would paint its own caption: the visible style bit alone is taken away and given back.
#include "forms/SystemPaintHold.h"

namespace {

// The innermost hold of this thread; holds nest on one thread's stack.
thread_local TacSystemPaintHold* CurrentHold = nullptr;

}  // namespace

TacSystemPaintHold::TacSystemPaintHold(HWND Window) {
  if (!Window || !IsWindow(Window)) return;
  const LONG_PTR style = GetWindowLongPtrW(Window, GWL_STYLE);
  if (!(style & WS_VISIBLE)) return;
  FWindow = Window;
  FOuter = CurrentHold;
  CurrentHold = this;
  SetWindowLongPtrW(Window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_VISIBLE));
}

TacSystemPaintHold::~TacSystemPaintHold() {
  if (!FWindow) return;
  // The message may have destroyed the window.
  if (IsWindow(FWindow)) SetWindowLongPtrW(FWindow, GWL_STYLE, GetWindowLongPtrW(FWindow, GWL_STYLE) | WS_VISIBLE);
  CurrentHold = FOuter;
}

bool TacSystemPaintHold::Holding(HWND Window) {
  for (const TacSystemPaintHold* hold = CurrentHold; hold; hold = hold->FOuter)
    if (hold->FWindow == Window) return true;
  return false;
}
