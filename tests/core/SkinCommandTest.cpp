/*
 * Tests how a skin command reaches a window. It goes either through SendMessageW, counted by a
 * thread hook, or directly to the window procedure saved in a TsCommonData that the window's data
 * property points to. The fixture's panel answers SK_GET_DEFAULT_INDEX with 5 and records each
 * argument, so a test can tell the path taken from the answer, the hook count and the recorded
 * arguments. TearDown removes the data property so no panel window is left pointing at the
 * fixture's data.
 */
#include <gtest/gtest.h>

#include "base/ErrorBox.h"
#include "base/Exception.h"
#include "base/WinHandles.h"
#include "core/CommonData.h"
#include "messages/SkinCommand.h"
#include "framework/Form.h"
#include "framework/Label.h"
#include "framework/Panel.h"

namespace {

// Counts the messages that pass through the system's SendMessageW on this thread.
class SentMessageCounter {
 public:
  // Count is static and reset by each new counter; the hook watches only this thread and is
  // released when FHook goes.
  SentMessageCounter() {
    Count = 0;
    FHook.Reset(SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId()));
  }
  static inline int Count = 0;

 private:
  // WH_CALLWNDPROC sees messages sent with SendMessageW, not direct calls to a saved procedure, so
  // only SM_SKINCOMMAND sent that way is counted; the hook always passes the call on.
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == SM_SKINCOMMAND) ++Count;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  TacScopedHook FHook;
};

// A panel whose window procedure answers sub-command 9 with 5 and records
// what reached it.
class SkinCommand : public testing::Test {
 protected:
  void SetUp() override {
    panel = new TPanel(&form);
    panel->SetParent(&form);
    form.HandleNeeded();
    // Keeps the panel's own procedure so every other message and sub-command is still handled by
    // it.
    const TWndMethod original = panel->WindowProc;
    panel->WindowProc = [this, original](TMessage& message) {
      if (message.Msg == SM_SKINCOMMAND && SkinCommandOf(message.WParam) == SK_GET_DEFAULT_INDEX) {
        received.push_back(message.LParam);
        message.Result = 5;
        return;
      }
      original(message);
    };
  }
  void TearDown() override {
    // A test may have set the property; it is removed while the handle still exists.
    if (panel->HandleAllocated()) RemovePropW(panel->Handle(), kAcsDataProperty);
  }

  TForm form{nullptr};
  TPanel* panel = nullptr;
  TsCommonData data;
  std::vector<LPARAM> received;
};

TEST_F(SkinCommand, WithoutSkinDataTheCommandTravelsThroughSendMessage) {
  SentMessageCounter sent;
  // No property is set, so the command is sent: the hook counts one message and the panel records
  // argument 77. A sub-command the panel does not answer reaches its own procedure and gives 0.
  EXPECT_EQ(SendSkinCommand(panel->Handle(), SK_GET_DEFAULT_INDEX, 77), 5);
  EXPECT_EQ(sent.Count, 1);
  EXPECT_EQ(received, std::vector<LPARAM>{77});
  EXPECT_EQ(SendSkinCommand(panel->Handle(), SK_GET_PROVIDER), 0);
}

TEST_F(SkinCommand, WithSkinDataAndASavedProcedureItIsAnsweredDirectly) {
  data.SetWndProc([](TMessage& message) {
    EXPECT_EQ(message.Msg, SM_SKINCOMMAND);
    EXPECT_EQ(message.WParam, MakeSkinCommand(SK_GET_DEFAULT_INDEX));
    message.Result = message.LParam + 1;
  });
  // Binding the property window puts a pointer to data on the panel, so the command goes to the
  // saved procedure: 41 becomes 42 with no message sent.
  data.SetPropertyWindow(panel->Handle());
  SentMessageCounter sent;
  EXPECT_EQ(SendSkinCommand(panel->Handle(), SK_GET_DEFAULT_INDEX, 41), 42);
  EXPECT_EQ(sent.Count, 0);
  EXPECT_TRUE(received.empty());
}

// Another process, or a freed control, may have left a value under the
// property name: only a live target that put it on this very window is called.
TEST_F(SkinCommand, APropertyValueThatIsNotALiveTargetOfThisWindowIsNotFollowed) {
  data.SetWndProc([](TMessage& message) { message.Result = 99; });
  int32_t foreign = 0;
  // A pointer to a plain integer under the property name must be ignored: the command is sent and
  // the panel answers 5.
  SetPropW(panel->Handle(), kAcsDataProperty, &foreign);
  SentMessageCounter sent;
  EXPECT_EQ(SendSkinCommand(panel->Handle(), SK_GET_DEFAULT_INDEX), 5);
  auto* other = new TPanel(&form);
  other->SetParent(&form);
  data.SetPropertyWindow(other->Handle());
  // Data placed on panel by hand but bound to another window must also be ignored, since its
  // property window is not panel.
  SetPropW(panel->Handle(), kAcsDataProperty, &data);
  EXPECT_EQ(SendSkinCommand(panel->Handle(), SK_GET_DEFAULT_INDEX), 5);
  EXPECT_EQ(sent.Count, 2);
  // On its own window the data is followed and its procedure answers 99; unbinding it then removes
  // the property from that window.
  EXPECT_EQ(SendSkinCommand(other->Handle(), SK_GET_DEFAULT_INDEX), 99);
  data.SetPropertyWindow(nullptr);
  EXPECT_EQ(GetPropW(other->Handle(), kAcsDataProperty), nullptr);
}

