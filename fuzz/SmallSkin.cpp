/*
 * Shrinks a skin folder's images and its options' element references by kSmallSkinShrink, so that
 * the references still point inside the shrunk images. SmallSkinOptions rewrites each options line
 * whose value is an element reference and keeps every other line byte for byte. SmallSkinImages
 * decodes each PNG and BMP, keeps every fourth pixel in each direction and re-encodes it in its
 * own format. JPEG files are passed through unchanged.
 */
#include "SmallSkin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/FileUtils.h"
#include "base/StrUtils.h"
#include "skin/ElementReference.h"
#include "skin/ImageDecoders.h"
#include "skin/ImageEncoders.h"

namespace {

// Pads with zeros to Width after clamping to what that width can hold. Digits(-3, 4) gives "0000"
// and Digits(123, 2) gives "99"; any width other than 1 or 2 clamps at 9999.
std::string Digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, std::clamp(value, 0, width == 1 ? 9 : width == 2 ? 99 : 9999));
  return text;
}

// The reference is normalized, then parsed, then written back with the rectangle and margins
// divided by the shrink factor, four digits each. A Left of 130 becomes "0032"; integer division
// drops remainders.
std::string SmallReference(const std::string& value) {
  const TacElementRef r = ParseNormalizedReference(NormalizeElementReference(value));
  std::string text = "&";
  for (const int v : {r.Left, r.Top, r.Right, r.Bottom, r.WL, r.WT, r.WR, r.WB}) text += Digits(v / kSmallSkinShrink, 4);
  return text + Digits(r.ImageCount, 1) + Digits(r.MaskType, 1) + Digits(r.ImgType, 1) + Digits(r.DrawMode, 2) +
         "000000" + r.FileName;
}

// Nearest sampling: pixel (x, y) copies source pixel (4x, 4y), so no colours are blended. A
// 10-pixel-wide image becomes 2 wide; a 3-pixel one still gets 1.
std::unique_ptr<TacWorkBitmap> Shrunk(const TacWorkBitmap& image) {
  auto small = std::make_unique<TacWorkBitmap>(std::max(1, image.Width() / kSmallSkinShrink),
                                               std::max(1, image.Height() / kSmallSkinShrink));
  // Every pixel is one of the image's own, so key pixels stay exact.
  for (int32_t y = 0; y < small->Height(); ++y)
    for (int32_t x = 0; x < small->Width(); ++x)
      small->SetPixel(x, y, image.Pixel(x * kSmallSkinShrink, y * kSmallSkinShrink));
  return small;
}

// 24 bits, bottom-up, as skins' bitmaps are.
std::vector<uint8_t> Bmp(const TacWorkBitmap& image) {
  // BMP rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes and gets a stride
  // of 16.
  const uint32_t stride = (static_cast<uint32_t>(image.Width()) * 3 + 3) & ~3u;
  const uint32_t pixels = stride * static_cast<uint32_t>(image.Height());
  // The 14-byte file header plus the 40-byte info header come before the pixels, and the buffer is
  // zeroed so unset header fields read as 0.
  std::vector<uint8_t> out(54 + pixels, 0);
  const auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put(2, 54 + pixels, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(image.Width()), 4);
  put(22, static_cast<uint32_t>(image.Height()), 4);
  // One plane, 24 bits per pixel; compression stays 0 from the zeroed buffer.
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, pixels, 4);
  for (int32_t y = 0; y < image.Height(); ++y) {
    const uint8_t* src = image.ScanLine(y);
    // Row y of the image lands at row height-1-y of the file, because the BMP is stored bottom-up.
    uint8_t* dst = out.data() + 54 + stride * static_cast<uint32_t>(image.Height() - 1 - y);
    // Each source pixel takes four bytes; only the first three are copied, and the fourth is
    // dropped.
    for (int32_t x = 0; x < image.Width(); ++x) std::memcpy(dst + 3 * x, src + 4 * x, 3);
  }
  return out;
}

}  // namespace

// Lines are cut after each '\n' and keep it, so unchanged lines come out exactly as read.
std::string SmallSkinOptions(const std::string& Options) {
  std::string result;
  size_t start = 0;
  while (start < Options.size()) {
    size_t end = Options.find('\n', start);
    // The last line may have no newline; it then runs to the end of the text.
    end = end == std::string::npos ? Options.size() : end + 1;
    const std::string line = Options.substr(start, end - start);
    start = end;
    const size_t eq = line.find('=');
    // The value is trimmed and upper-cased before it is tested, and a line with no '=' yields an
    // empty value and is copied as it stands.
    const std::string value = eq == std::string::npos ? std::string() : UpperCase(Trim(line.substr(eq + 1)));
    if (value.empty() || !IsElementReference(value)) {
      result += line;
      continue;
    }
    // A rewritten line always ends in a bare "\n", so anything after the reference, such as a
    // "\r", is not kept.
    result += line.substr(0, eq + 1) + SmallReference(value) + "\n";
  }
  return result;
}

std::vector<TacPackEntry> SmallSkinImages(const std::string& Folder) {
  std::vector<TacPackEntry> entries;
  for (const auto& item : std::filesystem::directory_iterator(ToPath(Folder))) {
    const std::string name = FromPath(item.path().filename());
    const std::string upper = UpperCase(name);
    // Extensions are compared in upper case, so ".png" and ".Png" both match.
    const bool png = EndsText(".PNG", upper), bmp = EndsText(".BMP", upper);
    const bool jpeg = EndsText(".JPG", upper) || EndsText(".JPEG", upper);
    if (!png && !bmp && !jpeg) continue;
    std::vector<uint8_t> bytes = ReadFileBytes(FromPath(item.path()));
    if (!jpeg) {
      // PNGs are re-encoded as PNG and BMPs as 24-bit BMP, whatever depth the original had.
      const auto small = Shrunk(*DecodeSkinImage(bytes, name).Bitmap);
      bytes = png ? EncodePng(*small) : Bmp(*small);
    }
    entries.push_back({name, std::move(bytes)});
  }
  return entries;
}
