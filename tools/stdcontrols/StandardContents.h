#pragma once
#include <windows.h>

// Gives the standard controls dialog's windows the contents and states the
// template cannot: checks, items, rows, nodes, tabs, positions, parts and
// tool buttons. Called once, at WM_INITDIALOG.
void FillStandardControls(HWND Dialog);
