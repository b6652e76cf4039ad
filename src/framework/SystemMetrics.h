#pragma once
#include <windows.h>

#include <cstdint>

// A system metric as the system applies it to Window: at the window's own
// resolution where the system has per-window resolutions (a per-monitor
// aware program), else the system's.
int32_t SystemMetricForWindow(int Index, HWND Window);
// The resolution the system gives Window: its monitor's for a per-monitor
// aware program where the system has per-window resolutions, else the
// screen's.
int32_t WindowPPI(HWND Window);
