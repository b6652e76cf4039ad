// Whether the processor has AVX2, so that pixel loops can take their faster form.
#include "graphics/CpuFeatures.h"

bool HasAvx2() {
  // May run before the runtime's own start-up code has read the processor.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
