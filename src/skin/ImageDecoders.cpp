// Skin images decoded into work bitmaps: PNG through libpng, JPEG through libjpeg (damage it can
// draw around becomes a warning), uncompressed BMP by hand, all sizes checked first.
#include "skin/ImageDecoders.h"

#include <cstdio>
#include <cstring>
#include <csetjmp>

#include <png.h>
#ifdef _WIN32
#include <windows.h>
#endif
#include <jpeglib.h>
#include <jerror.h>

#include "base/Exception.h"
#include "base/StrUtils.h"

namespace {

[[noreturn]] void Fail(const std::string& FileName, const std::string& what) {
  throw Exception("The image \"" + FileName + "\" cannot be read: " + what + ".");
}

// Both sides are tested before the product, so width * height is taken only when each side is
// within acMaxImageSide. int64_t holds that product, and JDIMENSION or int32_t sizes widen to it
// without loss.
void CheckSize(int64_t width, int64_t height, const std::string& FileName) {
  if (width <= 0 || height <= 0) Fail(FileName, "it has no pixels");
  if (width > acMaxImageSide || height > acMaxImageSide || width * height > acMaxImagePixels)
    Fail(FileName, "its size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large");
}

// Little-endian reads with no bounds check of their own, so callers check the size first. Example:
// the bytes 0x34, 0x12 give 0x1234.
uint32_t U16(std::span<const uint8_t> d, size_t at) { return d[at] | uint32_t{d[at + 1]} << 8; }
uint32_t U32(std::span<const uint8_t> d, size_t at) { return U16(d, at) | U16(d, at + 2) << 16; }

// libjpeg reports fatal errors through a callback that must not return,
// and damage it can draw around (data cut short) as warnings.
struct JpegError {
  // Must stay the first member. The callbacks reach it through info->err and cast that pointer
  // back to the whole JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  int warningCode;  // the first warning's; 0 when there was none
  char warning[JMSG_LENGTH_MAX];
};

// Must not return. It formats the message, then jumps to the setjmp in DecodeJpegInto, which
// destroys the decompressor and returns false.
void JpegErrorExit(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, error->message);
  std::longjmp(error->jump, 1);
}

// Level -1 is a warning; higher levels are trace messages.
void JpegKeepFirstWarning(j_common_ptr info, int level) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  if (level >= 0 || error->warningCode != 0) return;
  error->warningCode = info->err->msg_code;
  info->err->format_message(info, error->warning);
}

// Runs the whole decode in a frame without C++ objects, so the long jump of
// an error skips no destructor. Returns false with the message filled in.
bool DecodeJpegInto(std::span<const uint8_t> data, TacWorkBitmap& bitmap, JpegError& error, JDIMENSION& width,
                    JDIMENSION& height, bool sizeOnly) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.emit_message = JpegKeepFirstWarning;
  // setjmp returns nonzero when JpegErrorExit jumps back here, which any libjpeg call below may
  // cause.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = 256L * 1024 * 1024;
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  width = info.image_width;
  height = info.image_height;
  // The first pass stops after the header, so the size can be checked before any bitmap is
  // allocated.
  if (sizeOnly) {
    jpeg_destroy_decompress(&info);
    return true;
  }
  // BGRA output fills four bytes per pixel, like the bitmap's rows. The fast DCT and plain
  // upsampling trade some accuracy for speed.
  info.out_color_space = JCS_EXT_BGRA;
  info.dct_method = JDCT_IFAST;
  info.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&info);
  // Writes one scanline per call straight into the bitmap row of the same index. DecodeJpeg sizes
  // the bitmap from the first pass to match.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = bitmap.ScanLine(static_cast<int32_t>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

TacDecodedImage DecodePng(std::span<const uint8_t> data, const std::string& FileName) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
    Fail(FileName, std::string("it is not a valid PNG file (") + image.message + ")");
  // Frees libpng's state on every exit after a successful begin, including the throws of CheckSize
  // and Fail below.
  struct Release {
    png_image& image;
    ~Release() { png_image_free(&image); }
  } release{image};
  CheckSize(image.width, image.height, FileName);
  // Deflate expands at most about 1032:1 and a PNG row needs at least one bit
  // per pixel plus its filter byte: a header that promises more is a lie.
  const int64_t leastRawBytes = int64_t{image.height} * (1 + (int64_t{image.width} + 7) / 8);
  // Example: a 1000 x 1000 header needs at least 1000 * (1 + 125) = 126000 raw bytes. A file of
  // 118 bytes or fewer (1032 * 118 + 4096 = 125872) is therefore rejected before the bitmap is
  // allocated.
  if (leastRawBytes > int64_t{1032} * static_cast<int64_t>(data.size()) + 4096)
    Fail(FileName, "its header promises more pixels than the file holds");
  image.format = PNG_FORMAT_BGRA;
  TacDecodedImage result{std::make_unique<TacWorkBitmap>(static_cast<int32_t>(image.width),
                                                         static_cast<int32_t>(image.height)),
                         true};
  // Writes all rows at once from ScanLine(0) with the bitmap's stride, so it relies on rows being
  // Stride bytes apart, top row first.
  if (!png_image_finish_read(&image, nullptr, result.Bitmap->ScanLine(0), static_cast<png_int_32>(result.Bitmap->Stride()),
                             nullptr))
    Fail(FileName, std::string("its data is damaged (") + image.message + ")");
  return result;
}

