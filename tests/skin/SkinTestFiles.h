#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ErrorBox.h"
#include "skin/ImageEncoders.h"

// A fresh directory under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory as the engine writes it, with a trailing separator.
  const std::string& Path() const { return FPath; }
  void WriteFile(const std::string& relative, const std::string& text) const;
  void WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) const;

 private:
  std::filesystem::path FRoot;
  std::string FPath;
};

// Records error boxes instead of showing them, for the lifetime of the object.
class ErrorBoxRecorder {
 public:
  ErrorBoxRecorder();
  ~ErrorBoxRecorder();
  std::vector<std::string> Texts;
  std::vector<TacBoxKind> Kinds;

 private:
  TacErrorBoxProc FPrevious;
};

std::vector<uint8_t> Bytes(const std::string& text);

// A JPEG file of one colour (red 200, green 100, blue 50).
std::vector<uint8_t> EncodeJpeg(int width, int height);

// Every pixel of the bitmap, row after row: two bitmaps compare equal when these do.
std::vector<TacPixel> AllPixels(const TacWorkBitmap& image);
