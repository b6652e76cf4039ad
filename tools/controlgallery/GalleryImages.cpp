/*
 * Draws the gallery's small antialiased glyphs and loads them into an image list in a fixed index
 * order. Each shape function gives a coverage for a pixel centre from a signed distance to its
 * edge. Glyph turns that coverage into the alpha of one flat colour.
 */
#include "GalleryImages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "graphics/Color.h"

namespace {

constexpr int32_t kSide = 16;

// A glyph whose coverage at a pixel centre (0 to 1) comes from Shape, in Rgb.
std::unique_ptr<TacWorkBitmap> Glyph(uint32_t Rgb, const std::function<double(double x, double y)>& Shape) {
  auto image = NewWorkBitmap(kSide, kSide);
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) {
      // Sampling takes the pixel centre. For example, Disc at pixel (8, 1) has centre (8.5, 1.5),
      // about 6.519 from (8, 8). That is -0.019 past the edge, which gives coverage 0.519 and
      // alpha 132.
      const double coverage = std::clamp(Shape(x + 0.5, y + 0.5), 0.0, 1.0);
      image->SetPixel(x, y, MakePixel((Rgb >> 16) & 0xFF, (Rgb >> 8) & 0xFF, Rgb & 0xFF,
                                     static_cast<uint32_t>(std::lround(coverage * 255))));
    }
  return image;
}

// Coverage of a shape from the signed distance to its edge (inside negative).
double Edge(double distance) { return 0.5 - distance; }

double Disc(double x, double y) { return Edge(std::hypot(x - 8, y - 8) - 6.5); }
double Square(double x, double y) { return Edge(std::max(std::abs(x - 8), std::abs(y - 8)) - 6); }
double Diamond(double x, double y) { return Edge((std::abs(x - 8) + std::abs(y - 8) - 7) / std::sqrt(2.0)); }
double Arrow(double x, double y) {
  // The shaft is x 2 to 10 and y 6 to 10. The head is a triangle with its base at x 8 and its tip
  // at x 14, and taking the minimum joins the two.
  const double shaft = std::max(std::abs(y - 8) - 2, std::max(2 - x, x - 10));
  const double head = std::max(x - 14 + std::abs(y - 8), 8 - x);
  return Edge(std::min(shaft, head));
}

}  // namespace

void FillGalleryImages(TCustomImageList& List) {
  List.SetSize(kSide, kSide);
  // Clearing first makes the glyphs take indices 0 to 6 each time the list is filled.
  List.Clear();
  List.Add(*Glyph(0x2E9E44, Disc));
  List.Add(*Glyph(0x5CD36F, Disc));
  List.Add(*Glyph(0x1B6B2C, Disc));
  List.Add(*Glyph(0x9A9A9A, Disc));
  List.Add(*Glyph(0x2F6FD6, Square));
  List.Add(*Glyph(0xE8871E, Diamond));
  List.Add(*Glyph(0x2E9E44, Arrow));
}
