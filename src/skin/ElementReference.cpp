// Element image references in skin options: every written form ("!", "@", "^", "~", a bare file
// name) made into the fixed-width "&" form, and that form's fields read back.
#include "skin/ElementReference.h"

#include <algorithm>
#include <vector>

namespace {

// Normalized fills positions 0 to 43 before the name: "&", eight four-digit numbers (1-32), count
// (33), mask type (34), image type (35), a two-digit draw mode (36-37) and six zero digits
// (38-43).
constexpr size_t kFileNamePosition = 44;  // 0-based start of the file name

// Callers pass a non-empty value. Each separator starts a field and empty fields keep their place:
// "^10^^30" gives "10", "", "30". A lone separator gives one empty field, so fields[0] always
// exists.
std::vector<std::string_view> SplitFields(std::string_view value) {
  // The first character names the form and separates the fields.
  std::vector<std::string_view> fields;
  const char separator = value.front();
  size_t start = 1;
  for (;;) {
    const size_t next = value.find(separator, start);
    fields.push_back(value.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start));
    if (next == std::string_view::npos) break;
    start = next + 1;
  }
  return fields;
}

// Reads leading digits only: "12PX" gives 12, while "", "-5" and "X" give 0. Capping at 99999999
// keeps value * 10 + 9 below the int maximum, so a long digit run saturates.
int ToInt(std::string_view field) {
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') break;
    value = std::min(value * 10 + (c - '0'), 99999999);
  }
  return value;
}

int Field(const std::vector<std::string_view>& fields, size_t i) { return i < fields.size() ? ToInt(fields[i]) : 0; }

// Clamps to what the width can hold and pads with zeros, so no field changes width. At width 4, 7
// gives "0007", 12345 gives "9999" and -3 gives "0000".
void AppendDigits(std::string& out, int value, int width) {
  int limit = 1;
  for (int i = 0; i < width; ++i) limit *= 10;
  const std::string digits = std::to_string(std::clamp(value, 0, limit - 1));
  out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}

std::string Normalized(int l, int t, int r, int b, int wl, int wt, int wr, int wb, int count, int maskType,
                       int imgType, int drawMode, std::string_view fileName) {
  std::string out = "&";
  out.reserve(kFileNamePosition + fileName.size());
  for (const int field : {l, t, r, b, wl, wt, wr, wb}) AppendDigits(out, field, 4);
  AppendDigits(out, count, 1);
  AppendDigits(out, maskType, 1);
  AppendDigits(out, std::min(imgType, 4), 1);
  AppendDigits(out, drawMode, 2);
  out += "000000";
  out += fileName;
  return out;
}

std::string TooShort(int imgType, std::string_view fileName) {
  return Normalized(0, 0, 0, 0, 0, 0, 0, 0, 3, 0, imgType, 1, fileName);
}

// The "^" form holds left, top, right, bottom, four margins, count, mask type, draw mode and an
// optional uniform margin. The result has no file name.
std::string FromBorder(std::string_view value) {
  const auto f = SplitFields(value);
  const int l = Field(f, 0), t = Field(f, 1), r = Field(f, 2), b = Field(f, 3);
  int wl = Field(f, 4), wt = Field(f, 5), wr = Field(f, 6), wb = Field(f, 7);
  const int count = Field(f, 8), maskType = Field(f, 9), drawMode = Field(f, 10);
  // A trailing uniform margin fills all four margins when none is written;
  // a zero one asks for margins from the middle of the frame.
  if (f.size() > 11 && wl == 0 && wt == 0 && wr == 0 && wb == 0) {
    const int uniform = Field(f, 11);
    if (uniform != 0) {
      wl = wt = wr = wb = uniform;
    } else {
      // Example: l 0, r 90 and count 3 give frames 30 wide, so wl = wr = 14. t 0, b 40 and mask
      // type 1 give rows 20 high, so wt = wb = 9. A zero count gives margins of 0, and a mask type
      // from ToInt is never negative, so no divisor is 0.
      const int frameWidth = count > 0 ? (r - l) / count : 0;
      const int rowHeight = (b - t) / (maskType + 1);
      wl = wr = std::max(0, (frameWidth - 1) / 2);
      wt = wb = std::max(0, (rowHeight - 1) / 2);
    }
  }
  return Normalized(l, t, r, b, wl, wt, wr, wb, count, maskType, itisaBorder, drawMode, {});
}

