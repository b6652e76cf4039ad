// Work sent from another thread to run on the thread that owns the windows (UI Automation calls
// arrive on threads of their own): a numbered call through a message-only window, awaited or posted.
#include "framework/ThreadCall.h"

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "framework/MessageParams.h"
#include "framework/WindowHost.h"

namespace {

constexpr UINT kRunCall = WM_APP + 1;

struct TacPendingCall {
  std::function<void()> Work;
  // Shared: the waiting caller may wake and leave while the answer is still being set.
  std::shared_ptr<std::promise<void>> Done;
};

// Calls sent and not yet taken, by number. A call is taken out before it
// runs, so a caller that times out either finds it still here (it will
// never run) or waits until it has run.
class TacCallTable {
 public:
  UINT_PTR Enlist(TacPendingCall Call) {
    const std::lock_guard<std::mutex> lock(FMutex);
    const UINT_PTR id = ++FLast;
    FCalls[id] = std::move(Call);
    return id;
  }
  std::optional<TacPendingCall> Claim(UINT_PTR Id) {
    const std::lock_guard<std::mutex> lock(FMutex);
    const auto it = FCalls.find(Id);
    if (it == FCalls.end()) return std::nullopt;
    TacPendingCall call = std::move(it->second);
    FCalls.erase(it);
    return call;
  }

 private:
  std::mutex FMutex;
  std::map<UINT_PTR, TacPendingCall> FCalls;
  UINT_PTR FLast = 0;
};

TacCallTable& Calls() {
  static TacCallTable table;
  return table;
}

// The thread's window, destroyed with it when the thread ends.
class TacThreadCallWindow final : public TacWindowHost {
 public:
  HWND Window() {
    // Made again should anything have destroyed it: the host then has no handle.
    if (!Handle()) CreateHostWindow({.ClassName = L"TacThreadCall", .Style = 0, .Parent = HWND_MESSAGE});
    return Handle();
  }

 protected:
  void HostWndProc(TMessage& Message) override {
    switch (Message.Msg) {
      case kRunCall:
        RunCall(IdParam(Message));
        Message.Result = 0;
        return;
      case WM_CLOSE:
        // Only its thread's end takes the window away.
        Message.Result = 0;
        return;
      default:
        DefaultHostProc(Message);
    }
  }

 private:
  // A call that is still waiting runs; its caller, if it waits, hears how it ended.
  static void RunCall(UINT_PTR Id) {
    auto call = Calls().Claim(Id);
    if (!call) return;
    const std::shared_ptr<std::promise<void>> done = call->Done;
    try {
      call->Work();
      if (done) done->set_value();
    } catch (...) {
      if (done) done->set_exception(std::current_exception());
    }
  }
};

}  // namespace

HWND ThreadCallWindow() {
  static thread_local TacThreadCallWindow window;
  return window.Window();
}

TacThreadCall RunOnThreadOf(HWND CallWindow, const std::function<void()>& Work, DWORD Timeout) {
  if (!CallWindow || !IsWindow(CallWindow)) return TacThreadCall::Gone;
  if (GetWindowThreadProcessId(CallWindow, nullptr) == GetCurrentThreadId()) {
    try {
      Work();
    } catch (...) {
      return TacThreadCall::Gone;
    }
    return TacThreadCall::Done;
  }
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  const UINT_PTR id = Calls().Enlist({Work, std::move(done)});
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(CallWindow, kRunCall, id, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, Timeout, &ignored);
  if (Calls().Claim(id)) return IsWindow(CallWindow) ? TacThreadCall::TimedOut : TacThreadCall::Gone;
  // Taken: it runs now, if the send gave up while it ran.
  try {
    finished.get();
  } catch (...) {
    return TacThreadCall::Gone;
  }
  return TacThreadCall::Done;
}

bool PostToThreadOf(HWND CallWindow, std::function<void()> Work) {
  if (!CallWindow || !IsWindow(CallWindow)) return false;
  const UINT_PTR id = Calls().Enlist({std::move(Work), nullptr});
  if (PostMessageW(CallWindow, kRunCall, id, 0)) return true;
  Calls().Claim(id);
  return false;
}
