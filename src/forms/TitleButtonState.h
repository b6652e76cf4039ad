#pragma once
#include <cstdint>

// How a title button shows itself. Normal, hot and pressed are also the
// columns of the skin's title-button images, and the states announced for
// the frames of a title button's fade.
enum class TacTitleButtonState : int32_t { Hidden = -1, Normal = 0, Hot = 1, Pressed = 2 };

// The button shows more than its normal image: the pointer is on it or holds it.
inline bool IsLit(TacTitleButtonState State) {
  return State == TacTitleButtonState::Hot || State == TacTitleButtonState::Pressed;
}
