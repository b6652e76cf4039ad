// Tells whether the message being handled was sent by this thread: a hook notes each message
// taken from the queue, so that pointers in posted or foreign messages are never followed.
#include "framework/MessageDelivery.h"

#include <utility>

namespace {

// The last message this thread took from its queue (posted, or made by the
// system for the queue: input, timers, paint) that no window procedure has
// seen arrive yet. A hook sees every message taken, in the system's modal
// loops too. Should one not be dispatched, an identical message this thread
// then sends counts as posted: the error is on the safe side.
struct TacTakenMessage {
  HWND Window = nullptr;
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  bool Pending = false;
};
thread_local TacTakenMessage TakenMessage;
thread_local HHOOK QueueHook = nullptr;
thread_local bool HandlingOwnThreadMessage = true;

LRESULT CALLBACK NoteTakenMessage(int code, WPARAM removal, LPARAM lParam) {
  if (code == HC_ACTION && removal == PM_REMOVE) {
    const MSG& taken = *reinterpret_cast<const MSG*>(lParam);
    TakenMessage = {taken.hwnd, taken.message, taken.wParam, taken.lParam, true};
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

// Watched from the first message of the thread's windows on: their first
// messages are sent by the window's creation, none is posted before.
bool SentByThisThread(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!QueueHook) QueueHook = SetWindowsHookExW(WH_GETMESSAGE, NoteTakenMessage, nullptr, GetCurrentThreadId());
  if (InSendMessageEx(nullptr) != ISMEX_NOSEND) return false;
  TacTakenMessage& taken = TakenMessage;
  if (taken.Pending && taken.Window == window && taken.Msg == msg && taken.WParam == wParam && taken.LParam == lParam) {
    taken.Pending = false;
    return false;
  }
  return true;
}

}  // namespace

bool DeliveredByOwnThread() { return HandlingOwnThreadMessage; }

TacMessageDelivery::TacMessageDelivery(bool ByOwnThread)
    : FPrevious(std::exchange(HandlingOwnThreadMessage, ByOwnThread)) {}

TacMessageDelivery::TacMessageDelivery(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
    : TacMessageDelivery(SentByThisThread(window, msg, wParam, lParam)) {}

TacMessageDelivery::~TacMessageDelivery() { HandlingOwnThreadMessage = FPrevious; }
