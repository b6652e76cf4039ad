// Link controls over the skin's background: their marked-up text drawn in the skin's colours.
#include "adapters/LinkAdapter.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>

#include "base/StrUtils.h"
#include "base/WinHandles.h"
#include "framework/MessageParams.h"
#include "graphics/AlphaOps.h"
#include "graphics/PixelFill.h"
#include "graphics/WorkBitmap.h"
#include "graphics/WorkBitmapDib.h"
#include "paint/SkinPaint.h"

namespace {

// A markup longer than this is cut: no link control shows more.
constexpr int kMaxMarkupUnits = 65536;

// Only the text's side is lowercased, so Prefix must be given in lowercase: "<A" in the markup
// matches L"<a", but an uppercase prefix would never match. It returns false when the text ends
// before the prefix does.
bool StartsWithNoCase(const std::wstring& Text, size_t At, const wchar_t* Prefix) {
  for (size_t i = 0; Prefix[i]; ++i)
    if (At + i >= Text.size() || std::towlower(Text[At + i]) != Prefix[i]) return false;
  return true;
}

}  // namespace

TacLinkAdapter::TacLinkAdapter(HWND Window, TsSkinManager* Manager) : TacStdAdapter(Window, Manager, "TRANSPARENT") {}

// Walks the markup one unit at a time and numbers links from 0 in the order of their opening tags.
// The add lambda joins neighbouring units of the same link into one run. For example, "Go <a
// href=x>here</a>." gives {"Go ", -1}, {"here", 0}, {".", -1}.
std::vector<TacLinkAdapter::TacLinkRun> TacLinkAdapter::ShownRuns(const std::wstring& Markup) {
  std::vector<TacLinkRun> runs;
  int32_t links = 0;
  int32_t current = -1;
  size_t at = 0;
  const auto add = [&runs, &current](std::wstring_view Text) {
    if (Text.empty()) return;
    if (runs.empty() || runs.back().Link != current) runs.push_back({std::wstring(), current});
    runs.back().Text += Text;
  };
  while (at < Markup.size()) {
    // An opening tag needs "<a" followed by '>' or whitespace, so "<abbr>" stays text. A "<a"
    // inside a link is also text, because current must be negative. A "<a" with no later '>' is
    // shown as text too.
    const bool opens = current < 0 && StartsWithNoCase(Markup, at, L"<a") && at + 2 < Markup.size() &&
                       (Markup[at + 2] == L'>' || std::iswspace(Markup[at + 2]));
    const size_t close = opens ? Markup.find(L'>', at) : std::wstring::npos;
    if (opens && close != std::wstring::npos) {
      current = links++;
      at = close + 1;
    } else if (current >= 0 && StartsWithNoCase(Markup, at, L"</a>")) {
      current = -1;
      at += 4;
    } else {
      add(std::wstring_view(Markup).substr(at, 1));
      ++at;
    }
  }
  return runs;
}

HBRUSH TacLinkAdapter::ChildColors(HDC DC) {
  SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(SkinData().TextColor(0, true))));
  SetBkMode(DC, TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

// Asks the control for its links by index, up to 1024 of them. LM_GETITEM fails past the last
// link, which gives -1 at once. The first link whose state has LIS_FOCUSED wins.
int32_t TacLinkAdapter::FocusedLink() const {
  for (int32_t index = 0; index < 1024; ++index) {
    LITEM item{};
    item.mask = LIF_ITEMINDEX | LIF_STATE;
    item.iLink = index;
    item.stateMask = LIS_FOCUSED;
    if (!SendMessageW(Window(), LM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))) return -1;
    if (item.state & LIS_FOCUSED) return index;
  }
  return -1;
}

// Words go on while they fit the width and wrap before one that does not, as the control lays them out.
bool TacLinkAdapter::RenderClient(TacWorkBitmap& Image) {
  TacBGQuery query;
  ShowParentUnder(Image, Image.BoundsRect(), Background(query));
  // The length is capped, and the buffer holds one more unit for the terminator. The string is
  // then cut to what GetWindowTextW really copied, which gives an empty markup for no text.
  const int length = std::min(GetWindowTextLengthW(Window()), kMaxMarkupUnits);
  std::wstring markup(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
  markup.resize(static_cast<size_t>(std::max(GetWindowTextW(Window(), markup.data(), length + 1), 0)));
  const HDC dc = WorkBitmapDC(Image);
  LOGFONTW look{};
  GetObjectW(WindowFont(), sizeof look, &look);
  look.lfUnderline = TRUE;
  // Links differ from plain text only by the underline; the rest of the control's font is kept.
  const TacScopedFont underlined(CreateFontIndirectW(&look));
  const TacSavedDC saved(dc);
  SetBkMode(dc, TRANSPARENT);
  const bool enabled = IsWindowEnabled(Window()) != FALSE;
  const TColor text = ColorToRGB(SkinData().TextColor(0, true));
  // A disabled control's text is mixed with the section's background colour.
  SetTextColor(dc, static_cast<COLORREF>(enabled ? text : MixColors(text, SkinData().GetBGColor(0), 128)));
  TEXTMETRICW metrics{};
  SelectObject(dc, WindowFont());
  GetTextMetricsW(dc, &metrics);
  const int32_t focused = Focused() ? FocusedLink() : -1;
  RECT focus{Image.Width(), Image.Height(), 0, 0};
  int32_t x = 0, y = 0;
  for (const TacLinkRun& run : ShownRuns(markup)) {
    SelectObject(dc, run.Link >= 0 ? underlined.Get() : WindowFont());
    for (size_t start = 0; start < run.Text.size();) {
      // Words are cut after each space and keep that space, so its width counts: "ab cd" gives "ab
      // " and "cd".
      size_t end = run.Text.find(L' ', start);
      end = end == std::wstring::npos ? run.Text.size() : end + 1;
      const std::wstring_view word = std::wstring_view(run.Text).substr(start, end - start);
      SIZE size{};
      GetTextExtentPoint32W(dc, word.data(), static_cast<int>(word.size()), &size);
      // The x > 0 test lets a word wider than the whole image start a line and be drawn there,
      // instead of moving it down forever.
      if (x > 0 && x + size.cx > Image.Width()) {
        x = 0;
        y += metrics.tmHeight;
      }
      TextOutW(dc, x, y, word.data(), static_cast<int>(word.size()));
      // The frame grows to cover every word of the focused link, even when the link wraps over
      // several lines.
      if (run.Link == focused && focused >= 0) {
        focus = {std::min<LONG>(focus.left, x), std::min<LONG>(focus.top, y),
                 std::max<LONG>(focus.right, x + size.cx), std::max<LONG>(focus.bottom, y + metrics.tmHeight)};
      }
      x += size.cx;
      start = end;
    }
  }
  // The focus frame is left out while the window's UI state hides focus cues.
  if (focus.right > focus.left && !(SendMessageW(Window(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS))
    DrawFocusRect(dc, &focus);
  GdiFlush();
  SetAlphaRect(Image, Image.BoundsRect(), 255, {}, clNone);
  return true;
}

// Messages that change the text, state or focused link go to the control with its drawing held,
// and the client is then painted again from the skin.
bool TacLinkAdapter::ControlMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
    case WM_ERASEBKGND:
      return AnswerPaint(Message);
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_SETFONT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_UPDATEUISTATE:
    case LM_SETITEM:
      Message.Result = PassHoldingSystemPaint(Message);
      return true;
    default:
      return false;
  }
}
