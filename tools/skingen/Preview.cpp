#include "Preview.h"

#include "Elements.h"
#include "Shapes.h"

namespace {

// The main window's client size at 96 pixels per inch, and the panel's place in it.
constexpr int ClientWidth = 262, ClientHeight = 102;
constexpr float PanelX = 1, PanelY = 3;
constexpr int TitleButtonSize = 24, IconSize = 16;

// A line of text, suggested by a rounded bar across its x-height.
void TextBar(Raster& r, float x, float y, float width, Colour c) {
  FillRoundBox(r, Box{x, y + 5, x + width, y + 9}, Radii::All(2), Flat(c));
}

// Positions below are relative to the panel at (px, py).
void Field(Raster& r, const Design& d, float px, float py, float x, float y, float width, float height) {
  const Box box{px + x, py + y, px + x + width, py + y + height};
  const Radii radii = Radii::All(d.Num("Controls", "FieldRadius"));
  FillRoundBox(r, box, radii, Flat(d.Col("Controls", "Field")));
  // The edit's border colour that the options file gives for its normal state.
  StrokeRoundBox(r, box, radii, d.Num("Controls", "EditBorderWidth"), d.Col("Controls", "EditBorder"));
  TextBar(r, box.L + width / 2 - 60, box.T + 4, 120, d.Col("Window", "Text"));
}

void Icon(Raster& r, const Design& d, float x, float y) {
  FillRoundBox(r, Box{x + 1, y + 1, x + 15, y + 15}, Radii::All(3), Flat(RgbColour(0xFFFFFF, 0.92f)));
  FillRoundBox(r, Box{x + 4, y + 5, x + 12, y + 7}, Radii::All(1), Flat(d.Col("Controls", "Accent")));
  FillRoundBox(r, Box{x + 4, y + 9, x + 10, y + 11}, Radii::All(1), Flat(d.Col("Controls", "AccentHot")));
}

}  // namespace

Raster DrawPreview(const Design& d) {
  const FrameGeometry g = FrameGeometry::FromDesign(d);
  // The frame as the engine lays it out: the active half of "EXTBORD.PNG" stretched.
  const Raster active = DrawFrameImage(d).Crop(g.ImageWidth, 0, g.ImageWidth, g.ImageHeight);
  const int width = ClientWidth + 2 * (g.Shadow + g.Border);
  const int height = ClientHeight + 2 * g.Shadow + g.Title + g.Border;
  Raster out = StretchNineSlice(active, width, height, g.ImageSlices);
  // Title content is centred on the title bar, shifted as the skin's CENTEROFFSET says.
  const int middle = g.Shadow + g.Title / 2 + d.Whole("Frame", "CenterOffset");
  const float iconX = static_cast<float>(g.Shadow + g.Border + d.Whole("Frame", "ContentLeft") + 4);
  const float iconY = static_cast<float>(middle - IconSize / 2);
  Icon(out, d, iconX, iconY);
  TextBar(out, iconX + 20, iconY + 1, 104, WithAlpha(d.Col("Window", "TitleText"), d.Num("Window", "TitleTextOpacity")));
  out.Draw(DrawTitleButton(d, TitleGlyph::Close, TitleButtonSize, 0),
           width - g.Shadow - g.Border - d.Whole("Frame", "ButtonRight") - TitleButtonSize, middle - TitleButtonSize / 2);

  const float px = static_cast<float>(g.Shadow + g.Border) + PanelX, py = static_cast<float>(g.Shadow + g.Title) + PanelY;
  const Colour text = d.Col("Window", "Text");
  const Colour muted = d.Col("Window", "TextMuted");
  TextBar(out, px + 96, py + 2, 65, text);
  Field(out, d, px, py, 4, 17, 252, 21);
  out.Draw(DrawButtonFace(d, 252, 23, 0), static_cast<int>(px) + 4, static_cast<int>(py) + 41);
  TextBar(out, px + 4 + 126 - 32, py + 41 + 6, 64, text);
  TextBar(out, px + 29, py + 66, 218, muted);
  TextBar(out, px + 29, py + 79, 132, muted);
  const Colour link = d.Col("Controls", "Link");
  TextBar(out, px + 166, py + 79, 36, link);
  FillRoundBox(out, Box{px + 166, py + 90, px + 202, py + 91}, Radii{}, Flat(link));
  return out;
}
