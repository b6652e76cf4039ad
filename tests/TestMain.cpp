// The main of every test program.
//
// Under 32-bit Wine 8 a process that ends while one of its threads is still
// starting can die of a segmentation fault after its tests have passed: the
// ending process kills that thread before the thread's signal state is set
// up, and the thread's handler faults. GoogleTest starts such threads itself
// (a watcher for each thread that first uses a scoped trace), so a test that
// ends a moment after its first trace met this about once in a thousand
// runs. So on Windows the program ends only once every thread it has has
// started: a thread has started once the loader told the program about it.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <tlhelp32.h>

#include <mutex>
#include <set>

namespace {

std::mutex& StartedLock() {
  static std::mutex lock;
  return lock;
}

std::set<DWORD>& StartedThreads() {
  static std::set<DWORD> started;
  return started;
}

void NTAPI NoteThreadEvent(PVOID, DWORD reason, PVOID) {
  if (reason != DLL_THREAD_ATTACH && reason != DLL_THREAD_DETACH) return;
  const std::lock_guard lock(StartedLock());
  if (reason == DLL_THREAD_ATTACH)
    StartedThreads().insert(GetCurrentThreadId());
  else
    StartedThreads().erase(GetCurrentThreadId());
}

}  // namespace

// The loader calls the callbacks of the program's thread-local storage for
// every thread that starts or ends.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK kNoteThreadEvent = NoteThreadEvent;

namespace {

bool EveryOtherThreadHasStarted() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return true;
  const DWORD process = GetCurrentProcessId();
  const DWORD self = GetCurrentThreadId();
  bool all = true;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  const std::lock_guard lock(StartedLock());
  for (BOOL more = Thread32First(snapshot, &entry); more && all; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == process && entry.th32ThreadID != self)
      all = StartedThreads().count(entry.th32ThreadID) > 0;
  }
  CloseHandle(snapshot);
  return all;
}

// Starting takes well under a millisecond; the bound only keeps a thread
// that was made suspended and never resumed from holding the program.
void WaitForStartingThreads() {
  for (int tries = 0; tries < 2000 && !EveryOtherThreadHasStarted(); ++tries) Sleep(1);
}

}  // namespace
#endif

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
#ifdef _WIN32
  WaitForStartingThreads();
#endif
  return result;
}
