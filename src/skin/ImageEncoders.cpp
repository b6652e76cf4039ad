// PNG files written from work bitmaps through libpng, for the tools and tests that make skins and
// pictures; the engine itself only reads images.
#include "skin/ImageEncoders.h"

#include <png.h>

#include <cstring>

std::vector<uint8_t> EncodePng(const uint32_t* Pixels, int32_t Width, int32_t Height) {
  if (!Pixels || Width <= 0 || Height <= 0) return {};
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(Width);
  image.height = static_cast<png_uint_32>(Height);
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB is B, G, R, A in memory
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, Pixels, 0, nullptr)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, Pixels, 0, nullptr)) return {};
  out.resize(size);
  return out;
}

std::vector<uint8_t> EncodePng(const TacWorkBitmap& Bitmap) {
  return EncodePng(Bitmap.Row(0), Bitmap.Width(), Bitmap.Height());
}
