// The option groups of the skin manager: their published properties, the default class lists of
// foreign controls, and the setters that repaint, rescale or announce through the manager's link.
#include "manager/ManagerOptions.h"

#include "messages/SkinCommand.h"

// The stored property names of TsThirdPartyList, in the order of its Lists array and of the
// entries in DefaultThirdList; index i means the same list in all three, so a new list must go in
// at the same position in each and acThirdListCount must be raised with it.
const std::array<const char*, acThirdListCount> acThirdListNames = {
    "ThirdEdits",       "ThirdButtons",      "ThirdBitBtns",      "ThirdCheckBoxes",  "ThirdComboBoxes",
    "ThirdGrids",       "ThirdGroupBoxes",   "ThirdListViews",    "ThirdPanels",      "ThirdTreeViews",
    "ThirdWWEdits",     "ThirdGridEh",       "ThirdVirtualTrees", "ThirdPageControl", "ThirdTabControl",
    "ThirdToolBar",     "ThirdStatusBar",    "ThirdSpeedButton",  "ThirdScrollControl", "ThirdUpDown",
    "ThirdScrollBar",   "ThirdStaticText",   "ThirdNativePaint"};

// The table is built once, on the first call, so the returned reference stays valid for the life
// of the process.
const std::string& DefaultThirdList(int Index) {
  // The standard classes of the usual widget libraries and the system's own, by list.
  static const std::array<std::string, acThirdListCount> defaults = {
      "TEdit\r\nTMemo\r\nTMaskEdit\r\nTLabeledEdit\r\nTRichEdit\r\nEdit\r\nRichEdit20W\r\nRICHEDIT50W\r\n",
      "TButton\r\nButton\r\n",
      "TBitBtn\r\n",
      "TCheckBox\r\nTRadioButton\r\n",
      "TComboBox\r\nTColorBox\r\nComboBox\r\nComboBoxEx32\r\n",
      "TStringGrid\r\nTDrawGrid\r\nTDBGrid\r\n",
      "TGroupBox\r\nTRadioGroup\r\n",
      "TListView\r\nSysListView32\r\nListBox\r\n",
      "TPanel\r\n",
      "TTreeView\r\nSysTreeView32\r\n",
      "",
      "",
      "",
      "TPageControl\r\n",
      "TTabControl\r\nSysTabControl32\r\n",
      "TToolBar\r\nToolbarWindow32\r\nReBarWindow32\r\n",
      "TStatusBar\r\nmsctls_statusbar32\r\n",
      "TSpeedButton\r\n",
      "TScrollBox\r\n",
      "TUpDown\r\nmsctls_updown32\r\n",
      "TScrollBar\r\nScrollBar\r\n",
      "TStaticText\r\nStatic\r\nSysLink\r\n",
      "msctls_progress32\r\nmsctls_trackbar32\r\nSysDateTimePick32\r\nSysMonthCal32\r\nSysHeader32\r\n"
      "tooltips_class32\r\n"};
  // std::array::at checks the index: a negative Index becomes a huge size_t, and that or any index
  // of acThirdListCount or more throws std::out_of_range instead of reading past the table.
  return defaults.at(static_cast<size_t>(Index));
}

// The identifiers accepted for TacOptions' ScaleMode property; it is also exported through the
// header for use outside this file.
const TIdentTable<TacScaleMode> kScaleModeIdents = {
    {"smVCL", smVCL}, {"smOldMode", smOldMode}, {"smAuto", smAuto}, {"sm100", sm100},
    {"sm125", sm125}, {"sm150", sm150},         {"sm200", sm200},   {"smCustomPPI", smCustomPPI}};

namespace {

// A published field set straight from the definition.
template <class T, class V, class Read>
TPropertyInfo Field(V T::*Member, Read read) {
  // The closure casts the target to T by reference, so applying the property to an object of
  // another class throws std::bad_cast. It writes the member directly and bypasses any setter, so
  // Field suits only fields whose change needs no notice to the manager. The TComponent argument
  // is ignored, and the null Object marks the property as a plain value rather than a nested
  // object.
  return {.Assign = [Member, read](TPersistent& target, const TStoredValue& value,
                                   TComponent&) { dynamic_cast<T&>(target).*Member = read(value); },
          .Object = nullptr};
}

// Wraps an identifier table into a reader for Field. The table is captured by value, so the reader
// keeps its own copy after the temporary tables passed below, as for LightingMode, are gone.
template <class E>
auto Ident(TIdentTable<E> idents) {
  return [idents](const TStoredValue& value) { return StoredIdent(value, idents); };
}

// Used only by the Mode property of TacAnimEffect.
const TIdentTable<TacAnimType> kAnimTypeIdents = {
    {"atFading", TacAnimType::atFading}, {"atAero", TacAnimType::atAero},
    {"atcFade", TacAnimType::atcFade},   {"atcAero", TacAnimType::atcAero}};

// A function-local static, made on first use, so a single flag is shared by every
// TacButtonsSupport of every manager.
bool& OldGlyphsModeFlag() {
  static bool flag = false;
  return flag;
}

}  // namespace

