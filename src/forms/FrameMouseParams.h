#pragma once
// What the frame's mouse messages carry besides the pointer (MousePoint),
// decoded once so that the frame's handlers read typed values.
#include <windows.h>

#include <cstdint>
#include <utility>

#include "framework/Messages.h"

// WM_NCMOUSEMOVE, WM_NC*BUTTON*: the hit code of the element under the
// pointer; a parameter that no hit code fits reads as HTNOWHERE.
inline int32_t NcHitCode(const TMessage& message) {
  const auto code = static_cast<LONG_PTR>(message.WParam);
  return std::in_range<int32_t>(code) ? static_cast<int32_t>(code) : HTNOWHERE;
}

// WM_CAPTURECHANGED: the window that takes the capture; only ever compared.
inline HWND CaptureTaker(const TMessage& message) { return reinterpret_cast<HWND>(message.LParam); }
