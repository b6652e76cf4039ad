#pragma once
// The per-pixel kernel of DrawAlphaImage in two forms that give the same
// bytes: plain vector code for every processor, and AVX2 for those that
// have it. DrawAlphaRow runs the faster one this processor supports.
#include <cstdint>

#include "graphics/Color.h"
#include "graphics/CpuFeatures.h"

// Count pixels of S drawn over D at Opacity (0..255): each colour byte
// d = (a x s + (256 - a) x d) div 256 with a the pixel's alpha (times
// Opacity div 256 below 255); alpha the same with s.A replaced by a, and
// never below d.A.
void DrawAlphaRowPlain(TacPixel* d, const TacPixel* s, int32_t count, uint32_t opacity);
// Only on a processor for which HasAvx2 answers true.
void DrawAlphaRowAvx2(TacPixel* d, const TacPixel* s, int32_t count, uint32_t opacity);

void DrawAlphaRow(TacPixel* d, const TacPixel* s, int32_t count, uint32_t opacity);
