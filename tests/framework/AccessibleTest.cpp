// What a screen reader reads of windowless parts: the accessible object
// itself, the labels on a panel, and a label made a link the keyboard
// reaches; the labels and the link through UI Automation too.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AccessibleReader.h"
#include "OtherThread.h"
#include "UiaReader.h"
#include "framework/AccessibleObject.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/Label.h"
#include "framework/LabelLink.h"
#include "framework/Panel.h"

namespace {

// ---- The object itself, from a source of fixed parts.

class AccessibleObject : public testing::Test {
 protected:
  // Builds a fixed source: the panel itself plus three children, numbered 1 to 3 in the order they
  // are pushed. Only child 2, the link, carries the focused state and an action, which increments
  // jumps when run.
  void SetUp() override {
    tree.Self = AccessiblePart(L"Панель", ROLE_SYSTEM_CLIENT, STATE_SYSTEM_FOCUSABLE, {0, 0, 200, 100});
    tree.Children.push_back(AccessiblePart(L"Ваш код:", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, {10, 10, 60, 23}));
    tree.Children.push_back(AccessiblePart(L"сайте", ROLE_SYSTEM_LINK, STATE_SYSTEM_FOCUSED | STATE_SYSTEM_LINKED, {70, 10, 100, 23}));
    tree.Children.back().DefaultAction = L"Jump";
    tree.Children.back().Act = [this] { ++jumps; };
    // The button's rectangle overlaps the link's where x runs from 90 to 100 and y from 10 to 23.
    // The hit test at (95, 15) relies on this overlap.
    tree.Children.push_back(AccessiblePart(L"Close", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_UNAVAILABLE, {90, 5, 120, 30}));
    // The object has no window and asks the callback on every question. The callback returns a
    // copy of the current tree while present is true, and nothing once it is false, so a test can
    // edit tree or clear present after the object exists. Held releases the object when the
    // fixture goes.
    object = std::make_unique<Held>(MakeAccessibleObject(nullptr, [this] { return present ? std::optional(tree) : std::nullopt; }));
  }

