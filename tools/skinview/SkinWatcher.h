#pragma once
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

// Watches the folder of a skin (the skin folder itself, or the folder holding
// a ".asz" file) and everything below it on a thread of its own, and posts
// Message to Window, with no parameters, after each change the system reports.
class TacSkinWatcher {
 public:
  // Throws std::runtime_error naming the folder when it cannot be watched.
  TacSkinWatcher(const std::string& SkinPath, HWND Window, UINT Message);
  ~TacSkinWatcher();
  TacSkinWatcher(const TacSkinWatcher&) = delete;
  TacSkinWatcher& operator=(const TacSkinWatcher&) = delete;

 private:
  void Watch(HWND Window, UINT Message);
  void CloseHandles();

  HANDLE FFolder = INVALID_HANDLE_VALUE;
  HANDLE FChanged = nullptr, FStop = nullptr, FArmed = nullptr;
  std::atomic<bool> FWatching{false};  // the last read was asked for
  std::thread FThread;
};
