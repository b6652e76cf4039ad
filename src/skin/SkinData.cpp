// The skin data of one resolution: its load steps in their fixed order (metrics, outer effects,
// the indexes of standard elements, window shadows), and the lookups of sections and masks by name.
#include "skin/SkinData.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "base/StrUtils.h"
#include "graphics/Resample.h"
#include "graphics/ShadowTemplate.h"
#include "skin/ImageDecoders.h"
#include "skin/SkinLimits.h"
#include "skin/SkinOptions.h"

namespace {

// The order is close-alone, close, maximize, minimize, normal. TitleGlyphs, GlowMargins and
// TitleGlows use the same indexes.
constexpr const char* kTitleIcons[acTitleIconCount] = {"BICLOSEALONE", "BICONCLOSE", "BICONMAX", "BICONMIN",
                                                       "BICONNORM"};
// The first five keys match kTitleIcons. The small glyphs at 6 to 10 sit five places after their
// big forms at 1 to 5, and InitConstantIndexes relies on that offset for its fallback. Slot 12 of
// TitleGlyphs has no key and is set to -1.
constexpr const char* kTitleGlyphKeys[12] = {"BICLOSEALONE", "BICONCLOSE", "BICONMAX",  "BICONMIN",
                                             "BICONNORM",    "BICONHELP",  "SICONCLOSE", "SICONMAX",
                                             "SICONMIN",     "SICONNORM",  "SICONHELP",  "TITLEBUTTON"};
// Title glows are counted by the skin; a count past this is a damaged value.
constexpr int32_t kMaxTitleGlows = 255;

// An outer-effect image: a colour row above the shadow template. The colour
// row is one colour, or four: left and right triangles from the outer edges
// to the centre, the top half and the bottom half between them.
std::unique_ptr<TacWorkBitmap> OuterImage(const TacWorkBitmap& shadow, bool singleColor, TColor left, TColor top,
                                          TColor right, TColor bottom) {
  // The image is twice the template's height: colour rows on top, the template copied below.
  // Example with w = h = 10 and y = 2: fromTop 0.2 and fromBottom 0.7 give edge 0.2. Then x = 1
  // (0.1) is left, x = 8 ((10-1-8)/10 = 0.1) is right, and x = 5 is top because 2*2 < 10.
  const int32_t w = shadow.Width(), h = shadow.Height();
  auto image = std::make_unique<TacWorkBitmap>(w, 2 * h);
  for (int32_t y = 0; y < h; ++y) {
    TacPixel* row = image->Row(y);
    const double fromTop = double(y) / h, fromBottom = double(h - 1 - y) / h;
    for (int32_t x = 0; x < w; ++x) {
      TColor color = left;
      if (!singleColor) {
        const double edge = std::min(fromTop, fromBottom);
        if (double(x) / w < edge)
          color = left;
        else if (double(w - 1 - x) / w < edge)
          color = right;
        else
          color = 2 * y < h ? top : bottom;
      }
      // The colour part is always fully opaque; transparency comes only from the template half.
      row[x] = WithAlpha(PixelOfColor(color), 255);
    }
    // The lower half copies the template row for row, so colour row y lines up with shadow row y.
    std::copy_n(shadow.Row(y), w, image->Row(h + y));
  }
  return image;
}

}  // namespace

// ScalePercent is PPI relative to 96; at 144 it is 150. The -1 fills mark glyph and track-bar
// slots that have no mask until InitConstantIndexes assigns them.
TacSkinData::TacSkinData(int32_t PPI_) {
  PPI = PPI_;
  ScaleValue = ScaleIndexOfPPI(PPI_);
  ScalePercent = MulDivRounded(PPI_, 100, 96);
  TitleGlyphs.fill(-1);
  for (auto& track : TrackBar) track.fill(-1);
}

TacScaleRule TacSkinData::ScaleRule(const TacSkinLoadContext& Context) const {
  return {ScaleValue, Context.CustomPPI, Context.OldScaleMode};
}

TacScaleContext TacSkinData::MetricContext(const TacSkinLoadContext& Context) const {
  return {PPI, ScaleValue, Context.CustomPPI};
}

// The order matters. LoadAllGeneralData reads whether masks exist, so masks load first.
// InitConstantIndexes sets ExBorder, which InitMaskParams reads. CheckShadows uses ExContentOffs
// and the window shadow metrics set before it. The cached shadow templates are dropped first, so
// they are rebuilt with this load's metrics.
void TacSkinData::Load(const TacSkinLoadContext& Context) {
  Initializing = true;
  rsta.reset();
  rsti.reset();
  LoadParams();
  LoadAllMasks(Context);
  LoadAllGeneralData(Context);
  InitConstantIndexes(Context);
  InitMaskIndexes(Context);
  InitMaskParams(Context);
  CheckShadows(Context);
  Initializing = false;
}

// Without a resolver the value only goes through ColorToRGB.
TColor TacSkinData::SkinColorToRGB(TColor Value) const {
  return ColorResolver ? ColorResolver->SkinColorToRGB(Value) : ColorToRGB(Value);
}

// Integer division truncates. At 120 PPI this gives Spacing 5, LineWidth 2, ArrowSize 6,
// SmallArrowSize 5 and ScrollBtnLength 20.
void TacSkinData::LoadParams() {
  Spacing = 4 * PPI / 96;
  LineWidth = 2 * PPI / 96;
  ArrowSize = 5 * PPI / 96;
  SmallArrowSize = 4 * PPI / 96;
  ScrollBtnLength = 16 * PPI / 96;
}

