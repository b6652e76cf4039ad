/*
 * Lays out every skin element in one master bitmap and writes the reference text that tells a skin
 * where each element lies and how it is drawn. BuildElements fixes each element's place, frame
 * size and count, slice margins, draw mode and per-frame drawing function, and MasterElements
 * keeps that list once. DrawMaster checks each element against the bitmap's bounds and every
 * earlier element, then draws its frames side by side along x. ElementReference encodes an
 * element's bounds in one of three text forms, chosen by its form.
 */
#include "Atlas.h"

#include <algorithm>
#include <cstdio>

#include "Elements.h"
#include "base/Exception.h"

namespace {

// Draw modes: 1 stretch sides, 2 hidden in state 0, 4 paint the centre, 16 own alpha.
constexpr int Alpha = 16;
// Stretched sides, painted centre and own alpha give 1 | 4 | 16 = 21. The hover-only face adds 2
// and gives 23.
constexpr int StretchedFace = 1 | 4 | Alpha;
constexpr int HoverOnlyFace = StretchedFace | 2;

// Key-colour marks are flattened onto the window surface their edges blend into.
AtlasElement Mark(std::string name, int x, int y, int size, MarkKind kind) {
  // A mark is three square frames. Its draw mode is 0 because the key-colour reference form writes
  // none.
  return {std::move(name), x, y, size, size, 3, ElementForm::KeyGlyph, {}, 0,
          [size, kind](const Design& d, int frame) {
            return OnKeyColour(DrawMark(d, kind, size, frame), d.Col("Window", "Surface"));
          }};
}

// The marks drawn again at 125, 150 and 200 %: a key-colour image resampled
// at load time keeps magenta in its edge pixels, so each scale brings its own.
// They fill rows below the elements of 100 %, from y = 200.
void AddScaledMarks(std::vector<AtlasElement>& elements) {
  struct MarkSpec {
    const char* Name;
    int Size;  // at 100 %
    MarkKind Kind;
  };
  const MarkSpec marks[] = {
      {"BOXUNCHECKED", 17, MarkKind::Box},   {"BOXCHECKED", 17, MarkKind::BoxChecked},
      {"BOXGRAYED", 17, MarkKind::BoxGrayed}, {"RADIOUNCHECKED", 17, MarkKind::Radio},
      {"RADIOCHECKED", 17, MarkKind::RadioChecked}, {"SMALLUNCHECKED", 13, MarkKind::Box},
      {"SMALLCHECKED", 13, MarkKind::BoxChecked}, {"SMALLGRAYED", 13, MarkKind::BoxGrayed},
  };
  // Marks are packed left to right, each three frames wide. When the next one would cross
  // MasterWidth, the row wraps below the tallest mark placed in it.
  int x = 0, y = 200, rowHeight = 0;
  for (const int percent : {125, 150, 200}) {
    for (const MarkSpec& m : marks) {
      // Integer division truncates: 17 becomes 21, 25 and 34 at the three scales, and 13 becomes
      // 16, 19 and 26.
      const int size = m.Size * percent / 100;
      if (x + 3 * size > MasterWidth) {
        x = 0;
        y += rowHeight;
        rowHeight = 0;
      }
      // The scale is added to the name, as in BOXCHECKED150.
      elements.push_back(Mark(m.Name + std::to_string(percent), x, y, size, m.Kind));
      x += 3 * size;
      rowHeight = std::max(rowHeight, size);
    }
  }
}

AtlasElement TitleButton(std::string name, int x, int y, int size, TitleGlyph glyph) {
  return {std::move(name), x, y, size, size, 3, ElementForm::Glyph, {}, Alpha,
          [size, glyph](const Design& d, int frame) { return DrawTitleButton(d, glyph, size, frame); }};
}

AtlasElement Arrow(std::string name, int x, int y, ArrowDirection direction) {
  return {std::move(name), x, y, 10, 10, 3, ElementForm::Glyph, {}, Alpha,
          [direction](const Design& d, int frame) { return DrawArrow(d, direction, 10, frame); }};
}

AtlasElement Tab(std::string name, int x, int y, Margins slice, bool sideways, Raster (*orient)(const Raster&)) {
  // A sideways tab is 24 wide and 28 tall because it is a 28 x 24 top tab transposed. The orient
  // function must keep to the element's frame size, or DrawMaster throws.
  return {std::move(name), x, y, sideways ? 24 : 28, sideways ? 28 : 24, 3, ElementForm::Border, slice, StretchedFace,
          [orient](const Design& d, int frame) { return orient(DrawTopTab(d, 28, 24, frame)); }};
}

std::vector<AtlasElement> BuildElements() {
  using F = ElementForm;
  // Places are set by hand, and DrawMaster rejects any that overlap or leave the bitmap. An
  // element spans X to X + FrameWidth × Frames, so adding frames can run into a neighbour.
  std::vector<AtlasElement> elements{
      // Title-bar buttons, large set and small set, three states each.
      TitleButton("BICONCLOSE", 0, 0, 24, TitleGlyph::Close),
      TitleButton("BICONMAX", 72, 0, 24, TitleGlyph::Maximize),
      TitleButton("BICONMIN", 144, 0, 24, TitleGlyph::Minimize),
      TitleButton("BICONNORM", 216, 0, 24, TitleGlyph::Restore),
      TitleButton("BICONHELP", 288, 0, 24, TitleGlyph::Help),
      TitleButton("TITLEBUTTON", 0, 24, 24, TitleGlyph::None),
      TitleButton("SICONCLOSE", 72, 24, 16, TitleGlyph::Close),
      TitleButton("SICONMAX", 120, 24, 16, TitleGlyph::Maximize),
      TitleButton("SICONMIN", 168, 24, 16, TitleGlyph::Minimize),
      TitleButton("SICONNORM", 216, 24, 16, TitleGlyph::Restore),
      TitleButton("SICONHELP", 264, 24, 16, TitleGlyph::Help),
      TitleButton("BICLOSEALONE200", 0, 48, 48, TitleGlyph::Close),

      // Buttons and other faces.
      {"BUTTON", 144, 48, 30, 23, 4, F::Border, {6, 5, 6, 5}, StretchedFace,
       [](const Design& d, int frame) { return DrawButtonFace(d, 30, 23, frame); }},
      {"TOOLBUTTON", 264, 48, 24, 22, 3, F::Border, {5, 5, 5, 5}, HoverOnlyFace,
       [](const Design& d, int frame) { return DrawToolFace(d, 24, 22, frame); }},
      {"CHECK", 336, 48, 16, 16, 1, F::Glyph, {}, Alpha, [](const Design& d, int) { return DrawMenuCheck(d, 16); }},
      {"COLHEADER", 144, 72, 12, 20, 3, F::Border, {2, 2, 2, 2}, StretchedFace,
       [](const Design& d, int frame) { return DrawColumnHeader(d, 12, 20, frame); }},
      {"SLIDERH", 180, 72, 20, 14, 2, F::Border, {7, 4, 7, 4}, StretchedFace,
       [](const Design& d, int frame) { return DrawScrollThumb(d, 20, 14, frame); }},
      {"SLIDERV", 220, 72, 14, 20, 2, F::Border, {4, 7, 4, 7}, StretchedFace,
       [](const Design& d, int frame) { return DrawScrollThumb(d, 20, 14, frame).Transposed(); }},
      {"CHANNEL", 264, 72, 12, 6, 1, F::Border, {3, 2, 3, 2}, StretchedFace,
       [](const Design& d, int) { return DrawChannel(d, 12, 6); }},
      {"PROGRESS", 276, 72, 12, 12, 1, F::Border, {4, 4, 4, 4}, StretchedFace,
       [](const Design& d, int) { return DrawProgressFill(d, 12, 12); }},
      {"DIVIDER", 288, 72, 8, 9, 1, F::Border, {0, 4, 0, 4}, StretchedFace,
       [](const Design& d, int) { return DrawDivider(d, 8, 9); }},
      {"DIVIDERV", 296, 72, 9, 8, 1, F::Border, {4, 0, 4, 0}, StretchedFace,
       [](const Design& d, int) { return DrawDivider(d, 8, 9).Transposed(); }},
      {"GRIPIMAGE", 305, 72, 12, 12, 1, F::Glyph, {}, Alpha, [](const Design& d, int) { return DrawSizeGrip(d, 12); }},
      {"GRIPHORZ", 317, 72, 12, 5, 1, F::Glyph, {}, Alpha, [](const Design& d, int) { return DrawGripDots(d, 12, 5); }},
      {"GRIPVERT", 329, 72, 5, 12, 1, F::Glyph, {}, Alpha, [](const Design& d, int) { return DrawGripDots(d, 5, 12); }},

      // Tabs: one drawing turned to each side.
      Tab("TABTOP", 0, 96, {5, 5, 5, 2}, false, [](const Raster& r) { return r; }),
      Tab("TABBOTTOM", 84, 96, {5, 2, 5, 5}, false, [](const Raster& r) { return r.FlippedVertically(); }),
      Tab("TABLEFT", 168, 96, {5, 5, 2, 5}, true, [](const Raster& r) { return r.Transposed(); }),
      Tab("TABRIGHT", 240, 96, {2, 5, 5, 5}, true, [](const Raster& r) { return r.Transposed().FlippedHorizontally(); }),

      // Switch (slider) tracks and thumbs, track-bar thumb.
      {"THUMBOFF", 312, 96, 18, 18, 3, F::Border, {8, 8, 8, 8}, StretchedFace,
       [](const Design& d, int frame) { return DrawSwitchThumb(d, false, 18, frame); }},
      {"THUMBON", 0, 180, 18, 18, 3, F::Border, {8, 8, 8, 8}, StretchedFace,
       [](const Design& d, int frame) { return DrawSwitchThumb(d, true, 18, frame); }},
      {"SWITCHOFF", 160, 156, 36, 20, 3, F::Border, {10, 9, 10, 9}, StretchedFace,
       [](const Design& d, int frame) { return DrawSwitchTrack(d, false, 36, 20, frame); }},
      {"SWITCHON", 268, 156, 36, 20, 3, F::Border, {10, 9, 10, 9}, StretchedFace,
       [](const Design& d, int frame) { return DrawSwitchTrack(d, true, 36, 20, frame); }},
      {"TRACKTHUMB", 54, 180, 16, 16, 3, F::Glyph, {}, Alpha,
       [](const Design& d, int frame) { return DrawTrackThumb(d, 16, frame); }},

      // Check boxes and radio buttons; "BOXCHECKED" keeps its historical place.
      Mark("BOXUNCHECKED", 0, 135, 17, MarkKind::Box),
      Mark("BOXCHECKED", 57, 135, 17, MarkKind::BoxChecked),
      Mark("BOXGRAYED", 114, 135, 17, MarkKind::BoxGrayed),
      Mark("RADIOUNCHECKED", 171, 135, 17, MarkKind::Radio),
      Mark("RADIOCHECKED", 228, 135, 17, MarkKind::RadioChecked),
      Mark("SMALLUNCHECKED", 285, 135, 13, MarkKind::Box),
      Mark("SMALLCHECKED", 324, 135, 13, MarkKind::BoxChecked),
      Mark("SMALLGRAYED", 0, 156, 13, MarkKind::BoxGrayed),

      // Arrows of scroll buttons and combo boxes.
      Arrow("ARROWUP", 40, 156, ArrowDirection::Up),
      Arrow("ARROWDOWN", 70, 156, ArrowDirection::Down),
      Arrow("ARROWLEFT", 100, 156, ArrowDirection::Left),
      Arrow("ARROWRIGHT", 130, 156, ArrowDirection::Right),
  };
  // The scaled marks are added after the hand-placed elements, in rows from y 200 down.
  AddScaledMarks(elements);
  return elements;
}

std::string FourDigits(int v) {
  char buffer[8];
  // Pads to four digits, so 57 becomes 0057.
  std::snprintf(buffer, sizeof buffer, "%04d", v);
  return buffer;
}

bool Overlap(const AtlasElement& a, const AtlasElement& b) {
  // Compares the whole strip of frames with exclusive ends, so an element ending at x 72 and one
  // starting there do not overlap.
  return a.X < b.X + b.FrameWidth * b.Frames && b.X < a.X + a.FrameWidth * a.Frames && a.Y < b.Y + b.FrameHeight &&
         b.Y < a.Y + a.FrameHeight;
}

}  // namespace

