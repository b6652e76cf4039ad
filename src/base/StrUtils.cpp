// Text helpers: ASCII case-insensitive comparison, trimming, integers (also "$" hexadecimal) and
// numbers read whatever the locale, UTF-16 text made UTF-8, captions without their access keys.
#include "base/StrUtils.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace {
// Only ASCII letters change; bytes of UTF-8 sequences stay as they are, so letters outside ASCII
// match only byte for byte.
char UpChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// The unsigned cast keeps bytes 0x80 and above, which are negative where char is signed, from
// counting as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::string UpperCase(std::string_view s) {
  std::string result(s);
  for (char& c : result) c = UpChar(c);
  return result;
}

bool SameText(std::string_view a, std::string_view b) {
  // Strings of different lengths are rejected before any character is compared.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpChar(a[i]) != UpChar(b[i])) return false;
  return true;
}

bool StartsText(std::string_view prefix, std::string_view s) {
  // The prefix comes first in the arguments: StartsText("ab", "ABC") is true.
  return s.size() >= prefix.size() && SameText(prefix, s.substr(0, prefix.size()));
}

bool EndsText(std::string_view suffix, std::string_view s) {
  return s.size() >= suffix.size() && SameText(suffix, s.substr(s.size() - suffix.size()));
}

std::string_view TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return s.substr(i);
}

std::string_view TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return s.substr(0, n);
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

namespace {
// An optional sign, then decimal digits, or hexadecimal ones after "$" or
// "0x"/"0X"; false when anything else is there or the digits exceed 64 bits.
bool ParseInteger(std::string_view s, bool& negative, uint64_t& magnitude, bool& hex) {
  negative = false;
  // The sign comes before the hexadecimal prefix: "-$10" is negative with magnitude 16.
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  hex = false;
  if (!s.empty() && s[0] == '$') {
    hex = true;
    s.remove_prefix(1);
  } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    hex = true;
    s.remove_prefix(2);
  }
  // A bare sign or prefix, such as "-" or "$", has no digits and fails.
  if (s.empty()) return false;
  // from_chars reports magnitudes above 64 bits as out of range, and the end check rejects
  // trailing text such as "12px".
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, hex ? 16 : 10);
  return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

bool TryStrToInt(std::string_view s, int32_t& value) {
  bool negative = false, hex = false;
  uint64_t magnitude = 0;
  if (!ParseInteger(s, negative, magnitude, hex)) return false;
  // Hexadecimal is taken as the 32-bit pattern. "$FFFFFFFF" gives -1, "-$1" gives 0u - 1, also -1,
  // and "$80000000" gives INT32_MIN.
  if (hex) {
    if (magnitude > 0xFFFFFFFFull) return false;
    const auto bits = static_cast<uint32_t>(magnitude);
    value = static_cast<int32_t>(negative ? 0u - bits : bits);
    return true;
  }
  // The decimal range is asymmetric: "-2147483648" fits, "2147483648" does not.
  const uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
  if (magnitude > limit) return false;
  // Negating in 64 bits lets the magnitude 2147483648 become INT32_MIN without overflowing int32.
  value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
  return true;
}

bool TryStrToInt64(std::string_view s, int64_t& value) {
  bool negative = false, hex = false;
  uint64_t magnitude = 0;
  if (!ParseInteger(s, negative, magnitude, hex)) return false;
  if (!hex && magnitude > (negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull)) return false;
  // Unsigned negation wraps, so "-9223372036854775808" gives INT64_MIN, and hexadecimal patterns
  // map straight onto the 64 bits.
  value = static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
  return true;
}

int32_t StrToIntDef(std::string_view s, int32_t def) {
  int32_t v = 0;
  return TryStrToInt(s, v) ? v : def;
}

bool TryStrToFloat(std::string_view s, double& value) {
  // from_chars accepts a leading "-" but not "+", so "+" is stripped here. Leading blanks are not
  // accepted, so " 1.5" fails.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // The whole text must be consumed ("1.5x" fails), and value is written only on success.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  value = v;
  return true;
}

namespace {
// The code point takes one to four bytes by its range: U+00E9 becomes C3 A9, and U+20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

std::string TextOfBytes(std::string_view bytes) {
  // The UTF-8 mark is tested first and simply dropped.
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  const bool little = bytes.starts_with("\xFF\xFE"), big = bytes.starts_with("\xFE\xFF");
  if (!little && !big) return std::string(bytes);
  constexpr uint32_t kReplacement = 0xFFFD;
  // The unit is taken from its two bytes in the order the mark chose.
  const auto unit = [&](size_t i) {
    const auto lo = static_cast<uint8_t>(bytes[little ? i : i + 1]), hi = static_cast<uint8_t>(bytes[little ? i + 1 : i]);
    return static_cast<uint32_t>(lo | hi << 8);
  };
  std::string out;
  out.reserve(bytes.size() / 2);
  // Reading starts after the two-byte mark; a final odd byte has no partner and is dropped by the
  // i + 1 bound.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const uint32_t u = unit(i);
    // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600. The i + 3 bound makes sure the second unit is complete.
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
      i += 2;
    } else {
      // A surrogate left unpaired, high or low, becomes U+FFFD.
      AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? kReplacement : u);
    }
  }
  return out;
}

std::string WithoutAccessKeys(std::string_view Caption) {
  std::string shown;
  shown.reserve(Caption.size());
  for (size_t i = 0; i < Caption.size(); ++i) {
    // The "&" is skipped and the character after it is copied as it is: "&File" gives "File",
    // "a&&&b" gives "a&b", and a final "&" is dropped.
    if (Caption[i] == '&' && ++i == Caption.size()) break;
    shown += Caption[i];
  }
  return shown;
}

int32_t MulDivRounded(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  // Both operands are 32-bit, so their 64-bit product cannot overflow.
  const int64_t product = static_cast<int64_t>(a) * b;
  int64_t q = product / c;
  const int64_t r = product % c;
  // Round half away from zero, like the system's MulDiv.
  if (2 * std::llabs(r) >= std::llabs(static_cast<int64_t>(c))) q += ((product < 0) != (c < 0)) ? -1 : 1;
  // A quotient outside int32, such as 2147483647 * 2 / 1, gives -1.
  if (q > std::numeric_limits<int32_t>::max() || q < std::numeric_limits<int32_t>::min()) return -1;
  return static_cast<int32_t>(q);
}
