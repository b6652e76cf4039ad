// Colours written by name in stored definitions ("clBtnFace"), read into colour values.
#include "framework/Colors.h"

#include <array>
#include <utility>

// The match is exact and case-sensitive: "clBtnFace" gives clBtnFace and true, while "clbtnface"
// gives false; color is written only on a match, so on false the caller's value stays as it was.
bool IdentToColor(std::string_view ident, TColor& color) {
  // The table is static constexpr, so it is built once and shared by every call.
  static constexpr std::array<std::pair<std::string_view, TColor>, 44> names{{
      {"clScrollBar", clScrollBar}, {"clBackground", clBackground}, {"clActiveCaption", clActiveCaption},
      {"clInactiveCaption", clInactiveCaption}, {"clMenu", clMenu}, {"clWindow", clWindow},
      {"clWindowFrame", clWindowFrame}, {"clMenuText", clMenuText}, {"clWindowText", clWindowText},
      {"clCaptionText", clCaptionText}, {"clActiveBorder", clActiveBorder}, {"clInactiveBorder", clInactiveBorder},
      {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
      {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow}, {"clGrayText", clGrayText},
      {"clBtnText", clBtnText}, {"clInactiveCaptionText", clInactiveCaptionText},
      {"clBtnHighlight", clBtnHighlight}, {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight},
      {"clInfoText", clInfoText}, {"clInfoBk", clInfoBk}, {"clHotLight", clHotLight}, {"clBlack", clBlack},
      {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive}, {"clNavy", clNavy},
      {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray}, {"clSilver", clSilver}, {"clRed", clRed},
      {"clLime", clLime}, {"clYellow", clYellow}, {"clBlue", clBlue}, {"clFuchsia", clFuchsia},
      {"clAqua", clAqua}, {"clWhite", clWhite}, {"clNone", clNone}, {"clDefault", clDefault},
  }};
  // A linear scan over the table in order; the first equal name wins.
  for (const auto& [name, value] : names)
    if (name == ident) {
      color = value;
      return true;
    }
  return false;
}
