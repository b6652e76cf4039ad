// The framework's controls with a window of their own: windows made from CreateParams, children
// placed and painted, the mouse passed to windowless children, child notifications reflected.
#include "framework/WinControl.h"

#include <algorithm>
#include <map>

#include "base/StrUtils.h"
#include "base/WinHandles.h"
#include "framework/Bitmap.h"
#include "framework/ControlAccessibility.h"
#include "framework/MessageDelivery.h"
#include "framework/MessageParams.h"
#include "framework/PaintDC.h"
#include "framework/MouseTracking.h"
#include "framework/SystemMetrics.h"
#include "framework/WindowBindings.h"
#include "framework/WindowHost.h"

namespace {

using TacControlBinding = TacWindowBinding<TWinControl, TacWindowRole::Control>;

// The procedure of each window class we registered: DefWindowProcW for our own
// classes, the system procedure for classes built on a system class.
// Window class names are compared without case, as the system does.
struct TacClassNameLess {
  // Case-insensitive ordering, so "Button" and "BUTTON" find the same entry, just as the system
  // treats them as one class.
  bool operator()(const std::wstring& a, const std::wstring& b) const { return _wcsicmp(a.c_str(), b.c_str()) < 0; }
};

// A function-local static, so the map exists on first use whatever the order of static
// initialisation. Only RegisterWindowClass fills it, after a class is successfully registered.
std::map<std::wstring, WNDPROC, TacClassNameLess>& ClassProcedures() {
  static std::map<std::wstring, WNDPROC, TacClassNameLess> procedures;
  return procedures;
}

// GetClassNameW returns 0 on failure, and the clamp turns that into an empty name. A class name is
// at most 256 characters, so the buffer holds any.
std::wstring WindowClassName(HWND window) {
  wchar_t name[256];
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<size_t>(std::max(length, 0)));
}

// A class not registered through RegisterWindowClass is not in the map, and its messages fall back
// to DefWindowProcW.
WNDPROC ClassProcedure(HWND window) {
  auto it = ClassProcedures().find(WindowClassName(window));
  return it != ClassProcedures().end() ? it->second : DefWindowProcW;
}

}  // namespace

// Every window class registered here sends its messages to this procedure. The callback stores the
// window in the control the binding yields as it is created. A window with no bound control goes
// straight to its class's recorded procedure. A bound one gets its message wrapped in a TMessage,
// and the handler's Result is returned to the system.
LRESULT CALLBACK StdWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = TacControlBinding::ForMessage(window, [window](TWinControl& created) { created.FHandle = window; });
  if (!control) return CallWindowProcW(ClassProcedure(window), window, msg, wParam, lParam);
  TMessage message{msg, wParam, lParam, 0};
  const TacMessageDelivery delivery(window, msg, wParam, lParam);
  // A copy: a handler may replace WindowProc while its message runs.
  const TWndMethod proc = control->WindowProc;
  DispatchGuarded([&] { proc(message); });
  // WM_NCDESTROY is the last message a window receives. The control is unbound and its handle
  // cleared only after its own handler has seen it.
  if (msg == WM_NCDESTROY) control->HandleDestroyed();
  return message.Result;
}

