// The framework's form: its border style and icons as window styles, the client size and
// resolution applied once its definition is read, placement, showing, closing and the focused control.
#include "framework/Form.h"

#include "base/StrUtils.h"
#include "framework/Application.h"
#include "framework/MessageParams.h"
#include "framework/Screen.h"

const TClassInfo& TCustomForm::StaticClassInfo() {
  static const TClassInfo info("TCustomForm", &TWinControl::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Enum<TCustomForm, TFormBorderStyle>("BorderStyle", &TCustomForm::SetBorderStyle,
                                          {{"bsNone", TFormBorderStyle::bsNone},
                                           {"bsSingle", TFormBorderStyle::bsSingle},
                                           {"bsSizeable", TFormBorderStyle::bsSizeable},
                                           {"bsDialog", TFormBorderStyle::bsDialog},
                                           {"bsToolWindow", TFormBorderStyle::bsToolWindow},
                                           {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}});
    c.Set<TCustomForm, TBorderIcon>("BorderIcons", &TCustomForm::SetBorderIcons,
                                    {{"biSystemMenu", TBorderIcon::biSystemMenu},
                                     {"biMinimize", TBorderIcon::biMinimize},
                                     {"biMaximize", TBorderIcon::biMaximize},
                                     {"biHelp", TBorderIcon::biHelp}});
    c.Enum<TCustomForm, TPosition>("Position", &TCustomForm::SetPosition,
                                   {{"poDesigned", TPosition::poDesigned},
                                    {"poDefault", TPosition::poDefault},
                                    {"poDefaultPosOnly", TPosition::poDefaultPosOnly},
                                    {"poDefaultSizeOnly", TPosition::poDefaultSizeOnly},
                                    {"poScreenCenter", TPosition::poScreenCenter},
                                    {"poDesktopCenter", TPosition::poDesktopCenter},
                                    {"poMainFormCenter", TPosition::poMainFormCenter},
                                    {"poOwnerFormCenter", TPosition::poOwnerFormCenter}});
    c.Integer<TCustomForm>("ClientWidth", &TCustomForm::SetClientWidth);
    c.Integer<TCustomForm>("ClientHeight", &TCustomForm::SetClientHeight);
    c.Integer<TCustomForm>("PixelsPerInch", &TCustomForm::SetPixelsPerInch);
    c.Boolean<TCustomForm>("Scaled", &TCustomForm::SetScaled);
    c.Integer<TCustomForm>("TextHeight", &TCustomForm::SetTextHeight);
    c.Event<TCustomForm>("OnShow", &TCustomForm::SetOnShow);
    c.Event<TCustomForm>("OnHide", &TCustomForm::SetOnHide);
    c.Event<TCustomForm>("OnPaint", &TCustomForm::SetOnPaint);
  });
  return info;
}

const TClassInfo& TForm::StaticClassInfo() {
  static const TClassInfo info("TForm", &TCustomForm::StaticClassInfo(), nullptr, nullptr);
  return info;
}

// A new form starts hidden at 320 x 240 and registers with Screen; the destructor unregisters it,
// so the two must stay paired.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  TControl::SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  ControlStyle.Include(TControlStyleItem::csAcceptsControls);
  Screen().AddForm(this);
}

TCustomForm::~TCustomForm() { Screen().RemoveForm(this); }

