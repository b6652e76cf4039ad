#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/FileUtils.h"

// The skins that skingen draws and that are committed under skins/: each has
// its design folder NAMEDesign, its folder NAME, NAME.asz and NAME-preview.png.
inline constexpr const char* kGeneratedSkins[] = {"Orvale", "Nocturne", "HighContrast"};

inline std::string SkinDir(const std::string& name) { return std::string(ORVALE_ROOT) + "/" + name; }
inline std::string DesignDir(const std::string& name) { return SkinDir(name) + "Design"; }
inline std::string PreviewPath(const std::string& name) { return SkinDir(name) + "-preview.png"; }
inline std::string ArchivePath(const std::string& name) { return SkinDir(name) + ".asz"; }

// Names the cases of a test over kGeneratedSkins after their skin.
inline std::string SkinCaseName(const testing::TestParamInfo<const char*>& skin) { return skin.param; }

inline std::string OrvaleDesignDir() { return DesignDir("Orvale"); }

inline std::vector<uint8_t> CommittedSkinFile(const std::string& skin, const std::string& name) {
  return ReadFileBytes(SkinDir(skin) + "/" + name);
}
