/*
 * Reads a skin design from INI text and turns each requested value into a typed result. When a
 * value is missing or malformed it throws an Exception that names the section and key. Every typed
 * getter goes through Raw, which checks that the key is present, and then parses the text: colours
 * from hex digits, numbers through TryStrToFloat, and names and whole numbers with further checks
 * on top. OptionValue chooses between the colour form and the whole-number form by a leading '#'.
 * SkinColourValue packs a colour into a decimal with red in the low byte.
 */
#include "Design.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/Exception.h"
#include "base/FileUtils.h"
#include "base/StrUtils.h"

namespace {

// Gives the value of one hex digit in either case, or -1 so that Col can reject the text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Design::Design(std::string_view iniText) { FIni.SetText(iniText); }

// The file's bytes are viewed as characters with no conversion, so the INI reader sees exactly
// what the file holds.
Design Design::FromFile(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return Design(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Presence is checked on its own because ReadString with an empty default would make a missing key
// look like an empty value.
std::string Design::Raw(std::string_view section, std::string_view key) const {
  if (!FIni.ValueExists(section, key))
    throw Exception("Design value [" + std::string(section) + "] " + std::string(key) + " is missing");
  return FIni.ReadString(section, key, "");
}

bool Design::HasSection(std::string_view section) const { return FIni.SectionExists(section); }

// Example: "#336699" gives value 0x336699 and an opaque colour, while "#33669980" gives colour
// 0x336699 with alpha 0x80/255, about 0.502.
Colour Design::Col(std::string_view section, std::string_view key) const {
  const std::string text = Raw(section, key);
  const bool wellFormed = (text.size() == 7 || text.size() == 9) && text[0] == '#';
  uint32_t value = 0;
  // The loop returns only on the last digit. A bad digit breaks out of it, and a wrong length or
  // missing '#' skips it, so both fall through to the throw.
  for (size_t i = 1; wellFormed && i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) break;
    value = value << 4 | static_cast<uint32_t>(digit);
    if (i + 1 == text.size()) {
      if (text.size() == 7) return RgbColour(value);
      return RgbColour(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
    }
  }
  throw Exception("Design value [" + std::string(section) + "] " + std::string(key) + " is not a colour: " + text);
}

float Design::Num(std::string_view section, std::string_view key) const {
  const std::string text = Raw(section, key);
  double value = 0;
  if (!TryStrToFloat(text, value))
    throw Exception("Design value [" + std::string(section) + "] " + std::string(key) + " is not a number: " + text);
  return static_cast<float>(value);
}

std::string Design::Name(std::string_view section, std::string_view key) const {
  const std::string text = Raw(section, key);
  // "Dark Blue" passes. " Dark", an empty value and a 65-character name all fail.
  const bool plain = !text.empty() && text.size() <= 64 && text.front() != ' ' && text.back() != ' ' &&
                     std::all_of(text.begin(), text.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_';
                     });
  if (!plain)
    throw Exception("Design value [" + std::string(section) + "] " + std::string(key) + " is not a plain name: " + text);
  return text;
}

int Design::Whole(std::string_view section, std::string_view key) const {
  const float value = Num(section, key);
  // Rejects fractions such as 2.5 and magnitudes above a million, which keeps the cast to int in
  // range.
  if (value != std::floor(value) || std::fabs(value) > 1e6f)
    throw Exception("Design value [" + std::string(section) + "] " + std::string(key) + " must be a whole number");
  return static_cast<int>(value);
}

std::string Design::OptionValue(std::string_view section, std::string_view key) const {
  // A leading '#' means a colour. Anything else must be whole, so "1.5" throws instead of being
  // written.
  if (Raw(section, key).starts_with('#')) return SkinColourValue(Col(section, key));
  return std::to_string(Whole(section, key));
}

std::string SkinColourValue(Colour c) {
  // Clamps each channel to [0,1] and rounds, so 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
  // Example: R=1, G=0.5, B=0 packs to 0x0080FF, which is written as "33023".
  return std::to_string(byte(c.B) << 16 | byte(c.G) << 8 | byte(c.R));
}
