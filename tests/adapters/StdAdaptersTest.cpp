/*
 * These tests cover which windows the adapter registry takes on and how they behave. Controls made
 * in a skinned dialog are adapted as they are made and dropped when destroyed, and framework forms
 * adapt their plain controls by class lists, with tag 0x100 opting a control out. A nested dialog
 * shows its parent's background, and controls of an unskinned window stay unadapted. Removing and
 * loading the skin round-trips each control's pixels, and a skinned button answers a program
 * exactly as a plain one does.
 */
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AdaptersFixture.h"
#include "adapters/ButtonAdapter.h"
#include "adapters/EditAdapter.h"
#include "adapters/StaticAdapter.h"
#include "framework/Button.h"
#include "framework/Edit.h"
#include "messages/SkinCommand.h"

using StdAdapters = AdaptersFixture;

TEST_F(StdAdapters, TheControlsOfASkinnedDialogAreAdaptedAsTheyAreMadeAndLeaveWithTheirWindow) {
  struct Made {
    const wchar_t* ClassName;
    DWORD Style;
    bool Adapted;
  };
  // Owner-drawn buttons and statics and list boxes stay unadapted; the class name matches in any
  // case, as BUTTON shows.
  const Made made[] = {{L"Button", BS_PUSHBUTTON, true},  {L"BUTTON", BS_AUTOCHECKBOX, true},
                       {L"Button", BS_GROUPBOX, true},    {L"Button", BS_OWNERDRAW, false},
                       {L"Static", SS_LEFT, true},        {L"Static", SS_OWNERDRAW, false},
                       {L"Edit", ES_AUTOHSCROLL, true},   {L"ListBox", 0, false}};
  for (const Made& m : made) {
    const HWND control = Child(m.ClassName, L"x", m.Style);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(AdapterOf(control) != nullptr, m.Adapted) << std::wstring(m.ClassName) << " style " << m.Style;
    // The window carries the kAcsAdapterProperty property just when it is adapted.
    EXPECT_EQ(GetPropW(control, kAcsAdapterProperty) != nullptr, m.Adapted);
    if (m.Adapted) {
      EXPECT_EQ(SendMessageW(control, SM_SKINCOMMAND, MakeSkinCommand(SK_IS_SKINNED), 0), 1);
    }
  }
  const HWND gone = Child(L"Button", L"gone", BS_PUSHBUTTON);
  ASSERT_NE(AdapterOf(gone), nullptr);
  DestroyWindow(gone);
  EXPECT_EQ(AdapterOf(gone), nullptr);
  // The five adapted controls of the table remain, and the destroyed button's adapter has gone
  // from the registry.
  EXPECT_EQ(TacStdAdapters::Instance().Adapters().size(), 5u);
}

// The framework's own plain controls are adapted through the classes the lists name, and only those.
TEST_F(StdAdapters, AFormsPlainButtonAndFieldAreAdaptedWhenTheirListsNameThem) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  ASSERT_NE(ProviderOf(form), nullptr);
  // Parents and places a framework control and forces its window to be made, so adaptation on
  // creation has run before the handle is returned.
  const auto place = [&form](TWinControl* control, int32_t top) {
    control->SetParent(&form);
    control->SetBounds(10, top, 100, 24);
    control->HandleNeeded();
    return control->Handle();
  };
  const HWND button = place(new TButton(&form), 10);
  const HWND edit = place(new TEdit(&form), 40);
  ASSERT_NE(AdapterOf(button), nullptr);
  // The plain button takes the BUTTON section.
  EXPECT_EQ(AdapterOf(button)->SkinData().SkinSection(), "BUTTON");
  TacStdAdapter* field = AdapterOf(edit);
  ASSERT_NE(field, nullptr);
  // The field's colours reach it through the form's reflection of WM_CTLCOLOREDIT.
  const HDC dc = GetDC(edit);
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(form.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
  ReleaseDC(edit, dc);
  LOGBRUSH look{};
  GetObjectW(brush, sizeof look, &look);
  EXPECT_EQ(look.lbColor, static_cast<COLORREF>(ColorToRGB(field->SkinData().GetBGColor(0))));

  // Tag 256 keeps a control unskinned, adapted neither when made nor when the form looks again.
  auto* kept = new TButton(&form);
  kept->SetTag(0x100);
  const HWND keptWindow = place(kept, 130);
  // SK_ADAPT_CHILDREN makes the form go over its children again, and the tagged button must still
  // be left out.
  SendMessageW(form.Handle(), SM_SKINCOMMAND, MakeSkinCommand(SK_ADAPT_CHILDREN), 0);
  EXPECT_EQ(AdapterOf(keptWindow), nullptr);

  // The form's own lists, when it has any, decide instead of the manager's.
  TsSkinProvider& provider = *ProviderOf(form);
  // This is a class list of one name, TEdit; Loaded has the provider take it up.
  provider.ThirdParty().Lists[0] = "TEdit\r\n";
  provider.Loaded();
  EXPECT_EQ(AdapterOf(place(new TButton(&form), 70)), nullptr) << "the form's lists name no button";
  // The system's own button is skinned whatever the lists name.
  EXPECT_NE(AdapterOf(CreateWindowExW(0, L"Button", L"system", WS_CHILD | WS_VISIBLE, 10, 160, 80, 20, form.Handle(),
                                      nullptr, nullptr, nullptr)),
            nullptr);
  // A TEdit is still adapted, since the list names it.
  EXPECT_NE(AdapterOf(place(new TEdit(&form), 100)), nullptr);
}