TacDecodedImage DecodeJpeg(std::span<const uint8_t> data, const std::string& FileName) {
  // Both passes share this error and it is not reset between them. A warning raised while the
  // first pass reads the header is therefore the one reported.
  JpegError error{};
  JDIMENSION width = 0, height = 0;
  TacWorkBitmap none;
  if (!DecodeJpegInto(data, none, error, width, height, true)) Fail(FileName, error.message);
  CheckSize(width, height, FileName);
  TacDecodedImage result{std::make_unique<TacWorkBitmap>(static_cast<int32_t>(width), static_cast<int32_t>(height)),
                         false};
  if (!DecodeJpegInto(data, *result.Bitmap, error, width, height, false)) Fail(FileName, error.message);
  if (error.warningCode == JWRN_JPEG_EOF)
    result.Warning = "The image \"" + FileName + "\" is cut short: its missing part is drawn grey.";
  else if (error.warningCode != 0)
    result.Warning = "The image \"" + FileName + "\" is damaged (" + error.warning + "): it is drawn as far as it can be read.";
  // The decoder writes opaque pixels; callers treat a JPEG like any image without alpha.
  for (int32_t y = 0; y < result.Bitmap->Height(); ++y) {
    TacPixel* row = result.Bitmap->Row(y);
    // Clears the high byte of each pixel, which holds the opaque alpha of BGRA output on a
    // little-endian machine.
    for (int32_t x = 0; x < result.Bitmap->Width(); ++x) row[x] &= 0x00FFFFFFu;
  }
  return result;
}

TacDecodedImage DecodeBmp(std::span<const uint8_t> data, const std::string& FileName) {
  constexpr size_t kFileHeader = 14;
  // The 14-byte file header and a 40-byte info header must both be present before any field is
  // read.
  if (data.size() < kFileHeader + 40 || data[0] != 'B' || data[1] != 'M') Fail(FileName, "it is not a BMP file");
  const uint32_t offset = U32(data, 10);
  const uint32_t headerSize = U32(data, 14);
  if (headerSize < 40 || kFileHeader + headerSize > data.size()) Fail(FileName, "its header is not supported");
  const auto width = static_cast<int32_t>(U32(data, 18));
  const auto rawHeight = static_cast<int32_t>(U32(data, 22));
  const uint32_t bits = U16(data, 28);
  const uint32_t compression = U32(data, 30);
  if (U16(data, 26) != 1 || (bits != 24 && bits != 32)) Fail(FileName, "only 24- and 32-bit images are supported");
  // Compression 3 means bit fields. For a header of exactly 40 bytes, or of 52 or more, the masks
  // start at byte 54. They must be red FF0000, green FF00 and blue FF, the layout a plain 32-bit
  // row already has.
  if (compression == 3) {
    // Bit fields are accepted in the one layout that matches plain 32-bit pixels.
    const size_t masks = kFileHeader + (headerSize >= 52 ? 40 : headerSize);
    if (bits != 32 || masks + 12 > data.size() || U32(data, masks) != 0xFF0000u || U32(data, masks + 4) != 0xFF00u ||
        U32(data, masks + 8) != 0xFFu)
      Fail(FileName, "its colour masks are not supported");
  } else if (compression != 0) {
    Fail(FileName, "compressed bitmaps are not supported");
  }
  // Negating INT32_MIN would overflow. Any other negative height means the rows are stored
  // top-down.
  if (rawHeight == INT32_MIN) Fail(FileName, "its height is not valid");
  const bool topDown = rawHeight < 0;
  const int32_t height = topDown ? -rawHeight : rawHeight;
  CheckSize(width, height, FileName);
  // Rows are padded to four bytes. For example, 3 pixels at 24 bits give (72 + 31) / 32 * 4 = 12
  // bytes: 9 of data and 3 of padding.
  const int64_t stride = (int64_t{width} * bits + 31) / 32 * 4;
  // Testing offset first keeps data.size() - offset from wrapping, and the product is taken in
  // int64_t.
  if (offset > data.size() || stride * height > static_cast<int64_t>(data.size() - offset))
    Fail(FileName, "its pixel data runs past the end of the file");

  TacDecodedImage result{std::make_unique<TacWorkBitmap>(width, height), bits == 32};
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* src = data.data() + offset + stride * (topDown ? y : height - 1 - y);
    uint8_t* dst = result.Bitmap->ScanLine(y);
    if (bits == 32) {
      std::memcpy(dst, src, static_cast<size_t>(width) * 4);
    } else {
      for (int32_t x = 0; x < width; ++x, src += 3, dst += 4) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        // 24-bit pixels get a zero fourth byte, and the image is flagged as having no alpha.
        dst[3] = 0;
      }
    }
  }
  return result;
}

TacDecodedImage DecodeSkinImage(std::span<const uint8_t> data, const std::string& FileName) {
  // The extension is tested upper-cased, so ".png" also matches, while messages keep the name as
  // given. Any other extension gives an empty bitmap and no error.
  const std::string name = UpperCase(FileName);
  if (EndsText(".PNG", name)) return DecodePng(data, FileName);
  if (EndsText(".JPG", name) || EndsText(".JPEG", name)) return DecodeJpeg(data, FileName);
  if (EndsText(".BMP", name)) return DecodeBmp(data, FileName);
  return {std::make_unique<TacWorkBitmap>(), false};
}
