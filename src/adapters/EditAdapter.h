#pragma once
#include <windows.h>

#include <string>

#include "adapters/StdAdapter.h"
#include "base/WinHandles.h"
#include "graphics/Color.h"

// The system's "Edit" in the skin's "EDIT" section: its border from the
// section's image in the normal, hot and focused states, its client in the
// section's colours. The control still draws its own text, caret and
// selection, so everything it does with the keyboard stays the system's.
class TacEditAdapter : public TacStdAdapter {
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

// A rich edit ("RichEdit20W", "RICHEDIT50W") draws its text itself in the
// document's colours and asks nobody for its background: it gets the edit's
// border, and the section's colour as its background where the document's
// automatic text stays readable on it (the text colour is the document's, and
// changing it would change what the program saves). Its own background comes
// back when the skin goes.
class TacRichEditAdapter final : public TacEditAdapter {
 public:
  TacRichEditAdapter(HWND Window, TsSkinManager* Manager);
  ~TacRichEditAdapter() override;
  static bool IsRichEditClass(const std::string& ClassName);

 protected:
  void SkinChanged() override;

 private:
  void ApplyBackground();

  COLORREF FOwnBackground = CLR_INVALID;
};
