/*
 * Reads another process's Velmora window as assistive software does, through MSAA objects (Held)
 * and through UI Automation. It checks the names and roles of the client area, the panel's parts,
 * the focus moving to the link, and the title bar with its close button. Each result is printed,
 * and mismatches are counted in a file-level counter that ReadMainWindow resets and returns.
 * PressClose runs last because its default action closes the window. COM is initialised
 * apartment-threaded around all of the steps.
 */
#include "ScreenReading.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "../framework/AccessibleReader.h"
#include "../framework/UiaReader.h"
#include "base/StrUtils.h"

namespace {

// Shared by Check and the Expect functions, and reset at each ReadMainWindow.
int failures = 0;

void Check(const char* what, bool ok) {
  std::printf("%-66s %s\n", what, ok ? "yes" : "NO (unexpected)");
  if (!ok) ++failures;
}

// Prints what a part reads; counts it when it reads otherwise than it must.
void Expect(const char* part, const Held& object, long id, const std::wstring& name, long role) {
  // Only the name and the role decide the result; the state and the location are printed for
  // reading only.
  const std::wstring read = object.Name(id);
  const RECT where = object.Location(id);
  const bool ok = read == name && object.Role(id) == role;
  std::printf("%-18s \"%s\", role %ld, state 0x%lx, at (%ld, %ld)-(%ld, %ld)%s\n", part, WideToUtf8(read).c_str(),
              object.Role(id), static_cast<unsigned long>(object.State(id)), where.left, where.top, where.right,
              where.bottom, ok ? "" : "  (unexpected)");
  if (!ok) ++failures;
}

void ReadClientArea(HWND Window) {
  const Held client(ObjectOfWindow(Window, OBJID_CLIENT));
  // Returning Check's void result stops the reading here, with one failure counted.
  if (!client.get()) return Check("the form's client area is read", false);
  Expect("client area", client, CHILDID_SELF, L"Velmora", ROLE_SYSTEM_CLIENT);
  const Held panel(client.Child(1));
  if (!panel.get()) return Check("the client area leads on to the panel", false);
  struct Part {
    const char* What;
    std::wstring Name;
    long Role;
  };
  const Part parts[] = {
      {"heading label", L"Ваш код:", ROLE_SYSTEM_STATICTEXT},
      {"explaining label", L"Скопируйте код и отправьте его нам\nчерез нашу форму на", ROLE_SYSTEM_STATICTEXT},
      {"link", L"сайте", ROLE_SYSTEM_LINK},
      {"field", L"VLM-4F7Q-92KD-X3RT", ROLE_SYSTEM_WINDOW},
      {"copy button", L"Копировать", ROLE_SYSTEM_WINDOW},
  };
  // The count is checked, but ids 1 to 5 are read regardless.
  Check("the panel lists its five parts", panel.Children() == 5);
  for (long id = 1; id <= 5; ++id) Expect(parts[id - 1].What, panel, id, parts[id - 1].Name, parts[id - 1].Role);
  // Id 4 is the field. As the panel's child it reads role window, while its own object reads role
  // client.
  const Held field(panel.Child(4));
  Check("the field's own object is reached", field.get() != nullptr);
  if (field.get()) Expect("field's object", field, CHILDID_SELF, L"VLM-4F7Q-92KD-X3RT", ROLE_SYSTEM_CLIENT);
}

// The focus events of the other process, as a reader hears them.
std::vector<std::pair<HWND, LONG>> focusEvents;

void CALLBACK FocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) {
  // Events accumulate and are never cleared, so each Tab round re-examines every earlier event as
  // well.
  focusEvents.emplace_back(window, object);
}

