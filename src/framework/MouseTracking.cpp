// Which control the mouse is over and which windowless control holds the
// capture: the windowed controls keep both up to date as they route the mouse.
#include "framework/MouseTracking.h"

#include <algorithm>
#include <vector>

#include "framework/Control.h"

namespace {

TControl* UnderMouse = nullptr;
TControl* Capture = nullptr;

std::vector<TControl*> ParentChain(TControl* control) {
  std::vector<TControl*> chain;
  for (; control; control = control->ParentControl()) chain.push_back(control);
  return chain;
}

// A control that goes is forgotten without notifying anybody; the mouse is
// still over its parent, which hears nothing new.
void Forget(TControl& control) {
  if (UnderMouse == &control) UnderMouse = control.ParentControl();
  if (Capture == &control) Capture = nullptr;
}

// Watching from the start: no control this file holds outlives its notice.
[[maybe_unused]] const bool kWatchingDestroyedControls = (SetControlDestroyedHook(Forget), true);

}  // namespace

TControl* ControlUnderMouse() { return UnderMouse; }

void SetControlUnderMouse(TControl* control) {
  if (control == UnderMouse) return;
  const std::vector<TControl*> left = ParentChain(UnderMouse);
  const std::vector<TControl*> entered = ParentChain(control);
  UnderMouse = control;
  const auto contains = [](const std::vector<TControl*>& chain, TControl* c) {
    return std::find(chain.begin(), chain.end(), c) != chain.end();
  };
  for (TControl* c : left)
    if (!contains(entered, c)) c->Perform(CM_MOUSELEAVE);
  for (auto it = entered.rbegin(); it != entered.rend(); ++it)
    if (!contains(left, *it)) (*it)->Perform(CM_MOUSEENTER);
}

TControl* MouseCaptureControl() { return Capture; }

void SetMouseCaptureControl(TControl* control) { Capture = control; }
