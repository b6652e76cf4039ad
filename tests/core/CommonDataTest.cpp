/*
 * Tests how TsCommonData handles the SM_SKINCOMMAND sub-commands, using the PanelAndButton
 * fixture's panel and button. Command packs a command id and a small argument into wParam with
 * MakeSkinCommand, passes a value or a record through lParam, and returns the control's answer.
 * Two tables drive parameterised suites: Refresh checks which refreshes a control accepts, and
 * SubCommands checks commands that set or report a single flag. Other tests send commands from
 * another thread and check that pointer and paint-state commands change nothing. The remaining
 * tests cover update nesting, hover state, text transparency, effects, fonts and what a control
 * does when its manager is freed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../framework/OtherThread.h"
#include "../paint/PaintFixture.h"
#include "SkinnedFixture.h"
#include "core/LayeredEffects.h"
#include "core/ParentBackground.h"
#include "core/StateFade.h"
#include "framework/Application.h"
#include "graphics/Composition.h"
#include "skin/SkinData.h"

namespace {

class CommonData : public PanelAndButton {
 protected:
  // The returned value is the handler's answer for this one sub-command.
  LRESULT Command(TestSkinned* control, TacSkinCommandId command, int argument = 0, LPARAM lParam = 0) {
    return DirectSendMessage(control->Handle(), SM_SKINCOMMAND, MakeSkinCommand(command, argument), lParam);
  }
};

TEST_F(CommonData, ASectionNameIsStoredUpperCasedAndTheDefaultIsNotWritten) {
  const int32_t byDefault = button->Data.SkinIndex();
  ASSERT_GE(byDefault, 0);
  EXPECT_FALSE(button->Data.IsSkinSectionStored());
  // "button" is stored as "BUTTON" and resolves to the same index as the default section, so
  // nothing is stored; "edit" differs from the default, so it is.
  button->Data.SetSkinSection("button");
  EXPECT_EQ(button->Data.SkinSection(), "BUTTON");
  EXPECT_EQ(button->Data.SkinIndex(), byDefault);
  EXPECT_FALSE(button->Data.IsSkinSectionStored());
  button->Data.SetSkinSection("edit");
  EXPECT_TRUE(button->Data.IsSkinSectionStored());
}

TEST_F(CommonData, SetSectionTakesANameAndRefusesNone) {
  const std::string name = kSeeThrough;
  // An lParam of 0 carries no name, so the command answers 0 and leaves the section empty; a name
  // record makes it answer 1 and take the manager's index for that name.
  EXPECT_EQ(Command(button, SK_SET_SECTION, 0, 0), 0);
  EXPECT_EQ(button->Data.SkinSection(), "");
  EXPECT_EQ(Command(button, SK_SET_SECTION, 0, SkinRecordParam<SK_SET_SECTION>(name)), 1);
  EXPECT_EQ(button->Data.SkinSection(), kSeeThrough);
  EXPECT_EQ(button->Data.SkinIndex(), manager->GetSkinIndex(kSeeThrough));
}

// A successful preparation of the cache answers 0: a non-zero answer tells
// animations that the control has no image to fade from.
TEST_F(CommonData, PreparingTheCacheAnswersZero) {
  button->Data.MarkCacheDirty();
  EXPECT_EQ(Command(button, SK_PREPARE_CACHE), 0);
  EXPECT_FALSE(button->Data.CacheBmp()->Empty());
  // A TsCommonData with no control still reports the command as handled, answers 0, and does not
  // mark its background as changed.
  TsCommonData bare;
  TMessage fallback{SM_SKINCOMMAND, MakeSkinCommand(SK_PREPARE_CACHE), 0, 0};
  EXPECT_TRUE(bare.CommonSkinCommand(fallback));
  EXPECT_EQ(fallback.Result, 0);
  EXPECT_FALSE(bare.BGChanged());
}

TEST_F(CommonData, QuestionsWithARecordAreAnsweredIntoIt) {
  BOOL skinned = FALSE;
  EXPECT_EQ(Command(button, SK_IS_SKINNED, 0, SkinRecordParam<SK_IS_SKINNED>(skinned)), 1);
  EXPECT_TRUE(skinned);
  // SenderWord must come back as 7, while the -5 in SkinIndex must be overwritten with the
  // button's index.
  TacSkinIndexQuery record{7, -5};
  Command(button, SK_GET_INDEX, 0, SkinRecordParam<SK_GET_INDEX>(record));
  EXPECT_EQ(record.SenderWord, 7);
  EXPECT_EQ(record.SkinIndex, button->Data.SkinIndex());
  RECT bounds{};
  Command(button, SK_GET_BOUNDS, 0, SkinRecordParam<SK_GET_BOUNDS>(bounds));
  EXPECT_EQ(bounds.left, 20);
  EXPECT_EQ(bounds.bottom, 38);
  EXPECT_EQ(SkinPointerAnswer<SK_GET_SKIN_DATA>(Command(button, SK_GET_SKIN_DATA)), &button->Data);
  EXPECT_EQ(Command(button, SK_GET_PPI), 96);
  EXPECT_EQ(Command(button, SK_BG_VARIES), 1);
}

struct RefreshCase {
  const char* Name;
  int Argument;  // the low word: 0, or a section index
  bool OtherManager;
  bool Applies;
};

class Refresh : public CommonData, public testing::WithParamInterface<RefreshCase> {};

TEST_P(Refresh, ReachesTheControlsOfItsSection) {
  const RefreshCase& c = GetParam();
  TsSkinManager other(nullptr);
  const int32_t own = button->Data.SkinIndex();
  // Argument codes become low words: with an own index of 5, case 1 sends 5, case 2 sends 261,
  // case 3 sends 6, and case 0 sends 0. The table expects 261 to count as the control's own
  // section and 6 not to.
  const int argument = c.Argument == 1 ? own : c.Argument == 2 ? own + 256 : c.Argument == 3 ? own + 1 : 0;
  // Both flags are set the other way first, so an accepted refresh shows as BGChanged turning true
  // and Updating turning false, while a refused one leaves both as they were.
  button->Data.SetUpdating(true);
  button->Data.MarkCacheValid();
  Command(button, SK_REFRESH, argument, SkinManagerParam(c.OtherManager ? &other : manager.get()));
  EXPECT_EQ(button->Data.BGChanged(), c.Applies);
  EXPECT_EQ(button->Data.Updating(), !c.Applies);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refresh,
                         testing::Values(RefreshCase{"Everybody", 0, false, true},
                                         RefreshCase{"ItsOwnSection", 1, false, true},
                                         RefreshCase{"ItsSectionPlus256", 2, false, true},
                                         RefreshCase{"AnotherSection", 3, false, false},
                                         RefreshCase{"AnotherManager", 0, true, false}),
                         [](const testing::TestParamInfo<RefreshCase>& c) { return std::string(c.param.Name); });

// Updates nest: only the second EndUpdate reaches the fixture's EndUpdates counter, and a third
// one neither calls it again nor goes below zero.
TEST_F(CommonData, TwoBeginUpdatesNeedTwoEndUpdates) {
  button->Data.BeginUpdate();
  button->Data.BeginUpdate();
  button->Data.EndUpdate();
  EXPECT_EQ(button->EndUpdates, 0);
  EXPECT_TRUE(button->Data.Updating());
  EXPECT_TRUE(button->Data.CheckUpdating());
  button->Data.EndUpdate();
  EXPECT_EQ(button->EndUpdates, 1);
  EXPECT_FALSE(button->Data.Updating());
  button->Data.EndUpdate();  // one too many changes nothing
  EXPECT_EQ(button->EndUpdates, 1);
}

TEST_F(CommonData, TransparencySetUpAnswersItsModeAndReachesTheChildren) {
  // The low word 1 and the high word 2 come back unchanged as 131073. The high word 2 becomes the
  // transparency mode of the panel and of its child button.
  const LRESULT answer = Command(panel, SK_INIT_TRANSPARENCY, 0, 1 | (2 << 16));
  EXPECT_EQ(answer, 1 + (2 << 16));
  EXPECT_EQ(panel->Data.TranspMode(), 2);
  EXPECT_EQ(button->Data.TranspMode(), 2);
}

TEST_F(CommonData, HoveringMakesAButtonHotButNeverAPanelNorWithoutMouseHover) {
  // The state is read straight after NoMouseHover is set, with no leave message in between, so the
  // option takes effect when CtrlState is read; it is reset before the real leave.
  panel->Perform(CM_MOUSEENTER);
  EXPECT_EQ(panel->Data.CtrlState(), 0);
  button->Perform(CM_MOUSEENTER);
  EXPECT_EQ(button->Data.CtrlState(), 1);
  manager->Options().NoMouseHover = true;
  EXPECT_EQ(button->Data.CtrlState(), 0);
  manager->Options().NoMouseHover = false;
  button->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(button->Data.CtrlState(), 0);
}

// A see-through control's text takes the colour of the section under it.
TEST_F(CommonData, TextOfATransparentControlTakesThePanelsColour) {
  auto* check = new TestSkinned(panel, 0, "", {20, 60, 120, 80});
  check->Data.SetSkinSection(kSeeThrough);
  form->HandleNeeded();
  ASSERT_TRUE(check->Data.IsTextTransparent(0));
  TacTextSourceQuery query;
  EXPECT_EQ(check->Data.FindTextSource(query), 1);
  EXPECT_EQ(query.SkinIndex, panel->Data.SkinIndex());
  EXPECT_EQ(query.Manager, manager.get());
  EXPECT_EQ(check->Data.TextColor(0, true), 65535);  // the panel's font colour
  EXPECT_FALSE(button->Data.IsTextTransparent(0));   // its face is opaque enough
}

// The mask pixel that decides lies in the element's own frames and image,
// however many states the section claims.
TEST_F(CommonData, TheTextTransparencyTestStaysInsideTheImage) {
  PaintSkin crafted;
  // The mask element covers x 56 to 63 and y 0 to 15, and its lower half, rows 8 to 15, is made
  // white.
  const int32_t mask = crafted.AddElement({56, 0, 64, 16}, 1, 1, dmDrawCentre);
  for (int32_t y = 8; y < 16; ++y)
    for (int32_t x = 56; x < 64; ++x) crafted.Master->SetPixel(x, y, 0xFFFFFFFFu);
  const int32_t index = crafted.AddSection(clWhite, 80);
  crafted.Section(index).BorderIndex = mask;
  auto* control = new TestSkinned(panel, 0, "", {0, 0, 30, 20});
  form->HandleNeeded();
  control->Data.SetSkinIndex(index);
  control->Data.SetCommonSkinData(crafted.Data.get());
  // All four states must find the deciding pixel inside the element, whatever number of states the
  // section claims.
  for (int32_t state = 0; state < 4; ++state) EXPECT_TRUE(control->Data.IsTextTransparent(state)) << state;
  // The crafted skin is local to this test while the control belongs to the panel, so the control
  // is unbound before the skin is destroyed.
  control->Data.SetSkinIndex(-1);
  control->Data.SetCommonSkinData(nullptr);
}

// Runs Send on another thread while this one answers, then takes what it posted.
template <class Send>
void FromAnotherThread(Send&& send) {
  RunOnAnotherThread(send);
  Application().ProcessMessages();
}

// Any thread or process can send SM_SKINCOMMAND: a pointer it carries is not
// ours to follow, and only questions about values are answered.
TEST_F(CommonData, PointerCommandsFromAnotherThreadChangeNothing) {
  const HWND target = button->Handle();
  const int32_t index = button->Data.SkinIndex();
  // Each command is sent with an lParam of 1, which is not a valid record; all of them must answer
  // 0, and the same commands are then posted to test the queued path too.
  const TacSkinCommandId pointerCommands[] = {SK_GET_BG,      SK_PAINT_OUTER,     SK_GET_TEXT_SOURCE, SK_GET_INDEX,
                                              SK_SET_SECTION, SK_SECTION_CHANGED, SK_GET_BOUNDS,      SK_GET_SKIN_DATA,
                                              SK_GET_COMMON_SKIN_DATA, SK_GET_APPLICATION};
  std::vector<LRESULT> answers;
  LRESULT skinned = 0, ppi = 0;
  FromAnotherThread([&] {
    for (const TacSkinCommandId command : pointerCommands) answers.push_back(SendMessageW(target, SM_SKINCOMMAND, MakeSkinCommand(command), 1));
    skinned = SendMessageW(target, SM_SKINCOMMAND, MakeSkinCommand(SK_IS_SKINNED), 1);
    ppi = SendMessageW(target, SM_SKINCOMMAND, MakeSkinCommand(SK_GET_PPI), 0);
    for (const TacSkinCommandId command : pointerCommands) PostMessageW(target, SM_SKINCOMMAND, MakeSkinCommand(command), 1);
  });
  for (const LRESULT answer : answers) EXPECT_EQ(answer, 0);
  EXPECT_EQ(skinned, 1);
  EXPECT_EQ(ppi, 96);
  // The section name and index must be unchanged afterwards, so neither the sent nor the posted
  // SK_SET_SECTION took effect.
  EXPECT_EQ(button->Data.SkinIndex(), index);
  EXPECT_EQ(button->Data.SkinSection(), "");
}

// Another process must not be able to freeze or empty a control's painting.
TEST_F(CommonData, PaintStateCommandsFromAnotherThreadChangeNothing) {
  // The cache is filled first, so a clear-cache command that was obeyed would show as an empty
  // bitmap.
  ASSERT_TRUE(panel->PrepareCache());
  const HWND target = panel->Handle();
  const uint8_t mode = panel->Data.TranspMode();
  FromAnotherThread([&] {
    SendMessageW(target, SM_SKINCOMMAND, MakeSkinCommand(SK_SET_UPDATING, 1), 0);
    SendMessageW(target, SM_SKINCOMMAND, MakeSkinCommand(SK_PRINT_MODE, 1), 0x1234);
    SendMessageW(target, SM_SKINCOMMAND, MakeSkinCommand(SK_CLEAR_CACHE), 0);
    SendMessageW(target, SM_SKINCOMMAND, MakeSkinCommand(SK_INIT_TRANSPARENCY), TransparencyParam(tmAlpha, 0));
  });
  EXPECT_FALSE(panel->Data.Updating());
  EXPECT_EQ(panel->Data.PrintDC(), nullptr);
  EXPECT_FALSE(panel->Data.CacheBmp()->Empty());
  EXPECT_EQ(panel->Data.TranspMode(), mode);
}

}  // namespace

namespace {

// The sub-commands that only set or report a flag of the data, each with
// what must hold afterwards.
struct FlagCase {
  const char* Name;
  TacSkinCommandId Command;
  int Argument;
  LPARAM LParam;
  LRESULT Answer;
  // The check receives the child button as well as the panel, so a case can test whether the
  // command reached the child.
  std::function<bool(const TestSkinned& panel, const TestSkinned& button)> Holds;
  // Brings the panel into a state where the command has something to report or undo.
  std::function<void(TestSkinned& panel)> Prepare = nullptr;
};

class SubCommands : public CommonData, public testing::WithParamInterface<FlagCase> {};

TEST_P(SubCommands, SetAndReportTheirFlag) {
  const FlagCase& c = GetParam();
  // Both caches are prepared first, so cases that clear or mark them start from real images.
  ASSERT_TRUE(panel->PrepareCache());
  ASSERT_TRUE(button->PrepareCache());
  if (c.Prepare) c.Prepare(*panel);
  EXPECT_EQ(Command(panel, c.Command, c.Argument, c.LParam), c.Answer);
  EXPECT_TRUE(c.Holds(*panel, *button));
}

// PrintModeOn stores the lParam 0x1234 as the print DC and sets csPrinting; SK_PPI_CHANGED answers
// 0 yet passes 144 on to the button; a resolution of 0x7FFFFFFF leaves 96 in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubCommands,
    testing::Values(
        FlagCase{"SetUpdating", SK_SET_UPDATING, 1, 0, 0, [](auto& p, auto&) { return p.Data.Updating(); }},
        FlagCase{"ClearUpdating", SK_SET_UPDATING, 0, 0, 0, [](auto& p, auto&) { return !p.Data.Updating(); }},
        FlagCase{"SetHalfVisible", SK_SET_HALF_VISIBLE, 0, 0, 0, [](auto& p, auto&) { return p.Data.HalfVisible(); }},
        FlagCase{"IsHalfVisible", SK_IS_HALF_VISIBLE, 0, 0, 1, [](auto& p, auto&) { return p.Data.HalfVisible(); },
                 [](TestSkinned& p) { p.Data.SetHalfVisible(true); }},
        FlagCase{"BackgroundChangedReachesTheChildren", SK_BG_CHANGED, 1, 0, 0,
                 [](auto& p, auto& b) { return p.Data.BGChanged() && b.Data.BGChanged(); }},
        FlagCase{"ClearCacheEmptiesTheChildrenToo", SK_CLEAR_CACHE, 0, 0, 0,
                 [](auto& p, auto& b) { return p.Data.CacheBmp()->Empty() && b.Data.CacheBmp()->Empty() && p.Data.BGChanged(); }},
        FlagCase{"PrintModeOn", SK_PRINT_MODE, 1, 0x1234, 0,
                 [](auto& p, auto&) { return p.Data.PrintDC() == reinterpret_cast<HDC>(0x1234) && p.Data.HasSkinState(csPrinting); }},
        FlagCase{"PrintModeOff", SK_PRINT_MODE, 0, 0x1234, 0,
                 [](auto& p, auto&) { return !p.Data.PrintDC() && !p.Data.HasSkinState(csPrinting); }},
        FlagCase{"ResolutionIsTakenAndPassedOnButNotAnswered", SK_PPI_CHANGED, 0, 144, 0,
                 [](auto& p, auto& b) { return p.Data.CurrentPPI() == 144 && b.Data.CurrentPPI() == 144; }},
        FlagCase{"AnAbsurdResolutionIsRefused", SK_PPI_CHANGED, 0, 0x7FFFFFFF, 0,
                 [](auto& p, auto&) { return p.Data.CurrentPPI() == 96; }},
        FlagCase{"ActiveWithAnActiveManager", SK_IS_ACTIVE, 0, 0, 1, [](auto&, auto&) { return true; }},
        FlagCase{"StopAnimationStopsTheFadeWithoutAnswering", SK_STOP_ANIMATION, 0, 0, 0,
                 [](auto& p, auto&) { return !p.Data.IsAnimating(); },
                 [](TestSkinned& p) {
                   // The fade is started and checked as running here, so the stop case shows a
                   // change and does not pass just because no fade was running.
                   StartFade(&p.Data, 1, FadeStep, false);
                   EXPECT_TRUE(p.Data.IsAnimating());
                 }}),
    [](const testing::TestParamInfo<FlagCase>& c) { return std::string(c.param.Name); });

TEST_F(CommonData, SkinAnnouncementsConcernOnlyTheirManager) {
  TsSkinManager other(nullptr);
  // A removal announced by another manager leaves the index alone; one from the control's own
  // manager sets it to -1, and the loaded announcement binds it back to BUTTON.
  Command(button, SK_SKIN_REMOVED, 0, SkinManagerParam(&other));
  EXPECT_GE(button->Data.SkinIndex(), 0);
  Command(button, SK_SKIN_REMOVED, 0, SkinManagerParam(manager.get()));
  EXPECT_EQ(button->Data.SkinIndex(), -1);
  Command(button, SK_SKIN_LOADED, 0, SkinManagerParam(manager.get()));
  EXPECT_EQ(button->Data.SkinIndex(), manager->GetSkinIndex("BUTTON"));

  const std::string section = kGradientPanel;
  // The cache is marked valid first, so BGChanged turning true shows that the section change made
  // the image stale.
  panel->Data.MarkCacheValid();
  Command(panel, SK_SECTION_CHANGED, 0, SkinRecordParam<SK_SECTION_CHANGED>(section));
  EXPECT_TRUE(panel->Data.BGChanged());
}

TEST_F(CommonData, InvalidatingOrAMovedParentMarksTheImageStale) {
  ASSERT_TRUE(panel->PrepareCache());
  ASSERT_TRUE(button->PrepareCache());
  Command(button, SK_INVALIDATE);
  EXPECT_TRUE(button->Data.BGChanged());

  // The button sees through its corners to a panel whose background varies,
  // so a move makes its image stale; the opaque panel's image stays valid.
  ASSERT_TRUE(button->PrepareCache());
  Command(panel, SK_REPAINT_IF_MOVED);
  EXPECT_FALSE(panel->Data.BGChanged());
  Command(button, SK_REPAINT_IF_MOVED);
  EXPECT_TRUE(button->Data.BGChanged());
}

TEST_F(CommonData, ForcedOpaqueRedrawsOnlyOnAComposedDesktop) {
  // The composition query is replaced by a stub and restored at the end. SK_FORCE_OPAQUE answers 1
  // only when the control's mode is omForceOpaque and the stub reports a composed desktop.
  const TacCompositionQuery previous = SetCompositionQuery([] { return true; });
  EXPECT_EQ(Command(button, SK_FORCE_OPAQUE), 0);
  button->Data.SetOpaqueMode(omForceOpaque);
  EXPECT_EQ(Command(button, SK_FORCE_OPAQUE), 1);
  SetCompositionQuery([] { return false; });
  EXPECT_EQ(Command(button, SK_FORCE_OPAQUE), 0);
  SetCompositionQuery(previous);
}

TEST_F(CommonData, DroppingEffectsReachesTheChildren) {
  // The glow effect is added to the effects and its id is kept on the button; the command sent to
  // the panel must reset the child's id to -1.
  button->Data.SetGlowID(AppendEffect(std::make_unique<TacGlowEffect>(&button->Data, nullptr)));
  ASSERT_GE(button->Data.GlowID(), 0);
  Command(panel, SK_DROP_EFFECTS);
  EXPECT_EQ(button->Data.GlowID(), -1);
}

TEST_F(CommonData, ObjectQuestionsAnswerTheLiveObjects) {
  EXPECT_EQ(SkinPointerAnswer<SK_GET_APPLICATION>(Command(button, SK_GET_APPLICATION)), &Application());
  EXPECT_EQ(SkinPointerAnswer<SK_GET_COMMON_SKIN_DATA>(Command(button, SK_GET_COMMON_SKIN_DATA)), button->Data.GetCommonSkinData());
  EXPECT_EQ(SkinPointerAnswer<SK_GET_SKIN_DATA>(Command(button, SK_GET_SKIN_DATA)), &button->Data);
}

// The manager announces a new font before it makes the name current: the
// control must take the new name, not the one being replaced.
TEST_F(CommonData, AFontChangeGivesTheControlTheNewName) {
  manager->StoreDefFont();
  // The button gets its own font and does not follow its parent's, so its name can change only
  // through the announcement.
  button->Font().SetName("Arial");
  ASSERT_FALSE(button->ParentFont());
  // Until the form's own skinning passes the announcement on, the form hands
  // it to the panel as a skinned form would.
  const TWndMethod formProc = form->WindowProc;
  // The wrapper captures by reference and is replaced right after the change, so it never outlives
  // formProc or the test's locals.
  form->WindowProc = [&](TMessage& message) {
    if (message.Msg == SM_SKINCOMMAND && SkinCommandOf(message.WParam) == SK_FONT_CHANGED)
      panel->Perform(message.Msg, message.WParam, message.LParam);
    formProc(message);
  };
  manager->ChangeAppFont("Courier New", false);
  form->WindowProc = formProc;
  EXPECT_EQ(button->Font().Name(), "Courier New");
  EXPECT_EQ(manager->CurrentFontName(), "Courier New");
}

TEST_F(CommonData, TheLightHandlerHearsItsArgument) {
  int heard = -1;
  button->Data.SetOnUpdateLight([&](TObject* sender, int32_t argument) {
    EXPECT_EQ(sender, button);
    heard = argument;
  });
  // The argument 5 travels in the command's low word, and the handler must get it together with
  // the button as sender.
  Command(button, SK_LIGHT, 5);
  EXPECT_EQ(heard, 5);
}

}  // namespace

namespace {

class ManagerBinding : public CommonData {};

// The fixture's form has no skin provider, as a form the program keeps
// unskinned: its controls paint with the skin all the same, so they must hear
// that the skin they paint with is gone.
TEST_F(ManagerBinding, ControlsOfAFormWithoutProviderHearTheAnnouncement) {
  // The control is placed straight on the form, which has no provider, and UpdateSkin(false) must
  // send it exactly one SK_SKIN_LOADED.
  auto* control = new CountingSkinned(form.get(), ckButton, "BUTTON", {0, 0, 30, 20});
  form->HandleNeeded();
  manager->UpdateSkin(false);
  EXPECT_EQ(control->Received[SK_SKIN_LOADED], 1);
}

TEST_F(ManagerBinding, AFreedManagerIsForgotten) {
  auto other = MakeFixtureManager();
  button->Data.SetSkinManager(other.get());
  ASSERT_EQ(button->Data.SkinManager(), other.get());
  ASSERT_NE(button->Data.GetCommonSkinData(), nullptr);
  // Destroying the manager must clear the manager, the cached skin data and the index of data that
  // still points at it.
  other.reset();
  EXPECT_EQ(button->Data.SkinManager(), nullptr);
  EXPECT_EQ(button->Data.CachedSkinData(), nullptr);
  EXPECT_EQ(button->Data.SkinIndex(), -1);
}

}  // namespace