HWND FocusOf(HWND Window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // Asks the other process's GUI thread for its focused window; the result is null if the call
  // fails.
  return GetGUIThreadInfo(GetWindowThreadProcessId(Window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// Runs this thread's messages (the events arrive as messages) for a while.
void Pump(DWORD Milliseconds) {
  const DWORD start = GetTickCount();
  MSG msg;
  // Unsigned subtraction keeps the elapsed time right even when GetTickCount wraps.
  while (GetTickCount() - start < Milliseconds) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    // Sleeps up to 20 ms or until input arrives, instead of spinning.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

void FollowFocusToTheLink(HWND Window) {
  DWORD process = 0;
  GetWindowThreadProcessId(Window, &process);
  // Out-of-context events arrive as messages to this thread, which is why Pump must run. The hook
  // covers every thread of the window's process.
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, FocusEvent, process, 0, WINEVENT_OUTOFCONTEXT);
  HWND link = nullptr;
  // Up to six Tab presses, each followed by 300 ms of pumping, stopping once any heard focus event
  // names an object whose role is link.
  for (int i = 0; i < 6 && !link; ++i) {
    if (const HWND focus = FocusOf(Window)) PostMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
    Pump(300);
    for (const auto& [window, object] : focusEvents) {
      const Held focused(ObjectOfWindow(window, object));
      if (focused.get() && focused.Role(CHILDID_SELF) == ROLE_SYSTEM_LINK) link = window;
    }
  }
  UnhookWinEvent(hook);
  Check("Tab brings the focus to the link, and the reader hears of it", link != nullptr);
  if (!link) return;
  const Held focused(ObjectOfWindow(link, OBJID_CLIENT));
  Expect("focused link", focused, CHILDID_SELF, L"сайте", ROLE_SYSTEM_LINK);
  Check("the link reads as focused", (focused.State(CHILDID_SELF) & STATE_SYSTEM_FOCUSED) != 0);
}

void ExpectElement(const char* part, const UiaNode& element, const std::wstring& name, int controlType) {
  const std::wstring read = element.Name();
  const bool ok = read == name && element.ControlType() == controlType;
  std::printf("%-18s \"%s\", control type %d%s\n", part, WideToUtf8(read).c_str(), element.ControlType(),
              ok ? "" : "  (unexpected)");
  if (!ok) ++failures;
}

// What a UI Automation client reads: the window by its title, the title bar
// and its close button, and the panel's labels and link.
void ReadWithUiAutomation(HWND Window) {
  // Without UI Automation one failure is counted and the rest is skipped.
  if (!uia_client::Api::Get().Available()) return Check("UI Automation is offered", false);
  const UiaNode window = UiaNode::OfWindow(Window);
  ExpectElement("window (UIA)", window, L"Velmora", acUiaWindowControlTypeId);
  const std::vector<UiaNode> parts = window.Children();
  if (parts.empty()) return Check("the window leads on to its title bar", false);
  ExpectElement("title bar (UIA)", parts[0], L"Velmora", acUiaTitleBarControlTypeId);
  const std::vector<UiaNode> buttons = parts[0].Children();
  Check("the title bar has one button", buttons.size() == 1);
  if (buttons.empty()) return;
  ExpectElement("close (UIA)", buttons[0], L"Close", acUiaButtonControlTypeId);
  Check("it is enabled", buttons[0].Flag(UIA_IsEnabledPropertyId) == 1);
  // The panel is taken as the window's first child window.
  const UiaNode panel = UiaNode::OfWindow(GetWindow(Window, GW_CHILD));
  const std::vector<UiaNode> labels = panel.Children();
  Check("the panel lists its two labels and the link", labels.size() == 3);
  if (labels.size() != 3) return;
  ExpectElement("heading (UIA)", labels[0], L"Ваш код:", acUiaTextControlTypeId);
  ExpectElement("explaining (UIA)", labels[1], L"Скопируйте код и отправьте его нам\nчерез нашу форму на",
                acUiaTextControlTypeId);
  ExpectElement("link (UIA)", labels[2], L"сайте", acUiaHyperlinkControlTypeId);
}

void PressClose(HWND Window) {
  const Held titleBar(ObjectOfWindow(Window, OBJID_TITLEBAR));
  if (!titleBar.get()) return Check("the title bar is read", false);
  Expect("title bar", titleBar, CHILDID_SELF, L"Velmora", ROLE_SYSTEM_TITLEBAR);
  Check("the title bar has one button", titleBar.Children() == 1);
  Expect("close button", titleBar, 1, L"Close", ROLE_SYSTEM_PUSHBUTTON);
  const RECT close = titleBar.Location(1);
  RECT window{};
  GetWindowRect(Window, &window);
  // A close button whose top lies above the window's top is drawn outside the form's rectangle, in
  // the border window.
  Check("the close button is painted in the border window, above the form's own",
        close.bottom > close.top && close.top < window.top);
  // Pressing the button closes the window, so nothing may read it afterwards.
  Check("its default action is taken", titleBar->accDoDefaultAction(Id(1)) == S_OK);
}

}  // namespace

int ReadMainWindow(HWND Window) {
  failures = 0;
  // If COM cannot start, the call reports 1 failure without reading anything.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  ReadClientArea(Window);
  FollowFocusToTheLink(Window);
  ReadWithUiAutomation(Window);
  PressClose(Window);
  CoUninitialize();
  return failures;
}
