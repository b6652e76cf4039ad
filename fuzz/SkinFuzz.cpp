#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSkins.h"
#include "SmallSkin.h"
#include "base/Exception.h"
#include "loader/OpenedSkin.h"
#include "paint/SkinPaint.h"
#include "skin/PackedSkinWriter.h"

// A skin's options text, any at all, with the images of one of the skins of
// skins/ at a quarter of their size: the skin data of the resolution the
// input picks is built the way the manager builds it, and every section is
// painted once into a small bitmap. Each skin's images are packed once,
// without anything else the loader would read and throw away (its own
// options, a preview, fonts).
namespace {
constexpr char kStoredName[] = "Fuzzed";

std::unique_ptr<TsStoredSkins> ImagesOf(const std::string& Skin) {
  const std::string noOptions = "[GLOBALINFO]\n";
  std::vector<TacPackEntry> entries{{"Options.dat", std::vector<uint8_t>(noOptions.begin(), noOptions.end())}};
  for (TacPackEntry& image : SmallSkinImages(std::string(ACS_SKINS_ROOT) + "/" + Skin))
    entries.push_back(std::move(image));
  auto skins = std::make_unique<TsStoredSkins>();
  skins->push_back(std::make_unique<TsStoredSkin>());
  skins->back()->Name = kStoredName;
  skins->back()->PackedData = TMemoryStream(WritePackedSkin(entries));
  return skins;
}

const TsStoredSkins& StoredImages(size_t Skin) {
  static const auto all = [] {
    std::vector<std::unique_ptr<TsStoredSkins>> skins;
    for (const char* name : kFuzzSkins) skins.push_back(ImagesOf(name));
    return skins;
  }();
  return *all[Skin];
}

// Small enough that painting many sections stays cheap, large enough for
// borders, corners and a centre.
void PaintEverySection(const TacSkinData& data) {
  TacWorkBitmap parent(9, 7);
  parent.Fill(0xFF808080u);
  TacWorkBitmap target(9, 7);
  for (int32_t section = 0; section < static_cast<int32_t>(data.SectionRecords().size()); ++section)
    PaintSection(section, ParentBGFromBitmap(&parent, 1, 1), &data, &target, {1, 1}, Bounds(1, 1, 7, 5),
                 section % 4);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t skin = (data[0] >> 2) % kFuzzSkinCount;
  const int32_t ppi = kFuzzPPIs[data[0] & 3];
  const std::string options(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const auto opened = TacOpenedSkin::FromStored(StoredImages(skin), kStoredName, ppi,
                                                  {.ExtendedBorders = true, .OptionsText = &options});
    PaintEverySection(opened->Data());
  } catch (const Exception&) {
    // A skin the engine refuses says why; that is an answer too.
  }
  return 0;
}
