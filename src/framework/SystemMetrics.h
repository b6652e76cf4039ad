#pragma once
#include <windows.h>

#include <cstdint>

// A system metric as the system applies it to Window: at the window's own
// resolution where the system has per-window resolutions (a per-monitor
// aware program), else the system's.
int32_t SystemMetricForWindow(int Index, HWND Window);
