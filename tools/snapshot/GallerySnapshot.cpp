#include "GallerySnapshot.h"

#include "GalleryForm.h"
#include "controls/SkinnedButton.h"
#include "core/MouseLight.h"
#include "forms/SkinProvider.h"
#include "framework/Application.h"

namespace {

// Every button of the gallery hot, or held down, or neither.
void SetButtons(TGalleryForm& form, bool hot, bool down) {
  for (size_t i = 0; i < form.ComponentCount(); ++i)
    if (auto* button = dynamic_cast<TsButton*>(form.Components(i))) {
      button->SkinData().SetMouseAbove(hot);
      button->SetDown(down);
      button->SkinData().MarkCacheDirty();
      button->PrepareCache();
    }
}

// The hot push button with the mouse light a quarter of the way across it,
// as the pointer would leave it there (with skins whose buttons have a light).
void LightPushButton(TGalleryForm& form) {
  auto* button = dynamic_cast<TsButton*>(form.FindComponent("btnPush"));
  if (!button) return;
  MouseLightMoved(button->SkinData(), {button->Width() / 4, button->Height() / 2});
  button->SkinData().MarkCacheDirty();
  button->PrepareCache();
}

}  // namespace

std::vector<TacWindowPicture> SnapshotGallery(int32_t ppi, const std::string& skinPath) {
  TGalleryForm form(nullptr);
  TsSkinProvider& provider = ShowForSnapshot(form, *form.sSkinManager1, ppi, skinPath);
  // Scaling announced the form's mode to every label again.
  form.ShowTransparencyModes();
  Application().ProcessMessages();
  std::vector<TacWindowPicture> pictures;
  SetButtons(form, false, false);
  pictures.push_back(ComposeWindow("normal", form, provider));
  SetButtons(form, true, false);
  LightPushButton(form);
  pictures.push_back(ComposeWindow("hot", form, provider));
  SetButtons(form, false, true);
  pictures.push_back(ComposeWindow("pressed", form, provider));
  return pictures;
}