  // Read through the captured this on each call, so edits made in a test show at the next reading.
  TacAccessibleTree tree;
  // Cleared by the "gone" test to make the source answer with nothing.
  bool present = true;
  // Counts runs of the link's action; stays 0 unless that action really ran.
  int jumps = 0;
  std::unique_ptr<Held> object;
};

TEST_F(AccessibleObject, ReadsItselfAndEveryChildAsTheSourceGivesThemNow) {
  const Held& o = *object;
  EXPECT_EQ(o.Children(), 3);
  EXPECT_EQ(o.Name(CHILDID_SELF), L"Панель");
  EXPECT_EQ(o.Role(CHILDID_SELF), ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(o.Name(2), L"сайте");
  EXPECT_EQ(o.Role(2), ROLE_SYSTEM_LINK);
  EXPECT_EQ(o.State(3), STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ(Box(o.Location(1)), Box({10, 10, 60, 23}));
  // Preset to a non-null value so the check below proves the method cleared it, rather than merely
  // leaving it untouched.
  IDispatch* child = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(o->get_accChild(Id(1), &child), S_FALSE) << "a simple element is read through its parent";
  EXPECT_EQ(child, nullptr);
  VARIANT focus;
  // The answer is the child id of the one child whose state holds STATE_SYSTEM_FOCUSED, which is 2
  // here.
  ASSERT_EQ(o->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.lVal, 2);
  // A change shows in the next reading, without a new object.
  tree.Children[0].Name = L"Код";
  EXPECT_EQ(o.Name(1), L"Код");
  // Nothing to say is S_FALSE with no text, not an empty text.
  BSTR text = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(o->get_accDefaultAction(Id(1), &text), S_FALSE);
  EXPECT_EQ(text, nullptr);
}

// Valid ids are CHILDID_SELF and 1 to 3, so -1, 4 and 1000 fall outside. A VARIANT of type VT_BSTR
// is refused for its type alone. Each of the four methods must reject each of these ids. A null
// out pointer is a separate error, E_POINTER.
TEST_F(AccessibleObject, ChildIdsOutsideTheChildrenAreRefused) {
  VARIANT wrongType;
  VariantInit(&wrongType);
  wrongType.vt = VT_BSTR;
  wrongType.bstrVal = nullptr;
  for (const VARIANT& id : {Id(-1), Id(4), Id(1000), wrongType}) {
    BSTR name = nullptr;
    VARIANT role;
    long x, y, w, h;
    EXPECT_EQ((*object)->get_accName(id, &name), E_INVALIDARG);
    EXPECT_EQ((*object)->get_accRole(id, &role), E_INVALIDARG);
    EXPECT_EQ((*object)->accLocation(&x, &y, &w, &h, id), E_INVALIDARG);
    EXPECT_EQ((*object)->accDoDefaultAction(id), E_INVALIDARG);
  }
  EXPECT_EQ((*object)->get_accName(Id(1), nullptr), E_POINTER);
}

TEST_F(AccessibleObject, NavigatesAmongTheChildrenAndStopsAtTheEnds) {
  struct Step {
    long Start, Direction;
    HRESULT Result;
    long End;
  };
  // Each row gives a start id, a direction, the expected result and, on S_OK only, the id reached.
  // From itself, the first and last child are 1 and 3. Stepping past either end gives S_FALSE. A
  // simple child has no first child. An unknown start (9) or an unknown direction (77) is refused.
  const Step steps[] = {
      {CHILDID_SELF, NAVDIR_FIRSTCHILD, S_OK, 1}, {CHILDID_SELF, NAVDIR_LASTCHILD, S_OK, 3},
      {1, NAVDIR_NEXT, S_OK, 2},                  {3, NAVDIR_NEXT, S_FALSE, 0},
      {2, NAVDIR_PREVIOUS, S_OK, 1},              {1, NAVDIR_PREVIOUS, S_FALSE, 0},
      {2, NAVDIR_FIRSTCHILD, S_FALSE, 0},         {9, NAVDIR_NEXT, E_INVALIDARG, 0},
      {1, 77, E_INVALIDARG, 0},
  };
  for (const Step& step : steps) {
    VARIANT end;
    EXPECT_EQ((*object)->accNavigate(step.Direction, Id(step.Start), &end), step.Result)
        << step.Start << " " << step.Direction;
    if (step.Result == S_OK) {
      EXPECT_EQ(end.lVal, step.End);
    }
  }
}

// Points are in screen coordinates; the panel spans 0 to 200 by 0 to 100. (20, 15) lies only in
// child 1. (150, 80) lies only in the panel itself. (300, 300) lies outside everything, so the
// result is S_FALSE with an empty VARIANT.
TEST_F(AccessibleObject, HitTestFindsTheTopmostChildThenItselfThenNothing) {
  struct Hit {
    POINT At;
    HRESULT Result;
    long Id;
  };
  // The link and the button overlap at (95, 15): the later one lies on top.
  for (const Hit& hit : {Hit{{20, 15}, S_OK, 1}, Hit{{95, 15}, S_OK, 3}, Hit{{150, 80}, S_OK, CHILDID_SELF},
                         Hit{{300, 300}, S_FALSE, 0}}) {
    VARIANT found;
    EXPECT_EQ((*object)->accHitTest(hit.At.x, hit.At.y, &found), hit.Result);
    if (hit.Result == S_OK) {
      EXPECT_EQ(found.lVal, hit.Id);
    } else {
      EXPECT_EQ(found.vt, VT_EMPTY);
    }
  }
}

// Child 2 has an action and runs it exactly once. Child 1 has none, which gives
// DISP_E_MEMBERNOTFOUND and leaves the count where it was.
TEST_F(AccessibleObject, TheDefaultActionRunsWhereThereIsOne) {
  EXPECT_EQ((*object)->accDoDefaultAction(Id(2)), S_OK);
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ((*object)->accDoDefaultAction(Id(1)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(jumps, 1);
}

// With the source returning nothing, every method answers CO_E_OBJNOTCONNECTED, including one that
// names a valid child. The action of child 2 is not run.
TEST_F(AccessibleObject, OnceWhatItDescribesIsGoneEveryQuestionSaysSo) {
  present = false;
  BSTR name = nullptr;
  VARIANT v;
  long count = 0, x, y, w, h;
  EXPECT_EQ((*object)->get_accName(Id(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ((*object)->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ((*object)->accLocation(&x, &y, &w, &h, Id(1)), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ((*object)->accHitTest(1, 1, &v), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ((*object)->accDoDefaultAction(Id(2)), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(jumps, 0);
}

// ---- Labels on a panel, one of them a link.

class LabelLink : public testing::Test {
 protected:
  // The edit is placed first, then the heading (whose caption carries an accelerator marker), then
  // the underlined label that counts its clicks. Child order and tab order in the tests follow
  // from this. Showing the form and pumping messages leaves every window created and painted
  // before a test reads or prints it.
  void SetUp() override {
    form.SetBounds(100, 100, 300, 160);
    panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 280, 120);
    edit = new TEdit(&form);
    edit->SetParent(panel);
    edit->SetBounds(4, 4, 200, 21);
    heading = new TLabel(&form);
    heading->SetParent(panel);
    heading->SetBounds(10, 40, 80, 13);
    heading->SetCaption("&Ваш код:");
    label = new TLabel(&form);
    label->SetParent(panel);
    label->SetBounds(100, 60, 60, 16);
    label->SetColor(clBtnFace);
    label->SetCaption("сайте");
    label->Font().SetStyle({TFontStyle::fsUnderline});
    label->OnClick = [this](TObject*) { ++clicks; };
    form.Show();
    Application().ProcessMessages();
  }
  void AddLink() {
    link = new TacLabelLink(&form, *label);
    Application().ProcessMessages();
  }
  // The panel as a print of it shows it.
  std::vector<uint32_t> Print() {
    // The panel is painted into an offscreen bitmap. GdiFlush finishes any batched drawing before
    // the pixels are read.
    TBitmap image(panel->Width(), panel->Height());
    panel->PaintTo(image.Canvas().Handle(), 0, 0);
    GdiFlush();
    std::vector<uint32_t> pixels;
    // Copies row by row into one vector, row-major and width times height long, so two prints
    // compare element by element.
    for (int y = 0; y < panel->Height(); ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(image.ScanLine(y));
      pixels.insert(pixels.end(), row, row + panel->Width());
    }
    return pixels;
  }
  // Where two prints differ, as a rectangle of the panel.
  RECT Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // Starts inverted (left at the width, right at 0) so the first differing pixel sets all four
    // sides. If nothing differs it stays inverted. One difference at (5, 7) gives {5, 7, 6, 8}.
    RECT r{panel->Width(), panel->Height(), 0, 0};
    for (int y = 0; y < panel->Height(); ++y)
      for (int x = 0; x < panel->Width(); ++x)
        if (a[static_cast<size_t>(y * panel->Width() + x)] != b[static_cast<size_t>(y * panel->Width() + x)]) {
          r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
               std::max<LONG>(r.bottom, y + 1)};
        }
    return r;
  }
  // lParam 1 is a repeat count of one with the previous-state bit clear. Posting and then pumping
  // delivers the key through the message loop, as typing would.
  void Key(HWND window, WPARAM key, LPARAM flags = 1) {
    PostMessageW(window, WM_KEYDOWN, key, flags);
    Application().ProcessMessages();
  }

  TForm form{nullptr};
  TPanel* panel = nullptr;
  TEdit* edit = nullptr;
  TLabel* heading = nullptr;
  TLabel* label = nullptr;
  TacLabelLink* link = nullptr;
  int clicks = 0;
};

TEST_F(LabelLink, TheLabelsAreReadAsStaticTextAndTheLinkAsALinkWhereTheyAre) {
  AddLink();
  Held client(ObjectOfWindow(panel->Handle(), OBJID_CLIENT));
  ASSERT_NE(client.get(), nullptr);
  // The edit, the heading, the link; the stand-in window of no size is not read.
  ASSERT_EQ(client.Children(), 3);
  EXPECT_EQ(client.Role(1), ROLE_SYSTEM_WINDOW);
  EXPECT_EQ(client.Name(2), L"Ваш код:") << "the accelerator's marker is not read";
  EXPECT_EQ(client.Role(2), ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(client.Name(3), L"сайте");
  EXPECT_EQ(client.Role(3), ROLE_SYSTEM_LINK);
  const POINT origin = label->ClientToScreen({0, 0});
  // The link's location is the label's own rectangle, turned to screen coordinates.
  EXPECT_EQ(Box(client.Location(3)), Box({origin.x, origin.y, origin.x + label->Width(), origin.y + label->Height()}));
  // Set after the client object exists. Child 1's object reads the edit window live, so the new
  // text is its name.
  edit->SetText("VLM-4F7Q");
  Held window(client.Child(1));
  ASSERT_NE(window.get(), nullptr) << "a child window is read through its own object";
  EXPECT_EQ(window.Name(CHILDID_SELF), L"VLM-4F7Q");
  // Without the stand-in the label is plain text again.
  delete link;
  EXPECT_EQ(client.Role(3), ROLE_SYSTEM_STATICTEXT);
  // A window put on the panel without a control of the framework is read too, last.
  const HWND raw = CreateWindowExW(0, L"BUTTON", L"Сохранить", WS_CHILD | WS_VISIBLE, 200, 60, 70, 23, panel->Handle(),
                                   nullptr, nullptr, nullptr);
  ASSERT_EQ(client.Children(), 4);
  EXPECT_EQ(client.Name(4), L"Сохранить");
  EXPECT_EQ(client.Name(3), L"сайте");
  DestroyWindow(raw);
}

TEST_F(LabelLink, TabReachesTheLinkWhichIsReadFocusedAndTheFocusEventNamesIt) {
  AddLink();
  // Made before the focus moves so the hook records the focus event. Saw pumps messages before
  // looking, letting the recorded events arrive.
  WinEvents events;
  edit->SetFocus();
  Key(edit->Handle(), VK_TAB);
  ASSERT_EQ(GetFocus(), link->Handle());
  EXPECT_TRUE(events.Saw(EVENT_OBJECT_FOCUS, link->Handle(), OBJID_CLIENT, CHILDID_SELF));
  Held focused(ObjectOfWindow(link->Handle(), OBJID_CLIENT));
  ASSERT_NE(focused.get(), nullptr);
  EXPECT_EQ(focused.Name(CHILDID_SELF), L"сайте");
  EXPECT_EQ(focused.Role(CHILDID_SELF), ROLE_SYSTEM_LINK);
  EXPECT_TRUE(focused.State(CHILDID_SELF) & STATE_SYSTEM_FOCUSED);
  // And on to the edit again.
  Key(link->Handle(), VK_TAB);
  EXPECT_EQ(GetFocus(), edit->Handle());
  // The object fetched while the link had focus is asked again after focus left, and must now
  // report no focus.
  EXPECT_FALSE(focused.State(CHILDID_SELF) & STATE_SYSTEM_FOCUSED);
}

TEST_F(LabelLink, EnterAndSpaceClickTheLabelOnceEachUnlessItIsDisabled) {
  AddLink();
  struct Press {
    WPARAM Key;
    LPARAM Flags;
    bool Enabled;
    int Clicks;
  };
  // Bit 30: the key was down already (held, repeating).
  for (const Press& press : {Press{VK_RETURN, 1, true, 1}, Press{VK_SPACE, 1, true, 1},
                             Press{VK_RETURN, 1 | (1 << 30), true, 0}, Press{VK_RETURN, 1, false, 0},
                             Press{'A', 1, true, 0}}) {
    clicks = 0;
    label->SetEnabled(press.Enabled);
    if (press.Enabled) link->SetFocus();
    Key(link->Handle(), press.Key, press.Flags);
    EXPECT_EQ(clicks, press.Clicks) << press.Key << " " << press.Flags;
    EXPECT_EQ(IsWindowEnabled(link->Handle()) != FALSE, press.Enabled) << "a disabled label's stand-in is out of the tab order";
  }
}

TEST_F(LabelLink, TheDefaultActionClicksTheLabelOnceTheReadersCallIsDone) {
  AddLink();
  Held object(ObjectOfWindow(link->Handle(), OBJID_CLIENT));
  ASSERT_NE(object.get(), nullptr);
  BSTR action = nullptr;
  ASSERT_EQ(object->get_accDefaultAction(Id(CHILDID_SELF), &action), S_OK);
  SysFreeString(action);
  // The call returns before the click happens: the count stays 0 until messages are pumped. The
  // label's click runs only after the reader's call has finished.
  EXPECT_EQ(object->accDoDefaultAction(Id(CHILDID_SELF)), S_OK);
  EXPECT_EQ(clicks, 0);
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 1);
}

TEST_F(LabelLink, TheFocusCueShowsRoundTheTextOnlyWithTheFocusAndWhenCuesAreShown) {
  // Taken before the link exists, as the picture of the label alone.
  const std::vector<uint32_t> plain = Print();
  AddLink();
  edit->SetFocus();
  Application().ProcessMessages();
  EXPECT_EQ(Print(), plain) << "unfocused, the link looks as the label alone";
  link->SetFocus();
  Application().ProcessMessages();
  // Only the focus cue differs from the plain print. It must lie inside the label's bounds and be
  // wider than 10 pixels.
  const RECT cue = Difference(plain, Print());
  EXPECT_GE(cue.left, label->Left());
  EXPECT_GE(cue.top, label->Top());
  EXPECT_LE(cue.right, label->Left() + label->Width());
  EXPECT_LE(cue.bottom, label->Top() + label->Height());
  EXPECT_GT(cue.right - cue.left, 10) << "a rectangle round the text";
  // The window hides focus cues (no keyboard use yet): none shows.
  LRESULT hidden = UISF_HIDEFOCUS;
  const TWndMethod saved = form.WindowProc;
  // Every message except WM_QUERYUISTATE goes to the saved procedure. That message is answered
  // from hidden, captured by reference, so setting hidden below changes the next print.
  form.WindowProc = [&](TMessage& message) {
    if (message.Msg != WM_QUERYUISTATE) return saved(message);
    message.Result = hidden;
  };
  EXPECT_EQ(Print(), plain);
  // Hiding only accelerators leaves the focus cue visible, so the print differs from the plain one
  // again.
  hidden = UISF_HIDEACCEL;
  EXPECT_NE(Print(), plain);
  // Restored before the link is freed, so the lambda and its captures are no longer used.
  form.WindowProc = saved;
  // Gone, the stand-in leaves the label as it was.
  delete link;
  EXPECT_EQ(Print(), plain);
}

TEST_F(LabelLink, ANewCaptionIsAnnouncedAndRead) {
  AddLink();
  WinEvents events;
  // A new label caption is announced on the link's window as the link itself. A new heading
  // caption is announced on the panel as child 2, since the heading is the panel's second part.
  label->SetCaption("странице");
  EXPECT_TRUE(events.Saw(EVENT_OBJECT_NAMECHANGE, link->Handle(), OBJID_CLIENT, CHILDID_SELF));
  heading->SetCaption("Код:");
  EXPECT_TRUE(events.Saw(EVENT_OBJECT_NAMECHANGE, panel->Handle(), OBJID_CLIENT, 2));
  Held object(ObjectOfWindow(link->Handle(), OBJID_CLIENT));
  ASSERT_NE(object.get(), nullptr);
  EXPECT_EQ(object.Name(CHILDID_SELF), L"странице");
}

TEST_F(LabelLink, ALabelFreedFirstLeavesTheStandInHarmless) {
  AddLink();
  link->SetFocus();
  delete label;
  label = nullptr;
  Key(link->Handle(), VK_RETURN);
  EXPECT_EQ(clicks, 0);
  Held object(ObjectOfWindow(link->Handle(), OBJID_CLIENT));
  ASSERT_NE(object.get(), nullptr);
  BSTR name = nullptr;
  EXPECT_EQ(object->get_accName(Id(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
}

TEST_F(LabelLink, UiAutomationReadsTheLabelsAsTextAndTheLinkAsAHyperlink) {
  // The test is skipped when either UI Automation check fails, so it never fails for lack of UI
  // Automation.
  if (!UiAutomationAvailable() || !uia_client::Api::Get().Available()) GTEST_SKIP() << "no UI Automation here";
  AddLink();
  // Only the window handles cross to the other thread; the lambda captures no framework control.
  RunOnAnotherThread([panel = panel->Handle(), link = link->Handle()] {
    const UiaNode node = UiaNode::OfWindow(panel);
    ASSERT_TRUE(node);
    EXPECT_EQ(node.ControlType(), acUiaPaneControlTypeId);
    // The edit is a window of its own, read through its own provider.
    const std::vector<UiaNode> parts = node.Children();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].Name(), L"Ваш код:");
    EXPECT_EQ(parts[0].ControlType(), acUiaTextControlTypeId);
    EXPECT_EQ(parts[1].Name(), L"сайте");
    EXPECT_EQ(parts[1].ControlType(), acUiaHyperlinkControlTypeId);
    // The link reads as enabled, since the label is enabled here.
    EXPECT_EQ(parts[1].Flag(UIA_IsEnabledPropertyId), 1);
    // The link's stand-in window reads as the link itself.
    const UiaNode own = UiaNode::OfWindow(link);
    EXPECT_EQ(own.Name(), L"сайте");
    EXPECT_EQ(own.ControlType(), acUiaHyperlinkControlTypeId);
  });
}

}  // namespace
