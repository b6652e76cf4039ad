// The system's accessibility settings: high contrast swaps the program's
// skin for the high-contrast one (or the system's look), reduced motion
// keeps things from moving.
#include "base/FileUtils.h"
#include "manager/SkinManager.h"
#include "manager/SystemSettings.h"
#include "skin/SkinConvertor.h"

bool TsSkinManager::AnimationsAllowed() const {
  return FEffects.AllowAnimation && SystemSettings().ClientAreaAnimation;
}

void TsSkinManager::SystemSettingsChanged() {
  ReadSystemSettingsAgain();
  FollowHighContrast();
}

bool TsSkinManager::SkinPresent(const std::string& Name) const {
  if (Name.empty()) return false;
  const std::string directory = GetFullSkinDirectory();
  if (FileExists(directory + Name + "\\" + acOptionsFileName) || FileExists(directory + Name + ".asz")) return true;
  for (const auto& stored : FInternalSkins.Skins())
    if (stored->Name == Name) return true;
  return false;
}

void TsSkinManager::FollowHighContrast() {
  if (!IsDefault() || Designing() || Loading()) return;
  if (!SystemSettings().HighContrast) {
    if (FHighContrastLook != TacHighContrastLook::hclNone) LeaveHighContrast();
  } else if (FHighContrastLook == TacHighContrastLook::hclNone) {
    EnterHighContrast();
  } else if (FHighContrastLook == TacHighContrastLook::hclSystem && SkinPresent(FOptions.HighContrastSkin)) {
    // The skin directory changed and holds the high-contrast skin now.
    if (!ShowHighContrastSkin()) ChangeActive(false);
  }
}

void TsSkinManager::EnterHighContrast() {
  // A program that shows no skin has the system's look already.
  if (!FActive || FSkinName.empty()) return;
  FUserLook = {.Active = FActive,
               .SkinName = FSkinName,
               .Brightness = FBrightness,
               .HueOffset = FHueOffset,
               .Saturation = FSaturation};
  if (SkinPresent(FOptions.HighContrastSkin) && ShowHighContrastSkin()) return;
  FHighContrastLook = TacHighContrastLook::hclSystem;
  if (GlobalHookInstalled) {
    ChangeActive(false);
    return;
  }
  // Nothing heard of the skin yet: it is let go of without a word.
  FActive = false;
  ClearSkinData();
  UpdateCommonDlgs();
}

bool TsSkinManager::ShowHighContrastSkin() {
  const std::string name = FOptions.HighContrastSkin;
  FHighContrastLook = TacHighContrastLook::hclSkin;
  // The high-contrast skin shows its own colours.
  FBrightness = FHueOffset = FSaturation = 0;
  if (FActive) {
    SelectSkin(name);
  } else {
    FSkinName = name;
    ChangeActive(true);
  }
  if (FLoader.HasSections() && FSkinName == name) return true;
  // A damaged high-contrast skin was refused with its error: the system's
  // look is the one left that keeps the contrast.
  FHighContrastLook = TacHighContrastLook::hclSystem;
  return false;
}

void TsSkinManager::LeaveHighContrast() {
  FHighContrastLook = TacHighContrastLook::hclNone;
  FBrightness = FUserLook.Brightness;
  FHueOffset = FUserLook.HueOffset;
  FSaturation = FUserLook.Saturation;
  if (!FUserLook.Active) {
    FSkinName = FUserLook.SkinName;
    ChangeActive(false);
  } else if (FActive) {
    SelectSkin(FUserLook.SkinName);
  } else {
    FSkinName = FUserLook.SkinName;
    ChangeActive(true);
  }
}
