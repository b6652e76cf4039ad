/*
 * Draws the window frame image and describes it. FromDesign reads the frame geometry and checks
 * it. DrawWindow paints a large window: shadow, surface, title gradient with a sheen line, and
 * outline. DrawFrameImage shrinks an inactive and an active window into two side-by-side
 * nine-slice halves. FrameImageReference writes the text record naming that image and its slices.
 * All three call FromDesign, so bad values throw from any of them.
 */
#include <cstdio>

#include "Elements.h"
#include "NineSlice.h"
#include "Shadow.h"
#include "Shapes.h"
#include "base/Exception.h"

namespace {

// Rows [top, bottom) of `layer` drawn over `target`.
void DrawRows(Raster& target, const Raster& layer, int top, int bottom) {
  // The crop is drawn back at the same top, so the layer's rows stay aligned with the target's.
  target.Draw(layer.Crop(0, top, layer.Width(), bottom - top), 0, top);
}

}  // namespace

FrameGeometry FrameGeometry::FromDesign(const Design& d) {
  const std::string_view f = "Frame";
  FrameGeometry g;
  g.Shadow = d.Whole(f, "Shadow");
  g.Border = d.Whole(f, "Border");
  g.Title = d.Whole(f, "Title");
  g.ImageWidth = d.Whole(f, "ImageWidth");
  g.ImageHeight = d.Whole(f, "ImageHeight");
  g.ImageSlices = Slices{d.Whole(f, "SliceLeft"), d.Whole(f, "SliceTop"), d.Whole(f, "SliceRight"),
                         d.Whole(f, "SliceBottom")};
  const Slices& s = g.ImageSlices;
  // The left, right and bottom slices must reach past the shadow into the border. The top slice
  // must hold the shadow and the title. Each middle must keep at least one pixel, so an image 40
  // wide with 20 + 20 side slices is rejected.
  const bool sane = g.Shadow >= 0 && g.Border >= 1 && g.Title >= 1 && s.Left > g.Shadow && s.Right > g.Shadow &&
                    s.Bottom > g.Shadow && s.Top >= g.Shadow + g.Title && s.Left + s.Right < g.ImageWidth &&
                    s.Top + s.Bottom < g.ImageHeight && g.ImageWidth <= 1000 && g.ImageHeight <= 1000;
  if (!sane) throw Exception("The [Frame] values leave no stretchable middle around the border and title");
  return g;
}

Raster DrawWindow(const Design& d, bool active, int width, int height) {
  const std::string_view w = "Window";
  const FrameGeometry g = FrameGeometry::FromDesign(d);
  const int S = g.Shadow;
  const Box window{static_cast<float>(S), static_cast<float>(S), static_cast<float>(width - S),
                   static_cast<float>(height - S)};
  const float top = d.Num(w, "CornerRadius");
  const float bottom = d.Num(w, "BottomRadius");
  const Radii radii{top, top, bottom, bottom};

  Raster shape(width, height);
  // The shadow's shape is the window moved down by ShadowOffset, so the shadow falls lower than
  // the window.
  FillRoundBox(shape, window.Moved(0, d.Num(w, "ShadowOffset")), radii, Flat(RgbColour(0)));
  Raster out = DropShadow(shape, d.Num(w, "ShadowSigma"),
                          RgbColour(0, d.Num(w, active ? "ShadowOpacity" : "ShadowOpacityInactive")));

  // The surface is painted over the shadow, so the shadow shows only around the window's outline.
  FillRoundBox(out, window, radii, Flat(d.Col(w, "Surface")));

  Raster title(width, height);
  const float titleBottom = static_cast<float>(S + g.Title);
  // The title layer fills the whole window shape. The gradient runs from S to titleBottom, and
  // only those rows are copied in at the DrawRows call.
  FillRoundBox(title, window, radii,
               Vertical(d.Col(w, active ? "TitleTop" : "TitleInactiveTop"),
                        d.Col(w, active ? "TitleBottom" : "TitleInactiveBottom"), static_cast<float>(S), titleBottom));
  Raster sheen(width, height);
  const float outline = d.Num(w, "OutlineWidth");
  // The sheen is a one-pixel line inside the outline, rounded only at the top. The crop below
  // keeps only the rows above S plus the corner radius.
  StrokeRoundBox(sheen, window.Inset(outline), Radii{top - outline, top - outline, 0, 0}, 1,
                 d.Col(w, active ? "TitleSheen" : "TitleInactiveSheen"));
  title.Draw(sheen.Crop(0, 0, width, S + static_cast<int>(top)), 0, 0);
  DrawRows(out, title, S, S + g.Title);

  Raster edge(width, height);
  StrokeRoundBox(edge, window, radii, outline, d.Col(w, active ? "Outline" : "OutlineInactive"));
  out.Draw(edge, 0, 0);
  return out;
}

Raster DrawFrameImage(const Design& d) {
  const FrameGeometry g = FrameGeometry::FromDesign(d);
  Raster out(2 * g.ImageWidth, g.ImageHeight);
  for (int state = 0; state < 2; ++state) {
    // The canvas is 4 times as wide and 3 times as tall as the image, so that its centre strips
    // are uniform when ShrinkNineSlice takes them. The inactive state goes in the left half and
    // the active state in the right half.
    const Raster big = DrawWindow(d, state == 1, 4 * g.ImageWidth, 3 * g.ImageHeight);
    out.Copy(ShrinkNineSlice(big, g.ImageWidth, g.ImageHeight, g.ImageSlices), 0, 0, g.ImageWidth, g.ImageHeight,
             state * g.ImageWidth, 0);
  }
  return out;
}

std::string FrameImageReference(const Design& d) {
  const FrameGeometry g = FrameGeometry::FromDesign(d);
  const Slices& s = g.ImageSlices;
  // Two states, image type 3 (window frame), draw mode 17 (stretched, own alpha).
  char text[64];
  // Each number is padded to four digits. The check in FromDesign limits ImageWidth to 1000, so
  // 2*ImageWidth fits: a width of 60 is written as "0120".
  std::snprintf(text, sizeof text, "&00000000%04d%04d%04d%04d%04d%04d20317000000EXTBORD.PNG", 2 * g.ImageWidth,
                g.ImageHeight, s.Left, s.Top, s.Right, s.Bottom);
  return text;
}
