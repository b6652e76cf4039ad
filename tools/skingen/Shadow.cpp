/*
 * Makes a soft shadow from a shape's coverage. DropShadow takes the alpha of every pixel and blurs
 * it with a separable Gaussian: a horizontal BlurPass first, then a vertical one, sharing one
 * normalised kernel. It then paints the given colour with its alpha scaled by the blurred
 * coverage. The output has the input's size, so any blur that would spread past the edges is cut
 * off.
 */
#include "Shadow.h"

#include <cmath>
#include <vector>

namespace {

std::vector<float> GaussianKernel(float sigma) {
  // The kernel reaches three standard deviations: sigma 1.5 gives radius 5 and 11 taps.
  const int radius = static_cast<int>(std::ceil(sigma * 3));
  std::vector<float> kernel(static_cast<size_t>(2 * radius + 1));
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    const float v = std::exp(-static_cast<float>(i * i) / (2 * sigma * sigma));
    kernel[static_cast<size_t>(i + radius)] = v;
    sum += v;
  }
  // Normalising makes the taps sum to 1, so a fully covered interior keeps alpha 1.
  for (float& v : kernel) v /= sum;
  return kernel;
}

// One pass of the separable blur; `step` walks along a row (1) or a column (width).
std::vector<float> BlurPass(const std::vector<float>& in, int width, int height, bool horizontal,
                            const std::vector<float>& kernel) {
  const int radius = static_cast<int>(kernel.size() / 2);
  std::vector<float> out(in.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float sum = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int sx = horizontal ? x + k : x;
        const int sy = horizontal ? y : y + k;
        // Samples outside the picture add nothing, and the sum is not renormalised, so coverage
        // fades towards the image edges as if transparent pixels lay beyond them.
        if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
        sum += in[static_cast<size_t>(sy) * width + sx] * kernel[static_cast<size_t>(k + radius)];
      }
      out[static_cast<size_t>(y) * width + x] = sum;
    }
  return out;
}

}  // namespace

Raster DropShadow(const Raster& shape, float sigma, Colour colour) {
  const int w = shape.Width();
  const int h = shape.Height();
  std::vector<float> alpha(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = shape.Pixel(x, y).A;
  // No blur leaves a hard-edged shadow, as a skin without soft edges wants.
  if (sigma > 0) {
    const std::vector<float> kernel = GaussianKernel(sigma);
    // Two one-dimensional passes give the same result as a two-dimensional Gaussian, at 2(2r+1)
    // taps per pixel instead of (2r+1)².
    alpha = BlurPass(BlurPass(alpha, w, h, true, kernel), w, h, false, kernel);
  }
  Raster out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.SetPixel(x, y, WithAlpha(colour, colour.A * alpha[static_cast<size_t>(y) * w + x]));
  return out;
}
