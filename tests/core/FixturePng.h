#pragma once
// The fixtures' pictures of what they painted, for looking at.
#include <string>

class TacWorkBitmap;

// Writes Bitmap as Name.png into the test binary's FIXTURE_OUTPUT folder.
void SaveFixturePng(const TacWorkBitmap& Bitmap, const std::string& Name);
