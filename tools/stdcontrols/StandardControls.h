#pragma once
#include <windows.h>

#include <span>

// The standard controls dialog: a window of every system and common control
// class in its usual states, in columns with a heading each, from the
// resource script beside this file. Nothing in it is skinned by this code: the
// engine's thread hook adapts it as it adapts any program's dialog.

// Opens it modeless, owned by Parent (which may be null); closing it destroys
// it. Null when it could not be made.
HWND OpenStandardControls(HWND Parent);
// Shows it modal, owned by Parent, until it is closed; answers the command
// that closed it, or -1 when it could not be made.
INT_PTR RunStandardControls(HWND Parent);
// The classes of the windows it holds, at least one window of each, as
// GetClassNameW names them.
std::span<const wchar_t* const> StandardControlClasses();