namespace {

// Registers each class name once; later calls only copy the recorded procedure into defaultProc.
// For a system class, the system class's settings are copied and its procedure becomes the one
// unhandled messages go to. Our own classes fall back to DefWindowProcW. Throws when the system
// class is unknown or registration fails.
void RegisterWindowClass(const TCreateParams& params, WNDPROC& defaultProc) {
  auto known = ClassProcedures().find(params.WinClassName);
  if (known != ClassProcedures().end()) {
    defaultProc = known->second;
    return;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (params.SystemClass) {
    if (!GetClassInfoExW(nullptr, params.SystemClass, &wc))
      throw Exception("Window class " + WideToUtf8(params.SystemClass) + " not found");
    // CS_GLOBALCLASS is cleared so the copy is registered as a class local to this module, not an
    // application-global one.
    wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    defaultProc = wc.lpfnWndProc;
  } else {
    wc.style = params.ClassStyle;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The program's own icon (resource 1) when it has one.
    wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    defaultProc = DefWindowProcW;
  }
  wc.cbSize = sizeof(wc);
  // Every class enters through StdWndProc. The system or default procedure is reached only through
  // the map, by DefaultHandler and for unbound windows.
  wc.lpfnWndProc = StdWndProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = params.WinClassName.c_str();
  wc.lpszMenuName = nullptr;
  if (!RegisterClassExW(&wc))
    throw Exception("Cannot register window class " + WideToUtf8(params.WinClassName) + " (system error " +
                    std::to_string(GetLastError()) + ")");
  // Recorded only after RegisterClassExW succeeded, so a failed registration is tried again on the
  // next call.
  ClassProcedures()[params.WinClassName] = defaultProc;
}

}  // namespace

// Built once on first call: TWinControl's class info derives from TControl's and adds a TabStop
// Boolean property set through SetTabStop.
const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info("TWinControl", &TControl::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Boolean<TWinControl>("TabStop", &TWinControl::SetTabStop);
  });
  return info;
}

const TClassInfo& TCustomControl::StaticClassInfo() {
  static const TClassInfo info("TCustomControl", &TWinControl::StaticClassInfo(), nullptr, nullptr);
  return info;
}

// The operations a child placed on this control uses to reach it. Adding and removing go to
// InsertControl and RemoveControl. A repaint request is dropped while there is no window, and
// erases the background when there is one.
const TacControlParent TWinControl::ParentSide{
    .AsControl = [](TWinControl& parent) -> TControl& { return parent; },
    .AddChild = [](TWinControl& parent, TControl& child) { parent.InsertControl(&child); },
    .RemoveChild = [](TWinControl& parent, TControl& child) { parent.RemoveControl(&child); },
    .InvalidateArea =
        [](TWinControl& parent, const RECT& area) {
          if (parent.FHandle) InvalidateRect(parent.FHandle, &area, TRUE);
        },
};

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
  // Set before any control can be placed on this one.
  SetControlParent(ParentSide);
}

// Children are deleted from the back. The loop ends only because deleting a child takes it out of
// FControls. The window is unbound before DestroyWindow, so its last messages are not dispatched
// to this object.
TWinControl::~TWinControl() {
  Destroying();
  while (!FControls.empty()) delete FControls.back();
  if (FHandle) {
    // Whatever the window hears while it goes goes to its class, not to a
    // half-destroyed control.
    HWND window = std::exchange(FHandle, nullptr);
    TacControlBinding::Unbind(window);
    DestroyWindow(window);
  }
}

TWinControl* TWinControl::FindControl(HWND window) {
  return TacControlBinding::Find(window);
}

// Creates the window, and those of its parents, on first use; throws when creation fails.
HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

// A parent's window must exist first, since a WS_CHILD window without a parent window is refused
// in CreateWnd. Creating the parent's window also creates its children's through
// CreateHandleContents, which may already have made this one. csCreating is set only for the
// duration and cleared on both the normal and the throwing path.
void TWinControl::HandleNeeded() {
  if (FHandle) return;
  // The parent creates the windows of all its children with its own.
  if (Parent()) Parent()->HandleNeeded();
  if (FHandle) return;
  ControlState.Include(TControlStateItem::csCreating);
  try {
    CreateWnd();
    CreateHandleContents();
  } catch (...) {
    ControlState.Exclude(TControlStateItem::csCreating);
    throw;
  }
  ControlState.Exclude(TControlStateItem::csCreating);
}

// Defaults for the window: a visible, enabled, tab-stop state matching the control, placed at its
// bounds in the parent's window. The class name is taken from ClassName(), so each framework class
// gets a window class of its own. The caption is passed only for controls with csSetCaption.
void TWinControl::CreateParams(TCreateParams& params) {
  if (ControlStyle.Contains(TControlStyleItem::csSetCaption)) params.Caption = Utf8ToWide(TControl::GetText());
  params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (Visible()) params.Style |= WS_VISIBLE;
  if (!Enabled()) params.Style |= WS_DISABLED;
  if (FTabStop) params.Style |= WS_TABSTOP;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  params.WndParent = Parent() ? Parent()->FHandle : nullptr;
  params.WinClassName = Utf8ToWide(ClassName());
}

