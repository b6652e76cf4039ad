#include "framework/ThreadCall.h"

#include <future>
#include <map>
#include <mutex>

namespace {

constexpr UINT kRunCall = WM_APP + 1;

struct TacPendingCall {
  const std::function<void()>* Work;
  std::promise<void> Done;
};

// Calls sent and not yet taken, by number. A call is taken out before it
// runs, so a caller that times out either finds it still here (it will
// never run) or waits until it has run.
class TacCallTable {
 public:
  UINT_PTR Enlist(TacPendingCall* Call) {
    const std::lock_guard<std::mutex> lock(FMutex);
    const UINT_PTR id = ++FLast;
    FCalls[id] = Call;
    return id;
  }
  TacPendingCall* Claim(UINT_PTR Id) {
    const std::lock_guard<std::mutex> lock(FMutex);
    const auto it = FCalls.find(Id);
    if (it == FCalls.end()) return nullptr;
    TacPendingCall* call = it->second;
    FCalls.erase(it);
    return call;
  }

 private:
  std::mutex FMutex;
  std::map<UINT_PTR, TacPendingCall*> FCalls;
  UINT_PTR FLast = 0;
};

TacCallTable& Calls() {
  static TacCallTable table;
  return table;
}

LRESULT CALLBACK ThreadCallProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg != kRunCall) return DefWindowProcW(Window, Msg, WParam, LParam);
  if (TacPendingCall* call = Calls().Claim(WParam)) {
    (*call->Work)();
    call->Done.set_value();
  }
  return 0;
}

// The thread's window, destroyed when the thread ends.
struct TacThreadCallWindow {
  HWND Window = nullptr;
  TacThreadCallWindow() {
    static const ATOM windowClass = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = ThreadCallProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"TacThreadCall";
      return RegisterClassExW(&wc);
    }();
    if (windowClass)
      Window = CreateWindowExW(0, L"TacThreadCall", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  }
  ~TacThreadCallWindow() {
    if (Window) DestroyWindow(Window);
  }
  TacThreadCallWindow(const TacThreadCallWindow&) = delete;
  TacThreadCallWindow& operator=(const TacThreadCallWindow&) = delete;
};

}  // namespace

HWND ThreadCallWindow() {
  static thread_local const TacThreadCallWindow window;
  return window.Window;
}

TacThreadCall RunOnThreadOf(HWND CallWindow, const std::function<void()>& Work, DWORD Timeout) {
  if (!CallWindow || !IsWindow(CallWindow)) return TacThreadCall::Gone;
  if (GetWindowThreadProcessId(CallWindow, nullptr) == GetCurrentThreadId()) {
    Work();
    return TacThreadCall::Done;
  }
  TacPendingCall call{&Work, {}};
  const std::future<void> done = call.Done.get_future();
  const UINT_PTR id = Calls().Enlist(&call);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(CallWindow, kRunCall, id, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, Timeout, &ignored);
  if (Calls().Claim(id)) return IsWindow(CallWindow) ? TacThreadCall::TimedOut : TacThreadCall::Gone;
  // Taken: it runs now, if the send gave up while it ran.
  done.wait();
  return TacThreadCall::Done;
}