const std::vector<AtlasElement>& MasterElements() {
  // The list is built on the first call only; later calls return the same vector.
  static const std::vector<AtlasElement> elements = BuildElements();
  return elements;
}

std::string ElementReference(const AtlasElement& e) {
  // Right and bottom are exclusive ends. BICONCLOSE, with three frames of 24 at (0, 0), gives
  // right 0072 and bottom 0024.
  const std::string left = FourDigits(e.X), top = FourDigits(e.Y);
  const std::string right = FourDigits(e.X + e.FrameWidth * e.Frames), bottom = FourDigits(e.Y + e.FrameHeight);
  const std::string frames = std::to_string(e.Frames);
  switch (e.Form) {
    case ElementForm::Border:
      // BUTTON gives ^0144^0048^0264^0071^0006^0005^0006^0005^4^0^21, with the frame count and
      // draw mode unpadded.
      return "^" + left + "^" + top + "^" + right + "^" + bottom + "^" + FourDigits(e.Slice.Left) + "^" +
             FourDigits(e.Slice.Top) + "^" + FourDigits(e.Slice.Right) + "^" + FourDigits(e.Slice.Bottom) + "^" +
             frames + "^0^" + std::to_string(e.DrawMode);
    case ElementForm::Glyph: {
      char mode[4];
      std::snprintf(mode, sizeof mode, "%02d", e.DrawMode);
      // The four bounds run together, followed by sixteen zeros, the frame count, 02, the
      // two-digit draw mode and six zeros. CHECK starts &0336004803520064 and ends 10216000000.
      return "&" + left + top + right + bottom + std::string(16, '0') + frames + "02" + mode + "000000";
    }
    case ElementForm::KeyGlyph:
      // The bounds and frame count are separated by @, and the form ends in 0 with no draw mode.
      return "@" + left + "@" + top + "@" + right + "@" + bottom + "@" + frames + "@0";
  }
  return {};
}

