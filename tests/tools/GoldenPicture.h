#pragma once
#include <string>

class TacWorkBitmap;

// Compares a picture with the committed golden picture pixel by pixel. On a
// mismatch it adds a failure and writes Stem.actual.png and Stem.diff.png (the
// golden picture faded, every differing pixel in red) into the test's folder.
void ExpectGoldenPicture(const TacWorkBitmap& actual, const std::string& goldenPath, const std::string& stem);
