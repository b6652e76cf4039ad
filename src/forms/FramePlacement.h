#pragma once
#include <windows.h>

#include <cstdint>

#include "graphics/Geometry.h"

// Where a skinned form goes when it is maximised, snapped to the screen's
// edges or stretched along one direction. The rectangles are screen
// rectangles; Visible is what the user sees of the form's frame, which with
// the border window reaches beyond the form's own window.

// A screen edge of a monitor, as bits.
enum TacScreenEdge : uint32_t { seLeft = 1, seTop = 2, seRight = 4, seBottom = 8 };

// How much of an auto-hidden task bar's edge a maximised window leaves free,
// so that the pointer there still brings the task bar up.
inline constexpr int32_t acAutoHideReach = 2;

// The area a maximised form fills: the monitor's work area, less a strip
// along every monitor edge where a task bar hides itself.
TRect MaximisedArea(const TRect& Work, const TRect& Monitor, uint32_t AutoHideEdges);
// The edges of a monitor where a task bar hides itself.
uint32_t AutoHideEdgesOf(HMONITOR Monitor);

// How far the visible frame moves so that its edges that came within Buffer
// pixels of the work area's edges lie on them.
TPoint SnapOffset(const TRect& Visible, const TRect& Work, int32_t Buffer);

// The form's window stretched so that its visible frame fills the work area
// from edge to edge in one direction, keeping the other.
TRect StretchedAlong(const TRect& Window, const TRect& Visible, const TRect& Work, bool Horizontal);