// The "!" form holds the file name, count, mask type, image type, four numbers read according to
// the type, and then the draw mode in field 8.
std::string FromFile(std::string_view value) {
  const auto f = SplitFields(value);
  const std::string_view file = f[0];
  const int count = Field(f, 1), maskType = Field(f, 2), imgType = std::min(Field(f, 3), 4);
  const int drawMode = Field(f, 8);
  switch (imgType) {
    case itisaBorder:
      return Normalized(0, 0, 0, 0, Field(f, 4), Field(f, 5), Field(f, 6), Field(f, 7), count, maskType, imgType,
                        drawMode, file);
    case itisaTexture:
      return Normalized(0, 0, 0, 0, 0, 0, 0, 0, count, maskType, imgType, drawMode, file);
    case itisaGlow:
      if (f.size() < 5) return Normalized(0, 0, 0, 0, 0, 0, 0, 0, 1, 0, imgType, 0, file);
      return Normalized(0, 0, 0, 0, Field(f, 4), Field(f, 5), Field(f, 6), Field(f, 7), count, maskType, imgType,
                        drawMode, file);
    default:  // glyphs: the four numbers after the type are a source rectangle
      if (f.size() < 5) return Normalized(0, 0, 0, 0, 0, 0, 0, 0, count, maskType, imgType, drawMode, file);
      return Normalized(Field(f, 4), Field(f, 5), Field(f, 6), Field(f, 7), 0, 0, 0, 0, count, maskType, imgType,
                        drawMode, file);
  }
}

}  // namespace

// The tests are case-sensitive, hence the upper-cased input. A bare name counts only when it
// contains ".JPG" or ".BMP".
bool IsElementReference(std::string_view Value) {
  if (Value.empty()) return false;
  const char first = Value.front();
  return first == '!' || first == '&' || first == '@' || first == '^' || first == '~' ||
         Value.find(".JPG") != std::string_view::npos || Value.find(".BMP") != std::string_view::npos;
}

std::string NormalizeElementReference(std::string_view Value) {
  if (Value.empty()) return TooShort(itisaTexture, {});
  const char form = Value.front();
  // An "&" value is returned without checking its fields.
  if (form == '&') return std::string(Value);
  // Besides a bare name, only "!" keeps text here, as its file name. At this length its field 3
  // never exists, so its type is 0, a border.
  if (Value.size() <= 3) {
    switch (form) {
      case '@': return TooShort(itisaGlyph, {});
      case '^': return TooShort(itisaBorder, {});
      case '~': return TooShort(itisaTexture, {});
      case '!': {
        const auto f = SplitFields(Value);
        return TooShort(std::min(Field(f, 3), 4), f[0]);
      }
      default: return TooShort(itisaTexture, Value);
    }
  }
  switch (form) {
    case '@': {
      const auto f = SplitFields(Value);
      return Normalized(Field(f, 0), Field(f, 1), Field(f, 2), Field(f, 3), 0, 0, 0, 0, Field(f, 4), Field(f, 5),
                        itisaGlyph, 0, {});
    }
    case '^': return FromBorder(Value);
    // Texture form: rectangle, draw mode (field 4), mask type (field 5) and an optional file
    // (field 6). The count is always 1.
    case '~': {
      const auto f = SplitFields(Value);
      return Normalized(Field(f, 0), Field(f, 1), Field(f, 2), Field(f, 3), 0, 0, 0, 0, 1, Field(f, 5), itisaTexture,
                        Field(f, 4), f.size() > 6 ? f[6] : std::string_view());
    }
    case '!': return FromFile(Value);
    default: return Normalized(0, 0, 0, 0, 0, 0, 0, 0, 1, 0, itisaTexture, 0, Value);
  }
}

// Fixed positions also cope with an "&" value passed through unchecked. A position past the end
// reads 0, and a field cut short reads its remaining digits.
TacElementRef ParseNormalizedReference(std::string_view Normalized) {
  const auto number = [&](size_t position, size_t width) {
    return position < Normalized.size() ? ToInt(Normalized.substr(position, width)) : 0;
  };
  TacElementRef ref;
  ref.Left = number(1, 4);
  ref.Top = number(5, 4);
  ref.Right = number(9, 4);
  ref.Bottom = number(13, 4);
  ref.WL = number(17, 4);
  ref.WT = number(21, 4);
  ref.WR = number(25, 4);
  ref.WB = number(29, 4);
  ref.ImageCount = number(33, 1);
  ref.MaskType = number(34, 1);
  ref.ImgType = std::min(number(35, 1), 4);
  ref.DrawMode = number(36, 2);
  if (Normalized.size() > kFileNamePosition) ref.FileName = std::string(Normalized.substr(kFileNamePosition));
  return ref;
}
