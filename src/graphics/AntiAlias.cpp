// The built-in anti-aliasing rasteriser for the few shapes the skin painter needs (discs and stroked
// round rectangles), sampling 8 x 8 points per pixel.
#include "graphics/AntiAlias.h"

#include <algorithm>
#include <cmath>

#include "graphics/PixelMath.h"
#include "graphics/WorkBitmap.h"

namespace {
// 8 × 8 gives 64 samples per pixel, so coverage has 65 levels from none to full.
constexpr int kSamples = 8;

// Calls Inside(x, y) at kSamples x kSamples points of the pixel and composes
// Color over it by the share that answered true.
template <typename Inside>
void CoverPixel(TacWorkBitmap& bitmap, int32_t x, int32_t y, TacPixel color, Inside inside) {
  // Each sample sits at the centre of its sub-cell, at offsets (sx + 0.5) / 8 within the pixel.
  int hits = 0;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx)
      hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
  if (hits == 0) return;
  // The result is rounded to nearest. Alpha 255 with 32 hits gives (255 × 32 + 32) / 64 = 128.
  const uint32_t alpha = (Alpha(color) * static_cast<uint32_t>(hits) + kSamples * kSamples / 2) / (kSamples * kSamples);
  TacPixel& d = bitmap.Row(y)[x];
  // No bounds check is made here; callers keep x and y inside the bitmap through FloorIn and
  // CeilIn.
  d = ComposeOver(d, WithAlpha(color, alpha));
}

// These clamp the pixel range to [0, limit]. For example, a shape spanning -2.5..3.2 on a 10-wide
// bitmap visits columns 0 to 3.
int32_t FloorIn(double v, int32_t limit) { return static_cast<int32_t>(std::clamp(std::floor(v), 0.0, double(limit))); }
int32_t CeilIn(double v, int32_t limit) { return static_cast<int32_t>(std::clamp(std::ceil(v), 0.0, double(limit))); }

// The radii run top-left, top-right, bottom-left, bottom-right, matching the corner centres in
// Contains.
struct RoundRect {
  TacRectF R;
  std::array<double, 4> Radii;

  bool Empty() const { return R.Right <= R.Left || R.Bottom <= R.Top; }
  bool Contains(double x, double y) const {
    // The rectangle is half-open: the right and bottom edges are outside.
    if (x < R.Left || x >= R.Right || y < R.Top || y >= R.Bottom) return false;
    const double cx[4] = {R.Left + Radii[0], R.Right - Radii[1], R.Left + Radii[2], R.Right - Radii[3]};
    const double cy[4] = {R.Top + Radii[0], R.Top + Radii[1], R.Bottom - Radii[2], R.Bottom - Radii[3]};
    for (size_t i = 0; i < 4; ++i) {
      const double r = Radii[i];
      if (r <= 0) continue;
      const bool left = i % 2 == 0, top = i < 2;
      // Only points in a corner's square, beyond its arc centre on both axes, are tested against
      // that corner's circle.
      if ((left ? x < cx[i] : x > cx[i]) && (top ? y < cy[i] : y > cy[i])) {
        const double dx = x - cx[i], dy = y - cy[i];
        if (dx * dx + dy * dy > r * r) return false;
      }
    }
    return true;
  }
  double MaxRadius() const { return *std::max_element(Radii.begin(), Radii.end()); }
};

// Radii larger than half the side they sit on cannot be drawn.
RoundRect Limited(const TacRectF& rect, std::array<double, 4> radii) {
  // Radii are capped at half the shorter side, so a 10 × 4 rectangle allows radii of at most 2.
  const double limit = std::max(0.0, std::min(rect.Right - rect.Left, rect.Bottom - rect.Top) / 2);
  for (double& r : radii) r = std::clamp(r, 0.0, limit);
  return {rect, radii};
}

class PortablePainter final : public TacAntiAliasPainter {
 public:
  void FillEllipse(TacWorkBitmap& bitmap, const TacRectF& b, TacPixel color) const override {
    const double rx = (b.Right - b.Left) / 2, ry = (b.Bottom - b.Top) / 2;
    if (rx <= 0 || ry <= 0) return;
    const double cx = b.Left + rx, cy = b.Top + ry;
    auto inside = [&](double x, double y) {
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      return u * u + v * v <= 1.0;
    };
    // Only pixels of the clamped bounding box are sampled.
    for (int32_t y = FloorIn(b.Top, bitmap.Height()); y < CeilIn(b.Bottom, bitmap.Height()); ++y)
      for (int32_t x = FloorIn(b.Left, bitmap.Width()); x < CeilIn(b.Right, bitmap.Width()); ++x)
        CoverPixel(bitmap, x, y, color, inside);
  }

  void StrokeRoundRect(TacWorkBitmap& bitmap, const TacRoundRectPath& path, double width,
                       TacPixel color) const override {
    if (width <= 0) return;
    const RoundRect centre = Limited(path.Rect, path.Radii);
    // A zero-size rectangle is still stroked, like a line; only a negative size is skipped.
    if (centre.R.Right < centre.R.Left || centre.R.Bottom < centre.R.Top) return;
    const double h = width / 2;
    RoundRect outer{{centre.R.Left - h, centre.R.Top - h, centre.R.Right + h, centre.R.Bottom + h}, {}};
    RoundRect inner{{centre.R.Left + h, centre.R.Top + h, centre.R.Right - h, centre.R.Bottom - h}, {}};
    for (size_t i = 0; i < 4; ++i) {
      const double r = centre.Radii[i];
      // Radius 4 with width 2 gives an outer radius of 5 and an inner radius of 3. Square corners
      // stay square outside, because only rounded corners grow.
      outer.Radii[i] = r > 0 ? r + h : 0;
      inner.Radii[i] = std::max(0.0, r - h);
    }
    // When the width covers the whole rectangle, the inner shape is empty and the outer shape is
    // filled solid.
    auto inside = [&](double x, double y) { return outer.Contains(x, y) && (inner.Empty() || !inner.Contains(x, y)); };
    // Only the band between the outer edge and the inner shape's straight parts is visited.
    const double innerReach = inner.Empty() ? 0 : inner.MaxRadius() + 1;
    const int32_t w = bitmap.Width(), hgt = bitmap.Height();
    const int32_t left = FloorIn(outer.R.Left, w), right = CeilIn(outer.R.Right, w);
    for (int32_t y = FloorIn(outer.R.Top, hgt); y < CeilIn(outer.R.Bottom, hgt); ++y) {
      // Rows that lie wholly beside the inner shape's straight sides skip the pixels between its
      // left and right edges, since every sample there falls inside the inner shape.
      const bool besideInner = !inner.Empty() && y >= inner.R.Top + innerReach && y + 1 <= inner.R.Bottom - innerReach;
      if (!besideInner) {
        for (int32_t x = left; x < right; ++x) CoverPixel(bitmap, x, y, color, inside);
        continue;
      }
      // Taking the ceiling of the inner left edge and the floor of the inner right edge keeps the
      // partly covered pixels at each edge in the scan.
      const int32_t leftEnd = std::min(right, CeilIn(inner.R.Left, w));
      const int32_t rightStart = std::max(leftEnd, FloorIn(inner.R.Right, w));
      for (int32_t x = left; x < leftEnd; ++x) CoverPixel(bitmap, x, y, color, inside);
      for (int32_t x = rightStart; x < right; ++x) CoverPixel(bitmap, x, y, color, inside);
    }
  }
};
}  // namespace

// A single stateless painter is shared by every caller.
const TacAntiAliasPainter& PortableAntiAliasPainter() {
  static const PortablePainter painter;
  return painter;
}
