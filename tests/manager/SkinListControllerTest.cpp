/*
 * Tests the controller that builds the list of selectable skins for an owner. The owner supplies
 * callbacks through TacSkinListOwner for its frozen flag, stored skins, directory, filter, a list
 * to share, broadcasts and change notices. The first tests drive a controller through a fake
 * owner: a frozen owner gets no rebuild, an offered list is adopted instead of scanned, and
 * registered controls receive the owner's parameter. The rest reach the manager's own controller.
 * They check background loading one skin per message, name queries that finish a pending load, and
 * filter or directory changes that mark the list stale.
 */
#include <gtest/gtest.h>

#include "ManagerTestFiles.h"
#include "messages/SkinCommand.h"
#include "framework/Application.h"

namespace {

// An owner of a list on a directory of its own, recording what the list tells it.
struct FakeListOwner {
  // Answered by ListFrozen; while true, Refresh leaves the list empty and still marked for
  // rebuild.
  bool frozen = false;
  // Returned by ListToShare. When set before Refresh, the controller adopts that controller's list
  // instead of scanning this owner's directory.
  TacSkinListController* shared = nullptr;
  // Broadcast records SK_LIST_LOADED as "loading" and any other command as "other"; ListChanged
  // records "changed". The tests compare whole sequences, so each extra notice would show.
  std::vector<std::string> heard;
  // Each fake has a temporary directory of its own, so two fakes in one test scan separate
  // folders.
  TempDir dir;
  TsStoredSkins stored;
  // The lambdas capture this, so they read the fields of the object they were built in.
  // NotificationParam 1234 is the LParam that registered controls receive.
  const TacSkinListOwner owner{
      .ListFrozen = [this] { return frozen; },
      .StoredSkins = [this]() -> const TsStoredSkins& { return stored; },
      .SkinListDirectory = [this] { return GetFullSkinDirectory(dir.Path(), ""); },
      .ListFilter = [] { return TacSkinsFilter{TacSkinsFilterItem::sfiInternal, TacSkinsFilterItem::sfiExternal}; },
      .ListToShare = [this] { return shared; },
      .Broadcast = [this](int Command, LPARAM) { heard.push_back(Command == SK_LIST_LOADED ? "loading" : "other"); },
      .ListChanged = [this] { heard.push_back("changed"); },
      .NotificationParam = 1234};
};

TEST(SkinListOwner, AFrozenOwnerGetsNoRebuild) {
  FakeListOwner owner;
  owner.dir.WriteFile("One.asz", PackedFixture());
  owner.frozen = true;
  TacSkinListController list(owner.owner);
  // Refresh(true) finishes before it returns in these tests, unlike Refresh(false), which leaves
  // Loading() true.
  list.Refresh(true);
  EXPECT_TRUE(list.NeedsRebuild());
  EXPECT_TRUE(list.List().Items.empty());
  owner.frozen = false;
  // Once unfrozen, the same call builds the single item from One.asz.
  list.Refresh(true);
  EXPECT_FALSE(list.NeedsRebuild());
  EXPECT_EQ(list.List().Items.size(), 1u);
  // Only one entry is recorded: the frozen refresh announced nothing, and the synchronous one
  // broadcast no SK_LIST_LOADED.
  EXPECT_EQ(owner.heard, std::vector<std::string>{"changed"});
}

TEST(SkinListOwner, AListOfferedByTheOwnerIsSharedNotRebuilt) {
  FakeListOwner first, second;
  first.dir.WriteFile("One.asz", PackedFixture());
  first.dir.WriteFile("Two.asz", PackedFixture());
  TacSkinListController original(first.owner), sharing(second.owner);
  // Set after construction: the owner's ListToShare is consulted when Refresh runs, not when the
  // controller is built.
  second.shared = &original;
  original.Refresh(false);  // under way in the background
  ASSERT_TRUE(original.Loading());
  // Sharing a list that is still loading completes that load at once, so both controllers see both
  // files.
  sharing.Refresh(false);
  EXPECT_FALSE(original.Loading());  // finished at once for the one that shares it
  EXPECT_EQ(&sharing.List(), &original.List());
  EXPECT_EQ(sharing.List().Items.size(), 2u);
  EXPECT_EQ(second.heard, std::vector<std::string>{"changed"});  // no loading of its own announced
}

// The listener must have a window, which Handle() creates, for the change notice to be posted and
// delivered by ProcessMessages.
TEST(SkinListOwner, ControlsHearTheOwnersParameter) {
  FakeListOwner owner;
  RecordingForm listener;
  listener.Handle();
  TacSkinListController list(owner.owner);
  list.RegisterControl(&listener);
  list.Refresh(true);
  list.SkinChanged();
  Application().ProcessMessages();  // a control with a window gets this one posted
  list.UnregisterControl(&listener);
  ASSERT_EQ(listener.Count(SK_SKIN_LIST_CHANGED), 1);
  ASSERT_EQ(listener.Count(SK_SKIN_CHANGED), 1);
  // Each command carries the owner's NotificationParam, whichever path delivered it.
  for (const RecordingForm::Command& c : listener.Received) EXPECT_EQ(c.LParam, 1234);
}

using SkinListControl = ManagerFixture;

TEST_F(SkinListControl, TheBackgroundLoaderAddsOneSkinPerTickOnTheMessageLoop) {
  // One stored skin plus three packed files: the finished list must hold 4 items.
  AddStoredSkin(kOrvale, OrvaleArchive());
  for (const char* name : {"One", "Two", "Three"}) dir.WriteFile(std::string(name) + ".asz", PackedFixture());
  std::vector<size_t> sizesAtChange;
  TacSkinListController& list = manager->SkinListController();
  manager->OnSkinListChanged = [&](TObject*) { sizesAtChange.push_back(list.List().Items.size()); };
  // Without MarkStale, Refresh would keep the list the manager had already built and start no
  // load.
  list.MarkStale();
  // Cleared so the SK_LIST_LOADED counts below start from zero: one at the start of the load, a
  // second at its end.
  form->Received.clear();
  list.Refresh(false);
  ASSERT_TRUE(list.Loading());
  EXPECT_TRUE(list.List().Items.empty());  // nothing is added before the loop runs
  EXPECT_EQ(form->Count(SK_LIST_LOADED), 1);
  std::vector<size_t> sizesPerTick;
  // Counted message by message: on a slow machine the next tick is due
  // before one pass over the queue ends.
  for (int wait = 0; list.Loading() && wait < 500; ++wait) {
    // Waits at most 20 ms for any input; 500 rounds bound the loop at about ten seconds if loading
    // never ends.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Measured per dispatched message rather than per round, so a round holding several ticks
      // still shows each tick's growth.
      const size_t before = list.List().Items.size();
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      if (list.List().Items.size() != before) sizesPerTick.push_back(list.List().Items.size() - before);
    }
  }
  ASSERT_FALSE(list.Loading());
  EXPECT_EQ(list.List().Items.size(), 4u);
  // No single message may add more than one item.
  for (const size_t added : sizesPerTick) EXPECT_LE(added, 1u);
  // OnSkinListChanged fires once, only when all four items are in.
  EXPECT_EQ(sizesAtChange, std::vector<size_t>{4});
  EXPECT_EQ(form->Count(SK_LIST_LOADED), 2);
  // The closing SK_LIST_LOADED carries 0 as its LParam.
  EXPECT_EQ(form->Received.back().LParam, 0);
  EXPECT_FALSE(list.NeedsRebuild());
}

