// The palette of a loaded skin built from its sections (EDIT, HINT, SELECTION, MENUITEM) and
// the colour keys of GLOBALINFO, each missing key taking its default from entries read before it.
#include <span>
#include <string>

#include "base/Exception.h"
#include "base/StrUtils.h"
#include "graphics/PixelFill.h"
#include "palette/Palette.h"

namespace {
// Alpha byte set to 0xFF; OR'd into the button colours derived from the main colour.
constexpr TColor kOpaque = static_cast<TColor>(0xFF000000u);

// Reads keys of the s_GlobalInfo section from the options, and sections by name from the skin
// data; it holds both by reference.
class PaletteReader {
 public:
  PaletteReader(const TacSkinData& Data, const TMemIniFile& Options) : FData(Data), FOptions(Options) {}

  TColor Global(const char* Key, TColor Default) const { return FOptions.ReadInteger(s_GlobalInfo, Key, Default); }

  // Button colours keep the alpha byte of values such as -723724 (0xFFF4F4F4).
  TColor Global64(const char* Key, TColor Default) const {
    // A missing or blank key gives Default; text that is not a 64-bit integer throws. The value is
    // cut to its low 32 bits, so -723724 and 4294243572 give the same colour.
    const std::string* text = FOptions.FindValue(s_GlobalInfo, Key);
    if (!text || Trim(*text).empty()) return Default;
    int64_t value = 0;
    if (!TryStrToInt64(Trim(*text), value)) throw Exception("'" + *text + "' is not a valid integer value");
    return static_cast<TColor>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
  }

  const TsGeneralData* Section(const char* Name) const {
    // A null result is taken by each caller as the section being absent.
    return FData.Section(FData.GetSkinIndex(Name));
  }

