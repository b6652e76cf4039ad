// The control gallery's stored definition builds the window it promises:
// every variant is there, bound to its images, and paints.
#include <gtest/gtest.h>
#include <windows.h>

#include <string_view>

#include "GalleryForm.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedLabel.h"
#include "framework/Application.h"
#include "messages/SkinCommand.h"

namespace {

// What the modal loop of the standard controls dialog showed. The loop runs
// while the dialog exists, so the timer finds it; one never shown is looked
// at after a while all the same, instead of holding the loop open.
struct TacModalSeen {
  HWND Dialog = nullptr, Owner = nullptr;
  bool Shown = false, OwnerEnabled = true;
  DWORD Start = 0;
};
constexpr DWORD kShownWithin = 2000;

TacModalSeen& ModalSeen() {
  static TacModalSeen seen;
  return seen;
}

BOOL CALLBACK FindDialog(HWND Window, LPARAM) {
  wchar_t name[16] = {};
  GetClassNameW(Window, name, 16);
  if (std::wstring_view(name) != L"#32770") return TRUE;
  ModalSeen().Dialog = Window;
  return FALSE;
}

void CALLBACK LookAndClose(HWND, UINT, UINT_PTR Timer, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, 0);
  TacModalSeen& seen = ModalSeen();
  if (!seen.Dialog) return;
  seen.Shown = IsWindowVisible(seen.Dialog);
  if (!seen.Shown && GetTickCount() - seen.Start < kShownWithin) return;
  KillTimer(nullptr, Timer);
  seen.Owner = GetWindow(seen.Dialog, GW_OWNER);
  seen.OwnerEnabled = seen.Owner && IsWindowEnabled(seen.Owner);
  PostMessageW(seen.Dialog, WM_CLOSE, 0, 0);
}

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

// The gallery's own button, wired by its stored definition, opens the
// standard controls dialog modal over it, and the gallery takes input again
// once the dialog is closed.
TEST(Gallery, StandardControlsButtonOpensTheDialogOverIt) {
  TGalleryForm form(nullptr);
  form.Show();
  Application().ProcessMessages();
  auto* button = dynamic_cast<TsButton*>(form.FindComponent("btnStandardControls"));
  ASSERT_NE(button, nullptr);
  ModalSeen() = {};
  ModalSeen().Start = GetTickCount();
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, LookAndClose);
  button->Click();
  KillTimer(nullptr, timer);
  ASSERT_NE(ModalSeen().Dialog, nullptr) << "no dialog opened";
  EXPECT_TRUE(ModalSeen().Shown);
  EXPECT_EQ(ModalSeen().Owner, form.Handle());
  EXPECT_FALSE(ModalSeen().OwnerEnabled) << "the dialog is not modal";
  EXPECT_FALSE(IsWindow(ModalSeen().Dialog));
  EXPECT_TRUE(IsWindowEnabled(form.Handle()));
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
