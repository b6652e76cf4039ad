// The AVX2 form of the per-pixel kernels, eight pixels at a time, giving the same bytes as the plain
// form; the rest of a row goes to the plain form.
#include <immintrin.h>

#include <initializer_list>

#include "graphics/PixelMath.h"
#include "graphics/PixelRows.h"

// Each kernel works eight pixels at a time and gives the plain form's bytes;
// the rest of a row goes to the plain form.
namespace {
#define ACS_AVX2 __attribute__((target("avx2")))

// Four pixels as sixteen 16-bit lanes.
ACS_AVX2 __m256i Widen(const TacPixel* p) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// Two sets of four pixels in 16-bit lanes back into eight in order: packing
// works per 128-bit half, the permutation restores the order.
ACS_AVX2 __m256i Pack(__m256i low, __m256i high) {
  return _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
}

ACS_AVX2 void Narrow(TacPixel* p, __m256i low, __m256i high) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), Pack(low, high));
}

ACS_AVX2 __m256i Load(const TacPixel* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// Each pixel's alpha into its four lanes: bytes 6 and 14 of every 128-bit half.
ACS_AVX2 __m256i SpreadAlpha(__m256i lanes) {
  const __m256i spread = _mm256_setr_epi8(6, -1, 6, -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1,  //
                                          6, -1, 6, -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1);
  return _mm256_shuffle_epi8(lanes, spread);
}

// Lanes 3 and 7 of each half are the alpha lanes.
constexpr int kAlphaLanes = 0x88;

ACS_AVX2 __m256i DrawFour(__m256i sl, __m256i dl, __m256i opacity, bool faded) {
  __m256i a = SpreadAlpha(sl);
  if (faded) a = _mm256_srli_epi16(_mm256_mullo_epi16(a, opacity), 8);
  const __m256i sw = _mm256_blend_epi16(sl, a, kAlphaLanes);
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(256), a);
  // At most 255 x 256: the sums stay within 16 bits.
  const __m256i mixed = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, sw), _mm256_mullo_epi16(rest, dl)), 8);
  return _mm256_blend_epi16(mixed, _mm256_max_epu16(mixed, dl), kAlphaLanes);
}

ACS_AVX2 void DrawAlpha(TacPixel* d, const TacPixel* s, int32_t count, uint32_t opacity) {
  const __m256i o = _mm256_set1_epi16(static_cast<int16_t>(opacity));
  const bool faded = opacity != 255;
  int32_t x = 0;
  for (; x + 8 <= count; x += 8)
    Narrow(d + x, DrawFour(Widen(s + x), Widen(d + x), o, faded), DrawFour(Widen(s + x + 4), Widen(d + x + 4), o, faded));
  if (x < count) PlainPixelRows().DrawAlpha(d + x, s + x, count - x, opacity);
}

ACS_AVX2 __m256i PremultiplyFour(__m256i lanes) {
  return _mm256_blend_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(lanes, SpreadAlpha(lanes)), 8), lanes, kAlphaLanes);
}

ACS_AVX2 void Premultiply(TacPixel* p, int32_t count) {
  int32_t x = 0;
  for (; x + 8 <= count; x += 8) Narrow(p + x, PremultiplyFour(Widen(p + x)), PremultiplyFour(Widen(p + x + 4)));
  if (x < count) PlainPixelRows().Premultiply(p + x, count - x);
}

// Four pixels' bytes as (Wd x d + Ws x s) div 256; Wd + Ws <= 256 keeps the
// sums within 16 bits.
ACS_AVX2 __m256i MixFour(const TacPixel* d, const TacPixel* s, __m256i wd, __m256i ws) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(Widen(d), wd), _mm256_mullo_epi16(Widen(s), ws)), 8);
}

ACS_AVX2 __m256i MixEight(const TacPixel* d, const TacPixel* s, __m256i wd, __m256i ws) {
  return Pack(MixFour(d, s, wd, ws), MixFour(d + 4, s + 4, wd, ws));
}

ACS_AVX2 void KeyedFaded(TacPixel* d, const TacPixel* s, int32_t count, TacPixel key, uint32_t destWeight) {
  const __m256i wd = _mm256_set1_epi16(static_cast<int16_t>(destWeight));
  const __m256i ws = _mm256_set1_epi16(static_cast<int16_t>(255 - destWeight));
  const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
  int32_t x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i isKey = _mm256_cmpeq_epi32(Load(s + x), keys);
    const __m256i mixed = MixEight(d + x, s + x, wd, ws);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_blendv_epi8(mixed, Load(d + x), isKey));
  }
  if (x < count) PlainPixelRows().KeyedFaded(d + x, s + x, count - x, key, destWeight);
}

