/*
 * Starts a program from the test process, finds its windows by process id, and ends it. WindowsOf
 * passes one collector through LPARAM. EnumWindows hands it each top-level window, keeps those of
 * the given process, and then adds all of their descendants. MainWindowOf picks from that list a
 * parentless, visible window captioned "Velmora". TacStartedProgram holds only the process handle:
 * the destructor kills a still-running process and closes the handle. WaitForMainWindow polls
 * MainWindowOf until a window is found or the process ends.
 */
#include "OutsideProcess.h"

namespace {

struct TacProcessWindows {
  DWORD ProcessId;
  std::vector<HWND> Found;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
  reinterpret_cast<TacProcessWindows*>(param)->Found.push_back(window);
  return TRUE;
}

// Windows of other processes are skipped with TRUE, because returning FALSE would stop EnumWindows
// altogether.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
  auto& windows = *reinterpret_cast<TacProcessWindows*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != windows.ProcessId) return TRUE;
  windows.Found.push_back(window);
  EnumChildWindows(window, CollectChild, param);
  return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOf(DWORD ProcessId) {
  TacProcessWindows windows{ProcessId, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
  return windows.Found;
}

std::wstring TextOf(HWND window) {
  // Captions past 63 characters are cut, and a failed GetWindowTextW leaves the zeroed buffer as
  // an empty string.
  wchar_t text[64] = {};
  GetWindowTextW(window, text, 64);
  return text;
}

HWND MainWindowOf(DWORD ProcessId) {
  for (const HWND window : WindowsOf(ProcessId))
    if (!GetParent(window) && IsWindowVisible(window) && TextOf(window) == L"Velmora") return window;
  return nullptr;
}

TacStartedProgram::TacStartedProgram(const std::string& Path) {
  // The quotes make a path containing spaces read as one program name. CreateProcessA may write
  // into the command line, hence the non-const buffer.
  std::string command = "\"" + Path + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &FInfo)) {
    // With hProcess null, Started() answers false and the destructor does nothing.
    FInfo = {};
    return;
  }
  // Only the process handle is needed, so the thread handle is closed at once.
  CloseHandle(FInfo.hThread);
  FInfo.hThread = nullptr;
}

TacStartedProgram::~TacStartedProgram() {
  if (!Started()) return;
  if (!Ended()) TerminateProcess(FInfo.hProcess, 1);
  CloseHandle(FInfo.hProcess);
}

DWORD TacStartedProgram::ExitCode() const {
  DWORD code = 0;
  // While the process runs this reports STILL_ACTIVE, and it reports 0 if the call fails.
  GetExitCodeProcess(FInfo.hProcess, &code);
  return code;
}

HWND TacStartedProgram::WaitForMainWindow(int Seconds) const {
  HWND window = nullptr;
  // The assignment keeps the last lookup, so the result is null when the process ended or the time
  // ran out first.
  WaitFor([&] { return (window = MainWindowOf(FInfo.dwProcessId)) != nullptr || Ended(); }, Seconds);
  return window;
}

bool TacStartedProgram::CloseAndWait(HWND Window) {
  if (Window) PostMessageW(Window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(FInfo.hProcess, 30000) == WAIT_OBJECT_0) return true;
  TerminateProcess(FInfo.hProcess, 1);
  return false;
}
