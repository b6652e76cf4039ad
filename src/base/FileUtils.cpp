// Paths and whole files: UTF-8 paths made into the system's, files read and written in one go
// with errors that name the file and the reason, and the executable's directory.
#include "base/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "base/Exception.h"
#ifdef _WIN32
#include <windows.h>

#include "base/StrUtils.h"
#endif

// On Windows the UTF-8 text is widened so that names outside ASCII reach the wide file API intact;
// elsewhere each backslash becomes a slash, so "skins\\main.ini" opens "skins/main.ini".
std::filesystem::path ToPath(const std::string& path) {
#ifdef _WIN32
  return std::filesystem::path(Utf8ToWide(path));
#else
  std::string native = path;
  for (char& c : native)
    if (c == '\\') c = '/';
  return std::filesystem::path(native);
#endif
}

std::string FromPath(const std::filesystem::path& path) {
#ifdef _WIN32
  return WideToUtf8(path.wstring());
#else
  return path.string();
#endif
}

// The error_code overload keeps a missing or unreadable path from throwing: it simply gives false,
// and an empty string gives false without asking the file system.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(ToPath(path), ec);
}

bool DirectoryExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(ToPath(path), ec);
}

// The result comes from looking again after create_directories, not from its error code, so a path
// that names an existing file still gives false.
bool ForceDirectories(const std::string& path) {
  if (DirectoryExists(path)) return true;
  std::error_code ec;
  std::filesystem::create_directories(ToPath(path), ec);
  return DirectoryExists(path);
}

std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t MaxBytes) {
  const std::filesystem::path native = ToPath(path);
  std::error_code ec;
  // Status with an error code never throws; a missing path comes back as "not found" and falls
  // through to the checks below in order.
  const std::filesystem::file_status status = std::filesystem::status(native, ec);
  if (std::filesystem::is_directory(status))
    throw Exception("Cannot read file \"" + path + "\": it is a folder, not a file.");
  // A device opens like a file, also one that the system does not list
  // (NUL or CON on Windows): only what is listed as a regular file is read.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw Exception("Cannot read file \"" + path + "\": it is not a regular file.");
  // A missing path, or one whose status could not be read, reaches here and is reported with the
  // system's "no such file" text.
  if (!std::filesystem::is_regular_file(status))
    throw Exception("Cannot open file \"" + path + "\": " + std::generic_category().message(ENOENT) + ".");
  std::ifstream in(native, std::ios::binary);
  if (!in) throw Exception("Cannot open file \"" + path + "\": " + std::strerror(errno) + ".");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // tellg gives -1 when the stream cannot seek.
  if (size < 0) throw Exception("Cannot read file \"" + path + "\".");
  // The size is checked before anything is allocated: a 10-byte file read with MaxBytes 8 throws
  // "it holds 10 bytes, more than the 8 it may have".
  if (static_cast<uint64_t>(size) > MaxBytes)
    throw Exception("Cannot read file \"" + path + "\": it holds " + std::to_string(size) + " bytes, more than the " +
                    std::to_string(MaxBytes) + " it may have.");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // An empty file gives an empty vector, and the read is skipped.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    throw Exception("Cannot read file \"" + path + "\".");
  return bytes;
}

void WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(ToPath(path), std::ios::binary | std::ios::trunc);
  if (!out) throw Exception("Cannot create file \"" + path + "\": " + std::strerror(errno) + ".");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only at the flush still shows in the stream
  // state checked next.
  out.close();
  if (!out) throw Exception("Cannot write file \"" + path + "\".");
}

std::string ApplicationDirectory() {
#ifdef _WIN32
  std::wstring buffer(MAX_PATH, L'\0');
  // GetModuleFileNameW answers the buffer size when the name was cut short, so the buffer doubles
  // until the answer is smaller than the buffer.
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  std::string exe = WideToUtf8(buffer);
  // The trailing separator is kept: "C:\\App\\app.exe" gives "C:\\App\\".
  return exe.substr(0, exe.find_last_of("\\/") + 1);
#else
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the current directory "./" is answered instead.
  return ec ? std::string("./") : exe.parent_path().string() + "/";
#endif
}