// The name index is dropped because the mask list starts afresh. MasterBitmap keeps the address of
// the context's bitmap, not a copy.
void TacSkinData::LoadAllMasks(const TacSkinLoadContext& Context) {
  FIndex.reset();
  MasterBitmap = &Context.MasterBitmap;
  MainColor = Context.Options.ReadInteger(s_GlobalInfo, "COLOR", ColorToRGB(clBtnFace));
  TacSkinMasks::LoadAllMasks({Context.Options, Context.Source, Context.MasterBitmap, Context.CommonSections,
                              Context.Brightness});
}

void TacSkinData::LoadAllGeneralData(const TacSkinLoadContext& Context) {
  const auto covering = [&](const char* section) {
    return static_cast<uint8_t>(LimitSkinValue("TABSCOVERING", Context.Options.ReadInteger(section, "TABSCOVERING", 0)));
  };
  TabsCovering = covering("TABTOP");
  RibbonCovering = covering("RIBBONTAB");
  // The last field tells LoadGeneralData whether any masks were loaded.
  TacGeneralDataSource source{Context.Options, Context.CommonSections, ScaleRule(Context), PPI, !ma.empty()};
  source.DefLightColor = Context.Options.ReadInteger(s_GlobalInfo, "DEFLIGHT", -1);
  // This skin's label text, not the palette's, which still holds the previous
  // skin's: a synthesized see-through section must not lend it to text over it.
  source.LabelTextColor = Context.Options.ReadInteger(s_GlobalInfo, "FONTCOLOR", 0);
  source.MainColor = MainColor;
  // gd is replaced as a whole, so the index must be dropped. Index() only rebuilds when the lists
  // shrink, so a replacement of equal or larger size would keep stale names.
  FIndex.reset();
  gd = LoadGeneralData(source);
  // Metrics are read after gd because ReadOuterEffect and LoadOuterMask look up the GLOBALINFO
  // record by name.
  LoadMetrics(Context);
}

void TacSkinData::LoadMetrics(const TacSkinLoadContext& Context) {
  const TMemIniFile& ini = Context.Options;
  const TacScaleContext at = MetricContext(Context);
  const auto scaled = [&](const std::string& key, int32_t def) { return ReadScaledMetric(ini, at, key, def, true); };
  const auto plain = [&](const char* key, int32_t def) {
    return LimitSkinValue(key, ini.ReadInteger(s_GlobalInfo, key, def));
  };
  const TacScaleRule rule = ScaleRule(Context);

  ExDrawMode = plain("BORDERMODE", 0);
  ExShadowOffs = scaled("ALIGNOFFSET", 0);
  // The side offsets default to the common one; passing its raw value keeps
  // it from being scaled twice.
  const int32_t rawOffset = plain("ALIGNOFFSET", 0);
  ExShadowOffsR = scaled("ALIGNOFFSETR", rawOffset);
  ExShadowOffsT = scaled("ALIGNOFFSETT", rawOffset);
  ExShadowOffsB = scaled("ALIGNOFFSETB", rawOffset);
  WndShadowRadius = scaled("WSHRAD", 17);
  WndShadowOffset = scaled("WSHOFFS", 2);
  WndShadowSize = scaled("WSHSIZE", 13);
  WndShadowColorN = plain("WSHCOLN", 0x44000000);
  WndShadowColorA = plain("WSHCOLA", static_cast<int32_t>(0x99000000u));
  BISpacing = scaled("BISPACE", 0);
  BIRightMargin = scaled("BIRIGHT", 0);
  BILeftMargin = scaled("BILEFT", 0);
  BITopMargin = scaled("BITOP", 0);
  // The skin's glow count is clamped to 0..255. Each icon gets that many -1 slots, which
  // InitConstantIndexes fills from the keys <icon>GLOW0, GLOW1 and so on.
  const int32_t glows = std::clamp(plain("BICONCLOSEGLOW", 0), 0, kMaxTitleGlows);
  for (int i = 0; i < acTitleIconCount; ++i) {
    GlowMargins[i] = scaled(std::string(kTitleIcons[i]) + "GLOWMARGIN", 0);
    TitleGlows[i].assign(static_cast<size_t>(glows), -1);
  }
  Shadow1Offset = scaled("SHADOW1OFFSET", 0);
  Shadow1Blur = scaled("SHADOW1BLUR", -1);
  Shadow1Transparency = plain("SHADOW1TRANSPARENCY", 0);
  ThumbWidth = scaled("THUMBWIDTH", 0);
  ScrollArrows = plain("SCROLLSARROWS", -1);
  ScrollsWidth = plain("SCROLLSWIDTH", -1);
  // -1 keeps meaning "not set by the skin"; only a real width is scaled.
  if (ScrollsWidth != -1) ScrollsWidth = rule.ScaleInt(ScrollsWidth);
  ComboBoxMargin = plain("COMBOMARGIN", 2);
  // At 144 PPI and above, a margin of 1 is raised to 2.
  if (ComboBoxMargin == 1 && PPI > 143) ComboBoxMargin = 2;
  SliderMargin = plain("SLIDERMARGIN", 1);
  // Both effects are cleared first. oe[1] is read as the shadow (SH_ keys) and oe[0] as the other
  // effect (LO_ keys).
  oe = {};
  LoadOuterEffect(Context, oe[1], "SH_", true);
  LoadOuterEffect(Context, oe[0], "LO_", false);
}

