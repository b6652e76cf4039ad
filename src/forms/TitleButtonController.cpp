// The mouse on the painted frame: title buttons light up under the pointer,
// show themselves pressed while held and act only when released over the
// button that was pressed; the title moves the window, the icon and a
// right click on the title open the window's menu. Title buttons fade in
// and out where the form's frame has layered windows around it (the border
// window, glows).
#include "forms/TitleButtonController.h"

#include <algorithm>

#include "core/AnimFrameObserver.h"
#include "forms/AccessibleFrame.h"
#include "forms/FrameMouseParams.h"
#include "forms/FramePlacement.h"
#include "forms/HitCodes.h"
#include "forms/SkinableMenus.h"
#include "forms/SystemPaintHold.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Menus.h"
#include "framework/MessageParams.h"
#include "manager/SkinManager.h"

namespace {

POINT ClientToScreenPoint(HWND Window, POINT Client) {
  ::ClientToScreen(Window, &Client);
  return Client;
}

// A message the frame takes answers 0; the system's procedure never sees it.
bool Taken(TMessage& Message, bool Took) {
  if (Took) Message.Result = 0;
  return Took;
}

// How long a click on the icon waits for the second click of a double click.
constexpr DWORD kIconDoubleClickWait = 200;
constexpr int32_t kTitleFadeSteps = 10;

}  // namespace

TacTitleButtonController::TacTitleButtonController(TacFrameState& State, TacFrameModel& Model, TacFramePainter& Painter)
    : FState(State), FModel(Model), FPainter(Painter), FGlows(State, Model) {
  FGlows.FrameWindow = [this] { return FrameWindow ? FrameWindow() : FState.Form->Handle(); };
  FPainter.FadeOf = [this](const TsCaptionButton& Button) {
    const TacTitleButtonFade* fade = TitleButtonFade(FModel.CodeOfButton(Button));
    return fade && fade->Running() ? fade : nullptr;
  };
}

TacTitleButtonController::~TacTitleButtonController() { FPainter.FadeOf = nullptr; }

bool TacTitleButtonController::Active() const {
  return FState.NonClientPainted() && FState.HandleAllocated() && FModel.HasCaption();
}

void TacTitleButtonController::PointerOver(int32_t Code) {
  if (Active() && !biClicked) SetHotHT(IsTitleButtonCode(Code) ? Code : HTNOWHERE);
}

void TacTitleButtonController::PointerLeft() {
  if (Active() && !biClicked) SetHotHT(PointerGone);
}

void TacTitleButtonController::MouseLeft() {
  if (!Active()) return;
  if (biClicked) {
    ClearPress();
    if (TsCaptionButton* held = CurrentButton(); held && IsLit(held->cpState))
      RepaintTitleButton(*held, TacTitleButtonState::Normal);
  }
  SetHotHT(PointerGone);
}

void TacTitleButtonController::MakeSystemMenu() {
  if (!FSystemMenu)
    FSystemMenu = std::make_unique<TsSystemMenu>(FState.Form, [this] { return FState.SkinManager(); }, FState.SysSubMenu);
}

void TacTitleButtonController::KillAnimations() {
  for (auto& [code, fade] : FTitleFades)
    if (fade) fade->Stop();
  FGlows.Settle();
}

void TacTitleButtonController::ForgetHot() {
  if (TsCaptionButton* lit = CurrentButton(); lit && lit->cpState == TacTitleButtonState::Hot) {
    lit->cpState = TacTitleButtonState::Normal;
    FGlows.Hide(*lit);
  }
  if (!biClicked) CurrentHT = HTNOWHERE;
}