TEST_F(SkinCommand, AnExceptionOnTheDirectPathAnswersZeroAndIsReported) {
  std::vector<std::string> shown;
  const TacErrorBoxProc previous = SetErrorBoxProc([&](const std::string& text, TacBoxKind) { shown.push_back(text); });
  // An exception thrown by the saved procedure is caught and shown once through the error box
  // procedure with its message, and the command answers 0.
  data.SetWndProc([](TMessage&) { throw Exception("receiver failed"); });
  data.SetPropertyWindow(panel->Handle());
  EXPECT_EQ(SendSkinCommand(panel->Handle(), SK_GET_DEFAULT_INDEX), 0);
  // The previous error box procedure is restored so later tests show errors as before.
  SetErrorBoxProc(previous);
  EXPECT_EQ(shown, std::vector<std::string>{"receiver failed"});
}

TEST_F(SkinCommand, SkinDataWithoutAProcedureFallsBackToSendMessage) {
  data.SetPropertyWindow(panel->Handle());
  SentMessageCounter sent;
  // Data bound to the window but without a procedure cannot answer, so the command is sent as a
  // message.
  EXPECT_EQ(SendSkinCommand(panel->Handle(), SK_GET_DEFAULT_INDEX), 5);
  EXPECT_EQ(sent.Count, 1);
}

TEST_F(SkinCommand, ToAControlTheOwnersProcedureIsAdoptedAndCalledDirectly) {
  data.SetOwnerControl(panel);
  data.SetPropertyWindow(panel->Handle());
  SentMessageCounter sent;
  // When the data has an owner control but no procedure, sending to the control adopts the owner's
  // WindowProc into the data and calls it directly; the later SendSkinCommand then takes the
  // direct path too, and the panel records both arguments.
  EXPECT_EQ(SendSkinCommandToControl(panel, SK_GET_DEFAULT_INDEX, 3), 5);
  EXPECT_EQ(sent.Count, 0);
  ASSERT_TRUE(data.HasWndProc());
  EXPECT_EQ(SendSkinCommand(panel->Handle(), SK_GET_DEFAULT_INDEX, 4), 5);
  EXPECT_EQ(received, (std::vector<LPARAM>{3, 4}));
}

TEST_F(SkinCommand, ToAControlWithoutSkinDataItIsSent) {
  SentMessageCounter sent;
  EXPECT_EQ(SendSkinCommandToControl(panel, SK_GET_DEFAULT_INDEX), 5);
  EXPECT_EQ(sent.Count, 1);
}

TEST_F(SkinCommand, ControlsBeingDestroyedOrWithoutWindowGetNothing) {
  auto* unborn = new TPanel(&form);
  // A control without a handle gets 0 and must not have a handle created for it; a control being
  // destroyed gets 0 too, and neither call reaches the panel's procedure.
  EXPECT_EQ(SendSkinCommandToControl(unborn, SK_GET_DEFAULT_INDEX), 0);
  EXPECT_FALSE(unborn->HandleAllocated());
  panel->Destroying();
  EXPECT_EQ(SendSkinCommandToControl(panel, SK_GET_DEFAULT_INDEX), 0);
  EXPECT_TRUE(received.empty());
}

TEST_F(SkinCommand, AGraphicControlIsAskedThroughPerform) {
  auto* label = new TLabel(&form);
  // The label has no window, so its WindowProc is called directly; it answers command times ten
  // plus argument so both can be read back.
  label->WindowProc = [](TMessage& message) {
    if (message.Msg == SM_SKINCOMMAND) message.Result = SkinCommandOf(message.WParam) * 10 + SkinArgumentOf(message.WParam);
  };
  EXPECT_EQ(SendSkinCommandToControl(label, SK_GET_DEFAULT_KIND), 880);
  // Here the message and a ready-made command word are passed explicitly, and the trailing 1 of 81
  // shows the argument came through with the command.
  EXPECT_EQ(SendSkinCommandToControl(label, SM_SKINCOMMAND, MakeSkinCommand(SK_SET_UPDATING, 1), 0), 81);
}

TEST_F(SkinCommand, SkinAwarenessComesFromThePropertiesOrTheAnswer) {
  // With neither property set and no answer of 1, the panel is not aware; a null window is not
  // aware either.
  EXPECT_FALSE(IsSkinAwareWindow(panel->Handle()));
  EXPECT_FALSE(IsSkinAwareWindow(nullptr));
  // Either the adapter property or the data property alone makes the window aware.
  SetPropW(panel->Handle(), kAcsAdapterProperty, &data);
  EXPECT_TRUE(IsSkinAwareWindow(panel->Handle()));
  RemovePropW(panel->Handle(), kAcsAdapterProperty);
  SetPropW(panel->Handle(), kAcsDataProperty, &data);
  EXPECT_TRUE(IsSkinAwareWindow(panel->Handle()));
  RemovePropW(panel->Handle(), kAcsDataProperty);

  const TWndMethod plain = panel->WindowProc;
  LRESULT answer = 2;
  panel->WindowProc = [&](TMessage& message) {
    if (message.Msg == SM_SKINCOMMAND && SkinCommandOf(message.WParam) == SK_IS_SKINNED) {
      message.Result = answer;
      return;
    }
    plain(message);
  };
  // An answer of 2 is not taken as aware; an answer of 1 is.
  EXPECT_FALSE(IsSkinAwareWindow(panel->Handle()));
  answer = 1;
  EXPECT_TRUE(IsSkinAwareWindow(panel->Handle()));
}

}  // namespace
