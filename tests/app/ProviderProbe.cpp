// Starts Velmora.exe and asks it, from this other process, what a
// skin-aware program may ask of its windows: only questions whose answers
// are values. Waits for its window to appear and to be skinned, checks every
// answer, then closes the window and waits for the program to end.
// With --screen-reader it then reads the window as a screen reader does and
// closes it with the title bar's close button, as a reader presses it.
//   provider_probe VELMORA_EXE [--screen-reader]
// Exit code 0 when every answer was as expected.
#include <windows.h>

#include <cstdio>
#include <string_view>

#include "OutsideProcess.h"
#include "ScreenReading.h"
#include "messages/SkinCommand.h"

namespace {

LRESULT Ask(HWND window, TacSkinCommandId command) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, SM_SKINCOMMAND, MakeSkinCommand(command), 0, SMTO_ABORTIFHUNG, 5000, &answer))
    return -1;
  return static_cast<LRESULT>(answer);
}

int failures = 0;

// The main window's border window: the layered window it owns, which shows its frame.
HWND BorderWindowOf(DWORD ProcessId, HWND Main) {
  for (const HWND window : WindowsOf(ProcessId))
    if (GetWindow(window, GW_OWNER) == Main && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED)) return window;
  return nullptr;
}

void Expect(const char* what, long long actual, long long expected) {
  const bool ok = actual == expected;
  std::printf("%-44s %lld%s\n", what, actual, ok ? "" : " (unexpected)");
  if (!ok) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
  const bool screenReader = argc == 3 && std::string_view(argv[2]) == "--screen-reader";
  if (argc != 2 && !screenReader) {
    std::printf("usage: provider_probe VELMORA_EXE [--screen-reader]\n");
    return 2;
  }
  TacStartedProgram program(argv[1]);
  if (!program.Started()) {
    std::printf("cannot start %s\n", argv[1]);
    return 1;
  }
  const HWND window = program.WaitForMainWindow(60);
  if (!window) {
    std::printf("no Velmora window appeared\n");
    return 1;
  }
  HWND toClose = window;
  if (!WaitFor([&] { return Ask(window, SK_IS_SKINNED) == 1; }, 60)) {
    std::printf("the window was never skinned\n");
    ++failures;
  } else {
    Expect("skinned (SK_IS_SKINNED)", Ask(window, SK_IS_SKINNED), 1);
    Expect("default kind (SK_GET_DEFAULT_KIND)", Ask(window, SK_GET_DEFAULT_KIND), 13);
    // The frame bitmap is the border window's image: the client lies where the frame leaves its hole.
    HWND border = nullptr;
    WaitFor([&] { return (border = BorderWindowOf(program.ProcessId(), window)) != nullptr; }, 60);
    RECT bounds{};
    GetWindowRect(border, &bounds);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    Expect("client offset (SK_GET_CLIENT_OFFSET)", Ask(window, SK_GET_CLIENT_OFFSET),
           MAKELONG(client.x - bounds.left, client.y - bounds.top));
    Expect("WS_SYSMENU in the window style", (GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU) != 0, 0);
    Expect("\"ACSDATA\" property present", GetPropW(window, kAcsDataProperty) != nullptr, 1);
    // A pointer is never handed to another process.
    Expect("provider pointer (SK_GET_PROVIDER)", Ask(window, SK_GET_PROVIDER), 0);
    Expect("application pointer (SK_GET_APPLICATION)", Ask(window, SK_GET_APPLICATION), 0);
    // The reader closes the window itself, with the title bar's close button.
    if (screenReader) {
      failures += ReadMainWindow(window);
      toClose = nullptr;
    }
  }
  if (!program.CloseAndWait(toClose)) {
    std::printf("Velmora.exe did not end after its window was closed\n");
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