Raster DrawMaster(const Design& d) {
  const std::vector<AtlasElement>& elements = MasterElements();
  Raster master(MasterWidth, MasterHeight);
  for (size_t i = 0; i < elements.size(); ++i) {
    const AtlasElement& e = elements[i];
    // The whole strip of frames must fit; a failure names the element.
    if (e.X < 0 || e.Y < 0 || e.X + e.FrameWidth * e.Frames > MasterWidth || e.Y + e.FrameHeight > MasterHeight)
      throw Exception("Element " + e.Name + " does not fit into the master bitmap");
    // Each element is checked against every one before it, so each pair is tested once.
    for (size_t j = 0; j < i; ++j)
      if (Overlap(e, elements[j])) throw Exception("Element " + e.Name + " overlaps " + elements[j].Name);
    for (int frame = 0; frame < e.Frames; ++frame) {
      // Each frame is drawn on its own and copied to X + frame × FrameWidth, so BUTTON's frame 2
      // lands at x 204.
      const Raster picture = e.Draw(d, frame);
      if (picture.Width() != e.FrameWidth || picture.Height() != e.FrameHeight)
        throw Exception("Element " + e.Name + " was drawn at the wrong size");
      master.Copy(picture, 0, 0, e.FrameWidth, e.FrameHeight, e.X + frame * e.FrameWidth, e.Y);
    }
  }
  return master;
}
