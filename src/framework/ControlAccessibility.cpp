// Where the windowed controls find the accessibility code that connected itself.
#include "framework/ControlAccessibility.h"

namespace {
TacControlAccessibility* Connected = nullptr;
}  // namespace

void SetControlAccessibility(TacControlAccessibility* Accessibility) { Connected = Accessibility; }

TacControlAccessibility* ControlAccessibility() { return Connected; }
