// Where a skinned button's glyph, caption and drop-down area go: margins, glyph alignment (swapped
// right to left), command links and split buttons, the pressed shift.
#include "controls/ButtonLayout.h"

#include <algorithm>

namespace {

// Both sides must be positive, so a 0×16 size counts as no glyph.
bool HasGlyph(const TacButtonGeometry& g) { return g.Glyph.cx > 0 && g.Glyph.cy > 0; }

// Left and right swap places in a right-to-left layout.
TImageAlignment Side(const TacButtonGeometry& g) {
  // Only left and right swap; top, bottom and centre stay as they are.
  if (!g.RightToLeft) return g.Alignment;
  if (g.Alignment == TImageAlignment::iaLeft) return TImageAlignment::iaRight;
  if (g.Alignment == TImageAlignment::iaRight) return TImageAlignment::iaLeft;
  return g.Alignment;
}

// The glyph with its margins.
int32_t BoxWidth(const TacButtonGeometry& g) { return g.Glyph.cx + g.ImageMargins.Left + g.ImageMargins.Right; }
// Used only by the top and bottom alignments to keep the caption clear of the glyph box.
int32_t BoxHeight(const TacButtonGeometry& g) { return g.Glyph.cy + g.ImageMargins.Top + g.ImageMargins.Bottom; }

// Right edge of what glyph and caption share.
int32_t UsableRight(const TacButtonGeometry& g) { return g.Split ? g.Width - SplitAreaWidth(g.PPI) : g.Width; }

// Glyph and caption both pass through here, so a pressed button moves them together by one pixel
// right and down.
TRect Shift(const TacButtonGeometry& g, TRect r) {
  if (g.Shifted) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  return r;
}

// The returned area is the space left once the margins and the glyph box are reserved. For
// example, the iaLeft case at 96 PPI with margin 4 and a 32-pixel glyph without image margins
// starts at 4 + 32 + 6 = 42.
TRect UnshiftedArea(const TacButtonGeometry& g) {
  const int32_t margin = g.ContentMargin;
  const int32_t right = UsableRight(g);
  if (g.CommandLink)
    return {(g.RightToLeft ? margin : GlyphGap(g.PPI) + BoxWidth(g) + margin), margin,
            (g.RightToLeft ? right - GlyphGap(g.PPI) - BoxWidth(g) - margin : right - margin), g.Height - margin};
  // Without a glyph the caption gets the usable width minus the margins, over the full height.
  if (!HasGlyph(g)) return {margin, 0, right - margin, g.Height};
  switch (Side(g)) {
    case TImageAlignment::iaLeft:
      return {margin + BoxWidth(g) + GlyphGap(g.PPI), 0, right - margin, g.Height};
    case TImageAlignment::iaRight:
      return {margin, 0, right - margin - BoxWidth(g) - GlyphGap(g.PPI), g.Height};
    case TImageAlignment::iaTop:
      return {margin, margin + BoxHeight(g), right - margin, g.Height};
    case TImageAlignment::iaBottom:
      return {margin, 0, right - margin, g.Height - margin - BoxHeight(g)};
    case TImageAlignment::iaCenter:
      break;
  }
  return {margin, 0, right - margin, g.Height};
}

}  // namespace

// 16 pixels at 96 PPI; 144 PPI gives 24.
int32_t SplitAreaWidth(int32_t PPI) { return PPI * 16 / 96; }

// 720 / 96 truncates, so 120 PPI gives 7.
int32_t GlyphGap(int32_t PPI) { return PPI * 6 / 96; }

TRect DropDownRect(const TacButtonGeometry& Geometry) {
  if (!Geometry.Split) return {};
  // The area runs from where the caption's usable width ends to the button's full width, over the
  // full height.
  return {UsableRight(Geometry), 0, Geometry.Width, Geometry.Height};
}

TRect CaptionArea(const TacButtonGeometry& Geometry) { return Shift(Geometry, UnshiftedArea(Geometry)); }

TRect GlyphRect(const TacButtonGeometry& Geometry) {
  const TacButtonGeometry& g = Geometry;
  if (!HasGlyph(g)) return {};
  const TImageMargins& m = g.ImageMargins;
  const int32_t right = UsableRight(g);
  // The glyph is centred in the usable width, so a split button's drop-down area is kept out of
  // the centring.
  const int32_t centreX = (right - g.Glyph.cx) / 2, centreY = (g.Height - g.Glyph.cy) / 2;
  int32_t x = centreX, y = centreY;
  if (g.CommandLink) {
    // A command link's glyph sits at the top corner of its leading side, inside both margins.
    x = g.RightToLeft ? right - m.Right - g.ContentMargin - g.Glyph.cx : m.Left + g.ContentMargin;
    y = m.Top + g.ContentMargin;
  } else {
    switch (Side(g)) {
      case TImageAlignment::iaLeft:
        x = m.Left + g.ContentMargin;
        break;
      case TImageAlignment::iaRight:
        x = right - m.Right - g.ContentMargin - g.Glyph.cx;
        break;
      case TImageAlignment::iaTop:
        y = m.Top + g.ContentMargin;
        break;
      case TImageAlignment::iaBottom:
        y = g.Height - m.Bottom - g.ContentMargin - g.Glyph.cy;
        break;
      case TImageAlignment::iaCenter:
        break;
    }
  }
  return Shift(g, {x, y, x + g.Glyph.cx, y + g.Glyph.cy});
}

TRect PlaceCaption(const TacButtonGeometry& Geometry, TSize Text, UINT HorzFlag) {
  const TRect area = CaptionArea(Geometry);
  // The text width is clamped to the area, and a negative area width counts as 0. For example, 300
  // pixels of text in a 200-pixel area gives 200.
  const int32_t width = std::clamp(Text.cx, 0, std::max(area.Right - area.Left, 0));
  const int32_t height = std::max(Text.cy, 0);
  // Text is centred by default. For example, an area from 10 to 110 and a width of 40 give left =
  // 10 + 30 = 40. HorzFlag is compared for equality, so DT_LEFT (zero) must arrive on its own.
  int32_t left = area.Left + (area.Right - area.Left - width) / 2;
  if (HorzFlag == DT_LEFT) left = area.Left;
  if (HorzFlag == DT_RIGHT) left = area.Right - width;
  // A command link's title starts at the area's top instead of being centred.
  const int32_t top = Geometry.CommandLink ? area.Top : area.Top + (area.Bottom - area.Top - height) / 2;
  return {left, top, left + width, top + height};
}