void TacTitleButtonController::SetHotHT(int32_t Code) {
  if (Code == CurrentHT || !FState.NonClientPainted() || FState.UWPMode) return;
  TsSkinManager* manager = FState.SkinManager();
  if (manager && manager->ManagerState.Contains(TacManagerStateValue::msScaleChanging)) return;
  if (TsCaptionButton* previous = CurrentButton(); previous && IsLit(previous->cpState))
    RepaintTitleButton(*previous, TacTitleButtonState::Normal);
  CurrentHT = Code;
  if (biClicked || Code <= 0) return;
  TsCaptionButton* button = CurrentButton();
  if (!button || button->cpState == TacTitleButtonState::Hidden) return;
  RepaintTitleButton(*button, TacTitleButtonState::Hot);
  // The pointer may leave the frame without another non-client move.
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, FrameWindow ? FrameWindow() : FState.Form->Handle(), 0};
  TrackMouseEvent(&track);
}

bool TacTitleButtonController::CanAct(int32_t Code) const {
  switch (Code) {
    case HTMAXBUTTON: return FModel.SystemButtonEnabled(FModel.ButtonMax);
    case HTCLOSE: return FModel.CloseEnabled();
    default:
      if (const TsTitleButton* user = FModel.UserButtonOfCode(Code)) return user->Enabled();
      return true;
  }
}

void TacTitleButtonController::PressHT(int32_t Code) {
  if (TsCaptionButton* hot = CurrentButton(); hot && CurrentHT != Code && IsLit(hot->cpState))
    RepaintTitleButton(*hot, TacTitleButtonState::Normal);
  TsCaptionButton* button = FModel.TitleButtonOfCode(Code);
  if (!button || !CanAct(Code)) {
    CurrentHT = HTNOWHERE;
    return;
  }
  CurrentHT = Code;
  biClicked = true;
  // Held, the button follows the pointer wherever it goes until the release.
  SetCapture(FState.Form->Handle());
  RepaintTitleButton(*button, TacTitleButtonState::Pressed);
  // A drop-down button opens its menu here; the menu takes the capture, and
  // losing it lets the button go.
  if (TsTitleButton* user = FModel.UserButtonOfCode(Code); user && user->OnMouseDown) user->OnMouseDown(user);
}

void TacTitleButtonController::ClearPress() {
  biClicked = false;
  if (GetCapture() == FState.Form->Handle()) ReleaseCapture();
}

void TacTitleButtonController::SendSysCommand(WPARAM Command, LPARAM Point) {
  // Posted, the command runs once this message is done with the form.
  PostMessageW(FState.Form->Handle(), WM_SYSCOMMAND, Command, Point);
}

void TacTitleButtonController::PerformButton(int32_t Code) {
  const bool iconic = IsIconic(FState.Form->Handle()) != FALSE;
  switch (Code) {
    case HTMINBUTTON:
      SendSysCommand(FState.Form == Application().MainForm() || !iconic ? SC_MINIMIZE : SC_RESTORE);
      FState.Data->MarkCacheDirty();
      break;
    case HTMAXBUTTON:
      FPainter.RgnChanged = true;
      SendSysCommand(IsZoomed(FState.Form->Handle()) || iconic ? SC_RESTORE : SC_MAXIMIZE);
      break;
    case HTCLOSE:
      if (FModel.CloseEnabled()) SendSysCommand(SC_CLOSE);
      break;
    case HTHELP:
      SendSysCommand(SC_CONTEXTHELP);
      break;
    default:
      if (TsTitleButton* user = FModel.UserButtonOfCode(Code); user && user->OnMouseUp) user->OnMouseUp(user);
      break;
  }
}

// The window's menu, where the icon's bottom-left corner is.
POINT TacTitleButtonController::IconMenuPoint(bool FromKeyboard) const {
  RECT window{};
  GetWindowRect(FState.Form->Handle(), &window);
  const int32_t f = FModel.SystemFrameWidth();
  const int32_t iconHeight = FModel.IconRect.IsEmpty() ? MulDiv(16, FState.Data->CurrentPPI(), 96) : FModel.IconRect.Height();
  POINT p{window.left + (FromKeyboard ? FModel.BorderWidth() : f), window.top + iconHeight};
  if (!FromKeyboard && !FModel.BorderWindowLayout()) p.y += 2 * f;
  if (FromKeyboard && IsIconic(FState.Form->Handle())) p.y -= 16;
  return p;
}

