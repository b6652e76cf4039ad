// The AVX2 form of resampling's inner loops, giving the same bytes as the plain form.
#include <immintrin.h>

#include "graphics/ResampleRows.h"

// Each pixel's four bytes widen to four 32-bit lanes in channel order, the
// order of the plain loops' sums; integer sums do not depend on the order in
// which they are added, so the bytes come out the same.
namespace {
#define ACS_AVX2 __attribute__((target("avx2")))

ACS_AVX2 __m128i Widen(TacPixel p) { return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(p))); }

// Four pixels' sums down to bytes: shifted, then saturated through 16 bits,
// which holds every value a sum of weights near 1 can give.
ACS_AVX2 __m128i PackFour(__m128i a, __m128i b, __m128i c, __m128i d) {
  const __m128i low = _mm_packs_epi32(_mm_srai_epi32(a, 16), _mm_srai_epi32(b, 16));
  const __m128i high = _mm_packs_epi32(_mm_srai_epi32(c, 16), _mm_srai_epi32(d, 16));
  return _mm_packus_epi16(low, high);
}

// Taps two at a time: the pair's pixels side by side in one register, each
// under its own weight, the halves added at the end.
ACS_AVX2 inline __attribute__((always_inline)) __m128i SumAcross(const TacPixel* row, size_t from, size_t to,
                                                                 const int32_t* index, const int32_t* weight) {
  const __m256i spread = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
  __m256i pairs = _mm256_setzero_si256();
  size_t k = from;
  for (; k + 2 <= to; k += 2) {
    const __m128i two = _mm_insert_epi32(_mm_cvtsi32_si128(static_cast<int>(row[index[k]])),
                                         static_cast<int>(row[index[k + 1]]), 1);
    const __m256i weights = _mm256_permutevar8x32_epi32(
        _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(weight + k))), spread);
    pairs = _mm256_add_epi32(pairs, _mm256_mullo_epi32(_mm256_cvtepu8_epi32(two), weights));
  }
  __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
  if (k < to) sum = _mm_add_epi32(sum, _mm_mullo_epi32(Widen(row[index[k]]), _mm_set1_epi32(weight[k])));
  return sum;
}

ACS_AVX2 void Across(const TacPixel* row, TacPixel* out, size_t width, const size_t* first, const int32_t* index,
                     const int32_t* weight) {
  size_t x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i a = SumAcross(row, first[x], first[x + 1], index, weight);
    const __m128i b = SumAcross(row, first[x + 1], first[x + 2], index, weight);
    const __m128i c = SumAcross(row, first[x + 2], first[x + 3], index, weight);
    const __m128i d = SumAcross(row, first[x + 3], first[x + 4], index, weight);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), PackFour(a, b, c, d));
  }
  for (; x < width; ++x) {
    const __m128i s = SumAcross(row, first[x], first[x + 1], index, weight);
    out[x] = static_cast<TacPixel>(_mm_cvtsi128_si32(PackFour(s, s, s, s)));
  }
}

// Sums of a row of In x Weight, added to what Sums holds or in place of it.
template <bool Add>
ACS_AVX2 void WeighRow(int32_t* sums, const TacPixel* in, size_t width, int32_t weight) {
  const __m256i w = _mm256_set1_epi32(weight);
  size_t x = 0;
  for (; x + 2 <= width; x += 2) {
    const __m256i pixels = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + x)));
    __m256i* at = reinterpret_cast<__m256i*>(sums + x * 4);
    const __m256i weighed = _mm256_mullo_epi32(pixels, w);
    _mm256_storeu_si256(at, Add ? _mm256_add_epi32(_mm256_loadu_si256(at), weighed) : weighed);
  }
  if (x < width) {
    __m128i* at = reinterpret_cast<__m128i*>(sums + x * 4);
    const __m128i weighed = _mm_mullo_epi32(Widen(in[x]), _mm_set1_epi32(weight));
    _mm_storeu_si128(at, Add ? _mm_add_epi32(_mm_loadu_si128(at), weighed) : weighed);
  }
}

ACS_AVX2 __m128i SumsOf(const int32_t* sums, size_t x) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + x * 4));
}

ACS_AVX2 void PackRow(TacPixel* out, const int32_t* sums, size_t width) {
  size_t x = 0;
  for (; x + 4 <= width; x += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                     PackFour(SumsOf(sums, x), SumsOf(sums, x + 1), SumsOf(sums, x + 2), SumsOf(sums, x + 3)));
  for (; x < width; ++x) {
    const __m128i s = SumsOf(sums, x);
    out[x] = static_cast<TacPixel>(_mm_cvtsi128_si32(PackFour(s, s, s, s)));
  }
}
#undef ACS_AVX2
}  // namespace

const TacResampleRows& Avx2ResampleRows() {
  static const TacResampleRows rows{Across, WeighRow<false>, WeighRow<true>, PackRow};
  return rows;
}
