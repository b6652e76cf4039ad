#pragma once
#include <windows.h>

class TControl;

// Focus rectangles and access-key underlines follow the UI state of the
// control's top-level window as the system's controls do: hidden until the
// keyboard is used (unless the system always shows them). The skinned form
// keeps that state itself, since not every system does (Wine answers
// WM_QUERYUISTATE with 0 and never passes WM_UPDATEUISTATE on).
bool FocusCueHidden(TControl* Control);
bool AccelCueHidden(TControl* Control);

// The cues a top-level window hides.
class TacUIState {
 public:
  TacUIState();
  // What WM_QUERYUISTATE answers.
  UINT Hidden() const;
  // Whether WM_CHANGEUISTATE with WParam changes what is hidden.
  bool Changes(WPARAM WParam) const { return Next(WParam) != FHidden; }
  // WM_UPDATEUISTATE: takes the change.
  void Update(WPARAM WParam) { FHidden = Next(WParam); }

 private:
  UINT Next(WPARAM WParam) const;
  UINT FHidden;
};

// Passes WM_UPDATEUISTATE on to every child window of Window.
void UpdateChildrenUIState(HWND Window, WPARAM WParam);
