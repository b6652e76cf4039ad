// The frame's parts wired together, and what the frame does as a whole: its
// bitmap put on screen, the cover over the system's caption, the form placed.
#include "forms/FormFrame.h"

#include <algorithm>

#include "forms/FramePlacement.h"
#include "forms/IconicThumbnail.h"
#include "framework/Form.h"
#include "framework/Menus.h"
#include "graphics/Composition.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

namespace {

TRect AsRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

// The parts are built in the order their members are declared in the class (State, Model, Painter,
// Buttons), and each later one is handed the earlier ones. Reordering those declarations would
// pass a constructor objects that are not built yet.
TacFormFrame::TacFormFrame(const std::function<void(TMessage&)>& ExtHitTest)
    : Model(State, ExtHitTest), Painter(State, Model), Buttons(State, Model, Painter) {
  // When no border window exists, a changed part goes through UpdateBorderWindow, which makes the
  // window only if the layout asks for one. When one exists, only that part of it is repainted.
  Painter.ShowPart = [this](const TRect& Part) {
    if (!FBorderForm) return UpdateBorderWindow(true);
    FBorderForm->RepaintPart(Part);
  };
  // Title buttons live on the border window when it exists and has a handle; otherwise they live
  // on the form's own window.
  Buttons.FrameWindow = [this] {
    const HWND border = FBorderForm ? FBorderForm->Handle() : nullptr;
    return border ? border : State.Form->Handle();
  };
}

// The border window exists only while BorderWindowLayout holds, and is freed as soon as it stops.
// It is made on first need and then placed, and redrawn when Redraw is set.
void TacFormFrame::UpdateBorderWindow(bool Redraw) {
  if (!Model.BorderWindowLayout()) {
    FBorderForm.reset();
    return;
  }
  if (!FBorderForm) FBorderForm = std::make_unique<TacBorderForm>(State, Model, Painter, Buttons);
  FBorderForm->Update(Redraw);
}

bool TacFormFrame::FormMouse(TMessage& Message) {
  // On a pointer move while a title button is active, the border window's region is restored
  // before the controller sees the message.
  if (Message.Msg == WM_MOUSEMOVE && FBorderForm && Buttons.Active()) FBorderForm->RestoreRegion();
  return Buttons.FrameMouse(Message);
}

void TacFormFrame::PaintClientBackground(HDC DC) {
  TCustomForm& form = *State.Form;
  const RECT client = form.ClientRect();
  // A stale bitmap is repainted first. If that fails, the client area is filled with the form's
  // colour (ColorToRGB turns system colours into RGB) and nothing is copied. If it succeeds, the
  // border window is refreshed without a redraw.
  if (Painter.FrameStale()) {
    if (!Painter.PaintAll()) {
      const TacScopedBrush brush(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(form.Color()))));
      FillRect(DC, &client, brush.Get());
      return;
    }
    // The frame around the client changed with it.
    if (FBorderForm) FBorderForm->Update(false);
  }
  // GdiFlush finishes pending drawing into the work bitmap before BitBlt reads it. The copy starts
  // at OffsetX/OffsetY, where the client area lies inside the frame bitmap, so the background
  // lines up with the frame around it.
  GdiFlush();
  BitBlt(DC, 0, 0, client.right, client.bottom, WorkBitmapDC(Painter.FrameBitmap()), Model.OffsetX(), Model.OffsetY(),
         SRCCOPY);
}

void TacFormFrame::PaintNonClient() {
  const bool stale = Painter.FrameStale();
  // A failed repaint leaves the screen untouched. After a repaint on a composed desktop, the
  // window's iconic images are invalidated so its previews show the new frame.
  if (stale && !Painter.PaintAll()) return;
  if (stale && CompositionEnabled()) InvalidateIconicImages(State.Form->Handle());
  Painter.UpdateRegion();
  // In the border-window layout the border window shows the frame, and it is redrawn only when the
  // bitmap was repainted.
  if (Model.BorderWindowLayout()) return UpdateBorderWindow(stale);
  TCustomForm& form = *State.Form;
  const TacWindowDC dc(form.Handle(), true);
  const RECT client = form.ClientRectInWindow();
  // The client area is clipped out, so the whole-bitmap copy at the window DC's origin lands only
  // on the title and border strips.
  ExcludeClipRect(dc.Get(), client.left, client.top, client.right, client.bottom);
  const TacWorkBitmap& image = Painter.FrameBitmap();
  GdiFlush();
  BitBlt(dc.Get(), 0, 0, image.Width(), image.Height(), WorkBitmapDC(image), 0, 0, SRCCOPY);
}

void TacFormFrame::FollowPosition(const WINDOWPOS& Position) {
  if (State.NonClientPainted()) {
    // Both NOMOVE and NOSIZE set means neither position nor size changed. A move, a resize,
    // showing, or a frame change re-places the border window. Hiding frees its window, and a bare
    // z-order change only restacks it.
    constexpr UINT kUnchanged = SWP_NOMOVE | SWP_NOSIZE;
    if (Position.flags & SWP_HIDEWINDOW) {
      if (FBorderForm) FBorderForm->FreeWindow();
    } else if ((Position.flags & kUnchanged) != kUnchanged || (Position.flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED))) {
      UpdateBorderWindow(false);
    } else if (!(Position.flags & SWP_NOZORDER) && FBorderForm) {
      FBorderForm->Restack();
    }
  }
  // Last: the glows stand above the border window where it stands now.
  Buttons.Glows().FollowForm(Position);
}

