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

POINT ClientPointToScreen(HWND Window, const TMessage& Message) {
  POINT p = MousePoint(Message);
  ::ClientToScreen(Window, &p);
  return p;
}

// How long a click on the icon waits for the second click of a double click.
constexpr DWORD kIconDoubleClickWait = 200;
constexpr int32_t kTitleFadeSteps = 10;

}  // namespace

TacTitleButtonController::TacTitleButtonController(TacFrameState& State, TacFrameModel& Model, TacFramePainter& Painter)
    : FState(State), FModel(Model), FPainter(Painter), FGlows(State, Model) {
  FGlows.FrameWindow = [this] { return FrameWindow ? FrameWindow() : FState.Form->Handle(); };
  FPainter.FadeOf = [this](int32_t Code) {
    const TacTitleButtonFade* fade = TitleButtonFade(Code);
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
  if (Active() && !biClicked) SetHotHT(-1);
}

void TacTitleButtonController::MouseLeft() {
  if (!Active()) return;
  if (biClicked) {
    ClearPress();
    if (TsCaptionButton* held = FModel.TitleButtonOfCode(CurrentHT); held && held->cpState > 0) RepaintTitleButton(*held, 0);
  }
  SetHotHT(-1);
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

void TacTitleButtonController::SetHotHT(int32_t Code, bool Repaint) {
  if (Code == CurrentHT || !FState.NonClientPainted() || FState.UWPMode) return;
  TsSkinManager* manager = FState.SkinManager();
  if (manager && manager->ManagerState.Contains(TacManagerStateValue::msScaleChanging)) return;
  if (TsCaptionButton* previous = FModel.TitleButtonOfCode(CurrentHT); previous && previous->cpState > 0 && Repaint)
    RepaintTitleButton(*previous, 0);
  CurrentHT = Code;
  if (biClicked || Code <= 0) return;
  TsCaptionButton* button = FModel.TitleButtonOfCode(Code);
  if (!button || button->cpState < 0) return;
  if (Repaint) RepaintTitleButton(*button, 1);
  // The pointer may leave the frame without another non-client move.
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, FrameWindow ? FrameWindow() : FState.Form->Handle(), 0};
  TrackMouseEvent(&track);
}

bool TacTitleButtonController::CanAct(int32_t Code) const {
  switch (Code) {
    case HTMAXBUTTON:
      return FModel.SysMenuItemEnabled(SC_MAXIMIZE) || (IsZoomed(FState.Form->Handle()) && FModel.SysMenuItemEnabled(SC_RESTORE));
    case HTCLOSE: return FModel.CloseEnabled();
    default:
      if (const int32_t index = Code - acUserButtonCode; index >= 0 && static_cast<size_t>(index) < FState.TitleButtons.Count())
        return FState.TitleButtons.Button(static_cast<size_t>(index)).Enabled();
      return true;
  }
}

void TacTitleButtonController::PressHT(int32_t Code) {
  if (TsCaptionButton* hot = FModel.TitleButtonOfCode(CurrentHT); hot && CurrentHT != Code && hot->cpState > 0)
    RepaintTitleButton(*hot, 0);
  TsCaptionButton* button = FModel.TitleButtonOfCode(Code);
  if (!button || !CanAct(Code)) {
    CurrentHT = HTNOWHERE;
    return;
  }
  CurrentHT = Code;
  biClicked = true;
  // Held, the button follows the pointer wherever it goes until the release.
  SetCapture(FState.Form->Handle());
  RepaintTitleButton(*button, 2);
}

void TacTitleButtonController::ClearPress() {
  biClicked = false;
  if (GetCapture() == FState.Form->Handle()) ReleaseCapture();
}

void TacTitleButtonController::SendSysCommand(WPARAM Command, LPARAM Point) {
  // Posted, the command runs once this message is done with the form.
  PostMessageW(FState.Form->Handle(), WM_SYSCOMMAND, Command, Point);
}

void TacTitleButtonController::ReleaseHT(POINT Screen) {
  const int32_t code = CurrentHT;
  const bool over = FModel.OverTitleButton(code, Screen);
  TsCaptionButton* button = FModel.TitleButtonOfCode(code);
  ClearPress();
  if (button && button->cpState > 0) RepaintTitleButton(*button, 0);
  SetHotHT(HTNOWHERE);
  if (over && button) PerformButton(code);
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
      if (const int32_t index = Code - acUserButtonCode; index >= 0 && static_cast<size_t>(index) < FState.TitleButtons.Count())
        if (TsTitleButton& user = FState.TitleButtons.Button(static_cast<size_t>(index)); user.OnMouseUp) user.OnMouseUp(&user);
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

bool TacTitleButtonController::NcLeftDown(TMessage& Message) {
  const int32_t code = static_cast<int32_t>(Message.WParam);
  if (code == HTSYSMENU) {
    IconPressed();
    Message.Result = 0;
    return true;
  }
  if (IsTitleButtonCode(code)) {
    PressHT(code);
    Message.Result = 0;
    return true;
  }
  SetHotHT(HTNOWHERE);
  if (IsIconic(FState.Form->Handle())) {
    SendSysCommand(acSC_DRAGMOVE);
    Message.Result = 0;
    return true;
  }
  if (code == HTCAPTION && IsZoomed(FState.Form->Handle())) {
    // The window comes back to its normal size only once it is really dragged.
    MaxMoving = true;
    LastMousePos = MousePoint(Message);
    SetCapture(FState.Form->Handle());
    Message.Result = 0;
    return true;
  }
  if (code == HTCAPTION || (code >= HTLEFT && code <= HTBOTTOMRIGHT)) {
    // The default procedure paints the system's caption before it starts the
    // move or size loop; the loop itself is started here as it would start it.
    const WPARAM command = code == HTCAPTION ? SC_MOVE + HTCAPTION : SC_SIZE + static_cast<WPARAM>(code - HTLEFT + WMSZ_LEFT);
    SendMessageW(FState.Form->Handle(), WM_SYSCOMMAND, command, Message.LParam);
    Message.Result = 0;
    return true;
  }
  return false;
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

bool TacTitleButtonController::NcDoubleClick(TMessage& Message) {
  const HWND window = FState.Form->Handle();
  switch (Message.WParam) {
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
      Message.Result = 0;
      return true;
    }
    case HTSYSMENU:
      SendSysCommand(SC_CLOSE);
      Message.Result = 0;
      return true;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
      if (!StretchAlong(Message.WParam == HTLEFT || Message.WParam == HTRIGHT)) return false;
      Message.Result = 0;
      return true;
    default:
      return IsTitleButtonCode(static_cast<int32_t>(Message.WParam)) && NcLeftDown(Message);
  }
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
  switch (Message.Msg) {
    case WM_NCHITTEST: {
      // With the border window the form's own window is its client area alone.
      if (FModel.BorderWindowLayout()) return false;
      const POINT screen = MousePoint(Message);
      const int32_t code = FModel.FormHitTest(screen);
      const bool grip = code == HTBOTTOMRIGHT && FModel.GripAt(FModel.FramePoint(screen));
      // Where the system's own answer is the same, it keeps its own behaviour.
      if (!grip && (code == HTNOWHERE || code == HTCLIENT || code == HTCAPTION || (code >= HTLEFT && code <= HTBOTTOMRIGHT)))
        return false;
      Message.Result = code;
      return true;
    }
    case WM_NCMOUSEMOVE:
      if (!biClicked) SetHotHT(IsTitleButtonCode(static_cast<int32_t>(Message.WParam)) ? static_cast<int32_t>(Message.WParam) : HTNOWHERE);
      return false;
    case WM_NCMOUSELEAVE:
    case WM_MOUSELEAVE:
    case CM_MOUSELEAVE:
    case CM_MOUSEENTER:
      if (!biClicked) SetHotHT(-1);
      return false;
    case WM_NCLBUTTONDOWN:
      return NcLeftDown(Message);
    case WM_NCLBUTTONDBLCLK:
      return NcDoubleClick(Message);
    case WM_MOUSEMOVE: {
      if (MaxMoving) {
        MaxMove(ClientPointToScreen(FState.Form->Handle(), Message));
        return true;
      }
      if (!biClicked) {
        if (CurrentHT > 0) SetHotHT(-1);
        return false;
      }
      // Dragged off, the button stops looking pressed; back over it, it does again.
      TsCaptionButton* button = FModel.TitleButtonOfCode(CurrentHT);
      const bool over = FModel.OverTitleButton(CurrentHT, ClientPointToScreen(FState.Form->Handle(), Message));
      if (button && (button->cpState == 2) != over) RepaintTitleButton(*button, over ? 2 : 0);
      Message.Result = 0;
      return true;
    }
    case WM_LBUTTONUP:
      if (MaxMoving) {
        MaxMoving = false;
        ReleaseCapture();
        return true;
      }
      if (!biClicked) return false;
      ReleaseHT(ClientPointToScreen(FState.Form->Handle(), Message));
      Message.Result = 0;
      return true;
    case WM_NCLBUTTONUP:
      if (!biClicked) return false;
      ReleaseHT(MousePoint(Message));
      Message.Result = 0;
      return true;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(Message.LParam) != FState.Form->Handle()) {
        MaxMoving = false;
        if (biClicked) {
          biClicked = false;
          if (TsCaptionButton* button = FModel.TitleButtonOfCode(CurrentHT)) RepaintTitleButton(*button, 0);
          CurrentHT = HTNOWHERE;
        }
      }
      return false;
    case WM_NCRBUTTONDOWN:
      if (Message.WParam != HTCAPTION && Message.WParam != HTSYSMENU) return false;
      RightPressed = true;
      Message.Result = 0;
      return true;
    case WM_NCRBUTTONUP: {
      const bool pressed = RightPressed;
      RightPressed = false;
      // The sender's hit code: the border window gives the code of its own
      // frame, where the form's hit test would read the point as outside it.
      const auto code = static_cast<int32_t>(Message.WParam);
      if (!pressed || (code != HTCAPTION && code != HTSYSMENU)) return false;
      DropSysMenu(MousePoint(Message));
      Message.Result = 0;
      return true;
    }
    default:
      return false;
  }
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

void TacTitleButtonController::FadeTitleButton(TsCaptionButton& Button, int32_t State) {
  const int32_t code = FModel.CodeOfButton(Button);
  std::unique_ptr<TacTitleButtonFade>& fade = FTitleFades[code];
  if (!fade)
    fade = std::make_unique<TacTitleButtonFade>(
        [this, code](int32_t state) {
          const TacTitleButtonFade& running = *FTitleFades[code];
          if (TsCaptionButton* button = FModel.TitleButtonOfCode(code)) {
            FPainter.PutTitleButtonOnScreen(*button);
            FGlows.Follow(*button, state, running.Opacity(), !running.Running());
          }
          NotifyAnimFrame(FState.Form->Handle(), state, running.Ticks());
        },
        [this, code] { TitleButtonFullyShown(code); });
  TsSkinManager* manager = FState.SkinManager();
  const int32_t steps = State == 2 || !manager->AnimationsAllowed() ? 1 : kTitleFadeSteps;
  if (State <= 0 && !fade->Running()) {
    // Nothing fades after a stopped fade: the button shows its normal image at once.
    FGlows.Hide(Button);
    return FPainter.PutTitleButtonOnScreen(Button);
  }
  if (State <= 0) return fade->FadeOut(steps);
  TacWorkBitmap image;
  if (!FPainter.TitleButtonImage(Button, State, image)) {
    FGlows.Hide(Button);
    return fade->Stop();
  }
  fade->FadeIn(image, steps, State);
}

// At full opacity a pointer that has left the button meanwhile unhighlights it.
void TacTitleButtonController::TitleButtonFullyShown(int32_t Code) {
  if (biClicked || CurrentHT != Code) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  if (!FModel.OverTitleButton(Code, cursor)) PostMessageW(FState.Form->Handle(), WM_MOUSELEAVE, 0, 0);
}

void TacTitleButtonController::RepaintTitleButton(TsCaptionButton& Button, int32_t State) {
  const bool changed = Button.cpState != State;
  Button.cpState = State;
  if (changed) NotifyTitleButtonState(FModel, FState.Form->Handle(), FModel.CodeOfButton(Button));
  if (FadesTitleButtons() && !FState.Data->BGChanged()) return FadeTitleButton(Button, State);
  if (auto it = FTitleFades.find(FModel.CodeOfButton(Button)); it != FTitleFades.end() && it->second) it->second->Stop();
  FPainter.PutTitleButtonOnScreen(Button);
  FGlows.Follow(Button, State, 255, true);
}

