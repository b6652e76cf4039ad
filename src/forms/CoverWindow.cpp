// A layered copy of a form's frame laid over its non-client area while the system's default
// procedure would paint its own caption there, so that the screen never shows the system's frame.
#include "forms/CoverWindow.h"

#include "base/WinHandles.h"
#include "core/GlowForm.h"
#include "core/LayeredWindowApi.h"
#include "framework/WindowGeometry.h"
#include "graphics/AlphaOps.h"
#include "graphics/Color.h"
#include "graphics/BlockCopy.h"
#include "graphics/WorkBitmapDib.h"

namespace {
constexpr UINT_PTR kUncoverTimer = 1;
}  // namespace

TacCaptForm::TacCaptForm() {
  CreateHostWindow({.ClassName = L"TacCaptForm",
                    .Style = WS_POPUP,
                    .ExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT});
}

TacCaptForm::~TacCaptForm() { Hide(); }

bool TacCaptForm::Shown() const { return Handle() && IsWindowVisible(Handle()); }

bool TacCaptForm::Cover(HWND Form, const TacWorkBitmap& Frame) {
  const auto update = UpdateLayeredWindowProc();
  if (!Handle() || !update || !Form || !IsWindow(Form)) return false;
  RECT window{};
  GetWindowRect(Form, &window);
  SIZE size{window.right - window.left, window.bottom - window.top};
  if (Frame.Width() != size.cx || Frame.Height() != size.cy || size.cx <= 0 || size.cy <= 0) return false;
  TacWorkBitmap image;
  image.SetSize(size.cx, size.cy);
  CopyPixels(image, {0, 0}, Frame, Frame.BoundsRect());
  // Opaque: whatever transparency the frame keeps for its layered uses, the
  // form's own window shows it opaque.
  SetAlphaRect(image, image.BoundsRect(), 255, {}, clNone);

  // The form's shape less its client area, which its children keep showing.
  TacScopedRegion shape(CreateRectRgn(0, 0, size.cx, size.cy));
  if (GetWindowRgn(Form, shape.Get()) == ERROR) SetRectRgn(shape.Get(), 0, 0, size.cx, size.cy);
  const RECT client = ClientRectInWindow(Form);
  const TacScopedRegion hole(CreateRectRgnIndirect(&client));
  CombineRgn(shape.Get(), shape.Get(), hole.Get(), RGN_DIFF);

  const HWND cover = Handle();
  POINT position{window.left, window.top}, source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiFlush();
  const TacWindowDC screen(nullptr);
  if (!update(cover, screen.Get(), &position, &size, WorkBitmapDC(image), &source, 0, &blend, ULW_ALPHA)) return false;
  // The window owns the region from here on.
  SetWindowRgn(cover, shape.Release(), FALSE);
  const bool topmost = (GetWindowLongPtrW(Form, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  HWND before = GetWindow(Form, GW_HWNDPREV);
  while (before == cover) before = GetWindow(before, GW_HWNDPREV);
  SetWindowPos(cover, topmost ? HWND_TOPMOST : (before ? before : HWND_TOP), window.left, window.top, 0, 0,
               SWP_NOACTIVATE | SWP_NOSIZE | SWP_SHOWWINDOW);
  return true;
}

void TacCaptForm::Uncover(UINT Milliseconds) {
  if (!Milliseconds || !Handle()) return Hide();
  FTimer = SetTimer(Handle(), kUncoverTimer, Milliseconds, nullptr) != 0;
  if (!FTimer) Hide();
}

void TacCaptForm::Hide() {
  if (!Handle()) return;
  if (FTimer) KillTimer(Handle(), kUncoverTimer);
  FTimer = false;
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}

void TacCaptForm::HostWndProc(TMessage& message) {
  if (AnswerAsClickThrough(message)) return;
  switch (message.Msg) {
    case WM_TIMER:
      if (message.WParam == kUncoverTimer) Hide();
      return;
    default:
      DefaultHostProc(message);
  }
}