// Messages the system sends from inside CreateWindowExW find this control through the Creating
// scope. The window may end up with a size other than the one asked, so the bounds are read back
// from it afterwards.
void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (params.Style & WS_CHILD && !params.WndParent) throw Exception("Control " + Name() + " has no parent window");
  RegisterWindowClass(params, FDefWndProc);
  HWND window = nullptr;
  {
    const TacControlBinding::Creating creating(this);
    window = CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style, params.X,
                             params.Y, params.Width, params.Height, params.WndParent, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
  }
  if (!window) throw Exception("Error creating window of " + (Name().empty() ? ClassName() : Name()));
  UpdateBoundsFromWindow();
}

// The font is set without redrawing, as the window has just been made. A negative TabOrder sorts
// last, and stable_sort keeps FControls order among equal keys. Example: tab orders 2, -1, 0 are
// created in the order 0, 2, -1.
void TWinControl::CreateHandleContents() {
  SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
  std::vector<TWinControl*> windowed;
  for (TControl* control : FControls)
    if (auto* child = dynamic_cast<TWinControl*>(control)) windowed.push_back(child);
  // Windows are created in tab order, which makes it their dialog order too.
  std::stable_sort(windowed.begin(), windowed.end(), [](const TWinControl* a, const TWinControl* b) {
    const auto key = [](const TWinControl* c) { return c->TabOrder() < 0 ? INT32_MAX : c->TabOrder(); };
    return key(a) < key(b);
  });
  for (TWinControl* child : windowed) child->HandleNeeded();
}

// Copies the text of this window and of every windowed descendant into the control's stored text,
// while the windows still exist.
void TWinControl::SaveWindowText() {
  if (!FHandle) return;
  TControl::StoreText(GetText());
  for (TControl* control : FControls)
    if (auto* child = dynamic_cast<TWinControl*>(control)) child->SaveWindowText();
}

// FHandle is cleared by HandleDestroyed, when WM_NCDESTROY reaches StdWndProc during
// DestroyWindow, not here.
void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // What the user typed lives in the windows; keep it for the next ones.
  SaveWindowText();
  DestroyWindow(FHandle);
}

// The accessibility side forgets the window before the binding is dropped. FTrackingMouse is
// cleared because the TME_LEAVE request belonged to the destroyed window.
void TWinControl::HandleDestroyed() {
  if (TacControlAccessibility* accessibility = ControlAccessibility()) accessibility->ForgetWindow(FHandle);
  TacControlBinding::Unbind(FHandle);
  FHandle = nullptr;
  FTrackingMouse = false;
}

// Only a control that has a window gets a new one, built from fresh CreateParams. csRecreating
// stays set while the old window is destroyed and the new one created, and is cleared even if
// creation throws.
void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  ControlState.Include(TControlStateItem::csRecreating);
  DestroyHandle();
  try {
    HandleNeeded();
  } catch (...) {
    ControlState.Exclude(TControlStateItem::csRecreating);
    throw;
  }
  ControlState.Exclude(TControlStateItem::csRecreating);
}

