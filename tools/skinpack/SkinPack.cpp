/*
 * Runs the skinpack commands from an argument list, writing reports to out and problems to err,
 * and returns an exit code: 0 on success, 1 when a std::exception carries a message, 2 on a usage
 * error. SkinPackMain parses the options once with Parse, then dispatches on the first argument to
 * Pack, Unpack, List or Inspect. Pack gathers a folder in a fixed order and writes one archive.
 * Unpack checks every entry name before it creates anything, and through TacUnpackedFiles it
 * removes what it wrote if a later step throws. List and Inspect only read.
 */
#include "SkinPack.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "SkinReport.h"
#include "base/Exception.h"
#include "base/FileUtils.h"
#include "base/StrUtils.h"
#include "skin/PackedSkinWriter.h"
#include "skin/SkinConvertor.h"
#include "skin/SkinLimits.h"

namespace {

// Printed whole to err whenever a UsageError reaches SkinPackMain.
constexpr char kUsage[] =
    "usage: skinpack pack FOLDER OUT.asz [--preview PREVIEW.png]\n"
    "       skinpack unpack IN.asz FOLDER [--preview OUT.png]\n"
    "       skinpack list IN.asz\n"
    "       skinpack inspect SKIN [--ppi N]        (SKIN: a skin folder or an .asz file)\n";

// Thrown for any malformed command line. It carries nothing because SkinPackMain answers every
// such case with the same usage text and exit code 2.
struct UsageError {};

// Splits "--preview FILE" and "--ppi N" off the positional arguments.
struct Arguments {
  std::vector<std::string> positional;
  std::string preview;
  std::string ppi;
};

// Skips args[0], the command word. Each option may appear once and needs a following value, so
// "--preview a --preview b" or a trailing "--ppi" throws UsageError, as does any other word that
// starts with "--". For example, {"pack", "dir", "--preview", "p.png", "out.asz"} gives positional
// {"dir", "out.asz"} and preview "p.png", so options may sit anywhere among the positionals.
Arguments Parse(const std::vector<std::string>& args) {
  Arguments result;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--preview" || args[i] == "--ppi") {
      // Picks the field the option fills, so one branch handles both options.
      std::string& value = args[i] == "--ppi" ? result.ppi : result.preview;
      if (i + 1 >= args.size() || !value.empty()) throw UsageError();
      value = args[++i];
    } else if (args[i].starts_with("--")) {
      throw UsageError();
    } else {
      result.positional.push_back(args[i]);
    }
  }
  return result;
}

// Options.dat first, then every other file in upper-cased name order, so
// that the same folder always gives the same archive.
std::vector<TacPackEntry> CollectFolder(const std::string& folder) {
  if (!DirectoryExists(folder)) throw Exception("\"" + folder + "\" is not a folder.");
  std::vector<std::string> names;
  // Only regular files directly in the folder are taken; subfolders are not walked.
  for (const auto& item : std::filesystem::directory_iterator(ToPath(folder)))
    if (item.is_regular_file()) names.push_back(FromPath(item.path().filename()));
  // Example: "b.png", "Options.dat", "A.bmp" and "a.bmp" sort as Options.dat, A.bmp, a.bmp, b.png.
  // The upper-cased name decides first, and the exact bytes break ties so the order is total.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const bool aOptions = SameText(a, acOptionsFileName), bOptions = SameText(b, acOptionsFileName);
    if (aOptions != bOptions) return aOptions;
    const std::string ua = UpperCase(a), ub = UpperCase(b);
    return ua != ub ? ua < ub : a < b;
  });
  // After the sort, an options file is present exactly when it is first, so this one check catches
  // both an empty folder and a folder without one.
  if (names.empty() || !SameText(names.front(), acOptionsFileName))
    throw Exception("\"" + folder + "\" has no " + acOptionsFileName + ".");
  std::vector<TacPackEntry> entries;
  // Every file is read into memory before anything is packed.
  for (const std::string& name : names) entries.push_back({name, ReadFileBytes(folder + "/" + name)});
  return entries;
}

// Entry names come from the archive: only plain file names may be written.
void CheckEntryName(const std::string& name) {
  // Rejects empty names, "." and "..", slashes of either kind, colons and any control character
  // below space.
  const bool unsafe = name.empty() || name == "." || name == ".." ||
                      std::any_of(name.begin(), name.end(), [](char c) {
                        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < ' ';
                      });
  if (unsafe)
    throw Exception("The packed skin holds an entry named " + QuotedEntryName(name) + ", which is not a plain file name.");
}

// What an unpack wrote, taken back unless it got to the end.
class TacUnpackedFiles {
 public:
  // FMadeFolder is decided here, before Unpack calls ForceDirectories, so it is true only when the
  // folder did not exist yet. Only then is the whole folder removed on failure. A folder that
  // already existed loses just the files recorded in FFiles.
  explicit TacUnpackedFiles(const std::string& folder) : FFolder(ToPath(folder)), FMadeFolder(!DirectoryExists(folder)) {}
  // Removal errors go into ec and are ignored, so cleanup cannot throw from the destructor.
  ~TacUnpackedFiles() {
    if (FDone) return;
    std::error_code ec;
    for (const std::filesystem::path& file : FFiles) std::filesystem::remove(file, ec);
    if (FMadeFolder) std::filesystem::remove_all(FFolder, ec);
  }
  TacUnpackedFiles(const TacUnpackedFiles&) = delete;
  TacUnpackedFiles& operator=(const TacUnpackedFiles&) = delete;

