// System metrics and resolution at a window's own PPI where the system has them, the screen's read
// once, and the note that the system told a window's children of a new one itself (Wine does not).
#include "framework/SystemMetrics.h"

#include "base/WinHandles.h"

namespace {

using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
using TGetDpiForWindow = UINT(WINAPI*)(HWND);

template <class T>
T User32Function(const char* Name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(user32, Name))) : nullptr;
}

// The top-level window whose children last heard WM_DPICHANGED_BEFOREPARENT.
thread_local HWND toldToChildren = nullptr;

// Looked up once: systems before Windows 10 1607 have neither.
const TGetDpiForWindow dpiForWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow");

}  // namespace

std::optional<NONCLIENTMETRICSW> NonClientMetrics() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return std::nullopt;
  return metrics;
}

int32_t SystemMetricForWindow(int Index, HWND Window) {
  static const auto metricsForDpi = User32Function<TGetSystemMetricsForDpi>("GetSystemMetricsForDpi");
  if (metricsForDpi && dpiForWindow && Window)
    if (const UINT dpi = dpiForWindow(Window); dpi != 0) return metricsForDpi(Index, dpi);
  return GetSystemMetrics(Index);
}

int32_t ScreenPPI() {
  static const int32_t ppi = [] {
    const TacWindowDC screen(nullptr);
    const int logical = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    return logical > 0 ? logical : 96;
  }();
  return ppi;
}

int32_t WindowPPI(HWND Window) {
  if (dpiForWindow && Window)
    if (const UINT dpi = dpiForWindow(Window); dpi != 0) return static_cast<int32_t>(dpi);
  return ScreenPPI();
}

void NoteResolutionToldToChildren(HWND Child) { toldToChildren = GetAncestor(Child, GA_ROOT); }

bool TakeResolutionToldToChildren(HWND TopLevel) {
  const bool told = TopLevel && toldToChildren == TopLevel;
  toldToChildren = nullptr;
  return told;
}
