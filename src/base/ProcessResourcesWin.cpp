// What this process holds of the system (GDI and USER objects, private bytes), counted another
// way under Wine where GetGuiResources answers 0; for benchmarks and leak tests.
#include "base/ProcessResourcesWin.h"

#include <psapi.h>

namespace {
BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<DWORD*>(count);
  return TRUE;
}

BOOL CALLBACK CountWindowAndChildren(HWND window, LPARAM count) {
  if (!OfThisProcess(window)) return TRUE;
  CountWindow(window, count);
  EnumChildWindows(window, CountWindow, count);
  return TRUE;
}
}  // namespace

bool OfThisProcess(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

DWORD GdiObjectsOfThisProcess() {
  if (const DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return n;
  DWORD n = 0;
  for (ULONG_PTR index = 1; index < 0x10000; ++index) n += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) ? 1 : 0;
  return n;
}

DWORD UserObjectsOfThisProcess() {
  if (const DWORD n = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) return n;
  DWORD n = 0;
  EnumWindows(CountWindowAndChildren, reinterpret_cast<LPARAM>(&n));
  return n;
}

size_t PrivateBytesOfThisProcess() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof(counters)))
    return 0;
  // Wine leaves PrivateUsage 0; its commit charge is the same figure.
  return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}
