#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/WorkBitmap.h"

// The standard controls dialog laid out at PPI, opened while the control
// gallery's manager (or the skin SkinPath names, as for SnapshotMainWindow)
// is active, as it shows on screen. The engine's thread hook adapts the
// dialog as it adapts any program's.
struct TacStandardPictures {
  std::unique_ptr<TacWorkBitmap> Dialog;   // the whole window, frame included
  // The client's columns of the classes the engine adapts (Button, Static,
  // Edit) and the link control, every window of another class among them
  // masked flat: what the golden pictures hold, free of the classes that later work changes.
  std::unique_ptr<TacWorkBitmap> Columns;
};
TacStandardPictures SnapshotStandardControls(int32_t ppi, const std::string& skinPath);