 private:
  const TacSkinData& FData;
  const TMemIniFile& FOptions;
};

// Both -1 and fuchsia count as an unset colour.
bool NoColor(TColor c) { return c == -1 || c == clFuchsia; }

// A palette entry read from a key of "GLOBALINFO", with the value it takes
// when the key is missing; a default may follow entries read before it.
struct PaletteKey {
  TacPaletteColors Entry;
  const char* Key;
  TColor (*Default)(const TacPaletteArray& Palette);
  bool WithAlpha = false;  // read in 64 bits: the button colours keep their alpha byte
};

template <TColor Value>
TColor Fixed(const TacPaletteArray&) {
  return Value;
}
template <TacPaletteColors Entry>
TColor Same(const TacPaletteArray& Palette) {
  return Palette[Entry];
}
TColor ButtonFace(const TacPaletteArray&) { return ColorToRGB(clBtnFace); }
// The main colour mixed with Other, opaque.
template <TColor Other, int32_t Weight>
TColor MainMixed(const TacPaletteArray& Palette) {
  // Mixed by MixColors at Weight, then OR'd with kOpaque so that the alpha byte reads 0xFF
  // whatever the mix gives.
  return MixColors(Palette[pcMainColor], Other, Weight) | kOpaque;
}
TColor MainOpaque(const TacPaletteArray& Palette) { return Palette[pcMainColor] | kOpaque; }
// Needs pcEditText and pcEditBG, which Build sets from the EDIT section before kEntryKeys are
// read.
TColor EvenRow(const TacPaletteArray& Palette) { return MixColors(Palette[pcEditText], Palette[pcEditBG], 13); }

// The skin-wide colours, read before the sections' colours.
constexpr PaletteKey kSkinWideKeys[] = {
    {pcMainColor, "COLOR", ButtonFace},
    {pcLabelText, "FONTCOLOR", Fixed<0>},
    {pcWebText, "TCBOTTOM", Fixed<clBlue>},
    {pcWebTextHot, "TCTOP", Fixed<clRed>},
    {pcBorder, "BORDERCOLOR", Fixed<0>},
};

// Read after the sections' colours, in this order.
constexpr PaletteKey kEntryKeys[] = {
    {pcEditText_Ok, "EDITTEXT_OK", Fixed<0x404000>},
    {pcEditText_Warning, "EDITTEXT_WARN", Fixed<0x004C4C>},
    {pcEditText_Alert, "EDITTEXT_ALERT", Fixed<0x00006C>},
    {pcEditText_Caution, "EDITTEXT_ALERT", Fixed<0x00006C>},
    {pcEditText_Bypassed, "EDITTEXT_ALERT", Fixed<0x00006C>},
    {pcEditBG_Ok, "EDITBG_OK", Fixed<0xC9FFD2>},
    {pcEditBG_Warning, "EDITBG_WARN", Fixed<0xBAFFFF>},
    {pcEditBG_Alert, "EDITBG_ALERT", Fixed<0xDBDBFF>},
    {pcEditBG_Caution, "EDITBG_ALERT", Fixed<0xDBDBFF>},
    {pcEditBG_Bypassed, "EDITBG_ALERT", Fixed<0xDBDBFF>},
    {pcEditText_Highlight1, "EDITTEXT_H1", Fixed<0>},
    {pcEditText_Highlight2, "EDITTEXT_H2", Fixed<0>},
    {pcEditText_Highlight3, "EDITTEXT_H3", Fixed<0>},
    {pcEditText_Inverted, "EDITTEXT_INV", Same<pcEditBG>},
    {pcEditBG_Inverted, "EDITBG_INV", Same<pcEditText>},
    {pcEditBG_OddRow, "EDITBG_ODD", Same<pcEditBG>},
    {pcEditBG_EvenRow, "EDITBG_EVEN", EvenRow},
    {pcBtnColor1Active, "BTNCOLOR1ACTIVE", MainMixed<clWhite, 177>, true},
    {pcBtnColor2Active, "BTNCOLOR2ACTIVE", MainOpaque, true},
    {pcBtnBorderActive, "BTNBORDERACTIVE", Same<pcBorder>},
    {pcBtnFontActive, "BTNFONTACTIVE", Same<pcLabelText>},
    {pcBtnColor1Normal, "BTNCOLOR1NORMAL", MainOpaque, true},
    {pcBtnColor2Normal, "BTNCOLOR2NORMAL", MainMixed<clBlack, 244>, true},
    {pcBtnBorderNormal, "BTNBORDERNORMAL", Same<pcBorder>},
    {pcBtnFontNormal, "BTNFONTNORMAL", Same<pcLabelText>},
    {pcBtnColor1Pressed, "BTNCOLOR1PRESSED", MainMixed<clBlack, 233>, true},
    {pcBtnColor2Pressed, "BTNCOLOR2PRESSED", MainMixed<clBlack, 233>, true},
    {pcBtnBorderPressed, "BTNBORDERPRESSED", Same<pcBorder>},
    {pcBtnFontPressed, "BTNFONTPRESSED", Same<pcLabelText>},
    {pcBtnToneRed, "COLORTONERED", Fixed<0x9E9EFF>},
    {pcBtnToneGreen, "COLORTONEGREEN", Fixed<0x7BD098>},
    {pcBtnToneBlue, "COLORTONEBLUE", Fixed<0xFFEDC9>},
    {pcBtnToneYellow, "COLORTONEYELLOW", Fixed<0xCAF3FF>},
    {pcBtnToneRedActive, "COLORTONEREDACTIVE", Same<pcBtnToneRed>},
    {pcBtnToneGreenActive, "COLORTONEGREENACTIVE", Same<pcBtnToneGreen>},
    {pcBtnToneBlueActive, "COLORTONEBLUEACTIVE", Same<pcBtnToneBlue>},
    {pcBtnToneYellowActive, "COLORTONEYELLOWACTIVE", Same<pcBtnToneYellow>},
    {pcBtnRedText, "COLORTONEREDTEXT", Fixed<0x0000B4>},
    {pcBtnGreenText, "COLORTONEGREENTEXT", Fixed<0x28851A>},
    {pcBtnBlueText, "COLORTONEBLUETEXT", Fixed<0xAE7400>},
    {pcBtnYellowText, "COLORTONEYELLOWTEXT", Fixed<0x0079B5>},
    {pcBtnRedTextActive, "COLORTONEREDTEXTACTIVE", Same<pcBtnRedText>},
    {pcBtnGreenTextActive, "COLORTONEGREENTEXTACTIVE", Same<pcBtnGreenText>},
    // The mixed case of these two keys is part of the skin format.
    {pcBtnBlueTextActive, "COLORTONEBLUETEXTActive", Same<pcBtnBlueText>},
    {pcBtnYellowTextActive, "COLORTONEYELLOWTEXTActive", Same<pcBtnYellowText>},
};

// Each default is computed from the palette as it stands just before its own key is read, so an
// entry's position in the list decides which earlier values it sees.
void ReadKeys(const PaletteReader& Reader, std::span<const PaletteKey> Keys, TacPaletteArray& Palette) {
  for (const PaletteKey& key : Keys) {
    const TColor def = key.Default(Palette);
    Palette[key.Entry] = key.WithAlpha ? Reader.Global64(key.Key, def) : Reader.Global(key.Key, def);
  }
}
}  // namespace

