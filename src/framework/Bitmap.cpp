// The framework's bitmap: a work bitmap's DIB section with a canvas on it, its rows for direct
// access, and 32-bit BMP files written from it.
#include "framework/Bitmap.h"

#include <algorithm>
#include <vector>

#include "base/FileUtils.h"
#include "graphics/WorkBitmapDib.h"

// Negative sizes clamp to 0, and an unchanged size keeps canvas and pixels. Otherwise the canvas
// lets go of the old DC before the image is resized, and Canvas() attaches the new one on its next
// call.
void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == Width() && height == Height()) return;
  FCanvas.SetHandle(nullptr);
  FImage.SetSize(width, height);
}

HBITMAP TBitmap::Handle() const { return WorkBitmapHandle(FImage); }

TCanvas& TBitmap::Canvas() {
  if (!FCanvas.Handle()) FCanvas.SetHandle(WorkBitmapDC(FImage));
  return FCanvas;
}

// GdiFlush makes pending GDI drawing land in the DIB before raw access. A row out of range, or an
// empty image, gives nullptr.
uint8_t* TBitmap::ScanLine(int y) {
  if (FImage.Empty() || y < 0 || y >= Height()) return nullptr;
  GdiFlush();
  return FImage.ScanLine(y);
}

void TBitmap::SaveToFile(const std::string& path) const {
  const size_t pixelBytes = static_cast<size_t>(Width()) * static_cast<size_t>(Height()) * 4;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = Width();
  // A negative height marks the rows top-down, so the single copy from ScanLine(0) keeps their
  // order. 32-bit rows need no padding. For 3x2 pixels: 24 pixel bytes at offset 14+40=54, so the
  // file is 78 bytes.
  header.biHeight = -Height();
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  // The BMP file signature.
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(header);
  file.bfSize = static_cast<DWORD>(file.bfOffBits + pixelBytes);
  std::vector<uint8_t> bytes(file.bfSize);
  std::copy_n(reinterpret_cast<const uint8_t*>(&file), sizeof(file), bytes.begin());
  std::copy_n(reinterpret_cast<const uint8_t*>(&header), sizeof(header), bytes.begin() + sizeof(file));
  if (!FImage.Empty()) {
    GdiFlush();
    std::copy_n(FImage.ScanLine(0), pixelBytes, bytes.begin() + file.bfOffBits);
  }
  WriteFileBytes(path, bytes);
}
