// The control gallery: with "--frame", a sizeable skinned form with every
// title button, for looking at and driving the frame.
#include <windows.h>

#include <shellapi.h>

#include <exception>
#include <string_view>

#include "FrameTestForm.h"
#include "base/ErrorBox.h"
#include "framework/Application.h"

namespace {

bool HasArgument(std::wstring_view wanted) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return false;
  bool found = false;
  for (int i = 1; i < count && !found; ++i) found = wanted == arguments[i];
  LocalFree(arguments);
  return found;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application().Initialize();
    if (!HasArgument(L"--frame")) {
      ShowErrorBox("Usage: controlgallery --frame");
      return 2;
    }
    Application().CreateForm<TFrameTestForm>();
    Application().Run();
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
    return 1;
  }
  return 0;
}
