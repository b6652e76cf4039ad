// The typed sides of the skin command against the raw message other windows
// and processes send: the same wParam, lParam and answer, and no pointer
// followed for a sender of another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "messages/SkinCommand.h"

namespace {

// A panel that answers SK_GET_BG, SK_IS_SKINNED, SK_GET_PROVIDER and
// SK_SKIN_LOADED through the typed helpers and records the raw message.
class TListeningPanel : public TPanel {
 public:
  using TPanel::TPanel;
  std::vector<TMessage> Heard;
  TsSkinProvider* Provider = nullptr;
  TsSkinManager* AnnouncedBy = nullptr;

 protected:
  void WndProc(TMessage& message) override {
    if (message.Msg != SM_SKINCOMMAND) {
      TPanel::WndProc(message);
      return;
    }
    Heard.push_back(message);
    if (TacBGQuery* query = SkinCommandRecord<SK_GET_BG>(message)) {
      query->Kind = bgkColor;
      query->Color = clRed;
      message.Result = 1;
    }
    if (BOOL* skinned = SkinCommandRecord<SK_IS_SKINNED>(message)) *skinned = TRUE;
    if (SkinCommandOf(message.WParam) == SK_GET_PROVIDER) AnswerPointer<SK_GET_PROVIDER>(message, Provider);
    if (SkinCommandOf(message.WParam) == SK_SKIN_LOADED) AnnouncedBy = SkinCommandManager(message);
  }
};

class SkinCommandParams : public testing::Test {
 protected:
  void SetUp() override {
    panel = new TListeningPanel(&form);
    panel->SetParent(&form);
    panel->Provider = provider;
    form.HandleNeeded();
  }

  // Sends from a thread of its own while this one pumps the messages.
  template <class Send>
  void SendFromAnotherThread(Send send) {
    std::atomic<bool> done{false};
    std::thread sender([&] {
      send();
      done = true;
    });
    while (!done) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      Application().ProcessMessages();
    }
    sender.join();
  }

  TForm form{nullptr};
  TListeningPanel* panel = nullptr;
  // Stand-ins that are compared, never followed.
  int providerPlace = 0, managerPlace = 0;
  TsSkinProvider* provider = reinterpret_cast<TsSkinProvider*>(&providerPlace);
  TsSkinManager* manager = reinterpret_cast<TsSkinManager*>(&managerPlace);
};

TEST_F(SkinCommandParams, ATypedQueryIsTheRawRecordPointer) {
  TacBGQuery typed;
  EXPECT_EQ(SendSkinQuery<SK_GET_BG>(panel->Handle(), typed), 1);
  ASSERT_EQ(panel->Heard.size(), 1u);
  EXPECT_EQ(panel->Heard[0].WParam, WPARAM{0x00220000});
  EXPECT_EQ(panel->Heard[0].LParam, reinterpret_cast<LPARAM>(&typed));
  EXPECT_EQ(typed.Kind, bgkColor);
  EXPECT_EQ(typed.Color, clRed);

  TacBGQuery raw;
  EXPECT_EQ(SendMessageW(panel->Handle(), SM_SKINCOMMAND, 0x00220000, reinterpret_cast<LPARAM>(&raw)), 1);
  EXPECT_EQ(raw.Kind, bgkColor);
}

TEST_F(SkinCommandParams, APointerAnswerIsTheRawResult) {
  EXPECT_EQ(panel->Perform(SM_SKINCOMMAND, 0x00040000, 0), reinterpret_cast<LRESULT>(&providerPlace));
  EXPECT_EQ(AskPointer<SK_GET_PROVIDER>(*panel), provider);
}

TEST_F(SkinCommandParams, TheManagerOfANotificationIsTheRawLParam) {
  SendSkinCommand(panel->Handle(), SK_SKIN_LOADED, SkinManagerParam(manager));
  ASSERT_EQ(panel->Heard.size(), 1u);
  EXPECT_EQ(panel->Heard[0].WParam, WPARAM{0x00010000});
  EXPECT_EQ(panel->Heard[0].LParam, reinterpret_cast<LPARAM>(&managerPlace));
  EXPECT_EQ(panel->AnnouncedBy, manager);
}

// Another thread (or process) may name any address: a record is refused,
// while the manager, only ever compared, is still read.
TEST_F(SkinCommandParams, FromAnotherThreadNoRecordIsFollowed) {
  TacBGQuery query;
  BOOL skinned = FALSE;
  LRESULT answered = -1;
  SendFromAnotherThread([&] {
    answered = SendMessageW(panel->Handle(), SM_SKINCOMMAND, 0x00220000, reinterpret_cast<LPARAM>(&query));
    SendMessageW(panel->Handle(), SM_SKINCOMMAND, 0x00070000, reinterpret_cast<LPARAM>(&skinned));
    SendMessageW(panel->Handle(), SM_SKINCOMMAND, 0x00010000, reinterpret_cast<LPARAM>(&managerPlace));
  });
  EXPECT_EQ(panel->Heard.size(), 3u);
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(query.Kind, bgkNone);
  EXPECT_FALSE(skinned);
  EXPECT_EQ(panel->AnnouncedBy, manager);
}

// The type of a record is that of its sub-command: under any other message
// or sub-command, or without a pointer, there is none.
TEST(SkinCommandRecord, IsReadOnlyUnderItsOwnSubCommand) {
  TacBGQuery query;
  const LPARAM pointer = reinterpret_cast<LPARAM>(&query);
  struct Case {
    const char* Name;
    TMessage Message;
    bool Read;
  };
  const Case cases[] = {
      {"own sub-command", {SM_SKINCOMMAND, 0x00220005, pointer, 0}, true},
      {"another sub-command", {SM_SKINCOMMAND, 0x00280000, pointer, 0}, false},
      {"another message", {WM_APP, 0x00220000, pointer, 0}, false},
      {"no pointer", {SM_SKINCOMMAND, 0x00220000, 0, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SkinCommandRecord<SK_GET_BG>(c.Message), c.Read ? &query : nullptr) << c.Name;
}

TEST(SkinCommandId, TheBorderExtensionsAreTheRangeFrom76To81) {
  EXPECT_EQ(MakeSkinCommand(ExtBordersCommand(1)), WPARAM{0x004D0000});
  for (const int number : {75, 76, 81, 82})
    EXPECT_EQ(IsExtBordersCommand(SkinCommandOf(static_cast<WPARAM>(number) << 16)), number >= 76 && number <= 81)
        << number;
}

}  // namespace