TEST_F(SkinListControl, AskingForTheNamesFinishesALoadUnderWay) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  for (const char* name : {"One", "Two"}) dir.WriteFile(std::string(name) + ".asz", PackedFixture());
  TacSkinListController& list = manager->SkinListController();
  list.MarkStale();
  list.Refresh(false);
  TStringList names;
  std::vector<int> images;
  // GetSkinNames returns the first listed name. The stored skin comes first with image index 0;
  // the packed files follow with -1.
  EXPECT_EQ(manager->GetSkinNames(names, &images), kOrvale);
  EXPECT_EQ(names.Text(), kOrvale + "\r\nOne\r\nTwo\r\n");
  EXPECT_EQ(images, (std::vector<int>{0, -1, -1}));
  EXPECT_FALSE(list.Loading());
  // With stPacked only the two packed files are listed, so "One" comes first.
  EXPECT_EQ(manager->GetSkinNames(names, nullptr, stPacked), "One");
  EXPECT_EQ(manager->GetExternalSkinNames(names), "One");
  EXPECT_EQ(names.Count(), 2u);
  manager->SetSkinName(kOrvale);
  // The current skin is never drawn: ten draws out of three candidates must all avoid it.
  for (int i = 0; i < 10; ++i) EXPECT_NE(manager->GetRandomSkin(), kOrvale);
}

TEST_F(SkinListControl, FilterAndDirectoryChangesMakeTheListStale) {
  TacSkinListController& list = manager->SkinListController();
  TStringList names;
  AddStoredSkin(kOrvale, OrvaleArchive());
  dir.WriteFile("One.asz", PackedFixture());
  // This first query builds the list: the stored skin and One.
  manager->GetSkinNames(names);
  EXPECT_EQ(names.Count(), 2u);
  int changes = 0;
  manager->OnSkinListChanged = [&](TObject*) { ++changes; };
  // Changing the filter fires OnSkinListChanged once and marks the list stale, but the rebuild
  // waits for the next query.
  manager->SetSkinsFilter({TacSkinsFilterItem::sfiExternal});
  EXPECT_TRUE(list.NeedsRebuild());
  EXPECT_EQ(changes, 1);
  manager->GetSkinNames(names);
  // The external-only filter drops the stored skin.
  EXPECT_EQ(names.Text(), "One\r\n");
  manager->SetSkinDirectory(dir.Path() + "elsewhere");
  // A directory that does not exist yields no names, so the returned first name is "".
  EXPECT_EQ(manager->GetSkinNames(names), "");
}

TEST_F(SkinListControl, RegisteredControlsHearOfAnotherSkin) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  RecordingForm listener;
  listener.Handle();
  manager->SkinListController().RegisterControl(&listener);
  // Selecting a skin sends SK_SKIN_CHANGED once to each registered control. Windowed ones get it
  // posted, hence the ProcessMessages call.
  manager->SetSkinName(kOrvale);
  Application().ProcessMessages();  // windowed controls get it posted
  manager->SkinListController().UnregisterControl(&listener);
  EXPECT_EQ(listener.Count(SK_SKIN_CHANGED), 1);
}

}  // namespace
