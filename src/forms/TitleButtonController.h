#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "forms/FrameModel.h"
#include "forms/FramePainter.h"
#include "forms/FrameState.h"
#include "forms/SystemMenu.h"
#include "forms/TitleButtonFade.h"
#include "forms/TitleButtonState.h"
#include "forms/TitleGlow.h"
#include "framework/Messages.h"

// The mouse on a skinned form's frame: title buttons light up under the
// pointer (fading where the frame has layered windows around it), show
// themselves pressed while held and act only when released over the button
// that was pressed; the title moves the window, the icon and a right click
// on the title open the window's menu.
class TacTitleButtonController {
 public:
  TacTitleButtonController(TacFrameState& State, TacFrameModel& Model, TacFramePainter& Painter);
  ~TacTitleButtonController();
  TacTitleButtonController(const TacTitleButtonController&) = delete;
  TacTitleButtonController& operator=(const TacTitleButtonController&) = delete;

  // The frame is painted and has a title: the controller has work.
  bool Active() const;
  // A message of the form's own window; true when it was the frame's.
  bool FrameMouse(TMessage& Message);
  // The pointer moved over the frame's element of Code, or left the frame;
  // a held button stays as it is.
  void PointerOver(int32_t Code);
  void PointerLeft();
  // The pointer has left the form altogether: nothing stays hot or held.
  void MouseLeft();
  // The title button of Code would act if pressed now.
  bool CanAct(int32_t Code) const;
  // Does what the title button of Code does when clicked.
  void PerformButton(int32_t Code);
  // Shows the button in State, fading to it where the frame fades its buttons.
  void RepaintTitleButton(TsCaptionButton& Button, TacTitleButtonState State);
  // Opens the window's menu at a screen point.
  void DropSysMenu(POINT Screen);
  // Where the window's menu opens: the icon's bottom-left corner.
  POINT IconMenuPoint(bool FromKeyboard) const;
  // The window's menu, made when the form is prepared.
  void MakeSystemMenu();
  TsSystemMenu* SystemMenu() const { return FSystemMenu.get(); }
  // The fade of a title button, or null when none runs.
  const TacTitleButtonFade* TitleButtonFade(int32_t Code) const;
  // Stops the title buttons' fades; a hot button keeps its glow in full.
  void KillAnimations();
  // Forgets the lit element without painting: the frame is about to be built anew.
  void ForgetHot();
  // The glows of the hot title buttons.
  TacTitleGlows& Glows() { return FGlows; }

  // The window the pointer is on while it is over the frame.
  std::function<HWND()> FrameWindow;
  // Asked for the window's menu before the form was prepared for the skin.
  std::function<void()> MenuWanted;

  // CurrentHT once the pointer has left the frame.
  static constexpr int32_t PointerGone = -1;
  // The hot or pressed element's hit code; PointerGone after leaving, HTNOWHERE when cleared.
  int32_t CurrentHT = PointerGone;
  // A title button is held down.
  bool biClicked = false;
  // A right button went down on the title or the icon.
  bool RightPressed = false;
  // A maximised window is held by its title; it comes back to its normal size once dragged.
  bool MaxMoving = false;
  POINT LastMousePos{};

 private:
  // The title button CurrentHT names, null for any other element.
  TsCaptionButton* CurrentButton() const { return FModel.TitleButtonOfCode(CurrentHT); }
  void SetHotHT(int32_t Code);
  void PressHT(int32_t Code);
  void ClearPress();
  void SendSysCommand(WPARAM Command, LPARAM Point = 0);
  void IconPressed();
  void MaxMove(POINT Screen);
  bool StretchAlong(bool Horizontal);

  // The mouse messages FrameMouse hands on, the points in screen
  // coordinates; true where the message is taken from the system.
  std::optional<int32_t> FrameHitCode(POINT Screen) const;
  bool PressOnFrame(int32_t Code, POINT Screen);
  bool DoubleClickOnFrame(int32_t Code, POINT Screen);
  bool DragHeldButton(POINT Screen);
  bool ReleaseHeldButton(POINT Screen);
  bool ReleaseOnFrame(POINT Screen);
  void CaptureLost(HWND Taker);
  bool RightPressOnFrame(int32_t Code);
  bool RightReleaseOnFrame(int32_t Code, POINT Screen);

  bool FadesTitleButtons() const;
  void FadeTitleButton(TsCaptionButton& Button, TacTitleButtonState State);
  void ShowFadeFrame(int32_t Code, TacTitleButtonState State);
  void TitleButtonFullyShown(int32_t Code);

  TacFrameState& FState;
  TacFrameModel& FModel;
  TacFramePainter& FPainter;
  std::unique_ptr<TsSystemMenu> FSystemMenu;
  // Where a form stretched by a double click on a border (horizontally,
  // vertically) stood before, for the next double click.
  std::optional<TRect> FNormalBounds[2];
  // The title buttons' fades by hit code, made on first use.
  std::map<int32_t, std::unique_ptr<TacTitleButtonFade>> FTitleFades;
  TacTitleGlows FGlows;
};
