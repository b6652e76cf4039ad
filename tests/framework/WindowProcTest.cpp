/*
 * These tests cover taking over a control's message handler: the handler member is replaced by a
 * lambda that sees each message first and passes the rest on to the saved value, and assigning the
 * saved value back ends the takeover. The fixture builds a form with a panel inside it and an edit
 * inside the panel, then creates their windows. Messages reach the handler both through
 * SendMessageW and through Perform. Further tests check that windows are recreated with their
 * binding intact, that invalidation and child-list changes produce notification messages, that
 * components of one owner are told when a sibling is inserted and removed, and that only messages
 * this thread sent count as its own.
 */
#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "framework/MessageParams.h"
#include "framework/WindowHost.h"

namespace {

// This lies in the application's private range, so no control gives it a meaning; the panel's own
// handling answers 0, as the first test checks once its takeover ends.
constexpr UINT WM_QUESTION = WM_APP + 1;

class WindowProc : public testing::Test {
 protected:
  void SetUp() override {
    // Owner and parent are set separately: the form owns both controls, while the edit's parent is
    // the panel, so messages to the edit do not pass through the panel's handler.
    panel = new TPanel(&form);
    panel->SetParent(&form);
    edit = new TEdit(&form);
    edit->SetParent(panel);
    // Creating the windows here means the tests' SendMessageW calls reach real windows.
    form.HandleNeeded();
  }
  TForm form{nullptr};
  TPanel* panel = nullptr;
  TEdit* edit = nullptr;
};

TEST_F(WindowProc, TakeoverSeesMessagesFirstAndPassesOnTheRest) {
  std::vector<UINT> seen;
  // The lambda forwards through this copy by reference, so it must stay alive for the whole test.
  const TWndMethod saved = panel->WindowProc;
  panel->WindowProc = [&](TMessage& message) {
    seen.push_back(message.Msg);
    if (message.Msg == WM_QUESTION) {
      message.Result = 42;
      return;
    }
    saved(message);
  };
  EXPECT_EQ(SendMessageW(panel->Handle(), WM_QUESTION, 0, 0), 42);
  // Perform goes through the same handler as SendMessageW, so the question is recorded twice.
  EXPECT_EQ(panel->Perform(WM_QUESTION), 42);
  SendMessageW(panel->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"passed on"));
  EXPECT_EQ(panel->Caption(), "passed on");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_QUESTION), 2);
  EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_SETTEXT)), seen.end());

  // Once the saved handler is back, the lambda is no longer called, so nothing is recorded and the
  // default answer 0 comes back.
  panel->WindowProc = saved;
  seen.clear();
  EXPECT_EQ(SendMessageW(panel->Handle(), WM_QUESTION, 0, 0), 0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(WindowProc, TakeoverOfASystemControlCanChangeWhatItPassesOn) {
  const TWndMethod saved = edit->WindowProc;
  edit->WindowProc = [&](TMessage& message) {
    // Only 'a' to 'z' are shifted, by 'a' - 'A' (32): 'b' (0x62) becomes 'B' (0x42), while 'é'
    // passes unchanged.
    if (message.Msg == WM_CHAR && message.WParam >= L'a' && message.WParam <= L'z') message.WParam -= L'a' - L'A';
    saved(message);
  };
  for (wchar_t ch : std::wstring(L"abé")) SendMessageW(edit->Handle(), WM_CHAR, ch, 0);
  EXPECT_EQ(edit->Text(), "ABé");
  edit->WindowProc = saved;
  SendMessageW(edit->Handle(), WM_CHAR, L'x', 0);
  EXPECT_EQ(edit->Text(), "ABéx");
}

TEST_F(WindowProc, NestedTakeoversUnwindInReverseOrder) {
  std::vector<std::string> order;
  const TWndMethod original = panel->WindowProc;
  panel->WindowProc = [&](TMessage& message) {
    if (message.Msg == WM_QUESTION) order.push_back("first");
    original(message);
  };
  const TWndMethod first = panel->WindowProc;
  panel->WindowProc = [&](TMessage& message) {
    if (message.Msg == WM_QUESTION) order.push_back("second");
    first(message);
  };
  SendMessageW(panel->Handle(), WM_QUESTION, 0, 0);
  panel->WindowProc = first;
  SendMessageW(panel->Handle(), WM_QUESTION, 0, 0);
  panel->WindowProc = original;
  SendMessageW(panel->Handle(), WM_QUESTION, 0, 0);
  // The first send passes through both lambdas, outer one first; after one restore only "first" is
  // added, and after both, nothing.
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "first"}));
}