// With Source 1 the mask comes from a skin element, and with Source 2 it is generated. Any other
// Source leaves the mask at -1, as ReadOuterEffect set it. derivedWidths stays all -1 unless
// Source is 2, so ReadOuterWidths then scales whatever the skin wrote.
void TacSkinData::LoadOuterEffect(const TacSkinLoadContext& Context, TacOutEffData& Effect, const char* Prefix,
                                  bool Shadow) {
  ReadOuterEffect(Context, Effect, Prefix, Shadow);
  const std::string maskKey = std::string(Prefix) + "MASK";
  std::array<int32_t, 4> derivedWidths{-1, -1, -1, -1};
  if (Effect.Source == 1) Effect.Mask = LoadOuterMask(Context, maskKey);
  if (Effect.Source == 2) Effect.Mask = MakeOuterMask(Effect, maskKey, derivedWidths);
  ReadOuterWidths(Context, Effect, Prefix, derivedWidths);
}

void TacSkinData::ReadOuterEffect(const TacSkinLoadContext& Context, TacOutEffData& Effect, const char* Prefix,
                                  bool Shadow) const {
  const TMemIniFile& ini = Context.Options;
  const std::string p = Prefix;
  const auto plain = [&](const char* key, int32_t def) {
    return LimitSkinValue(p + key, ini.ReadInteger(s_GlobalInfo, p + key, def));
  };
  const TacScaleRule rule = ScaleRule(Context);
  // A shadow reads only COLORL and uses fixed values for the other three colours. The other effect
  // reads all four and passes them through ColorToRGB.
  if (Shadow) {
    Effect.ColorL = plain("COLORL", 0);
    Effect.ColorT = 0xFF00FF;
    Effect.ColorR = Effect.ColorB = 0;
  } else {
    Effect.ColorL = ColorToRGB(plain("COLORL", 0xFFFFFF));
    Effect.ColorT = ColorToRGB(plain("COLORT", 0));
    Effect.ColorR = ColorToRGB(plain("COLORR", 0xFFFFFF));
    Effect.ColorB = ColorToRGB(plain("COLORB", 0xFFFFFF));
  }
  // Each value is limited first and scaled afterwards. The defaults differ by effect: left and
  // right 3 against 2, bottom 5 against 4.
  Effect.OffsetL = rule.ScaleInt(plain("OFFSETL", Shadow ? 3 : 2));
  Effect.OffsetT = rule.ScaleInt(plain("OFFSETT", 2));
  Effect.OffsetR = rule.ScaleInt(plain("OFFSETR", Shadow ? 3 : 2));
  Effect.OffsetB = rule.ScaleInt(plain("OFFSETB", Shadow ? 5 : 4));
  Effect.Blur = rule.ScaleInt(plain("BLUR_OE", 5));
  Effect.Radius = rule.ScaleInt(plain("RADIUS_OE", 9));
  Effect.Source = plain("SOURCE", 2);
  Effect.Opacity = plain("OPACITY", Shadow ? 60 : 200);
  Effect.Mask = -1;
}

int32_t TacSkinData::LoadOuterMask(const TacSkinLoadContext& Context, const std::string& Key) {
  // An element of GLOBALINFO: its own scale variant, else the plain one
  // scaled with the lengths of this resolution.
  const TMemIniFile& ini = Context.Options;
  std::string value;
  bool own = false;
  // At a scaled resolution a key with the scale suffix wins, and is then used at its own size.
  // Without one the plain key is read and rescaled below.
  if (ScaleValue > 0) {
    value = ini.ReadString(s_GlobalInfo, Key + acScaleSuffixes[ScaleValue], "");
    own = !value.empty();
  }
  if (!own) value = ini.ReadString(s_GlobalInfo, Key, "");
  if (value.empty()) return -1;
  const TacElementRef ref = ParseNormalizedReference(NormalizeElementReference(UpperCase(value)));
  std::unique_ptr<TacWorkBitmap> decoded;
  const TacWorkBitmap* image = &Context.MasterBitmap;
  TRect area{ref.Left, ref.Top, ref.Right, ref.Bottom};
  // A reference naming a file is cut from that decoded image. If decoding fails, image becomes
  // null and the method returns -1. An empty area takes the whole image.
  if (!ref.FileName.empty()) {
    if (auto read = Context.Source.ReadSkinImage(ref.FileName)) decoded = std::move(read->Bitmap);
    image = decoded.get();
    if (image && area.IsEmpty()) area = image->BoundsRect();
  }
  if (!image || !IsInsideImage(area, *image)) return -1;
  std::unique_ptr<TacWorkBitmap> cut = CopyImageArea(*image, area);
  TsMaskData mask = ElementMask(ref, s_GlobalInfo, Key, GetSkinIndex(s_GlobalInfo));
  // Only a plain element borrowed from 96 PPI is resampled, using a box filter. Its four margins
  // are scaled by the same rule. If resampling gives an empty bitmap, the unscaled cut is kept.
  if (!own && ScaleValue > 0) {
    const TacScaleRule rule = ScaleRule(Context);
    auto scaledImage = std::make_unique<TacWorkBitmap>();
    ResampleBitmap(*cut, *scaledImage, rule.ScaleInt(cut->Width()), rule.ScaleInt(cut->Height()), rfBox);
    if (!scaledImage->Empty()) cut = std::move(scaledImage);
    mask.WL = static_cast<int16_t>(rule.ScaleInt(mask.WL));
    mask.WT = static_cast<int16_t>(rule.ScaleInt(mask.WT));
    mask.WR = static_cast<int16_t>(rule.ScaleInt(mask.WR));
    mask.WB = static_cast<int16_t>(rule.ScaleInt(mask.WB));
  }
  return AddImageMask(std::move(mask), std::move(cut), {});
}