// Every setter below follows one pattern. An equal value returns at once, with no repaint.
// Otherwise the value is stored, and the manager is told only when Quiet is false. For these two
// the repaint passes false, so forms are not locked; the glyph mode and the scroll buttons size
// pass true.
void TacSkinEffects::SetAllowOuterEffects(bool Value) {
  if (FAllowOuterEffects == Value) return;
  FAllowOuterEffects = Value;
  if (!Quiet()) FManager.Repaint(false);
}

void TacSkinEffects::SetDiscoloredGlyphs(bool Value) {
  if (FDiscoloredGlyphs == Value) return;
  FDiscoloredGlyphs = Value;
  if (!Quiet()) FManager.Repaint(false);
}

bool TacButtonsSupport::OldGlyphsMode() { return OldGlyphsModeFlag(); }

// The flag is process-wide, so a change made through one manager's options changes OldGlyphsMode
// for all managers, yet only this manager repaints, with its forms locked.
void TacButtonsSupport::SetOldGlyphsMode(bool Value) {
  if (OldGlyphsModeFlag() == Value) return;
  OldGlyphsModeFlag() = Value;
  if (!Quiet()) FManager.Repaint(true);
}

void TacScrollBarsSupport::SetButtonsSize(int32_t Value) {
  if (FButtonsSize == Value) return;
  FButtonsSize = Value;
  if (!Quiet()) FManager.Repaint(true);
}

// Unlike ButtonsSize, this does not test Quiet. Only loading suppresses the notice, so
// SK_SCROLLS_CHANGED is still broadcast while updates are held.
void TacScrollBarsSupport::SetScrollSize(int32_t Value) {
  if (FScrollSize == Value) return;
  FScrollSize = Value;
  if (!FManager.IsLoading()) FManager.Broadcast(SK_SCROLLS_CHANGED, 0);
}

// True tells the manager that the mode itself changed. Held updates do not defer this; only
// loading does.
void TacOptions::SetScaleMode(TacScaleMode Value) {
  if (FScaleMode == Value) return;
  FScaleMode = Value;
  if (!FManager.IsLoading()) FManager.Rescale(true);
}

// An unacceptable resolution is dropped silently and the old one is kept. A rescale happens only
// in smCustomPPI mode, with false because the mode did not change. For example, setting 144 under
// smAuto stores 144 and rescales nothing; a later switch to smCustomPPI rescales at 144 through
// SetScaleMode.
void TacOptions::SetPixelsPerInch(int32_t Value) {
  if (FPixelsPerInch == Value || !AcceptablePPI(Value)) return;
  FPixelsPerInch = Value;
  if (!FManager.IsLoading() && FScaleMode == smCustomPPI) FManager.Rescale(false);
}

// Only the default manager with an active skin switches the system colors; in every other case the
// value is just stored. Passing Value lets turning the option off switch them back as well.
void TacOptions::SetChangeSysColors(bool Value) {
  if (FChangeSysColors == Value) return;
  FChangeSysColors = Value;
  if (!FManager.IsLoading() && FManager.IsDefaultManager() && FManager.HasActiveSkin())
    FManager.SwitchSystemColors(Value);
}

// The broadcast carries the new state as lParam: 1 when drawing the non-client area, 0 when not.
void TacOptions::SetDrawNonClientArea(bool Value) {
  if (FDrawNonClientArea == Value) return;
  FDrawNonClientArea = Value;
  if (!FManager.IsLoading()) FManager.Broadcast(SK_CLIENT_AREA, Value ? 1 : 0);
}

// Without an active skin there is nothing to announce again, so the style is only stored. With
// one, Reskin(true) rebinds every control and repaints.
void TacOptions::SetArrowsStyle(TacArrowsStyle Value) {
  if (FArrowsStyle == Value) return;
  FArrowsStyle = Value;
  if (!Quiet() && FManager.HasActiveSkin()) FManager.Reskin(true);
}

