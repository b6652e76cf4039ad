// Work run on another thread while this one, a window's thread, keeps
// answering its messages.
#pragma once
#include <windows.h>

#include <objbase.h>

#include <atomic>
#include <thread>

// Runs Work on a thread of its own (with COM) and returns when it is done,
// running this thread's messages meanwhile: a client on a window's own
// thread would wait for answers that thread can never give. Whatever Work
// makes of the system's must end inside it.
template <class Work>
void RunOnAnotherThread(Work&& work) {
  std::atomic<bool> done{false};
  std::thread other([&] {
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    work();
    if (com) CoUninitialize();
    done = true;
  });
  while (!done) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  other.join();
}
