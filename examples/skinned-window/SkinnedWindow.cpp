// SkinnedWindow [SKIN] [--check]: a window with a panel, a label, a field and
// a button made in code and skinned from SKIN, a skin folder or packed skin
// (by default the folder "Skin" beside the program). --check shows the
// window, checks that it is skinned, clicks the button and closes the window,
// reports on standard error what went wrong and exits 1 if anything did, else 0.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ErrorBox.h"
#include "base/Exception.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedControls.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedLabel.h"
#include "controls/SkinnedPanel.h"
#include "forms/SkinnedForms.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "manager/SkinManager.h"
#include "messages/SkinCommand.h"

namespace {

struct Window {
  TForm* Form = nullptr;
  TsSkinManager* Manager = nullptr;
  TsPanel* Panel = nullptr;
  TsLabel* Greeting = nullptr;
  TsEdit* Name = nullptr;
  TsButton* Greet = nullptr;
};

template <class T>
T* Place(TForm& owner, TWinControl& parent, int32_t left, int32_t top, int32_t width, int32_t height) {
  auto* control = new T(&owner);  // the form frees it
  control->SetParent(&parent);
  control->SetBounds(left, top, width, height);
  return control;
}

std::filesystem::path ProgramFolder() {
  std::vector<wchar_t> path(MAX_PATH);
  while (GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())) == path.size())
    path.resize(path.size() * 2);
  return std::filesystem::path(path.data()).parent_path();
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, result.data(), size, nullptr, nullptr);
  return result;
}

// A skin is chosen by its folder (or packed file) name inside a skin directory.
void SelectSkin(TsSkinManager& manager, const std::filesystem::path& skin) {
  const std::filesystem::path full = std::filesystem::absolute(skin);
  manager.SetSkinDirectory(Utf8(full.parent_path().wstring()));
  manager.SetSkinName(Utf8(full.filename().wstring()));
  if (!manager.IsActive()) throw Exception("The skin " + Utf8(full.wstring()) + " could not be selected");
}

Window BuildWindow(const std::filesystem::path& skin) {
  Window window;
  window.Form = Application().CreateForm<TForm>();
  TForm& form = *window.Form;
  form.SetCaption("Skinned in code");
  form.SetPosition(TPosition::poScreenCenter);
  form.SetBounds(0, 0, 360, 200);

  window.Manager = new TsSkinManager(&form);
  SelectSkin(*window.Manager, skin);

  window.Panel = Place<TsPanel>(form, form, 12, 12, 320, 130);
  window.Greeting = Place<TsLabel>(form, *window.Panel, 12, 14, 296, 20);
  window.Greeting->SetCaption("Your name:");
  window.Name = Place<TsEdit>(form, *window.Panel, 12, 40, 296, 24);
  window.Greet = Place<TsButton>(form, *window.Panel, 208, 84, 100, 30);
  window.Greet->SetCaption("Greet");
  window.Greet->OnClick = [greeting = window.Greeting, name = window.Name](TObject*) {
    greeting->SetCaption("Hello, " + name->Text() + "!");
  };
  return window;
}

// What is not skinned, one line each.
std::vector<std::string> Unskinned(Window& window) {
  std::vector<std::string> faults;
  if (!window.Form->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_PROVIDER)))
    faults.push_back("the form has no skin provider");
  const auto check = [&faults](const char* name, TsCtrlSkinData& data) {
    if (!data.Skinned(true)) faults.push_back(std::string(name) + " is not skinned");
    else if (!data.CacheBmp() || data.CacheBmp()->Empty())
      faults.push_back(std::string(name) + " painted no skinned image");
  };
  check("the panel", window.Panel->SkinData());
  check("the field", window.Name->SkinData());
  check("the button", window.Greet->SkinData());
  return faults;
}

// Runs the message loop until Done is true or ten seconds have passed.
template <class Condition>
bool WaitFor(Condition Done) {
  for (const DWORD start = GetTickCount(); GetTickCount() - start < 10000;) {
    Application().ProcessMessages();
    if (Done()) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  return false;
}

// Moves onto the skinned frame's close button and clicks it, as the mouse
// does; false if the frame has no close button on its title row.
bool ClickTitleClose(TForm& form) {
  const HWND handle = form.Handle();
  RECT frame{};
  GetWindowRect(handle, &frame);
  for (int32_t y = frame.top; y < frame.top + 40; ++y)
    for (int32_t x = frame.right - 1; x > frame.right - 80; --x) {
      const LPARAM at = MAKELPARAM(x, y);
      if (SendMessageW(handle, WM_NCHITTEST, 0, at) != HTCLOSE) continue;
      SetCursorPos(x, y);
      PostMessageW(handle, WM_NCMOUSEMOVE, HTCLOSE, at);
      PostMessageW(handle, WM_NCLBUTTONDOWN, HTCLOSE, at);
      PostMessageW(handle, WM_NCLBUTTONUP, HTCLOSE, at);
      return true;
    }
  return false;
}

// Shows the window, waits for it to be skinned throughout, clicks the button
// as the mouse does and closes the window with its title's close button.
int Check(Window& window) {
  window.Form->Show();
  std::vector<std::string> faults;
  WaitFor([&] { return (faults = Unskinned(window)).empty(); });
  window.Name->SetText("Ada");
  const HWND button = window.Greet->Handle();
  PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  if (!WaitFor([&] { return window.Greeting->Caption() == "Hello, Ada!"; }))
    faults.push_back("a click on the button did not greet");
  if (!ClickTitleClose(*window.Form) || !WaitFor([] { return Application().Terminated(); }))
    faults.push_back("a click on the title's close button did not close the window");
  for (const std::string& fault : faults) std::fprintf(stderr, "SkinnedWindow: %s\n", fault.c_str());
  return faults.empty() ? 0 : 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  bool check = false;
  std::filesystem::path skin = ProgramFolder() / L"Skin";
  int count = 0;
  if (wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) {
      const std::wstring argument = arguments[i];
      if (argument == L"--check") check = true;
      else skin = argument;
    }
    LocalFree(arguments);
  }
  if (check) {
    // A check never waits on a message box.
    SetErrorBoxProc(
        [](const std::string& text, TacBoxKind) { std::fprintf(stderr, "SkinnedWindow: %s\n", text.c_str()); });
  }
  try {
    Application().Initialize();
    RegisterSkinnedControls();
    RegisterSkinnedForms();
    Window window = BuildWindow(skin);
    return check ? Check(window) : (Application().Run(), 0);
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
    return 1;
  }
}
