#pragma once
// The records skin commands carry by pointer from a sender of this thread to
// the receiver, which fills them in. Their layout is part of the message.
#include <windows.h>

#include <cstdint>

#include "graphics/Color.h"
#include "graphics/Geometry.h"

class TacWorkBitmap;
class TsSkinManager;

// The answer record of SK_GET_COLORING; a colour not set is clNone.
struct TacColoring {
  TColor ColorBG = clNone;
  TColor ColorGlyph = clNone;
  TColor ColorText = clNone;
};

// The record a control sends its parent with SK_GET_BG (and SK_PAINT_OUTER).
struct TacBGQuery {
  TacWorkBitmap* Bmp = nullptr;  // the answering control's image; not owned
  TColor Color = clFuchsia;
  TPoint Offset;                 // the asker's origin inside Bmp
  TRect R;                       // with DrawNow: the rectangle of DrawDC to fill
  TRect FrameWidths;             // border strips of Bmp around a plain Color
  uint8_t Kind = 0;              // 0 not answered, 1 colour, 2 image, 3 not ready
  bool DrawNow = false;
  HDC DrawDC = nullptr;
};

inline constexpr uint8_t bgkNone = 0, bgkColor = 1, bgkImage = 2, bgkNotReady = 3;

// The record of SK_GET_TEXT_SOURCE: which section's font colour a child's
// text takes. Left..Bottom are the child's bounds in the receiver's client
// coordinates.
struct TacTextSourceQuery {
  int32_t State = 0;
  int32_t SkinIndex = -1;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  TsSkinManager* Manager = nullptr;
};

// The record of SK_GET_INDEX: the receiver writes its section's index into
// the second word and leaves the first as the sender set it.
struct TacSkinIndexQuery {
  int32_t SenderWord = 0;
  int32_t SkinIndex = -1;
};
