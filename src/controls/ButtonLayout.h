#pragma once
#include <cstdint>

#include "framework/Button.h"
#include "graphics/Geometry.h"

// What decides where a button's glyph and caption go.
struct TacButtonGeometry {
  int32_t Width = 0, Height = 0;
  int32_t PPI = 96;
  int32_t ContentMargin = 0;
  TImageMargins ImageMargins;
  TImageAlignment Alignment = TImageAlignment::iaLeft;
  TSize Glyph;  // 0 x 0 without a glyph
  bool CommandLink = false;
  bool Split = false;
  bool RightToLeft = false;  // left and right glyph places swap
  bool Shifted = false;      // pressed content moves by (1, 1)
};

// Width of a split button's drop-down area at the right.
int32_t SplitAreaWidth(int32_t PPI);
// Space between a glyph and the caption.
int32_t GlyphGap(int32_t PPI);
// The drop-down area of a split button; empty otherwise.
TRect DropDownRect(const TacButtonGeometry& Geometry);
// Where the caption may wrap: its width bounds measuring.
TRect CaptionArea(const TacButtonGeometry& Geometry);
// The glyph's image (margins excluded); empty without a glyph.
TRect GlyphRect(const TacButtonGeometry& Geometry);
// The measured Text block placed in the caption area: centred vertically
// (from the top for command links) and horizontally by HorzFlag (DT_LEFT,
// DT_CENTER or DT_RIGHT).
TRect PlaceCaption(const TacButtonGeometry& Geometry, TSize Text, UINT HorzFlag);
