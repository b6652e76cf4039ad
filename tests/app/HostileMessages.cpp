// Starts Velmora.exe and, from this other process, sends every window it has
// (top-level and child) messages with hostile parameters: WM_DPICHANGED with
// absurd resolutions and no or a garbage rectangle pointer, WM_SETTINGCHANGE
// with a garbage lParam, WM_GETOBJECT with odd object ids, WM_COPYDATA with
// garbage (skin-editor records among it) and every skin sub-command with
// random arguments. Then the program must still run and work: its window
// answers, and the copy button, clicked, copies the field's text.
//   hostile_messages VELMORA_EXE EXPECTED_TEXT [SEED]
// Exit code 0 when the program survived and still works.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OutsideProcess.h"
#include "manager/SkinManager.h"
#include "messages/SkinCommand.h"

namespace {

// A message sent with a time limit: a receiver that hangs or died answers false.
bool Send(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, DWORD_PTR* answer = nullptr) {
  DWORD_PTR result = 0;
  const bool answered =
      SendMessageTimeoutW(window, msg, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &result) != 0;
  if (answer) *answer = result;
  return answered;
}

// Closes the message boxes a hostile message made the program show (a
// skin-editor record naming no skin is reported to the user); their number.
int CloseMessageBoxes(DWORD ProcessId) {
  int closed = 0;
  for (const HWND window : WindowsOf(ProcessId)) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(window)) continue;
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    ++closed;
  }
  return closed;
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT))
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      for (const wchar_t* c = wide; *c; ++c) text += static_cast<char>(*c < 128 ? *c : '?');
      GlobalUnlock(data);
    }
  CloseClipboard();
  return text;
}

void PutOnClipboard(const wchar_t* Text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  const size_t bytes = (wcslen(Text) + 1) * sizeof(wchar_t);
  if (const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::memcpy(GlobalLock(data), Text, bytes);
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
  }
  CloseClipboard();
}

class TacHostile {
 public:
  TacHostile(DWORD ProcessId, uint32_t Seed) : FProcessId(ProcessId), FRandom(Seed) {}

  // Every kind of message to every window the program has now; the number sent.
  int Flood() {
    int sent = 0;
    for (const HWND window : WindowsOf(FProcessId)) {
      if (!IsWindow(window)) continue;
      sent += DpiChanged(window) + SettingChange(window) + GetObject(window) + CopyData(window) + SkinCommands(window);
      CloseMessageBoxes(FProcessId);
    }
    return sent;
  }

 private:
  LPARAM Garbage() {
    const LPARAM odd[] = {0, 1, -1, 0x10, 0xFFFF, 0x7FFFFFFF, static_cast<LPARAM>(0xDEADBEEF),
                          static_cast<LPARAM>(0x80000000u)};
    if (FRandom() % 2) return odd[FRandom() % std::size(odd)];
    return static_cast<LPARAM>((static_cast<uint64_t>(FRandom()) << 32) | FRandom());
  }