void TacOptions::SetGroupBoxStyle(TacGroupBoxStyle Value) {
  if (FGroupBoxStyle == Value) return;
  FGroupBoxStyle = Value;
  if (!Quiet() && FManager.HasActiveSkin()) FManager.Reskin(true);
}

// Registers no properties of its own; it sits in the class chain as the base of the groups that
// hold a manager link. Each StaticClassInfo builds its static on first call.
const TClassInfo& TacManagerOptions::StaticClassInfo() {
  static const TClassInfo info("TacManagerOptions", &TPersistent::StaticClassInfo(), nullptr, nullptr);
  return info;
}

const TClassInfo& TacSkinEffects::StaticClassInfo() {
  // The first three properties are plain fields that are only stored. The last two are registered
  // with their setters, so loading them still runs the equality check; Quiet is true while
  // loading, so no repaint follows.
  static const TClassInfo info("TacSkinEffects", &TacManagerOptions::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Add("AllowGlowing", Field(&TacSkinEffects::AllowGlowing, StoredBoolean));
    c.Add("AllowAnimation", Field(&TacSkinEffects::AllowAnimation, StoredBoolean));
    c.Add("AllowAeroBluring", Field(&TacSkinEffects::AllowAeroBluring, StoredBoolean));
    c.Boolean<TacSkinEffects>("AllowOuterEffects", &TacSkinEffects::SetAllowOuterEffects);
    c.Boolean<TacSkinEffects>("DiscoloredGlyphs", &TacSkinEffects::SetDiscoloredGlyphs);
  });
  return info;
}

// Derives from TPersistent directly and holds no manager link, so none of its values can notify
// the manager.
const TClassInfo& TacAnimEffect::StaticClassInfo() {
  static const TClassInfo info("TacAnimEffect", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Add("Active", Field(&TacAnimEffect::Active, StoredBoolean));
    c.Add("Time", Field(&TacAnimEffect::Time, StoredInteger));
    c.Add("Mode", Field(&TacAnimEffect::Mode, Ident(kAnimTypeIdents)));
  });
  return info;
}

const TClassInfo& TacBlendOnMoving::StaticClassInfo() {
  static const TClassInfo info("TacBlendOnMoving", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Add("Active", Field(&TacBlendOnMoving::Active, StoredBoolean));
    c.Add("BlendValue", Field(&TacBlendOnMoving::BlendValue, StoredInteger));
    c.Add("Time", Field(&TacBlendOnMoving::Time, StoredInteger));
  });
  return info;
}

// The table is local to the registration lambda, but each reader captures its own copy, so it
// remains valid after the lambda returns.
const TClassInfo& TacBtnEffects::StaticClassInfo() {
  static const TClassInfo info("TacBtnEffects", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    const TIdentTable<TacBtnEvent> events = {{"beMouseEnter", TacBtnEvent::beMouseEnter},
                                             {"beMouseLeave", TacBtnEvent::beMouseLeave},
                                             {"beMouseDown", TacBtnEvent::beMouseDown},
                                             {"beMouseUp", TacBtnEvent::beMouseUp},
                                             {"beClick", TacBtnEvent::beClick},
                                             {"beLighting", TacBtnEvent::beLighting}};
    // Events is a set, so StoredSet reads any combination of the identifiers rather than a single
    // one.
    c.Add("Events", Field(&TacBtnEffects::Events, [events](const TStoredValue& v) { return StoredSet(v, events); }));
    c.Add("LightingMode", Field(&TacBtnEffects::LightingMode,
                                Ident(TIdentTable<TacLightingMode>{{"lmActiveControl", TacLightingMode::lmActiveControl},
                                                                   {"lmAffectNearest", TacLightingMode::lmAffectNearest}})));
    c.Add("ClickEffect", Field(&TacBtnEffects::ClickEffect,
                               Ident(TIdentTable<TacClickEffect>{{"ceNone", TacClickEffect::ceNone},
                                                                 {"ceCircle", TacClickEffect::ceCircle},
                                                                 {"ceWaveOut", TacClickEffect::ceWaveOut},
                                                                 {"ceCircleAndWave", TacClickEffect::ceCircleAndWave}})));
  });
  return info;
}

