// The main window as a screen reader and a keyboard user meet it: the title
// bar and its close button, the labels and the link by their names, and the
// link reached with Tab and opened with Enter or Space.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../framework/AccessibleReader.h"
#include "app/Unit1.h"
#include "base/ErrorBox.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"

namespace {

// Fixture that shows and activates a fresh TForm1 for each test. The error box and the web-page
// opener are swapped for recorders, so errors and opened pages land in the errors and opened
// fields instead of reaching the screen.
class MainWindowAccess : public testing::Test {
 protected:
  void SetUp() override {
    // Each Set…Proc call returns the hook it replaced; TearDown puts that hook back.
    previousErrorBox = SetErrorBoxProc([this](const std::string& text, TacBoxKind) { errors.push_back(text); });
    previousOpener = SetOpenWebPageProc([this](HWND owner, const std::string& address) {
      opened.emplace_back(owner, address);
    });
    // Showing, bringing to the front and activating, then draining the queue, leaves the window
    // focused and painted before a test posts keys or reads pixels.
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    SetForegroundWindow(form->Handle());
    SetActiveWindow(form->Handle());
    Application().ProcessMessages();
  }
  void TearDown() override {
    // The form is destroyed while the recorders are still installed, so anything it reports while
    // closing is still recorded.
    form.reset();
    SetOpenWebPageProc(previousOpener);
    SetErrorBoxProc(previousErrorBox);
    // Any error box raised during the test fails it here.
    EXPECT_TRUE(errors.empty());
  }
  void Key(WPARAM key) {
    // The key goes to whichever window has the focus now, with a repeat count of 1. The queue is
    // drained so the key is handled before Key returns.
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    Application().ProcessMessages();
  }
  // Tabs on until the link has the focus; false when it never gets it.
  bool TabToTheLink() {
    // At most six Tabs; the loop stops as soon as the link window holds the focus.
    for (int i = 0; i < 6 && GetFocus() != form->Label1Link->Handle(); ++i) Key(VK_TAB);
    return GetFocus() == form->Label1Link->Handle();
  }
  // Paints the panel and its children at the origin of a new bitmap and returns its pixels row by
  // row, so pixel (x, y) is at index y * width + x.
  std::vector<uint32_t> PanelPrint() {
    TsPanel& panel = *form->sPanel1;
    TBitmap image(panel.Width(), panel.Height());
    panel.PaintTo(image.Canvas().Handle(), 0, 0);
    // GDI may batch drawing, so it is flushed before the bitmap's memory is read.
    GdiFlush();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < panel.Height(); ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(image.ScanLine(y));
      pixels.insert(pixels.end(), row, row + panel.Width());
    }
    return pixels;
  }

  std::unique_ptr<TForm1> form;
  std::vector<std::string> errors;
  std::vector<std::pair<HWND, std::string>> opened;
  TacErrorBoxProc previousErrorBox;
  TOpenWebPageProc previousOpener;
};

TEST_F(MainWindowAccess, AReaderFindsTheTitleBarWithACloseButtonThatClosesTheWindow) {
  Held titleBar(ObjectOfWindow(form->Handle(), OBJID_TITLEBAR));
  ASSERT_NE(titleBar.get(), nullptr);
  // The title bar's own name is the form's caption. Its one child, id 1, is the close button.
  EXPECT_EQ(titleBar.Name(CHILDID_SELF), L"Velmora");
  EXPECT_EQ(titleBar.Role(CHILDID_SELF), ROLE_SYSTEM_TITLEBAR);
  ASSERT_EQ(titleBar.Children(), 1);
  EXPECT_EQ(titleBar.Name(1), L"Close");
  EXPECT_EQ(titleBar.Role(1), ROLE_SYSTEM_PUSHBUTTON);
  // Where the border window paints it.
  const RECT close = titleBar.Location(1);
  RECT window{};
  GetWindowRect(form->Handle(), &window);
  // The close button's screen top lies above the form window's top, because the skinned title is
  // drawn outside that window.
  EXPECT_LT(close.top, window.top) << "the title is painted in the border window above the form's own window";
  // Carrying out the button's default action must hide the form once the queued messages have run.
  EXPECT_EQ(titleBar->accDoDefaultAction(Id(1)), S_OK);
  Application().ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(MainWindowAccess, TheLabelsAreReadAsStaticTextAndTheLinkAsALinkByTheirNames) {
  // From the form's client area on, as a reader walks in.
  Held client(ObjectOfWindow(form->Handle(), OBJID_CLIENT));
  ASSERT_NE(client.get(), nullptr);
  EXPECT_EQ(client.Name(CHILDID_SELF), L"Velmora");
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
  // The panel's children are read in id order 1 to 5, matching the order of parts. Id 3 is the
  // link.
  ASSERT_EQ(panel.Children(), static_cast<long>(parts.size()));
  for (long id = 1; id <= panel.Children(); ++id) {
    EXPECT_EQ(panel.Name(id), parts[static_cast<size_t>(id - 1)].Name) << id;
    EXPECT_EQ(panel.Role(id), parts[static_cast<size_t>(id - 1)].Role) << id;
  }
  // The link's reported location must start at Label1's client origin in screen coordinates.
  const POINT link = form->Label1->ClientToScreen({0, 0});
  const RECT where = panel.Location(3);
  EXPECT_EQ(where.left, link.x);
  EXPECT_EQ(where.top, link.y);
  EXPECT_EQ(panel->accDoDefaultAction(Id(3)), S_OK);
  Application().ProcessMessages();
  // Exactly one page is opened, through the recorder installed in SetUp.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].second, kVendorAddress);
}

TEST_F(MainWindowAccess, TabReachesTheLinkWhichEnterAndSpaceOpenAndTheReaderHearsOfTheFocus) {
  // The event recorder is created before tabbing, so the focus event raised by the Tab is
  // captured.
  WinEvents events;
  ASSERT_TRUE(TabToTheLink());
  EXPECT_TRUE(events.Saw(EVENT_OBJECT_FOCUS, form->Label1Link->Handle(), OBJID_CLIENT, CHILDID_SELF));
  Held focused(ObjectOfWindow(form->Label1Link->Handle(), OBJID_CLIENT));
  ASSERT_NE(focused.get(), nullptr);
  EXPECT_EQ(focused.Name(CHILDID_SELF), L"сайте");
  EXPECT_EQ(focused.Role(CHILDID_SELF), ROLE_SYSTEM_LINK);
  Key(VK_RETURN);
  Key(VK_SPACE);
  // Enter and Space each open the page once, which gives two entries.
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
    // The index is turned back into panel coordinates. With a width of 260, index 1045 gives x = 5
    // and y = 4.
    const POINT p{static_cast<LONG>(i % static_cast<size_t>(width)), static_cast<LONG>(i / static_cast<size_t>(width))};
    // Label1's BoundsRect is in panel coordinates, the same as the print, because PanelPrint
    // paints at 0,0.
    EXPECT_TRUE(PtInRect(&link, p)) << p.x << "," << p.y << " lies outside the link";
  }
  // More than 20 pixels must change, so the cue is visible and not a stray pixel.
  EXPECT_GT(changed, 20u);
  Key(VK_TAB);
  // Once Tab moves the focus on, the print must match the unfocused one exactly.
  EXPECT_EQ(PanelPrint(), unfocused);
}

}  // namespace
