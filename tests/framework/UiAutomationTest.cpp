// UI Automation's view of windowless parts: the providers themselves, from
// a source of fixed parts.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AccessibleReader.h"
#include "OtherThread.h"
#include "UiaReader.h"
#include "framework/Application.h"
#include "framework/UiAutomation.h"

namespace {

// Copies the one-dimensional SAFEARRAY from GetRuntimeId into a vector and destroys the array. A
// call that fails or returns no array, as the window itself does, gives an empty vector.
std::vector<LONG> RuntimeIdOf(const UiaFragment& part) {
  SAFEARRAY* id = nullptr;
  std::vector<LONG> values;
  if (part->GetRuntimeId(&id) != S_OK || !id) return values;
  for (LONG i = 0; i < static_cast<LONG>(id->rgsabound[0].cElements); ++i) {
    LONG value = 0;
    SafeArrayGetElement(id, &i, &value);
    values.push_back(value);
  }
  SafeArrayDestroy(id);
  return values;
}

// ---- The providers themselves, from a source of fixed parts.

class UiaProvider : public testing::Test {
 protected:
  // Builds a window that holds a title bar with a greyed Minimize button and a Close button, then
  // a read-only text and a focused link. The Act lambdas count presses in the fixture.
  void SetUp() override {
    window.Item = AccessiblePart(L"Velmora", ROLE_SYSTEM_WINDOW, STATE_SYSTEM_FOCUSABLE, {0, 0, 400, 300});
    TacUiaPart bar{AccessiblePart(L"Velmora", ROLE_SYSTEM_TITLEBAR, 0, {0, 0, 400, 30}), {}};
    bar.Children.push_back({AccessiblePart(L"Minimize", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_UNAVAILABLE, {330, 4, 360, 26}), {}});
    bar.Children.back().Item.Act = [this] { ++minimized; };
    bar.Children.push_back({AccessiblePart(L"Close", ROLE_SYSTEM_PUSHBUTTON, 0, {365, 4, 395, 26}), {}});
    bar.Children.back().Item.Act = [this] { ++closed; };
    // The runtime ids the tests expect follow each part's position (bar 1, Close 2, link 3), not
    // these keys: Close's key is 20.
    bar.Item.Key = 1;
    bar.Children[0].Item.Key = 8;
    bar.Children[1].Item.Key = 20;
    window.Children.push_back(std::move(bar));
    window.Children.push_back({AccessiblePart(L"Ваш код:", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, {10, 40, 80, 53}), {}});
    window.Children.push_back(
        {AccessiblePart(L"сайте", ROLE_SYSTEM_LINK, STATE_SYSTEM_LINKED | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED,
              {100, 60, 140, 76}),
         {}});
    window.Children.back().Item.Act = [this] { ++jumps; };
    window.Children[1].Item.Key = 2;
    window.Children[2].Item.Key = 3;
    // The source is asked again for each question. It notes the calling thread and returns a copy
    // of window, or nothing once present is false. So a test that edits window or clears present
    // changes what later answers see.
    root = UiaRef<IRawElementProviderSimple>(MakeUiaRoot(nullptr, [this] {
      sourceThreads.insert(GetCurrentThreadId());
      return present ? std::optional(window) : std::nullopt;
    }));
    fragment = root.As<IRawElementProviderFragment>(acIID_IRawElementProviderFragment);
    ASSERT_TRUE(fragment);
  }
  UiaFragment Button(const wchar_t* name) {
    // Walks the title bar's children: the root's first child, its first child, then the siblings,
    // matching names exactly. Returns empty when no name matches.
    for (UiaFragment b = UiaStep(UiaStep(fragment, NavigateDirection_FirstChild), NavigateDirection_FirstChild); b;
         b = UiaStep(b, NavigateDirection_NextSibling))
      if (UiaNameOf(b) == name) return b;
    return UiaFragment();
  }

