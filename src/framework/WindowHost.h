#pragma once
#include <windows.h>

#include <exception>
#include <utility>

#include "framework/Messages.h"

// Reports an error that escaped a window procedure's handler: shown, never
// unwound into the system's message dispatch. The application sets the
// reporter as it starts; without one, the error box shows the error.
using TacWindowProcErrorReporter = void (*)(const std::exception& error);
void SetWindowProcErrorReporter(TacWindowProcErrorReporter reporter);
void ReportWindowProcError(const std::exception& error);
void ReportUnknownWindowProcError();

// Runs one handler of a window procedure under that rule. Every window
// procedure of the framework, the controls' included, runs its handlers so.
template <class Handler>
void DispatchGuarded(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ReportWindowProcError(error);
  } catch (...) {
    ReportUnknownWindowProcError();
  }
}

// A window of the engine that is not a control (the timer sink, the
// application window, glow and ripple windows): its class is registered on
// first use, the object is bound to its window from the window's first
// message on, and its messages reach HostWndProc under DispatchGuarded. The
// object outlives its window or destroys it; a window destroyed from outside
// (with its owner) leaves the object without a handle.
class TacWindowHost {
 public:
  TacWindowHost() = default;
  virtual ~TacWindowHost();
  TacWindowHost(const TacWindowHost&) = delete;
  TacWindowHost& operator=(const TacWindowHost&) = delete;

  HWND Handle() const { return FHandle; }

 protected:
  struct TacHostParams {
    const wchar_t* ClassName = nullptr;
    DWORD Style = WS_POPUP;
    DWORD ExStyle = 0;
    HWND Parent = nullptr;  // the owner of a popup; HWND_MESSAGE for a message-only window
    UINT ClassStyle = 0;
  };
  // Registers the class once per process and creates the window; false
  // (and no handle) when the system refuses either.
  bool CreateHostWindow(const TacHostParams& params);
  void DestroyHostWindow();

  // Every message of the window; what is not handled goes to DefaultHostProc.
  virtual void HostWndProc(TMessage& message);
  void DefaultHostProc(TMessage& message);

 private:
  static LRESULT CALLBACK HostProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  void Unbind();

  HWND FHandle = nullptr;
};
