#pragma once
#include <windows.h>

#include <cstdint>

// A system metric as the system gives it to a window of PPI pixels per inch:
// GetSystemMetricsForDpi where the system has it, else the metric of the
// system's own resolution scaled to PPI.
int32_t SystemMetricForPPI(int Index, int32_t PPI);
