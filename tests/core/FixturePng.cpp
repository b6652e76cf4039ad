/*
 * Encodes a bitmap to PNG and writes it under FIXTURE_OUTPUT, creating that folder first if
 * needed.
 */
#include "FixturePng.h"

#include <filesystem>

#include "base/FileUtils.h"
#include "graphics/WorkBitmap.h"
#include "skin/ImageEncoders.h"

void SaveFixturePng(const TacWorkBitmap& Bitmap, const std::string& Name) {
  std::filesystem::create_directories(FIXTURE_OUTPUT);
  WriteFileBytes(std::string(FIXTURE_OUTPUT) + "/" + Name + ".png", EncodePng(Bitmap));
}
