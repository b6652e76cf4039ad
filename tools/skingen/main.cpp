// skingen: draws a skin from its design folder.
//
//   skingen DESIGN_DIR SKINS_DIR [--sheet CONTACT_SHEET.png]
//
// With NAME the design's [Skin] Name, writes Options.dat and the images into
// SKINS_DIR/NAME, packs them with the preview into SKINS_DIR/NAME.asz, writes
// the skin-list preview to SKINS_DIR/NAME-preview.png and, when asked, a
// contact sheet of every picture.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "ImageFiles.h"
#include "SkinGenerator.h"
#include "SkinPack.h"
#include "base/FileUtils.h"

int main(int argc, char** argv) {
  const bool withSheet = argc == 5 && std::string(argv[3]) == "--sheet";
  if (argc != 3 && !withSheet) {
    std::fprintf(stderr, "usage: skingen DESIGN_DIR SKINS_DIR [--sheet CONTACT_SHEET.png]\n");
    return 2;
  }
  try {
    const GeneratedSkin skin = GenerateSkin(argv[1]);
    const std::string skinDir = std::string(argv[2]) + "/" + skin.Name;
    if (!ForceDirectories(skinDir)) {
      std::fprintf(stderr, "skingen: cannot create %s\n", skinDir.c_str());
      return 1;
    }
    for (const GeneratedFile& f : skin.SkinFiles) WriteFileBytes(skinDir + "/" + f.Name, f.Bytes);
    const std::string preview = std::string(argv[2]) + "/" + skin.Preview.Name;
    WriteFileBytes(preview, skin.Preview.Bytes);
    // Packed as skinpack packs, so that the archive is what a fresh pack of the folder gives.
    if (SkinPackMain({"pack", skinDir, skinDir + ".asz", "--preview", preview}, std::cout, std::cerr) != 0) return 1;
    if (withSheet) WriteFileBytes(argv[4], EncodePng(ContactSheet(skin)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skingen: %s\n", e.what());
    return 1;
  }
  return 0;
}
