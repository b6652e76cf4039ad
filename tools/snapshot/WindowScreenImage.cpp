#include "WindowScreenImage.h"

#include "framework/Bitmap.h"

std::unique_ptr<TacWorkBitmap> WindowScreenImage(HWND Window) {
  // Painted afresh, so that the picture does not depend on what was painted
  // when, as a window that went behind another and came back shows it.
  RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT box{};
  GetWindowRect(Window, &box);
  TBitmap screen(box.right - box.left, box.bottom - box.top);
  const HDC window = GetWindowDC(Window);
  BitBlt(screen.Canvas().Handle(), 0, 0, screen.Width(), screen.Height(), window, 0, 0, SRCCOPY);
  ReleaseDC(Window, window);
  GdiFlush();
  auto image = NewWorkBitmap(screen.Width(), screen.Height());
  for (int32_t y = 0; y < image->Height(); ++y)
    for (int32_t x = 0; x < image->Width(); ++x) image->SetPixel(x, y, WithAlpha(screen.Image().Pixel(x, y), 255));
  return image;
}
