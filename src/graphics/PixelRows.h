#pragma once
// The per-pixel kernels of the drawing core's busiest operations, each in two
// forms that give the same bytes: plain code for every processor, and AVX2
// for those that have it. The operations run the fastest form this
// processor supports; tests compare the forms on every input they can take.
#include <cstdint>

#include "graphics/Color.h"

struct TacPixelRows {
  // Count pixels of S drawn over D at Opacity (0..255): each colour byte
  // d = (a x s + (256 - a) x d) div 256 with a the pixel's alpha (times
  // Opacity div 256 below 255); alpha the same with s.A replaced by a, and
  // never below d.A.
  void (*DrawAlpha)(TacPixel* d, const TacPixel* s, int32_t count, uint32_t opacity);
  // Each colour byte times the pixel's alpha, div 256; alpha kept.
  void (*Premultiply)(TacPixel* p, int32_t count);
  // Every byte d = (DestWeight x d + (255 - DestWeight) x s) div 256, except
  // where S holds the key pixel: there D stays.
  void (*KeyedFaded)(TacPixel* d, const TacPixel* s, int32_t count, TacPixel key, uint32_t destWeight);
  // Opacity 1..255: colour bytes d = ((256 - Opacity) x d + Opacity x s) div
  // 256, alpha the larger of D's and Opacity; where S holds the key pixel D
  // stays.
  void (*KeyedBlended)(TacPixel* d, const TacPixel* s, int32_t count, TacPixel key, uint32_t opacity);
  // Colour bytes c = (Weight x c + (255 - Weight) x the tint's byte) div
  // 256, alpha kept; with SkipKey, key pixels stay as they are.
  void (*Tint)(TacPixel* p, int32_t count, uint32_t weight, TacPixel tint, bool skipKey);
  // Colour bytes become 0.299 R + 0.587 G + 0.114 B in double precision,
  // rounded half to even; alpha kept; key pixels (when Keyed) untouched.
  void (*Grayscale)(TacPixel* p, int32_t count, bool keyed, TacPixel key);
  // Each colour byte c becomes ((255 + S) x c - S x gray) held to 0..65535,
  // div 256, with gray as Grayscale gives it; S within -65536..65536.
  void (*Saturate)(TacPixel* p, int32_t count, int32_t saturation, bool keyed, TacPixel key);
};

const TacPixelRows& PlainPixelRows();
// Only on a processor for which HasAvx2 answers true.
const TacPixelRows& Avx2PixelRows();
// The faster of the two that this processor runs.
const TacPixelRows& FastestPixelRows();