int32_t TacSkinData::MakeOuterMask(const TacOutEffData& Effect, const std::string& Key,
                                   std::array<int32_t, 4>& DerivedWidths) {
  // The template is padded by the summed offsets on each axis, so an uneven offset pushes the
  // shadow toward one side.
  const auto shadow = MakeShadowTemplate(0, Effect.Radius, 0, true, true, Effect.Blur, Effect.OffsetL + Effect.OffsetR,
                                         Effect.OffsetT + Effect.OffsetB);
  const int32_t w = shadow->Width(), h = shadow->Height();
  // Each side's width is about half the template minus one, shifted by the offset difference.
  // Example: h = 40, OffsetT = 2 and OffsetB = 5 give top (40+2-5-1)/2 = 18 and bottom
  // (40+5-2-1)/2 = 21. The mask margins are set later by ReadOuterWidths.
  DerivedWidths = {(w + Effect.OffsetL - Effect.OffsetR - 1) / 2, (h + Effect.OffsetT - Effect.OffsetB - 1) / 2,
                   (w + Effect.OffsetR - Effect.OffsetL - 1) / 2, (h + Effect.OffsetB - Effect.OffsetT - 1) / 2};
  TsMaskData mask;
  mask.ClassName = s_GlobalInfo;
  mask.PropertyName = Key;
  mask.SkinIndex = GetSkinIndex(s_GlobalInfo);
  mask.ImageCount = 1;
  mask.MaskType = 1;
  mask.DrawMode = dmStretch;
  // A generated effect always uses the four-colour row.
  return AddImageMask(std::move(mask),
                      OuterImage(*shadow, false, Effect.ColorL, Effect.ColorT, Effect.ColorR, Effect.ColorB),
                      "OuterCalc");
}

void TacSkinData::ReadOuterWidths(const TacSkinLoadContext& Context, TacOutEffData& Effect, const char* Prefix,
                                  const std::array<int32_t, 4>& DerivedWidths) {
  // Widths written in the skin follow the resolution; widths taken from a
  // generated image already have its size.
  const TacScaleRule rule = ScaleRule(Context);
  // A width missing from the skin (-1) takes the derived width, which already has the generated
  // image's size. Any width the skin writes is scaled to this resolution.
  const auto width = [&](const char* key, int32_t derived) {
    const std::string name = std::string(Prefix) + key;
    const int32_t value = LimitSkinValue(name, Context.Options.ReadInteger(s_GlobalInfo, name, -1));
    return value == -1 && derived >= 0 ? derived : rule.ScaleInt(value);
  };
  Effect.WidthL = width("WIDTHL", DerivedWidths[0]);
  Effect.WidthT = width("WIDTHT", DerivedWidths[1]);
  Effect.WidthR = width("WIDTHR", DerivedWidths[2]);
  Effect.WidthB = width("WIDTHB", DerivedWidths[3]);
  // Only a generated mask takes these widths as margins; a loaded element keeps its own margins.
  // The values are narrowed to int16_t.
  if (Effect.Mask >= 0 && Effect.Source == 2) {
    TsMaskData& mask = ma[static_cast<size_t>(Effect.Mask)];
    mask.WL = static_cast<int16_t>(Effect.WidthL);
    mask.WT = static_cast<int16_t>(Effect.WidthT);
    mask.WR = static_cast<int16_t>(Effect.WidthR);
    mask.WB = static_cast<int16_t>(Effect.WidthB);
  }
}

// When TakeImageBytes refuses the image, nothing is added and -1 is returned. Otherwise BmpArray
// takes ownership. Mask.Bmp still points at the same heap bitmap, because moving the unique_ptr
// does not move the object.
int32_t TacSkinData::AddImageMask(TsMaskData Mask, std::unique_ptr<TacWorkBitmap> Image, const std::string& FileName) {
  if (!TakeImageBytes(*Image)) return -1;
  Mask.R = Image->BoundsRect();
  Mask.Bmp = Image.get();
  // The image already has this resolution's size, so its multiply and divide PPI are equal and it
  // is not rescaled.
  Mask.MulPPi = Mask.DivPPI = PPI;
  BmpArray.push_back(TacBmpData{PPI, PPI, Mask.MaskType, Mask.ClassName + "-" + Mask.PropertyName, FileName,
                                std::move(Image), Mask.R, {}, false});
  return AddMask(std::move(Mask));
}

int32_t TacSkinData::AddSection(TsGeneralData Record) {
  gd.push_back(std::move(Record));
  return static_cast<int32_t>(gd.size()) - 1;
}

// The first name whose section exists wins. If none exists, SkinSection is left at the last name
// with SkinIndex -1, and every mask lookup below returns -1.
TacConstElementData TacSkinData::ConstElement(std::initializer_list<const char*> Names) const {
  TacConstElementData element;
  for (const char* name : Names) {
    element.SkinSection = name;
    element.SkinIndex = GetSkinIndex(name);
    if (element.SkinIndex >= 0) break;
  }
  element.MaskIndex = GetMaskIndex(element.SkinIndex, element.SkinSection, "BORDERSMASK");
  element.GlyphIndex = GetMaskIndex(element.SkinIndex, element.SkinSection, "GLYPHMASK");
  element.BGIndex[0] = GetMaskIndex(element.SkinIndex, element.SkinSection, "PATTERN");
  element.BGIndex[1] = GetMaskIndex(element.SkinIndex, element.SkinSection, "HOTPATTERN");
  return element;
}

