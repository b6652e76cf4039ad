#pragma once
// The writing side of the image formats, for what makes skins and pictures
// (tools, fuzz seeds, test files); the engine itself only reads images.
#include <cstdint>
#include <vector>

#include "graphics/WorkBitmap.h"

// A PNG file of top-down 0xAARRGGBB pixels with straight alpha; empty when
// libpng cannot encode them.
std::vector<uint8_t> EncodePng(const uint32_t* Pixels, int32_t Width, int32_t Height);
std::vector<uint8_t> EncodePng(const TacWorkBitmap& Bitmap);
