// The resampling kernels by filter number (box, triangle, Hermite, bell, B-spline, Lanczos,
// Mitchell) and how far each reaches.
#include "graphics/ResampleFilters.h"

#include <cmath>
#include <numbers>

namespace {
// Half-open on purpose: -0.5 is out and 0.5 is in, so a point exactly midway between two pixels
// counts for one of them only; FilterKernel gives a reach of 0.51 so that 0.5 stays in range.
double Box(double x) { return x > -0.5 && x <= 0.5 ? 1.0 : 0.0; }

double Triangle(double x) {
  x = std::abs(x);
  return x < 1.0 ? 1.0 - x : 0.0;
}

double Hermite(double x) {
  x = std::abs(x);
  // The cubic (2x - 3)x² + 1 is 1 at 0 and 0 at 1, with zero slope at both ends; at x = 0.5 it
  // gives -2 × 0.25 + 1 = 0.5.
  return x < 1.0 ? (2.0 * x - 3.0) * x * x + 1.0 : 0.0;
}

double Bell(double x) {
  x = std::abs(x);
  if (x < 0.5) return 0.75 - x * x;
  // The two quadratic pieces meet at 0.5: 0.75 - 0.25 = 0.5 and 0.5 × (0.5 - 1.5)² = 0.5.
  if (x < 1.5) {
    x -= 1.5;
    return 0.5 * x * x;
  }
  return 0.0;
}

double BSpline(double x) {
  x = std::abs(x);
  // Gives 2/3 at 0, and both pieces give 1/6 at 1, so the curve is continuous.
  if (x < 1.0) return 0.5 * x * x * x - x * x + 2.0 / 3.0;
  if (x < 2.0) {
    x = 2.0 - x;
    return x * x * x / 6.0;
  }
  return 0.0;
}

double SinC(double x) {
  // Guards the 0/0 at the centre, where the limit is 1.
  if (x == 0.0) return 1.0;
  x *= std::numbers::pi;
  return std::sin(x) / x;
}

double Lanczos3(double x) {
  x = std::abs(x);
  return x < 3.0 ? SinC(x) * SinC(x / 3.0) : 0.0;
}

double Mitchell(double x) {
  // With B = C = 1/3, the value at 0 is (6 - 2/3)/6 = 8/9 and at 1 it is 1/18.
  constexpr double B = 1.0 / 3.0, C = 1.0 / 3.0;
  x = std::abs(x);
  const double xx = x * x;
  if (x < 1.0)
    return ((12.0 - 9.0 * B - 6.0 * C) * xx * x + (-18.0 + 12.0 * B + 6.0 * C) * xx + (6.0 - 2.0 * B)) / 6.0;
  if (x < 2.0)
    return ((-B - 6.0 * C) * xx * x + (6.0 * B + 30.0 * C) * xx + (-12.0 * B - 48.0 * C) * x + (8.0 * B + 24.0 * C)) /
           6.0;
  return 0.0;
}
}  // namespace

TacFilterKernel FilterKernel(TacResampleFilter filter) {
  switch (filter) {
    case rfBox: return {Box, 0.51};
    case rfTriangle: return {Triangle, 1.0};
    case rfHermite: return {Hermite, 1.0};
    case rfBell: return {Bell, 1.5};
    case rfBSpline: return {BSpline, 2.0};
    case rfLanczos: return {Lanczos3, 3.0};
    case rfMitchell: return {Mitchell, 2.0};
  }
  // An unknown filter number gives no function and a reach of 0.
  return {nullptr, 0.0};
}
