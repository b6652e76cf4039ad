/*
 * Watches a skin's folder tree with an overlapped directory read on a worker thread. The
 * constructor opens the folder and three manual-reset events, starts the thread, and blocks on
 * FArmed until the first read has been asked for, so it either returns watching or throws. The
 * thread loops: it asks for a read, reports the outcome through FWatching and FArmed, then waits
 * on FChanged or FStop. A change posts Message; FStop ends the loop after the pending read is
 * cancelled.
 */
#include "SkinWatcher.h"

#include <filesystem>
#include <stdexcept>

#include "base/FileUtils.h"

namespace {

constexpr DWORD kWatched = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                           FILE_NOTIFY_CHANGE_LAST_WRITE;

// A path ending in a separator has no filename, so parent_path only drops that separator:
// "C:\skins\Blue\" becomes "C:\skins\Blue". A directory is kept; a file, or a path that does not
// exist, gives its parent.
std::filesystem::path FolderOf(const std::string& skinPath) {
  std::filesystem::path path = std::filesystem::absolute(ToPath(skinPath));
  if (!path.has_filename()) path = path.parent_path();
  std::error_code ec;
  return std::filesystem::is_directory(path, ec) ? path : path.parent_path();
}

}  // namespace

TacSkinWatcher::TacSkinWatcher(const std::string& SkinPath, HWND Window, UINT Message) {
  const std::filesystem::path folder = FolderOf(SkinPath);
  // Backup semantics let CreateFileW open a directory. The overlapped flag lets the thread wait on
  // FStop as well as the read. Full sharing leaves editors free to write, rename and delete the
  // watched files.
  FFolder = CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
  FChanged = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  FStop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  FArmed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // CloseHandles passes over handles that were never made, so any mix of failures here is covered.
  if (FFolder == INVALID_HANDLE_VALUE || !FChanged || !FStop || !FArmed) {
    CloseHandles();
    throw std::runtime_error("the folder " + FromPath(folder) + " cannot be watched");
  }
  FThread = std::thread([this, Window, Message] { Watch(Window, Message); });
  // A save made before the first read was asked for would go unseen.
  WaitForSingleObject(FArmed, INFINITE);
  // The thread has already returned when the read failed, so this join does not block.
  if (!FWatching) {
    FThread.join();
    CloseHandles();
    throw std::runtime_error("the folder " + FromPath(folder) + " cannot be watched");
  }
}

TacSkinWatcher::~TacSkinWatcher() {
  if (FThread.joinable()) {
    SetEvent(FStop);
    FThread.join();
  }
  CloseHandles();
}

void TacSkinWatcher::CloseHandles() {
  if (FFolder != INVALID_HANDLE_VALUE) CloseHandle(FFolder);
  if (FChanged) CloseHandle(FChanged);
  if (FStop) CloseHandle(FStop);
  if (FArmed) CloseHandle(FArmed);
  FFolder = INVALID_HANDLE_VALUE;
  FChanged = FStop = FArmed = nullptr;
}

void TacSkinWatcher::Watch(HWND Window, UINT Message) {
  // What changed is not read: any change reloads the skin.
  alignas(DWORD) BYTE changes[4096];
  for (;;) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = FChanged;
    // The event is manual-reset, so the previous completion would otherwise wake the next wait at
    // once.
    ResetEvent(FChanged);
    const bool reading =
        ReadDirectoryChangesW(FFolder, changes, sizeof(changes), TRUE, kWatched, nullptr, &overlapped, nullptr);
    // Stored before FArmed is set, so the waiting constructor reads this read's outcome.
    FWatching = reading;
    SetEvent(FArmed);
    if (!reading) return;
    const HANDLE events[] = {FChanged, FStop};
    const DWORD woken = WaitForMultipleObjects(2, events, FALSE, INFINITE);
    DWORD bytes = 0;
    // The buffer and the OVERLAPPED live in this frame, so the cancelled read must be waited for
    // to its end before returning.
    if (woken != WAIT_OBJECT_0) {
      CancelIoEx(FFolder, &overlapped);
      GetOverlappedResult(FFolder, &overlapped, &bytes, TRUE);
      return;
    }
    // An overflow (no bytes) still means something changed.
    GetOverlappedResult(FFolder, &overlapped, &bytes, FALSE);
    PostMessageW(Window, Message, 0, 0);
  }
}
