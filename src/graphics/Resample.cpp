// Scaling of work bitmaps with a separable two-pass filter (weight tables kept for the few sizes a
// skin has), and scaled pieces of straight-alpha images drawn in place.
#include "graphics/Resample.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "graphics/BitmapCopy.h"
#include "graphics/ResampleFilters.h"
#include "graphics/ResampleRows.h"
#include "graphics/WorkBitmap.h"

namespace {
// For every output index, the source indices it reads and their 16.16 weights.
struct Contributors {
  std::vector<size_t> First;  // per output: start in Index/Weight; one extra entry marks the end
  std::vector<int32_t> Index;
  std::vector<int32_t> Weight;
};

int32_t MirrorIndex(int64_t j, int32_t size) {
  if (j < 0) j = -j;
  if (j >= size) j = 2 * int64_t{size} - 1 - j;
  // A wide kernel over a tiny source can reach past one reflection.
  return static_cast<int32_t>(std::clamp<int64_t>(j, 0, size - 1));
}

Contributors BuildContributors(int32_t srcSize, int32_t dstSize, const TacFilterKernel& kernel) {
  // Corner pixels map onto corner pixels; a single output pixel keeps the plain ratio.
  const double scale = dstSize > 1 ? double(dstSize - 1) / double(srcSize - 1) : double(dstSize) / double(srcSize);
  const double kernelScale = std::min(scale, 1.0);
  const double support = kernel.Support / kernelScale;
  Contributors c;
  c.First.reserve(static_cast<size_t>(dstSize) + 1);
  const double taps = std::min(2.0 * support + 2.0, 4096.0);
  c.Index.reserve(static_cast<size_t>(dstSize * taps));
  c.Weight.reserve(static_cast<size_t>(dstSize * taps));
  std::vector<double> weights;  // of one output index, each evaluated once
  for (int32_t i = 0; i < dstSize; ++i) {
    c.First.push_back(c.Index.size());
    const double center = i / scale;
    const auto left = static_cast<int64_t>(std::floor(center - support));
    const auto right = static_cast<int64_t>(std::ceil(center + support));
    // Sampled at a shrinking scale a kernel's weights need not add up to 1,
    // which would brighten or darken flat areas in stripes; they are divided
    // by their sum, which changes nothing where they already add up to 1.
    weights.clear();
    double sum = 0.0;
    for (int64_t j = left; j <= right; ++j) {
      weights.push_back(kernel.Weight((center - double(j)) * kernelScale) * kernelScale);
      sum += weights.back();
    }
    const double normal = sum > 0.0 ? 1.0 / sum : 1.0;
    const size_t first = c.Weight.size();
    int32_t fixedSum = 0;
    for (int64_t j = left; j <= right; ++j) {
      const auto fixed = static_cast<int32_t>(std::lround(weights[static_cast<size_t>(j - left)] * normal * 65536.0));
      if (fixed == 0) continue;
      c.Index.push_back(MirrorIndex(j, srcSize));
      c.Weight.push_back(fixed);
      fixedSum += fixed;
    }
    // What rounding lost goes to the largest weight, so a flat area keeps its value exactly.
    if (c.Weight.size() > first) {
      auto largest = std::max_element(c.Weight.begin() + static_cast<ptrdiff_t>(first), c.Weight.end());
      *largest += 65536 - fixedSum;
    }
  }
  c.First.push_back(c.Index.size());
  return c;
}

// A skin's elements come in a handful of sizes, so the tables of the last
// few scalings are kept; per thread, so that no caller needs a lock.
std::shared_ptr<const Contributors> ContributorsFor(int32_t srcSize, int32_t dstSize, const TacFilterKernel& kernel) {
  constexpr int32_t kLargestKept = 4096;
  constexpr size_t kTablesKept = 64;
  if (dstSize > kLargestKept || srcSize > kLargestKept)
    return std::make_shared<const Contributors>(BuildContributors(srcSize, dstSize, kernel));
  using Key = std::tuple<int32_t, int32_t, double (*)(double), double>;
  thread_local std::map<Key, std::shared_ptr<const Contributors>> kept;
  const Key key{srcSize, dstSize, kernel.Weight, kernel.Support};
  if (const auto it = kept.find(key); it != kept.end()) return it->second;
  if (kept.size() >= kTablesKept) kept.clear();
  return kept.emplace(key, std::make_shared<const Contributors>(BuildContributors(srcSize, dstSize, kernel)))
      .first->second;
}

void Resample(const TacWorkBitmap& src, TacWorkBitmap& dest, int32_t newWidth, int32_t newHeight,
              const TacFilterKernel& kernel, const TacResampleRows& rows) {
  const int32_t srcWidth = src.Width(), srcHeight = src.Height();
  const auto width = static_cast<size_t>(newWidth);

  // Horizontal pass into an intermediate of the new width and the old height.
  const auto acrossTable = ContributorsFor(srcWidth, newWidth, kernel);
  const Contributors& across = *acrossTable;
  const auto work = std::make_unique_for_overwrite<TacPixel[]>(width * static_cast<size_t>(srcHeight));
  for (int32_t y = 0; y < srcHeight; ++y)
    rows.Across(src.Row(y), work.get() + static_cast<size_t>(y) * width, width, across.First.data(),
                across.Index.data(), across.Weight.data());

  // Vertical pass: whole weighted rows are summed, which keeps memory access linear.
  const auto downTable = ContributorsFor(srcHeight, newHeight, kernel);
  const Contributors& down = *downTable;
  dest.SetSize(newWidth, newHeight);
  std::vector<int32_t> sums(width * 4);
  for (int32_t y = 0; y < newHeight; ++y) {
    const auto oy = static_cast<size_t>(y);
    const size_t first = down.First[oy], end = down.First[oy + 1];
    if (first == end) std::fill(sums.begin(), sums.end(), 0);
    for (size_t k = first; k < end; ++k)
      (k == first ? rows.StartRow : rows.AddRow)(sums.data(), work.get() + static_cast<size_t>(down.Index[k]) * width,
                                                 width, down.Weight[k]);
    rows.PackRow(dest.Row(y), sums.data(), width);
  }
}

// Nearest-pixel scaling of a part of Src, as a colour-on-colour stretch does.
void StretchNearest(const TacWorkBitmap& src, const TRect& part, TacWorkBitmap& out) {
  for (int32_t y = 0; y < out.Height(); ++y) {
    const TacPixel* in = src.Row(part.Top + static_cast<int32_t>(int64_t{y} * part.Height() / out.Height()));
    TacPixel* row = out.Row(y);
    for (int32_t x = 0; x < out.Width(); ++x)
      row[x] = in[part.Left + static_cast<int32_t>(int64_t{x} * part.Width() / out.Width())];
  }
}

// Larger requests are mistakes that would only exhaust memory.
constexpr int32_t kMaxStretchSide = 32767;
}  // namespace

