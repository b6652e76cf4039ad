#pragma once
#include <windows.h>

#include <functional>

// Work sent from another thread of this process to run on a thread that owns
// windows, for answers that read that thread's controls. It travels as a
// message, so it runs even while that thread waits in a SendMessage of its
// own; the message carries a number, never a pointer, so one sent from
// another process finds nothing to run.

// The calling thread's window for such work: message-only, made on first use.
HWND ThreadCallWindow();

enum class TacThreadCall { Done, Gone, TimedOut };

// Runs Work on the thread of CallWindow (at once when that is this thread)
// and returns when it has run. Gone when that window is no more; TimedOut
// when its thread did not take the work within Timeout milliseconds: then
// the work never runs.
TacThreadCall RunOnThreadOf(HWND CallWindow, const std::function<void()>& Work, DWORD Timeout);
