// The plain form of the per-pixel kernels of the busiest drawing operations (alpha drawing,
// premultiplying, keyed blends, tints, greyscale, saturation), and the choice of the fastest form.
#include "graphics/PixelRows.h"

#include <algorithm>

#include "graphics/CpuFeatures.h"
#include "graphics/PixelMath.h"

namespace {
// Pairs of pixels as lanes, an odd last one alone in a pair of its own.
template <class Step>
void InPairs(TacPixel* d, const TacPixel* s, int32_t count, Step step) {
  int32_t x = 0;
  for (; x + 2 <= count; x += 2) step(d + x, s + x);
  if (x < count) {
    TacPixel lastD[2] = {d[x], 0}, lastS[2] = {s[x], 0};
    step(lastD, lastS);
    d[x] = lastD[0];
  }
}

void DrawAlpha(TacPixel* d, const TacPixel* s, int32_t count, uint32_t opacity) {
  const TacLanes opacityLanes = TacLanes{} + static_cast<uint16_t>(opacity);
  InPairs(d, s, count, [&](TacPixel* dp, const TacPixel* sp) {
    TacLanes sl, dl, a;
    LoadLanes(sp, sl);
    LoadLanes(dp, dl);
    SpreadAlpha(sl, a);
    if (opacity != 255) a = (a * opacityLanes) >> 8;
    const TacLanes sw = (sl & ~kAlphaLaneMask) | (a & kAlphaLaneMask);
    const TacLanes mixed = (a * sw + (256 - a) * dl) >> 8;
    const TacLanes kept = (mixed < dl) & kAlphaLaneMask;  // alpha lanes where d.A is higher
    StoreLanes(dp, (mixed & ~kept) | (dl & kept));
  });
}

// White with alpha 0 needs no case of its own: alpha 0 empties every channel.
void Premultiply(TacPixel* p, int32_t count) {
  InPairs(p, p, count, [](TacPixel* dp, const TacPixel*) {
    TacLanes lanes, alpha;
    LoadLanes(dp, lanes);
    SpreadAlpha(lanes, alpha);
    const TacLanes multiplied = (lanes * alpha) >> 8;
    StoreLanes(dp, (multiplied & ~kAlphaLaneMask) | (lanes & kAlphaLaneMask));
  });
}

// The mix is made in chunks, then key pixels of S take D back.
template <class Finish>
void MixKeyed(TacPixel* d, const TacPixel* s, int32_t count, TacPixel key, uint16_t wd, uint16_t ws, Finish finish) {
  TacPixel mixed[kRowChunk];
  for (int32_t x = 0; x < count; x += kRowChunk) {
    const auto n = static_cast<size_t>(std::min(kRowChunk, count - x));
    std::copy_n(d + x, n, mixed);
    MixBytes(Bytes(mixed), Bytes(s + x), n * 4, wd, ws);
    for (size_t i = 0; i < n; ++i) d[x + i] = s[x + i] == key ? d[x + i] : finish(mixed[i], d[x + i]);
  }
}

void KeyedFaded(TacPixel* d, const TacPixel* s, int32_t count, TacPixel key, uint32_t destWeight) {
  MixKeyed(d, s, count, key, static_cast<uint16_t>(destWeight), static_cast<uint16_t>(255 - destWeight),
           [](TacPixel mixed, TacPixel) { return mixed; });
}

void KeyedBlended(TacPixel* d, const TacPixel* s, int32_t count, TacPixel key, uint32_t opacity) {
  MixKeyed(d, s, count, key, static_cast<uint16_t>(256 - opacity), static_cast<uint16_t>(opacity),
           [alpha = opacity << 24](TacPixel mixed, TacPixel old) {
             return (mixed & 0x00FFFFFFu) | std::max(old & 0xFF000000u, alpha);
           });
}

void Tint(TacPixel* p, int32_t count, uint32_t weight, TacPixel tint, bool skipKey) {
  // Colour bytes keep Weight and gain the tint's share; the alpha byte keeps all of itself.
  uint16_t w[16], add[16];
  for (size_t k = 0; k < 16; ++k) {
    const bool alpha = k % 4 == 3;
    w[k] = static_cast<uint16_t>(alpha ? 256 : weight);
    add[k] = static_cast<uint16_t>(alpha ? 0 : ((tint >> (8 * (k % 4))) & 0xFF) * (255 - weight));
  }
  TacPixel original[kRowChunk];
  for (int32_t x = 0; x < count; x += kRowChunk) {
    TacPixel* chunk = p + x;
    const auto n = static_cast<size_t>(std::min(kRowChunk, count - x));
    if (skipKey) std::copy_n(chunk, n, original);
    WeighBytes(Bytes(chunk), n * 4, w, add);
    if (skipKey)
      for (size_t i = 0; i < n; ++i) chunk[i] = original[i] == KeyPixel ? original[i] : chunk[i];
  }
}

void Grayscale(TacPixel* p, int32_t count, bool keyed, TacPixel key) {
  for (int32_t x = 0; x < count; ++x) {
    const uint32_t g = Gray(p[x]);
    const uint32_t keep = 0u - static_cast<uint32_t>(keyed & (p[x] == key));  // all ones for a key pixel
    p[x] = (p[x] & keep) | (MakePixel(g, g, g, Alpha(p[x])) & ~keep);
  }
}

void Saturate(TacPixel* p, int32_t count, int32_t saturation, bool keyed, TacPixel key) {
  for (int32_t x = 0; x < count; ++x) {
    const uint32_t keep = 0u - static_cast<uint32_t>(keyed & (p[x] == key));
    p[x] = (p[x] & keep) | (Saturated(p[x], saturation) & ~keep);
  }
}
}  // namespace

const TacPixelRows& PlainPixelRows() {
  static const TacPixelRows rows{DrawAlpha, Premultiply, KeyedFaded, KeyedBlended, Tint, Grayscale, Saturate};
  return rows;
}

const TacPixelRows& FastestPixelRows() {
  static const TacPixelRows& rows = HasAvx2() ? Avx2PixelRows() : PlainPixelRows();
  return rows;
}