void TacSkinData::InitConstantIndexes(const TacSkinLoadContext& Context) {
  IndexGlobalInfo = GetSkinIndex(s_GlobalInfo);
  std::vector<std::string> names;
  names.reserve(gd.size());
  for (const TsGeneralData& d : gd) names.push_back(d.ClassName);
  // AssignStandardSlots maps section names to the standard slots. The copies it asks for are
  // appended to gd, and the next lookup adds them to the index.
  const TacStandardSlots slots = AssignStandardSlots(names);
  Sections = slots.Sections;
  AppendStandardCopies(gd, slots.Copies);

  const auto global = [&](const char* key) { return GetMaskIndex(IndexGlobalInfo, s_GlobalInfo, key); };
  CheckBox = {global("BOXUNCHECKED"), global("BOXCHECKED"), global("BOXGRAYED")};
  SmallCheckBox = {global("SMALLUNCHECKED"), global("SMALLCHECKED"), global("SMALLGRAYED")};
  RadioButton = {global("RADIOUNCHECKED"), global("RADIOCHECKED")};
  // In shadow mode the border image is not used, and InitMaskParams and CheckShadows then take
  // their fixed and generated paths.
  ExBorder = Context.ExtBordersMode == ebmShadow ? -1 : global("EXBORDER");
  GripRightBottom = global("GRIPIMAGE");
  GripHorizontal = global("GRIPHORZ");
  GripVertical = global("GRIPVERT");

  MenuItem = ConstElement({"MENUITEM"});
  ComboBtn = ConstElement({"COMBOBTN"});
  // The combo button's glyph is looked up by the COMBOBOX class only, with no parent walk.
  ComboBtn.GlyphIndex = GetMaskIndex("COMBOBOX", "GLYPHMASK");
  static constexpr const char* kTabs[4][4] = {
      {"TABLEFTFIRST", "TABTOPFIRST", "TABRIGHTFIRST", "TABBOTTOMFIRST"},
      {"TABLEFTLAST", "TABTOPLAST", "TABRIGHTLAST", "TABBOTTOMLAST"},
      {"TABLEFTMIDDLE", "TABTOPMIDDLE", "TABRIGHTMIDDLE", "TABBOTTOMMIDDLE"},
      {"TABLEFT", "TABTOP", "TABRIGHT", "TABBOTTOM"}};
  // The rows are first, last, middle and plain tabs; the columns are left, top, right and bottom.
  for (int layout = 0; layout < 4; ++layout)
    for (int side = 0; side < 4; ++side) Tabs[layout][side] = ConstElement({kTabs[layout][side]});
  Sliders = {ConstElement({"SCROLLSLIDERH"}), ConstElement({"SCROLLSLIDERV"})};

  const int32_t track = GetSkinIndex("TRACKBAR");
  const auto trackMask = [&](const char* key) { return GetMaskIndex(track, "TRACKBAR", key); };
  for (int horizontal = 0; horizontal < 2; ++horizontal) {
    // Index 1 is horizontal and uses SLIDERMASK. The vertical slider tries SLIDERVMASK and falls
    // back to SLIDERMASK.
    int32_t slider = horizontal ? trackMask("SLIDERMASK") : trackMask("SLIDERVMASK");
    if (slider < 0) slider = trackMask("SLIDERMASK");
    TrackBar[horizontal] = {track,
                            trackMask("BORDERSMASK"),
                            slider,
                            trackMask("PATTERN"),
                            trackMask("HOTPATTERN"),
                            -1,
                            trackMask(horizontal ? "TICKHORZ" : "TICKVERT"),
                            trackMask(horizontal ? "PROGHORZ" : "PROGVERT"),
                            trackMask("SLIDERCHANNEL")};
  }
  static constexpr const char* kScrollBtns[4] = {"SCROLLBTNLEFT", "SCROLLBTNTOP", "SCROLLBTNRIGHT", "SCROLLBTNBOTTOM"};
  static constexpr const char* kScrolls[4] = {"SCROLLBAR1H", "SCROLLBAR1V", "SCROLLBAR2H", "SCROLLBAR2V"};
  static constexpr const char* kUpDown[4] = {"UPDOWNBTN_LEFT", "UPDOWNBTN_TOP", "UPDOWNBTNRIGHT", "UPDOWNBTN_BOTTOM"};
  for (int side = 0; side < 4; ++side) {
    ScrollBtns[side] = ConstElement({kScrollBtns[side]});
    Scrolls[side] = ConstElement({kScrolls[side]});
    // An up-down button falls back to the generic UPDOWNBTN section, then to BUTTON.
    UpDownBtns[side] = ConstElement({kUpDown[side], "UPDOWNBTN", "BUTTON"});
  }

  for (int i = 0; i < 12; ++i) TitleGlyphs[i] = global(kTitleGlyphKeys[i]);
  TitleGlyphs[12] = -1;
  // A missing close-alone glyph reuses close. Each missing small glyph at 6 to 10 reuses the big
  // glyph five places earlier; for example 6 takes 1.
  if (TitleGlyphs[0] < 0) TitleGlyphs[0] = TitleGlyphs[1];
  for (int i = 6; i <= 10; ++i)
    if (TitleGlyphs[i] < 0) TitleGlyphs[i] = TitleGlyphs[i - 5];
  for (int icon = 0; icon < acTitleIconCount; ++icon)
    for (size_t t = 0; t < TitleGlows[icon].size(); ++t)
      TitleGlows[icon][t] = global((std::string(kTitleIcons[icon]) + "GLOW" + std::to_string(t)).c_str());
  // When close-alone has the same mask as close, it also takes close's glow margin and glow
  // frames.
  if (TitleGlyphs[0] == TitleGlyphs[1]) {
    GlowMargins[0] = GlowMargins[1];
    TitleGlows[0] = TitleGlows[1];
  }
}

