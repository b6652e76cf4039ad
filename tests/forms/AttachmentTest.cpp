/*
 * Tests which windows the attachment gives a holder, a provider or an adapter, and when each one
 * goes. Forms are checked against the skinning rules, their tag and their class through a
 * parameter table. System dialogs, popup menu windows and the engine's error box get holders or
 * adapters at creation that leave with their windows. The manager can keep a dialog unskinned, a
 * cancelled creation leaves nothing behind, and turning the manager off and on frees every holder
 * while form providers stay.
 */
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string_view>
#include <vector>

#include "FormsFixture.h"
#include "base/ErrorBox.h"
#include "forms/WindowAdapters.h"
#include "framework/Application.h"

namespace {

bool Skinned(HWND window) { return IsSkinAwareWindow(window); }

// All three rules with one left out; for example, Without(srStdDialogs) keeps srStdForms and
// srThirdParty.
TacSkinningRules Without(TacSkinningRule rule) {
  TacSkinningRules rules{TacSkinningRule::srStdForms, TacSkinningRule::srStdDialogs, TacSkinningRule::srThirdParty};
  rules.Exclude(rule);
  return rules;
}

// Refuses the creation of system dialogs while it is installed; installed
// before the attachment's hook, it runs after it in the chain.
LRESULT CALLBACK CancelDialogs(int code, WPARAM wParam, LPARAM lParam) {
  // Returning 1 on HCBT_CREATEWND cancels the creation; the class is compared as the atom value
  // 32770, the class that LookAtErrorBox finds by the name #32770.
  if (code == HCBT_CREATEWND &&
      reinterpret_cast<ULONG_PTR>(reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass) == 32770)
    return 1;
  // Every other hook event is passed down the chain.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

using Attachment = FormsFixture;

// One row of the attachment table: the form's class name and tag, the manager's rules, whether a
// provider is expected, and the section it should take.
struct FormRule {
  const char* Name;
  const char* ClassName;
  int32_t Tag;
  TacSkinningRules Rules;
  bool Attached;
  const char* Section;
};

class AttachmentRules : public FormsFixture, public testing::WithParamInterface<FormRule> {};

// Applies the row's rules, makes a form of the row's class with its tag and shows it, then checks
// that the provider, holder count, window style and section agree with Attached.
TEST_P(AttachmentRules, DecideWhichFormsGetAProvider) {
  const FormRule& rule = GetParam();
  manager->SetSkinningRules(rule.Rules);
  TForm& form = NewForm(rule.ClassName);
  form.SetTag(rule.Tag);
  ShowAndActivate(form);
  TsSkinProvider* provider = ProviderOf(form);
  EXPECT_EQ(provider != nullptr, rule.Attached);
  EXPECT_EQ(HoldersOf(form.Handle()), rule.Attached ? 1u : 0u);
  // An attached form has WS_SYSMENU removed from its style; an unattached one keeps it.
  EXPECT_EQ(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_SYSMENU ? false : true, rule.Attached);
  if (provider) {
    // Checked only when a provider was made.
    EXPECT_EQ(provider->SkinData().SkinSection(), rule.Section);
  }
}

const TacSkinningRules kAllRules{TacSkinningRule::srStdForms, TacSkinningRule::srStdDialogs,
                                 TacSkinningRule::srThirdParty};

// Tag 0x100 alone keeps a form unskinned, while 0xFF, which lacks that bit, does not; excluded
// classes match only by exact case; message and input query forms count as dialogs, taking DIALOG
// and needing srStdDialogs rather than srStdForms.
INSTANTIATE_TEST_SUITE_P(
    Forms, AttachmentRules,
    testing::Values(FormRule{"PlainForm", "TForm", 0, kAllRules, true, ""},
                    FormRule{"TaggedNeverSkinned", "TForm", 0x100, kAllRules, false, ""},
                    FormRule{"OtherTagBitsDoNotMatter", "TForm", 0xFF, kAllRules, true, ""},
                    FormRule{"ExcludedClass", "TcxGridFilterPopup", 0, kAllRules, false, ""},
                    FormRule{"ExcludedClassesMatchByExactCase", "TcxGridFILTERPopup", 0, kAllRules, true, ""},
                    FormRule{"FormsNeedStdForms", "TForm", 0, Without(TacSkinningRule::srStdForms), false, ""},
                    FormRule{"MessageFormsNeedStdDialogs", "TMessageForm", 0, Without(TacSkinningRule::srStdDialogs),
                             false, ""},
                    FormRule{"MessageFormsWithoutStdForms", "TMessageForm", 0, Without(TacSkinningRule::srStdForms),
                             true, "DIALOG"},
                    FormRule{"InputQueryFormsTakeTheDialogSection", "TInputQueryForm", 0, kAllRules, true, "DIALOG"}),
    [](const testing::TestParamInfo<FormRule>& c) { return std::string(c.param.Name); });

// Three activations of two forms leave one holder per form and two in all, so activating a form
// that already has a holder adds none.
TEST_F(Attachment, ASecondActivationMakesNoSecondHolder) {
  TForm& form = NewForm();
  TForm& other = NewForm();
  ShowAndActivate(form);
  ShowAndActivate(other);
  ShowAndActivate(form);
  EXPECT_EQ(HoldersOf(form.Handle()), 1u);
  EXPECT_EQ(HoldersOf(other.Handle()), 1u);
  EXPECT_EQ(TacAttachment::Instance().Holders().size(), 2u);
}

TEST_F(Attachment, HoldersOfDestroyedFormsLeaveTheList) {
  // pop_back destroys each form right after it is shown, so five forms come and go.
  for (int i = 0; i < 5; ++i) {
    ShowAndActivate(NewForm());
    forms.pop_back();
  }
  EXPECT_TRUE(TacAttachment::Instance().Holders().empty());
}

// The dialog's holder has a window adapter with the DIALOG section and no provider. WM_CTLCOLORDLG
// answers the adapter's brush, whose colour is the section's background colour, and leaving the
// scope destroys the dialog along with its holder.
TEST_F(Attachment, SystemDialogsAreSkinnedWhenCreatedAndLeaveWithTheirWindow) {
  {
    SystemDialog dialog;
    ASSERT_NE(dialog.Window, nullptr);
    EXPECT_TRUE(Skinned(dialog.Window));
    EXPECT_EQ(HoldersOf(dialog.Window), 1u);
    // SK_IS_SKINNED answers 1 for a window the adapter skins.
    EXPECT_EQ(SendMessageW(dialog.Window, SM_SKINCOMMAND, MakeSkinCommand(SK_IS_SKINNED), 0), 1);
    // back() is the dialog's holder, the only one made here.
    const TacProvider& holder = *TacAttachment::Instance().Holders().back();
    ASSERT_NE(holder.ListSW, nullptr);
    EXPECT_EQ(holder.ListSW->SkinData().SkinSection(), "DIALOG");
    EXPECT_EQ(holder.sp, nullptr);
    // The dialog's background is the section's colour.
    const LRESULT brush = SendMessageW(dialog.Window, WM_CTLCOLORDLG, 0, 0);
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(holder.ListSW->Brush()));
    LOGBRUSH look{};
    // GetObjectW fills the LOGBRUSH from the brush so its colour can be compared.
    GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof look, &look);
    EXPECT_EQ(look.lbColor, static_cast<COLORREF>(holder.ListSW->SkinData().GetBGColor(0)));
  }
  EXPECT_TRUE(TacAttachment::Instance().Holders().empty());
}