namespace {

// The dialog's background as its erase paints it.
std::unique_ptr<TacWorkBitmap> Erased(HWND Dialog) {
  RECT client{};
  GetClientRect(Dialog, &client);
  auto image = std::make_unique<TacWorkBitmap>(client.right, client.bottom);
  SendMessageW(Dialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(WorkBitmapDC(*image)), 0);
  GdiFlush();
  return image;
}

}  // namespace

// A property sheet's page is a dialog inside a dialog: it shows its parent's background, and its controls are skinned.
TEST_F(StdAdapters, ADialogInsideADialogShowsItsParentsBackgroundAndItsControlsAreAdapted) {
  // 32770 is the system dialog class; the page stands at (20,30) in the dialog and is 200 by 120.
  const HWND page = CreateWindowExW(WS_EX_CONTROLPARENT, MAKEINTATOM(32770), L"", WS_CHILD | WS_VISIBLE, 20, 30, 200,
                                    120, dialog->Window, nullptr, nullptr, nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(IsSkinAwareWindow(page));
  EXPECT_NE(AdapterOf(Child(L"Button", L"On the page", BS_AUTOCHECKBOX, 10, 10, 120, 20, page)), nullptr);
  const auto parent = Erased(dialog->Window);
  const auto own = Erased(page);
  // Nine points are checked at the page's corners, edges and middle. Page pixel (x,y) must equal
  // the dialog's at (x+20,y+30), for example (199,119) against (219,149).
  for (const int32_t y : {0, 60, 119})
    for (const int32_t x : {0, 100, 199}) EXPECT_EQ(own->Pixel(x, y) & 0xFFFFFF, parent->Pixel(x + 20, y + 30) & 0xFFFFFF);
  DestroyWindow(page);
}

TEST_F(StdAdapters, ControlsOfAWindowTheEngineDoesNotSkinStayTheSystems) {
  // A top-level popup with neither owner nor parent, made outside any skinned form.
  const HWND plain = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  const HWND button = Child(L"Button", L"x", BS_PUSHBUTTON, 0, 0, 50, 20, plain);
  EXPECT_EQ(AdapterOf(button), nullptr);
  DestroyWindow(plain);
}

// Skinned and then unskinned, a control gives back the system's own pixels;
// skinned again it shows what it showed skinned the first time.
TEST_F(StdAdapters, ASkinRemovedAndGivenBackLeavesEachControlAsItWas) {
  const std::pair<const wchar_t*, DWORD> kinds[] = {
      {L"Button", BS_PUSHBUTTON}, {L"Button", BS_AUTOCHECKBOX}, {L"Button", BS_AUTORADIOBUTTON},
      {L"Button", BS_GROUPBOX},   {L"Static", SS_LEFT},         {L"Static", SS_ETCHEDFRAME}};
  manager->SetSkinningRules({TacSkinningRule::srStdForms});
  SystemDialog unskinned;
  for (const auto& [className, style] : kinds) {
    const HWND control = Child(className, L"Caption", style, 10, 10, 120, 30, unskinned.Window);
    // Each control starts unadapted, so system holds the system's own pixels before Adapt skins
    // the control.
    ASSERT_EQ(AdapterOf(control), nullptr);
    const std::vector<uint32_t> system = Printed(control);
    ASSERT_NE(TacStdAdapters::Instance().Adapt(control, *manager), nullptr);
    const std::vector<uint32_t> skinned = Printed(control);
    // A static text in a light skin may well look as the system draws it; a button never does.
    if (std::wstring(className) == L"Button") {
      EXPECT_NE(skinned, system) << style;
    }
    SendMessageW(control, SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_REMOVED), SkinManagerParam(manager.get()));
    EXPECT_EQ(Printed(control), system) << std::wstring(className) << " " << style;
    SendMessageW(control, SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_LOADED), SkinManagerParam(manager.get()));
    EXPECT_EQ(Printed(control), skinned) << std::wstring(className) << " " << style;
    DestroyWindow(control);
  }
}

