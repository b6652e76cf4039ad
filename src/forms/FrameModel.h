#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "forms/FrameState.h"
#include "framework/Messages.h"
#include "graphics/Geometry.h"

class TacSkinData;

// The geometry of a skinned form's frame: its metrics, where the title's
// icon, caption and buttons lie, and which element is under a point. All
// coordinates are those of the frame bitmap, in pixels of the form's
// resolution.
class TacFrameModel {
 public:
  // ExtHitTest is the provider's OnExtHitTest, asked first by the border window's hit test.
  TacFrameModel(const TacFrameState& State, const std::function<void(TMessage&)>& ExtHitTest)
      : FState(State), FExtHitTest(ExtHitTest) {}
  TacFrameModel(const TacFrameModel&) = delete;
  TacFrameModel& operator=(const TacFrameModel&) = delete;

  // The skin data the frame is drawn with, at the form's own resolution; null unskinned.
  TacSkinData* FrameSkin() const;
  bool HasCaption() const;
  // The shadow margins (only with the extended-border window), the border
  // width, the title height, where the client area starts in the frame
  // bitmap, and the frame bitmap's size.
  TRect ShadowSize() const;
  int32_t BorderWidth() const;
  int32_t CaptionHeight() const;
  int32_t OffsetX() const;
  int32_t OffsetY() const;
  TSize FrameBitmapSize() const;
  // The system's frame width and caption height for this form.
  int32_t SystemFrameWidth() const;
  int32_t SystemCaptionHeight() const;
  // The form's frame is shown by the border window and laid out for it.
  bool BorderWindowLayout() const;
  // How far the form window's top-left lies inside the border window's.
  TPoint BorderWindowOffset() const;
  // A screen point in frame-bitmap coordinates.
  TPoint FramePoint(POINT Screen) const;
  // What the user sees of the frame of a form window placed at Window: the
  // border window's frame without its shadow, or the window itself.
  TRect VisibleFrame(const TRect& Window) const;

  // Chooses the title buttons' glyphs for the form's border style and icons.
  void SetUpTitleButtons();
  // Places icon, title buttons right to left and caption in a frame bitmap Width wide.
  void LayoutTitle(int32_t Width, bool ManagerAlignsButtons);

  // The hit code of a point of the frame bitmap, as the border window answers it.
  int32_t ExHitTest(TPoint P) const;
  // The hit code of a screen point, as the form's own window answers it.
  int32_t FormHitTest(POINT Screen) const;
  // The size grip is at P.
  bool GripAt(TPoint P) const;
  // The shown title button of Code lies under a screen point.
  bool OverTitleButton(int32_t Code, POINT Screen) const;
  // The glyph a title button shows now: maximise and minimise show the
  // restore glyph while they would restore the window.
  TacTitleGlyph ShownGlyph(const TsCaptionButton& Button) const;
  // The one place a hit code becomes the title button it names (close,
  // maximise, minimise, help or a user button) and back: null for a code
  // that names none, HTNOWHERE for a button that is not the form's.
  TsCaptionButton* TitleButtonOfCode(int32_t Code);
  const TsCaptionButton* TitleButtonOfCode(int32_t Code) const;
  TsTitleButton* UserButtonOfCode(int32_t Code) const;
  int32_t CodeOfButton(const TsCaptionButton& Button) const;
  bool SysMenuItemEnabled(UINT Command) const;
  bool CloseEnabled() const { return SysMenuItemEnabled(SC_CLOSE); }
  // Whether the system button would act when clicked: the program may grey
  // its command in the system menu. Help and user buttons answer true.
  bool SystemButtonEnabled(const TsCaptionButton& Button) const;

  TsCaptionButton ButtonClose, ButtonMax, ButtonMin, ButtonHelp;
  // The title buttons of a border style with a full title.
  bool BigButtons = false;
  TRect IconRect;
  TRect CaptionRect;
  // The title's vertical centre.
  int32_t VCenter = 0;
  // Where the leftmost title button starts.
  int32_t ButtonsLeft = 0;
  // A right-to-left form shows its title mirrored: the buttons at the left
  // end, the icon at the right, unless the manager keeps them where they are.
  bool MirroredTitle() const;
  // The part of the title strip under the buttons, with room around them.
  TRect ButtonStrip(int32_t Width, int32_t Top, int32_t Bottom) const;

 private:
  bool SysMenuHasItem(UINT Command) const;
  // The code of the title button under P; none for none or one that does not act.
  std::optional<int32_t> TitleElementCode(TPoint P) const;
  bool Sizeable() const;
  // The steps of LayoutTitle.
  int32_t TitleCentre(const TacSkinData& Skin, bool Border, bool Zoomed) const;
  void PlaceIcon(const TacSkinData& Skin, int32_t X);
  // Answers where the leftmost button starts.
  int32_t PlaceTitleButtons(const TacSkinData& Skin, int32_t Right, std::optional<int32_t> AlignedTop);
  void PlaceCaption(const TacSkinData& Skin, int32_t Left, int32_t Width);
  void MirrorTitle(int32_t Width);

  const TacFrameState& FState;
  const std::function<void(TMessage&)>& FExtHitTest;
};
