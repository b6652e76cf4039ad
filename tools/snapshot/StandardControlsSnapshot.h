#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/WorkBitmap.h"

// The standard controls dialog, opened while the control gallery's manager
// (or the skin SkinPath names, as for SnapshotMainWindow) is active, as it
// shows on screen. The engine's thread hook adapts the dialog as it adapts
// any program's. A window we did not create takes its resolution from the
// system, as the dialog's layout does: the pictures are at the screen's
// resolution (Wine's LogPixels), which no run-time change of ours alters.
struct TacStandardPictures {
  int32_t PPI = 96;
  std::unique_ptr<TacWorkBitmap> Dialog;  // the whole window, frame included
  // The client's columns of the classes the engine adapts (Button, Static,
  // Edit) and the link control, every window of another class among them
  // masked flat: what the golden pictures hold, free of the classes that
  // later work changes.
  std::unique_ptr<TacWorkBitmap> Columns;
};
TacStandardPictures SnapshotStandardControls(const std::string& skinPath);
