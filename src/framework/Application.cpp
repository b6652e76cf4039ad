// The running program: its main form, its hidden application window and hooks, the message loop
// with dialog keys and keyboard cues, and the errors that escape window procedures' handlers.
#include "framework/Application.h"

#include "base/ErrorBox.h"
#include "framework/Form.h"

namespace {

// The system's dialog class is the atom 32770, whatever name the window was made with.
bool IsSystemDialog(HWND Window) {
  constexpr ATOM kDialogAtom = 32770;
  return Window && GetClassLongPtrW(Window, GCW_ATOM) == kDialogAtom;
}

}  // namespace

TApplication& Application() {
  static TApplication application;
  return application;
}

const TClassInfo& TApplication::StaticClassInfo() {
  static const TClassInfo info("TApplication", &TComponent::StaticClassInfo(), nullptr, nullptr);
  return info;
}

TApplication::TApplication() : TComponent(nullptr) {
  SetWindowProcErrorReporter([](const std::exception& error) { Application().HandleException(error); });
}

TApplication::~TApplication() {
  DestroyComponents();
  SetWindowProcErrorReporter(nullptr);
}

void TApplication::Run() {
  if (FMainForm) FMainForm->Show();
  while (!FTerminated) HandleMessage();
}

void TApplication::Terminate() {
  if (FTerminated) return;
  FTerminated = true;
  PostQuitMessage(0);
}

void TApplication::ProcessMessages() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      FTerminated = true;
      return;
    }
    ProcessMessage(msg);
  }
}

void TApplication::HandleMessage() {
  MSG msg{};
  if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
    FTerminated = true;
    return;
  }
  ProcessMessage(msg);
}

void TApplication::ProcessMessage(MSG& msg) {
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  auto* form = dynamic_cast<TCustomForm*>(TWinControl::FindControl(root));
  // Tab shows the focus rectangles, Alt the access keys too, as the system's dialogs do.
  if (form && (msg.message == WM_SYSKEYDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB))) {
    const WORD cues = msg.message == WM_SYSKEYDOWN ? UISF_HIDEFOCUS | UISF_HIDEACCEL : UISF_HIDEFOCUS;
    SendMessageW(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, cues), 0);
  }
  // Alt+letter goes to the control whose caption has that accelerator.
  if (form && msg.message == WM_SYSCHAR && form->Perform(CM_DIALOGCHAR, msg.wParam, msg.lParam)) return;
  // Tab, arrow and mnemonic keys move between the controls of a form, and of a
  // system dialog opened modeless, which has no loop of its own to do it.
  if ((form || IsSystemDialog(root)) && IsDialogMessageW(root, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void TApplication::HandleException(const std::exception& error) { ShowErrorBox(error.what()); }

HWND TApplication::Handle() { return FWindow.Window(); }

HWND TApplication::TacApplicationWindow::Window() {
  CreateHostWindow({.ClassName = L"TApplication", .Style = WS_POPUP});
  return Handle();
}

void TApplication::TacApplicationWindow::HostWndProc(TMessage& message) {
  // A hook may unhook itself while it runs.
  const auto hooks = FApplication.FHooks;
  for (const auto& [id, hook] : hooks) {
    bool handled = false;
    DispatchGuarded([&] { handled = hook(message); });
    if (handled) return;
  }
  DefaultHostProc(message);
}

int TApplication::HookMainWindow(TWindowHook hook) {
  FHooks.emplace_back(FNextHookId, std::move(hook));
  return FNextHookId++;
}

void TApplication::UnhookMainWindow(int id) {
  std::erase_if(FHooks, [id](const auto& entry) { return entry.first == id; });
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FMainForm) FMainForm = nullptr;
}