TEST_F(WindowProc, RecreatingTheWindowKeepsTypedTextAndBinding) {
  const HWND old = edit->Handle();
  SendMessageW(old, WM_CHAR, L'k', 0);
  // The old handle is destroyed and a new one made; the new handle must map back to the same
  // control, and the typed text must carry over.
  edit->RecreateWnd();
  EXPECT_FALSE(IsWindow(old));
  ASSERT_TRUE(edit->HandleAllocated());
  EXPECT_EQ(TWinControl::FindControl(edit->Handle()), edit);
  EXPECT_EQ(edit->Text(), "k");
}

}  // namespace

namespace {

TEST_F(WindowProc, InvalidationAndChildListChangesAreNotified) {
  std::vector<std::pair<UINT, LPARAM>> seen;
  const TWndMethod saved = panel->WindowProc;
  panel->WindowProc = [&](TMessage& message) {
    if (message.Msg == CM_INVALIDATE || message.Msg == CM_CONTROLLISTCHANGE) seen.emplace_back(message.Msg, message.LParam);
    saved(message);
  };
  panel->Invalidate();
  auto* child = new TEdit(&form);
  child->SetParent(panel);
  delete child;
  panel->WindowProc = saved;
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, CM_INVALIDATE);
  // Adding a child is reported with LParam 1, and deleting it with LParam 0.
  EXPECT_EQ(seen[1], std::make_pair(CM_CONTROLLISTCHANGE, LPARAM{1}));
  EXPECT_EQ(seen[2], std::make_pair(CM_CONTROLLISTCHANGE, LPARAM{0}));
}

// Hears about the other components of its owner.
class TWatcher : public TComponent {
 public:
  using TComponent::TComponent;
  std::vector<std::pair<TComponent*, TOperation>> Heard;

 protected:
  // Each notification is recorded before the base class sees it, so the order heard is the order
  // sent.
  void Notification(TComponent* component, TOperation operation) override {
    Heard.emplace_back(component, operation);
    TComponent::Notification(component, operation);
  }
};

// The watcher is created first, so it hears the sibling's insertion and then its removal on
// delete; afterwards the pointer is only compared as an address.
TEST(Components, EveryComponentOfAnOwnerHearsAboutItsSiblings) {
  TComponent owner(nullptr);
  auto* watcher = new TWatcher(&owner);
  auto* other = new TComponent(&owner);
  delete other;
  ASSERT_EQ(watcher->Heard.size(), 2u);
  EXPECT_EQ(watcher->Heard[0], std::make_pair(other, TOperation::opInsert));
  EXPECT_EQ(watcher->Heard[1], std::make_pair(other, TOperation::opRemove));
}

// A message counts as this thread's, and a pointer in it is followed, only
// when this thread sent it: a posted one is not, from whichever thread.
TEST_F(WindowProc, OnlyMessagesThisThreadSentCountAsItsOwn) {
  RECT place{};
  const LPARAM pointer = reinterpret_cast<LPARAM>(&place);
  std::vector<bool> own, followed;
  const TWndMethod saved = panel->WindowProc;
  panel->WindowProc = [&](TMessage& message) {
    if (message.Msg == WM_QUESTION) {
      own.push_back(DeliveredByOwnThread());
      followed.push_back(LParamPointer<RECT>(message) != nullptr);
    }
    saved(message);
  };
  panel->Perform(WM_QUESTION, 0, pointer);
  SendMessageW(panel->Handle(), WM_QUESTION, 0, pointer);
  PostMessageW(panel->Handle(), WM_QUESTION, 0, pointer);
  Application().ProcessMessages();
  // The same message sent once the posted one has arrived is this thread's again.
  SendMessageW(panel->Handle(), WM_QUESTION, 0, pointer);
  panel->WindowProc = saved;
  // The four entries come from Perform, SendMessageW, the posted message delivered by
  // ProcessMessages, and the last SendMessageW; the pointer is followed exactly when the message
  // is this thread's own.
  EXPECT_EQ(own, (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(followed, own);
}

}  // namespace
