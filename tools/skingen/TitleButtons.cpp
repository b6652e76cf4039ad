#include <cmath>
#include <numbers>
#include <vector>

#include "Elements.h"
#include "Shadow.h"
#include "NineSlice.h"
#include "Shapes.h"
#include "base/Exception.h"

namespace {

void DrawGlyph(Raster& r, TitleGlyph glyph, float size, float weight, Colour c) {
  const float mid = size / 2;
  const float half = std::round(size * 0.19f);  // half the glyph's extent
  switch (glyph) {
    case TitleGlyph::Close: {
      const Point a[] = {{mid - half, mid - half}, {mid + half, mid + half}};
      const Point b[] = {{mid + half, mid - half}, {mid - half, mid + half}};
      StrokePolyline(r, a, weight, c);
      StrokePolyline(r, b, weight, c);
      break;
    }
    case TitleGlyph::Maximize:
      StrokeRoundBox(r, Box{mid - half, mid - half, mid + half, mid + half}, Radii::All(1), weight, c);
      break;
    case TitleGlyph::Minimize: {
      const Point line[] = {{mid - half, mid + 0.5f}, {mid + half, mid + 0.5f}};
      StrokePolyline(r, line, weight, c);
      break;
    }
    case TitleGlyph::Restore: {
      const float step = std::round(half * 0.45f);
      StrokeRoundBox(r, Box{mid - half, mid - half + step, mid + half - step, mid + half}, Radii::All(1), weight, c);
      const Point back[] = {{mid - half + step, mid - half + step - 0.5f},
                            {mid - half + step, mid - half},
                            {mid + half, mid - half},
                            {mid + half, mid + half - step},
                            {mid + half - step + 0.5f, mid + half - step}};
      StrokePolyline(r, back, weight, c);
      break;
    }
    case TitleGlyph::Help: {
      // A question mark: three quarters of a circle, a short stem and a dot.
      std::vector<Point> hook;
      const float radius = half * 0.62f;
      const Point centre{mid, mid - half + radius};
      for (int i = 0; i <= 16; ++i) {
        const float angle = std::numbers::pi_v<float> * (1.0f - 1.35f * static_cast<float>(i) / 16.0f);
        hook.push_back(Point{centre.X + radius * std::cos(angle), centre.Y - radius * std::sin(angle)});
      }
      hook.push_back(Point{mid, mid + half * 0.35f});
      StrokePolyline(r, hook, weight, c);
      FillCircle(r, Point{mid, mid + half - 0.2f}, weight * 0.75f, c);
      break;
    }
    case TitleGlyph::None:
      break;
  }
}

}  // namespace

Raster DrawTitleButton(const Design& d, TitleGlyph glyph, int size, int state) {
  const std::string_view t = "TitleButtons";
  Raster out(size, size);
  const float s = static_cast<float>(size);
  const float scale = s / 24.0f;
  static constexpr std::string_view glyphs[] = {"Glyph", "GlyphHot", "GlyphPressed"};
  if (state > 0) {
    const bool close = glyph == TitleGlyph::Close;
    const Colour back = state == 1 ? d.Col(t, close ? "CloseHot" : "Hot") : d.Col(t, close ? "ClosePressed" : "Pressed");
    const Box box = Box{0, 0, s, s}.Inset(d.Num(t, "Inset"));
    const Radii radii = Radii::All(d.Num(t, "Radius") * scale);
    // The glow takes the hot colour without its transparency, so it shows on any title.
    if (state == 1 && d.Num(t, "HotGlow") > 0) {
      Raster shape(size, size);
      FillRoundBox(shape, box, radii, Flat(RgbColour(0)));
      out.Draw(DropShadow(shape, d.Num(t, "GlowSigma") * scale, WithAlpha(back, d.Num(t, "HotGlow"))), 0, 0);
    }
    FillRoundBox(out, box, radii, Flat(back));
  }
  DrawGlyph(out, glyph, s, d.Num(t, "GlyphWeight") * scale, d.Col(t, glyphs[state]));
  return out;
}

Raster DrawTitleGlow(const Design& d, bool close) {
  const std::string_view g = "TitleGlow";
  // The engine lays the image over the button with its slices pulled in by
  // the glow margin. The face, inset in the button, then lies that far inside
  // the image, and its rounded corners inside the corner slices: the middle,
  // all face, stays clear and the glow reaches the face all the way round.
  const int size = 2 * TitleGlowSlice + 8;
  const float face = static_cast<float>(TitleGlowSlice) + d.Num("TitleButtons", "Inset") - d.Num(g, "Margin");
  const Radii radii = Radii::All(d.Num("TitleButtons", "Radius"));
  if (face < 0 || face + radii.TopLeft > static_cast<float>(TitleGlowSlice))
    throw Exception("Design value [TitleGlow] Margin leaves the title button's face outside its glow");
  const int big = 4 * size;
  const float s = static_cast<float>(big);
  const Box faceBox = Box{0, 0, s, s}.Inset(face);
  // The glow spreads from a shape a little larger than the face, so that it
  // stays strong a few pixels out before it fades.
  const float spread = d.Num(g, "Spread");
  Raster shape(big, big);
  FillRoundBox(shape, faceBox.Inset(-spread), Radii::All(radii.TopLeft + spread), Flat(RgbColour(0)));
  const Colour colour = d.Col("TitleButtons", close ? "CloseHot" : "Hot");
  Raster glow = DropShadow(shape, d.Num(g, "Sigma"), WithAlpha(colour, d.Num(g, "Opacity")));
  for (int y = 0; y < big; ++y)
    for (int x = 0; x < big; ++x)
      if (RoundBoxDistance(faceBox, radii, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) < 0)
        glow.SetPixel(x, y, Colour{});
  const int m = TitleGlowSlice;
  return ShrinkNineSlice(glow, size, size, Slices{m, m, m, m});
}
