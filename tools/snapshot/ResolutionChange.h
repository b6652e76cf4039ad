#pragma once
#include <cstdint>

class TCustomForm;

// Sends Form what the system sends when it reaches a monitor of PPI: the
// engine's run-time resolution change.
void ChangeResolution(TCustomForm& Form, int32_t PPI);
