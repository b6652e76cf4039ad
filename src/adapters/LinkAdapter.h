#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "adapters/StdAdapter.h"

// The system's "SysLink" on the skinned background of its parent, its text
// and its underlined links in the colour the skin gives text there, the
// focused link framed. The control keeps its links, their states, the
// keyboard and the pointer; the adapter lays the text out as it does.
class TacLinkAdapter final : public TacStdAdapter {
 public:
  TacLinkAdapter(HWND Window, TsSkinManager* Manager);

  HBRUSH ChildColors(HDC DC) override;
  bool RenderClient(TacWorkBitmap& Image) override;

  // A stretch of the shown text: plain, or the link with that index.
  struct TacLinkRun {
    std::wstring Text;
    int32_t Link;  // -1 for plain text
    bool operator==(const TacLinkRun&) const = default;
  };
  // The markup split into what is shown: "<a ...>" and "</a>" go, what they enclose is a link.
  static std::vector<TacLinkRun> ShownRuns(const std::wstring& Markup);

 protected:
  bool ControlMessage(TMessage& Message) override;

 private:
  int32_t FocusedLink() const;
};
