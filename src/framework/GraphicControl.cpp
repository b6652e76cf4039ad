// The framework's control without a window of its own: its parent's WM_PAINT reaches its Paint
// with a canvas on the parent's device context.
#include "framework/GraphicControl.h"

#include "framework/MessageParams.h"

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo info("TGraphicControl", &TControl::StaticClassInfo(), nullptr, nullptr);
  return info;
}

void TGraphicControl::WndProc(TMessage& message) {
  // The parent's WM_PAINT brings the parent's device context, its origin moved here.
  if (HDC dc = MessageDC(message); message.Msg == WM_PAINT && dc) return PaintOn(dc);
  TControl::WndProc(message);
}

void TGraphicControl::PaintOn(HDC dc) {
  FCanvas.StartControlPaint(dc, Font(), Color());
  Paint();
  FCanvas.SetHandle(nullptr);
}
