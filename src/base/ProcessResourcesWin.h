#pragma once
// What this process holds of the system: for benchmarks and for tests that
// check nothing is left behind.
#include <windows.h>

#include <cstddef>

bool OfThisProcess(HWND window);

// GetGuiResources answers 0 under Wine. There GDI objects are counted by their
// table index (Wine takes a handle's low word alone), and for USER objects the
// process's windows and their children stand in.
DWORD GdiObjectsOfThisProcess();
DWORD UserObjectsOfThisProcess();

// The process's private bytes (committed memory no other process shares).
size_t PrivateBytesOfThisProcess();
