#pragma once
#include <windows.h>

#include "framework/WindowHost.h"
#include "graphics/WorkBitmap.h"

// A layered copy of a form's frame laid over the form's own non-client
// area while the system's default procedure handles a message after which it
// would paint its caption there (a new caption, an activation change): what
// the screen shows meanwhile is the skinned frame, never the system's. It is
// never activated and never takes a click; the client area stays uncovered.
class TacCaptForm final : public TacWindowHost {
 public:
  TacCaptForm();
  ~TacCaptForm() override;

  // Lays Frame, the image of the form's whole window, over its non-client
  // area; false when there is nothing to cover it with.
  bool Cover(HWND Form, const TacWorkBitmap& Frame);
  // Takes the cover away now (0), or once a composed desktop has had
  // Milliseconds to show what replaced it.
  void Uncover(UINT Milliseconds);
  bool Shown() const;

 protected:
  void HostWndProc(TMessage& message) override;

 private:
  void Hide();
  bool FTimer = false;
};
