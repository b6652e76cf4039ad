// Anti-aliased text drawn and measured through GDI+, with the font of a device context and the
// layout DrawTextW's flags ask for, into a work bitmap or onto the device context.
#include "graphics/GdiPlusTextWin.h"

#include <climits>
#include <cmath>
#include <optional>

#include "graphics/GdiPlusWin.h"

namespace {

// A GDI+ font and string format made from a device context and DrawTextW flags.
class TextLayout {
 public:
  // The font comes from the one currently selected into fontDC. A failed font leaves Font null and
  // processing goes on. A failed format returns early with Format null. Either way Ready() is
  // false, and the destructor frees only what was created. DT_CENTER is checked before DT_RIGHT,
  // and DT_VCENTER before DT_BOTTOM, so DT_CENTER | DT_RIGHT centres the text.
  TextLayout(const TacGdiPlus& g, HDC fontDC, UINT flags) : G(g) {
    if (G.CreateFontFromDC(fontDC, &Font) != 0) Font = nullptr;
    if (G.CreateStringFormat(0, LANG_NEUTRAL, &Format) != 0) {
      Format = nullptr;
      return;
    }
    const INT align = (flags & DT_CENTER) ? kGpStringAlignmentCenter
                      : (flags & DT_RIGHT) ? kGpStringAlignmentFar
                                           : kGpStringAlignmentNear;
    const INT lineAlign = (flags & DT_VCENTER) ? kGpStringAlignmentCenter
                          : (flags & DT_BOTTOM) ? kGpStringAlignmentFar
                                                : kGpStringAlignmentNear;
    G.SetStringFormatAlign(Format, align);
    G.SetStringFormatLineAlign(Format, lineAlign);
    INT formatFlags = 0;
    // Lines never wrap unless DT_WORDBREAK is given.
    if (!(flags & DT_WORDBREAK)) formatFlags |= kGpStringFormatFlagsNoWrap;
    if (flags & DT_RTLREADING) formatFlags |= kGpStringFormatFlagsDirectionRightToLeft;
    G.SetStringFormatFlags(Format, formatFlags);
    if (flags & DT_END_ELLIPSIS) G.SetStringFormatTrimming(Format, kGpStringTrimmingEllipsisCharacter);
    // With DT_NOPREFIX an '&' is drawn as itself; otherwise it marks the next character as a
    // hotkey.
    G.SetStringFormatHotkeyPrefix(Format, (flags & DT_NOPREFIX) ? kGpHotkeyPrefixNone : kGpHotkeyPrefixShow);
  }
  ~TextLayout() {
    if (Format) G.DeleteStringFormat(Format);
    if (Font) G.DeleteFont(Font);
  }
  // A copy would delete the same GDI+ font and format a second time.
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  bool Ready() const { return Font && Format; }

  const TacGdiPlus& G;
  void* Font = nullptr;
  void* Format = nullptr;
};

// GDI+ takes an INT length, so text longer than INT_MAX characters is cut to INT_MAX.
INT TextLength(std::wstring_view text) { return text.size() > INT_MAX ? INT_MAX : static_cast<INT>(text.size()); }

}  // namespace

bool GdiPlusDrawText(HDC FontDC, std::wstring_view Text, const TRect& Rect, UINT Flags, TacPixel Color,
                     TacWorkBitmap* Target) {
  const TacGdiPlus* g = LoadGdiPlus();
  if (!g || !FontDC) return false;
  // Empty text counts as drawn, before any GDI+ object is made.
  if (Text.empty()) return true;
  TextLayout layout(*g, FontDC, Flags);
  if (!layout.Ready()) return false;
  // With a Target the text goes into the work bitmap's pixels, and FontDC only lends its font;
  // without one it is drawn onto FontDC itself.
  std::optional<TacGdiPlusCanvas> canvas;
  if (Target)
    canvas.emplace(*g, *Target);
  else
    canvas.emplace(*g, FontDC);
  if (!canvas->Graphics) return false;
  g->SetTextRenderingHint(canvas->Graphics, kGpTextRenderingHintAntiAliasGridFit);
  void* brush = nullptr;
  if (g->CreateSolidFill(Color, &brush) != 0) return false;
  // The layout box is one unit wider and taller than Rect.Width() and Rect.Height().
  const GpRectF box{float(Rect.Left), float(Rect.Top), float(Rect.Width()) + 1, float(Rect.Height()) + 1};
  const bool drawn = g->DrawString(canvas->Graphics, Text.data(), TextLength(Text), layout.Font, &box, layout.Format,
                                   brush) == 0;
  // The brush is freed whether or not DrawString succeeded.
  g->DeleteBrush(brush);
  return drawn;
}

bool GdiPlusMeasureText(HDC FontDC, std::wstring_view Text, int32_t Width, UINT Flags, TSize& Size) {
  const TacGdiPlus* g = LoadGdiPlus();
  if (!g || !FontDC) return false;
  TextLayout layout(*g, FontDC, Flags);
  if (!layout.Ready()) return false;
  const TacGdiPlusCanvas canvas(*g, FontDC);
  if (!canvas.Graphics) return false;
  g->SetTextRenderingHint(canvas.Graphics, kGpTextRenderingHintAntiAliasGridFit);
  // A zero width, and the zero height, leave the layout box unbounded in that direction, so Width
  // <= 0 measures the text without a width limit.
  const GpRectF box{0, 0, Width > 0 ? float(Width) : 0.0f, 0};
  GpRectF bounds{};
  INT fitted = 0, lines = 0;
  if (g->MeasureString(canvas.Graphics, Text.data(), TextLength(Text), layout.Font, &box, layout.Format, &bounds,
                       &fitted, &lines) != 0)
    return false;
  // Fractions are rounded up so the size covers the whole measured extent; for example, 10.2 x
  // 15.0 becomes 11 x 15.
  Size = {static_cast<int32_t>(std::ceil(bounds.Width)), static_cast<int32_t>(std::ceil(bounds.Height))};
  return true;
}
