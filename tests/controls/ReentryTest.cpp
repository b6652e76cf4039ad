// A handler of a control may free the control: whatever ran it touches
// nothing of the control afterwards.
#include <gtest/gtest.h>

#include "../core/PoisonedOnFree.h"
#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedEdit.h"
#include "framework/MessageParams.h"
#include "framework/Menus.h"

namespace {

class FreedByItsHandler : public ControlsFixture {
 protected:
  void TearDown() override {
    TPopupMenu::SetTracker(nullptr);
    ControlsFixture::TearDown();
    EXPECT_TRUE(FreedBlocksUntouched()) << "the control was written to after it was freed";
  }
};

TEST_F(FreedByItsHandler, ASplitButtonWhoseMenuItemFreesIt) {
  TPopupMenu menu{nullptr};
  auto* button = Place<PoisonedOnFree<TsButton>>(form.get(), {10, 10, 150, 40});
  button->SetStyle(TButtonStyle::bsSplitButton);
  button->SetDropDownMenu(&menu);
  menu.Items().Add("Close").OnClick = [button](TObject*) { delete button; };
  TPopupMenu::SetTracker([](HMENU built, POINT, HWND) { return GetMenuItemID(built, 0); });
  form->Show();
  SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MousePointParam({button->Width() - 4, button->Height() / 2}));
  ASSERT_EQ(PoisonedBlocks().size(), 1u);
}

// A field that frees itself while it handles a key, as a program's own field
// class may on Escape.
class SelfFreeingEdit : public TsEdit {
 public:
  using TsEdit::TsEdit;
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_KEYDOWN && ++FKeyCalls == 2) {
      delete this;
      return;
    }
    TsEdit::WndProc(Message);
  }

 private:
  int FKeyCalls = 0;
};

TEST_F(FreedByItsHandler, AFieldThatFreesItselfWhileItsSelectionIsWatched) {
  auto* edit = Place<PoisonedOnFree<SelfFreeingEdit>>(form.get(), {10, 10, 150, 30});
  int reports = 0;
  edit->SetOnSelectionChanged([&reports](TObject*) { ++reports; });
  form->Show();
  TMessage key{WM_KEYDOWN, VK_END, 0, 0};
  edit->WndProc(key);
  ASSERT_EQ(PoisonedBlocks().size(), 1u);
  EXPECT_EQ(reports, 0);
}

}  // namespace