// Border style and icons are creation styles, so a change re-creates the window rather than
// editing it.
void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == FBorderIcons) return;
  FBorderIcons = icons;
  RecreateWnd();
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // Plain assignment, not OR: whatever styles the base class set are replaced by the form's own.
  params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (!Enabled()) params.Style |= WS_DISABLED;
  params.ExStyle = WS_EX_CONTROLPARENT;
  params.WndParent = nullptr;
  params.ClassStyle = CS_DBLCLKS;
  switch (FBorderStyle) {
    case TFormBorderStyle::bsNone: params.Style |= WS_POPUP; break;
    case TFormBorderStyle::bsSingle: params.Style |= WS_CAPTION; break;
    case TFormBorderStyle::bsSizeable: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case TFormBorderStyle::bsDialog:
      params.Style |= WS_POPUP | WS_CAPTION;
      params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case TFormBorderStyle::bsToolWindow:
      params.Style |= WS_CAPTION;
      params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case TFormBorderStyle::bsSizeToolWin:
      params.Style |= WS_CAPTION | WS_THICKFRAME;
      params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (Parent()) {
    // Placed inside another window, the form is a child window there.
    params.Style = (params.Style & ~static_cast<DWORD>(WS_POPUP)) | WS_CHILD;
    params.WndParent = Parent()->Handle();
  }
  // A borderless form gets no system menu, minimize, maximize or help button, whatever BorderIcons
  // holds.
  if (FBorderStyle == TFormBorderStyle::bsNone) return;
  if (FBorderIcons.Contains(TBorderIcon::biSystemMenu)) params.Style |= WS_SYSMENU;
  // Dialog and tool-window frames never get minimize or maximize boxes, even when BorderIcons asks
  // for them.
  const bool dialog = FBorderStyle == TFormBorderStyle::bsDialog || FBorderStyle == TFormBorderStyle::bsToolWindow ||
                      FBorderStyle == TFormBorderStyle::bsSizeToolWin;
  if (!dialog && FBorderIcons.Contains(TBorderIcon::biMinimize)) params.Style |= WS_MINIMIZEBOX;
  if (!dialog && FBorderIcons.Contains(TBorderIcon::biMaximize)) params.Style |= WS_MAXIMIZEBOX;
  // The help button appears only without minimize or maximize boxes: bsDialog with biHelp gets
  // WS_EX_CONTEXTHELP, while the default bsSizeable icons plus biHelp do not.
  if (FBorderIcons.Contains(TBorderIcon::biHelp) && !(params.Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
    params.ExStyle |= WS_EX_CONTEXTHELP;
}

void TCustomForm::CreateHandleContents() {
  TWinControl::CreateHandleContents();
  // A visible form whose window is re-created shows the new window at once.
  if (Visible() && ControlState.Contains(TControlStateItem::csRecreating)) ShowWindow(Handle(), SW_SHOW);
}

// The frame thickness is measured from the same styles the window is created with, by growing an
// empty rectangle, so it works before any window exists.
SIZE TCustomForm::FrameSize() const {
  TCreateParams params;
  const_cast<TCustomForm*>(this)->CreateParams(params);
  RECT rect{0, 0, 0, 0};
  AdjustWindowRectEx(&rect, params.Style, FALSE, params.ExStyle);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Without a window, the client rectangle is estimated as the bounds minus the frame.
RECT TCustomForm::ClientRect() const {
  if (HandleAllocated()) return TWinControl::ClientRect();
  const SIZE frame = FrameSize();
  return {0, 0, Width() - frame.cx, Height() - frame.cy};
}

// With a frame of 16 x 39, a client size of 300 x 200 gives bounds of 316 x 239; the form keeps
// its Left and Top.
void TCustomForm::ApplyClientSize(int32_t width, int32_t height) {
  const SIZE frame = FrameSize();
  SetBounds(Left(), Top(), width + frame.cx, height + frame.cy);
}

// Ratios of 1 or with a non-positive side are ignored; the base class scaling is not called, so
// the form's own place and size stay as they are.
void TCustomForm::ChangeScale(int32_t M, int32_t D) {
  if (M == D || M <= 0 || D <= 0) return;
  Font().SetHeight(FScaledMeasures[4].Scale(Font().Height(), M, D));
  ScaleControls(M, D);
}

// While the definition is read, the border style may still be unknown, so the client size waits in
// the pending field until Loaded.
void TCustomForm::SetClientWidth(int32_t width) {
  if (ComponentState().Contains(TComponentStateItem::csLoading))
    FPendingClientWidth = width;
  else
    ApplyClientSize(width, ClientHeight());
}

void TCustomForm::SetClientHeight(int32_t height) {
  if (ComponentState().Contains(TComponentStateItem::csLoading))
    FPendingClientHeight = height;
  else
    ApplyClientSize(ClientWidth(), height);
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  const int32_t screenPPI = Screen().PixelsPerInch();
  // Stored values outside any real display are left as they are.
  if (FScaled && FPixelsPerInch >= 24 && FPixelsPerInch <= 960 && screenPPI != FPixelsPerInch) {
    ChangeScale(screenPPI, FPixelsPerInch);
    if (FPendingClientWidth >= 0) FPendingClientWidth = MulDivRounded(FPendingClientWidth, screenPPI, FPixelsPerInch);
    if (FPendingClientHeight >= 0) FPendingClientHeight = MulDivRounded(FPendingClientHeight, screenPPI, FPixelsPerInch);
    FPixelsPerInch = screenPPI;
  }
  // A value of -1 means not stored; that side keeps its current client size.
  if (FPendingClientWidth >= 0 || FPendingClientHeight >= 0)
    ApplyClientSize(FPendingClientWidth >= 0 ? FPendingClientWidth : ClientWidth(),
                    FPendingClientHeight >= 0 ? FPendingClientHeight : ClientHeight());
  // The pending values are reset, so any later SetClientWidth or SetClientHeight applies at once.
  FPendingClientWidth = FPendingClientHeight = -1;
}

// Placement happens once per form and only at top level; Designed and the Default positions leave
// the bounds as they are.
void TCustomForm::PlaceOnScreen() {
  if (FPlaced || Parent()) return;
  FPlaced = true;
  RECT area{0, 0, Screen().Width(), Screen().Height()};
  TCustomForm* mainForm = Application().MainForm();
  // poMainFormCenter without a usable main form falls through and centers on the screen: for 1920
  // x 1080 and a 320 x 240 form, that gives left 800 and top 420.
  if (FPosition == TPosition::poMainFormCenter && mainForm && mainForm != this && mainForm->HandleAllocated())
    GetWindowRect(mainForm->Handle(), &area);
  else if (FPosition != TPosition::poScreenCenter && FPosition != TPosition::poDesktopCenter &&
           FPosition != TPosition::poMainFormCenter)
    return;
  SetBounds(area.left + (area.right - area.left - Width()) / 2, area.top + (area.bottom - area.top - Height()) / 2,
            Width(), Height());
}

void TCustomForm::ShowingChanged() {
  // Showing creates the window first, so OnShow sees a handle and the final position before the
  // window appears.
  if (Visible()) {
    HandleNeeded();
    PlaceOnScreen();
    DoShow();
    ShowWindow(Handle(), SW_SHOW);
    NotifyShowingChanged();
  } else {
    // OnHide runs even when no window was ever created; only then does the method return without
    // notifying.
    DoHide();
    if (!HandleAllocated()) return;
    ShowWindow(Handle(), SW_HIDE);
    NotifyShowingChanged();
  }
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

// Active compares the form's window with the calling thread's active window.
bool TCustomForm::Active() const { return HandleAllocated() && GetActiveWindow() == const_cast<TCustomForm*>(this)->Handle(); }

// lParam carries the control that now has the focus, so the previous control knows where the focus
// went.
void TCustomForm::FocusChanged(TWinControl* control) {
  // The control losing the focus drops whatever it was in the middle of.
  if (FActiveControl && FActiveControl != control)
    FActiveControl->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(control));
  SetActiveControlField(control);
  // Every control hears which one has the focus now.
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
}

// While the form is not active, the control is the one to get the focus
// when it becomes active.
bool TCustomForm::DeferFocus(TWinControl& control) {
  // While the form is active, false tells the caller to move the focus itself.
  if (Active()) return false;
  SetActiveControl(&control);
  return true;
}

void TCustomForm::ControlFocused(TWinControl& control) { FocusChanged(&control); }

// The free notification lets Notification clear FActiveControl when that control is destroyed, so
// no dangling pointer is kept.
void TCustomForm::SetActiveControlField(TWinControl* control) {
  if (FActiveControl == control) return;
  if (FActiveControl) RemoveFreeNotification(FActiveControl);
  FActiveControl = control;
  if (control) FreeNotification(control);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  SetActiveControlField(control);
  // The focus moves at once only when the form is active and the control can take it; otherwise it
  // waits for WM_ACTIVATE.
  if (control && Active() && control->CanFocus()) ::SetFocus(control->Handle());
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FActiveControl) FActiveControl = nullptr;
}

void TCustomForm::Close() {
  // The application is told to terminate before the form hides, so OnHide runs after that request.
  if (this == Application().MainForm()) Application().Terminate();
  Hide();
}

namespace {

// Walks every windowed descendant to any depth, including the controls inside nested forms, and
// sends the message to each form it meets.
void NotifyInnerForms(const TWinControl& parent) {
  for (size_t i = 0; i < parent.ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(parent.Controls(i));
    if (!child) continue;
    if (dynamic_cast<TCustomForm*>(child)) child->Perform(CM_SYSFONTCHANGED, 0, 0);
    NotifyInnerForms(*child);
  }
}

}  // namespace

void TCustomForm::SystemFontsChanged() {
  Perform(CM_SYSFONTCHANGED, 0, 0);
  // Only top-level windows hear the system; forms inside this one hear it from here.
  NotifyInnerForms(*this);
}

void TCustomForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_SETTINGCHANGE:
      // The base class handles the message first; the form then reacts to the setting that
      // changed.
      TWinControl::WndProc(message);
      return SettingChanged(SettingParam(message));
    case CM_VISIBLECHANGED:
      return ShowingChanged();
    case WM_CANCELMODE:
      CancelActiveControlMode();
      break;
    case WM_CLOSE:
      // WM_CLOSE never reaches default processing, so closing hides the form instead of destroying
      // its window.
      return Close();
    case WM_ACTIVATE:
      // When the remembered control took the focus, the default handler is skipped so it cannot
      // move the focus elsewhere.
      if (!FocusActiveControl(ActivationState(message))) break;
      message.Result = 0;
      return;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      // Paint messages take the form's own path only when OnPaint is set; otherwise the base class
      // paints.
      if (OnPaint) return PaintHandler(message);
      break;
    default:
      break;
  }
  TWinControl::WndProc(message);
}