namespace {

// A parent that writes down every notification its children send.
struct RecordingParent {
  // A second RecordingParent finds the class already registered; RegisterClassW then fails and
  // CreateWindowExW uses the existing class.
  RecordingParent() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Procedure;
    wc.lpszClassName = L"AdaptersRecordingParent";
    RegisterClassW(&wc);
    Window = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                             nullptr);
    // The pointer is set after creation, so messages sent while the window is being made find no
    // self and are not recorded.
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~RecordingParent() { DestroyWindow(Window); }
  static LRESULT CALLBACK Procedure(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* self = reinterpret_cast<RecordingParent*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    // The HIWORD of WM_COMMAND's wParam is the notification code, such as BN_CLICKED.
    if (self && Msg == WM_COMMAND) self->Notifications.push_back(HIWORD(WParam));
    return DefWindowProcW(Window, Msg, WParam, LParam);
  }
  HWND Window;
  std::vector<WORD> Notifications;
};

// What a program sees of a control while it uses it: answers, styles, text and notifications.
std::vector<LRESULT> UseButton(HWND Button, RecordingParent& Parent, DWORD Style) {
  std::vector<LRESULT> seen;
  seen.push_back(GetWindowLongPtrW(Button, GWL_STYLE));
  seen.push_back(SendMessageW(Button, BM_SETCHECK, BST_CHECKED, 0));
  seen.push_back(SendMessageW(Button, BM_GETCHECK, 0, 0));
  seen.push_back(SendMessageW(Button, BM_SETSTATE, TRUE, 0));
  seen.push_back(SendMessageW(Button, BM_GETSTATE, 0, 0));
  seen.push_back(SendMessageW(Button, BM_SETSTATE, FALSE, 0));
  SetFocus(Button);
  // A press and release at (5,5), inside the 80-by-24 button, followed by the same with the space
  // bar; the button has focus for the keys.
  seen.push_back(SendMessageW(Button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)));
  seen.push_back(SendMessageW(Button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5)));
  seen.push_back(SendMessageW(Button, WM_KEYDOWN, VK_SPACE, 0));
  seen.push_back(SendMessageW(Button, WM_KEYUP, VK_SPACE, 0));
  seen.push_back(SendMessageW(Button, BM_GETCHECK, 0, 0));
  seen.push_back(SendMessageW(Button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Renamed")));
  wchar_t text[32] = {};
  seen.push_back(SendMessageW(Button, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text)));
  // Keeps only the first character of the text read back.
  seen.push_back(text[0]);
  // Changes the style with a redraw, and GWL_STYLE is read again after it.
  seen.push_back(SendMessageW(Button, BM_SETSTYLE, Style | BS_NOTIFY, TRUE));
  seen.push_back(GetWindowLongPtrW(Button, GWL_STYLE));
  seen.push_back(SendMessageW(Button, WM_GETDLGCODE, 0, 0));
  EnableWindow(Button, FALSE);
  seen.push_back(IsWindowEnabled(Button));
  seen.push_back(IsWindowVisible(Button));
  for (const WORD code : Parent.Notifications) seen.push_back(code);
  return seen;
}

}  // namespace

TEST_F(StdAdapters, AProgramSeesTheSameButtonSkinnedAndUnskinned) {
  for (const DWORD style : {DWORD(BS_PUSHBUTTON), DWORD(BS_DEFPUSHBUTTON), DWORD(BS_AUTOCHECKBOX), DWORD(BS_AUTO3STATE),
                            DWORD(BS_AUTORADIOBUTTON), DWORD(BS_AUTOCHECKBOX | BS_PUSHLIKE)}) {
    // Each button gets its own recording parent, so their notifications are kept apart; the second
    // button is adapted explicitly through the registry.
    RecordingParent plainParent, skinnedParent;
    const HWND plain = Child(L"Button", L"Go", style | BS_NOTIFY, 10, 10, 80, 24, plainParent.Window);
    const HWND skinned = Child(L"Button", L"Go", style | BS_NOTIFY, 10, 10, 80, 24, skinnedParent.Window);
    ASSERT_NE(TacStdAdapters::Instance().Adapt(skinned, *manager), nullptr);
    EXPECT_EQ(UseButton(skinned, skinnedParent, style), UseButton(plain, plainParent, style)) << "style " << style;
  }
}
