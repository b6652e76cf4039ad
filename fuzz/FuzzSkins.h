#pragma once
#include <cstddef>
#include <cstdint>

// The skins of skins/ that the whole-skin target loads its images from and
// whose options, whole and damaged, seed its corpus. A new skin is one line.
inline constexpr const char* kFuzzSkins[] = {
    "Orvale",
    "Nocturne",
    "HighContrast",
};
inline constexpr size_t kFuzzSkinCount = sizeof(kFuzzSkins) / sizeof(kFuzzSkins[0]);

// The first byte of a whole-skin input: the resolution (96, 120, 144 or 192
// PPI) in its low two bits, the skin above them; the options text follows.
inline constexpr int32_t kFuzzPPIs[] = {96, 120, 144, 192};
inline constexpr uint8_t FuzzSkinHeader(size_t Skin, size_t Resolution) {
  return static_cast<uint8_t>(Skin << 2 | (Resolution & 3));
}