// The system's inactive border colour is taken once, here, and kept for the overrides that return
// it.
TacSkinPalette::TacSkinPalette() : SysInactiveBorderColor(ColorToRGB(clInactiveBorder)) {}

// Only the skin link is dropped; palette values stay until the next Build.
void TacSkinPalette::Clear() { SkinData = nullptr; }

// Order matters: skin-wide keys, then section colours, the selection fallback, the entry keys that
// may copy them, the grid mix, and the skin link last.
void TacSkinPalette::Build(const TacSkinData& Data, const TMemIniFile& Options) {
  const PaletteReader r(Data, Options);
  TacPaletteArray& p = Palette;
  ReadKeys(r, kSkinWideKeys, p);

  const TsGeneralData* edit = r.Section("EDIT");
  // State 0 of the EDIT section, or the system window colours without it.
  p[pcEditText] = ColorToRGB(edit ? edit->Props[0].FontColor.Color : clWindowText);
  p[pcEditBG] = ColorToRGB(edit ? edit->Props[0].Color : clWindow);

  const TsGeneralData* hint = r.Section("HINT");
  p[pcHintText] = ColorToRGB(hint ? hint->Props[0].FontColor.Color : clInfoText);
  p[pcHintBG] = ColorToRGB(hint ? hint->Props[0].Color : clInfoBk);

  // An unset selection text (checked before conversion, which would turn -1
  // into black) falls back to the menu item's hot look, then to the system.
  bool selectionText = false;
  if (const TsGeneralData* selection = r.Section("SELECTION")) {
    const TsGenState& normal = selection->Props[0];
    // A one-state section uses its normal state for the focused look too.
    const TsGenState& focused = selection->Props[selection->States < 2 ? 0 : 1];
    p[pcSelectionBG] = ColorToRGB(normal.Color);
    p[pcSelectionText] = ColorToRGB(normal.FontColor.Color);
    p[pcSelectionBG_Focused] = ColorToRGB(focused.Color);
    p[pcSelectionText_Focused] = ColorToRGB(focused.FontColor.Color);
    // Only the normal state's text decides whether the fallback below runs.
    selectionText = !NoColor(normal.FontColor.Color);
  }
  // Runs when there is no SELECTION section or its text is unset; the selection backgrounds read
  // from it are then replaced too.
  if (!selectionText) {
    if (const TsGeneralData* menuItem = r.Section("MENUITEM")) {
      // State 1 of MENUITEM; its background is taken even when its text colour is unset.
      const TsGenState& hot = menuItem->Props[1];
      p[pcSelectionText] = NoColor(hot.FontColor.Color) ? clHighlightText : ColorToRGB(hot.FontColor.Color);
      p[pcSelectionBG] = p[pcSelectionBG_Focused] = ColorToRGB(hot.Color);
    } else {
      p[pcSelectionText] = ColorToRGB(clHighlightText);
      p[pcSelectionBG] = p[pcSelectionBG_Focused] = ColorToRGB(clHighlight);
    }
    // Focused text follows normal text in every fallback.
    p[pcSelectionText_Focused] = p[pcSelectionText];
  }

  ReadKeys(r, kEntryKeys, p);

  const TColor grid = r.Global("GRIDLINE", -1);
  // A missing key and an explicit -1 both give edit text mixed with edit background at 30.
  p[pcGrid] = grid == -1 ? MixColors(p[pcEditText], p[pcEditBG], 30) : grid;

  // From here on, SlotState answers with this skin's sections.
  SkinData = &Data;
}