// The nested effects are object properties: Assign is null and Object returns the address of the
// member inside the target. The loader can then apply the stored sub-values to that member through
// its own class info instead of assigning one value.
const TClassInfo& TacAnimEffects::StaticClassInfo() {
  static const TClassInfo info("TacAnimEffects", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    // A generic lambda, so each call deduces the member's own type; every member is embedded in
    // TacAnimEffects and owned by it.
    const auto object = [](auto TacAnimEffects::*Member) {
      return TPropertyInfo{.Assign = nullptr, .Object = [Member](TPersistent& target) -> TPersistent* {
                             return &(dynamic_cast<TacAnimEffects&>(target).*Member);
                           }};
    };
    c.Add("BlendOnMoving", object(&TacAnimEffects::BlendOnMoving));
    c.Add("Buttons", object(&TacAnimEffects::Buttons));
    c.Add("DialogShow", object(&TacAnimEffects::DialogShow));
    c.Add("FormShow", object(&TacAnimEffects::FormShow));
    c.Add("FormHide", object(&TacAnimEffects::FormHide));
    c.Add("DialogHide", object(&TacAnimEffects::DialogHide));
    c.Add("Minimizing", object(&TacAnimEffects::Minimizing));
    c.Add("PageChange", object(&TacAnimEffects::PageChange));
    c.Add("SkinChanging", object(&TacAnimEffects::SkinChanging));
  });
  return info;
}

// OldGlyphsMode goes through its setter, which writes the process-wide flag, not a member of this
// object.
const TClassInfo& TacButtonsSupport::StaticClassInfo() {
  static const TClassInfo info("TacButtonsSupport", &TacManagerOptions::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Boolean<TacButtonsSupport>("OldGlyphsMode", &TacButtonsSupport::SetOldGlyphsMode);
    c.Add("ShowFocusRect", Field(&TacButtonsSupport::ShowFocusRect, StoredBoolean));
    c.Add("ShiftContentOnClick", Field(&TacButtonsSupport::ShiftContentOnClick, StoredBoolean));
    c.Add("AllowRTLSysButtons", Field(&TacButtonsSupport::AllowRTLSysButtons, StoredBoolean));
    const TIdentTable<TacModalButtonColoring> coloring = {{"bcBackground", TacModalButtonColoring::bcBackground},
                                                          {"bcGlyph", TacModalButtonColoring::bcGlyph},
                                                          {"bcText", TacModalButtonColoring::bcText}};
    // ModalButtonsColoring is a set, read like Events above.
    c.Add("ModalButtonsColoring", Field(&TacButtonsSupport::ModalButtonsColoring,
                                        [coloring](const TStoredValue& v) { return StoredSet(v, coloring); }));
  });
  return info;
}

const TClassInfo& TacLabelsSupport::StaticClassInfo() {
  static const TClassInfo info("TacLabelsSupport", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Add("TransparentAlways", Field(&TacLabelsSupport::TransparentAlways, StoredBoolean));
  });
  return info;
}

// Both sizes go through their setters, so a loaded value is still compared first. ScrollSize then
// only stores while loading, and ButtonsSize also only stores while updates are held.
const TClassInfo& TacScrollBarsSupport::StaticClassInfo() {
  static const TClassInfo info("TacScrollBarsSupport", &TacManagerOptions::StaticClassInfo(), nullptr,
                               [](TClassInfo& c) {
                                 c.Integer<TacScrollBarsSupport>("ButtonsSize", &TacScrollBarsSupport::SetButtonsSize);
                                 c.Integer<TacScrollBarsSupport>("ScrollSize", &TacScrollBarsSupport::SetScrollSize);
                               });
  return info;
}

