// The skin viewer for SKIN, a skin folder, a ".asz" file or a folder of skins:
//   skinview SKIN [--ppi N] [--standard]
// (with --standard the standard controls dialog opens at once), or the main
// window with a skin, after run-time changes, rendered to a PNG file without
// a display:
//   skinview SKIN --ppi N [--switch-to SKIN2] [--then-ppi M] --snapshot OUT.png
// Paths in Windows or Wine "Z:" form.
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "HeadlessRender.h"
#include "PngWrite.h"
#include "SkinCatalog.h"
#include "SkinViewer.h"
#include "ToolArguments.h"
#include "framework/Application.h"

int main(int argc, char** argv) {
  TacViewRequest request;
  try {
    request = ParseViewRequest(ToolArguments(argc, argv));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr,
                 "skinview: %s\nusage: skinview SKIN [--ppi N] [--standard]\n       skinview SKIN --ppi N [--switch-to SKIN2] [--then-ppi M] --snapshot OUT.png\n",
                 error.what());
    return 2;
  }
  try {
    if (request.SnapshotPath.empty()) {
      Application().Initialize();
      TacSkinViewer viewer(FindSkins(request.Skin), request.PPI);
      if (request.StandardControls) viewer.ShowStandardControls();
      Application().Run();
      return 0;
    }
    const TacWindowPicture picture = RenderMainWindow(request);
    SaveBitmapAsPng(*picture.Image, request.SnapshotPath);
    std::printf("%s\n", request.SnapshotPath.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "skinview: %s\n", error.what());
    return 1;
  }
  return 0;
}
