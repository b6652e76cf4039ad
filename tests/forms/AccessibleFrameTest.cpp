// The painted title bar as a screen reader reads it: the form answers for
// the title bar the system no longer has, names its buttons as the system
// does, places them where they are painted and presses them on request.
#include <string>
#include <vector>

#include "../framework/AccessibleReader.h"
#include "../framework/OtherThread.h"
#include "../framework/UiaReader.h"
#include "FormsFixture.h"
#include "base/StrUtils.h"
#include "forms/AccessibleFrame.h"
#include "forms/HitCodes.h"
#include "framework/Application.h"

namespace {

// Opens one form per call with a given border style and icons, and holds the form's OBJID_TITLEBAR
// accessible object as a screen reader would; Open may run several times in one test, and each
// call replaces form, provider and titleBar.
class AccessibleTitleBar : public FormsFixture {
 protected:
  void Open(TFormBorderStyle style, TBorderIcons icons) {
    form = &NewForm();
    form->SetBorderStyle(style);
    form->SetBorderIcons(icons);
    form->SetCaption("Окно");
    // ShowWithFreshFrame gives the form's skin provider; a null result ends the test here.
    provider = ShowWithFreshFrame(*form);
    ASSERT_NE(provider, nullptr);
    // The title bar object is asked for through the window, as a reader does, and kept in a Held
    // for the rest of the test.
    titleBar = std::make_unique<Held>(ObjectOfWindow(form->Handle(), OBJID_TITLEBAR));
    ASSERT_NE(titleBar->get(), nullptr);
  }
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names;
    // Child ids run from 1 to Children(); CHILDID_SELF, which is 0, is the title bar itself.
    for (long id = 1; id <= titleBar->Children(); ++id) names.push_back(titleBar->Name(id));
    return names;
  }
  // The child id of the button a reader reads by Name, or 0.
  long Child(const std::wstring& name) const {
    // Returns the first id whose name matches, so a name read twice finds only its first button.
    for (long id = 1; id <= titleBar->Children(); ++id)
      if (titleBar->Name(id) == name) return id;
    return 0;
  }
  // Where the frame bitmap's rectangle is on the screen: in the border window when there is one.
  RECT OnScreen(const TRect& r) const {
    // The window rectangle minus the border window offset gives the bitmap's origin on screen; for
    // example, a window at (100, 80) with offset (8, 8) puts a bitmap rectangle (10, 5, 40, 25) at
    // (102, 77, 132, 97).
    RECT window{};
    GetWindowRect(form->Handle(), &window);
    const TacFrameModel& model = provider->Frame().Model;
    // Without the border window layout the bitmap starts at the window's own corner.
    const TPoint inside = model.BorderWindowLayout() ? model.BorderWindowOffset() : TPoint{0, 0};
    const LONG x = window.left - inside.X, y = window.top - inside.Y;
    return {x + r.Left, y + r.Top, x + r.Right, y + r.Bottom};
  }

  TForm* form = nullptr;
  TsSkinProvider* provider = nullptr;
  std::unique_ptr<Held> titleBar;
};

// Each case opens a new form and checks the title bar's name and role, then the button names in
// order, then whether each button's location matches the painted rectangle of the button code at
// the same position.
TEST_F(AccessibleTitleBar, EachPaintedButtonIsAPushButtonNamedAsTheSystemNamesItWhereItIsPainted) {
  using I = TBorderIcon;
  struct Case {
    TFormBorderStyle Style;
    TBorderIcons Icons;
    std::vector<std::wstring> Names;
  };
  const Case cases[] = {
      {TFormBorderStyle::bsSingle, {I::biSystemMenu}, {L"Close"}},
      {TFormBorderStyle::bsSizeable, {I::biSystemMenu, I::biMinimize, I::biMaximize}, {L"Minimize", L"Maximize", L"Close"}},
      {TFormBorderStyle::bsDialog, {I::biSystemMenu, I::biHelp}, {L"Help", L"Close"}},
  };
  for (const Case& c : cases) {
    Open(c.Style, c.Icons);
    // The title bar is read by the form's caption.
    EXPECT_EQ(titleBar->Name(CHILDID_SELF), L"Окно");
    EXPECT_EQ(titleBar->Role(CHILDID_SELF), ROLE_SYSTEM_TITLEBAR);
    // Names must come in the same order as ShownTitleButtonCodes, which the loop relies on when it
    // indexes codes by id minus one; the ASSERT stops the case before codes can be indexed with a
    // different count.
    ASSERT_EQ(Names(), c.Names);
    const TacFrameModel& model = provider->Frame().Model;
    const std::vector<int32_t> codes = ShownTitleButtonCodes(model);
    for (long id = 1; id <= titleBar->Children(); ++id) {
      EXPECT_EQ(titleBar->Role(id), ROLE_SYSTEM_PUSHBUTTON);
      // A state of 0 means the button is neither hot, nor pressed, nor unavailable.
      EXPECT_EQ(titleBar->State(id), 0);
      const RECT button = titleBar->Location(id);
      // Child id 1 maps to codes[0], so id and code position must agree.
      const RECT painted = OnScreen(model.TitleButtonOfCode(codes[static_cast<size_t>(id - 1)])->cpRect);
      EXPECT_TRUE(EqualRect(&button, &painted)) << WideToUtf8(titleBar->Name(id));
    }
  }
}

