#include "DialogTemplateAt.h"

#include <cstring>
#include <optional>

#include "framework/SystemMetrics.h"

namespace {

constexpr int32_t kLowestPPI = 24, kHighestPPI = 960;
constexpr WORD kExtendedSignature = 0xFFFF;
// dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y, cx, cy.
constexpr size_t kFixedWords = 13;
constexpr size_t kStyleWord = 6;

// Words of a template, read with every index checked.
class TacTemplateWords {
 public:
  explicit TacTemplateWords(const std::vector<BYTE>& Bytes) : FBytes(Bytes) {}
  std::optional<WORD> At(size_t Index) const {
    if (Index >= FBytes.size() / 2) return std::nullopt;
    WORD word = 0;
    std::memcpy(&word, FBytes.data() + Index * 2, sizeof word);
    return word;
  }
  // The index after a zero-ended string starting at Index.
  std::optional<size_t> AfterString(size_t Index) const {
    for (std::optional<WORD> word = At(Index); word; word = At(++Index))
      if (*word == 0) return Index + 1;
    return std::nullopt;
  }
  // The index after a menu or class field: none, an ordinal, or a name.
  std::optional<size_t> AfterNameOrOrdinal(size_t Index) const {
    const std::optional<WORD> first = At(Index);
    if (!first) return std::nullopt;
    if (*first == 0) return Index + 1;
    if (*first == 0xFFFF) return Index + 2;
    return AfterString(Index);
  }

 private:
  const std::vector<BYTE>& FBytes;
};

// Where the font's point size stands, past the menu, the class and the title.
std::optional<size_t> PointSizeIndex(const std::vector<BYTE>& Bytes) {
  const TacTemplateWords words(Bytes);
  const std::optional<WORD> signature = words.At(1), styleLow = words.At(kStyleWord);
  if (signature != kExtendedSignature || !styleLow || !(*styleLow & DS_SETFONT)) return std::nullopt;
  std::optional<size_t> index = words.AfterNameOrOrdinal(kFixedWords);
  if (index) index = words.AfterNameOrOrdinal(*index);
  if (index) index = words.AfterString(*index);
  if (!index || !words.At(*index)) return std::nullopt;
  return index;
}

}  // namespace

std::vector<BYTE> DialogTemplateAt(HMODULE Module, WORD Id, int32_t PPI) {
  if (PPI < kLowestPPI || PPI > kHighestPPI) return {};
  const HRSRC resource = FindResourceW(Module, MAKEINTRESOURCEW(Id), RT_DIALOG);
  const HGLOBAL loaded = resource ? LoadResource(Module, resource) : nullptr;
  const auto* data = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
  if (!data) return {};
  std::vector<BYTE> bytes(data, data + SizeofResource(Module, resource));
  const std::optional<size_t> index = PointSizeIndex(bytes);
  if (!index) return {};
  WORD points = 0;
  std::memcpy(&points, bytes.data() + *index * 2, sizeof points);
  // A WORD times at most 960 cannot overflow; the result must fit a WORD again.
  const int scaled = MulDiv(points, PPI, ScreenPPI());
  if (scaled <= 0 || scaled > 0xFFFF) return {};
  points = static_cast<WORD>(scaled);
  std::memcpy(bytes.data() + *index * 2, &points, sizeof points);
  return bytes;
}