// Top-level bordered forms in the border-window layout only. Example: f=8, c=23, ExMaxHeight=40
// gives x=max(0,40-23-4)=13. With a 1920x1040 work area at the origin, the size is 1936x1043 and
// the position is (-8,5): the frame hangs off the sides, and the form sits 13 px lower to leave
// room for the taller title.
void TacFormFrame::MaximisedPlacement(MINMAXINFO& Info) const {
  TCustomForm& form = *State.Form;
  if (!Model.BorderWindowLayout() || form.Parent() || form.BorderStyle() == TFormBorderStyle::bsNone) return;
  const HMONITOR screen = MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTONEAREST);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // If the monitor cannot be queried, Info stays as the system filled it.
  if (!GetMonitorInfoW(screen, &monitor)) return;
  const TacSkinData* skin = Model.FrameSkin();
  const int32_t f = Model.SystemFrameWidth(), c = Model.SystemCaptionHeight();
  // Maximised with native borders, the system's caption shows: no taller title to make room for.
  const bool nativeWhenMaximised = State.SkinManager() && State.SkinManager()->Options().NativeBordersMaximized;
  const int32_t x = skin && Model.HasCaption() && !nativeWhenMaximised ? std::max(0, skin->ExMaxHeight - c - 4) : 0;
  const TRect whole = AsRect(monitor.rcMonitor);
  const TRect work = MaximisedArea(AsRect(monitor.rcWork), whole, AutoHideEdgesOf(screen));
  Info.ptMaxSize = {work.Width() + 2 * f, work.Height() + 2 * f - x};
  // ptMaxPosition is relative to the monitor's origin, hence the subtraction of whole.Left and
  // whole.Top.
  Info.ptMaxPosition = {work.Left - whole.Left - f, work.Top - whole.Top + x - f};
  // A monitor larger than the first one still gets filled.
  Info.ptMaxTrackSize.x = std::max(Info.ptMaxTrackSize.x, Info.ptMaxSize.x);
  Info.ptMaxTrackSize.y = std::max(Info.ptMaxTrackSize.y, Info.ptMaxSize.y);
}

void TacFormFrame::SnapToWorkArea(WINDOWPOS& Position, int32_t Buffer) const {
  TCustomForm& form = *State.Form;
  const HWND window = form.Handle();
  // Resizes without a move, child forms, and maximised or minimised windows are left where they
  // are.
  if ((Position.flags & SWP_NOMOVE) || form.Parent() || IsZoomed(window) || IsIconic(window)) return;
  RECT now{};
  GetWindowRect(window, &now);
  // Only a move snaps: a border dragged to the edge keeps the size the user gives it.
  if (!(Position.flags & SWP_NOSIZE) && (Position.cx != now.right - now.left || Position.cy != now.bottom - now.top)) return;
  const TRect moved{Position.x, Position.y, Position.x + (now.right - now.left), Position.y + (now.bottom - now.top)};
  // Snapping measures the frame as drawn rather than the form's window, so the visible edges meet
  // the work area. The same rectangle also picks the monitor.
  const TRect visible = Model.VisibleFrame(moved);
  const RECT visibleRect{visible.Left, visible.Top, visible.Right, visible.Bottom};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&visibleRect, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const TPoint shift = SnapOffset(visible, AsRect(monitor.rcWork), Buffer);
  Position.x += shift.X;
  Position.y += shift.Y;
}

bool TacFormFrame::CoverFrame(UINT Message, bool DisabledBlured) {
  // Returns false whenever the system's caption could not show: no skinned frame, no handle,
  // hidden or minimised, or the border-window layout.
  if (!State.NonClientPainted() || !State.HandleAllocated()) return false;
  const HWND window = State.Form->Handle();
  // With the border window the form's own window is its client area alone:
  // the system has nowhere to paint a caption.
  if (!IsWindowVisible(window) || IsIconic(window) || Model.BorderWindowLayout()) return false;
  // For WM_NCACTIVATE, no cover is made when the form has an OnPaint handler, a popup menu is
  // shown, or DisabledBlured is set and the window is disabled.
  if (Message == WM_NCACTIVATE &&
      (State.Form->OnPaint || TPopupMenu::ShownMenu() || (DisabledBlured && !IsWindowEnabled(window))))
    return false;
  const TacWorkBitmap& frame = Painter.FrameBitmap();
  // An empty frame bitmap has nothing to copy. The cover window is made once and reused.
  if (frame.Empty()) return false;
  if (!FCover) FCover = std::make_unique<TacCaptForm>();
  return FCover->Cover(window, frame);
}

void TacFormFrame::UncoverFrame() {
  // The 40 ms linger applies only on a composed desktop; otherwise the cover goes at once.
  constexpr UINT kComposedLinger = 40;
  if (FCover) FCover->Uncover(CompositionEnabled() ? kComposedLinger : 0);
}