void TacSkinData::InitRecordMasks(int32_t r) {
  TsGeneralData& d = gd[static_cast<size_t>(r)];
  const std::string section = d.ClassName;
  // A border index of 0 means the mask is looked up here; any other value already set is kept.
  if (d.BorderIndex == 0) d.BorderIndex = GetMaskIndex(r, section, "BORDERSMASK");
  d.ImgTL = GetMaskIndex(r, section, "IMGTOPLEFT");
  d.ImgTR = GetMaskIndex(r, section, "IMGTOPRIGHT");
  d.ImgBL = GetMaskIndex(r, section, "IMGBTMLEFT");
  d.ImgBR = GetMaskIndex(r, section, "IMGBTMRIGHT");
  // OuterMode 0 has no outer mask. Modes 3 and 4 generate one when the skin gives none, with mode
  // 3 using a single colour.
  d.OuterMask = d.OuterMode == 0 ? -1 : GetMaskIndex(r, section, "OUTERMASK");
  if (d.OuterMask < 0 && (d.OuterMode == 3 || d.OuterMode == 4)) d.OuterMask = AddOuterImage(r);
  d.Props[0].TextureIndex = GetTextureIndex(r, section, "PATTERN");
  if (d.States > 1) d.Props[1].TextureIndex = GetTextureIndex(r, section, "HOTPATTERN");
  // The third state has its own texture only with more than two states and UseState2; otherwise it
  // shares the hot state's texture.
  d.Props[2].TextureIndex =
      d.States > 2 && d.UseState2 ? GetTextureIndex(r, section, "PATTERN2") : d.Props[1].TextureIndex;
  // Without a border mask the offset follows the border: 0 when rounded, -1 for width 1, -2 for
  // width 2 or more, else 0.
  if (d.BorderIndex < 0) d.ScrollBorderOffset = d.BorderRadius > 0 ? 0 : d.BorderWidth == 1 ? -1 : d.BorderWidth >= 2 ? -2 : 0;
}

int32_t TacSkinData::AddOuterImage(int32_t r) {
  const TsGeneralData& d = gd[static_cast<size_t>(r)];
  // Negative offsets count as 0, so the template is never padded by less than nothing.
  const int32_t left = std::max(0, d.OuterOffset.Left), top = std::max(0, d.OuterOffset.Top);
  const int32_t right = std::max(0, d.OuterOffset.Right), bottom = std::max(0, d.OuterOffset.Bottom);
  const auto shadow =
      MakeShadowTemplate(d.OuterColorL, d.OuterRadius, 0, true, true, d.OuterBlur, left + right, top + bottom);
  const int32_t w = shadow->Width(), h = shadow->Height();
  TsMaskData mask;
  mask.ClassName = d.ClassName;
  mask.PropertyName = "OUTERMASK";
  mask.SkinIndex = r;
  mask.ImageCount = 1;
  mask.MaskType = 1;
  mask.DrawMode = dmStretch;
  mask.ImgType = itisaBorder;
  // The margins split the template around the offsets. Example: w = 30, left 2 and right 4 give WL
  // = (30+2-4)/2 = 14 and WR = (30+4-2)/2 = 16.
  mask.WL = static_cast<int16_t>((w + left - right) / 2);
  mask.WR = static_cast<int16_t>((w + right - left) / 2);
  mask.WT = static_cast<int16_t>((h + top - bottom) / 2);
  mask.WB = static_cast<int16_t>((h + bottom - top) / 2);
  return AddImageMask(std::move(mask),
                      OuterImage(*shadow, d.OuterMode == 3, d.OuterColorL, d.OuterColorT, d.OuterColorR, d.OuterColorB),
                      "Outer" + std::to_string(ma.size()));
}

void TacSkinData::InitMaskIndexes(const TacSkinLoadContext& Context) {
  // The GLOBALINFO record holds no element of its own and is skipped.
  for (int32_t r = 0; r < static_cast<int32_t>(gd.size()); ++r)
    if (gd[static_cast<size_t>(r)].ClassName != s_GlobalInfo) InitRecordMasks(r);
  FinishMasks(Context.MasterBitmap);
}

void TacSkinData::InitMaskParams(const TacSkinLoadContext& Context) {
  const TacScaleContext at = MetricContext(Context);
  // If the skin's border image exists, its DivPPI is passed on, so these metrics scale relative to
  // that image.
  const std::optional<int> divPPI =
      IsValidImgIndex(ExBorder) ? std::optional<int>(ma[static_cast<size_t>(ExBorder)].DivPPI) : std::nullopt;
  const auto exBorder = [&](const char* key, int32_t def) {
    return ReadScaledMetric(Context.Options, at, key, def, true, divPPI);
  };
  const TacScaleRule rule = ScaleRule(Context);
  ExContentOffs = exBorder("FORMOFFSET", Context.SizingFrameWidth);
  // Shadow mode uses fixed sizes, a border of 4 and a title of 30 scaled to this resolution, and
  // no centre offset.
  if (Context.ExtBordersMode == ebmShadow) {
    ExBorderWidth = rule.ScaleInt(4);
    ExTitleHeight = ExMaxHeight = rule.ScaleInt(30);
    ExCenterOffs = 0;
    return;
  }
  // The border is at least 1. A title height of 0 or less falls back to 30 scaled, and a max
  // height of 0 or less falls back to the title height.
  ExBorderWidth = std::max(1, exBorder("BORDERWIDTH", 4));
  ExTitleHeight = exBorder("TITLEHEIGHT", 30);
  if (ExTitleHeight <= 0) ExTitleHeight = rule.ScaleInt(30);
  ExMaxHeight = exBorder("MAXHEIGHT", 0);
  if (ExMaxHeight <= 0) ExMaxHeight = ExTitleHeight;
  ExCenterOffs = exBorder("CENTEROFFSET", 0);
}

