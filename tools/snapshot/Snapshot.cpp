// Writes the main window, as a person would see it over a neutral backdrop,
// to PNG files in a folder: the image the border window shows (the frame
// with its outer shadow), and the client area with the child controls
// painted by themselves.
//   snapshot [--gallery] OUTDIR [PPI] [--skin SKIN]
//   snapshot --standard OUTDIR [--skin SKIN]
// Files: window-PPI-LOOK.png for PPI 96, 120, 144, 192 (or the one given) and LOOK active,
// inactive, button-hot, button-pressed, button-disabled. SKIN, a skin folder or ".asz" file,
// is shown instead of the stored skin. With --gallery the control gallery is drawn instead:
// gallery-PPI-LOOK.png with LOOK normal, hot and pressed. With --standard the standard
// controls dialog is drawn as it shows under the skin at the system's resolution (PPI):
// standard-controls-PPI.png, and standard-columns-PPI.png with the columns of the adapted
// classes alone; tests/tools/on-test-display.sh runs it at another (ACS_TEST_PPI).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "PngWrite.h"
#include "ToolArguments.h"
#include "GallerySnapshot.h"
#include "StandardControlsSnapshot.h"
#include "WindowSnapshot.h"
#include "base/ErrorBox.h"
#include "base/FileUtils.h"

namespace {

void Save(const TacWorkBitmap& picture, const std::string& path) {
  SaveBitmapAsPng(picture, path);
  std::printf("%s\n", path.c_str());
}

void SnapshotStandard(const std::string& folder, const std::string& skin) {
  const TacStandardPictures pictures = SnapshotStandardControls(skin);
  Save(*pictures.Dialog, folder + "/standard-controls-" + std::to_string(pictures.PPI) + ".png");
  Save(*pictures.Columns, folder + "/standard-columns-" + std::to_string(pictures.PPI) + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = ToolArguments(argc, argv);
  std::string skin;
  const bool gallery = !args.empty() && args.front() == "--gallery";
  const bool standard = !args.empty() && args.front() == "--standard";
  if (gallery || standard) args.erase(args.begin());
  if (args.size() >= 2 && args[args.size() - 2] == "--skin") {
    skin = args.back();
    args.resize(args.size() - 2);
  }
  if (args.empty() || args.size() > (standard ? 1u : 2u)) {
    std::fprintf(stderr,
                 "usage: snapshot [--gallery] OUTDIR [PPI] [--skin SKIN]\n"
                 "       snapshot --standard OUTDIR [--skin SKIN]\n");
    return 2;
  }
  const int32_t only = args.size() == 2 ? std::atoi(args[1].c_str()) : 0;
  if (args.size() == 2 && (only < 96 || only > 192)) {
    std::fprintf(stderr, "snapshot: PPI must be 96 to 192\n");
    return 2;
  }
  SetErrorBoxProc([](const std::string& text, TacBoxKind) { std::fprintf(stderr, "%s\n", text.c_str()); });
  try {
    std::filesystem::create_directories(ToPath(args[0]));
    if (standard) {
      SnapshotStandard(args[0], skin);
      return 0;
    }
    for (const int32_t ppi : {96, 120, 144, 192}) {
      if (only && ppi != only) continue;
      const std::vector<TacWindowPicture> pictures = gallery ? SnapshotGallery(ppi, skin) : SnapshotMainWindow(ppi, skin);
      for (const TacWindowPicture& picture : pictures) {
        const std::string path =
            args[0] + (gallery ? "/gallery-" : "/window-") + std::to_string(ppi) + "-" + picture.Look + ".png";
        Save(*picture.Image, path);
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "snapshot: %s\n", error.what());
    return 1;
  }
  return 0;
}
