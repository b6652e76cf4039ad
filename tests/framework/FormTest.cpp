/*
 * Exercises forms on real Win32 windows: reading a definition, border styles, placement on screen
 * and inside a parent, forwarding of system setting changes, OnShow and OnPaint, active-control
 * bookkeeping, the Screen list of forms, and the main form, hooks and error box of the
 * Application. Several tests listen in by saving a control's WindowProc and installing a lambda
 * that records a message before passing it to the saved handler, so normal handling still runs.
 * The FormFocus fixture gives later tests a shown, active form whose focus is settled before each
 * test begins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/ErrorBox.h"
#include "base/Exception.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Button.h"
#include "framework/DefinitionReader.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "framework/Screen.h"

namespace {

// Style bits that must all be set (Present) and all be clear (Absent) for one BorderStyle.
struct BorderCase {
  const char* BorderStyle;
  DWORD Present;
  DWORD Absent;
};

class FormBorders : public testing::TestWithParam<BorderCase> {};

// ClientWidth and ClientHeight come before BorderStyle in the text. Setting the border afterwards
// must therefore keep the client area at 262 by 102 and change the outer size instead, and
// GetClientRect checks this on the window itself.
TEST_P(FormBorders, StoredClientSizeHoldsWhateverBorderFollowsIt) {
  TForm form(nullptr);
  ReadComponentFromText(form,
                        std::string("object F: TForm\n"
                                    "  ClientWidth = 262\n"
                                    "  ClientHeight = 102\n"
                                    "  BorderStyle = ") +
                            GetParam().BorderStyle +
                            "\n"
                            "  BorderIcons = [biSystemMenu]\n"
                            "end\n",
                        "Unit1");
  EXPECT_EQ(form.ClientWidth(), 262);
  EXPECT_EQ(form.ClientHeight(), 102);
  RECT client{};
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 262);
  EXPECT_EQ(client.bottom, 102);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(form.Handle(), GWL_STYLE));
  EXPECT_EQ(style & GetParam().Present, GetParam().Present);
  EXPECT_EQ(style & GetParam().Absent, 0u);
}

// Only biSystemMenu is requested, so the minimize and maximize boxes stay off. bsDialog and bsNone
// make popup windows, and bsNone also drops the caption and system menu despite the icon request.
INSTANTIATE_TEST_SUITE_P(
    Form, FormBorders,
    testing::Values(BorderCase{"bsSingle", WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
                    BorderCase{"bsSizeable", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_MINIMIZEBOX},
                    BorderCase{"bsDialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_THICKFRAME},
                    BorderCase{"bsNone", WS_POPUP, WS_CAPTION | WS_SYSMENU}));

// Centering is applied on the first Show. On a screen 1920 pixels wide, the left edge is (1920 -
// 300) / 2 = 810, and the tolerance of 1 absorbs rounding.
TEST(Form, ScreenCenterPlacesTheWindowInTheMiddleWhenFirstShown) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  form.SetPosition(TPosition::poScreenCenter);
  form.Show();
  RECT rect{};
  GetWindowRect(form.Handle(), &rect);
  EXPECT_NEAR(rect.left, (Screen().Width() - 300) / 2, 1);
  EXPECT_NEAR(rect.top, (Screen().Height() - 200) / 2, 1);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
}

// Placed inside another control, a form is a child window there: where it
// is put in its parent, whatever its placement on the screen would be.
TEST(Form, PlacedInsideAControlItIsAChildWindowWhereItIsPut) {
  // The host is moved to 100,100 so that screen coordinates differ from coordinates inside the
  // host.
  TForm host(nullptr);
  host.SetBounds(100, 100, 400, 300);
  host.Show();
  for (const TFormBorderStyle border : {TFormBorderStyle::bsNone, TFormBorderStyle::bsSingle, TFormBorderStyle::bsDialog}) {
    SCOPED_TRACE(static_cast<int>(border));
    TForm inner(nullptr);
    inner.SetBorderStyle(border);
    inner.SetBounds(10, 20, 150, 100);
    inner.SetPosition(TPosition::poScreenCenter);
    inner.SetParent(&host);
    inner.Show();
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(inner.Handle(), GWL_STYLE));
    // Even bsDialog and bsNone, which make popups at top level, must end up WS_CHILD without
    // WS_POPUP.
    EXPECT_EQ(style & (WS_CHILD | WS_POPUP), static_cast<DWORD>(WS_CHILD));
    EXPECT_EQ(GetParent(inner.Handle()), host.Handle());
    RECT rect{};
    GetWindowRect(inner.Handle(), &rect);
    // Both corners are mapped from screen to host client coordinates, giving where the form was
    // put. Getting 10,20 shows that poScreenCenter had no effect.
    MapWindowPoints(HWND_DESKTOP, host.Handle(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    // 150 is the outer width given to SetBounds, unchanged by the border.
    EXPECT_EQ(rect.right - rect.left, 150);
    EXPECT_TRUE(IsWindowVisible(inner.Handle()));
  }
}

// The system tells top-level windows that its fonts or frame metrics
// changed; a form passes that on as CM_SYSFONTCHANGED to itself and to the
// forms inside it, and only for those changes.
TEST(Form, AChangeOfTheSystemsFontsReachesTheFormAndTheFormsInsideIt) {
  TForm host(nullptr);
  host.SetBounds(100, 100, 400, 300);
  // The panel sits between the host and the inner form, so the forwarding must reach forms nested
  // below other controls, not only direct children.
  TPanel* panel = new TPanel(&host);
  panel->SetParent(&host);
  panel->SetBounds(0, 0, 300, 200);
  TForm inner(nullptr);
  inner.SetBorderStyle(TFormBorderStyle::bsNone);
  inner.SetParent(panel);
  host.Show();
  inner.Show();
  std::vector<const TForm*> heard;
  for (TForm* form : {&host, &inner}) {
    // Each lambda keeps its own copy of the previous handler, so both forms still process every
    // message.
    const TWndMethod saved = form->WindowProc;
    form->WindowProc = [form, saved, &heard](TMessage& message) {
      if (message.Msg == CM_SYSFONTCHANGED) heard.push_back(form);
      saved(message);
    };
  }
  const struct {
    const char* Name;
    WPARAM Change;
    bool Heard;
  } cases[] = {{"frame metrics and caption fonts", SPI_SETNONCLIENTMETRICS, true},
               {"icon title font", SPI_SETICONTITLELOGFONT, true},
               {"work area", SPI_SETWORKAREA, false},
               {"colours or a policy (no parameter)", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    heard.clear();
    // Only the host is sent the change. The inner form must hear it through the host, after the
    // host itself.
    SendMessageW(host.Handle(), WM_SETTINGCHANGE, c.Change, 0);
    const std::vector<const TForm*> expected =
        c.Heard ? std::vector<const TForm*>{&host, &inner} : std::vector<const TForm*>{};
    EXPECT_EQ(heard, expected);
  }
  inner.SetParent(nullptr);
}

TEST(Form, OnShowRunsBeforeTheWindowAppearsAndItsFocusChoiceHolds) {
  TForm form(nullptr);
  auto* first = new TPanel(&form);
  first->SetParent(&form);
  auto* chosen = new TPanel(&form);
  chosen->SetParent(&form);
  // Starts true so that the check fails if OnShow never runs.
  bool visibleInOnShow = true;
  form.OnShow = [&](TObject*) {
    visibleInOnShow = IsWindowVisible(form.Handle()) != FALSE;
    chosen->SetFocus();
  };
  form.Show();
  // Activating the form and pumping the queue let its activation handling run, and that handling
  // must not override the focus chosen in OnShow.
  SetForegroundWindow(form.Handle());
  SetActiveWindow(form.Handle());
  Application().ProcessMessages();
  EXPECT_FALSE(visibleInOnShow);
  EXPECT_EQ(form.ActiveControl(), chosen);
  EXPECT_EQ(GetFocus(), chosen->Handle());
}

// OnPaint draws over the form's background, on screen and in a copy of the form.
TEST(Form, OnPaintDrawsTheClientAreaOnItsCanvas) {
  TForm form(nullptr);
  form.SetColor(clWhite);
  int paints = 0;
  form.OnPaint = [&](TObject* sender) {
    EXPECT_EQ(sender, &form);
    ++paints;
    form.Canvas().Brush.Color = clRed;
    form.Canvas().FillRect({4, 4, 14, 14});
  };
  form.Show();
  // UpdateWindow sends WM_PAINT at once, so OnPaint has run before the count is checked.
  UpdateWindow(form.Handle());
  EXPECT_GE(paints, 1) << "on screen";
  TBitmap copy;
  copy.SetSize(form.ClientWidth(), form.ClientHeight());
  // PaintTo draws the whole window, frame included. Shifting by minus the client area's offset
  // inside the window puts the client origin at the bitmap's 0,0.
  const RECT inWindow = form.ClientRectInWindow();
  form.PaintTo(copy.Canvas().Handle(), -inWindow.left, -inWindow.top);
  // Rows hold 4 bytes per pixel in blue, green, red order, so byte x*4+2 is red.
  const auto at = [&copy](int x, int y) {
    const uint8_t* row = copy.ScanLine(y);
    return RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
  };
  // 8,8 lies inside the red square from 4 to 14, and 20,20 lies outside it.
  EXPECT_EQ(at(8, 8), RGB(255, 0, 0));
  EXPECT_EQ(at(20, 20), RGB(255, 255, 255)) << "the background around it";
}

// Deleting the panel directly must clear the form's pointer to it rather than leave it dangling.
TEST(Form, ActiveControlIsForgottenWhenItIsDestroyed) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  form.SetActiveControl(panel);
  delete panel;
  EXPECT_EQ(form.ActiveControl(), nullptr);
}

TEST(Form, ScreenListsTheFormsThatExist) {
  // Counts are taken relative to the forms already present. A new form is appended at the end of
  // the list and removed when it is destroyed.
  const size_t before = Screen().CustomFormCount();
  {
    TForm form(nullptr);
    ASSERT_EQ(Screen().CustomFormCount(), before + 1);
    EXPECT_EQ(Screen().CustomForms(before), &form);
  }
  EXPECT_EQ(Screen().CustomFormCount(), before);
}

TEST(Form, ClosingTheMainFormTerminatesTheApplication) {
  auto* form = Application().CreateForm<TForm>();
  ASSERT_EQ(Application().MainForm(), form);
  form->Show();
  // Closing hides the main form and sets Terminated but leaves the object and its window alive.
  // The form is then deleted by hand, which clears MainForm.
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(Application().Terminated());
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  delete form;
  EXPECT_EQ(Application().MainForm(), nullptr);
}

TEST(Application, HooksOfTheApplicationWindowSeeItsMessagesUntilUnhooked) {
  int seen = 0;
  const int id = Application().HookMainWindow([&](TMessage& message) {
    if (message.Msg != WM_APP) return false;
    ++seen;
    message.Result = 7;
    return true;
  });
  // Returning true marks the message handled, and its Result of 7 becomes SendMessageW's return
  // value. After unhooking, default handling answers 0, and seen staying at 1 shows the hook was
  // not called again.
  EXPECT_EQ(SendMessageW(Application().Handle(), WM_APP, 0, 0), 7);
  Application().UnhookMainWindow(id);
  EXPECT_EQ(SendMessageW(Application().Handle(), WM_APP, 0, 0), 0);
  EXPECT_EQ(seen, 1);
}

TEST(Application, AnExceptionInAHandlerIsShownNotFatal) {
  std::string shown;
  // The error box procedure is swapped for one that records the text, and the previous one is
  // restored afterwards.
  const auto previous = SetErrorBoxProc([&](const std::string& text, TacBoxKind) { shown = text; });
  TForm form(nullptr);
  // HandleNeeded creates the window so that a message can be sent to it.
  form.HandleNeeded();
  const TWndMethod saved = form.WindowProc;
  form.WindowProc = [&](TMessage& message) {
    if (message.Msg == WM_APP) throw Exception("Handler failed");
    saved(message);
  };
  // The exception must be caught inside message dispatch and reported through the error box, so
  // SendMessageW returns normally.
  SendMessageW(form.Handle(), WM_APP, 0, 0);
  SetErrorBoxProc(previous);
  EXPECT_EQ(shown, "Handler failed");
}

}  // namespace

namespace {

// A shown, active form with a panel holding two edits.
class FormFocus : public testing::Test {
 protected:
  // The panel's handler records two things: the LParam of each CM_FOCUSCHANGED, which is the
  // control that got the focus, and the panel's Showing state at each CM_SHOWINGCHANGED.
  void SetUp() override {
    panel = new TPanel(&form);
    panel->SetParent(&form);
    first = AddEdit(4);
    second = AddEdit(30);
    const TWndMethod original = panel->WindowProc;
    panel->WindowProc = [this, original](TMessage& message) {
      if (message.Msg == CM_FOCUSCHANGED) focusNews.push_back(reinterpret_cast<TControl*>(message.LParam));
      if (message.Msg == CM_SHOWINGCHANGED) showingNews.push_back(panel->Showing());
      original(message);
    };
    // Showing, activating and pumping messages settle the focus before each test.
    form.Show();
    SetForegroundWindow(form.Handle());
    SetActiveWindow(form.Handle());
    Application().ProcessMessages();
  }
  TEdit* AddEdit(int top) {
    auto* edit = new TEdit(&form);
    edit->SetParent(panel);
    edit->SetTop(top);
    return edit;
  }

  // Declared before the form, which may still notify while it is destroyed.
  std::vector<TControl*> focusNews;
  std::vector<bool> showingNews;
  TForm form{nullptr};
  TPanel* panel = nullptr;
  TEdit* first = nullptr;
  TEdit* second = nullptr;
};

TEST_F(FormFocus, ControlsHearWhenTheyAppearAndDisappear) {
  // The Show in SetUp produced the single true. Hiding the form then makes the panel report false,
  // although the panel itself was never hidden.
  EXPECT_EQ(showingNews, std::vector<bool>{true});
  form.Hide();
  EXPECT_EQ(showingNews, (std::vector<bool>{true, false}));
}

TEST_F(FormFocus, EveryControlHearsWhichControlGotTheFocus) {
  // The panel hears, in order, each focus change to its edits even though it never takes the focus
  // itself, and the form's ActiveControl follows the latest.
  second->SetFocus();
  first->SetFocus();
  EXPECT_EQ(focusNews, (std::vector<TControl*>{second, first}));
  EXPECT_EQ(form.ActiveControl(), first);
}

TEST_F(FormFocus, TabMovesTheFocusToTheNextControlInTabOrder) {
  first->SetFocus();
  // The key is posted rather than sent, so it goes through the queue when ProcessMessages runs.
  // There Tab is turned into a move to second.
  PostMessageW(first->Handle(), WM_KEYDOWN, VK_TAB, 0);
  Application().ProcessMessages();
  EXPECT_EQ(GetFocus(), second->Handle());
}

}  // namespace

namespace {

TEST_F(FormFocus, TheControlLosingTheFocusIsToldToCancelWhatItWasDoing) {
  std::vector<LPARAM> cancelled;
  first->SetFocus();
  const TWndMethod original = first->WindowProc;
  first->WindowProc = [&](TMessage& message) {
    if (message.Msg == CM_CANCELMODE) cancelled.push_back(message.LParam);
    original(message);
  };
  // Giving the focus to second sends CM_CANCELMODE to first, with second as LParam. The original
  // handler is put back before checking.
  second->SetFocus();
  first->WindowProc = original;
  EXPECT_EQ(cancelled, std::vector<LPARAM>{reinterpret_cast<LPARAM>(second)});
}

TEST_F(FormFocus, AltAndTheAcceleratorLetterClickTheButton) {
  auto* button = new TButton(&form);
  button->SetParent(panel);
  button->SetCaption("&Копировать");
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  first->SetFocus();
  // Bit 29 of lParam is the context code, set when Alt is held. The lower-case form of the marked
  // capital letter clicks, so matching ignores case, while x matches no caption and clicks
  // nothing.
  PostMessageW(first->Handle(), WM_SYSCHAR, L'к', 1 << 29);
  PostMessageW(first->Handle(), WM_SYSCHAR, L'x', 1 << 29);
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 1);
  button->SetEnabled(false);
  // A disabled button ignores its accelerator, even when the letter comes in the marked letter's
  // own case.
  PostMessageW(first->Handle(), WM_SYSCHAR, L'К', 1 << 29);
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 1);
}

// A doubled ampersand is a literal & and marks nothing, so in &&C&opy only o is marked. A trailing
// ampersand marks nothing, and letters match in either case, as P against p shows.
TEST(Accelerator, AnAmpersandMarksTheLetterAndADoubleOneIsPlainText) {
  EXPECT_TRUE(IsAccel(L'c', "&Copy"));
  EXPECT_TRUE(IsAccel(L'P', "Co&py"));
  EXPECT_FALSE(IsAccel(L'c', "Copy"));
  EXPECT_FALSE(IsAccel(L'c', "&&Copy"));
  EXPECT_TRUE(IsAccel(L'o', "&&C&opy"));
  EXPECT_FALSE(IsAccel(L'c', "Copy&"));
}

}  // namespace
