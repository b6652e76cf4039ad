// The plain form of resampling's inner loops (weighted sums across a row, rows summed down, sums
// packed into pixels), and the choice of the fastest form.
#include "graphics/ResampleRows.h"

#include <algorithm>

#include "graphics/CpuFeatures.h"
#include "graphics/PixelMath.h"

namespace {
// Channels sit in the order blue, green, red, alpha. Weights are 16.16 fixed point, so a weight of
// 32768 (one half) on a value of 200 adds 6,553,600.
void AddWeighted(int32_t sum[4], TacPixel p, int32_t weight) {
  sum[0] += static_cast<int32_t>(Blue(p)) * weight;
  sum[1] += static_cast<int32_t>(Green(p)) * weight;
  sum[2] += static_cast<int32_t>(Red(p)) * weight;
  sum[3] += static_cast<int32_t>(Alpha(p)) * weight;
}

TacPixel PackSums(const int32_t sum[4]) {
  // Shifting right by 16 drops the fraction, so 200 × 65536 + 32768 packs to 200. Filters with
  // negative lobes can push a sum outside 0..255; ClampByte holds it there.
  return MakePixel(ClampByte(sum[2] >> 16), ClampByte(sum[1] >> 16), ClampByte(sum[0] >> 16), ClampByte(sum[3] >> 16));
}

void Across(const TacPixel* row, TacPixel* out, size_t width, const size_t* first, const int32_t* index,
            const int32_t* weight) {
  for (size_t x = 0; x < width; ++x) {
    int32_t sum[4] = {0, 0, 0, 0};
    // First has width + 1 entries. The taps of output x are the indices first[x] up to first[x +
    // 1] - 1.
    for (size_t k = first[x]; k < first[x + 1]; ++k) AddWeighted(sum, row[index[k]], weight[k]);
    out[x] = PackSums(sum);
  }
}

void StartRow(int32_t* sums, const TacPixel* in, size_t width, int32_t weight) {
  // StartRow overwrites the sums, so the first source row needs no separate clearing pass; AddRow
  // then adds each later row on top.
  std::fill_n(sums, width * 4, 0);
  for (size_t x = 0; x < width; ++x) AddWeighted(sums + x * 4, in[x], weight);
}

void AddRow(int32_t* sums, const TacPixel* in, size_t width, int32_t weight) {
  for (size_t x = 0; x < width; ++x) AddWeighted(sums + x * 4, in[x], weight);
}

void PackRow(TacPixel* out, const int32_t* sums, size_t width) {
  for (size_t x = 0; x < width; ++x) out[x] = PackSums(sums + x * 4);
}
}  // namespace

const TacResampleRows& PlainResampleRows() {
  static const TacResampleRows rows{Across, StartRow, AddRow, PackRow};
  return rows;
}

const TacResampleRows& FastestResampleRows() {
  // The static is set on the first call only, so the processor check runs once and later calls
  // return the same table.
  static const TacResampleRows& rows = HasAvx2() ? Avx2ResampleRows() : PlainResampleRows();
  return rows;
}
