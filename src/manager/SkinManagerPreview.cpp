// A skin editor's preview: the skin, directory and options text it hands over are shown, only the
// named section repainted when the manager recolours nothing.
#include <cstring>

#include "manager/SkinManager.h"

// Skin editor preview

void TsSkinManager::ApplyPreview() {
  if (PreviewBuffer.Magic != acSkinEditorMagic) return;
  const auto text = [](const char* field, size_t size) { return std::string(field, strnlen(field, size)); };
  const TacSkinEditorData& p = PreviewBuffer;
  const std::string name = text(p.Name1, sizeof p.Name1), section = text(p.Name2, sizeof p.Name2);
  const std::string options = text(p.Data2, sizeof p.Data2);
  SetSkinDirectory(text(p.Data1, sizeof p.Data1));
  FPreviewOptions = &options;
  if (!section.empty() && FHueOffset == 0 && FBrightness == 0 && FSaturation == 0) {
    NoAutoUpdate = true;
    SetSkinName(name);
    NoAutoUpdate = false;
    FPreviewOptions = nullptr;
    FUpdatedSectionNdx = IsActive() ? std::max(0, CommonSkinData().GetSkinIndex(section)) : 0;
    // The whole skin was loaded again: every control lets go of the data it
    // replaces, which then goes rather than waiting for the next announcement.
    SkinDataResetRequested() = true;
    RepaintForms(true);
    SkinDataResetRequested() = false;
    FLoader.FreeRetired();
    FUpdatedSectionNdx = 0;
  } else {
    BeginUpdate();
    SetSkinName(name);
    FPreviewOptions = nullptr;
    EndUpdate(true, false);
  }
}
