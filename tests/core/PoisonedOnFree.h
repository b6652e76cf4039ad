#pragma once
// Controls whose memory stays in place once freed, filled with a pattern: a
// write after the free changes the pattern, a pointer or a virtual call read
// from it crashes (no two neighbouring words are alike, so neither is a
// container read from it empty). Tests of handlers that free their control use them.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

inline std::vector<std::pair<unsigned char*, size_t>>& PoisonedBlocks() {
  static std::vector<std::pair<unsigned char*, size_t>> blocks;
  return blocks;
}

inline unsigned char PoisonAt(size_t Offset) { return static_cast<unsigned char>(0xD0 + Offset % 13); }

template <class T>
class PoisonedOnFree : public T {
 public:
  using T::T;
  // Kept out of line: its pair is the delete below, never the global one.
  [[gnu::noinline]] static void* operator new(size_t Size) { return ::operator new(Size); }
  static void operator delete(void* Block, size_t Size) {
    auto* bytes = static_cast<unsigned char*>(Block);
    for (size_t i = 0; i < Size; ++i) bytes[i] = PoisonAt(i);
    PoisonedBlocks().emplace_back(static_cast<unsigned char*>(Block), Size);
  }
};

// Whether every freed block still holds the pattern; gives their memory back.
inline bool FreedBlocksUntouched() {
  bool untouched = true;
  for (const auto& [block, size] : PoisonedBlocks()) {
    for (size_t i = 0; i < size; ++i) untouched = untouched && block[i] == PoisonAt(i);
    ::operator delete(block);
  }
  PoisonedBlocks().clear();
  return untouched;
}
