// Per-pixel primitives on a 1024 x 1024 work bitmap, as bytes per second next
// to memcpy of the same 4 MiB; resampling as output megapixels per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "graphics/AlphaOps.h"
#include "graphics/BitmapCopy.h"
#include "graphics/ColorOps.h"
#include "graphics/Composition.h"
#include "graphics/DisabledLook.h"
#include "graphics/Gradient.h"
#include "graphics/PixelFill.h"
#include "graphics/PixelRows.h"
#include "graphics/Resample.h"
#include "graphics/WorkBitmap.h"

namespace {
// Both sides of the square work bitmap used by every per-pixel case and by the resampling source.
constexpr int32_t kSide = 1024;
// Four bytes a pixel gives 1024 * 1024 * 4 = 4,194,304 bytes; it is 64-bit so that multiplying it
// by the iteration count in SetBytesProcessed stays 64-bit.
constexpr int64_t kBytes = int64_t{kSide} * kSide * 4;

// Varied colours and alphas with a sprinkling of key pixels, so that neither
// the data nor the branches are uniform.
std::unique_ptr<TacWorkBitmap> Picture(uint32_t seed) {
  auto bitmap = NewWorkBitmap(kSide, kSide);
  uint32_t state = seed;
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) {
      // A linear congruential step, so the same seed always gives the same picture.
      state = state * 1664525u + 1013904223u;
      // A pixel becomes KeyPixel only when the top four bits are zero, about one in sixteen; for
      // example 0x0FFFFFFF becomes a key pixel and 0x10000000 is stored as it is.
      bitmap->SetPixel(x, y, (state >> 28) == 0 ? KeyPixel : state);
    }
  return bitmap;
}

TsGradArray Gradient(std::string_view text) {
  TsGradArray points;
  // Called inside the benchmark lambdas, so parsing the text counts in the timed region of the
  // gradient cases.
  ParseGradient(text, points);
  return points;
}

const TRect kAll = Rect(0, 0, kSide, kSide);
// Ends at the last pixel index, 1023, rather than one past it; it goes to the calls given a
// rectangle in that form.
const TRect kAllInclusive = Rect(0, 0, kSide - 1, kSide - 1);

