#include "framework/SystemMetrics.h"

namespace {

using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
using TGetDpiForWindow = UINT(WINAPI*)(HWND);

template <class T>
T User32Function(const char* Name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(user32, Name))) : nullptr;
}

}  // namespace

int32_t SystemMetricForWindow(int Index, HWND Window) {
  // Looked up once: systems before Windows 10 1607 have neither.
  static const auto metricsForDpi = User32Function<TGetSystemMetricsForDpi>("GetSystemMetricsForDpi");
  static const auto dpiForWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow");
  if (metricsForDpi && dpiForWindow && Window)
    if (const UINT dpi = dpiForWindow(Window); dpi != 0) return metricsForDpi(Index, dpi);
  return GetSystemMetrics(Index);
}
