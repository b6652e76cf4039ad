#pragma once
#include <ostream>
#include <string>

// The skins the window pictures are made for, one row each: the name of the
// folder of its golden pictures, and its file in skins/ (empty for the skin
// stored in the window's definition).
struct TacGoldenSkin {
  const char* Name;
  const char* File;
};

inline void PrintTo(const TacGoldenSkin& skin, std::ostream* out) { *out << skin.Name; }

inline constexpr TacGoldenSkin kGoldenSkins[] = {
    {"Orvale", ""},
    {"Nocturne", "Nocturne.asz"},
    {"HighContrast", "HighContrast.asz"},
};

// The path of Skin's file, or empty for the stored skin.
inline std::string GoldenSkinFile(const TacGoldenSkin& Skin) {
  return *Skin.File ? std::string(SKINS_DIR) + "/" + Skin.File : std::string();
}
