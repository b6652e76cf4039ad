// Where a selected skin comes from: a folder, a packed ".asz" file or a stored skin, in that order;
// its files read, its images decoded once for every resolution, stored skins extracted.
#include "skin/SkinSources.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/ErrorBox.h"
#include "base/FileUtils.h"
#include "base/StrUtils.h"
#include "skin/SkinLimits.h"
#include "skin/SkinSections.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Returns empty instead of letting substr throw when from lies past the end.
std::string_view Tail(std::string_view s, size_t from) { return from < s.size() ? s.substr(from) : std::string_view(); }

void SetOptionsText(TMemIniFile& options, const TMemoryStream& stream) {
  const auto bytes = stream.Bytes();
  options.SetText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Reads an archive (named Name in messages) into a new convertor; a skin
// without options cannot be shown.
std::unique_ptr<TacSkinConvertor> ReadArchive(std::span<const uint8_t> packed, const std::string& Name,
                                              const std::string& SkinName) {
  auto convertor = std::make_unique<TacSkinConvertor>();
  // The span is set only while reading and then cleared. For a packed file it points into a local
  // vector that dies once LoadSkinSource returns.
  convertor->PackedData = packed;
  const bool ok = ReadPackedSkin(*convertor, Name);
  convertor->PackedData = {};
  // A read failure and an archive without options both give the same format error.
  if (!ok || !convertor->Options) throw ESkinFormatError(InternalFormatErrorText(SkinName));
  return convertor;
}

// Warnings are said once each, and a hostile skin cannot make them fill the memory.
constexpr size_t kMostWarnings = 100;
constexpr size_t kMostQuotedLine = 60;

// Lets OptionsName begin a sentence: "the file …" becomes "The file …".
std::string Capitalized(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// A line longer than 60 characters is quoted as its first 60 followed by "...".
std::string QuotedLine(const TMemIniFile::Line& line) {
  const bool cut = line.Text.size() > kMostQuotedLine;
  return QuotedEntryName(line.Text.substr(0, kMostQuotedLine) + (cut ? "..." : ""));
}

}  // namespace

std::string NormalizeDirectory(const std::string& dir) {
  // The separator checks come first, so "/" alone becomes "\" and only a one-character name
  // without one gets ":\".
  if (dir.empty() || dir.back() == '\\') return dir;
  if (dir.back() == '/') return dir.substr(0, dir.size() - 1) + "\\";
  if (dir.size() == 1) return dir + ":\\";
  return dir + "\\";
}

// Example: "..\Skins" with AppDir "C:\App\Bin\" drops the trailing "\", then "Bin", giving
// "C:\App\" + "Skins" → "C:\App\Skins\". A name with neither a colon nor a "\\" prefix is taken
// relative to AppDir.
std::string GetFullSkinDirectory(const std::string& SkinDirectory, const std::string& AppDir) {
  const std::string_view dir = SkinDirectory;
  std::string result;
  if (dir.starts_with("..")) {
    std::string parent = AppDir;
    // The trailing separator goes first so that the loop stops at the separator before the last
    // folder.
    if (!parent.empty()) parent.pop_back();
    while (!parent.empty() && !IsSeparator(parent.back())) parent.pop_back();
    result = parent + std::string(Tail(dir, 3));
  } else if (dir.starts_with(".\\") || dir.starts_with("./")) {
    result = AppDir + std::string(Tail(dir, 2));
  } else if (dir == ".") {
    result = AppDir;
  } else if (dir.find(':') == std::string_view::npos && dir.find("\\\\") == std::string_view::npos) {
    result = AppDir + SkinDirectory;
  } else {
    result = SkinDirectory;
  }
  return NormalizeDirectory(result);
}

std::string StripAszExtension(const std::string& name) {
  // Requiring more than four characters keeps a bare ".asz" unchanged.
  return name.size() > 4 && EndsText(".asz", name) ? name.substr(0, name.size() - 4) : name;
}

std::string InternalFormatErrorText(const std::string& SkinName) {
  return "Internal format error in the \"" + SkinName + "\" skin. Please, update this skin to latest version.";
}

bool IsNameInsideFolder(std::string_view Name) {
  // Any colon or leading separator is refused. Each part between separators, either kind, is
  // checked, and a ".." part refuses the name: "a\..\b" is refused, "a..b" is not.
  if (Name.empty() || Name.find(':') != std::string_view::npos || IsSeparator(Name.front())) return false;
  size_t start = 0;
  // Using <= also checks the empty part after a trailing separator.
  while (start <= Name.size()) {
    size_t end = start;
    while (end < Name.size() && !IsSeparator(Name[end])) ++end;
    if (Name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::vector<uint8_t>> TacSkinSource::ReadSkinFile(const std::string& FileName) const {
  const auto missing = [&] {
    AddWarning("The skin has no file " + QuotedEntryName(FileName) + ": what needs it is left out.");
    return std::nullopt;
  };
  // An archive is searched whatever the Kind. The folder is read only for sskFolder, and every
  // miss leaves one warning.
  if (Convertor) {
    const TMemoryStream* stream = Convertor->FindFile(FileName);
    if (!stream) return missing();
    return stream->Data();
  }
  // A folder's skin names its files relative to itself; one that would
  // reach outside it counts as missing.
  if (Kind != sskFolder || !IsNameInsideFolder(FileName)) return missing();
  const std::string path = SkinPath + FileName;
  if (!FileExists(path)) return missing();
  // Files are read up to acMaxSkinFileBytes.
  return ReadFileBytes(path, acMaxSkinFileBytes);
}

void TacSkinSource::AddWarning(const std::string& Text) const {
  // Duplicates are dropped, and once 100 distinct warnings are held, further ones are lost.
  if (FWarnings.size() < kMostWarnings && std::find(FWarnings.begin(), FWarnings.end(), Text) == FWarnings.end())
    FWarnings.push_back(Text);
}

std::optional<TacDecodedImage> TacSkinSource::ReadSkinImage(const std::string& FileName) const {
  constexpr size_t kDecodedBytesKept = size_t{16} << 20;
  // Cached by upper-case name, so "a.png" and "A.PNG" share one decode. A hit hands out a fresh
  // copy the caller may change.
  const std::string key = UpperCase(FileName);
  if (const auto kept = FDecoded.find(key); kept != FDecoded.end()) {
    TacDecodedImage copy{std::make_unique<TacWorkBitmap>(), kept->second.HasAlpha};
    copy.Bitmap->Assign(*kept->second.Bitmap);
    return copy;
  }
  const auto bytes = ReadSkinFile(FileName);
  if (!bytes) return std::nullopt;
  TacDecodedImage image = DecodeSkinImage(*bytes, FileName);
  // The decoder's warning is added only when decoding, not on cache hits.
  if (!image.Warning.empty()) AddWarning(image.Warning);
  // Computed in size_t so large dimensions cannot overflow int.
  const size_t size = static_cast<size_t>(image.Bitmap->Width()) * static_cast<size_t>(image.Bitmap->Height()) * 4;
  // An image that no longer fits the 16 MiB budget is returned but not kept, while a later,
  // smaller one may still be. FDecodedBytes only grows by sizes that fit, so the subtraction
  // cannot wrap.
  if (size <= kDecodedBytesKept - FDecodedBytes) {
    // Kept in plain memory: a system bitmap would hold a GDI object for the skin's life.
    TacDecodedImage kept{std::make_unique<TacWorkBitmap>(0, 0, TacWorkBitmap::InMemory{}), image.HasAlpha};
    kept.Bitmap->Assign(*image.Bitmap);
    FDecodedBytes += size;
    FDecoded.emplace(key, std::move(kept));
  }
  return image;
}

TacSkinSource LoadSkinSource(const std::string& SkinName, const std::string& SkinDirectory, const std::string& AppDir,
                             const TsStoredSkins& InternalSkins) {
  TacSkinSource source;
  source.SkinName = SkinName;
  const std::string directory = GetFullSkinDirectory(SkinDirectory, AppDir);

  source.SkinPath = directory + SkinName + "\\";
  // A folder is chosen only when it holds the options file itself.
  if (FileExists(source.SkinPath + acOptionsFileName)) {
    source.Kind = sskFolder;
    source.Options.LoadFromFile(source.SkinPath + acOptionsFileName, acMaxOptionsBytes);
    source.OptionsName = "the file \"" + source.SkinPath + acOptionsFileName + "\"";
    return source;
  }

  // The same directory as the folder above, so that a relative skin
  // directory finds ".asz" files next to the executable, not the current one.
  const std::string packedFile = directory + SkinName + ".asz";
  if (FileExists(packedFile)) {
    // Read whole, up to acMaxArchiveBytes.
    const std::vector<uint8_t> packed = ReadFileBytes(packedFile, acMaxArchiveBytes);
    source.Convertor = ReadArchive(packed, packedFile, SkinName);
    source.Kind = sskPackedFile;
    source.OptionsName = "the options file of \"" + packedFile + "\"";
    SetOptionsText(source.Options, *source.Convertor->Options);
    return source;
  }

  source.SkinPath.clear();
  // Without stored skins the source stays sskNone with an empty SkinPath.
  if (InternalSkins.empty()) return source;
  // A name matching no stored skin falls back to the first one, whose name then replaces SkinName.
  source.StoredIndex = 0;
  for (size_t i = 0; i < InternalSkins.size(); ++i)
    if (InternalSkins[i]->Name == SkinName) {
      source.StoredIndex = static_cast<int>(i);
      break;
    }
  const TsStoredSkin& stored = *InternalSkins[static_cast<size_t>(source.StoredIndex)];
  source.SkinName = stored.Name;
  // A stored skin without data has nothing to show; say so instead of keeping
  // whatever the previous skin left behind.
  if (stored.PackedData.Size() == 0) throw ESkinFormatError(InternalFormatErrorText(stored.Name));
  source.Convertor = ReadArchive(stored.PackedData.Bytes(), stored.Name, stored.Name);
  source.Kind = sskStored;
  source.OptionsName = "the options file of the stored skin \"" + stored.Name + "\"";
  SetOptionsText(source.Options, *source.Convertor->Options);
  return source;
}

void ExtractByIndex(const TsStoredSkins& InternalSkins, int Index, const std::string& DestDir) {
  const std::string dir = NormalizeDirectory(DestDir);
  // The directory is made before the index is checked, so a bad index still leaves it created.
  if (!ForceDirectories(dir)) {
    ShowErrorBox(dir + " directory creation error.");
    return;
  }
  if (Index < 0 || static_cast<size_t>(Index) >= InternalSkins.size()) {
    ShowErrorBox("Skin does not exists.");
    return;
  }
  const TsStoredSkin& stored = *InternalSkins[static_cast<size_t>(Index)];
  // A stored skin without data is skipped silently.
  if (stored.PackedData.Size() == 0) return;
  try {
    stored.PackedData.SaveToFile(dir + stored.Name + " extracted.asz");
  } catch (const Exception& e) {
    ShowErrorBox(e.what());
  }
}

// Every stored skin with this name is extracted. Duplicates write the same file name, so the last
// one wins, and each match raises its own box when the directory is absent.
void ExtractInternalSkin(const TsStoredSkins& InternalSkins, const std::string& NameOfSkin, const std::string& DestDir) {
  bool found = false;
  for (size_t i = 0; i < InternalSkins.size(); ++i) {
    if (InternalSkins[i]->Name != NameOfSkin) continue;
    found = true;
    if (DirectoryExists(DestDir))
      ExtractByIndex(InternalSkins, static_cast<int>(i), DestDir);
    else
      ShowErrorBox("Directory does not exists.");
  }
  if (!found) ShowErrorBox("Skin does not exists.");
}

void CheckSkinOptions(const TacSkinSource& Source) {
  const auto& unclosed = Source.Options.FirstUnclosedHeader();
  if (!Source.Options.SectionExists(s_GlobalInfo)) {
    // The one header worth naming here is the one that lost its bracket.
    const bool named = unclosed && StartsText(s_GlobalInfo, TrimLeft(std::string_view(unclosed->Text).substr(1)));
    throw Exception(Capitalized(Source.OptionsName) + " holds no skin: it has no [" + s_GlobalInfo + "] section" +
                    (named ? ", and line " + std::to_string(unclosed->Number) + ", " + QuotedLine(*unclosed) +
                                 ", is a section header without its closing bracket"
                           : std::string()) +
                    ".");
  }
  // Reached only when the skin has its GLOBALINFO section; otherwise the exception above already
  // named the line.
  if (unclosed)
    Source.AddWarning("Line " + std::to_string(unclosed->Number) + " of " + Source.OptionsName + ", " +
                      QuotedLine(*unclosed) +
                      ", is a section header without its closing bracket: it starts no section.");
}
