#pragma once
#include <windows.h>

#include <functional>

// Work sent from another thread of this process to run on a thread that owns
// windows, for answers that read that thread's controls. It travels as a
// message, so it runs even while that thread waits in a SendMessage of its
// own. The message carries a number, never a pointer: a number sent from
// another process can at most start a call that is waiting anyway, on its
// own thread.

// The calling thread's window for such work: message-only, made on first use
// (and again should anything have destroyed it).
HWND ThreadCallWindow();

enum class TacThreadCall { Done, Gone, TimedOut };

// Runs Work on the thread of CallWindow (at once when that is this thread)
// and returns when it has run. Gone when that window is no more or the work
// failed; TimedOut when its thread did not take the work within Timeout
// milliseconds: then the work never runs.
TacThreadCall RunOnThreadOf(HWND CallWindow, const std::function<void()>& Work, DWORD Timeout);
// Queues Work to run on the thread of CallWindow once it reads its
// messages; false when that window is no more.
bool PostToThreadOf(HWND CallWindow, std::function<void()> Work);
