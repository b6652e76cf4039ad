/*
 * Draws a skin's sections, standard element images and window shadows onto one checkered bitmap.
 * RenderContactSheet fills a Layout with headings and Items; each Item holds a label, a size and a
 * Paint callback. Layout::Render first places the items in left-to-right rows, then makes a bitmap
 * of the needed height and calls each Paint at its place. The callbacks capture the skin data, its
 * masks and the shadow bitmaps by reference, so Render must run while those are alive.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Sheet.h"
#include "TinyFont.h"
#include "base/StrUtils.h"
#include "graphics/AlphaOps.h"
#include "graphics/BitmapCopy.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

namespace {
// Opaque label color passed to DrawTinyText.
constexpr TacPixel kInk = 0xFF202020u;
constexpr int32_t kGap = 8;
// A damaged skin may hold any number of sections and images of any size; the
// sheet draws this many sections, lists this many more by name, and stops
// growing at this height.
constexpr size_t kDrawnSections = 256;
constexpr size_t kListedSections = 1024;
constexpr int32_t kMaxSheetHeight = 32768;

// Something drawn on the sheet under its label.
struct Item {
  std::string Label;
  int32_t Width = 0, Height = 0;
  std::function<void(TacWorkBitmap& sheet, int32_t x, int32_t y)> Paint;
};

class Layout {
 public:
  // From 144 PPI up, labels use the tiny font at twice its size, while item sizes follow Px.
  explicit Layout(int32_t ppi) : Scale(ppi >= 144 ? 2 : 1), Ppi(ppi) {}

  // Scales a 96-PPI length to this PPI, rounded; for example Px(16) is 24 at 144 PPI and Px(100)
  // is 125 at 120 PPI.
  int32_t Px(int32_t length) const { return MulDivRounded(length, Ppi, 96); }
  int32_t LabelHeight() const { return (kTinyCharHeight + 2) * Scale; }
  int32_t LabelWidth(const std::string& text) const {
    return static_cast<int32_t>(text.size()) * kTinyCharWidth * Scale;
  }

  // Records the heading's index in Breaks, so Render starts a new row before the heading and keeps
  // that row for the heading alone.
  void Heading(const std::string& text) {
    Items.push_back({text, LabelWidth(text), 0, nullptr});
    Breaks.push_back(Items.size() - 1);
  }
  void Add(Item item) { Items.push_back(std::move(item)); }

  // Flows the items into rows of at most Width pixels and draws them; the
  // items that would make the sheet higher than kMaxSheetHeight are left out.
  std::unique_ptr<TacWorkBitmap> Render(int32_t width) const {
    // First pass: it works out positions only, into at. The loop breaks at the first item that
    // would pass the height cap, so that item and every later one are left out.
    std::vector<TPoint> at;
    int32_t x = kGap, y = kGap, rowHeight = 0;
    for (size_t i = 0; i < Items.size(); ++i) {
      const Item& item = Items[i];
      // An item takes the wider of its picture and its label.
      const int32_t w = std::max(item.Width, LabelWidth(item.Label));
      const bool breakBefore = std::find(Breaks.begin(), Breaks.end(), i) != Breaks.end();
      int32_t top = y, height = rowHeight;
      // A row wraps before a heading, or when the item would cross the right margin. It never
      // wraps while x is still at the left margin, so an item wider than the sheet gets a row of
      // its own with no empty row before it.
      if ((breakBefore || x + w > width - kGap) && x > kGap) {
        top = y + rowHeight + kGap;
        height = 0;
      }
      // The item height is clamped to 0..kMaxSheetHeight, so a negative or huge height from a
      // damaged skin stays within bounds in top + height.
      height = std::max(height, LabelHeight() + std::clamp(item.Height, 0, kMaxSheetHeight));
      // Example: with the row at y 32000 and an item 900 pixels high, 32000 + 900 + 8 exceeds
      // 32768, so neither this item nor any later one is placed.
      if (top + height + kGap > kMaxSheetHeight) break;
      if (top != y) {
        y = top;
        x = kGap;
      }
      rowHeight = height;
      at.push_back({x, y});
      // Items in a row are two gaps apart.
      x += w + kGap * 2;
      // With x at the full width, the next item's x + w always passes the margin, whatever its
      // width, so it starts a new row.
      if (breakBefore) x = width;  // a heading stands alone
    }
    // The height covers the last placed row plus a gap. With no items placed it is just 2 * kGap.
    auto sheet = NewWorkBitmap(width, y + rowHeight + kGap);
    PaintLightChecks(*sheet);
    for (size_t i = 0; i < at.size(); ++i) {
      DrawTinyText(*sheet, at[i].X, at[i].Y, Items[i].Label, kInk, Scale);
      // The picture goes directly under the label.
      if (Items[i].Paint) Items[i].Paint(*sheet, at[i].X, at[i].Y + LabelHeight());
    }
    return sheet;
  }

  int32_t Scale;

 private:
  static void PaintLightChecks(TacWorkBitmap& sheet) {
    // Every pixel other than opaque white is replaced with 0xFFE4E4E4, whatever the checkerboard's
    // other color was.
    PaintCheckerboard(sheet, sheet.BoundsRect(), 8);
    // Lighter than the gallery's checks, so that labels stay readable.
    for (int32_t y = 0; y < sheet.Height(); ++y)
      for (TacPixel* p = sheet.Row(y); p != sheet.Row(y) + sheet.Width(); ++p)
        if (*p != 0xFFFFFFFFu) *p = 0xFFE4E4E4u;
  }

  int32_t Ppi;
  std::vector<Item> Items;
  std::vector<size_t> Breaks;
};

// Each drawn section gets one block per state, with 1 to 4 states, and each block shows the
// section at 16x16, 100x23 and 200x80 in 96-PPI units. At 96 PPI, blockWidth = 24 + 108 + 208 =
// 340, so a four-state section is 4 * 348 = 1392 pixels wide.
void AddSections(Layout& layout, const TacSkinData& data) {
  const TSize sizes[] = {{layout.Px(16), layout.Px(16)}, {layout.Px(100), layout.Px(23)}, {layout.Px(200), layout.Px(80)}};
  int32_t blockWidth = 0;
  for (const TSize& s : sizes) blockWidth += s.cx + kGap;
  for (size_t i = 0; i < std::min(data.SectionRecords().size(), kDrawnSections + kListedSections); ++i) {
    const TsGeneralData& section = data.SectionRecords()[i];
    // Sections past the drawn ones only get a label, up to kListedSections of them.
    if (i >= kDrawnSections) {
      layout.Add({std::to_string(i) + " " + section.ClassName + " (NOT DRAWN)", 0, 0, nullptr});
      continue;
    }
    // The block count is clamped, but the label still shows the stored States value.
    const int32_t states = std::clamp(section.States, 1, 4);
    const auto index = static_cast<int32_t>(i);
    Item item{std::to_string(i) + " " + section.ClassName + " STATES " + std::to_string(section.States),
              states * (blockWidth + kGap), sizes[2].cy, nullptr};
    // data is captured by reference and the sizes by value, so the callback needs the skin data
    // alive at Render time.
    item.Paint = [&data, index, states, sizes, blockWidth](TacWorkBitmap& sheet, int32_t x, int32_t y) {
      for (int32_t state = 0; state < states; ++state) {
        int32_t left = x + state * (blockWidth + kGap);
        for (const TSize& s : sizes) {
          const TRect r = Bounds(left, y, s.cx, s.cy);
          // The sheet is its own parent: transparent parts show the checks.
          PaintSection(index, ParentBGFromBitmap(&sheet, 0, 0), &data, &sheet, {r.Left, r.Top}, r, state);
          left += s.cx + kGap;
        }
      }
    };
    layout.Add(std::move(item));
  }
  // Example: 1300 sections give 256 drawn, 1024 listed and one line "20 MORE SECTIONS".
  if (data.SectionRecords().size() > kDrawnSections + kListedSections)
    layout.Add({std::to_string(data.SectionRecords().size() - kDrawnSections - kListedSections) + " MORE SECTIONS", 0, 0, nullptr});
}

// Invalid indexes and images without a positive size add nothing, so a missing element leaves no
// empty slot. Frames sit side by side 2 pixels apart, so 3 frames of width 10 take 3 * 12 - 2 = 34
// pixels.
void AddImage(Layout& layout, TacSkinData& data, const std::string& name, int32_t index) {
  if (!data.IsValidImgIndex(index)) return;
  const TsMaskData& mask = *data.Mask(index);
  // At least one frame is drawn even when ImageCount is zero or negative.
  const int32_t frames = std::max<int32_t>(1, mask.ImageCount);
  if (mask.Width <= 0 || mask.Height <= 0) return;
  Item item{name, frames * (mask.Width + 2) - 2, mask.Height, nullptr};
  // mask is a reference into data's mask list, so that list must be unchanged when Render calls
  // the callback.
  item.Paint = [&data, &mask, frames](TacWorkBitmap& sheet, int32_t x, int32_t y) {
    for (int32_t f = 0; f < frames; ++f)
      DrawSkinImage(sheet, {x + f * (mask.Width + 2), y}, f, ParentBGFromBitmap(&sheet, 0, 0), mask, 1, data);
  };
  layout.Add(std::move(item));
}

// The mask and the glyph become two separate items, and the glyph's label carries the suffix "
// GLYPH".
void AddConstElement(Layout& layout, TacSkinData& data, const std::string& name, const TacConstElementData& e) {
  AddImage(layout, data, name, e.MaskIndex);
  AddImage(layout, data, name + " GLYPH", e.GlyphIndex);
}

// Each entry of an index list is labeled with the list's name plus its position, such as CHECKBOX0
// and CHECKBOX1; tab labels join both indexes, so TAB21 is Tabs[2][1].
void AddElements(Layout& layout, TacSkinData& data) {
  auto each = [&](const std::string& name, const auto& indexes) {
    for (size_t i = 0; i < indexes.size(); ++i) AddImage(layout, data, name + std::to_string(i), indexes[i]);
  };
  each("CHECKBOX", data.CheckBox);
  each("SMALLCHECKBOX", data.SmallCheckBox);
  each("RADIOBUTTON", data.RadioButton);
  each("TITLEGLYPH", data.TitleGlyphs);
  each("TRACKBAR V", data.TrackBar[0]);
  each("TRACKBAR H", data.TrackBar[1]);
  AddImage(layout, data, "EXBORDER", data.ExBorder);
  AddImage(layout, data, "GRIP V", data.GripVertical);
  AddImage(layout, data, "GRIP H", data.GripHorizontal);
  AddImage(layout, data, "GRIP RB", data.GripRightBottom);
  for (size_t i = 0; i < 4; ++i) {
    AddConstElement(layout, data, "SCROLL" + std::to_string(i), data.Scrolls[i]);
    AddConstElement(layout, data, "SCROLLBTN" + std::to_string(i), data.ScrollBtns[i]);
    AddConstElement(layout, data, "UPDOWN" + std::to_string(i), data.UpDownBtns[i]);
  }
  AddConstElement(layout, data, "SLIDER H", data.Sliders[0]);
  AddConstElement(layout, data, "SLIDER V", data.Sliders[1]);
  AddConstElement(layout, data, "MENUITEM", data.MenuItem);
  AddConstElement(layout, data, "COMBOBTN", data.ComboBtn);
  for (size_t t = 0; t < 4; ++t)
    for (size_t side = 0; side < 4; ++side)
      AddConstElement(layout, data, "TAB" + std::to_string(t) + std::to_string(side), data.Tabs[t][side]);
}

// The item is exactly the shadow's size, and Paint places the shadow at the item's corner below
// its label.
void AddShadow(Layout& layout, const std::string& name, const TacWorkBitmap& shadow) {
  Item item{name, shadow.Width(), shadow.Height(), nullptr};
  item.Paint = [&shadow](TacWorkBitmap& sheet, int32_t x, int32_t y) { Place(sheet, shadow, x, y); };
  layout.Add(std::move(item));
}
}  // namespace

// Items are added in the order shown, each group after its own heading row.
std::unique_ptr<TacWorkBitmap> RenderContactSheet(TacSkinData& Data) {
  Layout layout(Data.PPI);
  layout.Heading("SECTIONS, STATES 0 TO 3 LEFT TO RIGHT");
  AddSections(layout, Data);
  layout.Heading("STANDARD ELEMENTS, FRAME BY FRAME");
  AddElements(layout, Data);
  layout.Heading("WINDOW SHADOWS (PREMULTIPLIED), ACTIVE AND PASSIVE");
  AddShadow(layout, "ACTIVE", Data.GetActiveShadow());
  AddShadow(layout, "PASSIVE", Data.GetPassiveShadow());
  // The sheet is wide enough for four blocks of the three section sizes, or Px(1024) if that is
  // wider. At 96 PPI, blocks = 4 * (316 + 32) + 16 = 1408, so a four-state section just fits: 8 +
  // 1392 = 1400 = 1408 - 8.
  const int32_t blocks = 4 * (layout.Px(16) + layout.Px(100) + layout.Px(200) + 4 * kGap) + 2 * kGap;
  return layout.Render(std::max(blocks, layout.Px(1024)));
}
