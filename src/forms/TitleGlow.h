#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>

#include "core/LayeredEffects.h"
#include "forms/FrameModel.h"
#include "forms/FrameState.h"
#include "forms/TitleButtonState.h"
#include "graphics/Geometry.h"

class TacSkinData;

// The glow the skin spreads around one hot title button: a click-through
// layered window right above the window that shows the frame, its image the
// skin's title glow for the button's glyph laid over the button pulled in
// by the skin's glow margin. It lives in the process's effect list, so a
// skin change clears it like any other glow; OnGone then tells its button.
class TacTitleGlowEffect final : public TacLayeredEffect {
 public:
  explicit TacTitleGlowEffect(std::function<void()> OnGone);
  ~TacTitleGlowEffect() override;

  // Draws the glow element around Button (screen coordinates) and shows it
  // at Alpha above FrameWindow.
  void Show(const TacSkinData& Skin, int32_t MaskIndex, int32_t Margin, const TRect& Button, uint8_t Alpha,
            HWND FrameWindow);
  // The same image at another opacity.
  void SetAlpha(uint8_t Alpha);
  // The same image where it stands, put back above the frame's window.
  void Repaint() override;

  HWND Window() const { return Wnd ? Wnd->Handle() : nullptr; }
  uint8_t Alpha() const { return FAlpha; }
  // Where the window stands and how large it is.
  TRect Bounds() const;

 private:
  HWND Anchor() const;

  std::function<void()> FOnGone;
  POINT FPosition{};
  uint8_t FAlpha = 0;
};

// The glows of a form's close, maximise and minimise buttons. A button glows
// while it is hot, as strongly as its fade shows it; none outlives its
// button's hot state, the form's visibility or the form itself.
class TacTitleGlows {
 public:
  TacTitleGlows(const TacFrameState& State, TacFrameModel& Model);
  ~TacTitleGlows();
  TacTitleGlows(const TacTitleGlows&) = delete;
  TacTitleGlows& operator=(const TacTitleGlows&) = delete;

  // The button is shown in ButtonState at Opacity, its fade's or 255
  // without one; Ended: its fade has ended.
  void Follow(TsCaptionButton& Button, TacTitleButtonState ButtonState, uint8_t Opacity, bool Ended);
  void Hide(TsCaptionButton& Button);
  void HideAll();
  // The buttons' fades were stopped: a hot button glows in full where it
  // stands now, any other loses its glow.
  void Settle();
  // The form moved, was sized, hidden or restacked: glows go with their
  // buttons where the buttons stand still, and away where they do not.
  void FollowForm(const WINDOWPOS& Position);
  // The button's glow, null when it has none.
  const TacTitleGlowEffect* GlowOf(const TsCaptionButton& Button) const;

  // The window the frame is shown in: the border window, or the form's own.
  std::function<HWND()> FrameWindow;

 private:
  bool MayGlow() const;
  // The skin's glow element for the glyph the button shows, with its margin; -1 for none.
  int32_t GlowMask(const TsCaptionButton& Button, int32_t& Margin) const;
  TRect ScreenRect(const TsCaptionButton& Button) const;
  void ShowAt(TsCaptionButton& Button, uint8_t Opacity);
  TacTitleGlowEffect* Effect(const TsCaptionButton& Button) const;
  bool Moved(const TsCaptionButton& Button) const;

  const TacFrameState& FState;
  TacFrameModel& FModel;
  // The form's window size when a glow was last placed: a new size lays the title out anew.
  SIZE FFormSize{};
};
