// Renders the main window with a skin, after run-time changes, to a PNG file
// without a display:
//   skinview SKIN --ppi N [--switch-to SKIN2] [--then-ppi M] --snapshot OUT.png
// SKIN and SKIN2 are skin folders or ".asz" files, in Windows or Wine "Z:" form.
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "HeadlessRender.h"
#include "PngWrite.h"
#include "ToolArguments.h"

int main(int argc, char** argv) {
  TacViewRequest request;
  try {
    request = ParseViewRequest(ToolArguments(argc, argv));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr,
                 "skinview: %s\nusage: skinview SKIN --ppi N [--switch-to SKIN2] [--then-ppi M] --snapshot OUT.png\n",
                 error.what());
    return 2;
  }
  try {
    const TacWindowPicture picture = RenderMainWindow(request);
    SaveBitmapAsPng(*picture.Image, request.SnapshotPath);
    std::printf("%s\n", request.SnapshotPath.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "skinview: %s\n", error.what());
    return 1;
  }
  return 0;
}
