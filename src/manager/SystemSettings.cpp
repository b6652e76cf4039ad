// The system's settings that change how the engine draws (high contrast, client-area animation,
// keyboard cues), read once and again only when the system announces a change.
#include "manager/SystemSettings.h"

#include <windows.h>

namespace {

std::function<bool()>& HighContrastSource() {
  static std::function<bool()> source;
  return source;
}

bool SystemHighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// Systems without these settings animate and show keyboard cues.
bool SystemClientAreaAnimation() {
  BOOL animation = TRUE;
  return !SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animation, 0) || animation != FALSE;
}

bool SystemKeyboardCues() {
  BOOL cues = TRUE;
  return !SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0) || cues != FALSE;
}

TacSystemSettings Read() {
  return {.HighContrast = HighContrastSource() ? HighContrastSource()() : SystemHighContrast(),
          .ClientAreaAnimation = SystemClientAreaAnimation(),
          .KeyboardCues = SystemKeyboardCues()};
}

TacSystemSettings& Current() {
  static TacSystemSettings settings = Read();
  return settings;
}

}  // namespace

const TacSystemSettings& SystemSettings() { return Current(); }

void ReadSystemSettingsAgain() { Current() = Read(); }

void SetHighContrastSource(std::function<bool()> Source) {
  HighContrastSource() = std::move(Source);
  ReadSystemSettingsAgain();
}
