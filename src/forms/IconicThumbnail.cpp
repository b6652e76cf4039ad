// What the task bar shows for a skinned window: its thumbnail and live preview made from the frame
// bitmap and handed to the compositor, which would otherwise picture the client area alone.
#include "forms/IconicThumbnail.h"

#include <dwmapi.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "graphics/AlphaOps.h"
#include "graphics/BlockCopy.h"
#include "graphics/Resample.h"
#include "graphics/WorkBitmap.h"
#include "graphics/WorkBitmapDib.h"

namespace {

// A function-local static, made on first use and living until the program ends, holds the test
// receiver for images; while it is empty the images go to the compositor.
TacIconicImageReceiver& Receiver() {
  static TacIconicImageReceiver receiver;
  return receiver;
}

// Holds the test receiver for compositor attributes in the same way; when it is not empty,
// InvalidateIconicImages also leaves the compositor alone.
TacIconicAttributeReceiver& AttributeReceiver() {
  static TacIconicAttributeReceiver receiver;
  return receiver;
}

// A set receiver takes the attribute in place of DwmSetWindowAttribute, which gets the BOOL by
// address with its size.
void SetAttribute(HWND Window, DWORD Attribute, BOOL Value) {
  if (const TacIconicAttributeReceiver& receiver = AttributeReceiver()) return receiver(Window, Attribute, Value);
  DwmSetWindowAttribute(Window, Attribute, &Value, sizeof Value);
}

}  // namespace

// Area is first clipped to the frame. For example, 800x600 into 200x200 gives fitW 200 and fitH
// 600*200/800 = 150, which fits; 300x900 gives fitH 600, too tall, so fitH becomes 200 and fitW
// 300*200/900 = 66.
bool MakeThumbnail(const TacWorkBitmap& Frame, const TRect& Area, SIZE MaxSize, TacWorkBitmap& Thumbnail) {
  const TRect area{std::max(Area.Left, 0), std::max(Area.Top, 0), std::min(Area.Right, Frame.Width()),
                   std::min(Area.Bottom, Frame.Height())};
  if (area.IsEmpty() || MaxSize.cx <= 0 || MaxSize.cy <= 0) return false;
  const int64_t w = area.Width(), h = area.Height();
  // The sizes come from another process: the products stay in 64 bits.
  int64_t fitW = std::min<int64_t>(w, MaxSize.cx), fitH = h * fitW / w;
  if (fitH > MaxSize.cy) {
    fitH = std::min<int64_t>(h, MaxSize.cy);
    fitW = w * fitH / h;
  }
  // Integer division can reach zero for a thin area: 1000x1 into 100x100 gives fitH 1*100/1000 =
  // 0, raised here to 1.
  fitW = std::max<int64_t>(fitW, 1);
  fitH = std::max<int64_t>(fitH, 1);
  TacWorkBitmap whole(static_cast<int32_t>(w), static_cast<int32_t>(h));
  if (whole.Empty()) return false;
  CopyPixels(whole, {0, 0}, Frame, area);
  if (fitW == w && fitH == h) {
    Thumbnail.Assign(whole);
  } else if (w < 2 || h < 2) {
    Thumbnail.SetSize(static_cast<int32_t>(fitW), static_cast<int32_t>(fitH));
    StretchPixels(Thumbnail, Thumbnail.BoundsRect(), whole, whole.BoundsRect());
  } else {
    ResampleBitmap(whole, Thumbnail, static_cast<int32_t>(fitW), static_cast<int32_t>(fitH), rfTriangle);
  }
  if (Thumbnail.Empty()) return false;
  PremultiplyAlpha(Thumbnail);
  return true;
}

bool SendIconicImage(HWND Window, const TacWorkBitmap& Image, bool Live) {
  if (const TacIconicImageReceiver& receiver = Receiver()) return receiver(Window, Image, Live);
  // A null handle for the image means there is nothing to hand over, so the call fails.
  const HBITMAP bitmap = WorkBitmapHandle(Image);
  if (!bitmap) return false;
  // Pending GDI drawing into the bitmap is finished before the compositor reads it.
  GdiFlush();
  return SUCCEEDED(Live ? DwmSetIconicLivePreviewBitmap(Window, bitmap, nullptr, 0)
                        : DwmSetIconicThumbnail(Window, bitmap, 0));
}

void SetOwnIconicImages(HWND Window, bool Own) {
  if (!Window) return;
  const BOOL value = Own ? TRUE : FALSE;
  SetAttribute(Window, DWMWA_FORCE_ICONIC_REPRESENTATION, value);
  SetAttribute(Window, DWMWA_HAS_ICONIC_BITMAP, value);
}

void InvalidateIconicImages(HWND Window) {
  if (Window && !AttributeReceiver()) DwmInvalidateIconicBitmaps(Window);
}

// std::exchange returns the receiver that was set, so a test can put it back afterwards.
TacIconicAttributeReceiver SetIconicAttributeReceiver(TacIconicAttributeReceiver Receiver) {
  return std::exchange(AttributeReceiver(), std::move(Receiver));
}

TacIconicImageReceiver SetIconicImageReceiver(TacIconicImageReceiver Receiver) {
  return std::exchange(::Receiver(), std::move(Receiver));
}
