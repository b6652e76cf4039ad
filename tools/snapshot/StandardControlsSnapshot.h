#pragma once
#include <memory>
#include <string>

#include "graphics/WorkBitmap.h"

// The standard controls dialog, opened while the control gallery's manager
// (or the skin SkinPath names, as for SnapshotMainWindow) is active, as it
// shows on screen, frame and controls included. The engine's
// thread hook adapts the dialog as it adapts any program's; until the
// standard controls have adapters the picture shows them unskinned.
std::unique_ptr<TacWorkBitmap> SnapshotStandardControls(const std::string& skinPath);
