// The standard section slots a skin is asked for: their names, the slots late sections borrow when
// missing, and the section records in index order.
#include "skin/SkinSections.h"

#include <algorithm>

#include "skin/SkinLimits.h"

// Entry i is the section name of slot i. AssignStandardSlots looks each one up, and the Copies it
// records name the slot and its fallback by this table.
const std::array<const char*, acSectionCount> acSectionNames = {
    "MENUITEM", "CHECKBOX", "SPEEDBUTTON", "SPEEDBUTTON_SMALL", "TOOLBUTTON", "TRANSPARENT", "GROUPBOX", "DIVIDER",
    "WEBBUTTON", "BUTTON", "COMBONOEDIT", "BUTTON_HUGE", "TOOLBAR", "EDIT", "GAUGE", "SELECTION", "STATUSBAR",
    "PANEL", "PANEL_LOW", "TRACKBAR", "PROGRESSV", "DRAGBAR", "GRIPH", "GRIPV", "PROGRESSH", "TABSHEET", "COMBOBOX",
    "CAPTION", "MAINMENU", "SPLITTER", "COMBOBTN", "FORMTITLE", "HINT", "DIVIDERV", "PAGECONTROL", "TABTOP",
    "BARPANEL", "BARTITLE", "DIALOG", "FORM", "SCROLLBTNLEFT", "SCROLLBTNTOP", "SCROLLBTNRIGHT", "SCROLLBTNBOTTOM",
    "SCROLLBAR1H", "SCROLLBAR1V", "SCROLLBAR2H", "SCROLLBAR2V", "SCROLLSLIDERH", "SCROLLSLIDERV", "SLIDER_OFF",
    "SLIDER_ON", "THUMB_ON", "THUMB_OFF", "MENUCAPTION", "DIALOGTITLE", "MENUBTN", "MENULINE", "FORMHEADER", "TB_BTN",
    "TB_MENUBTN", "TB_TAB", "COLHEADER", "COLHEADERA", "COLHEADERL", "COLHEADERR", "UPDOWNBTN"};

// Slots without their own fallback return themselves. Those are never filled by borrowing.
TacSection SectionFallback(TacSection Slot) {
  switch (Slot) {
    case ssMenuCaption: return ssToolBar;
    case ssDialogTitle: return ssFormTitle;
    case ssMenuButton: return ssSpeedButton;
    case ssTBBtn: return ssToolButton;
    case ssTBTab: return ssTabTop;
    case ssColHeader: return ssButton;
    case ssColHeaderA:
    case ssColHeaderL:
    // COLHEADER comes before the A, L and R slots, so by the time they borrow it, it may already
    // hold the BUTTON record it borrowed itself.
    case ssColHeaderR: return ssColHeader;
    case ssUpDown: return ssButton;
    default: return Slot;
  }
}

std::vector<std::string> SkinSectionNames(const TMemIniFile& Options) {
  std::vector<std::string> names = Options.ReadSections();
  // Sections past acMaxSkinSections, in file order, are dropped.
  if (names.size() > acMaxSkinSections) names.resize(acMaxSkinSections);
  return names;
}

// The order fixes the record indexes: file sections first, then common sections the file lacks,
// then the two synthesized sections when neither source has them.
std::vector<std::string> SectionRecordNames(const TMemIniFile& Options, const TMemIniFile* CommonSections) {
  std::vector<std::string> names = SkinSectionNames(Options);
  if (CommonSections)
    for (const std::string& common : CommonSections->ReadSections())
      if (FindSectionIndex(names, common) < 0) names.push_back(common);
  for (const char* synthesized : {s_Transparent, s_MainColor})
    if (FindSectionIndex(names, synthesized) < 0) names.emplace_back(synthesized);
  return names;
}

// Exact, case-sensitive comparison; the first match wins.
int FindSectionIndex(const std::vector<std::string>& RecordNames, std::string_view Section) {
  const auto it = std::find(RecordNames.begin(), RecordNames.end(), Section);
  return it == RecordNames.end() ? -1 : static_cast<int>(it - RecordNames.begin());
}

// A missing slot from acFirstFallbackSlot on takes its fallback's record index, which is -1 when
// the fallback is missing too. Its name is appended to RecordNames, so later name lookups find it,
// although its index points to the borrowed record.
TacStandardSlots AssignStandardSlots(std::vector<std::string>& RecordNames) {
  TacStandardSlots slots;
  for (int i = 0; i < acSectionCount; ++i) slots.Sections[i] = FindSectionIndex(RecordNames, acSectionNames[i]);
  for (int i = acFirstFallbackSlot; i < acSectionCount; ++i) {
    const auto slot = static_cast<TacSection>(i);
    const TacSection fallback = SectionFallback(slot);
    if (slots.Sections[i] >= 0 || fallback == slot) continue;
    slots.Sections[i] = slots.Sections[fallback];
    slots.Copies.push_back(TacSectionCopy{slot, acSectionNames[i], acSectionNames[fallback], slots.Sections[fallback]});
    RecordNames.emplace_back(acSectionNames[i]);
  }
  return slots;
}
