#pragma once
#include "ViewRequest.h"
#include "WindowSnapshot.h"

// The main window from its stored definition, started with Request's skin at
// its resolution, then changed step by step through the engine's run-time
// paths (a skin switch; the message a move to another monitor brings), and
// pictured as the snapshot tool pictures it, active. Throws
// std::runtime_error with the engine's error texts when a skin fails.
TacWindowPicture RenderMainWindow(const TacViewRequest& Request);