void TacSkinData::CheckShadows(const TacSkinLoadContext& Context) {
  ShdaTemplate.reset();
  ShdiTemplate.reset();
  FormShadowSize = {};
  // Both templates and the size stay empty unless the form is active with extended borders.
  if (!Context.Active || !Context.ExtendedBorders) return;
  if (IsValidImgIndex(ExBorder) && Context.ExtBordersMode == ebmFull) {
    const TsMaskData& m = ma[static_cast<size_t>(ExBorder)];
    // A nonzero draw mode uses the content offset on every side. Otherwise each side is the mask
    // margin minus that offset, never below 0.
    if (ExDrawMode != 0)
      FormShadowSize = {ExContentOffs, ExContentOffs, ExContentOffs, ExContentOffs};
    else
      FormShadowSize = {std::max(0, m.WL - ExContentOffs), std::max(0, m.WT - ExContentOffs),
                        std::max(0, m.WR - ExContentOffs), std::max(0, m.WB - ExContentOffs)};
    const TacWorkBitmap& image = ImageOf(m, Context.MasterBitmap);
    // Frame f lies f mask widths to the right of the mask's rectangle. A frame outside the image
    // gives an empty bitmap.
    const auto frame = [&](int32_t f) {
      const TRect r{m.R.Left + f * m.Width, m.R.Top, m.R.Left + (f + 1) * m.Width, m.R.Top + m.Height};
      return IsInsideImage(r, image) ? CopyImageArea(image, r) : std::make_unique<TacWorkBitmap>();
    };
    ShdiTemplate = frame(0);
    // Frame 0 is the inactive shadow. The second frame is the active one when the mask has more
    // than one image, else frame 0 is used for both.
    ShdaTemplate = frame(m.ImageCount > 1 ? 1 : 0);
    return;
  }
  ShdaTemplate = std::make_unique<TacWorkBitmap>();
  ShdaTemplate->Assign(GetActiveShadow());
  ShdiTemplate = std::make_unique<TacWorkBitmap>();
  ShdiTemplate->Assign(GetPassiveShadow());
  // The offset moves the shadow down. Example: size 13 and offset 2 give left 13, top 11, right
  // 13, bottom 15.
  FormShadowSize = {WndShadowSize, std::max(0, WndShadowSize - WndShadowOffset), WndShadowSize,
                    std::max(0, WndShadowSize + WndShadowOffset)};
}

std::vector<TacTitleImageRow> TacSkinData::TitleImageRows(TacWorkBitmap* Master) {
  std::vector<int32_t> masks;
  // Icons 1 to 4 are close, maximize, minimize and normal, each with its first glow. The
  // close-alone icon at 0 is not listed.
  for (int icon = 1; icon <= 4; ++icon) {
    masks.push_back(TitleGlyphs[icon]);
    if (!TitleGlows[icon].empty()) masks.push_back(TitleGlows[icon][0]);
  }
  std::vector<TacTitleImageRow> rows;
  for (const int32_t index : masks) {
    if (!IsValidImgIndex(index)) continue;
    const TsMaskData& m = ma[static_cast<size_t>(index)];
    TacWorkBitmap* image = Master;
    // A mask with its own bitmap is matched to its BmpArray entry to get a writable pointer. An
    // unmatched one is skipped.
    if (m.Bmp) {
      const auto owner = std::find_if(BmpArray.begin(), BmpArray.end(),
                                      [&](const TacBmpData& b) { return b.Bmp.get() == m.Bmp; });
      image = owner == BmpArray.end() ? nullptr : owner->Bmp.get();
    }
    if (!image || !IsInsideImage(m.R, *image) || m.Width <= 0 || m.Width > image->Width() - m.R.Left) continue;
    // The row is cut at the image's bottom, and the sum is taken in 64 bits before clipping.
    const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{m.R.Top} + m.Height, image->Height()));
    const TRect first{m.R.Left, m.R.Top, m.R.Left + m.Width, bottom};
    // Elements that share their pixels (close and maximize drawn alike) are mirrored once.
    const bool seen = std::any_of(rows.begin(), rows.end(), [&](const TacTitleImageRow& row) {
      return row.Image == image && row.Rect == first;
    });
    if (seen) continue;
    int32_t frames = 0;
    // Frames are counted while they fit the image's width. Example: width 100, left 10, frame
    // width 20 and ImageCount 5 give right edges 30, 50, 70 and 90, so 4 frames.
    while (frames < std::max<int32_t>(1, m.ImageCount) &&
           first.Right + int64_t{frames} * m.Width <= image->Width())
      ++frames;
    rows.push_back({image, first, frames});
  }
  return rows;
}

// Each frame's rows are reversed in place on their own, so frames keep their order and each one is
// flipped.
void MirrorFrames(const TacTitleImageRow& Row) {
  const int32_t width = Row.Rect.Width();
  for (int32_t f = 0; f < Row.Frames; ++f)
    for (int32_t y = Row.Rect.Top; y < Row.Rect.Bottom; ++y) {
      TacPixel* left = Row.Image->Row(y) + Row.Rect.Left + f * width;
      std::reverse(left, left + width);
    }
}

const TacWorkBitmap& TacSkinData::GetActiveShadow() {
  // The template is built on first use and kept until Load drops it. Its size is twice
  // WndShadowSize each way.
  if (!rsta)
    rsta = MakeShadowTemplate(WndShadowColorA, WndShadowRadius, WndShadowOffset, true, false, 0, 2 * WndShadowSize,
                              2 * WndShadowSize);
  return *rsta;
}

const TacWorkBitmap& TacSkinData::GetPassiveShadow() {
  if (!rsti)
    rsti = MakeShadowTemplate(WndShadowColorN, WndShadowRadius, WndShadowOffset, true, false, 0, 2 * WndShadowSize,
                              2 * WndShadowSize);
  return *rsti;
}

