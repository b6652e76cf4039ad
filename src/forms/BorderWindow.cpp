// The border window of a form with extended borders: a layered window behind the form showing the
// whole frame bitmap and outer shadow, with a hole where the form's client area shows through.
#include "forms/BorderWindow.h"

#include <algorithm>

#include "core/LayeredWindowApi.h"
#include "forms/HitCodes.h"
#include "framework/Form.h"
#include "framework/MessageParams.h"
#include "graphics/AlphaOps.h"
#include "graphics/BlockCopy.h"
#include "graphics/PixelFill.h"
#include "graphics/WorkBitmapDib.h"
#include "messages/SkinCommand.h"

// The layered window itself: it carries the engine's adapter property, so
// the attachment never takes it for a window to skin, and hands its
// messages to its controller.
class TacBorderForm::TacBorderWindow final : public TacWindowHost {
 public:
  TacBorderWindow(TacBorderForm& Owner, HWND Form) : FOwner(Owner) {
    CreateHostWindow({.ClassName = L"TacBorderWindow", .Style = WS_POPUP, .ExStyle = WS_EX_LAYERED, .Parent = Form});
    if (Handle()) SetPropW(Handle(), kAcsAdapterProperty, this);
  }
  ~TacBorderWindow() override {
    if (Handle()) RemovePropW(Handle(), kAcsAdapterProperty);
  }
  void Default(TMessage& Message) { DefaultHostProc(Message); }

 protected:
  void HostWndProc(TMessage& Message) override { FOwner.WindowMessage(*this, Message); }

 private:
  TacBorderForm& FOwner;
};

TacBorderForm::TacBorderForm(const TacFrameState& State, const TacFrameModel& Model, TacFramePainter& Painter,
                             TacTitleButtonController& Buttons)
    : FState(State), FModel(Model), FPainter(Painter), FButtons(Buttons) {}

TacBorderForm::~TacBorderForm() { FreeWindow(); }

HWND TacBorderForm::Handle() const { return FWindow ? FWindow->Handle() : nullptr; }

void TacBorderForm::FreeWindow() {
  FWindow.reset();
  FShown = false;
  FHoleCut = false;
  FSize = {};
  FImage.SetSize(0, 0);
}

bool TacBorderForm::EnsureWindow() {
  if (FWindow && FWindow->Handle()) return true;
  FWindow = std::make_unique<TacBorderWindow>(*this, Form().Handle());
  FShown = false;
  FSize = {};
  if (FWindow->Handle()) {
    EnableWindow(FWindow->Handle(), Form().Enabled());
    return true;
  }
  FWindow.reset();
  return false;
}

HRGN TacBorderForm::MakeRgn() const {
  const TRect s = FModel.ShadowSize();
  const int32_t b = FModel.BorderWidth();
  const int32_t w = FSize.cx, h = FSize.cy;
  const HWND form = Form().Handle();
  // No shadow shows around a maximised window.
  const HRGN region = IsZoomed(form) ? CreateRectRgn(b + s.Left, s.Top + 4, w - b - s.Right, h - b - s.Bottom)
                                     : CreateRectRgn(0, 0, w, h);
  const int32_t x = FModel.OffsetX(), y = FModel.OffsetY();
  const TacScopedRegion hole(CreateRectRgn(x, y, x + Form().ClientWidth(), y + Form().ClientHeight()));
  CombineRgn(region, region, hole.Get(), RGN_DIFF);
  return region;
}

void TacBorderForm::CutHoleAt(POINT Screen) {
  const HWND window = Handle();
  if (!window) return;
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const int32_t x = Screen.x - bounds.left, y = Screen.y - bounds.top;
  const HRGN region = MakeRgn();
  const TacScopedRegion pixel(CreateRectRgn(x, y, x + 1, y + 1));
  CombineRgn(region, region, pixel.Get(), RGN_DIFF);
  SetWindowRgn(window, region, FALSE);
  FHoleCut = true;
}

void TacBorderForm::RestoreRegion() {
  if (!FHoleCut || !Handle()) return;
  FHoleCut = false;
  SetWindowRgn(Handle(), MakeRgn(), FALSE);
}

