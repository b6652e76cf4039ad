#pragma once
#include <windows.h>

// Whether the message being handled was sent by this thread: by Perform, a
// direct call of a window procedure or SendMessage of this thread, the
// system's own sends in this thread included. Posted messages and messages
// that another thread or process sent are not: any process can post or send
// our windows anything, so a pointer such a message carries is never
// followed. Code that runs outside any window procedure counts as this
// thread's.
bool DeliveredByOwnThread();

// Marks where the messages handled in its scope come from; the window
// procedures of the framework, Perform and the direct calls set it.
class TacMessageDelivery {
 public:
  explicit TacMessageDelivery(bool ByOwnThread);
  // A window procedure called by the system for this message.
  TacMessageDelivery(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  ~TacMessageDelivery();
  TacMessageDelivery(const TacMessageDelivery&) = delete;
  TacMessageDelivery& operator=(const TacMessageDelivery&) = delete;

 private:
  bool FPrevious;
};
