#include "WindowScreenImage.h"

#include <algorithm>

#include "framework/Bitmap.h"

namespace {

// The part of Window from Left, Top that the screen shows with the window's
// corner moved there, copied to the same place in Picture.
void CopyScreenful(HWND Window, TBitmap& Picture, int32_t Left, int32_t Top, SIZE Screen) {
  SetWindowPos(Window, nullptr, -Left, -Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Painted afresh, so that the picture does not depend on what was painted
  // when, as a window that went behind another and came back shows it.
  RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const int32_t width = std::min<int32_t>(Screen.cx, Picture.Width() - Left);
  const int32_t height = std::min<int32_t>(Screen.cy, Picture.Height() - Top);
  const HDC window = GetWindowDC(Window);
  BitBlt(Picture.Canvas().Handle(), Left, Top, width, height, window, Left, Top, SRCCOPY);
  ReleaseDC(Window, window);
}

}  // namespace

std::unique_ptr<TacWorkBitmap> WindowScreenImage(HWND Window) {
  RECT box{};
  GetWindowRect(Window, &box);
  const SIZE screen{std::max(GetSystemMetrics(SM_CXSCREEN), 1), std::max(GetSystemMetrics(SM_CYSCREEN), 1)};
  TBitmap picture(box.right - box.left, box.bottom - box.top);
  for (int32_t top = 0; top < picture.Height(); top += screen.cy)
    for (int32_t left = 0; left < picture.Width(); left += screen.cx) CopyScreenful(Window, picture, left, top, screen);
  SetWindowPos(Window, nullptr, box.left, box.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  GdiFlush();
  auto image = NewWorkBitmap(picture.Width(), picture.Height());
  for (int32_t y = 0; y < image->Height(); ++y)
    for (int32_t x = 0; x < image->Width(); ++x) image->SetPixel(x, y, WithAlpha(picture.Image().Pixel(x, y), 255));
  return image;
}
