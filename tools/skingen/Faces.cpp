/*
 * Draws single state frames of push buttons, tool buttons, tabs, column headers, scroll and switch
 * thumbs, slider parts, progress fills and dividers. Each one is drawn into a new Raster of the
 * requested size. Colours and lengths come from the design's "Buttons" and "Controls" sections, so
 * a missing key throws from Design. The shared helper Face fills a rounded box, then strokes an
 * optional inner sheen and finally the border. Halo adds a blurred glow under a face. Several
 * functions index fixed tables of key names by state, so only the states each one documents are
 * valid.
 */
#include "Elements.h"
#include "Shadow.h"
#include "Shapes.h"

namespace {

Box Whole(int width, int height) { return Box{0, 0, static_cast<float>(width), static_cast<float>(height)}; }

// A filled rounded box with a border and an optional inner sheen.
void Face(Raster& r, const Box& box, const Radii& radii, const Paint& fill, const Paint& border, float borderWidth,
          Colour sheen = {}) {
  // The border is stroked last so that it lies over both the fill and the sheen.
  FillRoundBox(r, box, radii, fill);
  const float w = borderWidth;
  // The sheen follows one border width inside the box, with every radius reduced by the same width
  // so its curve stays parallel to the outer corner. A sheen with zero alpha is skipped.
  if (sheen.A > 0)
    StrokeRoundBox(r, box.Inset(w), Radii{radii.TopLeft - w, radii.TopRight - w, radii.BottomRight - w, radii.BottomLeft - w},
                   1, sheen);
  StrokeRoundBox(r, box, radii, w, border);
}

float ControlBorder(const Design& d) { return d.Num("Controls", "BorderWidth"); }

// A soft halo of `colour` around the box, kept inside the picture.
void Halo(Raster& r, const Box& box, const Radii& radii, float sigma, Colour colour) {
  // The box is filled in opaque black on a scratch picture of the same size, and DropShadow turns
  // that shape into the coloured blur. Callers draw the halo before the face so the face covers
  // its middle.
  Raster shape(r.Width(), r.Height());
  FillRoundBox(shape, box, radii, Flat(RgbColour(0)));
  r.Draw(DropShadow(shape, sigma, colour), 0, 0);
}

}  // namespace

Raster DrawButtonFace(const Design& d, int width, int height, int state) {
  const std::string_view b = "Buttons";
  // State 3 (default) reuses the Normal fill colours. Its border and sheen are chosen separately
  // below, and state must be 0 to 3.
  static constexpr std::string_view prefixes[] = {"Normal", "Hot", "Pressed", "Normal"};
  const std::string prefix(prefixes[state]);
  Raster out(width, height);
  // Every state leaves room for the hot state's glow, so the face keeps its place.
  const Box box = Whole(width, height).Inset(d.Num(b, "GlowRoom"));
  const Radii radii = Radii::All(d.Num(b, "Radius"));
  // The glow appears only in the hot state, and only when HotGlow is above zero. HotGlow serves as
  // the glow's alpha.
  if (state == 1 && d.Num(b, "HotGlow") > 0)
    Halo(out, box, radii, d.Num(b, "GlowSigma"), WithAlpha(d.Col(b, "GlowColour"), d.Num(b, "HotGlow")));
  const Colour border = state == 3 ? d.Col(b, "DefaultBorder") : d.Col(b, prefix + "Border");
  // The pressed state gets no sheen, so it looks flatter than normal and hot.
  const Colour sheen = state == 3 ? d.Col(b, "DefaultInner") : state == 2 ? Colour{} : d.Col(b, "Sheen");
  // The lower edge is a shade darker, so the face seems to stand on the surface.
  const Paint edge = Vertical(border, Mix(border, RgbColour(0), d.Num(b, "LowerEdgeShade")), static_cast<float>(height) / 2,
                              static_cast<float>(height));
  Face(out, box, radii, Vertical(d.Col(b, prefix + "Top"), d.Col(b, prefix + "Bottom"), 0, static_cast<float>(height)),
       edge, d.Num(b, "BorderWidth"), sheen);
  return out;
}

Raster DrawToolFace(const Design& d, int width, int height, int state) {
  const std::string_view c = "Controls";
  Raster out(width, height);
  // The normal state stays fully transparent, so the tool button shows only under the mouse.
  if (state == 0) return out;
  const Colour fill = d.Col(c, state == 1 ? "AccentSoft" : "AccentSoftPressed");
  // A hot border is the accent at 45% alpha, and a pressed border is the full accent.
  const Colour border = state == 1 ? WithAlpha(d.Col(c, "Accent"), 0.45f) : d.Col(c, "Accent");
  Face(out, Whole(width, height), Radii::All(d.Num(c, "Radius")), Flat(fill), Flat(border), ControlBorder(d));
  return out;
}

Raster DrawTopTab(const Design& d, int width, int height, int state) {
  const std::string_view c = "Controls";
  Raster out(width, height);
  const float radius = d.Num(c, "Radius");
  // The box reaches below the frame so that its lower corners and edge stay outside.
  const Box box{0, state == 2 ? 0.0f : 2.0f, static_cast<float>(width), static_cast<float>(height) + radius + 1};
  const Colour fill = state == 2 ? d.Col(c, "Field") : d.Col(c, state == 1 ? "TabHot" : "Tab");
  Face(out, box, Radii::Top(radius), Flat(fill), Flat(d.Col(c, "TrackBorder")), ControlBorder(d));
  if (state == 2) {
    // A rounded bar 6 pixels tall is drawn and only its top 2 rows are kept. The accent line
    // therefore follows the tab's rounded top corners and has a flat lower edge.
    Raster accent(width, height);
    FillRoundBox(accent, Box{0, 0, static_cast<float>(width), 6}, Radii::Top(radius), Flat(d.Col(c, "Accent")));
    out.Draw(accent.Crop(0, 0, width, 2), 0, 0);
  }
  return out;
}

