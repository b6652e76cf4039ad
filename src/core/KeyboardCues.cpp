// Focus rectangles and access-key underlines follow the UI state of the control's top-level window,
// which the skinned form keeps itself because not every system does.
#include "core/KeyboardCues.h"

#include "framework/WinControl.h"
#include "manager/SystemSettings.h"

namespace {

constexpr UINT kCues = UISF_HIDEFOCUS | UISF_HIDEACCEL;

UINT UIStateOf(TControl* Control) {
  for (; Control; Control = Control->Parent())
    if (auto* windowed = dynamic_cast<TWinControl*>(Control)) {
      if (!windowed->HandleAllocated()) return 0;
      return static_cast<UINT>(SendMessageW(GetAncestor(windowed->Handle(), GA_ROOT), WM_QUERYUISTATE, 0, 0));
    }
  return 0;
}

}  // namespace

bool FocusCueHidden(TControl* Control) { return (UIStateOf(Control) & UISF_HIDEFOCUS) != 0; }

bool AccelCueHidden(TControl* Control) { return (UIStateOf(Control) & UISF_HIDEACCEL) != 0; }

// A window starts as one opened with the mouse: without cues.
TacUIState::TacUIState() : FHidden(kCues) {}

UINT TacUIState::Hidden() const { return SystemSettings().KeyboardCues ? 0 : FHidden; }

UINT TacUIState::Next(WPARAM WParam) const {
  const UINT flags = HIWORD(WParam) & kCues;
  switch (LOWORD(WParam)) {
    case UIS_SET:
    case UIS_INITIALIZE: return FHidden | flags;
    case UIS_CLEAR: return FHidden & ~flags;
    default: return FHidden;
  }
}

void UpdateChildrenUIState(HWND Window, WPARAM WParam) {
  for (HWND child = GetWindow(Window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageW(child, WM_UPDATEUISTATE, WParam, 0);
}
