#pragma once
// What a program that looks at the real Velmora.exe from another process
// needs: starting it, finding its windows, waiting for what it checks, and
// ending it.
#include <windows.h>

#include <string>
#include <vector>

// Polls every 50 ms for up to Seconds.
template <class Condition>
bool WaitFor(Condition condition, int Seconds) {
  for (int i = 0; i < Seconds * 20; ++i) {
    if (condition()) return true;
    Sleep(50);
  }
  return false;
}

// Every top-level window of the process with all their child windows.
std::vector<HWND> WindowsOf(DWORD ProcessId);
std::wstring TextOf(HWND window);
// The process's visible top-level window captioned "Velmora".
HWND MainWindowOf(DWORD ProcessId);

// A program started from here. It is killed when this goes while it still runs.
class TacStartedProgram {
 public:
  explicit TacStartedProgram(const std::string& Path);
  ~TacStartedProgram();
  TacStartedProgram(const TacStartedProgram&) = delete;
  TacStartedProgram& operator=(const TacStartedProgram&) = delete;

  bool Started() const { return FInfo.hProcess != nullptr; }
  DWORD ProcessId() const { return FInfo.dwProcessId; }
  bool Ended() const { return WaitForSingleObject(FInfo.hProcess, 0) == WAIT_OBJECT_0; }
  DWORD ExitCode() const;
  // The main window once it has appeared, within Seconds; null otherwise.
  HWND WaitForMainWindow(int Seconds) const;
  // Closes Window (when given) and waits for the program to end; a program
  // that does not end within 30 s is killed and the answer is false.
  bool CloseAndWait(HWND Window);

 private:
  PROCESS_INFORMATION FInfo{};
};