// Recurses only into windowed children that have a window and are visible. The index and size are
// re-read each step, so a handler that appends a control does not invalidate the loop.
void TWinControl::NotifyShowingChanged() {
  Perform(CM_SHOWINGCHANGED);
  for (size_t i = 0; i < FControls.size(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(FControls[i]);
    if (child && child->FHandle && child->Visible()) child->NotifyShowingChanged();
  }
}

// With a window present: a graphic child has its area repainted, a windowed child that has a
// window is moved under this one, and one without a window gets it created. CM_CONTROLLISTCHANGE's
// lParam of 1 means inserted, and it is sent in every case.
void TWinControl::InsertControl(TControl* control) {
  FControls.push_back(control);
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (FHandle) {
    if (!windowed)
      control->Invalidate();
    else if (windowed->FHandle)
      ::SetParent(windowed->FHandle, FHandle);
    else
      windowed->HandleNeeded();
  }
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
}

// lParam 0 marks a removal. The child is invalidated while still in the list, so its area is
// repainted. A windowed child's window is destroyed, saving its text first.
void TWinControl::RemoveControl(TControl* control) {
  // A parent being destroyed frees its children and hears nothing more.
  if (!ComponentState().Contains(TComponentStateItem::csDestroying))
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
  control->Invalidate();
  std::erase(FControls, control);
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (windowed && windowed->FHandle) windowed->DestroyHandle();
}

// Searched from the back, so the control added last, which is painted on top, wins. Windowed
// children hit by bounds alone; graphic children are asked with CM_HITTEST in their own
// coordinates. Example: point (50,30) on a child at left 40, top 20 is asked about (10,10).
TControl* TWinControl::ControlAtPos(POINT point, bool allowDisabled) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* control = *it;
    const RECT bounds = control->BoundsRect();
    if (!control->Visible() || (!allowDisabled && !control->Enabled()) || !PtInRect(&bounds, point)) continue;
    if (dynamic_cast<TWinControl*>(control) ||
        control->Perform(CM_HITTEST, 0, MousePointParam({point.x - bounds.left, point.y - bounds.top})) != 0)
      return control;
  }
  return nullptr;
}

// Any child without a window of its own. This decides whether painting goes through PaintHandler
// and whether WM_GETOBJECT is answered here.
bool TWinControl::HasGraphicChildren() const {
  return std::any_of(FControls.begin(), FControls.end(),
                     [](const TControl* c) { return !dynamic_cast<const TWinControl*>(c); });
}