// Runs Op on a fresh destination copy each time without timing the copy.
template <typename Op>
void PerPixel(benchmark::State& state, Op op, bool emptyAlpha = false) {
  // Different seeds for destination and source, so a blend or keyed copy mixes two unlike
  // pictures.
  const auto original = Picture(1);
  // Applied once to the original, outside the loop; each iteration's copy inherits the zeroed
  // alpha.
  if (emptyAlpha) SetAlphaRect(*original, kAll, 0, {}, clNone);
  const auto src = Picture(2);
  TacWorkBitmap dest;
  for (auto _ : state) {
    state.PauseTiming();
    // Restoring the destination every time keeps in-place operations such as PremultiplyAlpha from
    // working on already processed pixels.
    dest.Assign(*original);
    state.ResumeTiming();
    op(dest, *src);
    benchmark::ClobberMemory();
  }
  // One bitmap's bytes per iteration, whatever the operation reads, so every figure compares
  // directly with Memcpy.
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void Memcpy(benchmark::State& state) {
  // The source is filled with ones and the target starts zeroed.
  std::vector<uint8_t> from(static_cast<size_t>(kBytes), 1), to(static_cast<size_t>(kBytes));
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(Memcpy);

// The lambda captures nothing; (void)s keeps bodies that ignore the source free of
// unused-parameter warnings.
#define PIXEL_BENCH(name, ...)                                                                        \
  void name(benchmark::State& state) {                                                                 \
    PerPixel(state, [](TacWorkBitmap& d, const TacWorkBitmap& s) { (void)s; __VA_ARGS__; });           \
  }                                                                                                    \
  BENCHMARK(name)

PIXEL_BENCH(FillPixelsBench, FillPixels(d, kAll, 0x00336699, 255));
PIXEL_BENCH(TintRectBench, TintRect(d, kAllInclusive, 100, 0x00336699));
PIXEL_BENCH(TintBitmapBench, TintBitmap(d, 100, 0x00336699));
PIXEL_BENCH(BlendBitmapBench, BlendBitmap(d, s, 100, {0, 0}, kAllInclusive));
PIXEL_BENCH(DrawAlphaImageBench, DrawAlphaImage(d, s, kAllInclusive, 255, {0, 0}));
PIXEL_BENCH(DrawAlphaImageOpacityBench, DrawAlphaImage(d, s, kAllInclusive, 128, {0, 0}));
PIXEL_BENCH(CopyKeyedBench, CopyKeyed(d, s, 0, 0, kAllInclusive, clFuchsia, false, ParentBGFromBitmap(nullptr, 0, 0)));
PIXEL_BENCH(CopyKeyedParentBench,
            CopyKeyed(d, s, 0, 0, kAllInclusive, clFuchsia, true, ParentBGFromBitmap(const_cast<TacWorkBitmap*>(&s), 0, 0)));
PIXEL_BENCH(CopyKeyedFadedBench, CopyKeyedFaded(d, s, 0, 0, kAllInclusive, clFuchsia, 100));
PIXEL_BENCH(CopyKeyedBlendedBench, CopyKeyedBlended(d, s, 0, 0, kAllInclusive, clFuchsia, 100));
PIXEL_BENCH(SetAlphaRectBench, SetAlphaRect(d, kAll, 255, {}, clFuchsia));
PIXEL_BENCH(PremultiplyAlphaBench, PremultiplyAlpha(d));
PIXEL_BENCH(GrayscaleBitmapBench, GrayscaleBitmap(d, clFuchsia));
PIXEL_BENCH(TransformPixelsBench, TransformPixels(&d, SaturationTransform, -229, clFuchsia));
PIXEL_BENCH(SaturateBitmapBench, SaturateBitmap(d, -229, clFuchsia));
// The portable forms, which processors without AVX2 run and the fast forms
// fall back to for the ends of rows.
PIXEL_BENCH(GrayscalePlainBench, for (int32_t y = 0; y < kSide; ++y) PlainPixelRows().Grayscale(d.Row(y), kSide, true, KeyPixel));
PIXEL_BENCH(SaturatePlainBench, for (int32_t y = 0; y < kSide; ++y) PlainPixelRows().Saturate(d.Row(y), kSide, -229, true, KeyPixel));
PIXEL_BENCH(DisabledLookBench, ApplyDisabledLook(d, dkGrayed | dkBlended, clWhite, {}, ParentBGFromBitmap(const_cast<TacWorkBitmap*>(&s), 0, 0)));
PIXEL_BENCH(GradientVerticalBench, PaintGradient(d, kAll, Gradient("255;0;40;0;0;65280;0;60;0;0;16711680;0;0;0;0"), 0));
PIXEL_BENCH(GradientHorizontalBench, PaintGradient(d, kAll, Gradient("255;0;40;1;0;65280;0;60;0;0;16711680;0;0;0;0"), 0));
PIXEL_BENCH(GradientCornersBench, PaintGradient(d, kAll, Gradient("255;0;2;16777215;0;2;65280;0;2;16711680;0;2;0;100;2;E"), 0));
PIXEL_BENCH(GradientAlphaBench, PaintGradient(d, kAll, Gradient("255;0;16;4278190335;100;16;B"), 0));
PIXEL_BENCH(TextureGradientBench,
            PaintTextureGradient(d, kAll, Gradient("255;0;100;0;0;16711680;0;0;0;0"), 255, 90, Rect(0, 0, 64, 64), s));

// The restoring pass is only taken when the alpha channel is all zero.
void RestoreEmptyAlphaBench(benchmark::State& state) {
  // Passing true zeroes the original's alpha, and each iteration copies from it, so every call
  // starts on all-zero alpha.
  PerPixel(state, [](TacWorkBitmap& d, const TacWorkBitmap&) { RestoreEmptyAlpha(d); }, true);
}
BENCHMARK(RestoreEmptyAlphaBench);

void Resample(benchmark::State& state) {
  const auto src = Picture(3);
  const int32_t side = static_cast<int32_t>(state.range(0));
  // The second argument is a filter enumerator cast back from the benchmark's integer range.
  const auto filter = static_cast<TacResampleFilter>(state.range(1));
  TacWorkBitmap dest;
  for (auto _ : state) {
    // The destination is reused, so only the first iteration can pay for sizing it.
    ResampleBitmap(*src, dest, side, side, filter);
    benchmark::ClobberMemory();
  }
  // Output pixels per second: at side 512 each iteration adds 262,144 pixels, 0.262144 Mpx.
  state.counters["Mpx/s"] =
      benchmark::Counter(double(state.iterations()) * side * side / 1e6, benchmark::Counter::kIsRate);
}
// Two sizes times seven filters make fourteen runs; 512 shrinks the 1024 source and 1536 enlarges
// it.
BENCHMARK(Resample)->ArgsProduct({{512, 1536}, {rfBox, rfTriangle, rfHermite, rfBell, rfBSpline, rfLanczos, rfMitchell}});
}  // namespace

// Supplies main, which runs every case registered above.
BENCHMARK_MAIN();