ACS_AVX2 void KeyedBlended(TacPixel* d, const TacPixel* s, int32_t count, TacPixel key, uint32_t opacity) {
  const __m256i wd = _mm256_set1_epi16(static_cast<int16_t>(256 - opacity));
  const __m256i ws = _mm256_set1_epi16(static_cast<int16_t>(opacity));
  const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(opacity << 24));
  int32_t x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i old = Load(d + x);
    const __m256i isKey = _mm256_cmpeq_epi32(Load(s + x), keys);
    const __m256i mixed = MixEight(d + x, s + x, wd, ws);
    const __m256i blended = _mm256_or_si256(_mm256_andnot_si256(alphaMask, mixed),
                                            _mm256_max_epu32(_mm256_and_si256(old, alphaMask), alpha));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_blendv_epi8(blended, old, isKey));
  }
  if (x < count) PlainPixelRows().KeyedBlended(d + x, s + x, count - x, key, opacity);
}

ACS_AVX2 __m256i TintFour(const TacPixel* p, __m256i weights, __m256i adds) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(Widen(p), weights), adds), 8);
}

ACS_AVX2 void Tint(TacPixel* p, int32_t count, uint32_t weight, TacPixel tint, bool skipKey) {
  // Per lane of a pixel: blue, green, red keep Weight and gain the tint's
  // share, alpha keeps all of itself (256 x a div 256).
  const auto share = [&](int shift) { return static_cast<int16_t>(((tint >> shift) & 0xFF) * (255 - weight)); };
  const auto w = static_cast<int16_t>(weight);
  const __m256i weights = _mm256_setr_epi16(w, w, w, 256, w, w, w, 256, w, w, w, 256, w, w, w, 256);
  const __m256i adds = _mm256_setr_epi16(share(0), share(8), share(16), 0, share(0), share(8), share(16), 0,  //
                                         share(0), share(8), share(16), 0, share(0), share(8), share(16), 0);
  const __m256i keys = _mm256_set1_epi32(static_cast<int>(KeyPixel));
  int32_t x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i original = Load(p + x);
    const __m256i tinted = Pack(TintFour(p + x, weights, adds), TintFour(p + x + 4, weights, adds));
    const __m256i kept = skipKey ? _mm256_cmpeq_epi32(original, keys) : _mm256_setzero_si256();
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + x), _mm256_blendv_epi8(tinted, original, kept));
  }
  if (x < count) PlainPixelRows().Tint(p + x, count - x, weight, tint, skipKey);
}

ACS_AVX2 __m256i Channel(__m256i pixels, int shift) {
  return _mm256_and_si256(_mm256_srli_epi32(pixels, shift), _mm256_set1_epi32(0xFF));
}

ACS_AVX2 __m256i AlphaOf(__m256i pixels) {
  return _mm256_and_si256(pixels, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Eight pixels' grays without a double in sight. In thousandths the
// luminance 299 R + 587 G + 114 B is an exact integer, and both the double
// sum of the plain form and a float product stray from its thousandth part by
// far less than a thousandth, so they round alike unless it lies exactly
// halfway (x.500): there the double's own rounding errors decide, and those
// rare lanes take the plain formula.
ACS_AVX2 __m256i GrayEight(const TacPixel* p, __m256i pixels) {
  const __m256i byteLanes = _mm256_set1_epi32(0x00FF00FF);
  const __m256i blueRed = _mm256_and_si256(pixels, byteLanes);
  const __m256i greenAlpha = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), byteLanes);
  const __m256i thousandths = _mm256_add_epi32(_mm256_madd_epi16(blueRed, _mm256_set1_epi32(299 << 16 | 114)),
                                               _mm256_madd_epi16(greenAlpha, _mm256_set1_epi32(587)));
  const __m256 luma = _mm256_mul_ps(_mm256_cvtepi32_ps(thousandths), _mm256_set1_ps(0.001f));
  const __m256 rounded = _mm256_round_ps(luma, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  const __m256 away = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), _mm256_sub_ps(luma, rounded));
  __m256i gray = _mm256_cvttps_epi32(rounded);
  const int halfway = _mm256_movemask_ps(_mm256_cmp_ps(away, _mm256_set1_ps(0.4995f), _CMP_GT_OQ));
  if (halfway) {
    alignas(32) int32_t grays[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(grays), gray);
    for (int i = 0; i < 8; ++i)
      if (halfway >> i & 1) grays[i] = static_cast<int32_t>(Gray(p[i]));
    gray = _mm256_load_si256(reinterpret_cast<const __m256i*>(grays));
  }
  return gray;
}