Raster DrawColumnHeader(const Design& d, int width, int height, int state) {
  const std::string_view c = "Controls";
  Raster out(width, height);
  const Colour top = state == 0 ? d.Col(c, "Field") : d.Col(c, state == 1 ? "AccentSoft" : "AccentSoftPressed");
  // The fill runs from the state's colour at the top to a mix of it with Tab at the bottom.
  FillRoundBox(out, Whole(width, height), Radii{}, Vertical(top, Mix(top, d.Col(c, "Tab"), 0.6f), 0, static_cast<float>(height)));
  const Colour line = d.Col(c, "Divider");
  // One line runs along the bottom row, and a separator runs down the last column, stopping 3
  // pixels short of the top and bottom.
  FillRoundBox(out, Box{0, static_cast<float>(height - 1), static_cast<float>(width), static_cast<float>(height)}, Radii{},
               Flat(line));
  FillRoundBox(out, Box{static_cast<float>(width - 1), 3, static_cast<float>(width), static_cast<float>(height - 3)},
               Radii{}, Flat(line));
  return out;
}

Raster DrawScrollThumb(const Design& d, int width, int height, int state) {
  const std::string_view c = "Controls";
  Raster out(width, height);
  // The pill is inset 1 pixel at the sides and 3 at top and bottom, with a radius of half its
  // height for round ends. For example, height 14 gives a pill 8 tall with radius 4.
  const Box pill{1, 3, static_cast<float>(width - 1), static_cast<float>(height - 3)};
  FillRoundBox(out, pill, Radii::All(pill.Height() / 2), Flat(d.Col(c, state == 0 ? "Thumb" : "ThumbHot")));
  return out;
}

Raster DrawSwitchTrack(const Design& d, bool on, int width, int height, int state) {
  const std::string_view c = "Controls";
  Raster out(width, height);
  const Box pill = Whole(width, height).Inset(1);
  const Radii radii = Radii::All(pill.Height() / 2);
  if (on) {
    static constexpr std::string_view fills[] = {"Accent", "AccentHot", "AccentPressed"};
    FillRoundBox(out, pill, radii, Flat(d.Col(c, fills[state])));
  } else {
    // An off track that is pressed fills with the border colour. Hot and pressed off tracks take
    // the Arrow colour as their border.
    const Colour fill = state == 2 ? d.Col(c, "TrackBorder") : d.Col(c, "Track");
    Face(out, pill, radii, Flat(fill), Flat(state == 0 ? d.Col(c, "TrackBorder") : d.Col(c, "Arrow")), ControlBorder(d));
  }
  return out;
}

Raster DrawSwitchThumb(const Design& d, bool on, int size, int state) {
  const std::string_view c = "Controls";
  Raster out(size, size);
  const float s = static_cast<float>(size);
  const Point centre{s / 2, s / 2};
  // The shadow circle sits 0.6 pixels lower and 0.5 larger than the face, so it shows as a thin
  // rim mostly below. For size 16: shadow radius 7 centred at y 8.6, face radius 6.5 at y 8.
  FillCircle(out, Point{centre.X, centre.Y + 0.6f}, s / 2 - 1, RgbColour(0x000000, d.Num(c, "ThumbShadow")));
  FillCircle(out, centre, s / 2 - 1.5f, state == 2 ? d.Col(c, "AccentSoft") : d.Col(c, "Field"));
  // Only a hot thumb on an off switch gets an outline, since there it rests against the pale
  // track.
  if (!on && state == 1) StrokeCircle(out, centre, s / 2 - 1.5f, 1, d.Col(c, "Arrow"));
  return out;
}

Raster DrawTrackThumb(const Design& d, int size, int state) {
  const std::string_view c = "Controls";
  Raster out(size, size);
  const float s = static_cast<float>(size);
  const Point centre{s / 2, s / 2};
  static constexpr std::string_view rings[] = {"Accent", "AccentHot", "AccentPressed"};
  FillCircle(out, centre, s / 2 - 0.5f, d.Col(c, rings[state]));
  // The field disc leaves an accent ring, which grows thicker when pressed. For size 16 the outer
  // radius is 7.5 and the inner radius is 5, or 3.5 when pressed, giving a ring 2.5 or 4 pixels
  // wide.
  FillCircle(out, centre, s / 2 - (state == 2 ? 4.5f : 3.0f), d.Col(c, "Field"));
  return out;
}

Raster DrawChannel(const Design& d, int width, int height) {
  const std::string_view c = "Controls";
  Raster out(width, height);
  const Box pill = Whole(width, height);
  // A radius of half the height turns the channel into a pill of any length.
  Face(out, pill, Radii::All(pill.Height() / 2), Flat(d.Col(c, "Track")), Flat(d.Col(c, "TrackBorder")), ControlBorder(d));
  return out;
}

Raster DrawProgressFill(const Design& d, int width, int height) {
  const std::string_view c = "Controls";
  Raster out(width, height);
  FillRoundBox(out, Whole(width, height), Radii::All(d.Num(c, "Radius")),
               Vertical(d.Col(c, "AccentHot"), d.Col(c, "Accent"), 0, static_cast<float>(height)));
  return out;
}

Raster DrawDivider(const Design& d, int width, int height) {
  Raster out(width, height);
  // Integer division picks the row, so height 5 gives row 2 and height 4 gives row 2, the lower of
  // the two middle rows.
  const float row = static_cast<float>(height / 2);
  FillRoundBox(out, Box{0, row, static_cast<float>(width), row + 1}, Radii{}, Flat(d.Col("Controls", "Divider")));
  return out;
}
