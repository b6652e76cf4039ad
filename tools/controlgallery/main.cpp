// controlgallery [--frame | --standard-unskinned]: a window of every skinned
// control in every variant, or another test window named by its argument,
// until it is closed.
#include <windows.h>

#include <cstdlib>
#include <exception>

#include "GalleryChoices.h"
#include "ToolArguments.h"
#include "base/ErrorBox.h"
#include "framework/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    const std::vector<std::string> args = ToolArguments(__argc, __argv);
    const std::string_view wanted = args.empty() ? std::string_view{} : std::string_view{args[0]};
    Application().Initialize();
    for (const TacGalleryChoice& choice : GalleryChoices())
      if (choice.Argument == wanted) {
        choice.Create();
        Application().Run();
        return 0;
      }
    ShowErrorBox("controlgallery: no window is called " + std::string(wanted));
    return 2;
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
    return 1;
  }
}
