// The control gallery's stored definition builds the window it promises:
// every variant is there, bound to its images, and paints.
#include <gtest/gtest.h>

#include "GalleryForm.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedLabel.h"
#include "framework/Application.h"
#include "messages/SkinCommand.h"

namespace {

TEST(Gallery, EveryControlIsBoundAndPaints) {
  TGalleryForm form(nullptr);
  form.Show();
  Application().ProcessMessages();
  int buttons = 0, images = 0, fields = 0;
  for (size_t i = 0; i < form.ComponentCount(); ++i) {
    if (auto* button = dynamic_cast<TsButton*>(form.Components(i))) {
      ++buttons;
      SCOPED_TRACE(button->Name());
      EXPECT_GE(button->SkinData().SkinIndex(), 0);
      if (button->ImageIndex() >= 0) {
        ++images;
        EXPECT_EQ(button->Images(), form.Images);
        EXPECT_GE(button->CurrentImageIndex(0), 0);
      }
      button->SkinData().MarkCacheDirty();
      EXPECT_TRUE(button->PrepareCache());
    }
    if (auto* edit = dynamic_cast<TsEdit*>(form.Components(i))) {
      ++fields;
      SCOPED_TRACE(edit->Name());
      EXPECT_EQ(edit->AddedGlyph().ImageIndex() >= 0, edit->AddedGlyph().HasImage());
      EXPECT_EQ(edit->BoundLabel().Active(), edit->BoundLabel().Label() != nullptr);
      edit->SkinData().MarkCacheDirty();
      EXPECT_TRUE(edit->PrepareCache());
    }
    if (auto* label = dynamic_cast<TsLabel*>(form.Components(i)); label && !label->Name().empty()) {
      EXPECT_EQ(label->TranspMode, label->Tag() & 3) << label->Name();
    }
  }
  // The variants the window is for.
  EXPECT_GE(buttons, 10);
  EXPECT_GE(images, 5);
  EXPECT_GE(fields, 10);
}

// At 144 PPI the gallery's scaled window is wider than the 1024 x 768 test
// desktop; its client area must still be the stored one in the new
// resolution's pixels, not cut to the screen.
TEST(Gallery, ScaledClientAreaIsTheStoredOne) {
  TGalleryForm form(nullptr);
  form.Show();
  Application().ProcessMessages();
  form.sSkinManager1->UpdateScale(&form, 96, 144);
  SendSkinCommandToControl(&form, SK_PPI_CHANGED, 144);
  Application().ProcessMessages();
  RECT client{};
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, MulDiv(700, 144, 96));
  EXPECT_EQ(client.bottom, MulDiv(445, 144, 96));
}

}  // namespace