// ScaleMode, PixelsPerInch, ChangeSysColors, DrawNonClientArea, ArrowsStyle and GroupBoxStyle go
// through their setters; the rest are plain fields. A stored PixelsPerInch outside the accepted
// range is therefore dropped, and the default of 96 is kept.
const TClassInfo& TacOptions::StaticClassInfo() {
  static const TClassInfo info("TacOptions", &TacManagerOptions::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Enum<TacOptions, TacScaleMode>("ScaleMode", &TacOptions::SetScaleMode, kScaleModeIdents);
    c.Integer<TacOptions>("PixelsPerInch", &TacOptions::SetPixelsPerInch);
    c.Boolean<TacOptions>("ChangeSysColors", &TacOptions::SetChangeSysColors);
    c.Add("CheckEmptyAlpha", Field(&TacOptions::CheckEmptyAlpha, StoredBoolean));
    c.Boolean<TacOptions>("DrawNonClientArea", &TacOptions::SetDrawNonClientArea);
    c.Add("NativeBordersMaximized", Field(&TacOptions::NativeBordersMaximized, StoredBoolean));
    c.Add("NoMouseHover", Field(&TacOptions::NoMouseHover, StoredBoolean));
    c.Add("StdGlyphsOrder", Field(&TacOptions::StdGlyphsOrder, StoredBoolean));
    c.Add("StdImgTransparency", Field(&TacOptions::StdImgTransparency, StoredBoolean));
    c.Enum<TacOptions, TacArrowsStyle>("ArrowsStyle", &TacOptions::SetArrowsStyle,
                                       {{"arsSolid1", TacArrowsStyle::arsSolid1},
                                        {"arsLines1", TacArrowsStyle::arsLines1},
                                        {"arsSolid2", TacArrowsStyle::arsSolid2},
                                        {"arsLines2", TacArrowsStyle::arsLines2},
                                        {"arsSolid3", TacArrowsStyle::arsSolid3},
                                        {"arsDefault", TacArrowsStyle::arsDefault}});
    c.Add("OptimizingPriority",
          Field(&TacOptions::OptimizingPriority,
                Ident(TIdentTable<TacOptimizingPriority>{{"opSpeed", TacOptimizingPriority::opSpeed},
                                                         {"opMemory", TacOptimizingPriority::opMemory}})));
    c.Add("RotateArrows", Field(&TacOptions::RotateArrows, StoredBoolean));
    c.Enum<TacOptions, TacGroupBoxStyle>("GroupBoxStyle", &TacOptions::SetGroupBoxStyle,
                                         {{"gsStandard", TacGroupBoxStyle::gsStandard},
                                          {"gsCard", TacGroupBoxStyle::gsCard}});
    // Read as a plain string, so a stored empty value replaces the default name.
    c.Add("HighContrastSkin", Field(&TacOptions::HighContrastSkin, StoredString));
  });
  return info;
}

// MainFont is kept as a plain string; only MainMode is checked against identifiers.
const TClassInfo& TacFonts::StaticClassInfo() {
  static const TClassInfo info("TacFonts", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Add("MainMode", Field(&TacFonts::MainMode, Ident(TIdentTable<TacFontMode>{{"fmDefault", TacFontMode::fmDefault},
                                                                               {"fmFromSkin", TacFontMode::fmFromSkin},
                                                                               {"fmCustom", TacFontMode::fmCustom}})));
    c.Add("MainFont", Field(&TacFonts::MainFont, StoredString));
  });
  return info;
}

const TClassInfo& TacMenuSupport::StaticClassInfo() {
  static const TClassInfo info("TacMenuSupport", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Add("IcoLineSkin", Field(&TacMenuSupport::IcoLineSkin, StoredString));
    c.Add("UseExtraLine", Field(&TacMenuSupport::UseExtraLine, StoredBoolean));
    c.Add("ExtraLineWidth", Field(&TacMenuSupport::ExtraLineWidth, StoredInteger));
    c.Add("SkinnedShadows", Field(&TacMenuSupport::SkinnedShadows, StoredBoolean));
    c.Add("ShowAccelCharAlways", Field(&TacMenuSupport::ShowAccelCharAlways, StoredBoolean));
    c.Add("AlphaBlend", Field(&TacMenuSupport::AlphaBlend, StoredInteger));
    c.Add("CustomFont", Field(&TacMenuSupport::CustomFont, StoredBoolean));
    // The two fonts are registered as objects reached through their accessors, so the stored
    // sub-values are applied to the fonts the menu support owns.
    c.Object<TacMenuSupport, TFont>("Font", &TacMenuSupport::Font);
    c.Object<TacMenuSupport, TFont>("ExtraLineFont", &TacMenuSupport::ExtraLineFont);
  });
  return info;
}

// One property per name in acThirdListNames. Capturing i by value gives each Assign closure its
// own slot in Lists.
const TClassInfo& TsThirdPartyList::StaticClassInfo() {
  static const TClassInfo info("TsThirdPartyList", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    for (size_t i = 0; i < acThirdListCount; ++i)
      c.Add(acThirdListNames[i], {.Assign =
                                      [i](TPersistent& target, const TStoredValue& value, TComponent&) {
                                        // The stored string replaces the whole list. An empty
                                        // stored list stays empty here; DefaultThirdList is the
                                        // separate fallback for that case.
                                        dynamic_cast<TsThirdPartyList&>(target).Lists[i] = StoredString(value);
                                      },
                                  .Object = nullptr});
  });
  return info;
}
