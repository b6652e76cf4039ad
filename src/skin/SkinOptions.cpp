// Reading skin options through a section's parent chain (PARENTCLASS), cut where it loops or runs
// too deep, and the metrics of GLOBALINFO in the key variant of the wanted scale.
#include "skin/SkinOptions.h"

#include <algorithm>
#include <vector>

#include "base/StrUtils.h"
#include "skin/SkinLimits.h"

namespace {

// The key whose value names the section a section inherits from.
constexpr std::string_view kParentKey = "PARENTCLASS";
// A value of "?" is treated as no value, both for a parent name and for an option.
constexpr std::string_view kMissing = "?";
// Sentinel for an absent metric key. A skin that really writes -99999 reads as if the key were
// missing.
constexpr int32_t kMetricMissing = -99999;

// The scale index is clamped, so an index below 0 takes the first suffix and one past the end
// takes the last.
std::string ScaledKey(std::string_view Key, int ScaleIndex) {
  return std::string(Key) + acScaleSuffixes[std::clamp(ScaleIndex, 0, acScaleCount - 1)];
}

}  // namespace

// FLevels starts with the section itself, then its parents nearest first, so at most
// acMaxParentDepth + 1 levels. A parent that is empty, "?", the current section again, or any name
// already in the chain ends the walk, so A → B → A stops after B. A parent name without a section
// is still pushed; its lookups simply find nothing.
TacSectionChain::TacSectionChain(const TMemIniFile& Options, std::string_view Section) : FOptions(Options) {
  std::vector<std::string_view> names{Section};
  const TMemIniFile::Section* level = Options.FindSection(Section);
  FLevels.push_back(level);
  while (FLevels.size() <= static_cast<size_t>(acMaxParentDepth)) {
    const std::string* parent = Options.FindValue(level, kParentKey);
    if (!parent || parent->empty() || *parent == kMissing || *parent == names.back()) break;
    if (std::find(names.begin(), names.end(), *parent) != names.end()) break;
    names.push_back(*parent);
    level = Options.FindSection(*parent);
    FLevels.push_back(level);
  }
}

// The nearest level holding the key wins. A "?" there passes the search on to the next parent
// instead of ending it.
std::string TacSectionChain::String(std::string_view Key, std::string_view Default) const {
  for (const TMemIniFile::Section* level : FLevels) {
    // A value of "?" is the missing marker itself and counts as missing.
    const std::string* value = FOptions.FindValue(level, Key);
    if (value && *value != kMissing) return *value;
  }
  return std::string(Default);
}

bool TacSectionChain::Boolean(std::string_view Key, bool Default) const {
  // Only the exact texts "TRUE" and "1" are true. Any other present value, such as "true" or
  // "yes", is false rather than Default.
  const std::string value = String(Key, kMissing);
  if (value == kMissing) return Default;
  return value == "TRUE" || value == "1";
}

// -2 marks a key that is absent or not a number. The own section's value is returned even when
// negative. Otherwise the first parent holding the key supplies it, or -1 when no parent does.
// With no parents the value stays -2. Only colour mode turns those negatives into Default; Bound
// only caps from above.
int32_t TacSectionChain::Integer(std::string_view Key, int32_t Default, TacIntReadMode Mode, int32_t Bound) const {
  const auto read = [&](const TMemIniFile::Section* level) {
    const std::string* text = FOptions.FindValue(level, Key);
    return text ? StrToIntDef(*text, -2) : -2;
  };
  // A value in the section itself is taken verbatim.
  int32_t value = read(FLevels.front());
  if (value != -2) return std::min(value, Bound);
  if (FLevels.size() > 1) {
    value = -1;
    for (size_t i = 1; i < FLevels.size(); ++i) {
      const int32_t inherited = read(FLevels[i]);
      if (inherited != -2) {
        value = inherited;
        break;
      }
    }
  }
  // An inherited or missing negative value is no value in colour mode.
  if (Mode == irmColor && value < 0) value = Default;
  return std::min(value, Bound);
}

std::string ReadInheritedString(const TMemIniFile& Options, std::string_view Section, std::string_view Key,
                                std::string_view Default) {
  return TacSectionChain(Options, Section).String(Key, Default);
}

bool ReadInheritedBoolean(const TMemIniFile& Options, std::string_view Section, std::string_view Key, bool Default) {
  return TacSectionChain(Options, Section).Boolean(Key, Default);
}

int32_t ReadInheritedInteger(const TMemIniFile& Options, std::string_view Section, std::string_view Key,
                             int32_t Default, TacIntReadMode Mode, int32_t Bound) {
  return TacSectionChain(Options, Section).Integer(Key, Default, Mode, Bound);
}

// Maps PPI to a scale index: 96 gives 0, 120 gives 1, 144 gives 2, 192 gives 3.
int ScaleIndexOfPPI(int PPI) {
  if (PPI <= 110) return 0;
  if (PPI <= 134) return 1;
  return PPI <= 170 ? 2 : 3;
}

// With Scale and a positive MaskDivPPI, the variant for the mask's own PPI is rescaled to
// Context.PPI; e.g. 10 written for 144 becomes 10·96/144 ≈ 7 at 96. Failing that, the plain key
// (or Default) is scaled from 96. Otherwise the context's variant is used as written, shrunk only
// for a CustomPPI below 96. At scale index 0 a missing variant gives Default without reading the
// plain key.
int32_t ReadScaledMetric(const TMemIniFile& Options, const TacScaleContext& Context, std::string_view Key,
                         int32_t Default, bool Scale, std::optional<int> MaskDivPPI) {
  constexpr std::string_view kGlobal = "GLOBALINFO";
  // A value written in the skin is limited to its key's range before it is scaled.
  const auto read = [&](const std::string& key, int32_t def) {
    const int32_t value = Options.ReadInteger(kGlobal, key, kMetricMissing);
    // The range is looked up by the unsuffixed Key, so every variant of a metric shares one limit.
    return value == kMetricMissing ? def : LimitSkinValue(Key, value);
  };
  if (Scale && MaskDivPPI && *MaskDivPPI > 0) {
    const int32_t own = read(ScaledKey(Key, ScaleIndexOfPPI(*MaskDivPPI)), kMetricMissing);
    if (own != kMetricMissing) return MulDivRounded(own, Context.PPI, *MaskDivPPI);
    return MulDivRounded(read(std::string(Key), Default), Context.PPI, 96);
  }
  const int32_t value = read(ScaledKey(Key, Context.ScaleIndex), kMetricMissing);
  if (value != kMetricMissing) {
    if (Context.CustomPPI > 0 && Context.CustomPPI < 96) return MulDivRounded(value, Context.CustomPPI, 96);
    return value;
  }
  if (Context.ScaleIndex <= 0) return Default;
  const int32_t plain = read(std::string(Key), Default);
  return Scale ? MulDivRounded(plain, Context.PPI, 96) : plain;
}
