#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "adapters/StdAdapter.h"
#include "graphics/Color.h"

// The system's "Button" in every style but owner-drawn: push buttons (default,
// split, command link, push-like check and radio buttons) in "BUTTON", check
// and radio buttons with the skin's marks in "CHECKBOX", group boxes in
// "GROUPBOX". The control keeps its own state; the adapter only reads it.
class TacButtonAdapter final : public TacStdAdapter {
 public:
  enum class TacButtonKind { Push, Check, Radio, Group };

  TacButtonAdapter(HWND Window, TsSkinManager* Manager);
  // Owner-drawn buttons are the program's to draw.
  static bool Adapts(HWND Window);
  static TacButtonKind KindOf(LONG_PTR Style);
  static const char* SectionOf(TacButtonKind Kind);

  bool RenderClient(TacWorkBitmap& Image) override;
  // The state of the section the button shows now (0 normal, 1 hot, 2 pressed, 3 default).
  int32_t PaintedState();

 protected:
  bool ControlMessage(TMessage& Message) override;
  void HotChanged() override;

 private:
  TacButtonKind Kind() const;
  UINT TextFlags(UINT Horizontal) const;
  void RenderPush(TacWorkBitmap& Image, const TacParentBG& Background);
  void PaintSplitArea(TacWorkBitmap& Image, RECT& Content, int32_t State);
  void RenderCommandLink(TacWorkBitmap& Image, const RECT& Content, int32_t State);
  TColor FontColor(int32_t State);
  void RenderMarked(TacWorkBitmap& Image, const TacParentBG& Background, bool Radio);
  void RenderGroup(TacWorkBitmap& Image, const TacParentBG& Background);
  void PaintImage(HDC DC, const RECT& Area);
  void PaintFocus(HDC DC, RECT Caption);
  void StyleChanged();
  // A group box paints its frame and caption only: what it encloses belongs
  // to its siblings and the parent.
  void PaintGroupFrame(HDC DC);
  bool PaintGroup(TMessage& Message);
};