void TacTitleButtonController::DropSysMenu(POINT Screen) {
  SetHotHT(HTNOWHERE);
  ClearPress();
  const HWND window = FState.Form->Handle();
  if (!FSystemMenu && MenuWanted) MenuWanted();
  if (!FSystemMenu || GetActiveWindow() != window) return;
  TsSkinManager* manager = FState.SkinManager();
  if (manager && manager->SkinnedPopups()) {
    // The program's submenu is copied afresh: its items may have changed since.
    FSystemMenu->UpdateItems(FSystemMenu->WantsSubMenu());
    if (FState.MakeSkinMenu) FSystemMenu->MakeSkinItems();
    SkinableMenusOf(*manager).HookPopupMenu(*FSystemMenu, true, FState.Form->PixelsPerInch());
    FSystemMenu->SetBiDiMode(FState.Form->BiDiMode());
    FSystemMenu->Popup(Screen.x, Screen.y);
    return;
  }
  // The system's own menu, with the items set as the skinned one would show them.
  const HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  FSystemMenu->UpdateItems();
  {
    // Changing the window's menu repaints the system's caption buttons.
    const TacSystemPaintHold hold(window);
    const auto enable = [menu](UINT command, bool on) {
      EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(SC_RESTORE, FSystemMenu->EnabledRestore());
    enable(SC_MOVE, FSystemMenu->EnabledMove());
    enable(SC_SIZE, FSystemMenu->EnabledSize());
    enable(SC_MINIMIZE, FSystemMenu->EnabledMin());
    enable(SC_MAXIMIZE, FSystemMenu->EnabledMax());
  }
  const UINT command = TPopupMenu::Track(menu, Screen, window);
  if (command != 0 && IsWindow(window)) SendSysCommand(command, MousePointParam(Screen));
}

// A click on the icon opens the menu unless it was the first of a double click.
void TacTitleButtonController::IconPressed() {
  SetHotHT(HTNOWHERE);
  ClearPress();
  // The second click goes to the window that shows the icon: the border window when there is one.
  const HWND window = FState.Form->Handle();
  const HWND frame = FrameWindow ? FrameWindow() : window;
  const DWORD start = GetTickCount();
  MSG msg;
  for (DWORD waited = 0; waited < kIconDoubleClickWait; waited = GetTickCount() - start) {
    if (PeekMessageW(&msg, window, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONDBLCLK, PM_NOREMOVE) ||
        (frame != window && PeekMessageW(&msg, frame, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONDBLCLK, PM_NOREMOVE)))
      return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kIconDoubleClickWait - waited, QS_MOUSEBUTTON);
  }
  DropSysMenu(IconMenuPoint(false));
}

void TacTitleButtonController::MaxMove(POINT Screen) {
  if (std::abs(Screen.x - LastMousePos.x) <= acMaxDragThreshold && std::abs(Screen.y - LastMousePos.y) <= acMaxDragThreshold)
    return;
  MaxMoving = false;
  ReleaseCapture();
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(FState.Form->Handle(), &placement);
  const RECT normal = placement.rcNormalPosition;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(Screen, MONITOR_DEFAULTTONEAREST), &monitor);
  const TRect r = MaximisedDragPlacement(Screen, {normal.right - normal.left, normal.bottom - normal.top},
                                         monitor.rcMonitor.top);
  ShowWindow(FState.Form->Handle(), SW_RESTORE);
  SetWindowPos(FState.Form->Handle(), nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  // From here on it is an ordinary drag by the title.
  PostMessageW(FState.Form->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, MousePointParam(Screen));
}