void TCustomForm::PaintWindow(HDC dc) {
  if (!OnPaint) return TWinControl::PaintWindow(dc);
  // The canvas is bound to the device context only while OnPaint runs and is unbound afterwards,
  // so Canvas is usable only during painting.
  FCanvas.StartControlPaint(dc, Font(), Color());
  OnPaint(this);
  FCanvas.SetHandle(nullptr);
}

void TCustomForm::SettingChanged(UINT setting) {
  // Only changes to the nonclient metrics or the icon title font count as system font changes.
  if (setting == SPI_SETNONCLIENTMETRICS || setting == SPI_SETICONTITLELOGFONT) SystemFontsChanged();
}

void TCustomForm::CancelActiveControlMode() {
  if (FActiveControl) FActiveControl->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(FActiveControl));
}

// The control chosen while the form was hidden or inactive gets the focus.
bool TCustomForm::FocusActiveControl(UINT activation) {
  // Deactivation, no remembered control, or one that cannot take the focus leaves the focus to
  // default processing.
  if (activation == WA_INACTIVE || !FActiveControl || !FActiveControl->CanFocus()) return false;
  ::SetFocus(FActiveControl->Handle());
  return true;
}

TCustomForm* GetParentForm(const TControl* control) {
  while (control && control->Parent()) control = control->Parent();
  return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(control));
}
