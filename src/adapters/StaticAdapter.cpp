// Static texts, images, frames and lines of the system over the skin's background.
#include "adapters/StaticAdapter.h"

#include "base/WinHandles.h"
#include "framework/MessageParams.h"
#include "graphics/AlphaOps.h"
#include "graphics/Color.h"
#include "graphics/PixelFill.h"
#include "graphics/WorkBitmap.h"
#include "graphics/WorkBitmapDib.h"
#include "paint/SkinPaint.h"

namespace {

LONG_PTR StyleOf(HWND Window) { return GetWindowLongPtrW(Window, GWL_STYLE); }

// How far the dark line of an etched edge lies between the text and the background.
constexpr int32_t kShadowMix = 160;
constexpr int32_t kLightMix = 80;

}  // namespace

TacStaticAdapter::TacStaticAdapter(HWND Window, TsSkinManager* Manager) : TacStdAdapter(Window, Manager, "TRANSPARENT") {}

// Owner-drawn statics are left to their owner and get no adapter.
bool TacStaticAdapter::Adapts(HWND Window) { return (StyleOf(Window) & SS_TYPEMASK) != SS_OWNERDRAW; }

HBRUSH TacStaticAdapter::ChildColors(HDC DC) {
  SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(SkinData().TextColor(0, true))));
  SetBkMode(DC, TRANSPARENT);
  // The skin's pixels are in the image already; the control draws over them.
  return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

// Every line is a one-pixel rectangle filled at full alpha, and later fills overwrite earlier ones
// at the corners. An etched frame has an outer shadow and inner light line on the top and left,
// and an inner shadow and outer light line on the right and bottom. For example, with w = 10, the
// shadow runs along column 8 and the light along column 9.
bool TacStaticAdapter::RenderLines(TacWorkBitmap& Image) {
  const LONG_PTR style = StyleOf(Window());
  const LONG_PTR type = style & SS_TYPEMASK;
  const TColor text = ColorToRGB(SkinData().TextColor(0, true));
  const TColor back = ColorToRGB(SkinData().GetBGColor(0));
  const TColor shadow = MixColors(text, back, kShadowMix);
  const TColor light = MixColors(clWhite, back, kLightMix);
  const int32_t w = Image.Width(), h = Image.Height();
  const auto line = [&Image](TRect Area, TColor Color) { FillPixels(Image, Area, Color, 255); };
  switch (type) {
    case SS_ETCHEDHORZ:
      line({0, 0, w, 1}, shadow);
      line({0, 1, w, 2}, light);
      return true;
    case SS_ETCHEDVERT:
      line({0, 0, 1, h}, shadow);
      line({1, 0, 2, h}, light);
      return true;
    case SS_ETCHEDFRAME:
      line({0, 0, w - 1, 1}, shadow);
      line({0, 0, 1, h - 1}, shadow);
      line({1, 1, w - 1, 2}, light);
      line({1, 1, 2, h - 1}, light);
      line({w - 2, 1, w - 1, h - 1}, shadow);
      line({1, h - 2, w - 1, h - 1}, shadow);
      line({w - 1, 0, w, h}, light);
      line({0, h - 1, w, h}, light);
      return true;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
      // Black maps to the text colour, gray to the shadow mix and white to the light mix.
      const TColor color = type == SS_BLACKFRAME ? text : type == SS_GRAYFRAME ? shadow : light;
      line({0, 0, w, 1}, color);
      line({0, h - 1, w, h}, color);
      line({0, 0, 1, h}, color);
      line({w - 1, 0, w, h}, color);
      return true;
    }
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
      line({0, 0, w, h}, type == SS_BLACKRECT ? text : type == SS_GRAYRECT ? shadow : light);
      return true;
    default:
      return false;
  }
}

// The parent's background is drawn first. Then either RenderLines draws the frames and lines
// itself, or the control's own procedure draws its text or image into the bitmap's DC through
// WM_PRINTCLIENT.
bool TacStaticAdapter::RenderClient(TacWorkBitmap& Image) {
  TacBGQuery query;
  ShowParentUnder(Image, Image.BoundsRect(), Background(query));
  if (RenderLines(Image)) return true;
  GdiFlush();
  CallOldProc({WM_PRINTCLIENT, reinterpret_cast<WPARAM>(WorkBitmapDC(Image)), PRF_CLIENT, 0});
  // The system's text leaves the alpha byte at 0: the image is opaque all over.
  SetAlphaRect(Image, Image.BoundsRect(), 255, {}, clNone);
  return true;
}

bool TacStaticAdapter::ControlMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
    case WM_ERASEBKGND:
      return AnswerPaint(Message);
    // The colour question reflected back to the control gets the same answer the parent would get
    // for it.
    case CN_CTLCOLORSTATIC:
      Message.Result = reinterpret_cast<LRESULT>(ChildColors(MessageDC(Message)));
      return true;
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_SETFONT:
    case WM_UPDATEUISTATE:
    case STM_SETICON:
    case STM_SETIMAGE:
      Message.Result = PassHoldingSystemPaint(Message);
      return true;
    default:
      return false;
  }
}