// A double click on a border of a sizeable form on the border window
// stretches it across the work area in that direction; the next one puts it back.
bool TacTitleButtonController::StretchAlong(bool Horizontal) {
  const HWND window = FState.Form->Handle();
  if (!FModel.BorderWindowLayout() || IsZoomed(window) || IsIconic(window) ||
      !(GetWindowLongPtrW(window, GWL_STYLE) & WS_THICKFRAME))
    return false;
  RECT now{};
  GetWindowRect(window, &now);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return false;
  const TRect current{now.left, now.top, now.right, now.bottom};
  const TRect work{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
  const TRect stretched = StretchedAlong(current, FModel.VisibleFrame(current), work, Horizontal);
  std::optional<TRect>& normal = FNormalBounds[Horizontal ? 0 : 1];
  TRect target = stretched;
  if (normal && current == stretched) {
    target = current;
    if (Horizontal) {
      target.Left = normal->Left;
      target.Right = normal->Right;
    } else {
      target.Top = normal->Top;
      target.Bottom = normal->Bottom;
    }
    normal.reset();
  } else {
    normal = current;
  }
  SetWindowPos(window, nullptr, target.Left, target.Top, target.Width(), target.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

// True when the message was the frame's.
bool TacTitleButtonController::FrameMouse(TMessage& Message) {
  if (!Active()) return false;
  const POINT point = MousePoint(Message);
  const auto screen = [this, point] { return ClientToScreenPoint(FState.Form->Handle(), point); };
  switch (Message.Msg) {
    case WM_NCHITTEST:
      if (const std::optional<int32_t> code = FrameHitCode(point)) {
        Message.Result = *code;
        return true;
      }
      return false;
    case WM_NCMOUSEMOVE:
      PointerOver(NcHitCode(Message));
      return false;
    case WM_NCMOUSELEAVE:
    case WM_MOUSELEAVE:
    case CM_MOUSELEAVE:
    case CM_MOUSEENTER:
      PointerLeft();
      return false;
    case WM_NCLBUTTONDOWN: return Taken(Message, PressOnFrame(NcHitCode(Message), point));
    case WM_NCLBUTTONDBLCLK: return Taken(Message, DoubleClickOnFrame(NcHitCode(Message), point));
    case WM_MOUSEMOVE: return Taken(Message, DragHeldButton(screen()));
    case WM_LBUTTONUP: return Taken(Message, ReleaseHeldButton(screen()));
    case WM_NCLBUTTONUP: return Taken(Message, ReleaseOnFrame(point));
    case WM_CAPTURECHANGED:
      CaptureLost(CaptureTaker(Message));
      return false;
    case WM_NCRBUTTONDOWN: return Taken(Message, RightPressOnFrame(NcHitCode(Message)));
    case WM_NCRBUTTONUP: return Taken(Message, RightReleaseOnFrame(NcHitCode(Message), point));
    default: return false;
  }
}

// With the border window the form's own window is its client area alone.
// Where the system's own answer is the same, it keeps its own behaviour.
std::optional<int32_t> TacTitleButtonController::FrameHitCode(POINT Screen) const {
  if (FModel.BorderWindowLayout()) return std::nullopt;
  const int32_t code = FModel.FormHitTest(Screen);
  const bool grip = code == HTBOTTOMRIGHT && FModel.GripAt(FModel.FramePoint(Screen));
  if (!grip && (code == HTNOWHERE || code == HTCLIENT || code == HTCAPTION || (code >= HTLEFT && code <= HTBOTTOMRIGHT)))
    return std::nullopt;
  return code;
}

bool TacTitleButtonController::PressOnFrame(int32_t Code, POINT Screen) {
  if (Code == HTSYSMENU) {
    IconPressed();
    return true;
  }
  if (IsTitleButtonCode(Code)) {
    PressHT(Code);
    return true;
  }
  SetHotHT(HTNOWHERE);
  if (IsIconic(FState.Form->Handle())) {
    SendSysCommand(acSC_DRAGMOVE);
    return true;
  }
  if (Code == HTCAPTION && IsZoomed(FState.Form->Handle())) {
    // The window comes back to its normal size only once it is really dragged.
    MaxMoving = true;
    LastMousePos = Screen;
    SetCapture(FState.Form->Handle());
    return true;
  }
  if (Code != HTCAPTION && (Code < HTLEFT || Code > HTBOTTOMRIGHT)) return false;
  // The default procedure paints the system's caption before it starts the
  // move or size loop; the loop itself is started here as it would start it.
  const WPARAM command = Code == HTCAPTION ? SC_MOVE + HTCAPTION : SC_SIZE + static_cast<WPARAM>(Code - HTLEFT + WMSZ_LEFT);
  SendMessageW(FState.Form->Handle(), WM_SYSCOMMAND, command, MousePointParam(Screen));
  return true;
}

bool TacTitleButtonController::DoubleClickOnFrame(int32_t Code, POINT Screen) {
  const HWND window = FState.Form->Handle();
  switch (Code) {
    case HTCAPTION: {
      const bool zoomed = IsZoomed(window) != FALSE, iconic = IsIconic(window) != FALSE;
      const bool canResize = FState.Form->BorderIcons().Contains(TBorderIcon::biSystemMenu) &&
                             FState.Form->BorderIcons().Contains(TBorderIcon::biMaximize);
      if (canResize) {
        SendSysCommand(zoomed || iconic ? SC_RESTORE : SC_MAXIMIZE);
      } else if (iconic) {
        SendSysCommand(SC_RESTORE);
      } else {
        return false;
      }
      return true;
    }
    case HTSYSMENU:
      SendSysCommand(SC_CLOSE);
      return true;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
      return StretchAlong(Code == HTLEFT || Code == HTRIGHT);
    default:
      return IsTitleButtonCode(Code) && PressOnFrame(Code, Screen);
  }
}

// Dragged off, a held button stops looking pressed; back over it, it does again.
bool TacTitleButtonController::DragHeldButton(POINT Screen) {
  if (MaxMoving) {
    MaxMove(Screen);
    return true;
  }
  if (!biClicked) {
    if (CurrentHT > 0) SetHotHT(PointerGone);
    return false;
  }
  TsCaptionButton* button = CurrentButton();
  const bool over = FModel.OverTitleButton(CurrentHT, Screen);
  if (button && (button->cpState == TacTitleButtonState::Pressed) != over)
    RepaintTitleButton(*button, over ? TacTitleButtonState::Pressed : TacTitleButtonState::Normal);
  return true;
}

bool TacTitleButtonController::ReleaseHeldButton(POINT Screen) {
  if (!MaxMoving) return ReleaseOnFrame(Screen);
  MaxMoving = false;
  ReleaseCapture();
  return true;
}

// A held button acts only when released over it.
bool TacTitleButtonController::ReleaseOnFrame(POINT Screen) {
  if (!biClicked) return false;
  const int32_t code = CurrentHT;
  const bool over = FModel.OverTitleButton(code, Screen);
  TsCaptionButton* button = CurrentButton();
  ClearPress();
  if (button && IsLit(button->cpState)) RepaintTitleButton(*button, TacTitleButtonState::Normal);
  SetHotHT(HTNOWHERE);
  if (over && button) PerformButton(code);
  return true;
}

// Another window took the mouse: nothing stays held.
void TacTitleButtonController::CaptureLost(HWND Taker) {
  if (Taker == FState.Form->Handle()) return;
  MaxMoving = false;
  if (!biClicked) return;
  biClicked = false;
  if (TsCaptionButton* button = CurrentButton()) RepaintTitleButton(*button, TacTitleButtonState::Normal);
  CurrentHT = HTNOWHERE;
}

bool TacTitleButtonController::RightPressOnFrame(int32_t Code) {
  if (Code != HTCAPTION && Code != HTSYSMENU) return false;
  RightPressed = true;
  return true;
}

// Code is the sender's: the border window gives the code of its own frame,
// where the form's hit test would read the point as outside it.
bool TacTitleButtonController::RightReleaseOnFrame(int32_t Code, POINT Screen) {
  const bool pressed = RightPressed;
  RightPressed = false;
  if (!pressed || (Code != HTCAPTION && Code != HTSYSMENU)) return false;
  DropSysMenu(Screen);
  return true;
}

bool TacTitleButtonController::FadesTitleButtons() const {
  TsSkinManager* manager = FState.SkinManager();
  if (!manager || !FState.Form || !FState.Form->HandleAllocated() || FState.Form->Parent()) return false;
  const HWND window = FState.Form->Handle();
  if (IsIconic(window) || !IsWindowVisible(window)) return false;
  return (manager->ExtendedBorders() && FState.AllowExtBorders) || manager->Effects().AllowGlowing;
}

const TacTitleButtonFade* TacTitleButtonController::TitleButtonFade(int32_t Code) const {
  const auto it = FTitleFades.find(Code);
  return it == FTitleFades.end() ? nullptr : it->second.get();
}

void TacTitleButtonController::FadeTitleButton(TsCaptionButton& Button, TacTitleButtonState State) {
  const int32_t code = FModel.CodeOfButton(Button);
  std::unique_ptr<TacTitleButtonFade>& fade = FTitleFades[code];
  if (!fade)
    fade = std::make_unique<TacTitleButtonFade>([this, code](TacTitleButtonState state) { ShowFadeFrame(code, state); },
                                                [this, code] { TitleButtonFullyShown(code); });
  TsSkinManager* manager = FState.SkinManager();
  const int32_t steps = State == TacTitleButtonState::Pressed || !manager->AnimationsAllowed() ? 1 : kTitleFadeSteps;
  if (!IsLit(State) && !fade->Running()) {
    // Nothing fades after a stopped fade: the button shows its normal image at once.
    FGlows.Hide(Button);
    return FPainter.PutTitleButtonOnScreen(Button);
  }
  if (!IsLit(State)) return fade->FadeOut(steps);
  TacWorkBitmap image;
  if (!FPainter.TitleButtonImage(Button, State, image)) {
    FGlows.Hide(Button);
    return fade->Stop();
  }
  fade->FadeIn(image, steps, State);
}

// The button of Code as its fade shows it now, with its glow.
void TacTitleButtonController::ShowFadeFrame(int32_t Code, TacTitleButtonState State) {
  const TacTitleButtonFade& running = *FTitleFades[Code];
  if (TsCaptionButton* button = FModel.TitleButtonOfCode(Code)) {
    FPainter.PutTitleButtonOnScreen(*button);
    FGlows.Follow(*button, State, running.Opacity(), !running.Running());
  }
  NotifyAnimFrame(FState.Form->Handle(), static_cast<int32_t>(State), running.Ticks());
}

// At full opacity a pointer that has left the button meanwhile unhighlights it.
void TacTitleButtonController::TitleButtonFullyShown(int32_t Code) {
  if (biClicked || CurrentHT != Code) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  if (!FModel.OverTitleButton(Code, cursor)) PostMessageW(FState.Form->Handle(), WM_MOUSELEAVE, 0, 0);
}

void TacTitleButtonController::RepaintTitleButton(TsCaptionButton& Button, TacTitleButtonState State) {
  const int32_t code = FModel.CodeOfButton(Button);
  const bool changed = Button.cpState != State;
  Button.cpState = State;
  if (changed) NotifyTitleButtonState(FModel, FState.Form->Handle(), code);
  if (FadesTitleButtons() && !FState.Data->BGChanged()) return FadeTitleButton(Button, State);
  if (auto it = FTitleFades.find(code); it != FTitleFades.end() && it->second) it->second->Stop();
  FPainter.PutTitleButtonOnScreen(Button);
  FGlows.Follow(Button, State, 255, true);
}