  void Write(const std::string& path, std::span<const uint8_t> bytes) {
    // The path is recorded before the write, so a write that throws partway still has its file
    // removed.
    FFiles.push_back(ToPath(path));
    WriteFileBytes(path, bytes);
  }
  // Must be the last call of a successful unpack; without it the destructor deletes what was
  // written.
  void Done() { FDone = true; }

 private:
  std::filesystem::path FFolder;
  bool FMadeFolder;
  bool FDone = false;
  std::vector<std::filesystem::path> FFiles;
};

const char* TypeName(TacFileType type) {
  switch (type) {
    case ftBmp: return "bmp";
    case ftFont: return "font";
    default: return "other";
  }
}

// Used by List. Unpack parses from bytes instead, because it needs those bytes again for the
// preview.
TacSkinConvertor ReadArchive(const std::string& path) {
  TacSkinConvertor convertor;
  if (!ReadPackedSkinFile(path, convertor)) throw Exception("\"" + path + "\" is not a packed skin.");
  return convertor;
}

// The preview is optional, but a named preview file that reads as empty is refused rather than
// packed as no preview.
int Pack(const Arguments& a, std::ostream& out) {
  if (a.positional.size() != 2) throw UsageError();
  const std::vector<TacPackEntry> entries = CollectFolder(a.positional[0]);
  std::vector<uint8_t> preview;
  if (!a.preview.empty()) preview = ReadFileBytes(a.preview);
  if (!a.preview.empty() && preview.empty()) throw Exception("The preview image \"" + a.preview + "\" is empty.");
  const std::vector<uint8_t> packed = WritePackedSkin(entries, preview);
  WriteFileBytes(a.positional[1], packed);
  out << "packed " << entries.size() << " files into " << a.positional[1] << " (" << packed.size() << " bytes)\n";
  return 0;
}

int Unpack(const Arguments& a, std::ostream& out) {
  if (a.positional.size() != 2) throw UsageError();
  const std::vector<uint8_t> packed = ReadFileBytes(a.positional[0], acMaxArchiveBytes);
  TacSkinConvertor convertor;
  convertor.PackedData = packed;
  if (!ReadPackedSkin(convertor)) throw Exception("\"" + a.positional[0] + "\" is not a packed skin.");
  // Drops the convertor's copy of the archive once it is parsed; the local packed still serves the
  // preview read below.
  convertor.PackedData = {};
  // Every name is checked before the folder is made, so an archive with a bad name leaves nothing
  // on disk.
  for (const TacFileItem& item : convertor.Files) CheckEntryName(item.Name);
  const std::string folder = a.positional[1];
  // Built before ForceDirectories so that it can tell whether the folder existed.
  TacUnpackedFiles written(folder);
  if (!ForceDirectories(folder)) throw Exception("Cannot create the folder \"" + folder + "\".");
  // The options are written under the fixed acOptionsFileName, not a name taken from the archive.
  if (convertor.Options) written.Write(folder + "/" + acOptionsFileName, convertor.Options->Data());
  for (const TacFileItem& item : convertor.Files) written.Write(folder + "/" + item.Name, item.Stream->Data());
  if (!a.preview.empty()) {
    TMemoryStream preview;
    if (!ReadSkinPreview(packed, preview)) throw Exception("\"" + a.positional[0] + "\" has no preview image.");
    written.Write(a.preview, preview.Data());
  }
  written.Done();
  // The count includes the options file when present; the preview is not counted.
  out << "unpacked " << convertor.Files.size() + (convertor.Options ? 1 : 0) << " files into " << folder << "\n";
  return 0;
}

// Prints one tab-separated line per entry, giving name, size and kind with the options first, then
// a final preview line with its size or "none".
int List(const Arguments& a, std::ostream& out) {
  if (a.positional.size() != 1 || !a.preview.empty()) throw UsageError();
  const TacSkinConvertor convertor = ReadArchive(a.positional[0]);
  if (convertor.Options) out << acOptionsFileName << "\t" << convertor.Options->Size() << "\toptions\n";
  for (const TacFileItem& item : convertor.Files)
    out << item.Name << "\t" << item.Stream->Size() << "\t" << TypeName(item.FileType) << "\n";
  TMemoryStream preview;
  if (ReadSkinPreviewFile(a.positional[0], preview))
    out << "preview\t" << preview.Size() << "\tpng\n";
  else
    out << "preview\tnone\n";
  return 0;
}

int Inspect(const Arguments& a, std::ostream& out, std::ostream& err) {
  if (a.positional.size() != 1 || !a.preview.empty()) throw UsageError();
  // Defaults to 96 when --ppi is absent; a given value must parse and lie in 24 to 960.
  int32_t ppi = 96;
  if (!a.ppi.empty() && (!TryStrToInt(a.ppi, ppi) || ppi < 24 || ppi > 960))
    throw Exception("The PPI \"" + a.ppi + "\" is not a number from 24 to 960.");
  InspectSkin(a.positional[0], ppi, out, err);
  return 0;
}

}  // namespace

// args[0] is the command word. Parse runs before the command is matched, so a bad option reports
// usage even under an unknown command.
int SkinPackMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    if (args.empty()) throw UsageError();
    const Arguments parsed = Parse(args);
    if (args[0] == "pack") return Pack(parsed, out);
    if (args[0] == "unpack") return Unpack(parsed, out);
    if (args[0] == "list") return List(parsed, out);
    if (args[0] == "inspect") return Inspect(parsed, out, err);
    throw UsageError();
  } catch (const UsageError&) {
    err << kUsage;
    return 2;
  } catch (const std::exception& e) {
    err << "skinpack: " << e.what() << "\n";
    return 1;
  }
}
