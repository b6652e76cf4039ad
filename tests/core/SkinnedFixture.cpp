/*
 * Builds the common test scene: an active fixture skin manager, a 320 by 200 form with a window
 * handle, and for PanelAndButton a gradient panel holding a button.
 */
#include "SkinnedFixture.h"

#include "FixturePng.h"

void SkinnedFixture::SetUp() {
  manager = MakeFixtureManager();
  ASSERT_TRUE(manager->IsActive());
  form = std::make_unique<TForm>(nullptr);
  form->SetBounds(50, 50, 320, 200);
  form->HandleNeeded();
}
void PanelAndButton::SetUp() {
  SkinnedFixture::SetUp();
  panel = new TestSkinned(form.get(), ckPanel, "", {10, 10, 290, 150});
  panel->Data.SetSkinSection(kGradientPanel);
  button = new TestSkinned(panel, ckButton, "BUTTON", {20, 15, 272, 38});
  form->HandleNeeded();
}

void SkinnedFixture::TearDown() {
  // The form goes before the manager that skins it.
  form.reset();
  manager.reset();
}

void SkinnedFixture::SavePng(const TacWorkBitmap& Bitmap, const std::string& Name) {
  SaveFixturePng(Bitmap, Name);
}
