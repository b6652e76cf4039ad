#pragma once
#include <functional>

// The system's settings that change how the engine draws: high contrast,
// the animation of client areas and whether keyboard cues always show. They are read once and again only when the
// system announces a change (WM_SETTINGCHANGE), never while painting.
struct TacSystemSettings {
  bool HighContrast = false;
  bool ClientAreaAnimation = true;
  bool KeyboardCues = true;
};

// The settings as last read; the first call reads them.
const TacSystemSettings& SystemSettings();
// Reads every setting again (WM_SETTINGCHANGE does not always name the one
// that changed).
void ReadSystemSettingsAgain();
// Where the high-contrast setting comes from; an empty function restores the
// system's SPI_GETHIGHCONTRAST. Wine keeps no such setting, so tests stand in
// for it here.
void SetHighContrastSource(std::function<bool()> Source);
