/*
 * Draws anti-aliased shapes from signed distances, which are negative inside a shape. Each public
 * drawing function passes a bounding box and a coverage lambda to Rasterize. Rasterize samples
 * every pixel centre in that box, padded by a pixel and clipped to the raster, and blends the
 * paint evaluated at the centre's row. Coverage turns a distance into a ramp one pixel wide.
 * Strokes subtract two ramps, shifted by the stroke width, so that only a band remains.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// A distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

template <typename DistanceAt>
void Rasterize(Raster& r, float left, float top, float right, float bottom, DistanceAt distance, const Paint& paint) {
  // The extra pixel on each side catches the half-covered fringe just outside the nominal bounds.
  const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
  const int x1 = std::min(r.Width(), static_cast<int>(std::ceil(right)) + 1);
  const int y1 = std::min(r.Height(), static_cast<int>(std::ceil(bottom)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float cx = static_cast<float>(x) + 0.5f;
      const float cy = static_cast<float>(y) + 0.5f;
      const float coverage = distance(cx, cy);
      if (coverage > 0) r.Blend(x, y, paint.At(cy), coverage);
    }
}

float SegmentDistance(Point a, Point b, float x, float y) {
  const float dx = b.X - a.X;
  const float dy = b.Y - a.Y;
  const float lengthSquared = dx * dx + dy * dy;
  // t is where the point projects onto the segment. A zero-length segment uses t 0, which makes
  // this the distance to a point.
  float t = lengthSquared > 0 ? ((x - a.X) * dx + (y - a.Y) * dy) / lengthSquared : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(x - (a.X + t * dx), y - (a.Y + t * dy));
}

}  // namespace

Colour Paint::At(float y) const {
  // Y1 not above Y0 means a flat paint; Flat sets both to 0, so Top is returned.
  if (Y1 <= Y0) return Top;
  // With Y0 10 and Y1 20, row 15 gives t 0.5, halfway between Top and Bottom.
  return Mix(Top, Bottom, std::clamp((y - Y0) / (Y1 - Y0), 0.0f, 1.0f));
}

Paint Flat(Colour c) { return Paint{c, c, 0, 0}; }

Paint Vertical(Colour top, Colour bottom, float y0, float y1) { return Paint{top, bottom, y0, y1}; }

// The quadrant of the point picks the corner radius, which is clamped to half the box's shorter
// side. For a box 0..10 with radius 0 and the point (5,5), qx = qy = -5, the outside part is 0,
// and the distance is -5.
float RoundBoxDistance(const Box& box, const Radii& radii, float x, float y) {
  const float cx = (box.L + box.R) / 2;
  const float cy = (box.T + box.B) / 2;
  const bool left = x < cx;
  const bool top = y < cy;
  float radius = top ? (left ? radii.TopLeft : radii.TopRight) : (left ? radii.BottomLeft : radii.BottomRight);
  radius = std::clamp(radius, 0.0f, std::min(box.Width(), box.Height()) / 2);
  const float qx = std::abs(x - cx) - box.Width() / 2 + radius;
  const float qy = std::abs(y - cy) - box.Height() / 2 + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

void FillRoundBox(Raster& r, const Box& box, const Radii& radii, const Paint& paint) {
  Rasterize(
      r, box.L, box.T, box.R, box.B,
      [&](float x, float y) { return Coverage(RoundBoxDistance(box, radii, x, y)); }, paint);
}

void StrokeRoundBox(Raster& r, const Box& box, const Radii& radii, float width, Colour c) {
  StrokeRoundBox(r, box, radii, width, Flat(c));
}

void StrokeRoundBox(Raster& r, const Box& box, const Radii& radii, float width, const Paint& paint) {
  Rasterize(
      r, box.L, box.T, box.R, box.B,
      [&](float x, float y) {
        const float d = RoundBoxDistance(box, radii, x, y);
        // The band keeps pixels near the outline: with width 1, d = -0.5 gives 1 - 0 = 1, while d
        // = -1.5 gives 1 - 1 = 0.
        return Coverage(d) - Coverage(d + width);
      },
      paint);
}

void StrokePolyline(Raster& r, std::span<const Point> points, float width, Colour c) {
  if (points.empty()) return;
  float left = points[0].X, right = points[0].X, top = points[0].Y, bottom = points[0].Y;
  for (const Point& p : points) {
    left = std::min(left, p.X);
    right = std::max(right, p.X);
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  // Padding by the full width more than covers the half-width a stroke reaches beyond its points.
  const float pad = width;
  Rasterize(
      r, left - pad, top - pad, right + pad, bottom + pad,
      [&](float x, float y) {
        // Starting from the degenerate segment at the first point lets a single point draw as a
        // round dot.
        float d = SegmentDistance(points[0], points[0], x, y);
        for (size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(points[i - 1], points[i], x, y));
        // The outline lies width/2 from the centre line.
        return Coverage(d - width / 2);
      },
      Flat(c));
}

void FillCircle(Raster& r, Point centre, float radius, Colour c) {
  Rasterize(
      r, centre.X - radius, centre.Y - radius, centre.X + radius, centre.Y + radius,
      [&](float x, float y) { return Coverage(std::hypot(x - centre.X, y - centre.Y) - radius); }, Flat(c));
}

// The band lies inside the circle, so the circle's own bounding box is enough.
void StrokeCircle(Raster& r, Point centre, float radius, float width, Colour c) {
  Rasterize(
      r, centre.X - radius, centre.Y - radius, centre.X + radius, centre.Y + radius,
      [&](float x, float y) {
        const float d = std::hypot(x - centre.X, y - centre.Y) - radius;
        return Coverage(d) - Coverage(d + width);
      },
      Flat(c));
}
