#pragma once
#include <cstdint>
#include <string>

#include "graphics/Color.h"

class TacWorkBitmap;

// The largest difference of one colour channel between two pixels.
int32_t ChannelDistance(TacPixel a, TacPixel b);

// Compares a picture with the committed golden picture pixel by pixel. On a
// mismatch it adds a failure and writes Stem.actual.png and Stem.diff.png (the
// golden picture faded, every differing pixel in red) into the test's folder.
// Pixels within ChannelTolerance of each other on every channel count as the same.
void ExpectGoldenPicture(const TacWorkBitmap& actual, const std::string& goldenPath, const std::string& stem,
                         int32_t ChannelTolerance = 0);
