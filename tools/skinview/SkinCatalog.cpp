/*
 * Decides whether a path is itself a skin. Otherwise it lists the skins directly inside a folder,
 * sorted by path.
 */
#include "SkinCatalog.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/FileUtils.h"
#include "base/StrUtils.h"

namespace {

bool IsSkin(const std::filesystem::path& path) {
  std::error_code ec;
  // Filesystem errors go into ec and count as not a skin.
  if (std::filesystem::is_directory(path, ec)) return std::filesystem::is_regular_file(path / "Options.dat", ec);
  // The extension is compared upper-cased, so ".asz" and ".ASZ" both match.
  return std::filesystem::is_regular_file(path, ec) && UpperCase(FromPath(path.extension())) == ".ASZ";
}

}  // namespace

std::vector<std::string> FindSkins(const std::string& Path) {
  const std::filesystem::path path = ToPath(Path);
  if (IsSkin(path)) return {Path};
  std::vector<std::string> skins;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    for (std::filesystem::directory_iterator entry(path, ec), end; !ec && entry != end; entry.increment(ec))
      if (IsSkin(entry->path())) skins.push_back(FromPath(entry->path()));
  if (skins.empty()) throw std::runtime_error("there is no skin folder or \".asz\" file at " + Path);
  // Sorting is by full path string in byte order, so upper-case names sort before lower-case ones.
  std::sort(skins.begin(), skins.end());
  return skins;
}
