// Standard edits with the skin's border and colours; the text stays the control's own.
#include "adapters/EditAdapter.h"

#include <richedit.h>

#include <cstdlib>

#include "base/StrUtils.h"

#include "core/ControlPaint.h"
#include "framework/MessageParams.h"
#include "graphics/WorkBitmap.h"
#include "graphics/WorkBitmapDib.h"

TacEditAdapter::TacEditAdapter(HWND Window, TsSkinManager* Manager) : TacStdAdapter(Window, Manager, "EDIT") {}

int32_t TacEditAdapter::PaintedState() {
  if (!IsWindowEnabled(Window())) return 0;
  return SkinData().MouseAbove() || Focused() ? SectionState(1) : 0;
}

HBRUSH TacEditAdapter::ChildColors(HDC DC) {
  const int32_t state = PaintedState();
  const TColor back = ColorToRGB(SkinData().GetBGColor(state));
  if (!FBrush || back != FBrushColor) {
    FBrush.Reset(CreateSolidBrush(static_cast<COLORREF>(back)));
    FBrushColor = back;
  }
  SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(SkinData().TextColor(state, true))));
  SetBkColor(DC, static_cast<COLORREF>(back));
  return FBrush.Get();
}

void TacEditAdapter::Repaint() {
  SkinData().MarkCacheDirty();
  if (Window()) RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

bool TacEditAdapter::HasBorder() const {
  return (GetWindowLongPtrW(Window(), GWL_STYLE) & WS_BORDER) ||
         (GetWindowLongPtrW(Window(), GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
}

// The ring between the window's edge and its client (with any scroll bars,
// which the system keeps drawing) is the section's image at the window's size.
void TacEditAdapter::PaintBorder() {
  RECT window{};
  GetWindowRect(Window(), &window);
  const int32_t width = window.right - window.left, height = window.bottom - window.top;
  TacWorkBitmap image(width, height);
  if (image.Empty()) return;
  TacBGQuery query;
  TacParentBG background = Background(query);
  POINT client{0, 0};
  ClientToScreen(Window(), &client);
  // The background was asked for at the client's origin; the image starts at the window's.
  background.Offset.X -= client.x - window.left;
  background.Offset.Y -= client.y - window.top;
  PaintControlSection(&SkinData(), background, true, &image, {0, 0}, image.BoundsRect(), PaintedState());
  RECT inner{};
  GetClientRect(Window(), &inner);
  OffsetRect(&inner, client.x - window.left, client.y - window.top);
  const LONG_PTR style = GetWindowLongPtrW(Window(), GWL_STYLE);
  if (style & WS_VSCROLL) inner.right += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) inner.bottom += GetSystemMetrics(SM_CYHSCROLL);
  const HDC dc = GetWindowDC(Window());
  if (!dc) return;
  ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  GdiFlush();
  BitBlt(dc, 0, 0, width, height, WorkBitmapDC(image), 0, 0, SRCCOPY);
  ReleaseDC(Window(), dc);
}

bool TacEditAdapter::ControlMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCPAINT:
      Message.Result = CallOldProc(Message);
      if (HasBorder()) PaintBorder();
      return true;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      Message.Result = reinterpret_cast<LRESULT>(ChildColors(MessageDC(Message)));
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case EM_SETREADONLY:
      Message.Result = CallOldProc(Message);
      Repaint();
      return true;
    default:
      return false;
  }
}

namespace {

// Relative luminance in 0..255, enough to tell whether two colours contrast.
int32_t Lightness(COLORREF Color) {
  return (GetRValue(Color) * 299 + GetGValue(Color) * 587 + GetBValue(Color) * 114) / 1000;
}

// Text at less than this lightness apart from its background is hard to read.
constexpr int32_t kReadableContrast = 110;

}  // namespace

TacRichEditAdapter::TacRichEditAdapter(HWND Window, TsSkinManager* Manager) : TacEditAdapter(Window, Manager) {
  if (this->Window()) ApplyBackground();
}

TacRichEditAdapter::~TacRichEditAdapter() {
  if (FOwnBackground != CLR_INVALID && Window() && IsWindow(Window()))
    SendMessageW(Window(), EM_SETBKGNDCOLOR, FOwnBackground == GetSysColor(COLOR_WINDOW) ? 1 : 0, FOwnBackground);
}

bool TacRichEditAdapter::IsRichEditClass(const std::string& ClassName) {
  return SameText(ClassName, "RichEdit20W") || SameText(ClassName, "RichEdit20A") || SameText(ClassName, "RICHEDIT50W");
}

void TacRichEditAdapter::ApplyBackground() {
  const COLORREF section = static_cast<COLORREF>(ColorToRGB(SkinData().GetBGColor(0)));
  const bool readable = std::abs(Lightness(section) - Lightness(GetSysColor(COLOR_WINDOWTEXT))) >= kReadableContrast;
  const bool skinned = Skinned() && readable;
  if (!skinned && FOwnBackground == CLR_INVALID) return;
  // The control answers with the colour it had: the program's own is kept to be given back.
  const COLORREF wanted = skinned ? section : FOwnBackground;
  const auto previous = static_cast<COLORREF>(SendMessageW(Window(), EM_SETBKGNDCOLOR, skinned ? 0 : wanted == GetSysColor(COLOR_WINDOW), wanted));
  if (FOwnBackground == CLR_INVALID) FOwnBackground = previous;
  if (!skinned) FOwnBackground = CLR_INVALID;
}

void TacRichEditAdapter::SkinChanged() {
  ApplyBackground();
  TacEditAdapter::SkinChanged();
}
