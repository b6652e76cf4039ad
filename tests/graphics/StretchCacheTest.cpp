/*
 * These tests cover the cache of stretched pieces, which maps a key to a bitmap and calls the
 * given maker only when no bitmap is kept for that key. It counts the bytes it keeps against a
 * budget. CountingCache wraps Get with a maker that counts its calls and makes a square bitmap of
 * the given side.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graphics/StretchCache.h"

namespace {
// A cache whose pieces are 10 x 10 (400 bytes), counting how often it made one.
struct CountingCache {
  explicit CountingCache(size_t budget) : Cache(budget) {}
  const TacWorkBitmap* Get(const TacStretchKey& key, int32_t side = 10) {
    return Cache.Get(key, [&] {
      ++Made;
      return std::make_unique<TacWorkBitmap>(side, side, TacWorkBitmap::InMemory{});
    });
  }
  TacStretchCache Cache;
  int Made = 0;
};

// The two images differ only in their addresses, which are enough to make keys differ.
const TacWorkBitmap kImage(1, 1, TacWorkBitmap::InMemory{}), kOtherImage(1, 1, TacWorkBitmap::InMemory{});
const TacStretchKey kKey{&kImage, {0, 0, 4, 4}, 10, 10, -1, true};
}  // namespace

TEST(StretchCache, KeepsAPiecePerImagePartSizeAndWayOfStretching) {
  CountingCache c(4000);
  const TacWorkBitmap* first = c.Get(kKey);
  EXPECT_EQ(c.Get(kKey), first);
  EXPECT_EQ(c.Made, 1);
  TacStretchKey variants[6] = {kKey, kKey, kKey, kKey, kKey, kKey};
  variants[0].Image = &kOtherImage;
  variants[1].Part.Left = 1;
  variants[2].Width = 11;
  variants[3].Height = 9;
  variants[4].MaskDy = 4;
  variants[5].Smooth = false;
  for (const TacStretchKey& key : variants) c.Get(key);
  // Each variant differs from kKey in one field, so each is a miss: 1 + 6 = 7 pieces, or 2800
  // bytes, within the 4000-byte budget.
  EXPECT_EQ(c.Made, 7);
  EXPECT_EQ(c.Cache.Bytes(), 7u * 400);
  for (const TacStretchKey& key : variants) c.Get(key);
  EXPECT_EQ(c.Made, 7);
}

TEST(StretchCache, APieceBeyondTheBudgetDropsTheKeptOnes) {
  CountingCache c(1000);
  TacStretchKey second = kKey;
  second.Width = 20;
  c.Get(kKey);
  c.Get(second);
  // The first two pieces take 800 bytes; a third would make 1200, over the 1000 budget.
  EXPECT_EQ(c.Cache.Bytes(), 800u);
  TacStretchKey third = kKey;
  third.Width = 30;
  c.Get(third);
  EXPECT_EQ(c.Cache.Bytes(), 400u);  // the third alone
  c.Get(kKey);
  // kKey was dropped along with the second piece, so it is made again.
  EXPECT_EQ(c.Made, 4);
}

TEST(StretchCache, APieceLargerThanTheBudgetIsGivenButNeverKept) {
  CountingCache c(1000);
  // A 20 x 20 piece takes 1600 bytes, more than the whole budget.
  const TacWorkBitmap* large = c.Get(kKey, 20);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->Width(), 20);
  EXPECT_EQ(c.Cache.Bytes(), 0u);
  c.Get(kKey, 20);
  EXPECT_EQ(c.Made, 2);
}

TEST(StretchCache, NothingToDrawIsNotKept) {
  TacStretchCache cache(1000);
  int made = 0;
  auto nothing = [&] {
    ++made;
    return std::unique_ptr<TacWorkBitmap>();
  };
  EXPECT_EQ(cache.Get(kKey, nothing), nullptr);
  EXPECT_EQ(cache.Get(kKey, nothing), nullptr);
  // A null result is not kept, so the maker runs on every call.
  EXPECT_EQ(made, 2);
}
