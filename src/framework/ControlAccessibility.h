#pragma once
#include <windows.h>

#include "framework/Messages.h"

class TWinControl;

// What a windowed control asks of the code that shows controls to screen
// readers. That code reads the control tree, so it stands above it and
// connects itself as the program starts; until it does, a control leaves
// every answer to the system.
class TacControlAccessibility {
 public:
  // WM_GETOBJECT to a control with windowless children; true when answered.
  virtual bool AnswerGetObject(TWinControl& Control, TMessage& Message) = 0;
  // The window of a control is being destroyed: answers given for it go.
  virtual void ForgetWindow(HWND Window) = 0;

 protected:
  ~TacControlAccessibility() = default;
};

// Null disconnects. The object is not owned.
void SetControlAccessibility(TacControlAccessibility* Accessibility);
TacControlAccessibility* ControlAccessibility();
