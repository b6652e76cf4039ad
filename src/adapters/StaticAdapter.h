#pragma once
#include <windows.h>

#include "adapters/StdAdapter.h"

// The system's "Static" on the skinned background of its parent: text, icons
// and bitmaps are drawn by the control itself over the skin's pixels in the
// skin's text colour, so its alignments, ellipses and prefixes stay the
// system's; etched and sunken frames and lines are drawn in the skin's colours.
class TacStaticAdapter final : public TacStdAdapter {
 public:
  TacStaticAdapter(HWND Window, TsSkinManager* Manager);
  static bool Adapts(HWND Window);

  HBRUSH ChildColors(HDC DC) override;
  bool RenderClient(TacWorkBitmap& Image) override;

 protected:
  bool ControlMessage(TMessage& Message) override;

 private:
  // Frames and lines of the skin's colours; false for what the control draws itself.
  bool RenderLines(TacWorkBitmap& Image);
};
