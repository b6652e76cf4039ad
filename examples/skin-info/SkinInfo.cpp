// skin-info SKIN: the sections of a skin folder or packed skin and the size
// of its master image, read with the engine's portable core (a folder of the
// same name beside a packed skin wins). Exits 1, naming the skin, when SKIN
// is no skin.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "base/Exception.h"
#include "skin/SkinSources.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skin-info SKIN\n");
    return 2;
  }
  try {
    const std::filesystem::path skin = std::filesystem::absolute(argv[1]);
    const TacSkinSource source =
        LoadSkinSource(StripAszExtension(skin.filename().string()), skin.parent_path().string(), "", TsStoredSkins{});
    if (source.Kind == sskNone) throw Exception("There is no skin at " + skin.string());
    CheckSkinOptions(source);
    const std::string* master = source.Options.FindValue("GLOBALINFO", "MASTERBITMAP");
    const auto image = master ? source.ReadSkinImage(*master) : std::nullopt;
    if (!image || !image->Bitmap) throw Exception(source.OptionsName + " names no master image the skin holds");
    std::printf("%s (%s): %zu sections, master image %d x %d\n", skin.filename().string().c_str(),
                source.Kind == sskPackedFile ? "packed" : "folder",
                source.Options.ReadSections().size(), static_cast<int>(image->Bitmap->Width()),
                static_cast<int>(image->Bitmap->Height()));
    for (const std::string& warning : source.Warnings()) std::printf("warning: %s\n", warning.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "skin-info: %s\n", error.what());
    return 1;
  }
  return 0;
}
