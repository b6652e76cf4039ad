#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "skin/PackedSkinWriter.h"

// A skin of skins/ at a quarter of its size, for the whole-skin target: its
// images shrunk and the element references of its options moved to match,
// so that decoding, scaling to another resolution and painting cost little
// and every element still lies inside its image.
inline constexpr int32_t kSmallSkinShrink = 4;

// Options with every element reference in the normalized form, its
// rectangle and margins shrunk.
std::string SmallSkinOptions(const std::string& Options);
// The PNG and BMP files of a skin folder, shrunk; JPEG files as they are.
std::vector<TacPackEntry> SmallSkinImages(const std::string& Folder);
