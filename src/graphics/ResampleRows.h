#pragma once
// The inner loops of resampling, in two forms that give the same bytes:
// plain code for every processor, and AVX2 for those that have it. Sums are
// 16.16 fixed point per channel (blue, green, red, alpha).
#include <cstddef>
#include <cstdint>

#include "graphics/Color.h"

struct TacResampleRows {
  // Out[x] = the packed weighted sum of Row[Index[k]] x Weight[k] for k from
  // First[x] up to First[x + 1].
  void (*Across)(const TacPixel* row, TacPixel* out, size_t width, const size_t* first, const int32_t* index,
                 const int32_t* weight);
  // Sums[4x + c] = channel c of In[x] x Weight.
  void (*StartRow)(int32_t* sums, const TacPixel* in, size_t width, int32_t weight);
  // Sums[4x + c] += channel c of In[x] x Weight.
  void (*AddRow)(int32_t* sums, const TacPixel* in, size_t width, int32_t weight);
  // Out[x] = each channel's sum shifted down by 16 and held to 0..255.
  void (*PackRow)(TacPixel* out, const int32_t* sums, size_t width);
};

const TacResampleRows& PlainResampleRows();
// Only on a processor for which HasAvx2 answers true.
const TacResampleRows& Avx2ResampleRows();
// The faster of the two that this processor runs.
const TacResampleRows& FastestResampleRows();