// The name lookups of one skin data object. Records and masks only grow while
// the object is filled (LoadAllGeneralData and LoadAllMasks start them
// afresh and forget the index), so the index takes in what was appended since
// it was last asked, and starts again should they have shrunk.
struct TacSkinIndex {
  // Sections and Masks count the records and masks already taken into the maps.
  size_t Sections = 0, Masks = 0;
  std::unordered_map<std::string, int32_t> SectionByName;
  // By owner: record index and property name; by class: section and property
  // name. Each keeps the first mask (or texture) appended with that key.
  std::unordered_map<std::string, int32_t> MaskByOwner, MaskByClass, TextureByOwner, TextureByClass;
};

namespace {
// Section and key names hold no line break, so it can join two names.
std::string Key(std::string_view First, std::string_view Second) {
  std::string key(First);
  key += '\n';
  key += Second;
  return key;
}
// The owner record index is written in decimal before the separator.
std::string Key(int32_t Owner, std::string_view Second) { return Key(std::to_string(Owner), Second); }
// -1 is the common "not found" of every lookup here.
int32_t Lookup(const std::unordered_map<std::string, int32_t>& Map, const std::string& Key) {
  const auto found = Map.find(Key);
  return found == Map.end() ? -1 : found->second;
}
}  // namespace

// Defined here, after TacSkinIndex is complete, so that FIndex can destroy it.
TacSkinData::~TacSkinData() = default;

// Only items appended since the last call are added. emplace keeps an existing key, so duplicate
// section names and mask keys resolve to their earliest index.
const TacSkinIndex& TacSkinData::Index() const {
  if (!FIndex || FIndex->Sections > gd.size() || FIndex->Masks > ma.size()) FIndex = std::make_unique<TacSkinIndex>();
  TacSkinIndex& index = *FIndex;
  for (; index.Sections < gd.size(); ++index.Sections)
    index.SectionByName.emplace(gd[index.Sections].ClassName, static_cast<int32_t>(index.Sections));
  for (; index.Masks < ma.size(); ++index.Masks) {
    const TsMaskData& m = ma[index.Masks];
    const auto at = static_cast<int32_t>(index.Masks);
    index.MaskByOwner.emplace(Key(m.SkinIndex, m.PropertyName), at);
    index.MaskByClass.emplace(Key(m.ClassName, m.PropertyName), at);
    // Only texture masks are also entered in the texture maps.
    if (m.ImgType != itisaTexture) continue;
    index.TextureByOwner.emplace(Key(m.SkinIndex, m.PropertyName), at);
    index.TextureByClass.emplace(Key(m.ClassName, m.PropertyName), at);
  }
  return index;
}

int32_t TacSkinData::GetSkinIndex(std::string_view SkinSection) const {
  const auto& byName = Index().SectionByName;
  // The key is copied into a std::string for the map lookup; an unknown section gives -1.
  const auto found = byName.find(std::string(SkinSection));
  return found == byName.end() ? -1 : found->second;
}

template <class Match>
int32_t TacSkinData::WalkParents(int32_t SkinIndex, std::string_view SkinSection, bool StopAtCaller,
                                 Match match) const {
  // Each step moves to a parent; a chain longer than any real skin's is cut,
  // and with it a loop.
  for (int32_t steps = 0; steps <= acMaxParentDepth; ++steps) {
    // The match runs before the index check, so a parent section that has no record is still tried
    // once by class name.
    const int32_t found = match(SkinIndex, SkinSection);
    if (found >= 0 || !IsValidSkinIndex(SkinIndex)) return found;
    const std::string& parent = gd[static_cast<size_t>(SkinIndex)].ParentClass;
    // With StopAtCaller, a section that names itself as parent ends the walk.
    if (parent.empty() || (StopAtCaller && parent == SkinSection)) return -1;
    SkinSection = parent;
    SkinIndex = GetSkinIndex(parent);
  }
  return -1;
}

int32_t TacSkinData::GetMaskIndex(int32_t SkinIndex, std::string_view SkinSection, std::string_view PropName) const {
  // Masks are matched by owner record, following parents; SkinSection only feeds the self-parent
  // stop.
  if (SkinIndex < 0) return -1;
  return WalkParents(SkinIndex, SkinSection, true, [&](int32_t index, std::string_view) {
    return Lookup(Index().MaskByOwner, Key(index, PropName));
  });
}

int32_t TacSkinData::GetMaskIndex(int32_t SkinIndex, std::string_view PropName) const {
  // This form starts with an empty section, so it never stops at the caller and follows parents by
  // index alone.
  return WalkParents(SkinIndex, {}, false,
                     [&](int32_t index, std::string_view) { return Lookup(Index().MaskByOwner, Key(index, PropName)); });
}

int32_t TacSkinData::GetMaskIndex(std::string_view SkinSection, std::string_view PropName) const {
  // This form matches by class only, with no parent walk.
  return Lookup(Index().MaskByClass, Key(SkinSection, PropName));
}

int32_t TacSkinData::GetTextureIndex(int32_t SkinIndex, std::string_view SkinSection, std::string_view PropName) const {
  // Without masks or a section name nothing is looked up. Textures are then matched by each
  // section's class name along the chain.
  if (ma.empty() || SkinSection.empty()) return -1;
  return WalkParents(SkinIndex, SkinSection, true, [&](int32_t, std::string_view section) {
    return Lookup(Index().TextureByClass, Key(section, PropName));
  });
}

int32_t TacSkinData::GetTextureIndex(int32_t SkinIndex, std::string_view PropName) const {
  // Textures are matched by owner record index along the parent chain.
  return WalkParents(SkinIndex, {}, false, [&](int32_t index, std::string_view) {
    return Lookup(Index().TextureByOwner, Key(index, PropName));
  });
}
