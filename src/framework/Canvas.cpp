// Drawing on a device context with the framework's font, brush and pen, UTF-8 text included.
#include "framework/Canvas.h"

#include "base/StrUtils.h"
#include "base/WinHandles.h"
#include "framework/Bitmap.h"

// Points the canvas at dc and copies the control's font; with the brush set solid in the control's
// colour, text drawn next fills its background until a caller switches Brush.Style to bsClear.
void TCanvas::StartControlPaint(HDC dc, const TFont& font, TColor color) {
  FHandle = dc;
  FFont.Assign(font);
  Brush.Color = color;
  Brush.Style = TBrushStyle::bsSolid;
}

void TCanvas::PrepareText() {
  SetTextColor(FHandle, ColorToRGB(FFont.Color()));
  // Text colour always comes from the font, while the background depends on the brush: a clear
  // brush lets what lies beneath show between glyphs, and any other style fills each character
  // cell with the brush colour.
  if (Brush.Style == TBrushStyle::bsClear) {
    SetBkMode(FHandle, TRANSPARENT);
  } else {
    SetBkMode(FHandle, OPAQUE);
    SetBkColor(FHandle, ColorToRGB(Brush.Color));
  }
}

void TCanvas::FillRect(const RECT& rect) {
  if (!FHandle || Brush.Style == TBrushStyle::bsClear) return;
  // A solid brush is made from Brush.Color for this one call and released by its scoped holder; a
  // clear brush or no context paints nothing.
  const TacScopedBrush brush(CreateSolidBrush(ColorToRGB(Brush.Color)));
  ::FillRect(FHandle, &rect, brush.Get());
}

void TCanvas::MoveTo(int x, int y) {
  if (FHandle) MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  if (!FHandle) return;
  // A fresh pen is built from Pen's width and colour on every call, so changing Pen takes effect
  // on the next line.
  const TacScopedPen pen(CreatePen(PS_SOLID, Pen.Width, ColorToRGB(Pen.Color)));
  const TacSelectedObject selected(FHandle, pen.Get());
  ::LineTo(FHandle, x, y);
}

SIZE TCanvas::TextExtent(std::string_view text) {
  SIZE size{};
  if (!FHandle) return size;
  const TacSelectedObject font(FHandle, FFont.Handle());
  // The wide GDI calls take UTF-16, so the UTF-8 text is converted first and the length passed is
  // the count of wide characters, not of bytes.
  const std::wstring wide = Utf8ToWide(text);
  GetTextExtentPoint32W(FHandle, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size;
}

int TCanvas::DrawText(std::string_view text, RECT& rect, UINT format) {
  if (!FHandle) return 0;
  PrepareText();
  const TacSelectedObject font(FHandle, FFont.Handle());
  std::wstring wide = Utf8ToWide(text);
  return ::DrawTextW(FHandle, wide.data(), static_cast<int>(wide.size()), &rect, format);
}

void TCanvas::Draw(int x, int y, TBitmap& bitmap) {
  // A bitmap with no width or no height draws nothing; otherwise its whole area is copied from its
  // own canvas, from its top-left corner.
  if (!FHandle || bitmap.Width() == 0 || bitmap.Height() == 0) return;
  BitBlt(FHandle, x, y, bitmap.Width(), bitmap.Height(), bitmap.Canvas().Handle(), 0, 0, SRCCOPY);
}
