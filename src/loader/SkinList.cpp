// The skins a skin list offers: stored skins, then the packed files of the skin directory by name,
// each with its preview image scaled down when it has one that can be read.
#include "loader/SkinList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/Exception.h"
#include "base/FileUtils.h"
#include "graphics/Resample.h"
#include "skin/ImageDecoders.h"

// Stored skins come first in Stored's order, each keeping its index so that Add can read its
// packed data later; their Path stays empty.
std::vector<TacSkinListSource> FindListedSkins(const TsStoredSkins& Stored, const std::string& FullDirectory,
                                               TacSkinsFilter Filter) {
  std::vector<TacSkinListSource> found;
  if (Filter.Contains(TacSkinsFilterItem::sfiInternal))
    for (size_t i = 0; i < Stored.size(); ++i)
      found.push_back({smInternal, static_cast<int>(i), {}, Stored[i]->Name});
  // When external skins are filtered out or the directory is missing, only the stored skins are
  // returned.
  if (!Filter.Contains(TacSkinsFilterItem::sfiExternal) || !DirectoryExists(FullDirectory)) return found;
  std::vector<TacSkinListSource> files;
  std::error_code error;
  // The error_code overloads never throw: the first failure to open or advance ends the loop, and
  // whatever files were read before it are still listed.
  for (std::filesystem::directory_iterator it(ToPath(FullDirectory), error), end; !error && it != end;
       it.increment(error)) {
    // Subfolders are skipped, so unpacked skin folders never appear in the list.
    if (it->is_directory(error)) continue;
    const std::string name = FromPath(it->path().filename());
    // The extension test is an exact string comparison, so a file named "Blue.ASZ" is not listed.
    if (name.starts_with('.') || FromPath(it->path().extension()) != ".asz") continue;
    // The name shown is the file name without its extension: "Blue.asz" gives "Blue".
    files.push_back({smExtPacked, -1, FromPath(it->path()), FromPath(it->path().stem())});
  }
  // The system's order of directory entries is not the user's.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  // The sort compares bytes, so "Zeta" comes before "alpha"; the sorted files go after every
  // stored skin.
  found.insert(found.end(), files.begin(), files.end());
  return found;
}

void TacSkinList::Add(const TacSkinListSource& Source, const TsStoredSkins& Stored) {
  // The entry is added before its preview is read, so every source is listed even when any later
  // step returns early or throws; skImageIndex then stays -1.
  TacSkinListData& item = Items.emplace_back();
  item.skSkinMode = Source.Mode;
  item.skName = Source.Name;
  TMemoryStream png;
  try {
    // Stored.at throws for an index outside Stored; the catch below turns that into an entry
    // without an image.
    const bool found = Source.Mode == smInternal
                           ? ReadSkinPreview(Stored.at(static_cast<size_t>(Source.StoredIndex))->PackedData.Bytes(), png)
                           : ReadSkinPreviewFile(Source.Path, png);
    if (!found) return;
    const TacDecodedImage image = DecodeSkinImage(png.Bytes(), "PREVIEW.PNG");
    if (!image.Bitmap) return;
    auto preview = std::make_shared<TacWorkBitmap>();
    ResampleBitmap(*image.Bitmap, *preview, acPreviewWidth, acPreviewHeight, rfMitchell);
    if (preview->Empty()) return;
    // The index is taken before the push, so it is the position the preview takes in Previews.
    item.skImageIndex = static_cast<int>(Previews.size());
    Previews.push_back(std::move(preview));
  } catch (const std::exception&) {
    // A damaged preview leaves the skin listed without an image.
  }
}

std::vector<TacSkinListData> TacSkinList::Entries(TacSkinType SkinType, bool ExternalOnly) const {
  std::vector<TacSkinListData> entries;
  for (const TacSkinListData& item : Items) {
    const bool stored = item.skSkinMode == smInternal;
    // Only stored skins pass stUnpacked and only non-stored ones pass stPacked; stAllSkins keeps
    // every item unless ExternalOnly drops the stored ones.
    if ((ExternalOnly && stored) || (SkinType == stUnpacked && !stored) || (SkinType == stPacked && stored)) continue;
    entries.push_back(item);
  }
  return entries;
}
