/*
 * Helpers shared by the skin tests. TempDir makes a uniquely named directory and removes it with
 * everything under it. ErrorBoxRecorder installs a recording box handler and restores the previous
 * one when destroyed. EncodeJpeg compresses a one-colour image in memory with libjpeg, and
 * AllPixels flattens a bitmap row by row.
 */
#include "SkinTestFiles.h"

#include <cstdio>
#include <cstdlib>
#ifdef _WIN32
#include <windows.h>
#endif
#include <jpeglib.h>

#include <random>

#include "base/FileUtils.h"

TempDir::TempDir() {
  std::random_device random;
  // Two random numbers in the name make a clash with another test run unlikely.
  FRoot = std::filesystem::temp_directory_path() / ("acs-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(FRoot);
  FPath = FromPath(FRoot) + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing in the destructor.
  std::filesystem::remove_all(FRoot, ec);
}

void TempDir::WriteFile(const std::string& relative, const std::string& text) const {
  WriteFile(relative, Bytes(text));
}

void TempDir::WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  // relative may name subfolders, so parent directories are created first.
  const std::filesystem::path path = ToPath(FPath + relative);
  std::filesystem::create_directories(path.parent_path());
  WriteFileBytes(FromPath(path), bytes);
}

ErrorBoxRecorder::ErrorBoxRecorder() {
  // The previous handler is kept, and the destructor restores it, so recorders must end in reverse
  // order of creation.
  FPrevious = SetErrorBoxProc([this](const std::string& text, TacBoxKind kind) {
    Texts.push_back(text);
    Kinds.push_back(kind);
  });
}

ErrorBoxRecorder::~ErrorBoxRecorder() { SetErrorBoxProc(FPrevious); }

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> EncodeJpeg(int width, int height) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  // libjpeg allocates buffer and sets size. The bytes are copied out before std::free releases it.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (size_t i = 0; i < row.size(); i += 3) {
    row[i] = 200;  // red
    row[i + 1] = 100;
    row[i + 2] = 50;
  }
  // The same row is written for every scanline, giving one flat colour.
  while (info.next_scanline < info.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

std::vector<TacPixel> AllPixels(const TacWorkBitmap& image) {
  std::vector<TacPixel> pixels;
  pixels.reserve(static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()));
  for (int32_t y = 0; y < image.Height(); ++y) pixels.insert(pixels.end(), image.Row(y), image.Row(y) + image.Width());
  return pixels;
}
