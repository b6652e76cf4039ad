#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

// A system metric as the system applies it to Window: at the window's own
// resolution where the system has per-window resolutions (a per-monitor
// aware program), else the system's.
int32_t SystemMetricForWindow(int Index, HWND Window);
// The system's non-client metrics (caption, menu and message fonts among
// them); none when the system does not answer.
std::optional<NONCLIENTMETRICSW> NonClientMetrics();
// The logical pixels per inch of the screen, read once: the program is aware
// of the system's resolution, which stays what it was at start.
int32_t ScreenPPI();
// The resolution the system gives Window: its monitor's for a per-monitor
// aware program where the system has per-window resolutions, else the
// screen's.
int32_t WindowPPI(HWND Window);

// Windows 10's messages to the children of a window whose resolution changes
// (the headers declare them only for programs that need Windows 10).
inline constexpr UINT WM_DPICHANGED_BEFOREPARENT_ = 0x02E2;
inline constexpr UINT WM_DPICHANGED_AFTERPARENT_ = 0x02E3;

// The system tells the children of a per-monitor aware window of its new
// resolution itself: WM_DPICHANGED_BEFOREPARENT before the window's
// WM_DPICHANGED, WM_DPICHANGED_AFTERPARENT after it. Wine does not. A child
// that hears the first notes its top-level window, and the top-level window
// tells its children itself only when the note is not there.
void NoteResolutionToldToChildren(HWND Child);
// Whether the note names TopLevel; the note is gone after.
bool TakeResolutionToldToChildren(HWND TopLevel);