// Pressing Maximize through MSAA zooms the window; the same held object then reads that button as
// Restore, and pressing that button unzooms the window.
TEST_F(AccessibleTitleBar, AMaximisedWindowsMaximiseButtonReadsRestoreAndRestoresIt) {
  Open(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  ASSERT_NE(Child(L"Maximize"), 0);
  EXPECT_EQ((*titleBar)->accDoDefaultAction(Id(Child(L"Maximize"))), S_OK);
  // The press takes effect only once pending messages are processed.
  Application().ProcessMessages();
  ASSERT_TRUE(IsZoomed(form->Handle()));
  // The object a reader holds reads the button as it is now.
  ASSERT_NE(Child(L"Restore"), 0);
  EXPECT_EQ(Child(L"Maximize"), 0);
  EXPECT_EQ((*titleBar)->accDoDefaultAction(Id(Child(L"Restore"))), S_OK);
  Application().ProcessMessages();
  EXPECT_FALSE(IsZoomed(form->Handle()));
}

// The default action is named Press. With Close greyed in the system menu, the button reads
// unavailable and pressing it still answers S_OK but leaves the window shown; once it is enabled
// again, a press closes the window.
TEST_F(AccessibleTitleBar, CloseClosesTheWindowUnlessTheWindowsMenuHasItOff) {
  Open(TFormBorderStyle::bsSingle, {TBorderIcon::biSystemMenu});
  const long close = Child(L"Close");
  ASSERT_NE(close, 0);
  BSTR action = nullptr;
  ASSERT_EQ((*titleBar)->get_accDefaultAction(Id(close), &action), S_OK);
  EXPECT_EQ(std::wstring(action), L"Press");
  // The BSTR from get_accDefaultAction belongs to the caller and is freed here.
  SysFreeString(action);

  // The title bar's Close follows the state of the system menu's SC_CLOSE item.
  EnableMenuItem(GetSystemMenu(form->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_TRUE(titleBar->State(close) & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ((*titleBar)->accDoDefaultAction(Id(close)), S_OK);
  Application().ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(form->Handle()));

  EnableMenuItem(GetSystemMenu(form->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  EXPECT_FALSE(titleBar->State(close) & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ((*titleBar)->accDoDefaultAction(Id(close)), S_OK);
  Application().ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

// Drives the Close button through hot, pressed and normal with the controller and reads the state
// after each step; a state change event for the Close child must have been raised by the end.
TEST_F(AccessibleTitleBar, HotAndPressedButtonsAreReadSoAndEachChangeIsAnnounced) {
  Open(TFormBorderStyle::bsSingle, {TBorderIcon::biSystemMenu});
  // Created before the steps so that it can see their events.
  WinEvents events;
  const long close = Child(L"Close");
  TacTitleButtonController& buttons = provider->Frame().Buttons;
  TsCaptionButton& button = provider->Frame().Model.ButtonClose;
  struct Step {
    TacTitleButtonState Shown;
    long State;
  };
  for (const Step& step : {Step{TacTitleButtonState::Hot, STATE_SYSTEM_HOTTRACKED},
                           Step{TacTitleButtonState::Pressed, STATE_SYSTEM_PRESSED},
                           Step{TacTitleButtonState::Normal, 0}}) {
    buttons.RepaintTitleButton(button, step.Shown);
    EXPECT_EQ(titleBar->State(close), step.State);
  }
  // KillAnimations ends any running transition before the events are checked.
  buttons.KillAnimations();
  EXPECT_TRUE(events.Saw(EVENT_OBJECT_STATECHANGE, form->Handle(), OBJID_TITLEBAR, close));
}

// Adds two user buttons, one with a hint and a name and one with a name only; a reader gets the
// hint when there is one and the name otherwise, and the system Close stays last.
TEST_F(AccessibleTitleBar, AUserButtonIsReadByItsHintOrNameAndPressedOnlyWhileEnabled) {
  Open(TFormBorderStyle::bsSingle, {TBorderIcon::biSystemMenu});
  auto& hinted = static_cast<TsTitleButton&>(provider->TitleButtons().Add());
  hinted.SetHint("Закрепить");
  hinted.SetName("Pin");
  auto& named = static_cast<TsTitleButton&>(provider->TitleButtons().Add());
  named.SetName("Share");
  int pressed = 0;
  hinted.OnMouseUp = [&](TObject*) { ++pressed; };
  // The cache is marked dirty and the whole frame repainted, so the new buttons are in the painted
  // frame before they are read.
  provider->SkinData().MarkCacheDirty();
  ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  const std::vector<std::wstring> names = Names();
  // Three children: the two user buttons and Close.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names.back(), L"Close");
  EXPECT_NE(Child(L"Закрепить"), 0);
  EXPECT_NE(Child(L"Share"), 0);
  // While the button is enabled, a press runs OnMouseUp once.
  EXPECT_EQ((*titleBar)->accDoDefaultAction(Id(Child(L"Закрепить"))), S_OK);
  Application().ProcessMessages();
  EXPECT_EQ(pressed, 1);
  // Once disabled, the button reads unavailable and a press still answers S_OK without running
  // OnMouseUp, so pressed stays at 1.
  hinted.SetEnabled(false);
  EXPECT_TRUE(titleBar->State(Child(L"Закрепить")) & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ((*titleBar)->accDoDefaultAction(Id(Child(L"Закрепить"))), S_OK);
  Application().ProcessMessages();
  EXPECT_EQ(pressed, 1);
}

// For each icon set on a sizeable form with Close greyed, a UI Automation client reads the window,
// its first child as the title bar and that bar's buttons. Every button but Close must be enabled,
// and the names must equal what MSAA reads.
TEST_F(AccessibleTitleBar, UiAutomationReadsTheWindowByItsTitleAndTheTitleBarsButtonsByTheSameNames) {
  // Skipped when either the system or the client API has no UI Automation.
  if (!UiAutomationAvailable() || !uia_client::Api::Get().Available()) GTEST_SKIP() << "no UI Automation here";
  using I = TBorderIcon;
  for (const TBorderIcons icons : {TBorderIcons{I::biSystemMenu}, TBorderIcons{I::biSystemMenu, I::biMinimize, I::biMaximize},
                                   TBorderIcons{I::biSystemMenu, I::biHelp}}) {
    Open(TFormBorderStyle::bsSizeable, icons);
    EnableMenuItem(GetSystemMenu(form->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    std::vector<std::wstring> names;
    // names is filled on the other thread and compared only after RunOnAnotherThread returns.
    RunOnAnotherThread([&names, handle = form->Handle()] {
      const UiaNode window = UiaNode::OfWindow(handle);
      // An ASSERT inside the lambda returns from the lambda only, not from the test.
      ASSERT_TRUE(window);
      EXPECT_EQ(window.Name(), L"Окно");
      EXPECT_EQ(window.ControlType(), acUiaWindowControlTypeId);
      const std::vector<UiaNode> parts = window.Children();
      ASSERT_FALSE(parts.empty());
      EXPECT_EQ(parts[0].Name(), L"Окно");
      EXPECT_EQ(parts[0].ControlType(), acUiaTitleBarControlTypeId);
      for (const UiaNode& button : parts[0].Children()) {
        names.push_back(button.Name());
        EXPECT_EQ(button.ControlType(), acUiaButtonControlTypeId);
        EXPECT_EQ(button.Flag(UIA_IsEnabledPropertyId), names.back() != L"Close") << WideToUtf8(names.back());
      }
    });
    EXPECT_EQ(names, Names());
  }
}

// Drives the provider tree built from FormAutomationParts directly, without the UI Automation
// client. Invoke on Maximize and then Restore toggles the zoom, Invoke on a greyed Close answers
// acUiaElementNotEnabled and leaves the window shown, and Invoke on an enabled Close hides the
// window.
TEST_F(AccessibleTitleBar, InvokingAButtonThroughUiAutomationDoesWhatAClickDoes) {
  Open(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  const UiaRef<IRawElementProviderSimple> root(
      MakeUiaRoot(form->Handle(), [window = form->Handle()] { return FormAutomationParts(window); }));
  // Walks again from the root on each call, so a button is found by its current name; returns an
  // empty reference when no button matches.
  const auto button = [&](const wchar_t* name) {
    // The root's first child is the title bar.
    const UiaFragment bar = UiaStep(root.As<IRawElementProviderFragment>(acIID_IRawElementProviderFragment),
                                    NavigateDirection_FirstChild);
    for (UiaFragment b = UiaStep(bar, NavigateDirection_FirstChild); b; b = UiaStep(b, NavigateDirection_NextSibling))
      if (UiaNameOf(b) == name) return b.As<IInvokeProvider>(acIID_IInvokeProvider);
    return UiaRef<IInvokeProvider>();
  };
  ASSERT_TRUE(button(L"Maximize"));
  EXPECT_EQ(button(L"Maximize")->Invoke(), S_OK);
  Application().ProcessMessages();
  EXPECT_TRUE(IsZoomed(form->Handle()));
  // After the zoom, the same walk finds Restore.
  ASSERT_TRUE(button(L"Restore")) << "read as it is now";
  EXPECT_EQ(button(L"Restore")->Invoke(), S_OK);
  Application().ProcessMessages();
  EXPECT_FALSE(IsZoomed(form->Handle()));

  EnableMenuItem(GetSystemMenu(form->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_EQ(button(L"Close")->Invoke(), acUiaElementNotEnabled);
  Application().ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EnableMenuItem(GetSystemMenu(form->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  const UiaRef<IInvokeProvider> close = button(L"Close");
  EXPECT_EQ(close->Invoke(), S_OK);
  Application().ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

// Setting the caption raises a name change for the title bar itself, and the held object reads the
// new caption.
TEST_F(AccessibleTitleBar, ANewCaptionIsAnnouncedAndRead) {
  Open(TFormBorderStyle::bsSingle, {TBorderIcon::biSystemMenu});
  WinEvents events;
  form->SetCaption("Другое окно");
  EXPECT_TRUE(events.Saw(EVENT_OBJECT_NAMECHANGE, form->Handle(), OBJID_TITLEBAR, CHILDID_SELF));
  EXPECT_EQ(titleBar->Name(CHILDID_SELF), L"Другое окно");
}

// Clearing forms destroys the window while titleBar still holds its object; each call then answers
// CO_E_OBJNOTCONNECTED.
TEST_F(AccessibleTitleBar, AnObjectHeldAfterItsWindowIsGoneAnswersThatItIsGone) {
  Open(TFormBorderStyle::bsSingle, {TBorderIcon::biSystemMenu});
  forms.clear();
  // form pointed into forms, so it is cleared along with them.
  form = nullptr;
  BSTR name = nullptr;
  long count = 0;
  EXPECT_EQ((*titleBar)->get_accName(Id(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ((*titleBar)->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ((*titleBar)->accDoDefaultAction(Id(1)), CO_E_OBJNOTCONNECTED);
}

// With the manager inactive, the form answers WM_GETOBJECT for the title bar with 0, and the
// automation parts have no children.
TEST_F(AccessibleTitleBar, AnUnskinnedFormLeavesItsTitleBarToTheSystem) {
  form = &NewForm();
  // Deactivated before the form is shown.
  manager->SetActive(false);
  ShowAndActivate(*form);
  EXPECT_EQ(SendMessageW(form->Handle(), WM_GETOBJECT, 0, OBJID_TITLEBAR), 0);
  const auto parts = FormAutomationParts(form->Handle());
  ASSERT_TRUE(parts);
  EXPECT_TRUE(parts->Children.empty()) << "UI Automation has no painted title bar to read";
}

}  // namespace
