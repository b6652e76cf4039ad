#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One change made to the running window, in the order given.
struct TacViewStep {
  enum class TKind { SwitchSkin, ChangeResolution } Kind;
  std::string Skin;  // SwitchSkin: a skin folder or ".asz" file
  int32_t PPI = 0;   // ChangeResolution
};

// What skinview is asked for: the viewer, or with --snapshot a headless render:
//   skinview SKIN [--ppi N] [--standard]
//   skinview SKIN --ppi N [--switch-to SKIN2] [--then-ppi M] --snapshot OUT.png
// The changes may repeat and come in any order; they are made in that order.
struct TacViewRequest {
  std::string Skin;
  int32_t PPI = 96;
  std::vector<TacViewStep> Steps;
  std::string SnapshotPath;  // empty for the viewer
  bool StandardControls = false;  // the viewer opens the standard controls dialog at once
};

// The resolutions the engine accepts.
constexpr int32_t kLowestPPI = 24, kHighestPPI = 960;

// Throws std::invalid_argument saying what is wrong with the arguments.
TacViewRequest ParseViewRequest(const std::vector<std::string>& Args);
