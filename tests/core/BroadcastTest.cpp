/*
 * Checks how BroadcastToChildControls and BroadcastToChildWindows pass an SK_REFRESH skin command
 * through a tree of panels and a label on a form. Each control's WindowProc is wrapped to add its
 * name to the shared log and then call the procedure it had before, so each test compares the
 * order of that log. The walk starts below the control it is given, so "Parent" never appears in a
 * log. Other tests change the tree or the fixture's state first and check where the walk ends: a
 * child being destroyed, a TsCommonData bound to A's window, a child with no window, a broadcast
 * filter, or a receiver that removes a sibling or frees the parent. TearDown undoes the filter and
 * the window property that some tests set.
 */
#include <gtest/gtest.h>

#include "PoisonedOnFree.h"
#include "core/CommonData.h"
#include "messages/SkinCommand.h"
#include "framework/Form.h"
#include "framework/Label.h"
#include "framework/Panel.h"

namespace {

// A panel with three children: windowed A (holding A1), graphic B, and
// windowed C (holding C1). Every control logs the skin commands it receives.
class Broadcast : public testing::Test {
 protected:
  void SetUp() override {
    parent = Add<TPanel>("Parent", &form);
    a = Add<TPanel>("A", parent);
    Add<TPanel>("A1", a);
    b = Add<TLabel>("B", parent);
    c = Add<TPanel>("C", parent);
    Add<TPanel>("C1", c);
    // Windows are created only after the whole tree is built, so every windowed control has a
    // handle before a test sends anything.
    form.HandleNeeded();
  }
  void TearDown() override {
    // The filter is set through a free function, not through the fixture, so it would carry over
    // into later tests unless it is reset here.
    SetBroadcastFilter(nullptr);
    // Only the skin-aware test puts the property on A's window, and it can be removed only while A
    // still has a window.
    if (a->HandleAllocated()) RemovePropW(a->Handle(), kAcsDataProperty);
  }

  template <class T>
  T* Add(const std::string& name, TWinControl* container) {
    auto* control = new T(&form);
    control->SetName(name);
    control->SetParent(container);
    // The previous procedure is captured by value and still called, so the control handles every
    // message as before; only refresh commands are logged.
    const TWndMethod original = control->WindowProc;
    control->WindowProc = [this, control, original](TMessage& message) {
      if (message.Msg == SM_SKINCOMMAND && SkinCommandOf(message.WParam) == SK_REFRESH)
        log.push_back(control->Name());
      original(message);
    };
    return control;
  }
  void Send() {
    TMessage message{SM_SKINCOMMAND, MakeSkinCommand(SK_REFRESH), 0, 0};
    BroadcastToChildControls(parent, message);
  }

  TForm form{nullptr};
  TPanel* parent = nullptr;
  TPanel* a = nullptr;
  TLabel* b = nullptr;
  TPanel* c = nullptr;
  TsCommonData data;
  std::vector<std::string> log;
};

TEST_F(Broadcast, ReachesEveryChildAndTheChildrenOfWindowsThatAreNotSkinAware) {
  Send();
  // The walk is depth first: A's child A1 comes before A's sibling B.
  EXPECT_EQ(log, (std::vector<std::string>{"A", "A1", "B", "C", "C1"}));
}

TEST_F(Broadcast, StopsAtTheFirstChildBeingDestroyed) {
  // Once it reaches B, which is being destroyed, the walk stops, so B, C and C1 are never reached.
  b->Destroying();
  Send();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "A1"}));
}

TEST_F(Broadcast, ASkinAwareChildPassesItOnItselfAndIsNotEnteredAgain) {
  // With the property on A's window, the broadcast gives the message to this procedure instead of
  // A's WindowProc, so "A" is not logged, and A1 appears only once because the procedure passes
  // the message on itself.
  data.SetWndProc([this](TMessage& message) {
    log.push_back("A direct");
    BroadcastToChildControls(a, message);
  });
  data.SetPropertyWindow(a->Handle());
  Send();
  EXPECT_EQ(log, (std::vector<std::string>{"A direct", "A1", "B", "C", "C1"}));
}

TEST_F(Broadcast, AWindowedChildWithoutWindowIsPerformedButNotEntered) {
  // C still gets the message, but the walk does not go into its children, and the expectation
  // below shows the broadcast did not create C's window.
  c->DestroyHandle();
  Send();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "A1", "B", "C"}));
  EXPECT_FALSE(c->HandleAllocated());
}

TEST_F(Broadcast, TheFilterKeepsTheBroadcastOutOfAChildsChildren) {
  // The filter only stops the walk from going into A's children; A itself still receives the
  // message.
  SetBroadcastFilter([this](TWinControl* child) { return child == a; });
  Send();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "C1"}));
}

TEST_F(Broadcast, ChildrenRemovedDuringTheWalkEndItEarly) {
  const TWndMethod logging = a->WindowProc;
  // C is detached right after A logs, so the walk reaches B and then ends without C.
  a->WindowProc = [this, logging](TMessage& message) {
    logging(message);
    if (message.Msg == SM_SKINCOMMAND && SkinCommandOf(message.WParam) == SK_REFRESH) c->SetParent(nullptr);
  };
  Send();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "A1", "B"}));
}

TEST_F(Broadcast, AReceiverThatFreesTheParentEndsIt) {
  // The walk starts at doomed, and First deletes doomed while it handles the message; the log may
  // hold only First, and FreedBlocksUntouched must still hold afterwards.
  auto* doomed = Add<PoisonedOnFree<TPanel>>("Doomed", parent);
  auto* first = Add<TPanel>("First", doomed);
  Add<TPanel>("Second", doomed);
  const TWndMethod logging = first->WindowProc;
  first->WindowProc = [doomed, logging](TMessage& message) {
    logging(message);
    if (message.Msg == SM_SKINCOMMAND && SkinCommandOf(message.WParam) == SK_REFRESH) delete doomed;
  };
  // The controls added in this test are created after SetUp, so their windows are made here.
  form.HandleNeeded();
  TMessage message{SM_SKINCOMMAND, MakeSkinCommand(SK_REFRESH), 0, 0};
  BroadcastToChildControls(doomed, message);
  EXPECT_EQ(log, (std::vector<std::string>{"First"}));
  EXPECT_TRUE(FreedBlocksUntouched());
}

TEST_F(Broadcast, ToChildWindowsReachesOnlyDirectChildWindows) {
  TMessage message{SM_SKINCOMMAND, MakeSkinCommand(SK_REFRESH), 0, 0};
  BroadcastToChildWindows(parent->Handle(), message);
  // The log is sorted because this test does not check the order of window enumeration; B is a
  // label with no window, and A1 and C1 are not direct children of Parent.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
}

}  // namespace
