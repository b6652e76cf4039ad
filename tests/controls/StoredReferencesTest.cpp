// Skinned controls read from a stored definition that names other components: the image lists,
// menus, managers and focus targets named there are the ones the controls use, as when set in code.
#include <gtest/gtest.h>

#include "../core/FixturePng.h"
#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedControls.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedLabel.h"
#include "controls/SkinnedPanel.h"
#include "framework/DefinitionReader.h"
#include "framework/ImageList.h"
#include "framework/Menus.h"
#include "manager/SkinManager.h"

namespace {

// Every reference comes before the component it names.
constexpr char kDefinition[] =
    "object Stored: TForm\n"
    "  Width = 320\n"
    "  Height = 200\n"
    "  object Panel1: TsPanel\n"
    "    Width = 300\n"
    "    Height = 100\n"
    "    object Button1: TsButton\n"
    "      Left = 10\n"
    "      Top = 10\n"
    "      Width = 252\n"
    "      Height = 23\n"
    "      Caption = \"Glyph\"\n"
    "      Images = Glyphs\n"
    "      ImageIndex = 0\n"
    "      DropDownMenu = Menu1\n"
    "    end\n"
    "    object Edit1: TsEdit\n"
    "      Left = 10\n"
    "      Top = 50\n"
    "      AddedGlyph.Images = Glyphs\n"
    "      AddedGlyph.ImageIndex = 0\n"
    "      SkinData.SkinManager = Other\n"
    "    end\n"
    "    object Label1: TsLabel\n"
    "      Caption = \"&Name\"\n"
    "      SkinManager = Other\n"
    "      FocusControl = Edit1\n"
    "    end\n"
    "  end\n"
    "  object Glyphs: TImageList\n"
    "  end\n"
    "  object Menu1: TPopupMenu\n"
    "  end\n"
    "  object Other: TsSkinManager\n"
    "  end\n"
    "end\n";

// Besides the skinned controls, the TsSkinManager class is registered, because the definition's
// "Other" object is of that class; it is unregistered before the base teardown, the reverse of the
// SetUp order.
class StoredReferences : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    RegisterSkinnedControls();
    RegisterClass(TsSkinManager::StaticClassInfo());
  }
  void TearDown() override {
    UnregisterClass(TsSkinManager::StaticClassInfo());
    ControlsFixture::TearDown();
  }
};

TEST_F(StoredReferences, AreTheComponentsTheDefinitionNames) {
  TForm stored(nullptr);
  // The form has no owner; the name "Stored" matches the definition's outer object.
  ReadComponentFromText(stored, kDefinition, "Stored");
  auto* images = dynamic_cast<TCustomImageList*>(stored.FindComponent("Glyphs"));
  auto* other = dynamic_cast<TsSkinManager*>(stored.FindComponent("Other"));
  auto* button = dynamic_cast<TsButton*>(stored.FindComponent("Button1"));
  auto* edit = dynamic_cast<TsEdit*>(stored.FindComponent("Edit1"));
  auto* label = dynamic_cast<TsLabel*>(stored.FindComponent("Label1"));
  // A missing name or a component of the wrong class gives null, so this stops the test before any
  // pointer is used.
  ASSERT_TRUE(images && other && button && edit && label);
  EXPECT_EQ(button->Images(), images);
  EXPECT_EQ(button->DropDownMenu(), stored.FindComponent("Menu1"));
  EXPECT_EQ(edit->AddedGlyph().Images(), images);
  // Edit1 names its manager through the nested SkinData property and Label1 names it directly, and
  // both must point at the same "Other" object.
  EXPECT_EQ(edit->SkinData().SkinManager(), other);
  EXPECT_EQ(label->SkinManager(), other);
  EXPECT_EQ(label->FocusControl(), edit);
}

// The stored button paints the glyph of the list it names, pixel for pixel as
// a button given the same list in code.
TEST_F(StoredReferences, AStoredButtonPaintsItsListsGlyphAsOneSetInCode) {
  TForm stored(nullptr);
  ReadComponentFromText(stored, kDefinition, "Stored");
  stored.HandleNeeded();
  auto* images = dynamic_cast<TCustomImageList*>(stored.FindComponent("Glyphs"));
  auto* button = dynamic_cast<TsButton*>(stored.FindComponent("Button1"));
  ASSERT_TRUE(images && button);
  TacWorkBitmap red(16, 16);
  red.Fill(0xFFFF0000u);
  // The list is empty in the definition, so one opaque red 16 by 16 bitmap is added after reading.
  // That makes index 0, which both buttons use, a real image.
  images->Add(red);

  auto* panel = Place<TsPanel>(form.get(), {0, 0, 300, 100});
  // The bounds 10, 10, 262, 33 give a width of 252 and a height of 23, the same as Button1's Left,
  // Top, Width and Height, so the two images can be compared pixel by pixel.
  auto* coded = Place<TsButton>(panel, {10, 10, 262, 33});
  coded->SetCaption("Glyph");
  coded->SetImages(images);
  coded->SetImageIndex(0);
  // The same menu object is used, so the drop-down part of both buttons is drawn the same way.
  coded->SetDropDownMenu(dynamic_cast<TPopupMenu*>(stored.FindComponent("Menu1")));
  form->HandleNeeded();

  for (TsButton* each : {button, coded}) {
    each->HandleNeeded();
    // Each cache is marked dirty before it is prepared, so both images are drawn after the glyph
    // was added.
    each->SkinData().MarkCacheDirty();
    ASSERT_TRUE(each->PrepareCache());
  }
  const TacWorkBitmap& fromDefinition = *button->SkinData().CacheBmp();
  const TacWorkBitmap& fromCode = *coded->SkinData().CacheBmp();
  ASSERT_EQ(fromDefinition.Width(), fromCode.Width());
  // Red, but for the step the alpha arithmetic may lose.
  EXPECT_EQ(fromDefinition.Pixel(14, 11) & 0xF0F0F0, 0xF00000u);
  for (int32_t y = 0; y < fromCode.Height(); ++y)
    for (int32_t x = 0; x < fromCode.Width(); ++x)
      ASSERT_EQ(fromDefinition.Pixel(x, y), fromCode.Pixel(x, y)) << x << ", " << y;
  SaveFixturePng(fromDefinition, "StoredButtonWithGlyph");
}

}  // namespace