  TacUiaPart window;
  bool present = true;
  int minimized = 0, closed = 0, jumps = 0;
  std::set<DWORD> sourceThreads;
  UiaRef<IRawElementProviderSimple> root;
  UiaFragment fragment;
};

TEST_F(UiaProvider, EveryPartReadsItsNameControlTypeStateAndInvokePattern) {
  struct Expected {
    std::vector<NavigateDirection> Path;
    std::wstring Name;
    int ControlType;
    // -1: the system's to tell.
    int Enabled, Focusable, Invokable;
  };
  const auto first = NavigateDirection_FirstChild, next = NavigateDirection_NextSibling;
  // The window row expects -1 for all three flags, because the root leaves them to the system.
  const Expected parts[] = {
      {{}, L"Velmora", acUiaWindowControlTypeId, -1, -1, -1},
      {{first}, L"Velmora", acUiaTitleBarControlTypeId, true, false, false},
      {{first, first}, L"Minimize", acUiaButtonControlTypeId, false, false, true},
      {{first, first, next}, L"Close", acUiaButtonControlTypeId, true, false, true},
      {{first, next}, L"Ваш код:", acUiaTextControlTypeId, true, false, false},
      {{first, next, next}, L"сайте", acUiaHyperlinkControlTypeId, true, true, true},
  };
  for (const Expected& e : parts) {
    // Takes a fresh reference to the root for each row, so walking one path does not move the
    // next.
    UiaFragment part = fragment.As<IRawElementProviderFragment>(acIID_IRawElementProviderFragment);
    for (const NavigateDirection d : e.Path) part = UiaStep(part, d);
    ASSERT_TRUE(part) << testing::PrintToString(e.Name);
    auto simple = part.As<IRawElementProviderSimple>(acIID_IRawElementProviderSimple);
    EXPECT_EQ(UiaNameOf(part), e.Name);
    VARIANT v;
    ASSERT_EQ(simple->GetPropertyValue(UIA_ControlTypePropertyId, &v), S_OK);
    EXPECT_EQ(v.lVal, e.ControlType) << testing::PrintToString(e.Name);
    for (const auto& [property, expected] : {std::pair{UIA_IsEnabledPropertyId, e.Enabled},
                                             std::pair{UIA_IsKeyboardFocusablePropertyId, e.Focusable},
                                             std::pair{UIA_IsInvokePatternAvailablePropertyId, e.Invokable}}) {
      ASSERT_EQ(simple->GetPropertyValue(property, &v), S_OK);
      // VT_BOOL reads as 0 or 1, VT_EMPTY as -1, and any other type as -2, which no row expects.
      const int read = v.vt == VT_BOOL ? v.boolVal != VARIANT_FALSE : v.vt == VT_EMPTY ? -1 : -2;
      EXPECT_EQ(read, expected) << testing::PrintToString(e.Name) << " " << property;
    }
    IUnknown* pattern = nullptr;
    ASSERT_EQ(simple->GetPatternProvider(acUiaInvokePatternId, &pattern), S_OK);
    // Only rows with Invokable 1 get a pattern provider, so the window's -1 means none.
    EXPECT_EQ(pattern != nullptr, e.Invokable == 1);
    if (pattern) pattern->Release();
    // A property nobody sets is left to the system: empty, not an error.
    ASSERT_EQ(simple->GetPropertyValue(UIA_AutomationIdPropertyId, &v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
  }
  UiaRect close{};
  ASSERT_EQ(Button(L"Close")->get_BoundingRectangle(&close), S_OK);
  // The part's rect {365, 4, 395, 26} comes back as left, top, width and height: 395 - 365 = 30
  // and 26 - 4 = 22.
  EXPECT_EQ(std::vector<double>({close.left, close.top, close.width, close.height}),
            std::vector<double>({365, 4, 30, 22}));
}

TEST_F(UiaProvider, NavigationFollowsThePartsAndStopsAtTheEnds) {
  EXPECT_FALSE(UiaStep(fragment, NavigateDirection_Parent)) << "the window's parent is its window's business";
  EXPECT_FALSE(UiaStep(fragment, NavigateDirection_NextSibling));
  const UiaFragment bar = UiaStep(fragment, NavigateDirection_FirstChild);
  EXPECT_FALSE(UiaStep(bar, NavigateDirection_PreviousSibling));
  EXPECT_EQ(UiaNameOf(UiaStep(fragment, NavigateDirection_LastChild)), L"сайте");
  EXPECT_FALSE(UiaStep(UiaStep(fragment, NavigateDirection_LastChild), NavigateDirection_NextSibling));
  EXPECT_FALSE(UiaStep(UiaStep(fragment, NavigateDirection_LastChild), NavigateDirection_FirstChild));
  const UiaFragment close = UiaStep(bar, NavigateDirection_LastChild);
  EXPECT_EQ(UiaNameOf(UiaStep(close, NavigateDirection_PreviousSibling)), L"Minimize");
  EXPECT_EQ(UiaNameOf(UiaStep(close, NavigateDirection_Parent)), L"Velmora");
  // Going up from Close yields a new provider, yet its runtime id equals the bar's.
  EXPECT_EQ(RuntimeIdOf(UiaStep(close, NavigateDirection_Parent)), RuntimeIdOf(bar));
  IRawElementProviderFragmentRoot* top = nullptr;
  ASSERT_EQ(close->get_FragmentRoot(&top), S_OK);
  UiaRef<IRawElementProviderFragmentRoot> held(top);
  EXPECT_TRUE(held.As<IRawElementProviderFragmentRoot>(acIID_IRawElementProviderFragmentRoot));
  EXPECT_FALSE(close.As<IRawElementProviderFragmentRoot>(acIID_IRawElementProviderFragmentRoot))
      << "only the window is a root";
  // A direction from another process is any number.
  int unknown = 9;
  // The int's bytes are copied into the enum rather than cast, to build a value outside
  // NavigateDirection's named ones.
  NavigateDirection direction;
  std::memcpy(&direction, &unknown, sizeof direction);
  IRawElementProviderFragment* nowhere = nullptr;
  EXPECT_EQ(fragment->Navigate(direction, &nowhere), E_INVALIDARG);
}

TEST_F(UiaProvider, RuntimeIdsAppendEachPartsPlaceToTheWindowsOwn) {
  EXPECT_TRUE(RuntimeIdOf(fragment).empty()) << "the window's id comes from its window";
  const UiaFragment bar = UiaStep(fragment, NavigateDirection_FirstChild);
  EXPECT_EQ(RuntimeIdOf(bar), std::vector<LONG>({acUiaAppendRuntimeId, 1}));
  // The bar is the window's first child and Close is the bar's second, giving 1 then 2; the link,
  // third child, gives 3.
  EXPECT_EQ(RuntimeIdOf(Button(L"Close")), std::vector<LONG>({acUiaAppendRuntimeId, 1, 2}));
  EXPECT_EQ(RuntimeIdOf(UiaStep(fragment, NavigateDirection_LastChild)), std::vector<LONG>({acUiaAppendRuntimeId, 3}));
}

TEST_F(UiaProvider, InvokeReturnsFirstThenActsOnceAndRefusesAGreyedButtonAndAPartWithoutAction) {
  auto close = Button(L"Close").As<IInvokeProvider>(acIID_IInvokeProvider);
  ASSERT_TRUE(close);
  // Invoke returns S_OK before the action runs; the count rises only when the queued messages are
  // processed.
  EXPECT_EQ(close->Invoke(), S_OK);
  EXPECT_EQ(closed, 0) << "whatever the action waits for, the client does not";
  Application().ProcessMessages();
  EXPECT_EQ(closed, 1);
  auto minimize = Button(L"Minimize").As<IInvokeProvider>(acIID_IInvokeProvider);
  // STATE_SYSTEM_UNAVAILABLE on Minimize makes Invoke refuse, and nothing is queued for later.
  EXPECT_EQ(minimize->Invoke(), acUiaElementNotEnabled);
  Application().ProcessMessages();
  EXPECT_EQ(minimized, 0);
  auto text = UiaStep(UiaStep(fragment, NavigateDirection_FirstChild), NavigateDirection_NextSibling)
                  .As<IInvokeProvider>(acIID_IInvokeProvider);
  // The text has no Act: the interface is still handed out, but Invoke reports it unsupported.
  EXPECT_EQ(text->Invoke(), acUiaNotSupported);
}

TEST_F(UiaProvider, APartThatIsGoneSaysSoToEveryQuestion) {
  const UiaFragment close = Button(L"Minimize");
  auto simple = close.As<IRawElementProviderSimple>(acIID_IRawElementProviderSimple);
  auto invoke = close.As<IInvokeProvider>(acIID_IInvokeProvider);
  // The title bar loses the button: Close moves to its place, and is not read (nor pressed) in its stead.
  window.Children[0].Children.erase(window.Children[0].Children.begin());
  VARIANT v;
  IRawElementProviderFragment* next = nullptr;
  UiaRect bounds{};
  // Every call to the old Minimize provider now fails the same way, though Close, with a different
  // key, sits at its position.
  EXPECT_EQ(simple->GetPropertyValue(UIA_NamePropertyId, &v), acUiaElementNotAvailable);
  EXPECT_EQ(close->Navigate(NavigateDirection_Parent, &next), acUiaElementNotAvailable);
  EXPECT_EQ(close->get_BoundingRectangle(&bounds), acUiaElementNotAvailable);
  EXPECT_EQ(invoke->Invoke(), acUiaElementNotAvailable);
  Application().ProcessMessages();
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(UiaNameOf(Button(L"Close")), L"Close") << "a provider made now finds it";
  // The whole window gone.
  present = false;
  EXPECT_EQ(root->GetPropertyValue(UIA_NamePropertyId, &v), acUiaElementNotAvailable);
  // The source now returns nothing, so even the root refuses, and Navigate leaves its output null.
  EXPECT_EQ(fragment->Navigate(NavigateDirection_FirstChild, &next), acUiaElementNotAvailable);
  EXPECT_EQ(next, nullptr);
}

TEST_F(UiaProvider, PointAndFocusFindTheDeepestPart) {
  auto top = fragment.As<IRawElementProviderFragmentRoot>(acIID_IRawElementProviderFragmentRoot);
  ASSERT_TRUE(top);
  struct Hit {
    double X, Y;
    std::wstring Name;
  };
  // Off every part but on the window: the window itself; off the window: nothing.
  for (const Hit& hit : {Hit{370, 10, L"Close"}, Hit{200, 10, L"Velmora"}, Hit{20, 45, L"Ваш код:"},
                         Hit{200, 200, L"Velmora"}, Hit{500, 500, L""}}) {
    IRawElementProviderFragment* found = nullptr;
    // (370, 10) lies in Close's rect, so the deepest part wins over the bar and the window. (200,
    // 10) is in the bar but off both buttons, and the bar shares the window's name. (500, 500) is
    // past the 400 by 300 window, so found stays null and the name reads empty.
    ASSERT_EQ(top->ElementProviderFromPoint(hit.X, hit.Y, &found), S_OK);
    EXPECT_EQ(UiaNameOf(UiaFragment(found)), hit.Name) << hit.X << ", " << hit.Y;
  }
  IRawElementProviderFragment* focused = nullptr;
  // The link is the only part marked STATE_SYSTEM_FOCUSED.
  ASSERT_EQ(top->GetFocus(&focused), S_OK);
  EXPECT_EQ(UiaNameOf(UiaFragment(focused)), L"сайте");
}

TEST_F(UiaProvider, AnotherThreadIsAnsweredFromTheWindowsThread) {
  std::wstring name;
  // RunOnAnotherThread keeps this thread pumping messages while the worker calls the providers, so
  // the providers can answer from this thread.
  RunOnAnotherThread([&] {
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(root->GetPropertyValue(UIA_NamePropertyId, &v), S_OK);
    name.assign(v.bstrVal, SysStringLen(v.bstrVal));
    VariantClear(&v);
    EXPECT_EQ(Button(L"Close").As<IInvokeProvider>(acIID_IInvokeProvider)->Invoke(), S_OK);
  });
  // The Invoke queued Close's action; this call lets it run if the pumping above did not.
  Application().ProcessMessages();
  EXPECT_EQ(name, L"Velmora");
  EXPECT_EQ(sourceThreads, std::set<DWORD>({GetCurrentThreadId()})) << "the parts were read on this thread only";
  EXPECT_EQ(closed, 1);
}

}  // namespace
