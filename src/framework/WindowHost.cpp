// The engine's windows that are not controls (the application window, timer sink, glows): the class
// registered once, the object bound at the first message, handler errors reported, never unwound.
#include "framework/WindowHost.h"

#include <set>
#include <utility>
#include <stdexcept>
#include <string>

#include "base/ErrorBox.h"
#include "framework/MessageDelivery.h"
#include "framework/WindowBindings.h"

namespace {

using TacHostBinding = TacWindowBinding<TacWindowHost, TacWindowRole::Host>;

// Each class name is registered at most once per process, tracked in a function-local set; a
// refused registration is not recorded, so the next call tries again. A later call with a known
// name keeps the first style and procedure.
bool RegisterHostClass(const wchar_t* name, UINT style, WNDPROC procedure) {
  static std::set<std::wstring> registered;
  if (registered.contains(name)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  if (!RegisterClassExW(&wc)) return false;
  registered.insert(name);
  return true;
}

// Null until SetWindowProcErrorReporter is called, in which case ReportWindowProcError falls back
// to the error box.
TacWindowProcErrorReporter ErrorReporter = nullptr;

}  // namespace

void SetWindowProcErrorReporter(TacWindowProcErrorReporter reporter) { ErrorReporter = reporter; }

void ReportWindowProcError(const std::exception& error) {
  if (ErrorReporter)
    ErrorReporter(error);
  else
    ShowErrorBox(error.what());
}

void ReportUnknownWindowProcError() { ReportWindowProcError(std::runtime_error("Unknown error")); }

TacWindowHost::~TacWindowHost() { DestroyHostWindow(); }

bool TacWindowHost::CreateHostWindow(const TacHostParams& params) {
  // A window that already exists is kept, and these params are ignored.
  if (FHandle) return true;
  if (!RegisterHostClass(params.ClassName, params.ClassStyle, &TacWindowHost::HostProc)) return false;
  // This marks the host as pending, so the first message in HostProc binds it and sets FHandle
  // before CreateWindowExW returns. The guard then restores any previously pending object.
  const TacHostBinding::Creating creating(this);
  const HWND window = CreateWindowExW(params.ExStyle, params.ClassName, L"", params.Style, 0, 0, 0, 0, params.Parent,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
  // Only HostProc's first message sets FHandle; a failed creation leaves none.
  if (!window) FHandle = nullptr;
  return FHandle != nullptr;
}

void TacWindowHost::DestroyHostWindow() {
  if (!FHandle) return;
  // What the window hears while it goes goes to the system, not to an
  // object that may be half destroyed.
  const HWND window = FHandle;
  // The binding is dropped first, so every message during destruction, WM_NCDESTROY included,
  // finds no host and goes straight to DefWindowProcW.
  Unbind();
  DestroyWindow(window);
}

void TacWindowHost::Unbind() {
  TacHostBinding::Unbind(FHandle);
  FHandle = nullptr;
}

void TacWindowHost::HostWndProc(TMessage& message) { DefaultHostProc(message); }

void TacWindowHost::DefaultHostProc(TMessage& message) {
  message.Result = DefWindowProcW(FHandle, message.Msg, message.WParam, message.LParam);
}

LRESULT CALLBACK TacWindowHost::HostProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The lambda runs only on the window's first message, handing the new window to the host it was
  // just bound to.
  TacWindowHost* host = TacHostBinding::ForMessage(window, [window](TacWindowHost& created) { created.FHandle = window; });
  if (!host) return DefWindowProcW(window, msg, wParam, lParam);
  TMessage message{msg, wParam, lParam, 0};
  const TacMessageDelivery delivery(window, msg, wParam, lParam);
  DispatchGuarded([&] { host->HostWndProc(message); });
  // The host is unbound only if it still owns this window. Once the window is gone, the host keeps
  // no dead handle.
  if (msg == WM_NCDESTROY && host->FHandle == window) host->Unbind();
  return message.Result;
}
