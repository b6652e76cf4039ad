#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "WindowSnapshot.h"

// The control gallery at PPI with every button "normal", "hot" and "pressed".
// SkinPath as for SnapshotMainWindow.
std::vector<TacWindowPicture> SnapshotGallery(int32_t ppi, const std::string& skinPath);
