// The 32-bit work bitmap every painter draws into: top-down straight-alpha pixels in the platform's
// storage, or in plain memory for intermediates that need no system bitmap.
#include "graphics/WorkBitmap.h"

#include <algorithm>
#include <cstring>

// Takes the platform storage path, because FInMemory keeps its default of false.
TacWorkBitmap::TacWorkBitmap(int32_t width, int32_t height) { SetSize(width, height); }

TacWorkBitmap::TacWorkBitmap(int32_t width, int32_t height, InMemory) : FInMemory(true) { SetSize(width, height); }

void TacWorkBitmap::SetSize(int32_t width, int32_t height) {
  // All old backing is released before anything new is allocated, so only one of FStorage and
  // FMemory is ever held at a time.
  FStorage.reset();
  FMemory.reset();
  FBits = nullptr;
  if (width <= 0 || height <= 0) {
    FWidth = FHeight = 0;
    return;
  }
  if (FInMemory) {
    // The array form of make_unique value-initialises the pixels, so a new in-memory bitmap starts
    // all zero, like platform storage does.
    FMemory = std::make_unique<TacPixel[]>(static_cast<size_t>(width) * static_cast<size_t>(height));
    FBits = FMemory.get();
  } else {
    TacPixel* bits = nullptr;
    // CreateBitmapStorage reports the pixel address through the reference argument bits.
    FStorage.reset(CreateBitmapStorage(width, height, bits));
    FBits = bits;
  }
  FWidth = width;
  FHeight = height;
}

void TacWorkBitmap::Fill(TacPixel value) {
  // On an empty bitmap FHeight is 0, so the loop does nothing.
  for (int32_t y = 0; y < FHeight; ++y) std::fill_n(Row(y), FWidth, value);
}

void TacWorkBitmap::Assign(const TacWorkBitmap& source) {
  // Without this check, SetSize would free this bitmap's pixels before they are copied.
  if (&source == this) return;
  SetSize(source.Width(), source.Height());
  // Both bitmaps have a stride of exactly FWidth × 4 bytes, so each row is copied in a single
  // memcpy.
  for (int32_t y = 0; y < FHeight; ++y) std::memcpy(Row(y), source.Row(y), static_cast<size_t>(FWidth) * 4);
}

std::unique_ptr<TacWorkBitmap> NewWorkBitmap(int32_t width, int32_t height) {
  return std::make_unique<TacWorkBitmap>(width, height);
}
std::unique_ptr<TacWorkBitmap> NewWorkBitmap(const TRect& rect) { return NewWorkBitmap(rect.Width(), rect.Height()); }
std::unique_ptr<TacWorkBitmap> NewWorkBitmap(const TSize& size) { return NewWorkBitmap(size.cx, size.cy); }
std::unique_ptr<TacWorkBitmap> NewWorkBitmap(const TacWorkBitmap& sizeOf) {
  return NewWorkBitmap(sizeOf.Width(), sizeOf.Height());
}
