#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/WinHandles.h"
#include "core/SkinText.h"
#include "forms/FrameModel.h"
#include "forms/FrameState.h"
#include "forms/TitleButtonFade.h"
#include "forms/TitleButtonState.h"
#include "graphics/WorkBitmap.h"

// Paints a skinned form's frame into the frame bitmap (the common data's
// cache): borders, title, icon, caption, title buttons, grip and the client
// background, where the frame model lays them out. Every change of the
// bitmap counts in its version, so that its viewers know when to show it again.
class TacFramePainter {
 public:
  TacFramePainter(TacFrameState& State, TacFrameModel& Model) : FState(State), FModel(Model) {}
  TacFramePainter(const TacFramePainter&) = delete;
  TacFramePainter& operator=(const TacFramePainter&) = delete;

  // Rebuilds the frame bitmap; false when it cannot paint now.
  bool PaintAll();
  // The frame bitmap must be rebuilt before it is shown.
  bool FrameStale() const;
  uint32_t FrameVersion() const { return FFrameVersion; }
  const TacWorkBitmap& FrameBitmap() const { return *FState.Data->CacheBmp(); }
  // Paints the button as it stands (a running fade included) into the frame
  // bitmap and puts that part on screen.
  void PutTitleButtonOnScreen(const TsCaptionButton& Button);
  // Makes Image the title strip under the button with the button's image in
  // State on it; false while there is no strip.
  bool TitleButtonImage(const TsCaptionButton& Button, TacTitleButtonState State, TacWorkBitmap& Image);
  // Gives the form's window its region: with the border window only its
  // client area, without it the whole window less the transparent pixels of
  // the frame's corners (maximised: less the system frame). Only after RgnChanged.
  void UpdateRegion();

  // The running fade of a title button, null when none runs.
  std::function<const TacTitleButtonFade*(const TsCaptionButton& Button)> FadeOf;
  // Shows a changed part of the frame where the border window shows the frame.
  std::function<void(const TRect& Part)> ShowPart;
  // The form's window needs its region again.
  bool RgnChanged = true;
  // The system's fonts changed: the caption font is made again at the next paint.
  void ForgetCaptionFont() { FCaptionFont.Reset(); }
  // The caption or the window's size changed: the caption's glows are made again.
  void ForgetCaptionGlows() { FCaptionGlows = {}; }
  // The system's fonts changed: the next paint first has the window measure its frame again.
  bool DoReinit = false;

 private:
  void PaintFormSection(const TacSkinData& Skin, const TacParentBG& Under, TacWorkBitmap& Image, const TRect& FormRect,
                        int32_t State, bool WholeFromImage);
  // Where the form's client area lies in the frame bitmap.
  TRect ClientInFrame() const;
  bool PaintProgramsClient();
  void PaintTitle(bool WithSection);
  void PaintHeader(TRect Below);
  void PaintIcon();
  void PaintTitleBarImage(int32_t Top);
  void PaintCaption();
  HFONT CaptionFont();
  void PaintFrameBorder(bool WholeFromImage);
  void PaintTitleButtons();
  void PaintTitleButton(const TsCaptionButton& Button);
  void PaintTitleButtonInto(TacWorkBitmap& Target, TPoint At, const TsCaptionButton& Button,
                            TacTitleButtonState Shown);
  void BlendTitleButtonFade(const TsCaptionButton& Button, const TacTitleButtonFade& Fade);
  void PaintUserGlyph(const TsTitleButton& Button);
  void PaintGrip();

  TacFrameState& FState;
  TacFrameModel& FModel;
  uint32_t FFrameVersion = 0;
  // The title strip under the buttons, and where it lies in the frame bitmap.
  TacWorkBitmap FTitleStrip;
  TRect FTitleStripRect;
  // Made for a resolution and a face name (the skin's or the manager's font, else the system's).
  TacScopedFont FCaptionFont;
  // The caption's glow as last made for the active and the inactive form.
  struct TacCaptionGlow {
    bool Made = false;
    std::string Text;
    TRect Rect;
    int32_t Size = 0;
    UINT Flags = 0;
    SIZE BitmapSize{};
    TacTextGlow Glow;
  };
  std::array<TacCaptionGlow, 2> FCaptionGlows;
  int32_t FCaptionFontPPI = 0;
  std::string FCaptionFontName;
};
