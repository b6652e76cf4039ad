// Windows of somebody else's class (system dialogs, menu windows) with our procedure put in front of
// theirs, found through a table of this process and given back when the window goes.
#include "framework/SubclassedWindow.h"

#include "framework/MessageDelivery.h"
#include "framework/WindowBindings.h"
#include "framework/WindowHost.h"

namespace {
using TacSubclassBinding = TacWindowBinding<TacSubclassedWindow, TacWindowRole::Subclassed>;
}  // namespace

TacSubclassedWindow::TacSubclassedWindow(HWND Window) : FWindow(Window) {
  if (!IsWindow(Window) || TacSubclassBinding::Find(Window)) {
    FWindow = nullptr;
    return;
  }
  TacSubclassBinding::Bind(Window, this);
  FOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TacSubclassedWindow::Procedure)));
  if (!FOldProc) {
    TacSubclassBinding::Unbind(Window);
    FWindow = nullptr;
  }
}

TacSubclassedWindow::~TacSubclassedWindow() { GiveProcedureBack(); }

void TacSubclassedWindow::GiveProcedureBack() {
  if (!FWindow) return;
  TacSubclassBinding::Unbind(FWindow);
  if (IsWindow(FWindow) &&
      GetWindowLongPtrW(FWindow, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&TacSubclassedWindow::Procedure))
    SetWindowLongPtrW(FWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FOldProc));
  FWindow = nullptr;
}

LRESULT TacSubclassedWindow::CallOldProc(const TMessage& Message) const {
  return CallWindowProcW(FOldProc, FWindow, Message.Msg, Message.WParam, Message.LParam);
}

LRESULT CALLBACK TacSubclassedWindow::Procedure(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Bound when subclassed: the window exists before its object.
  TacSubclassedWindow* object = TacSubclassBinding::ForMessage(Window);
  if (!object) return DefWindowProcW(Window, Msg, WParam, LParam);
  TacSubclassedWindow& self = *object;
  TMessage message{Msg, WParam, LParam, 0};
  const TacMessageDelivery delivery(Window, Msg, WParam, LParam);
  const WNDPROC oldProc = self.FOldProc;
  bool handled = false;
  DispatchGuarded([&] { handled = self.WndProc(message); });
  if (Msg != WM_NCDESTROY) return handled ? message.Result : self.CallOldProc(message);
  // The window's own procedure ends first; then nothing of ours stays on it.
  const LRESULT result = handled ? message.Result : CallWindowProcW(oldProc, Window, Msg, WParam, LParam);
  self.GiveProcedureBack();
  // The callback may free this object, and with it the callback's own storage.
  if (const auto destroyed = std::move(self.OnWindowDestroyed)) destroyed(self);
  return result;
}
