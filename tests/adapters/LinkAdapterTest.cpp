/*
 * ShownRuns is checked on its own, turning SysLink markup into text runs, each with its link's
 * index or -1 outside a link. Then a real SysLink in the skinned dialog must keep its link's URL
 * and print its text in the section's text colour.
 */
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "AdaptersFixture.h"
#include "adapters/LinkAdapter.h"

namespace {

struct MarkupCase {
  const wchar_t* Markup;
  std::vector<TacLinkAdapter::TacLinkRun> Runs;
};

}  // namespace

TEST(LinkAdapter, ShowsTheMarkupsTextWithItsLinksNumberedInOrder) {
  // Tags match in any case and may carry attributes. Other brackets, an unfinished tag and a stray
  // closing tag stay text, an unclosed link runs to the end, and an opening tag inside a link is
  // shown as text.
  const MarkupCase cases[] = {
      {L"plain", {{L"plain", -1}}},
      {L"<a>one</a> and <A HREF=\"x\">two</A>", {{L"one", 0}, {L" and ", -1}, {L"two", 1}}},
      {L"a < b <ab> c", {{L"a < b <ab> c", -1}}},
      {L"<a>never closed", {{L"never closed", 0}}},
      {L"<a unfinished", {{L"<a unfinished", -1}}},
      {L"</a>stray <a><a>inner</a>", {{L"</a>stray ", -1}, {L"<a>inner", 0}}},
      {L"", {}},
  };
  for (const MarkupCase& c : cases) {
    const auto runs = TacLinkAdapter::ShownRuns(c.Markup);
    EXPECT_TRUE(runs == c.Runs) << std::wstring(c.Markup).size() << " units gave " << runs.size() << " runs";
  }
}

TEST_F(AdaptersFixture, ALinkControlIsDrawnInTheSkinsTextColourAndKeepsItsLinks) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LINK_CLASS};
  InitCommonControlsEx(&classes);
  const HWND link = Child(L"SysLink", L"See <a href=\"https://example.org\">the page</a>", 0, 20, 20, 200, 20);
  ASSERT_NE(link, nullptr);
  TacStdAdapter* adapter = AdapterOf(link);
  ASSERT_NE(adapter, nullptr);
  LITEM item{};
  item.mask = LIF_ITEMINDEX | LIF_URL;
  EXPECT_TRUE(SendMessageW(link, LM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(std::wstring(item.szUrl), L"https://example.org");
  const COLORREF text = static_cast<COLORREF>(ColorToRGB(adapter->SkinData().TextColor(0, true)));
  const std::vector<uint32_t> pixels = Printed(link);
  size_t inText = 0;
  // Pixels hold red in bits 16 to 23 and blue in the low byte. RGB reorders them to COLORREF's
  // layout, so 0x102030 becomes 0x302010 before the comparison.
  for (const uint32_t pixel : pixels) inText += RGB(pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF) == text;
  EXPECT_GT(inText, 10u) << "the text and the link's underline are in the skin's colour";
}