// Key pixels (when Keyed) keep what they were.
ACS_AVX2 void StoreEight(TacPixel* p, __m256i pixels, __m256i made, bool keyed, __m256i keys) {
  if (keyed) made = _mm256_blendv_epi8(made, pixels, _mm256_cmpeq_epi32(pixels, keys));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), made);
}

// Each lane's gray byte into its blue, green and red bytes.
ACS_AVX2 __m256i GrayPixels(__m256i gray) {
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12, -1,  //
                                          0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12, -1);
  return _mm256_shuffle_epi8(gray, spread);
}

ACS_AVX2 void Grayscale(TacPixel* p, int32_t count, bool keyed, TacPixel key) {
  const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
  int32_t x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i pixels = Load(p + x);
    StoreEight(p + x, pixels, _mm256_or_si256(GrayPixels(GrayEight(p + x, pixels)), AlphaOf(pixels)), keyed, keys);
  }
  if (x < count) PlainPixelRows().Grayscale(p + x, count - x, keyed, key);
}

// Toward gray by at most the whole way (S within -255..0) the weights of the
// byte and its gray add up to 255, so every sum fits 16 bits unclamped and
// four pixels' channels are worked in one register; alpha is weighed 256
// against nothing, which keeps it.
ACS_AVX2 void Desaturate(TacPixel* p, int32_t count, int32_t saturation, bool keyed, TacPixel key) {
  const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
  const auto own = static_cast<int16_t>(255 + saturation), toward = static_cast<int16_t>(-saturation);
  const __m256i ownWeights = _mm256_setr_epi16(own, own, own, 256, own, own, own, 256, own, own, own, 256, own, own, own, 256);
  const __m256i grayWeights = _mm256_setr_epi16(toward, toward, toward, 0, toward, toward, toward, 0, toward, toward, toward, 0,
                                                toward, toward, toward, 0);
  const __m256i zero = _mm256_setzero_si256();
  auto mix = [&](__m256i channels, __m256i grays) ACS_AVX2 {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(ownWeights, channels), _mm256_mullo_epi16(grayWeights, grays)), 8);
  };
  int32_t x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i pixels = Load(p + x);
    const __m256i grays = GrayPixels(GrayEight(p + x, pixels));
    // Unpacking and packing both work per 128-bit half, so the order comes back.
    const __m256i made = _mm256_packus_epi16(
        mix(_mm256_unpacklo_epi8(pixels, zero), _mm256_unpacklo_epi8(grays, zero)),
        mix(_mm256_unpackhi_epi8(pixels, zero), _mm256_unpackhi_epi8(grays, zero)));
    StoreEight(p + x, pixels, made, keyed, keys);
  }
  if (x < count) PlainPixelRows().Saturate(p + x, count - x, saturation, keyed, key);
}

ACS_AVX2 void Saturate(TacPixel* p, int32_t count, int32_t saturation, bool keyed, TacPixel key) {
  if (saturation >= -255 && saturation <= 0) return Desaturate(p, count, saturation, keyed, key);
  const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
  const __m256i own = _mm256_set1_epi32(255 + saturation), toward = _mm256_set1_epi32(saturation);
  const __m256i low = _mm256_setzero_si256(), high = _mm256_set1_epi32(65535);
  int32_t x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i pixels = Load(p + x);
    const __m256i grayPart = _mm256_mullo_epi32(toward, GrayEight(p + x, pixels));
    __m256i made = AlphaOf(pixels);
    for (const int shift : {0, 8, 16}) {
      const __m256i v = _mm256_sub_epi32(_mm256_mullo_epi32(own, Channel(pixels, shift)), grayPart);
      const __m256i channel = _mm256_srli_epi32(_mm256_min_epi32(_mm256_max_epi32(v, low), high), 8);
      made = _mm256_or_si256(made, _mm256_slli_epi32(channel, shift));
    }
    StoreEight(p + x, pixels, made, keyed, keys);
  }
  if (x < count) PlainPixelRows().Saturate(p + x, count - x, saturation, keyed, key);
}
#undef ACS_AVX2
}  // namespace

const TacPixelRows& Avx2PixelRows() {
  static const TacPixelRows rows{DrawAlpha, Premultiply, KeyedFaded, KeyedBlended, Tint, Grayscale, Saturate};
  return rows;
}
