// Pieces of skin images kept at the sizes they were stretched to, so that painting a control again
// need not resample them; all go when a new piece would pass the budget.
#include "graphics/StretchCache.h"

namespace {
size_t BytesOf(const TacWorkBitmap& bitmap) {
  return static_cast<size_t>(bitmap.Width()) * static_cast<size_t>(bitmap.Height()) * 4;
}
}  // namespace

const TacWorkBitmap* TacStretchCache::Get(const TacStretchKey& key, const TMake& make) {
  if (const auto kept = FPieces.find(key); kept != FPieces.end()) return kept->second.get();
  auto piece = make();
  if (!piece) return nullptr;
  const size_t bytes = BytesOf(*piece);
  if (bytes > FBudget) {
    FTooLarge = std::move(piece);
    return FTooLarge.get();
  }
  if (FBytes + bytes > FBudget) Clear();
  FBytes += bytes;
  return FPieces.emplace(key, std::move(piece)).first->second.get();
}

void TacStretchCache::Clear() {
  FPieces.clear();
  FTooLarge.reset();
  FBytes = 0;
}
