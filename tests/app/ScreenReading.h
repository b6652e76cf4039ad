// The real program's main window read as a screen reader reads it, from
// another process: every object comes through COM.
#pragma once
#include <windows.h>

// Reads the form's client area down to the labels and the link, the title
// bar and its close button, follows the focus to the link with Tab as a
// reader hears of it, reads the same parts through UI Automation, and last
// presses the close button, which ends the program. Prints what each part
// reads; returns how many parts read otherwise than they must.
int ReadMainWindow(HWND Window);