void ResampleBitmap(const TacWorkBitmap& src, TacWorkBitmap& dest, int32_t newWidth, int32_t newHeight,
                    TacResampleFilter filter) {
  ResampleBitmapWith(src, dest, newWidth, newHeight, filter, FastestResampleRows());
}

void ResampleBitmapWith(const TacWorkBitmap& src, TacWorkBitmap& dest, int32_t newWidth, int32_t newHeight,
                        TacResampleFilter filter, const TacResampleRows& rows) {
  const TacFilterKernel kernel = FilterKernel(filter);
  if (!kernel.Weight || src.Width() < 2 || src.Height() < 2 || newWidth < 1 || newHeight < 1) return;
  if (&src == &dest) {
    TacWorkBitmap copy;
    copy.Assign(src);
    ResampleBitmapWith(copy, dest, newWidth, newHeight, filter, rows);
    return;
  }
  if (newWidth == src.Width() && newHeight == src.Height()) {
    dest.Assign(src);
    return;
  }
  Resample(src, dest, newWidth, newHeight, kernel, rows);
}

std::unique_ptr<TacWorkBitmap> ScaleAlphaPiece(const TacWorkBitmap& src, const TRect& srcRect, int32_t destWidth,
                                               int32_t destHeight) {
  if (destWidth < 1 || destHeight < 1 || destWidth > kMaxStretchSide || destHeight > kMaxStretchSide) return nullptr;
  if (!src.BoundsRect().Contains(srcRect.Left, srcRect.Top)) return nullptr;
  const TRect part{srcRect.Left, srcRect.Top, std::min(srcRect.Right, src.Width()), std::min(srcRect.Bottom, src.Height())};
  if (part.IsEmpty()) return nullptr;

  auto scaled = std::make_unique<TacWorkBitmap>(destWidth, destHeight, TacWorkBitmap::InMemory{});
  const bool filtered = part.Left == 0 && part.Top == 0 && part.Width() >= 2 && part.Height() >= 2;
  if (filtered && part == src.BoundsRect()) {
    ResampleBitmap(src, *scaled, destWidth, destHeight, rfMitchell);
  } else if (filtered) {
    TacWorkBitmap piece(part.Width(), part.Height(), TacWorkBitmap::InMemory{});
    for (int32_t y = 0; y < part.Height(); ++y) std::copy_n(src.Row(y), part.Width(), piece.Row(y));
    ResampleBitmap(piece, *scaled, destWidth, destHeight, rfMitchell);
  } else {
    StretchNearest(src, part, *scaled);
  }
  return scaled;
}

void StretchAlphaImage(TacWorkBitmap& dest, int32_t destX, int32_t destY, int32_t opacity, const TRect& srcRect,
                       const TacWorkBitmap& src, int32_t destWidth, int32_t destHeight) {
  if (!dest.BoundsRect().Contains(destX, destY)) return;
  if (const auto scaled = ScaleAlphaPiece(src, srcRect, destWidth, destHeight))
    DrawScaledPiece(dest, {destX, destY}, *scaled, opacity);
}

void DrawScaledPiece(TacWorkBitmap& dest, TPoint destPoint, const TacWorkBitmap& piece, int32_t opacity) {
  if (!dest.BoundsRect().Contains(destPoint.X, destPoint.Y) || piece.Empty()) return;
  DrawAlphaImage(dest, piece, {0, 0, piece.Width() - 1, piece.Height() - 1}, opacity, destPoint);
}
