#include "framework/SystemMetrics.h"

namespace {

using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);

// Looked up once: systems before Windows 10 1607 do not have it.
TGetSystemMetricsForDpi MetricsForDpi() {
  static const TGetSystemMetricsForDpi function = [] {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<TGetSystemMetricsForDpi>(
                        reinterpret_cast<void*>(GetProcAddress(user32, "GetSystemMetricsForDpi")))
                  : nullptr;
  }();
  return function;
}

int32_t SystemPPI() {
  HDC screen = GetDC(nullptr);
  const int32_t ppi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return ppi > 0 ? ppi : 96;
}

}  // namespace

int32_t SystemMetricForPPI(int Index, int32_t PPI) {
  if (PPI <= 0) return GetSystemMetrics(Index);
  if (TGetSystemMetricsForDpi function = MetricsForDpi()) return function(Index, static_cast<UINT>(PPI));
  return MulDiv(GetSystemMetrics(Index), PPI, SystemPPI());
}
