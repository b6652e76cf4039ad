#pragma once

class TControl;

// The control the mouse is over. Changing it sends CM_MOUSELEAVE to the
// controls the mouse left (innermost first) and CM_MOUSEENTER to those it
// entered (outermost first); a control and its parents count as one chain.
TControl* ControlUnderMouse();
void SetControlUnderMouse(TControl* control);

// The graphic control that holds the mouse capture of its parent window.
TControl* MouseCaptureControl();
void SetMouseCaptureControl(TControl* control);
