#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "graphics/Geometry.h"
#include "graphics/WorkBitmap.h"

// What a stretched piece was made from: a part of an image at a size, in one
// way of stretching (a mask below the part at MaskDy, or -1 for none; with
// resampling or picking pixels).
struct TacStretchKey {
  const TacWorkBitmap* Image = nullptr;
  TRect Part;
  int32_t Width = 0, Height = 0;
  int32_t MaskDy = -1;
  bool Smooth = true;

  auto Tied() const {
    return std::tie(Image, Part.Left, Part.Top, Part.Right, Part.Bottom, Width, Height, MaskDy, Smooth);
  }
  friend bool operator<(const TacStretchKey& a, const TacStretchKey& b) { return a.Tied() < b.Tied(); }
};

// Pieces of skin images stretched to the sizes they were painted at, so that
// painting a control again at its size draws them instead of resampling them
// again. The owner of the images clears it whenever it changes their pixels.
// Memory is bounded: when a new piece would pass the budget, all kept pieces
// go, and a piece larger than the budget is never kept.
class TacStretchCache {
 public:
  static constexpr size_t kDefaultBudget = size_t{4} << 20;
  explicit TacStretchCache(size_t byteBudget = kDefaultBudget) : FBudget(byteBudget) {}

  using TMake = std::function<std::unique_ptr<TacWorkBitmap>()>;
  // The piece kept for Key, else the one Make returns (nil: nothing to draw).
  // The piece stays valid until the next call or Clear.
  const TacWorkBitmap* Get(const TacStretchKey& key, const TMake& make);
  void Clear();
  size_t Bytes() const { return FBytes; }

 private:
  std::map<TacStretchKey, std::unique_ptr<TacWorkBitmap>> FPieces;
  std::unique_ptr<TacWorkBitmap> FTooLarge;
  size_t FBytes = 0;
  size_t FBudget;
};
