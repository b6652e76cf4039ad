/*
 * Tests framework controls built on a panel in a form: an edit and a button in the fixture, plus
 * labels, menus and custom buttons per test. Most tests send window messages straight to the
 * windows, then check both what the framework reports and what Windows holds (styles, window text,
 * clipboard data). The popup menu tests swap in a tracker that records each showing instead of
 * opening a menu, and reset it to null afterwards. Labels read from definition text, the timer,
 * the bitmap and the font each stand alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/StrUtils.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Button.h"
#include "framework/Clipboard.h"
#include "framework/DefinitionReader.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/Label.h"
#include "framework/Menus.h"
#include "framework/Panel.h"
#include "framework/Timer.h"

namespace {

class Controls : public testing::Test {
 protected:
  void SetUp() override {
    panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 280, 120);
    edit = new TEdit(&form);
    edit->SetParent(panel);
    button = new TButton(&form);
    button->SetParent(panel);
    button->SetBounds(4, 40, 100, 23);
    // Called last, after every child has its parent and bounds, so the tests can send messages to
    // the windows at once.
    form.HandleNeeded();
  }
  TForm form{nullptr};
  TPanel* panel = nullptr;
  TEdit* edit = nullptr;
  TButton* button = nullptr;
};

TEST_F(Controls, ClipboardRoundTripKeepsNonAsciiTextExactly) {
  // Mixes Cyrillic, accented Latin, a symbol, a character outside the Basic Multilingual Plane (a
  // surrogate pair in UTF-16) and CJK.
  const std::string text = "Ключ: ÄÖÜ ✓ 𝄞 漢字";
  edit->SetText(text);
  edit->SelectAll();
  EXPECT_EQ(edit->SelText(), text);
  edit->CopyToClipboard();
  EXPECT_EQ(ClipboardText(), text);

  ASSERT_TRUE(OpenClipboard(nullptr));
  // Reads the clipboard's UTF-16 data directly and compares it with the UTF-8 text converted to
  // wide.
  const auto* raw = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(std::wstring(raw), Utf8ToWide(text));
  // The handle is fetched again to unlock it, before CloseClipboard, while the clipboard is still
  // open.
  GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
  CloseClipboard();
}

TEST_F(Controls, CopyingAPartialSelectionCopiesOnlyThatPart) {
  edit->SetText("Привет, мир");
  // Positions count UTF-16 units. The comma sits at index 6 and the space at 7, so 8 to 11 selects
  // the last three characters.
  SendMessageW(edit->Handle(), EM_SETSEL, 8, 11);
  EXPECT_EQ(edit->SelStart(), 8);
  EXPECT_EQ(edit->SelLength(), 3);
  edit->CopyToClipboard();
  EXPECT_EQ(ClipboardText(), "мир");
}

TEST_F(Controls, AReadOnlyEditIgnoresTypingButCanBeSelectedAndCopied) {
  edit->SetReadOnly(true);
  edit->SetText("1234");
  // Sent directly, the character reaches the read-only edit, which must drop it.
  SendMessageW(edit->Handle(), WM_CHAR, L'x', 0);
  EXPECT_EQ(edit->Text(), "1234");
  EXPECT_TRUE(GetWindowLongPtrW(edit->Handle(), GWL_STYLE) & ES_READONLY);
  edit->SelectAll();
  edit->CopyToClipboard();
  EXPECT_EQ(ClipboardText(), "1234");
}

TEST_F(Controls, ChangingTheAlignmentRecreatesTheEditWithTheNewStyle) {
  edit->SetText("centred");
  // Changing the alignment recreates the window. The text and the parent must carry over to the
  // new handle.
  edit->SetAlignment(TAlignment::taCenter);
  EXPECT_TRUE(GetWindowLongPtrW(edit->Handle(), GWL_STYLE) & ES_CENTER);
  EXPECT_EQ(edit->Text(), "centred");
  EXPECT_EQ(edit->Parent(), panel);
  EXPECT_EQ(GetParent(edit->Handle()), panel->Handle());
}

TEST_F(Controls, ButtonClicksArriveReflectedFromTheParentAndOnlyWhileEnabled) {
  int clicks = 0;
  button->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, button);
    ++clicks;
  };
  const LPARAM window = reinterpret_cast<LPARAM>(button->Handle());
  // The panel receives the command and passes it to the control named by the lParam handle. Once
  // the button is disabled, the same message adds no click.
  SendMessageW(panel->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), window);
  EXPECT_EQ(clicks, 1);
  button->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(button->Handle()));
  SendMessageW(panel->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), window);
  EXPECT_EQ(clicks, 1);
}

// A control's popup menu shows where the right click was, at the client's
// corner for the menu key, never for a click outside the client area; a child
// without a menu of its own leaves the click to its parent's.
TEST_F(Controls, ThePopupMenuShowsAtTheClickOrTheClientCornerOverTheClientOnly) {
  // The menu goes on the panel only. The recording tracker also checks that the panel is the
  // menu's popup component.
  TPopupMenu menu(nullptr);
  menu.Items().Add("One");
  panel->SetPopupMenu(&menu);
  std::vector<POINT> shown;
  TPopupMenu::SetTracker([&](HMENU, POINT at, HWND) {
    EXPECT_EQ(menu.PopupComponent(), panel);
    shown.push_back(at);
    return 0u;
  });
  const POINT corner = panel->ClientToScreen({0, 0});
  struct Case {
    const char* Name;
    HWND Target;
    POINT At;
    bool Shown;
    POINT Expected;
  };
  // (-1, -1) is how the menu key arrives, and the menu then shows at the client's corner. A point
  // 500 pixels right lies beyond the panel's 280-pixel width, so no menu shows. The button has no
  // menu, so its click falls to the panel's.
  const Case cases[] = {
      {"click", panel->Handle(), {corner.x + 50, corner.y + 90}, true, {corner.x + 50, corner.y + 90}},
      {"menu key", panel->Handle(), {-1, -1}, true, corner},
      {"outside the client", panel->Handle(), {corner.x + 500, corner.y + 10}, false, {}},
      {"on a child without a menu", button->Handle(), {corner.x + 10, corner.y + 50}, true,
       {corner.x + 10, corner.y + 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    shown.clear();
    // lParam packs the screen point. MAKELPARAM of (-1, -1) yields the all-ones value that marks
    // the keyboard case.
    SendMessageW(c.Target, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(c.Target), MAKELPARAM(c.At.x, c.At.y));
    ASSERT_EQ(shown.size(), c.Shown ? 1u : 0u);
    if (c.Shown) {
      EXPECT_EQ(shown[0].x, c.Expected.x);
      EXPECT_EQ(shown[0].y, c.Expected.y);
    }
  }
  TPopupMenu::SetTracker(nullptr);
  auto* freed = new TPopupMenu(nullptr);
  edit->SetPopupMenu(freed);
  delete freed;
  EXPECT_EQ(edit->PopupMenu(), nullptr) << "a freed menu is forgotten";
}

// A label has no window of its own: its parent hears the right click and
// passes it on, so the label's menu shows over the label and the parent's
// everywhere else.
TEST_F(Controls, ARightClickOverAWindowlessChildShowsItsMenu) {
  // The label spans 150 to 230 by 10 to 30 on the panel. (160, 15) lies over it and (20, 100)
  // beside it.
  TPopupMenu panelMenu(nullptr), labelMenu(nullptr);
  panelMenu.Items().Add("Panel");
  labelMenu.Items().Add("Label");
  panel->SetPopupMenu(&panelMenu);
  auto* label = new TLabel(&form);
  label->SetParent(panel);
  label->SetBounds(150, 10, 80, 20);
  label->SetPopupMenu(&labelMenu);
  std::vector<TComponent*> shownFor;
  // Records each menu's popup component and clears it, so each click records only the menu it
  // showed.
  TPopupMenu::SetTracker([&](HMENU, POINT, HWND) {
    for (TPopupMenu* menu : {&labelMenu, &panelMenu}) {
      if (menu->PopupComponent()) shownFor.push_back(menu->PopupComponent());
      menu->SetPopupComponent(nullptr);
    }
    return 0u;
  });
  const POINT corner = panel->ClientToScreen({0, 0});
  const auto rightClick = [&](int32_t x, int32_t y) {
    SendMessageW(panel->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->Handle()),
                 MAKELPARAM(corner.x + x, corner.y + y));
  };
  rightClick(160, 15);
  rightClick(20, 100);
  label->SetPopupMenu(nullptr);
  rightClick(160, 15);
  TPopupMenu::SetTracker(nullptr);
  EXPECT_EQ(shownFor, (std::vector<TComponent*>{label, panel, panel}))
      << "over the label, beside it, over a label without a menu";
}

TEST_F(Controls, ButtonCaptionIsTheWindowText) {
  button->SetCaption("Скопировано");
  wchar_t text[32]{};
  GetWindowTextW(button->Handle(), text, 32);
  EXPECT_EQ(std::wstring(text), L"Скопировано");
}

class TOwnerDrawButton : public TButton {
 public:
  using TButton::TButton;
  const DRAWITEMSTRUCT* Drawn = nullptr;

 protected:
  // Replaces the button-type bits with BS_OWNERDRAW and keeps the rest of the base style.
  void CreateParams(TCreateParams& params) override {
    TButton::CreateParams(params);
    params.Style = (params.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
  }
  void WndProc(TMessage& message) override {
    // Catches the draw request passed on from the parent and keeps its pointer. The TRUE result is
    // what the panel's WM_DRAWITEM returns.
    if (message.Msg == CN_DRAWITEM) {
      Drawn = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
      message.Result = TRUE;
      return;
    }
    TButton::WndProc(message);
  }
};

TEST_F(Controls, AnOwnerDrawButtonGetsItsDrawItemReflected) {
  auto* drawn = new TOwnerDrawButton(&form);
  drawn->SetParent(panel);
  EXPECT_EQ(GetWindowLongPtrW(drawn->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.hwndItem = drawn->Handle();
  EXPECT_EQ(SendMessageW(panel->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
  EXPECT_EQ(drawn->Drawn, &item);
}

// The edit keeps the clWindow colour while the button follows the panel's red. Setting the
// button's font height ends its ParentFont, so the later font name reaches only the edit.
TEST_F(Controls, ParentFontAndColourFollowTheParentUntilSetOwnValues) {
  panel->Font().SetName("Courier New");
  panel->SetColor(clRed);
  EXPECT_EQ(edit->Font().Name(), "Courier New");
  EXPECT_EQ(edit->Color(), clWindow);
  EXPECT_EQ(button->Color(), clRed);
  button->Font().SetHeight(-20);
  EXPECT_FALSE(button->ParentFont());
  panel->Font().SetName("Tahoma");
  EXPECT_EQ(button->Font().Name(), "Courier New");
  EXPECT_EQ(edit->Font().Name(), "Tahoma");
}

TEST_F(Controls, ALabelKeepsItsStoredSizeAndAutoSizesOnLaterChanges) {
  TForm holder(nullptr);
  // The stored width of 10 holds on reading, though the caption is far wider. Auto-sizing applies
  // only to later changes.
  ReadComponentFromText(holder,
                        "object F: TForm\n"
                        "  object L: TLabel\n"
                        "    Width = 10\n"
                        "    Height = 5\n"
                        "    Caption = \"A caption much wider than ten pixels\"\n"
                        "  end\n"
                        "end\n",
                        "Unit1");
  auto* label = dynamic_cast<TLabel*>(holder.FindComponent("L"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Width(), 10);
  label->SetCaption("Wide text again, wider than ten");
  EXPECT_GT(label->Width(), 100);
  EXPECT_GT(label->Height(), 8);
  // An empty caption still leaves the label more than 8 pixels high.
  label->SetCaption("");
  EXPECT_GT(label->Height(), 8);
}

// A wrapped label sizes its height to its lines and keeps its width, also
// when scaled: shrunk to its longest line, the larger font of a higher
// resolution would wrap it into one line more than it has room for.
TEST_F(Controls, AWrappedLabelKeepsItsWidthWhenItSizesItselfAndWhenScaled) {
  TForm holder(nullptr);
  ReadComponentFromText(holder,
                        "object F: TForm\n"
                        "  object L: TLabel\n"
                        "    Width = 200\n"
                        "    Height = 13\n"
                        "    WordWrap = True\n"
                        "    Caption = \"Short\"\n"
                        "  end\n"
                        "end\n",
                        "Unit1");
  auto* label = dynamic_cast<TLabel*>(holder.FindComponent("L"));
  ASSERT_NE(label, nullptr);
  const int32_t oneLine = label->Height();
  label->SetCaption("Copy the code and send it to us through the form on our web site; we answer within a day");
  EXPECT_EQ(label->Width(), 200);
  EXPECT_GE(label->Height(), 2 * oneLine);
  // Scaling by 150 over 100 turns the stored width of 200 into 300, instead of shrinking the label
  // to its longest line.
  label->ChangeScale(150, 100);
  EXPECT_EQ(label->Width(), 300);
}

TEST(Timer, FiresFromTheMessageLoopUntilDisabled) {
  TTimer timer(nullptr);
  int ticks = 0;
  // The handler disables the timer on its third tick. The loop gives up after 5 seconds, so a
  // timer that never fires ends as a failure rather than a hang.
  timer.SetInterval(5);
  timer.SetOnTimer([&](TObject*) {
    if (++ticks == 3) timer.SetEnabled(false);
  });
  const DWORD start = GetTickCount();
  while (ticks < 3 && GetTickCount() - start < 5000) {
    Application().ProcessMessages();
    Sleep(1);
  }
  EXPECT_EQ(ticks, 3);
  // Waits about six intervals, then pumps, to show no tick arrives after disabling.
  Sleep(30);
  Application().ProcessMessages();
  EXPECT_EQ(ticks, 3);
}

TEST(Bitmap, CanvasPaintsIntoThePixelsAsBlueGreenRedAlpha) {
  TBitmap bitmap(4, 3);
  // With a colour of 0x00332211, red is 0x11 and blue is 0x33. The fill covers x from 1 to 2 on
  // row 1, so pixel 1 starts at byte 4 and holds 0x33, 0x22, 0x11. Pixel 0 is untouched and stays
  // 0. Rows 3 and -1 lie outside the three rows, so they give null.
  bitmap.Canvas().Brush.Color = 0x00332211;
  bitmap.Canvas().FillRect({1, 1, 3, 2});
  const uint8_t* row = bitmap.ScanLine(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row[4 + 0], 0x33);
  EXPECT_EQ(row[4 + 1], 0x22);
  EXPECT_EQ(row[4 + 2], 0x11);
  EXPECT_EQ(row[0], 0);
  EXPECT_EQ(bitmap.ScanLine(3), nullptr);
  EXPECT_EQ(bitmap.ScanLine(-1), nullptr);
  EXPECT_GT(bitmap.Canvas().TextWidth("Tahoma"), 10);
}

TEST(Font, SizeAndHeightConvertAtThePixelsPerInch) {
  TFont font;
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  // Size 10 gives height -13. At 144 pixels per inch those 13 pixels are 13 × 72 / 144 = 6.5
  // points, read back as 7. The expected single change means the resolution switch and setting the
  // same height again raise no change.
  font.SetSize(10);
  EXPECT_EQ(font.Height(), -13);
  font.SetPixelsPerInch(144);
  EXPECT_EQ(font.Size(), 7);
  font.SetHeight(-13);
  EXPECT_EQ(changes, 1);
  EXPECT_NE(font.Handle(), nullptr);
}

}  // namespace