void TWinControl::SetTabStop(bool value) {
  if (value == FTabStop) return;
  FTabStop = value;
  if (FHandle) {
    LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
    style = value ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    SetWindowLongPtrW(FHandle, GWL_STYLE, style);
  }
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

// Walks up through every parent: a hidden or disabled ancestor makes the control unfocusable.
bool TWinControl::CanFocus() const {
  for (const TControl* control = this; control; control = control->Parent())
    if (!control->Visible() || !control->Enabled()) return false;
  return true;
}

// When a separate top control accepts DeferFocus, the focus is left to it and nothing more happens
// here. Otherwise this throws for an unfocusable control, and Handle() creates the window if
// needed.
void TWinControl::SetFocus() {
  if (TWinControl* top = TopControl(); top != this && top->DeferFocus(*this)) return;
  if (!CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
  ::SetFocus(Handle());
}

TWinControl* TWinControl::TopControl() {
  TWinControl* top = this;
  while (top->Parent()) top = top->Parent();
  return top;
}

void TWinControl::ChangeScale(int32_t M, int32_t D) {
  TControl::ChangeScale(M, D);
  ScaleControls(M, D);
}

// Skips a ratio of one and non-positive factors. Example: M=144, D=96 scales each child by 1.5.
// The list is copied, so a child's scaling may change FControls safely.
void TWinControl::ScaleControls(int32_t M, int32_t D) {
  if (M == D || M <= 0 || D <= 0) return;
  for (TControl* child : std::vector<TControl*>(FControls)) child->ChangeScale(M, D);
}

// With a window, the bounds are recorded and the window moved. The WM_WINDOWPOSCHANGED that
// follows reads them back through UpdateBoundsFromWindow.
void TWinControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (!FHandle) {
    TControl::SetBounds(left, top, width, height);
    return;
  }
  UpdateBoundsRect({left, top, left + width, top + height});
  SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::UpdateBoundsRect(const RECT& rect) { TControl::UpdateBoundsRect(rect); }

// GetWindowRect gives screen coordinates. A child window's rectangle is mapped into its parent's
// client coordinates, its two corners as two POINTs. A top-level window keeps screen coordinates.
void TWinControl::UpdateBoundsFromWindow() {
  RECT rect{};
  GetWindowRect(FHandle, &rect);
  if (GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD)
    MapWindowPoints(HWND_DESKTOP, GetParent(FHandle), reinterpret_cast<POINT*>(&rect), 2);
  UpdateBoundsRect(rect);
}

// Without a window the client area is taken as the whole control, from (0,0) to its width and
// height.
RECT TWinControl::ClientRect() const {
  RECT rect{0, 0, Width(), Height()};
  if (FHandle) GetClientRect(FHandle, &rect);
  return rect;
}

// The client area's offset from the window's top-left corner: the client rectangle is mapped to
// the screen, then the window origin is subtracted. Example: a 2-pixel client edge gives left 2,
// top 2.
RECT TWinControl::ClientRectInWindow() const {
  RECT rect = ClientRect();
  if (!FHandle) return rect;
  RECT window{};
  GetWindowRect(FHandle, &window);
  MapWindowPoints(FHandle, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  OffsetRect(&rect, -window.left, -window.top);
  return rect;
}

// IsWindowVisible also checks every parent window, so this is false under a hidden parent.
bool TWinControl::Showing() const { return FHandle && IsWindowVisible(FHandle); }

POINT TWinControl::ClientToScreen(POINT point) const {
  if (!FHandle) return TControl::ClientToScreen(point);
  ::ClientToScreen(FHandle, &point);
  return point;
}

POINT TWinControl::ScreenToClient(POINT point) const {
  if (!FHandle) return TControl::ScreenToClient(point);
  ::ScreenToClient(FHandle, &point);
  return point;
}

// Goes through a message, so CM_INVALIDATE reaches InvalidateWindow by way of AnswerNotification.
void TWinControl::Invalidate() { Perform(CM_INVALIDATE); }

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

// The buffer holds the length plus the terminator. The string is then cut to the count actually
// copied, which is 0 on failure.
std::string TWinControl::GetText() const {
  if (!FHandle) return TControl::GetText();
  const int length = GetWindowTextLengthW(FHandle);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(FHandle, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  return WideToUtf8(text);
}

void TWinControl::StoreText(const std::string& text) {
  TControl::StoreText(text);
  if (FHandle) SetWindowTextW(FHandle, Utf8ToWide(text).c_str());
}

// The brush is cached and rebuilt only when Color has changed since it was made. FBrush keeps
// ownership, so callers must not delete what this returns.
HBRUSH TWinControl::ColorBrush() {
  if (!FBrush || FBrushColor != Color()) {
    FBrush.Reset(CreateSolidBrush(ColorToRGB(Color())));
    FBrushColor = Color();
  }
  return FBrush.Get();
}

// Answers a reflected CTLCOLOR message. Disabled controls get gray text, and the returned brush
// paints the child's background.
void TWinControl::CtlColorHandler(TMessage& message) {
  HDC dc = MessageDC(message);
  SetTextColor(dc, ColorToRGB(Enabled() ? Font().Color() : clGrayText));
  SetBkColor(dc, ColorToRGB(Color()));
  message.Result = reinterpret_cast<LRESULT>(ColorBrush());
}

// Draws the window, frame included, and its visible windowed descendants into dc with its top-left
// at (x,y); the DC's state is restored at the end. The viewport is first set to the frame for the
// sunken edge, then moved to the client area. Children are drawn while the viewport still sits at
// this client origin and its clip is in place, so their Left and Top place them inside it.
void TWinControl::PaintTo(HDC dc, int x, int y) {
  HandleNeeded();
  RECT window{};
  GetWindowRect(FHandle, &window);
  const RECT clientInWindow = ClientRectInWindow();
  const TacSavedDC saved(dc);
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  SetViewportOrgEx(dc, origin.x + x, origin.y + y, nullptr);
  RECT frame{0, 0, window.right - window.left, window.bottom - window.top};
  IntersectClipRect(dc, 0, 0, frame.right, frame.bottom);
  if (GetWindowLongPtrW(FHandle, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
  SetViewportOrgEx(dc, origin.x + x + clientInWindow.left, origin.y + y + clientInWindow.top, nullptr);
  const RECT client = ClientRect();
  IntersectClipRect(dc, 0, 0, client.right, client.bottom);
  Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
  if (FDefWndProc == DefWindowProcW) {
    Perform(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  } else {
    // System classes clip to their client rectangle in device coordinates,
    // so they paint into a context of their own.
    TBitmap image(client.right, client.bottom);
    Perform(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(image.Canvas().Handle()), PRF_CLIENT);
    BitBlt(dc, 0, 0, client.right, client.bottom, image.Canvas().Handle(), 0, 0, SRCCOPY);
  }
  for (TControl* control : FControls) {
    auto* child = dynamic_cast<TWinControl*>(control);
    if (child && child->Visible()) child->PaintTo(dc, control->Left(), control->Top());
  }
}

// Our own classes draw nothing here, since their background was already erased. A system class
// gets WM_PAINT through its own procedure with dc as wParam.
void TWinControl::PaintWindow(HDC dc) {
  if (FDefWndProc == DefWindowProcW) return;
  TMessage paint{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
  DefaultHandler(paint);
}

// Each visible graphic child is drawn with the origin at its top-left and clipped to its size. The
// DC state is restored after each child, so one child's settings do not reach the next.
void TWinControl::PaintControls(HDC dc) {
  for (TControl* control : FControls) {
    if (dynamic_cast<TWinControl*>(control) || !control->Visible()) continue;
    const TacSavedDC saved(dc);
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    SetViewportOrgEx(dc, origin.x + control->Left(), origin.y + control->Top(), nullptr);
    IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
    control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
  }
}

// The window is painted with its DC state saved and restored, then graphic children are drawn on
// top of it.
void TWinControl::PaintHandler(TMessage& message) {
  {
    const TacPaintDC dc(FHandle, MessageDC(message));
    {
      const TacSavedDC saved(dc.Get());
      PaintWindow(dc.Get());
    }
    PaintControls(dc.Get());
  }
  message.Result = 0;
}

// A graphic child of this control holding the capture gets the mouse even outside its bounds;
// otherwise the child under the point does, disabled ones included. Windowed children receive
// their own messages, so they count as no target. Returns false to let default handling run. A
// left press on a csCaptureMouse child captures the mouse for this window, and the matching
// release lets go. Coordinates are converted to the target's own.
bool TWinControl::RouteMouseToChild(TMessage& message) {
  const POINT point = MousePoint(message);
  TControl* captured = MouseCaptureControl();
  TControl* target = captured && captured->Parent() == this ? captured : ControlAtPos(point, true);
  if (dynamic_cast<TWinControl*>(target)) target = nullptr;
  if (message.Msg == WM_MOUSEMOVE) TrackMouse(target ? target : this);
  if (!target || (!target->Enabled() && target != captured)) return false;
  if (message.Msg == WM_LBUTTONDOWN && target->ControlStyle.Contains(TControlStyleItem::csCaptureMouse)) {
    SetCapture(FHandle);
    SetMouseCaptureControl(target);
  }
  message.Result = target->Perform(message.Msg, message.WParam,
                                   MousePointParam({point.x - target->Left(), point.y - target->Top()}));
  if (message.Msg == WM_LBUTTONUP && MouseCaptureControl() == target) {
    SetMouseCaptureControl(nullptr);
    ReleaseCapture();
  }
  return true;
}

// A TME_LEAVE request is made only once until MouseLeftWindow or HandleDestroyed clears
// FTrackingMouse.
void TWinControl::TrackMouse(TControl* target) {
  SetControlUnderMouse(target);
  if (FTrackingMouse) return;
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, FHandle, 0};
  FTrackingMouse = TrackMouseEvent(&track) != FALSE;
}

// Acts only when the cursor is over this window's client area. A graphic child's cursor is used
// first, then this control's. When both are crDefault, false lets default handling set the class
// cursor. TRUE as the result stops further processing.
bool TWinControl::SetCursorFromControl(TMessage& message) {
  if (CursorWindow(message) != FHandle || CursorHitTest(message) != HTCLIENT) return false;
  POINT point{};
  GetCursorPos(&point);
  TControl* control = ControlAtPos(ScreenToClient(point), true);
  TCursor cursor = control && !dynamic_cast<TWinControl*>(control) ? control->Cursor() : crDefault;
  if (cursor == crDefault) cursor = Cursor();
  if (cursor == crDefault) return false;
  ::SetCursor(CursorHandle(cursor));
  message.Result = TRUE;
  return true;
}

// A point of (-1,-1) comes from the keyboard, not a click at a position, so no child is looked up.
// Only a graphic child is asked, and a nonzero answer means it took the menu.
bool TWinControl::ContextMenuToGraphicChild(TMessage& message) {
  const POINT screen = MousePoint(message);
  if (screen.x == -1 && screen.y == -1) return false;
  TControl* control = ControlAtPos(ScreenToClient(screen));
  if (!control || dynamic_cast<TWinControl*>(control)) return false;
  message.Result = control->Perform(WM_CONTEXTMENU, message.WParam, message.LParam);
  return message.Result != 0;
}

// Through the child's window procedure, so that whoever stands in front of it hears its notifications too.
void TWinControl::ReflectToChild(TMessage& message, HWND child) {
  TWinControl* control = FindControl(child);
  if (control && control != this)
    message.Result = SendMessageW(child, CN_BASE + message.Msg, message.WParam, message.LParam);
  else
    TControl::WndProc(message);
}

// Each case either returns once the message is fully handled or falls through to
// TControl::WndProc. Custom painting happens here only when graphic children exist. For
// WM_COMMAND, a child's notification is reflected before the dialog-button case is tried.
void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_DPICHANGED_BEFOREPARENT_:
      NoteResolutionToldToChildren(FHandle);
      break;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      if (HasGraphicChildren()) return PaintHandler(message);
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      if (RouteMouseToChild(message)) return;
      break;
    case WM_MOUSELEAVE:
      MouseLeftWindow();
      break;
    case WM_SETCURSOR:
      if (SetCursorFromControl(message)) return;
      break;
    case WM_CONTEXTMENU:
      if (ContextMenuToGraphicChild(message)) return;
      break;
    case WM_COMMAND:
      if (HWND child = NotifyingChild(message)) return ReflectToChild(message, child);
      if (PressDialogButton(message)) return;
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
    case WM_NOTIFY:
      if (HWND child = NotifyingChild(message)) return ReflectToChild(message, child);
      break;
    case WM_ERASEBKGND:
      if (EraseBackground(message)) return;
      break;
    case WM_WINDOWPOSCHANGED:
      UpdateBoundsFromWindow();
      break;
    case WM_SETFOCUS:
      GotFocus();
      break;
    case WM_KILLFOCUS:
      Perform(CM_EXIT);
      break;
    case WM_GETOBJECT:
      if (AnswerGetObject(message)) return;
      break;
    default:
      if (AnswerNotification(message)) return;
      break;
  }
  TControl::WndProc(message);
}

// The framework's own notifications (CM_*, CN_*): true when nothing more is to be done.
bool TWinControl::AnswerNotification(TMessage& message) {
  switch (message.Msg) {
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
    case CN_CTLCOLORBTN:
      CtlColorHandler(message);
      return true;
    case CM_FONTCHANGED:
      ApplyFont();
      return false;
    case CM_COLORCHANGED:
      TellChildren(CM_PARENTCOLORCHANGED);
      return false;
    case CM_ENABLEDCHANGED:
      ApplyEnabled();
      return false;
    case CM_VISIBLECHANGED:
      ApplyVisible();
      return false;
    case CM_FOCUSCHANGED:
      TellChildren(message.Msg, message.WParam, message.LParam);
      return false;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      OfferToChildren(message);
      return true;
    case CM_RECREATEWND:
      RecreateWnd();
      return true;
    case CM_INVALIDATE:
      InvalidateWindow();
      return true;
    default:
      return false;
  }
}

// Acts only when the control recorded under the mouse is this one or its own graphic child; any
// other control there is left as it is. The control of the window now under the cursor takes over,
// or none if that window is this one or has no framework control.
void TWinControl::MouseLeftWindow() {
  FTrackingMouse = false;
  TControl* current = ControlUnderMouse();
  const bool ownGraphicChild = current && current->Parent() == this && !dynamic_cast<TWinControl*>(current);
  if (current != this && !ownGraphicChild) return;
  // It is over whatever window it went to now: that window's control, or none.
  POINT cursor{};
  GetCursorPos(&cursor);
  const HWND under = WindowFromPoint(cursor);
  SetControlUnderMouse(under != FHandle ? FindControl(under) : nullptr);
}

// The dialog manager's Enter and Escape, with no button of those identifiers,
// reach the top window as IDOK and IDCANCEL.
bool TWinControl::PressDialogButton(TMessage& message) {
  const UINT id = CommandId(message);
  if (Parent() || (id != IDOK && id != IDCANCEL)) return false;
  Perform(CM_DIALOGKEY, id == IDOK ? VK_RETURN : VK_ESCAPE);
  message.Result = 0;
  return true;
}

// The class background is shared by every window of the class, so the change reaches all of them,
// not just this one.
void TWinControl::SetClassBrush(HBRUSH brush) {
  if (FHandle) SetClassLongPtrW(FHandle, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
}

// Our own window classes erase with Color, whatever their class brush.
bool TWinControl::EraseBackground(TMessage& message) {
  if (FDefWndProc != DefWindowProcW) return false;
  const RECT client = ClientRect();
  FillRect(MessageDC(message), &client, ColorBrush());
  message.Result = 1;
  return true;
}

// The top control learns which control got focus before CM_ENTER is sent.
void TWinControl::GotFocus() {
  if (TWinControl* top = TopControl(); top != this) top->ControlFocused(*this);
  Perform(CM_ENTER);
}

// Redraws with the new font, then tells every child that the parent's font changed.
void TWinControl::ApplyFont() {
  if (FHandle) SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
  TellChildren(CM_PARENTFONTCHANGED);
}

void TWinControl::ApplyEnabled() {
  if (FHandle) EnableWindow(FHandle, Enabled());
}

// SW_SHOWNOACTIVATE shows the window without taking activation. Showing-changed notices go out
// only when there is no parent or the parent is itself showing.
void TWinControl::ApplyVisible() {
  if (!FHandle) return;
  ShowWindow(FHandle, Visible() ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (!Parent() || Parent()->Showing()) NotifyShowingChanged();
}

void TWinControl::TellChildren(UINT msg, WPARAM wParam, LPARAM lParam) {
  for (size_t i = 0; i < FControls.size(); ++i) FControls[i]->Perform(msg, wParam, lParam);
}

// A dialog key or accelerator goes to the children until one of them takes it.
void TWinControl::OfferToChildren(TMessage& message) {
  for (size_t i = 0; i < FControls.size() && !message.Result; ++i)
    if (FControls[i]->Visible() && FControls[i]->Enabled())
      message.Result = FControls[i]->Perform(message.Msg, message.WParam, message.LParam);
}

// The system's own client object would leave the windowless children out.
bool TWinControl::AnswerGetObject(TMessage& message) {
  if (!HasGraphicChildren()) return false;
  TacControlAccessibility* accessibility = ControlAccessibility();
  return accessibility && accessibility->AnswerGetObject(*this, message);
}

void TWinControl::InvalidateWindow() {
  if (FHandle) InvalidateRect(FHandle, nullptr, TRUE);
}

// Passes the message to the recorded class procedure. Without a window, Result stays as it was.
void TWinControl::DefaultHandler(TMessage& message) {
  if (FHandle) message.Result = CallWindowProcW(FDefWndProc, FHandle, message.Msg, message.WParam, message.LParam);
}

// Unlike TWinControl, it always paints through PaintHandler, even without graphic children.
void TCustomControl::WndProc(TMessage& message) {
  if (message.Msg == WM_PAINT || message.Msg == WM_PRINTCLIENT) return PaintHandler(message);
  TWinControl::WndProc(message);
}

// The canvas is bound to dc only while Paint runs, then detached so it keeps no DC after the
// paint.
void TCustomControl::PaintWindow(HDC dc) {
  FCanvas.StartControlPaint(dc, Font(), Color());
  Paint();
  FCanvas.SetHandle(nullptr);
}
