// GDI+ loaded and started once at run time through its flat functions, so that a system without
// gdiplus.dll still starts; and a GDI+ canvas over a work bitmap's pixels or a device context.
#include "graphics/GdiPlusWin.h"

namespace {
// Passed to GdiplusStartup: version 1, no debug callback, and the background thread and external
// codecs left on.
struct GpStartupInput {
  UINT32 GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};

// Looks up an export by name and stores it cast to F. It returns false when the export is missing,
// and F is then null.
template <typename F>
bool Bind(HMODULE module, const char* name, F& function) {
  function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return function != nullptr;
}
}  // namespace

const TacGdiPlus* LoadGdiPlus() {
  // A function-local static, so the lambda runs only once, even across threads. Every later call
  // gets the same result, including nullptr after a failure, so a failed load is never retried.
  static const TacGdiPlus* loaded = []() -> const TacGdiPlus* {
    // Static, so the returned pointer stays valid for the life of the process.
    static TacGdiPlus g{};
    HMODULE module = LoadLibraryW(L"gdiplus.dll");
    if (!module) return nullptr;
    GpStatus(WINAPI * startup)(ULONG_PTR*, const GpStartupInput*, void*) = nullptr;
    // The && chain stops at the first missing export, and bound is then false.
    const bool bound =
        Bind(module, "GdiplusStartup", startup) && Bind(module, "GdipCreateBitmapFromScan0", g.CreateBitmapFromScan0) &&
        Bind(module, "GdipGetImageGraphicsContext", g.GetImageGraphicsContext) &&
        Bind(module, "GdipCreateFromHDC", g.CreateFromHDC) && Bind(module, "GdipSetSmoothingMode", g.SetSmoothingMode) &&
        Bind(module, "GdipSetPixelOffsetMode", g.SetPixelOffsetMode) &&
        Bind(module, "GdipSetTextRenderingHint", g.SetTextRenderingHint) &&
        Bind(module, "GdipCreateSolidFill", g.CreateSolidFill) && Bind(module, "GdipFillEllipse", g.FillEllipse) &&
        Bind(module, "GdipCreatePen1", g.CreatePen1) && Bind(module, "GdipCreatePath", g.CreatePath) &&
        Bind(module, "GdipAddPathArc", g.AddPathArc) && Bind(module, "GdipAddPathLine", g.AddPathLine) &&
        Bind(module, "GdipClosePathFigure", g.ClosePathFigure) && Bind(module, "GdipDrawPath", g.DrawPath) &&
        Bind(module, "GdipCreateFontFromDC", g.CreateFontFromDC) &&
        Bind(module, "GdipCreateStringFormat", g.CreateStringFormat) &&
        Bind(module, "GdipSetStringFormatAlign", g.SetStringFormatAlign) &&
        Bind(module, "GdipSetStringFormatLineAlign", g.SetStringFormatLineAlign) &&
        Bind(module, "GdipSetStringFormatFlags", g.SetStringFormatFlags) &&
        Bind(module, "GdipSetStringFormatTrimming", g.SetStringFormatTrimming) &&
        Bind(module, "GdipSetStringFormatHotkeyPrefix", g.SetStringFormatHotkeyPrefix) &&
        Bind(module, "GdipDrawString", g.DrawString) && Bind(module, "GdipMeasureString", g.MeasureString) &&
        Bind(module, "GdipDeleteStringFormat", g.DeleteStringFormat) && Bind(module, "GdipDeleteFont", g.DeleteFont) &&
        Bind(module, "GdipDeletePath", g.DeletePath) && Bind(module, "GdipDeletePen", g.DeletePen) &&
        Bind(module, "GdipDeleteBrush", g.DeleteBrush) && Bind(module, "GdipDeleteGraphics", g.DeleteGraphics) &&
        Bind(module, "GdipDisposeImage", g.DisposeImage);
    // The token is not kept, so GDI+ stays started for the rest of the process.
    ULONG_PTR token = 0;
    const GpStartupInput input;
    // A startup status other than 0 (Ok) makes the whole load fail.
    if (!bound || startup(&token, &input, nullptr) != 0) return nullptr;
    return &g;
  }();
  return loaded;
}

// The GDI+ bitmap is made over the work bitmap's own rows, using ScanLine(0) and its stride, so
// drawing on Graphics writes straight into the work bitmap.
TacGdiPlusCanvas::TacGdiPlusCanvas(const TacGdiPlus& g, TacWorkBitmap& bitmap) : G(g) {
  // An empty bitmap leaves both Image and Graphics null, and callers test Graphics.
  if (bitmap.Empty()) return;
  if (G.CreateBitmapFromScan0(bitmap.Width(), bitmap.Height(), static_cast<INT>(bitmap.Stride()),
                              kGpPixelFormat32bppARGB, bitmap.ScanLine(0), &Image) != 0) {
    Image = nullptr;
    return;
  }
  // If the graphics context fails, Image is still kept so the destructor disposes of it.
  if (G.GetImageGraphicsContext(Image, &Graphics) != 0) Graphics = nullptr;
}

TacGdiPlusCanvas::TacGdiPlusCanvas(const TacGdiPlus& g, HDC dc) : G(g) {
  // A null dc, or a failed CreateFromHDC, leaves Graphics null.
  if (dc && G.CreateFromHDC(dc, &Graphics) != 0) Graphics = nullptr;
}

TacGdiPlusCanvas::~TacGdiPlusCanvas() {
  // The graphics is deleted before the image it draws into.
  if (Graphics) G.DeleteGraphics(Graphics);
  if (Image) G.DisposeImage(Image);
}