TEST_F(Attachment, SystemDialogsNeedStdDialogs) {
  manager->SetSkinningRules(Without(TacSkinningRule::srStdDialogs));
  SystemDialog dialog;
  EXPECT_FALSE(Skinned(dialog.Window));
}

TEST_F(Attachment, TheManagerMayKeepADialogInTheSystemsLook) {
  HWND asked = nullptr;
  // The handler receives the dialog's handle; setting allow to false leaves the dialog unskinned.
  manager->OnSysDlgInit = [&asked](TObject*, TacSysDlgData& data, bool& allow) {
    asked = data.WindowHandle;
    allow = false;
  };
  SystemDialog dialog;
  EXPECT_EQ(asked, dialog.Window);
  EXPECT_FALSE(Skinned(dialog.Window));
}

TEST_F(Attachment, AnyNumberOfDialogsOpenAtOnceAreSkinned) {
  std::vector<std::unique_ptr<SystemDialog>> dialogs;
  // Each unique_ptr keeps its dialog open until the vector goes.
  for (int i = 0; i < 5; ++i) dialogs.push_back(std::make_unique<SystemDialog>());
  for (const auto& dialog : dialogs) EXPECT_TRUE(Skinned(dialog->Window));
}

// Turning the manager off and on here installs the attachment's hook after the cancelling one. The
// dialog's creation is then refused, no window exists, and no holder may remain for it.
TEST_F(Attachment, AWindowWhoseCreationIsCancelledGetsNoHolder) {
  manager->SetActive(false);
  const TacScopedHook cancel(SetWindowsHookExW(WH_CBT, CancelDialogs, nullptr, GetCurrentThreadId()));
  manager->SetActive(true);
  ASSERT_TRUE(TacAttachment::Instance().HookInstalled());
  SystemDialog dialog;
  EXPECT_EQ(dialog.Window, nullptr);
  EXPECT_TRUE(TacAttachment::Instance().Holders().empty());
}

