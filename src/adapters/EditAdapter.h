#pragma once
#include <windows.h>

#include "adapters/StdAdapter.h"
#include "base/WinHandles.h"
#include "graphics/Color.h"

// The system's "Edit" in the skin's "EDIT" section: its border from the
// section's image in the normal, hot and focused states, its client in the
// section's colours. The control still draws its own text, caret and
// selection, so everything it does with the keyboard stays the system's.
class TacEditAdapter final : public TacStdAdapter {
 public:
  TacEditAdapter(HWND Window, TsSkinManager* Manager);

  HBRUSH ChildColors(HDC DC) override;
  void Repaint() override;
  // The state of the border: 0 normal, 1 hot or focused.
  int32_t PaintedState();

 protected:
  bool ControlMessage(TMessage& Message) override;

 private:
  bool HasBorder() const;
  void PaintBorder();

  TacScopedBrush FBrush;
  TColor FBrushColor = clNone;
};