void TacBorderForm::ClipToFormSize(SIZE FormSize) {
  const HWND window = Handle();
  if (!window || !FShown) return;
  RECT form{};
  GetWindowRect(Form().Handle(), &form);
  const int32_t w = FSize.cx + FormSize.cx - (form.right - form.left);
  const int32_t h = FSize.cy + FormSize.cy - (form.bottom - form.top);
  if (w >= FSize.cx && h >= FSize.cy) return;
  const HRGN region = MakeRgn();
  const TacScopedRegion bounds(CreateRectRgn(0, 0, std::max(w, 0), std::max(h, 0)));
  CombineRgn(region, region, bounds.Get(), RGN_AND);
  SetWindowRgn(window, region, FALSE);
  // The next update gives the window its full region again.
  FHoleCut = true;
}

void TacBorderForm::Restack() {
  if (!Handle() || !FShown) return;
  SetWindowPos(Handle(), Form().Handle(), 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING | SWP_NOREDRAW);
}

// The layered image wants premultiplied pixels; the frame bitmap has straight ones.
void TacBorderForm::PrepareImage(const TRect& Area) {
  const TacWorkBitmap& frame = FPainter.FrameBitmap();
  FImage.EnsureSize(frame.Width(), frame.Height());
  CopyPixels(FImage, {Area.Left, Area.Top}, frame, Area);
  PremultiplyAlpha(FImage, Area);
  // Under the form's client area the image is clear as well as cut away:
  // where the system keeps a layered window's pixels but not its region
  // (Wine's X11 driver), the form still shows through, and the pointer
  // passes to it.
  const int32_t x = FModel.OffsetX(), y = FModel.OffsetY();
  const TRect client{x, y, x + Form().ClientWidth(), y + Form().ClientHeight()};
  const TRect clear{std::max(client.Left, Area.Left), std::max(client.Top, Area.Top),
                    std::min(client.Right, Area.Right), std::min(client.Bottom, Area.Bottom)};
  if (!clear.IsEmpty()) FillPixels(FImage, clear, 0, 0);
}

// At null leaves the window where it stands.
void TacBorderForm::ShowImage(POINT* At, SIZE Size) {
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, FState.FormAlpha, AC_SRC_ALPHA};
  GdiFlush();
  const TacWindowDC screen(nullptr);
  UpdateLayeredWindowProc()(Handle(), screen.Get(), At, &Size, WorkBitmapDC(FImage), &source, 0, &blend, ULW_ALPHA);
}

void TacBorderForm::PutImage(POINT At, SIZE Size) {
  PrepareImage(FPainter.FrameBitmap().BoundsRect());
  ShowImage(&At, Size);
}

void TacBorderForm::RepaintPart(const TRect& Changed) {
  const TacWorkBitmap& frame = FPainter.FrameBitmap();
  const bool onlyThisChanged = FShownVersion + 1 == FPainter.FrameVersion() && !FPainter.FrameStale();
  const bool sameSize = frame.Width() == FSize.cx && frame.Height() == FSize.cy && FImage.Width() == FSize.cx &&
                        FImage.Height() == FSize.cy;
  if (FUpdating || !FShown || !Handle() || !UpdateLayeredWindowProc() || !onlyThisChanged || !sameSize)
    return Update(true);
  const TRect area{std::max(Changed.Left, 0), std::max(Changed.Top, 0), std::min<int32_t>(Changed.Right, FSize.cx),
                   std::min<int32_t>(Changed.Bottom, FSize.cy)};
  if (!area.IsEmpty()) PrepareImage(area);
  ShowImage(nullptr, FSize);
  FShownVersion = FPainter.FrameVersion();
}

void TacBorderForm::Update(bool Redraw) {
  if (FUpdating || !FState.Form || !FState.Form->HandleAllocated()) return;
  const HWND formWindow = Form().Handle();
  if (!IsWindowVisible(formWindow) || IsIconic(formWindow)) {
    FreeWindow();
    return;
  }
  FUpdating = true;
  if (FPainter.FrameStale()) {
    FPainter.PaintAll();
    Redraw = true;
  }
  const TacWorkBitmap& frame = FPainter.FrameBitmap();
  if (frame.Empty() || !EnsureWindow()) {
    FUpdating = false;
    return;
  }
  // The window's own rectangle, not the framework's idea of it, which may lag behind.
  RECT bounds{};
  GetWindowRect(formWindow, &bounds);
  const POINT at{bounds.left - FModel.BorderWindowOffset().X, bounds.top - FModel.BorderWindowOffset().Y};
  const SIZE size{frame.Width(), frame.Height()};
  const bool resized = size.cx != FSize.cx || size.cy != FSize.cy;
  UINT flags = SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING | SWP_NOSIZE | SWP_NOREDRAW;
  if (UpdateLayeredWindowProc() && (Redraw || resized || !FShown || FShownVersion != FPainter.FrameVersion())) {
    PutImage(at, size);
    FShownVersion = FPainter.FrameVersion();
    FSize = size;
    if (resized || FHoleCut) {
      FHoleCut = false;
      SetWindowRgn(Handle(), MakeRgn(), FALSE);
    }
  }
  FSize = size;
  // Shown through the position change: the form keeps its own show state.
  // Hidden by someone else (ShowOwnedPopups), it is shown again.
  if (!FShown || !IsWindowVisible(Handle())) flags |= SWP_SHOWWINDOW;
  SetWindowPos(Handle(), formWindow, at.x, at.y, 0, 0, flags);
  if (!FShown) {
    FShown = true;
    // The form's own window shows only its client area now.
    FPainter.RgnChanged = true;
    FPainter.UpdateRegion();
  }
  FUpdating = false;
}

