#include "forms/FormFrame.h"

#include <algorithm>

#include "framework/Form.h"
#include "graphics/WorkBitmapDib.h"
#include "skin/SkinData.h"

TacFormFrame::TacFormFrame(const std::function<void(TMessage&)>& ExtHitTest)
    : Model(State, ExtHitTest), Painter(State, Model), Buttons(State, Model, Painter) {
  Painter.ShowPart = [this](const TRect& Part) {
    if (!FBorderForm) return UpdateBorderWindow(true);
    FBorderForm->RepaintPart(Part);
  };
  Buttons.FrameWindow = [this] {
    const HWND border = FBorderForm ? FBorderForm->Handle() : nullptr;
    return border ? border : State.Form->Handle();
  };
}

void TacFormFrame::UpdateBorderWindow(bool Redraw) {
  if (!Model.BorderWindowLayout()) {
    FBorderForm.reset();
    return;
  }
  if (!FBorderForm) FBorderForm = std::make_unique<TacBorderForm>(State, Model, Painter, Buttons);
  FBorderForm->Update(Redraw);
}

bool TacFormFrame::FormMouse(TMessage& Message) {
  if (Message.Msg == WM_MOUSEMOVE && FBorderForm && Buttons.Active()) FBorderForm->RestoreRegion();
  return Buttons.FrameMouse(Message);
}

void TacFormFrame::PaintClientBackground(HDC DC) {
  TCustomForm& form = *State.Form;
  const RECT client = form.ClientRect();
  if (Painter.FrameStale()) {
    if (!Painter.PaintAll()) {
      const TacScopedBrush brush(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(form.Color()))));
      FillRect(DC, &client, brush.Get());
      return;
    }
    // The frame around the client changed with it.
    if (FBorderForm) FBorderForm->Update(false);
  }
  GdiFlush();
  BitBlt(DC, 0, 0, client.right, client.bottom, WorkBitmapDC(Painter.FrameBitmap()), Model.OffsetX(), Model.OffsetY(),
         SRCCOPY);
}

void TacFormFrame::PaintNonClient() {
  const bool stale = Painter.FrameStale();
  if (stale && !Painter.PaintAll()) return;
  Painter.UpdateRegion();
  if (Model.BorderWindowLayout()) return UpdateBorderWindow(stale);
  TCustomForm& form = *State.Form;
  const TacWindowDC dc(form.Handle(), true);
  const RECT client = form.ClientRectInWindow();
  ExcludeClipRect(dc.Get(), client.left, client.top, client.right, client.bottom);
  const TacWorkBitmap& image = Painter.FrameBitmap();
  GdiFlush();
  BitBlt(dc.Get(), 0, 0, image.Width(), image.Height(), WorkBitmapDC(image), 0, 0, SRCCOPY);
}

void TacFormFrame::FollowPosition(const WINDOWPOS& Position) {
  if (!State.NonClientPainted()) return;
  if (Position.flags & SWP_HIDEWINDOW) {
    if (FBorderForm) FBorderForm->FreeWindow();
    return;
  }
  constexpr UINT kUnchanged = SWP_NOMOVE | SWP_NOSIZE;
  if ((Position.flags & kUnchanged) != kUnchanged || (Position.flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED))) {
    UpdateBorderWindow(false);
  } else if (!(Position.flags & SWP_NOZORDER) && FBorderForm) {
    FBorderForm->Restack();
  }
}

void TacFormFrame::MaximisedPlacement(MINMAXINFO& Info) const {
  TCustomForm& form = *State.Form;
  if (!Model.BorderWindowLayout() || form.Parent() || form.BorderStyle() == TFormBorderStyle::bsNone) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const TacSkinData* skin = Model.FrameSkin();
  const int32_t f = Model.SystemFrameWidth(), c = Model.SystemCaptionHeight();
  const int32_t x = skin && Model.HasCaption() ? std::max(0, skin->ExMaxHeight - c - 4) : 0;
  const RECT work = monitor.rcWork;
  Info.ptMaxSize = {work.right - work.left + 2 * f, work.bottom - work.top + 2 * f - x};
  Info.ptMaxPosition = {work.left - monitor.rcMonitor.left - f, work.top - monitor.rcMonitor.top + x - f};
}
