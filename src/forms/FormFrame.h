#pragma once
#include <windows.h>

#include <functional>
#include <memory>

#include "forms/BorderWindow.h"
#include "forms/CoverWindow.h"
#include "forms/FrameModel.h"
#include "forms/FramePainter.h"
#include "forms/FrameState.h"
#include "forms/TitleButtonController.h"
#include "framework/Messages.h"

// A skinned form's frame: its shared state, the model that lays it out and
// hit-tests it, the painter of its bitmap, the controller of its title
// buttons, and the border window that shows it with extended borders. The
// provider owns one and hands it the frame's messages.
class TacFormFrame {
 public:
  // ExtHitTest is the provider's OnExtHitTest.
  explicit TacFormFrame(const std::function<void(TMessage&)>& ExtHitTest);
  TacFormFrame(const TacFormFrame&) = delete;
  TacFormFrame& operator=(const TacFormFrame&) = delete;

  TacFrameState State;
  TacFrameModel Model;
  TacFramePainter Painter;
  TacTitleButtonController Buttons;

  // The border window while the form has one.
  TacBorderForm* BorderForm() const { return FBorderForm.get(); }
  // Makes, places or frees the border window as the form's state asks.
  void UpdateBorderWindow(bool Redraw);
  void FreeBorderWindow() { FBorderForm.reset(); }
  // A message of the form's window about the pointer; true when it was the frame's.
  bool FormMouse(TMessage& Message);
  // The frame from the frame bitmap: the title strip and the three border
  // strips, or the border window; the client area is WM_PAINT's.
  void PaintNonClient();
  // The client's background from the frame bitmap.
  void PaintClientBackground(HDC DC);
  // The border window goes wherever the form goes, and away while it is hidden.
  void FollowPosition(const WINDOWPOS& Position);
  // Maximised, the system frame lies outside the screen and the skin's taller title still fits.
  void MaximisedPlacement(MINMAXINFO& Info) const;
  // Before the system handles Message (WM_SETTEXT, WM_NCACTIVATE), after
  // which it would paint its caption in the form's own frame: a copy of the
  // frame on screen now goes over it. True when the cover stands.
  bool CoverFrame(UINT Message, bool DisabledBlured);
  // The frame is repainted: the cover goes, on a composed desktop once it
  // had 40 ms to show the new frame.
  void UncoverFrame();
  // The cover while it stands or waits to go, null otherwise.
  const TacCaptForm* Cover() const { return FCover && FCover->Shown() ? FCover.get() : nullptr; }
  // A form moved within Buffer pixels of its work area's edges lands on them.
  void SnapToWorkArea(WINDOWPOS& Position, int32_t Buffer) const;

 private:
  std::unique_ptr<TacBorderForm> FBorderForm;
  std::unique_ptr<TacCaptForm> FCover;
};
