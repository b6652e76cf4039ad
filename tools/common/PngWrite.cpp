/*
 * Encodes a work bitmap as PNG bytes and writes them to the path, throwing when encoding yields
 * none.
 */
#include "PngWrite.h"

#include <vector>

#include "base/Exception.h"
#include "base/FileUtils.h"
#include "skin/ImageEncoders.h"

void SaveBitmapAsPng(const TacWorkBitmap& bitmap, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodePng(bitmap);
  if (bytes.empty()) throw Exception("Cannot encode " + path);
  WriteFileBytes(path, bytes);
}
