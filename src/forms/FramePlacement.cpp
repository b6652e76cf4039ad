// Where a skinned form goes when maximised, snapped to the work area's edges or stretched along one
// direction, leaving an auto-hidden task bar room to come up.
#include "forms/FramePlacement.h"

#include <shellapi.h>

#include <cstdlib>

TRect MaximisedArea(const TRect& Work, const TRect& Monitor, uint32_t AutoHideEdges) {
  TRect area = Work;
  // Only where the work area reaches the monitor's edge does the task bar hide there.
  if ((AutoHideEdges & seLeft) && area.Left == Monitor.Left) area.Left += acAutoHideReach;
  if ((AutoHideEdges & seTop) && area.Top == Monitor.Top) area.Top += acAutoHideReach;
  if ((AutoHideEdges & seRight) && area.Right == Monitor.Right) area.Right -= acAutoHideReach;
  if ((AutoHideEdges & seBottom) && area.Bottom == Monitor.Bottom) area.Bottom -= acAutoHideReach;
  return area;
}

namespace {

// Asks for the auto-hidden task bar on one edge of one monitor (Windows 8 and later).
constexpr DWORD kGetAutoHideBarEx = 0x0000000B;

}  // namespace

uint32_t AutoHideEdgesOf(HMONITOR Monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!Monitor || !GetMonitorInfoW(Monitor, &info)) return 0;
  APPBARDATA query{};
  query.cbSize = sizeof query;
  if (!(SHAppBarMessage(ABM_GETSTATE, &query) & ABS_AUTOHIDE)) return 0;
  constexpr struct {
    UINT Edge;
    uint32_t Bit;
  } kEdges[] = {{ABE_LEFT, seLeft}, {ABE_TOP, seTop}, {ABE_RIGHT, seRight}, {ABE_BOTTOM, seBottom}};
  uint32_t edges = 0;
  for (const auto& edge : kEdges) {
    APPBARDATA bar{};
    bar.cbSize = sizeof bar;
    bar.uEdge = edge.Edge;
    bar.rc = info.rcMonitor;
    if (SHAppBarMessage(kGetAutoHideBarEx, &bar)) edges |= edge.Bit;
  }
  return edges;
}

namespace {

// The shift that puts the nearer of two edges onto its target when within Buffer.
int32_t SnapAxis(int32_t Low, int32_t High, int32_t TargetLow, int32_t TargetHigh, int32_t Buffer) {
  const int32_t toLow = TargetLow - Low, toHigh = TargetHigh - High;
  const bool nearLow = std::abs(toLow) <= Buffer, nearHigh = std::abs(toHigh) <= Buffer;
  if (nearLow && (!nearHigh || std::abs(toLow) <= std::abs(toHigh))) return toLow;
  return nearHigh ? toHigh : 0;
}

}  // namespace

TPoint SnapOffset(const TRect& Visible, const TRect& Work, int32_t Buffer) {
  if (Buffer <= 0) return {0, 0};
  return {SnapAxis(Visible.Left, Visible.Right, Work.Left, Work.Right, Buffer),
          SnapAxis(Visible.Top, Visible.Bottom, Work.Top, Work.Bottom, Buffer)};
}

TRect StretchedAlong(const TRect& Window, const TRect& Visible, const TRect& Work, bool Horizontal) {
  TRect r = Window;
  if (Horizontal) {
    r.Left = Work.Left + (Window.Left - Visible.Left);
    r.Right = Work.Right - (Visible.Right - Window.Right);
  } else {
    r.Top = Work.Top + (Window.Top - Visible.Top);
    r.Bottom = Work.Bottom - (Visible.Bottom - Window.Bottom);
  }
  return r;
}