// Turning the manager off removes the hook and every holder, while the first form keeps its
// provider. When it is on again, that provider is skinned anew, a new form gets a holder, and the
// first form, which already has a provider, gets none when activated.
TEST_F(Attachment, RemovingTheSkinFreesTheHoldersAndANewSkinAttachesOnlyFormsWithoutAProvider) {
  TForm& first = NewForm();
  ShowAndActivate(first);
  SystemDialog dialog;
  TsSkinProvider* provider = ProviderOf(first);
  ASSERT_NE(provider, nullptr);
  ASSERT_EQ(TacAttachment::Instance().Holders().size(), 2u);

  manager->SetActive(false);
  EXPECT_FALSE(TacAttachment::Instance().HookInstalled());
  EXPECT_TRUE(TacAttachment::Instance().Holders().empty());
  EXPECT_EQ(ProviderOf(first), provider);
  EXPECT_FALSE(Skinned(dialog.Window)) << "the dialog's adapter went with its holder";

  manager->SetActive(true);
  EXPECT_TRUE(provider->Skinned()) << "the provider that stayed takes the new skin";
  TForm& second = NewForm();
  ShowAndActivate(second);
  ShowAndActivate(first);
  EXPECT_EQ(HoldersOf(first.Handle()), 0u);
  EXPECT_EQ(HoldersOf(second.Handle()), 1u);
  EXPECT_EQ(ProviderOf(first), provider);
}

TEST_F(Attachment, PopupMenuWindowsGetAnAdapterThatGoesWithThem) {
  // A window of the atom class 32768, made directly, gets one adapter with the MAINMENU section,
  // which is removed when the window is destroyed.
  const HWND menu = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MAKEINTATOM(32768), L"", WS_POPUP, 0, 0, 50, 50,
                                    nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(Skinned(menu));
  ASSERT_EQ(TacAttachment::Instance().MenuAdapters().size(), 1u);
  EXPECT_EQ(TacAttachment::Instance().MenuAdapters()[0]->SkinData().SkinSection(), "MAINMENU");
  DestroyWindow(menu);
  EXPECT_TRUE(TacAttachment::Instance().MenuAdapters().empty());
}

// Global because the enumeration and timer callbacks take no test state; reset at the start of the
// test.
struct ErrorBoxSeen {
  bool Box = false;
  bool Skinned = false;
} errorBoxSeen;

BOOL CALLBACK LookAtErrorBox(HWND window, LPARAM) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  // Skips windows that are not of the dialog class or not visible; returning TRUE continues the
  // enumeration.
  if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
  // Records whether the box is skin aware while it is up, then posts IDOK to close it; returning
  // FALSE stops the enumeration.
  errorBoxSeen = {true, IsSkinAwareWindow(window)};
  PostMessageW(window, WM_COMMAND, IDOK, 0);
  return FALSE;
}

void CALLBACK FindErrorBox(HWND, UINT, UINT_PTR, DWORD) {
  // Called by the timer before DefaultErrorBox returns; once the box has been seen, it stops
  // looking.
  if (!errorBoxSeen.Box) EnumThreadWindows(GetCurrentThreadId(), LookAtErrorBox, 0);
}

// The engine's own error box is a system dialog: it comes up in the skin.
TEST_F(Attachment, TheEnginesErrorBoxComesUpSkinned) {
  errorBoxSeen = {};
  // A thread timer firing every 20 ms, with no window, finds the box and closes it so that
  // DefaultErrorBox can return.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, FindErrorBox);
  DefaultErrorBox("Skinned?", TacBoxKind::bkError);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(errorBoxSeen.Box);
  EXPECT_TRUE(errorBoxSeen.Skinned);
  EXPECT_TRUE(TacAttachment::Instance().Holders().empty()) << "its holder went with it";
}
