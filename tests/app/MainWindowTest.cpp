/*
 * Tests TForm1 as built from its stored definition. They cover control placement and properties,
 * the skin manager's stored settings and its single internal skin, the announcement of the loaded
 * skin to other forms, the first focus, the copy button with a free and a busy clipboard, the
 * read-only field and the link label. Further tests cover the skin provider's takeover of the
 * window, the skinned look at 96 and 144 PPI, and access by screen reader and keyboard. The
 * MainWindow fixture records error boxes and opened pages and creates the form without showing it.
 * Tests that need a shown window call ShowAndActivate first. MainWindowLook and MainWindowAccess
 * show it in their own SetUp, and MainWindowLook also scales it to its parameter.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "../framework/AccessibleReader.h"
#include "app/Unit1.h"
#include "base/ErrorBox.h"
#include "base/FileUtils.h"
#include "base/StrUtils.h"
#include "messages/SkinCommand.h"
#include "framework/Application.h"
#include "framework/Clipboard.h"
#include "framework/Screen.h"
#include "framework/Bitmap.h"
#include "graphics/Color.h"
#include "skin/SkinData.h"

namespace {

// TearDown does not check errors; each test that cares checks the field itself.
class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    previousErrorBox = SetErrorBoxProc([this](const std::string& text, TacBoxKind) { errors.push_back(text); });
    previousOpener = SetOpenWebPageProc([this](HWND owner, const std::string& address) {
      opened.emplace_back(owner, address);
    });
    // The form is created but not shown, so tests can look at it before its skin provider takes it
    // over.
    form = std::make_unique<TForm1>(nullptr);
  }
  void TearDown() override {
    // The form is destroyed before the hooks are restored, so what it reports while closing still
    // reaches the recorders.
    form.reset();
    SetOpenWebPageProc(previousOpener);
    SetErrorBoxProc(previousErrorBox);
  }
  void ShowAndActivate() {
    form->Show();
    SetForegroundWindow(form->Handle());
    SetActiveWindow(form->Handle());
    Application().ProcessMessages();
  }
  void ClickButton() {
    // Sends the button's BN_CLICKED notification to its parent panel, with the button's handle in
    // lParam, the way a real click reaches it. SendMessage returns only after the handler has run.
    SendMessageW(form->sPanel1->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(form->sButton1->Handle()));
  }

  std::unique_ptr<TForm1> form;
  std::vector<std::string> errors;
  std::vector<std::pair<HWND, std::string>> opened;
  TacErrorBoxProc previousErrorBox;
  TOpenWebPageProc previousOpener;
};

struct Placement {
  const char* Name;
  const char* Parent;
  RECT Bounds;  // left, top, width, height
};

TEST_F(MainWindow, ShownFromItsDefinitionEveryControlIsWhereItIsStored) {
  ShowAndActivate();
  RECT client{};
  GetClientRect(form->Handle(), &client);
  // The stored client size is 262 by 102 at 96 PPI.
  EXPECT_EQ(client.right, 262);
  EXPECT_EQ(client.bottom, 102);
  RECT window{};
  GetWindowRect(form->Handle(), &window);
  // The window is centred on the screen within one pixel, which allows for rounding an odd
  // difference.
  EXPECT_NEAR(window.left, (Screen().Width() - (window.right - window.left)) / 2, 1);
  EXPECT_NEAR(window.top, (Screen().Height() - (window.bottom - window.top)) / 2, 1);
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(form->Caption(), "Velmora");

  const Placement placements[] = {
      {"sPanel1", "Form1", {1, 3, 260, 97}},      {"sLabel2", "sPanel1", {96, 2, 65, 13}},
      {"sLabel3", "sPanel1", {29, 66, 224, 26}},  {"Label1", "sPanel1", {166, 79, 36, 13}},
      {"sEdit1", "sPanel1", {4, 17, 252, 21}},    {"sButton1", "sPanel1", {4, 41, 252, 23}},
  };
  // Every control is checked against its stored bounds. Windowed controls are also checked against
  // the real window rectangle in their parent's client coordinates; labels have no window and skip
  // that part.
  for (const Placement& expected : placements) {
    SCOPED_TRACE(expected.Name);
    auto* control = dynamic_cast<TControl*>(form->FindComponent(expected.Name));
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Parent()->Name(), expected.Parent);
    EXPECT_EQ(control->Left(), expected.Bounds.left);
    EXPECT_EQ(control->Top(), expected.Bounds.top);
    EXPECT_EQ(control->Width(), expected.Bounds.right);
    EXPECT_EQ(control->Height(), expected.Bounds.bottom);
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
      RECT actual{};
      GetWindowRect(windowed->Handle(), &actual);
      // With two points, MapWindowPoints converts both corners of the rectangle.
      MapWindowPoints(HWND_DESKTOP, control->Parent()->Handle(), reinterpret_cast<POINT*>(&actual), 2);
      EXPECT_EQ(actual.left, expected.Bounds.left);
      EXPECT_EQ(actual.top, expected.Bounds.top);
      EXPECT_EQ(actual.right - actual.left, expected.Bounds.right);
      EXPECT_EQ(actual.bottom - actual.top, expected.Bounds.bottom);
      EXPECT_TRUE(IsWindowVisible(windowed->Handle()));
    }
  }
}

TEST_F(MainWindow, ControlsCarryTheirStoredProperties) {
  EXPECT_EQ(form->BorderStyle(), TFormBorderStyle::bsSingle);
  EXPECT_EQ(form->BorderIcons(), TBorderIcons{TBorderIcon::biSystemMenu});
  EXPECT_EQ(form->Font().Name(), "Tahoma");
  EXPECT_EQ(form->Font().Height(), -11);
  EXPECT_EQ(form->Color(), clBtnFace);
  EXPECT_EQ(form->Label1->Cursor(), crHandPoint);
  EXPECT_EQ(form->Label1->Font().Color(), clHighlight);
  EXPECT_TRUE(form->Label1->Font().Style().Contains(TFontStyle::fsUnderline));
  EXPECT_FALSE(form->Label1->ParentFont());
  EXPECT_FALSE(form->Label1->ParentColor());
  EXPECT_TRUE(form->sLabel3->WordWrap());
  EXPECT_TRUE(form->sEdit1->ReadOnly());
  EXPECT_EQ(form->sEdit1->Alignment(), TAlignment::taCenter);
  EXPECT_FALSE(form->sEdit1->Text().empty());
  EXPECT_EQ(form->sButton1->Caption(), "Копировать");
  EXPECT_FALSE(form->sButton1->ShowFocus());
  EXPECT_EQ(form->sSkinManager1->Owner(), form.get());
}

TEST_F(MainWindow, TheSkinManagerGetsItsStoredPropertiesAndLoadsTheStoredSkin) {
  TsSkinManager& manager = *form->sSkinManager1;
  EXPECT_FALSE(manager.Effects().AllowGlowing);
  EXPECT_FALSE(manager.ButtonsOptions().OldGlyphsMode());
  EXPECT_TRUE(manager.ExtendedBorders());
  EXPECT_EQ(manager.SkinDirectory(), "C:\\Skins10");
  EXPECT_EQ(manager.SkinName(), "Orvale (internal)");
  EXPECT_EQ(manager.SkinInfo(), "15");  // the stored "8" is informational
  for (size_t i = 0; i < acThirdListCount; ++i) {
    SCOPED_TRACE(acThirdListNames[i]);
    // ThirdLists entry 1 must hold "TButton\r\n" and every other entry " \r\n".
    EXPECT_EQ(manager.ThirdLists[i].Text(), i == 1 ? "TButton\r\n" : " \r\n");
  }
  ASSERT_EQ(manager.InternalSkins().Count(), 1u);
  const TsStoredSkin& skin = manager.InternalSkins().Skin(0);
  EXPECT_EQ(skin.Name, "Orvale (internal)");
  EXPECT_DOUBLE_EQ(skin.Version, 15.0);
  EXPECT_FALSE(skin.Author.empty());
  EXPECT_EQ(skin.OrigName, "Orvale.asz");
  // The packed data must match, byte for byte, the file named by ACS_TEST_STORED_SKIN.
  EXPECT_EQ(skin.PackedData.Data(), ReadFileBytes(ACS_TEST_STORED_SKIN));

  EXPECT_TRUE(manager.IsActive());
  EXPECT_TRUE(manager.SkinIsPacked());
  // With the skin packed, no skin path is expected.
  EXPECT_EQ(manager.SkinCommonInfo().SkinPath, "");
  EXPECT_EQ(DefaultManager(), &manager);
  EXPECT_GE(manager.GetSkinIndex("BUTTON"), 0);
  EXPECT_TRUE(errors.empty());
}

// Records the skin commands that reach a form.
struct ListeningForm : TForm {
  ListeningForm() : TForm(nullptr) {}
  void WndProc(TMessage& message) override {
    // Only the skin-loaded command is counted. Its lParam carries the manager, and the message is
    // always passed on to TForm.
    if (message.Msg == SM_SKINCOMMAND && SkinCommandOf(message.WParam) == SK_SKIN_LOADED) {
      auto* manager = reinterpret_cast<TsSkinManager*>(message.LParam);
      ++Announcements;
      // Records whether the skin's sections were loaded and whether the manager had finished
      // reading when the announcement arrived.
      SkinReady = !manager->CommonSkinData().SectionRecords().empty();
      ReadingDone = !manager->ComponentState().Contains(TComponentStateItem::csLoading);
    }
    TForm::WndProc(message);
  }
  int Announcements = 0;
  bool SkinReady = false;
  bool ReadingDone = false;
};

TEST_F(MainWindow, TheSkinIsAnnouncedToEveryFormOnceWhenTheDefinitionIsRead) {
  // The form from SetUp is destroyed first, so the listener exists before the new TForm1 reads its
  // definition.
  form.reset();
  ListeningForm other;
  form = std::make_unique<TForm1>(nullptr);
  EXPECT_EQ(other.Announcements, 1);
  EXPECT_TRUE(other.SkinReady);
  EXPECT_TRUE(other.ReadingDone);
  ShowAndActivate();
  // Showing the form must not announce the skin again.
  EXPECT_EQ(other.Announcements, 1);
}

TEST_F(MainWindow, WhenFirstShownThePanelHasTheFocus) {
  ShowAndActivate();
  // The panel, not the field or the button, receives the first focus.
  EXPECT_EQ(GetFocus(), form->sPanel1->Handle());
  EXPECT_FALSE(form->sEdit1->Focused());
  EXPECT_FALSE(form->sButton1->Focused());
}

TEST_F(MainWindow, CopyButtonCopiesTheFieldOnceAndDisablesItself) {
  ShowAndActivate();
  SetClipboardText("something else");
  ClickButton();
  // The first click puts the field's text on the clipboard, changes the caption and disables the
  // button.
  EXPECT_EQ(ClipboardText(), form->sEdit1->Text());
  EXPECT_EQ(form->sButton1->Caption(), "Скопировано");
  EXPECT_FALSE(form->sButton1->Enabled());
  EXPECT_FALSE(IsWindowEnabled(form->sButton1->Handle()));
  SetClipboardText("changed later");
  ClickButton();
  // The second click does nothing, because the button is disabled, so the clipboard keeps the
  // later text.
  EXPECT_EQ(ClipboardText(), "changed later");
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, WhenTheClipboardIsBusyTheButtonKeepsItsCaptionAndStaysEnabled) {
  ShowAndActivate();
  std::mutex mutex;
  std::condition_variable changed;
  bool held = false;
  bool release = false;
  // The helper thread holds the clipboard through a message-only window until it is told to let
  // go. ownsClipboard guards the close in case OpenClipboard failed.
  std::thread holder([&] {
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const bool ownsClipboard = OpenClipboard(owner);
    {
      std::lock_guard lock(mutex);
      held = true;
    }
    changed.notify_all();
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return release; });
    if (ownsClipboard) CloseClipboard();
    DestroyWindow(owner);
  });
  {
    std::unique_lock lock(mutex);
    // The click waits until the clipboard is held, so it always meets a busy clipboard.
    changed.wait(lock, [&] { return held; });
  }
  ClickButton();
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  changed.notify_all();
  // The thread is released and joined before the results are checked.
  holder.join();
  // Exactly one error is reported, and the button keeps its caption and stays enabled.
  EXPECT_EQ(errors, std::vector<std::string>{"Cannot open clipboard"});
  EXPECT_EQ(form->sButton1->Caption(), "Копировать");
  EXPECT_TRUE(form->sButton1->Enabled());
}

TEST_F(MainWindow, TypingIntoTheReadOnlyFieldChangesNothingButItsTextCanBeCopied) {
  ShowAndActivate();
  const std::string text = form->sEdit1->Text();
  form->sEdit1->SetFocus();
  const HWND edit = form->sEdit1->Handle();
  // A typed character and a backspace go through WM_CHAR, and Delete through WM_KEYDOWN. None of
  // them changes the text.
  for (const wchar_t typed : {L'x', L'\b'}) {
    PostMessageW(edit, WM_CHAR, typed, 1);
    Application().ProcessMessages();
  }
  PostMessageW(edit, WM_KEYDOWN, VK_DELETE, 1);
  Application().ProcessMessages();
  EXPECT_EQ(form->sEdit1->Text(), text);
  SetClipboardText("something else");
  // Ctrl+A and Ctrl+C as the keyboard delivers them to a focused field,
  // through the application's message loop.
  SendMessageW(edit, EM_SETSEL, 0, 0);
  BYTE keys[256]{};
  GetKeyboardState(keys);
  // Ctrl's state is saved and its high bit set, so the field sees Ctrl held. It is put back once
  // both keys have been handled.
  const BYTE control = keys[VK_CONTROL];
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(edit, WM_KEYDOWN, 'A', 1);
  Application().ProcessMessages();
  const int32_t selected = form->sEdit1->SelLength();
  PostMessageW(edit, WM_KEYDOWN, 'C', 1);
  Application().ProcessMessages();
  keys[VK_CONTROL] = control;
  SetKeyboardState(keys);
  // Ctrl+A selects the whole text, measured in UTF-16 units.
  EXPECT_EQ(selected, static_cast<int32_t>(Utf8ToWide(text).size()));
  EXPECT_EQ(ClipboardText(), text);
}

TEST_F(MainWindow, TheLinkLabelOpensTheVendorPageWithTheWindowAsOwner) {
  ShowAndActivate();
  // Label1 has no window and sits at 166, 79 in the panel, so the panel receives mouse messages
  // for a point 5 pixels inside it.
  const LPARAM overLink = MAKELPARAM(166 + 5, 79 + 5);
  SendMessageW(form->sPanel1->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, overLink);
  SendMessageW(form->sPanel1->Handle(), WM_LBUTTONUP, 0, overLink);
  SendMessageW(form->sPanel1->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, overLink);
  SendMessageW(form->sPanel1->Handle(), WM_LBUTTONUP, 0, overLink);
  // Two clicks give two opened pages, each owned by the form's window.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].first, form->Handle());
  EXPECT_EQ(opened[0].second, kVendorAddress);
  // Opening the page leaves the form enabled.
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
}

}  // namespace

namespace {

// The main window drawn at a display resolution, read back from its caches
// and from a print of its client area.
TEST_F(MainWindow, AProviderTakesTheWindowOverWhenItIsFirstShown) {
  // The form becomes skin aware only once it is first shown.
  EXPECT_FALSE(IsSkinAwareWindow(form->Handle()));
  ShowAndActivate();
  EXPECT_TRUE(IsSkinAwareWindow(form->Handle()));
  EXPECT_EQ(form->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_DEFAULT_KIND)), 13);
  EXPECT_NE(form->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_PROVIDER)), 0);
  // The provider draws the title buttons; the system draws none of its own.
  EXPECT_EQ(GetWindowLongPtrW(form->Handle(), GWL_STYLE) & WS_SYSMENU, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, TheLinkLabelTakesThePanelsTextColourAndGetsItsOwnBackWithoutTheSkin) {
  const TColor stored = form->Label1->Font().Color();
  ASSERT_EQ(stored, clHighlight);
  ShowAndActivate();
  const TacSkinData& skin = form->sSkinManager1->CommonSkinData();
  const TColor panelText = skin.Section(skin.GetSkinIndex("PANEL"))->Props[0].FontColor.Color;
  // While skinned, the link's colour follows the panel section's font colour.
  EXPECT_EQ(ColorToRGB(form->Label1->Font().Color()), ColorToRGB(panelText));
  form->sSkinManager1->SetActive(false);
  // Turning the skin off gives back the stored clHighlight and the WS_SYSMENU style.
  EXPECT_EQ(form->Label1->Font().Color(), stored);
  EXPECT_NE(GetWindowLongPtrW(form->Handle(), GWL_STYLE) & WS_SYSMENU, 0);
}

// Fixture parameterised by resolution. It shows the form and, away from 96 PPI, scales it from 96
// to the parameter.
class MainWindowLook : public MainWindow, public testing::WithParamInterface<int32_t> {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    ShowAndActivate();
    const int32_t ppi = GetParam();
    if (ppi != 96) {
      form->sSkinManager1->UpdateScale(form.get(), 96, ppi);
      // The form's skin provider passes it on to its controls.
      SendSkinCommandToControl(form.get(), SK_PPI_CHANGED, ppi);
      Application().ProcessMessages();
    }
  }
  // MulDiv rounds to the nearest pixel; at 144 PPI, 260 becomes 390.
  int32_t Scaled(int32_t value) const { return MulDiv(value, GetParam(), 96); }

  // The button's image after a change of its state.
  std::vector<TacPixel> ButtonImage() {
    TsButton& button = *form->sButton1;
    button.SkinData().MarkCacheDirty();
    EXPECT_TRUE(button.PrepareCache());
    const TacWorkBitmap& cache = *button.SkinData().CacheBmp();
    return {cache.Row(0), cache.Row(0) + static_cast<ptrdiff_t>(cache.Width()) * cache.Height()};
  }
};

TEST_P(MainWindowLook, ThePanelShowsItsImageAroundItsChildren) {
  TsPanel& panel = *form->sPanel1;
  ASSERT_EQ(panel.Width(), Scaled(260));
  TBitmap print(form->ClientWidth(), form->ClientHeight());
  RECT window{};
  GetWindowRect(form->Handle(), &window);
  POINT client{0, 0};
  ClientToScreen(form->Handle(), &client);
  form->PaintTo(print.Canvas().Handle(), window.left - client.x, window.top - client.y);
  // Left of the second label, below the button: only the panel is there.
  const POINT inPanel{Scaled(12), Scaled(80)};
  const TacPixel cached = panel.SkinData().CacheBmp()->Pixel(inPanel.x, inPanel.y);
  // The panel's offset turns panel coordinates into the print's client coordinates.
  const COLORREF shown = GetPixel(print.Canvas().Handle(), panel.Left() + inPanel.x, panel.Top() + inPanel.y);
  EXPECT_EQ(shown, RGB(Red(cached), Green(cached), Blue(cached)));
  const TsGeneralData& section =
      *form->sSkinManager1->CommonSkinData(GetParam()).Section(panel.SkinData().SkinIndex());
  // The shown colour must also equal the colour of the panel's skin section for this resolution.
  EXPECT_EQ(static_cast<TColor>(shown), ColorToRGB(section.Props[0].Color));
}

TEST_P(MainWindowLook, TheFieldsFrameChangesWithTheFocus) {
  TsEdit& edit = *form->sEdit1;
  // The cache is rebuilt before and after the focus change, so each image shows its own state.
  edit.SkinData().MarkCacheDirty();
  ASSERT_TRUE(edit.PrepareCache());
  // The pixel taken is the middle of the top edge, which lies on the frame.
  const TacPixel unfocused = edit.SkinData().CacheBmp()->Pixel(edit.Width() / 2, 0);
  edit.SetFocus();
  Application().ProcessMessages();
  edit.SkinData().MarkCacheDirty();
  ASSERT_TRUE(edit.PrepareCache());
  const TacPixel focused = edit.SkinData().CacheBmp()->Pixel(edit.Width() / 2, 0);
  EXPECT_NE(unfocused, focused);
  // The text area keeps the section's colour in both states.
  EXPECT_EQ(edit.SkinData().CacheBmp()->Pixel(Scaled(6), edit.Height() / 2) & 0xFFFFFF,
            PixelOfColor(ColorToRGB(edit.Color())) & 0xFFFFFF);
}

TEST_P(MainWindowLook, EveryButtonStateLooksItsOwn) {
  TsButton& button = *form->sButton1;
  ASSERT_EQ(button.Width(), Scaled(252));
  const std::vector<TacPixel> normal = ButtonImage();
  // Each state change is undone before the next one, so each image differs from the normal one by
  // a single change.
  button.SkinData().SetMouseAbove(true);
  const std::vector<TacPixel> hot = ButtonImage();
  button.SkinData().SetMouseAbove(false);
  button.SetDown(true);
  const std::vector<TacPixel> pressed = ButtonImage();
  button.SetDown(false);
  button.SetEnabled(false);
  const std::vector<TacPixel> disabled = ButtonImage();
  const std::vector<TacPixel> looks[] = {normal, hot, pressed, disabled};
  // All six pairs of the four images must differ.
  for (size_t a = 0; a < 4; ++a)
    for (size_t b = a + 1; b < 4; ++b) EXPECT_NE(looks[a], looks[b]) << "looks " << a << " and " << b;
}

TEST_P(MainWindowLook, TheCaptionIsCentredInTheButton) {
  TsButton& button = *form->sButton1;
  const std::vector<TacPixel> withCaption = ButtonImage();
  button.SetCaption("");
  const std::vector<TacPixel> without = ButtonImage();
  const int32_t width = button.Width();
  // The bounds start inverted, so the first differing pixel sets them. i % width gives x and i /
  // width gives y.
  int32_t left = width, right = -1, top = button.Height(), bottom = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(withCaption.size()); ++i) {
    if (withCaption[static_cast<size_t>(i)] == without[static_cast<size_t>(i)]) continue;
    left = std::min(left, i % width);
    right = std::max(right, i % width);
    top = std::min(top, i / width);
    bottom = std::max(bottom, i / width);
  }
  ASSERT_GE(right, left);
  // A centred caption has left + right near width - 1, for example 251 for a width of 252. The
  // tolerance is 2 + PPI / 48, which is 4 at 96 PPI and 5 at 144 PPI.
  EXPECT_NEAR(left + right, width - 1, 2 + GetParam() / 48);
  EXPECT_NEAR(top + bottom, button.Height() - 1, 2 + GetParam() / 48);
}

// The instances are named 96PPI and 144PPI.
INSTANTIATE_TEST_SUITE_P(Resolutions, MainWindowLook, testing::Values(96, 144),
                         [](const testing::TestParamInfo<int32_t>& c) { return std::to_string(c.param) + "PPI"; });

}  // namespace

namespace {

// The main window as a screen reader and a keyboard user meet it: the title
// bar and its close button, the labels and the link by their names, and the
// link reached with Tab and opened with Enter or Space.
class MainWindowAccess : public MainWindow {
 protected:
  // The form is shown here. Unlike the tests above, errors are not checked when a test ends.
  void SetUp() override {
    MainWindow::SetUp();
    ShowAndActivate();
  }
  void Key(WPARAM key) {
    // Posted to the focused window with a repeat count of 1, then handled before Key returns.
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    Application().ProcessMessages();
  }
  // Tabs on until the link has the focus; false when it never gets it.
  bool TabToTheLink() {
    // Tabs at most six times and stops once the link's window has the focus.
    for (int i = 0; i < 6 && GetFocus() != form->Label1Link->Handle(); ++i) Key(VK_TAB);
    return GetFocus() == form->Label1Link->Handle();
  }
  // The panel is painted at the bitmap's origin, so index y * width + x holds panel pixel (x, y).
  std::vector<uint32_t> PanelPrint() {
    TsPanel& panel = *form->sPanel1;
    TBitmap image(panel.Width(), panel.Height());
    panel.PaintTo(image.Canvas().Handle(), 0, 0);
    // Pending GDI drawing is flushed before the bitmap's memory is read.
    GdiFlush();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < panel.Height(); ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(image.ScanLine(y));
      pixels.insert(pixels.end(), row, row + panel.Width());
    }
    return pixels;
  }
};

TEST_F(MainWindowAccess, AReaderFindsTheTitleBarWithACloseButtonThatClosesTheWindow) {
  Held titleBar(ObjectOfWindow(form->Handle(), OBJID_TITLEBAR));
  ASSERT_NE(titleBar.get(), nullptr);
  EXPECT_EQ(titleBar.Name(CHILDID_SELF), L"Velmora");
  EXPECT_EQ(titleBar.Role(CHILDID_SELF), ROLE_SYSTEM_TITLEBAR);
  // The title bar exposes one child, id 1, which is the close button.
  ASSERT_EQ(titleBar.Children(), 1);
  EXPECT_EQ(titleBar.Name(1), L"Close");
  EXPECT_EQ(titleBar.Role(1), ROLE_SYSTEM_PUSHBUTTON);
  // Where the border window paints it.
  const RECT close = titleBar.Location(1);
  RECT window{};
  GetWindowRect(form->Handle(), &window);
  // The button's top lies above the form window, because the skin draws the title outside that
  // window.
  EXPECT_LT(close.top, window.top) << "the title is painted in the border window above the form's own window";
  // The close button's default action must hide the form once the queue is drained.
  EXPECT_EQ(titleBar->accDoDefaultAction(Id(1)), S_OK);
  Application().ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(MainWindowAccess, TheLabelsAreReadAsStaticTextAndTheLinkAsALinkByTheirNames) {
  // From the form's client area on, as a reader walks in.
  Held client(ObjectOfWindow(form->Handle(), OBJID_CLIENT));
  ASSERT_NE(client.get(), nullptr);
  EXPECT_EQ(client.Name(CHILDID_SELF), L"Velmora");
  // The form's client area has one child, the panel, whose children are read in id order.
  ASSERT_EQ(client.Children(), 1);
  Held panel(client.Child(1));
  ASSERT_NE(panel.get(), nullptr);
  struct Part {
    std::wstring Name;
    long Role;
  };
  const std::vector<Part> parts = {
      {L"Ваш код:", ROLE_SYSTEM_STATICTEXT},
      {L"Скопируйте код и отправьте его нам\nчерез нашу форму на", ROLE_SYSTEM_STATICTEXT},
      {L"сайте", ROLE_SYSTEM_LINK},
      {L"VLM-4F7Q-92KD-X3RT", ROLE_SYSTEM_WINDOW},
      {L"Копировать", ROLE_SYSTEM_WINDOW},
  };
  ASSERT_EQ(panel.Children(), static_cast<long>(parts.size()));
  for (long id = 1; id <= panel.Children(); ++id) {
    EXPECT_EQ(panel.Name(id), parts[static_cast<size_t>(id - 1)].Name) << id;
    EXPECT_EQ(panel.Role(id), parts[static_cast<size_t>(id - 1)].Role) << id;
  }
  // Child 3 is the link. Its location must begin at Label1's client origin on the screen.
  const POINT link = form->Label1->ClientToScreen({0, 0});
  const RECT where = panel.Location(3);
  EXPECT_EQ(where.left, link.x);
  EXPECT_EQ(where.top, link.y);
  EXPECT_EQ(panel->accDoDefaultAction(Id(3)), S_OK);
  Application().ProcessMessages();
  // Acting on the link opens exactly one page.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].second, kVendorAddress);
}

TEST_F(MainWindowAccess, TabReachesTheLinkWhichEnterAndSpaceOpenAndTheReaderHearsOfTheFocus) {
  // Created before the first Tab, so the focus event is recorded.
  WinEvents events;
  ASSERT_TRUE(TabToTheLink());
  EXPECT_TRUE(events.Saw(EVENT_OBJECT_FOCUS, form->Label1Link->Handle(), OBJID_CLIENT, CHILDID_SELF));
  Held focused(ObjectOfWindow(form->Label1Link->Handle(), OBJID_CLIENT));
  ASSERT_NE(focused.get(), nullptr);
  EXPECT_EQ(focused.Name(CHILDID_SELF), L"сайте");
  EXPECT_EQ(focused.Role(CHILDID_SELF), ROLE_SYSTEM_LINK);
  Key(VK_RETURN);
  Key(VK_SPACE);
  // Enter and Space each open the page, which gives two entries, both owned by the form.
  ASSERT_EQ(opened.size(), 2u);
  for (const auto& [owner, address] : opened) {
    EXPECT_EQ(owner, form->Handle());
    EXPECT_EQ(address, kVendorAddress);
  }
  EXPECT_TRUE(IsWindowVisible(form->Handle())) << "Enter opens the link, it does not close the window";
}

TEST_F(MainWindowAccess, TheFocusCueShowsRoundTheLinkOnlyWhileItHasTheFocus) {
  const std::vector<uint32_t> unfocused = PanelPrint();
  ASSERT_TRUE(TabToTheLink());
  const std::vector<uint32_t> focused = PanelPrint();
  const int width = form->sPanel1->Width();
  const RECT link = form->Label1->BoundsRect();
  size_t changed = 0;
  for (size_t i = 0; i < focused.size(); ++i) {
    if (focused[i] == unfocused[i]) continue;
    ++changed;
    // For example, with a width of 390, index 800 gives x = 20 and y = 2.
    const POINT p{static_cast<LONG>(i % static_cast<size_t>(width)), static_cast<LONG>(i / static_cast<size_t>(width))};
    // BoundsRect is in the panel's coordinates, the same as the print.
    EXPECT_TRUE(PtInRect(&link, p)) << p.x << "," << p.y << " lies outside the link";
  }
  // More than 20 pixels must change, all of them within the link's bounds.
  EXPECT_GT(changed, 20u);
  Key(VK_TAB);
  // After Tab moves the focus on, the print must equal the unfocused one.
  EXPECT_EQ(PanelPrint(), unfocused);
}

}  // namespace
