// The system's own captions of the standard window commands, read once from
// the window-menu template user32 builds every window's menu from.
#include "forms/SystemCaptions.h"

#include <array>
#include <string_view>

#include "base/StrUtils.h"

namespace {

struct TacSystemCaption {
  UINT Command;
  const char* English;
  std::string Caption;
};

using TacSystemCaptions = std::array<TacSystemCaption, 6>;

// Windows keeps the template as menu 16, Wine under a name; a template
// without a command leaves its caption to the next.
void ReadTemplate(HMODULE User, const wchar_t* Name, TacSystemCaptions& Captions) {
  const HMENU menu = LoadMenuW(User, Name);
  if (!menu) return;
  for (TacSystemCaption& entry : Captions) {
    wchar_t text[128] = {};
    if (!entry.Caption.empty() || GetMenuStringW(menu, entry.Command, text, 127, MF_BYCOMMAND) <= 0) continue;
    const std::wstring_view whole(text);
    entry.Caption = WideToUtf8(whole.substr(0, whole.find(L'\t')));
  }
  DestroyMenu(menu);
}

TacSystemCaptions ReadSystemCaptions() {
  TacSystemCaptions captions{{{SC_RESTORE, "Restore", {}},
                              {SC_MOVE, "Move", {}},
                              {SC_SIZE, "Size", {}},
                              {SC_MINIMIZE, "Minimize", {}},
                              {SC_MAXIMIZE, "Maximize", {}},
                              {SC_CLOSE, "Close", {}}}};
  if (const HMODULE user = GetModuleHandleW(L"user32.dll")) {
    ReadTemplate(user, MAKEINTRESOURCEW(16), captions);
    ReadTemplate(user, L"SYSMENU", captions);
  }
  for (TacSystemCaption& entry : captions)
    if (entry.Caption.empty()) entry.Caption = entry.English;
  return captions;
}

}  // namespace

const std::string& SystemCommandCaption(UINT Command) {
  static const TacSystemCaptions captions = ReadSystemCaptions();
  static const std::string none;
  for (const TacSystemCaption& entry : captions)
    if (entry.Command == Command) return entry.Caption;
  return none;
}
