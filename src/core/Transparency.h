#pragma once
#include <windows.h>

#include <cstdint>

// How a control's image treats transparency, inherited from its parent
// (SK_INIT_TRANSPARENCY): tmOpaque makes the painted parts opaque (an opaque
// mode forced without desktop composition), tmAlpha keeps an alpha channel
// for text. Any other byte a sender puts there is kept and means neither.
enum TacTranspMode : uint8_t { tmNone = 0, tmOpaque = 1, tmAlpha = 2 };

// The LParam of SK_INIT_TRANSPARENCY and its answer: the mode in the high
// word, and in the low word 1 when the receiver sets up its children too.
constexpr LPARAM TransparencyParam(uint8_t Mode, LPARAM PassOn) { return (LPARAM{Mode} << 16) | (PassOn & 0xFFFF); }
constexpr uint8_t TranspModeOf(LPARAM Param) { return static_cast<uint8_t>((Param >> 16) & 0xFF); }
constexpr LPARAM TransparencyPassOnOf(LPARAM Param) { return Param & 0xFFFF; }