void TacBorderForm::WindowMessage(TacBorderWindow& Window, TMessage& Message) {
  switch (Message.Msg) {
    // The layered image is all there is.
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_NCPAINT: Message.Result = 0; return;
    case WM_SETFOCUS: return GiveFocusToForm();
    case WM_MOVE: RestoreRegion(); return Window.Default(Message);
    // The form follows resolution changes; this window follows the form.
    case WM_DPICHANGED: Message.Result = 1; return;
    default:
      if (!WindowMouse(Message)) Window.Default(Message);
  }
}

void TacBorderForm::GiveFocusToForm() {
  if (IsWindowVisible(Form().Handle()) && Form().CanFocus()) SetFocus(Form().Handle());
}

// The pointer over the frame: the form's title buttons and commands answer
// as over its own frame. True where the message is answered.
bool TacBorderForm::WindowMouse(TMessage& Message) {
  if (!FState.HandleAllocated() || !FState.NonClientPainted()) return false;
  switch (Message.Msg) {
    case WM_NCHITTEST: return AnswerWith(Message, HitTest(MousePoint(Message)));
    case WM_SETCURSOR: return SetCursorForFrame(Message);
    case WM_MOUSEACTIVATE: return ActivateFormInstead(Message);
    case WM_NCMOUSEMOVE: FButtons.PointerOver(FrameCodeAt(MousePoint(Message))); return AnswerWith(Message, 0);
    case WM_NCMOUSELEAVE: FButtons.PointerLeft(); return true;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP: return PassClickToForm(Message);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return LetThroughShadow(MousePoint(Message));
    default: return false;
  }
}

int32_t TacBorderForm::FrameCodeAt(POINT Screen) { return FModel.ExHitTest(FModel.FramePoint(Screen)); }

// The shadow lets the pointer through; the rest of the frame is this
// window's own, but for the maximise button, which the system must know
// to offer its snap layouts there.
LRESULT TacBorderForm::HitTest(POINT Screen) {
  const int32_t code = FrameCodeAt(Screen);
  return code == HTTRANSPARENT || code == HTMAXBUTTON ? code : acBorderWindowCode;
}

bool TacBorderForm::SetCursorForFrame(TMessage& Message) {
  POINT cursor{};
  GetCursorPos(&cursor);
  const HCURSOR shape = CursorForHitCode(FrameCodeAt(cursor));
  if (!shape) return false;
  SetCursor(shape);
  return AnswerWith(Message, TRUE);
}

// A click on the frame activates the form, never this window.
bool TacBorderForm::ActivateFormInstead(TMessage& Message) {
  Message.Result = MA_NOACTIVATE;
  if (Form().Enabled()) SetForegroundWindow(Form().Handle());
  return true;
}

// The form acts on the element under the pointer as on its own frame:
// a press on the title moves it as the system moves a window.
bool TacBorderForm::PassClickToForm(TMessage& Message) {
  const int32_t code = FrameCodeAt(MousePoint(Message));
  SendMessageW(Form().Handle(), Message.Msg, static_cast<WPARAM>(code), Message.LParam);
  return AnswerWith(Message, 0);
}

// Only the shadow is the client of this window: the next event there goes to the window below.
bool TacBorderForm::LetThroughShadow(POINT Client) {
  POINT screen = Client;
  ::ClientToScreen(Handle() ? Handle() : Form().Handle(), &screen);
  CutHoleAt(screen);
  return false;
}