  int DpiChanged(HWND window) {
    int sent = 0;
    for (const int dpi : {0, 1, 23, 961, 0x7FFF, 0xFFFF})
      for (const LPARAM rect : {LPARAM{0}, LPARAM{1}, Garbage(), Garbage()}) {
        Send(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), rect);
        Send(window, WM_DPICHANGED, MAKEWPARAM(96, dpi), rect);
        sent += 2;
      }
    return sent;
  }

  // The system copies the text lParam names from this process: a garbage
  // text stays inside a buffer of ours, and an unterminated one is cut where
  // the buffer ends.
  int SettingChange(HWND window) {
    static wchar_t noise[4096];
    for (wchar_t& c : noise) c = static_cast<wchar_t>(1 + FRandom() % 0xD7FF);
    noise[std::size(noise) - 1] = 0;
    int sent = 0;
    for (const WPARAM action : {WPARAM{0}, WPARAM{SPI_SETNONCLIENTMETRICS}, WPARAM{SPI_SETWORKAREA},
                                WPARAM{0x009F}, static_cast<WPARAM>(FRandom())})
      for (const LPARAM text : {LPARAM{0}, reinterpret_cast<LPARAM>(noise), reinterpret_cast<LPARAM>(L"Policy"),
                                reinterpret_cast<LPARAM>(L"ImmersiveColorSet")}) {
        Send(window, WM_SETTINGCHANGE, action, text);
        ++sent;
      }
    return sent;
  }

  int GetObject(HWND window) {
    int sent = 0;
    for (const LONG id : std::initializer_list<LONG>{static_cast<LONG>(OBJID_CLIENT), static_cast<LONG>(OBJID_WINDOW),
                          static_cast<LONG>(OBJID_TITLEBAR), static_cast<LONG>(OBJID_QUERYCLASSNAMEIDX), -25, 1, 0x7FFFFFFF, static_cast<LONG>(0x80000000u), static_cast<LONG>(FRandom())})
      for (const WPARAM flags : {WPARAM{0}, static_cast<WPARAM>(Garbage())}) {
        Send(window, WM_GETOBJECT, flags, id);
        ++sent;
      }
    return sent;
  }

  // Garbage of odd sizes, and skin-editor records: of the wrong size, with a
  // wrong inner mark, and whole ones full of garbage.
  int CopyData(HWND window) {
    std::vector<uint8_t> bytes(sizeof(TacSkinEditorData) + 64);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(FRandom());
    const size_t record = offsetof(TacSkinEditorData, Data2) + sizeof(TacSkinEditorData::Data2);
    std::vector<std::pair<ULONG_PTR, size_t>> blocks = {
        {0, 0}, {FRandom(), 1}, {FRandom(), 4096}, {acSkinEditorMagic, 0}, {acSkinEditorMagic, 7},
        {acSkinEditorMagic, record - 1}, {acSkinEditorMagic, record + 1}, {acSkinEditorMagic, record}};
    int sent = 0;
    for (const auto& [data, size] : blocks) {
      COPYDATASTRUCT block{data, static_cast<DWORD>(size), size ? bytes.data() : nullptr};
      Send(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
      ++sent;
    }
    // A record with its mark and garbage names: a preview of a skin that does not exist.
    auto* editor = reinterpret_cast<TacSkinEditorData*>(bytes.data());
    editor->Magic = acSkinEditorMagic;
    COPYDATASTRUCT block{acSkinEditorMagic, static_cast<DWORD>(record), bytes.data()};
    Send(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
    return sent + 1;
  }

  int SkinCommands(HWND window) {
    int sent = 0;
    for (int command = 0; command <= 100; ++command)
      for (int i = 0; i < 3; ++i) {
        Send(window, SM_SKINCOMMAND, MakeSkinCommand(static_cast<TacSkinCommandId>(command), static_cast<int>(FRandom() & 0xFFFF)), Garbage());
        ++sent;
      }
    return sent;
  }

  DWORD FProcessId;
  std::mt19937 FRandom;
};

// The copy button, clicked from here, copies the field's text and says so.
bool CopyButtonWorks(DWORD ProcessId, const std::string& Expected) {
  HWND button = nullptr;
  for (const HWND window : WindowsOf(ProcessId))
    if (TextOf(window) == L"Копировать") button = window;
  if (!button) {
    std::printf("the copy button is gone\n");
    return false;
  }
  PutOnClipboard(L"not copied");
  Send(button, BM_CLICK, 0, 0);
  if (!WaitFor([&] { return ClipboardText() == Expected; }, 10)) {
    std::printf("the clipboard holds '%s', not '%s'\n", ClipboardText().c_str(), Expected.c_str());
    return false;
  }
  std::printf("the copy button copied: %s\n", Expected.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::printf("usage: hostile_messages VELMORA_EXE EXPECTED_TEXT [SEED]\n");
    return 2;
  }
  const auto seed = static_cast<uint32_t>(argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 38);
  std::printf("seed %u (replay: hostile_messages VELMORA_EXE EXPECTED_TEXT %u)\n", seed, seed);
  TacStartedProgram program(argv[1]);
  if (!program.Started()) {
    std::printf("cannot start %s\n", argv[1]);
    return 1;
  }
  const DWORD process = program.ProcessId();
  bool works = false;
  HWND window = nullptr;
  const auto skinned = [&] {
    DWORD_PTR answer = 0;
    return window && Send(window, SM_SKINCOMMAND, MakeSkinCommand(SK_IS_SKINNED), 0, &answer) && answer == 1;
  };
  if (!(window = program.WaitForMainWindow(60)) || !WaitFor(skinned, 60)) {
    std::printf("no skinned Velmora window appeared\n");
  } else {
    TacHostile hostile(process, seed);
    // Twice: the first round's messages may have made windows (menus, boxes) for the second.
    const int sent = hostile.Flood() + hostile.Flood();
    std::printf("%d hostile messages sent\n", sent);
    if (program.Ended()) {
      std::printf("Velmora.exe ended during the messages, with code 0x%lx\n", program.ExitCode());
    } else {
      for (int i = 0; i < 20 && CloseMessageBoxes(process); ++i) Sleep(100);
      window = MainWindowOf(process);
      if (!window)
        std::printf("the main window is gone\n");
      else if (!skinned())
        std::printf("the main window does not answer as skinned\n");
      else
        works = CopyButtonWorks(process, argv[2]);
    }
  }
  if (!program.CloseAndWait(window)) {
    std::printf("Velmora.exe did not end after its window was closed\n");
    works = false;
  }
  return works ? 0 : 1;
}
