#include <immintrin.h>

#include "graphics/AlphaRows.h"

namespace {
// Four pixels widened to 16-bit lanes, drawn as DrawAlphaRowPlain draws them.
__attribute__((target("avx2"))) __m256i DrawFour(__m256i sl, __m256i dl, __m256i opacity, bool faded) {
  // Each pixel's alpha into its four lanes: bytes 6 and 14 of every 128-bit half.
  const __m256i spread = _mm256_setr_epi8(6, -1, 6, -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1,  //
                                          6, -1, 6, -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1);
  __m256i a = _mm256_shuffle_epi8(sl, spread);
  if (faded) a = _mm256_srli_epi16(_mm256_mullo_epi16(a, opacity), 8);
  // Lanes 3 and 7 of each half are the alpha lanes.
  const __m256i sw = _mm256_blend_epi16(sl, a, 0x88);
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(256), a);
  // At most 255 x 256: the sums stay within 16 bits.
  const __m256i mixed = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, sw), _mm256_mullo_epi16(rest, dl)), 8);
  return _mm256_blend_epi16(mixed, _mm256_max_epu16(mixed, dl), 0x88);
}

__attribute__((target("avx2"))) __m256i Widen(const TacPixel* p) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
}  // namespace

__attribute__((target("avx2"))) void DrawAlphaRowAvx2(TacPixel* d, const TacPixel* s, int32_t count,
                                                      uint32_t opacity) {
  const __m256i o = _mm256_set1_epi16(static_cast<int16_t>(opacity));
  const bool faded = opacity != 255;
  int32_t x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i low = DrawFour(Widen(s + x), Widen(d + x), o, faded);
    const __m256i high = DrawFour(Widen(s + x + 4), Widen(d + x + 4), o, faded);
    // Packing works per 128-bit half; the permutation puts the pixels back in order.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), packed);
  }
  if (x < count) DrawAlphaRowPlain(d + x, s + x, count - x, opacity);
}
