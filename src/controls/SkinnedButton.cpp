// The skinned push button: its whole image painted into a cache (section, glyph, caption, focus,
// drop-down area), state fades, click circle and mouse light, clicks through the corners' gaps.
#include "controls/SkinnedButton.h"

#include <algorithm>
#include <string_view>

#include "base/StrUtils.h"
#include "base/WinHandles.h"
#include "controls/CacheCanvas.h"
#include "core/ControlPaint.h"
#include "core/LayeredEffects.h"
#include "core/MouseLight.h"
#include "core/KeyboardCues.h"
#include "core/PulseTimer.h"
#include "core/ParentBackground.h"
#include "core/SkinText.h"
#include "framework/Application.h"
#include "framework/ComponentWatch.h"
#include "framework/ImageList.h"
#include "framework/Menus.h"
#include "framework/MessageParams.h"
#include "manager/SkinManager.h"
#include "graphics/Arrows.h"
#include "graphics/ArrowsCanvasWin.h"
#include "graphics/PixelFill.h"
#include "skin/SkinData.h"

namespace {

// Colours of the modal results, as ARGB: first for state 0, second otherwise.
struct TacColorPair {
  TColor Normal, Active;
};
constexpr TacColorPair kGreenGlyph{static_cast<TColor>(0xFF28851A), static_cast<TColor>(0xFF008E00)};
constexpr TacColorPair kGreenBackground{static_cast<TColor>(0xFF7BD098), static_cast<TColor>(0xFF3EE275)};
constexpr TacColorPair kRedGlyph{static_cast<TColor>(0xFF0000B4), static_cast<TColor>(0xFF0000A2)};
constexpr TacColorPair kRedBackground{static_cast<TColor>(0xFF9E9EFF), static_cast<TColor>(0xFF7E7EFF)};

// The mask keeps the low 24 bits and drops the top byte of the ARGB value.
TColor Pick(const TacColorPair& Pair, int32_t State) { return (State == 0 ? Pair.Normal : Pair.Active) & 0xFFFFFF; }


}  // namespace

const TClassInfo& TsButton::StaticClassInfo() {
  // The factory lets a stored definition create the button. DisabledKind is stored as a word set
  // through kDisabledKindIdents.
  static const TClassInfo info("TsButton", &TButton::StaticClassInfo(),
                               [](TComponent* owner) -> TComponent* { return new TsButton(owner); }, [](TClassInfo& c) {
                                 c.Object<TsButton, TsCtrlSkinData>("SkinData", &TsButton::SkinData);
                                 c.Boolean<TsButton>("Down", &TsButton::SetDown);
                                 c.Boolean<TsButton>("ShowFocus", &TsButton::SetShowFocus);
                                 c.Integer<TsButton>("FocusMargin", &TsButton::SetFocusMargin);
                                 c.Integer<TsButton>("ContentMargin", &TsButton::SetContentMargin);
                                 c.Set<TsButton, TacAnimatEvent>("AnimatEvents", &TsButton::SetAnimatEvents,
                                                                 kAnimatEventIdents);
                                 c.Set<TsButton, TsDisabledKindItem>("DisabledKind", &TsButton::SetDisabledKindItems,
                                                                     kDisabledKindIdents);
                                 c.Boolean<TsButton>("Reflected", &TsButton::SetReflected);
                                 c.Boolean<TsButton>("CustomCommandLinkFont", &TsButton::SetCustomCommandLinkFont);
                                 c.Object<TsButton, TFont>("CommandLinkFont", &TsButton::CommandLinkFont);
                               });
  return info;
}

TsButton::TsButton(TComponent* Owner) : TButton(Owner), FCommonData(this, true, ckButton) {
  // With csOpaque removed, the button is drawn over its parent's background. Without
  // csDoubleClicks, a quick second click is handled as a click.
  ControlStyle.Exclude(TControlStyleItem::csOpaque);
  ControlStyle.Exclude(TControlStyleItem::csDoubleClicks);
  SetWordWrap(true);
  // Only a command-link font change invalidates with true; every property setter passes false.
  FCommandLinkFont.OnChange = [this] { FCommonData.Invalidate(true); };
  FCommonData.SetOnUpdateLight([this](TObject*, int32_t) { UpdateLight(); });
  // Bound from the start, as a control made in code is never told Loaded.
  FCommonData.Loaded(true);
}

TsButton::~TsButton() { Destroying(); }

void TsButton::Loaded() {
  TButton::Loaded();
  // The constructor has already bound FCommonData. This call runs again once stored properties are
  // loaded.
  FCommonData.Loaded(true);
}

void TsButton::CreateParams(TCreateParams& Params) {
  TButton::CreateParams(Params);
  // The button paints itself; the system keeps its pushed state and clicks.
  Params.Style = (Params.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
}

void TsButton::SetDown(bool Value) {
  FDown = Value;
  FCommonData.Invalidate(false);
}

void TsButton::SetShowFocus(bool Value) {
  FShowFocus = Value;
  FCommonData.Invalidate(false);
}

void TsButton::SetContentMargin(int32_t Value) {
  // The margin is clamped to 0..1000 pixels.
  FContentMargin = std::clamp(Value, 0, 1000);
  FCommonData.Invalidate(false);
}

void TsButton::SetDisabledKind(TsDisabledKind Value) {
  FDisabledKind = Value;
  FCommonData.Invalidate(false);
}

void TsButton::SetReflected(bool Value) {
  FReflected = Value;
  FCommonData.Invalidate(false);
}

void TsButton::SetCustomCommandLinkFont(bool Value) {
  FCustomCommandLinkFont = Value;
  FCommonData.Invalidate(false);
}

// The order of precedence is disabled, pressed, focused or default, hot, then normal; any variant
// index the list rejects falls back to ImageIndex. For example, a focused button under the pointer
// (state 1) uses SelectedImageIndex. The result is -1 when there is no list or ImageIndex is
// invalid.
int32_t TsButton::CurrentImageIndex(int32_t State) {
  const TCustomImageList* list = GetImages();
  if (!list || !list->IsValidIndex(ImageIndex())) return -1;
  const auto orNormal = [&](int32_t index) { return list->IsValidIndex(index) ? index : ImageIndex(); };
  if (!Enabled()) return orNormal(DisabledImageIndex());
  if (State == 2) return orNormal(PressedImageIndex());
  if (Focused() || State == 3) return orNormal(SelectedImageIndex());
  if (State == 1) return orNormal(HotImageIndex());
  return ImageIndex();
}

// The result is 2 for pressed, 1 for hot, 3 for a default button at rest, and 0 otherwise.
int32_t TsButton::CurrentState() {
  TsSkinManager* manager = FCommonData.GetSkinManager();
  const bool noHover = manager && manager->Options().NoMouseHover;
  const bool pushed = HandleAllocated() && (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  // The system's pushed state counts when the pointer is over the button, the push was not marked
  // as started by a mouse click, or hover is off. A mouse-pressed button dragged off therefore
  // shows unpressed. Down and an open drop-down menu always count as pressed.
  if ((pushed && (FCommonData.MouseAbove() || !FMouseClicked || noHover)) || FDown || FDroppedDown) return 2;
  if (FCommonData.CtrlState() == 0) return Default() ? 3 : 0;
  return 1;
}

// Maps the state onto the states the section has. With 2 states, state 3 gives min(1, 1) = 1 and
// state 2 gives 1. With 4 or more states, 3 stays 3. With no section, everything gives 0.
int32_t TsButton::PaintedState() {
  const int32_t state = CurrentState();
  const TsGeneralData* section = FCommonData.Section();
  const int32_t states = section ? std::max(section->States, 1) : 1;
  if (state == 3) return states < 4 ? std::min(1, states - 1) : 3;
  return std::min(state, states - 1);
}

TacColoring TsButton::Coloring(int32_t State) {
  TacColoring coloring;
  // An explicit colour tone wins over any modal colouring.
  if (FCommonData.ColorTone() != clNone) {
    coloring.ColorBG = FCommonData.ColorTone();
  } else if (ModalResult() != mrNone) {
    const bool green = ModalResult() == mrOk || ModalResult() == mrYes;
    const bool red = ModalResult() == mrCancel || ModalResult() == mrNo;
    // Only OK and Yes (green) or Cancel and No (red) are coloured; other modal results stay plain.
    if (green || red) {
      TsSkinManager* manager = FCommonData.GetSkinManager();
      const bool skinned = FCommonData.Skinned();
      const TacModalButtonsColoring options =
          manager ? manager->ButtonsOptions().ModalButtonsColoring : TacModalButtonsColoring{TacModalButtonColoring::bcGlyph};
      const TacColorPair& glyph = green ? kGreenGlyph : kRedGlyph;
      if (!manager || options.Contains(TacModalButtonColoring::bcGlyph)) coloring.ColorGlyph = Pick(glyph, State);
      if (skinned && options.Contains(TacModalButtonColoring::bcText)) coloring.ColorText = Pick(glyph, State);
      if (skinned && options.Contains(TacModalButtonColoring::bcBackground))
        coloring.ColorBG = Pick(green ? kGreenBackground : kRedBackground, State);
    }
  }
  // The handler gets the last word and can change any of the three colours.
  if (FOnGetColoring) FOnGetColoring(this, State, coloring);
  return coloring;
}

UINT TsButton::TextFlags() {
  UINT flags = 0;
  // A command link always wraps and starts from the top; other buttons expand tabs and centre
  // vertically, on one line unless WordWrap is set.
  if (Style() == TButtonStyle::bsCommandLink)
    flags = DT_WORDBREAK | DT_TOP;
  else
    flags = DT_EXPANDTABS | DT_VCENTER | DT_NOCLIP | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
  const LONG style = HandleAllocated() ? GetWindowLongW(Handle(), GWL_STYLE) : 0;
  // BS_CENTER is BS_LEFT | BS_RIGHT, so the masked style is one of the two sides, the centre, or
  // 0, and 0 falls to DT_CENTER. Without a handle the style reads as 0. A command link always
  // aligns left.
  if ((style & BS_CENTER) == BS_LEFT || Style() == TButtonStyle::bsCommandLink)
    flags |= DT_LEFT;
  else if ((style & BS_CENTER) == BS_RIGHT)
    flags |= DT_RIGHT;
  else
    flags |= DT_CENTER;
  // Right-to-left conversion happens before the library's alpha flag is added.
  flags = DrawTextBiDiModeFlags(flags);
  if (FCommonData.TranspMode() == tmAlpha) flags |= acAlphaTextFlag;
  return flags;
}

TSize TsButton::GlyphSize() {
  const int32_t ppi = FCommonData.CurrentPPI();
  // The elevation shield takes precedence over the image list. It is 16 pixels at 96 PPI, so 144
  // PPI gives 24×24.
  if (ElevationRequired()) return {16 * ppi / 96, 16 * ppi / 96};
  const TCustomImageList* list = GetImages();
  if (!list || !list->IsValidIndex(ImageIndex())) return {};
  return list->SizeAt(ppi);
}

TacButtonGeometry TsButton::Geometry(int32_t State) {
  TacButtonGeometry geometry;
  geometry.Width = Width();
  geometry.Height = Height();
  geometry.PPI = FCommonData.CurrentPPI();
  geometry.ContentMargin = FContentMargin;
  geometry.ImageMargins = ImageMargins();
  geometry.Alignment = ImageAlignment();
  geometry.Glyph = GlyphSize();
  geometry.CommandLink = Style() == TButtonStyle::bsCommandLink;
  geometry.Split = Style() == TButtonStyle::bsSplitButton;
  geometry.RightToLeft = UseRightToLeftAlignment();
  // Only the pressed state shifts content, when either the section or the manager's button options
  // ask for it.
  if (State == 2) {
    TsSkinManager* manager = FCommonData.GetSkinManager();
    const TsGeneralData* section = FCommonData.Section();
    geometry.Shifted =
        (section && section->ShiftOnClick) || (manager && manager->ButtonsOptions().ShiftContentOnClick);
  }
  return geometry;
}

TRect TsButton::CaptionRect(TCanvas& Canvas, int32_t State, UINT Flags) {
  const TacButtonGeometry geometry = Geometry(State);
  const TRect area = CaptionArea(geometry);
  RECT measured{area.Left, area.Top, area.Right, area.Bottom};
  // Measuring inside the caption area lets its width bound wrapping. The library's alpha flag is
  // removed before the text is measured.
  Canvas.DrawText(Caption(), measured, (Flags & ~acAlphaTextFlag) | DT_CALCRECT);
  // DT_LEFT is 0, so a left-aligned flag set yields 0 here, and PlaceCaption reads that as
  // DT_LEFT.
  const UINT horizontal = Flags & (DT_CENTER | DT_RIGHT);
  return PlaceCaption(geometry, {measured.right - measured.left, measured.bottom - measured.top}, horizontal);
}

void TsButton::PaintGlyph(TacWorkBitmap& Cache, int32_t State) {
  const TRect rect = GlyphRect(Geometry(State));
  // A zero-width rect means there is no glyph to paint.
  if (rect.Width() <= 0) return;
  if (ElevationRequired()) {
    if (HICON shield = LoadIconW(nullptr, IDI_SHIELD)) {
      // GdiFlush completes any batched GDI work before the icon is drawn into the cache through
      // its DC.
      GdiFlush();
      DrawIconEx(WorkBitmapDC(Cache), rect.Left, rect.Top, shield, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
    }
    return;
  }
  if (const TCustomImageList* list = GetImages())
    list->Draw(Cache, {rect.Left, rect.Top}, CurrentImageIndex(State), FCommonData.CurrentPPI());
}

void TsButton::PaintFocusRect(TCanvas& Canvas, TRect Caption) {
  const TsGeneralData* section = FCommonData.Section();
  if (!section || !Focused() || !Enabled() || Caption.Width() <= 0 || !FShowFocus || FocusCueHidden(this)) return;
  // The rect grows by FocusMargin plus one pixel sideways, and is held 3 pixels inside the top and
  // bottom. For example, with height 30, caption 8..22 and margin 2, it runs 6..24.
  RECT focus{Caption.Left - FFocusMargin - 1, std::max<LONG>(Caption.Top - FFocusMargin, 3),
             Caption.Right + FFocusMargin + 1, std::min<LONG>(Caption.Bottom + FFocusMargin, Height() - 3)};
  // The focus colour comes from the pressed props when the section has 3 or more states, otherwise
  // from the highest state it has.
  const int32_t focusState = std::min(section->States, 2);
  SetTextColor(Canvas.Handle(),
               ColorToRGB(section->Props[static_cast<size_t>(PropsState(*section, focusState))].FontColor.Color));
  DrawFocusRect(Canvas.Handle(), &focus);
}

void TsButton::PaintCommandLinkHint(TCanvas& Canvas, TacWorkBitmap& Cache, TRect Title, int32_t Painted) {
  if (CommandLinkHint().empty()) return;
  const TRect area = CaptionArea(Geometry(CurrentState()));
  // The hint sits one glyph gap below the title and ends at the content margin above the bottom.
  // If nothing is left, nothing is drawn.
  TRect rect{area.Left, Title.Bottom + GlyphGap(FCommonData.CurrentPPI()), area.Right, Height() - FContentMargin};
  if (rect.Height() <= 0) return;
  Canvas.Font().Assign(FCustomCommandLinkFont ? FCommandLinkFont : Font());
  UINT flags = DrawTextBiDiModeFlags(DT_WORDBREAK | DT_TOP | DT_LEFT);
  if (FCommonData.TranspMode() == tmAlpha) flags |= acAlphaTextFlag;
  // A custom font is drawn in its own colour; otherwise WriteControlText supplies the skin's
  // colours.
  if (FCustomCommandLinkFont) {
    DrawCanvasText(Canvas, CommandLinkHint(), rect, Cache, flags);
    return;
  }
  WriteControlText(Canvas, CommandLinkHint(), true, false, Painted, FCommonData, flags, rect);
}

void TsButton::PaintCaption(TacWorkBitmap& Cache, int32_t State, int32_t Painted, const TacColoring& Coloring) {
  TacCacheCanvas canvas(Cache, Font());
  const bool commandLink = Style() == TButtonStyle::bsCommandLink;
  if (commandLink) {
    // The title is bold and two points larger than the button's font.
    canvas.Canvas().Font().SetSize(Font().Size() + 2);
    TFontStyles bold = Font().Style();
    canvas.Canvas().Font().SetStyle(bold.Include(TFontStyle::fsBold));
  }
  const UINT flags = TextFlags();
  // Measured with its access keys, which take no room.
  const TRect rect = CaptionRect(canvas.Canvas(), State, flags);
  // With access keys hidden, the ampersands are removed and DT_NOPREFIX is added, so none of the
  // remaining text is read as a key marker.
  const bool keysHidden = AccelCueHidden(this);
  const std::string caption = keysHidden ? WithoutAccessKeys(Caption()) : Caption();
  const UINT textFlags = keysHidden ? flags | DT_NOPREFIX : flags;
  if (!caption.empty()) {
    // A text colour from Coloring replaces the skin's colours for the caption.
    if (Coloring.ColorText != clNone) {
      canvas.Canvas().Font().SetColor(Coloring.ColorText);
      DrawCanvasText(canvas.Canvas(), caption, rect, Cache, textFlags);
    } else {
      WriteControlText(canvas.Canvas(), caption, true, false, Painted, FCommonData, textFlags, rect);
    }
  }
  // An empty caption passes an empty rect, which PaintFocusRect rejects.
  PaintFocusRect(canvas.Canvas(), caption.empty() ? TRect{} : rect);
  if (commandLink) PaintCommandLinkHint(canvas.Canvas(), Cache, rect, Painted);
}

void TsButton::PaintDropDownArea(TacWorkBitmap& Cache, int32_t Painted) {
  const TsGeneralData* section = FCommonData.Section();
  const TRect area = DropDownRect(Geometry(CurrentState()));
  if (!section || area.Width() <= 0) return;
  // The colour comes from the section's hot props whenever the painted state is not 0, otherwise
  // from the normal props.
  const int32_t colorState = PropsState(*section, Painted != 0 ? 1 : 0);
  const TColor color = ColorToRGB(section->Props[static_cast<size_t>(colorState)].FontColor.Color);
  // A one-pixel divider runs just inside the area's left edge, from 4 pixels below the top to 4
  // above the bottom.
  FillPixels(Cache, {area.Left + 1, 4, area.Left + 2, Height() - 4}, color, 255);
  // The arrow's colour gets a full top byte.
  DrawArrow(Cache, color | static_cast<TColor>(0xFF000000), area, FCommonData.CurrentPPI(), adDown);
}

bool TsButton::PrepareCache() {
  TacWorkBitmap& cache = *FCommonData.CacheBmp();
  // Without a skin index there is no background. The button is then marked updating, the cache is
  // left untouched, and the result is false.
  const std::optional<TacParentBG> background =
      FCommonData.SkinIndex() >= 0 ? BackgroundUnder(this) : std::optional<TacParentBG>{};
  if (!background) {
    FCommonData.SetUpdating(true);
    return false;
  }
  cache.EnsureSize(Width(), Height());
  const int32_t state = CurrentState();
  const int32_t painted = PaintedState();
  const TacColoring coloring = Coloring(state);
  const TColor tone = FCommonData.ColorTone();
  // The tone is set without notice only while the section is painted, then restored, so a
  // background from Coloring does not stay on the button.
  if (coloring.ColorBG != clNone) FCommonData.SetColorToneQuietly(coloring.ColorBG);
  // The paint order is section, glyph, caption, drop-down area and mouse light, with the disabled
  // look laid over all of them last.
  PaintControlSection(&FCommonData, *background, true, &cache, {0, 0}, cache.BoundsRect(), painted);
  FCommonData.SetColorToneQuietly(tone);
  PaintGlyph(cache, state);
  PaintCaption(cache, state, painted, coloring);
  if (Style() == TButtonStyle::bsSplitButton) PaintDropDownArea(cache, painted);
  PaintMouseLight(FCommonData, cache, painted);
  if (!Enabled()) ApplyDisabledLook(cache, FDisabledKind, ParentColorOf(Parent()), {0, 0}, *background);
  FCommonData.MarkCacheValid();
  return true;
}

bool BorderCornerIsTransparent(const TsMaskData& Mask, int32_t Width, int32_t Height, POINT Point) {
  if (!Mask.Bmp || Mask.Bmp->Empty()) return false;
  const bool left = Point.x < Mask.WL;
  const bool right = Point.x >= Width - Mask.WR;
  const bool top = Point.y < Mask.WT;
  const bool bottom = Point.y >= Height - Mask.WB;
  // The point counts only inside a corner, meaning both a horizontal and a vertical border band.
  if (!(left || right) || !(top || bottom)) return false;
  // Right and bottom positions are measured from the mask's far edges. For example, with width
  // 100, a mask 40 wide and x = 98, the mask x is 40 - 2 = 38. The 64-bit arithmetic keeps the
  // subtraction from overflowing.
  const int64_t x = left ? Point.x : static_cast<int64_t>(Mask.Bmp->Width()) - (static_cast<int64_t>(Width) - Point.x);
  const int64_t y = top ? Point.y : static_cast<int64_t>(Mask.Bmp->Height()) - (static_cast<int64_t>(Height) - Point.y);
  if (x < 0 || y < 0 || x >= Mask.Bmp->Width() || y >= Mask.Bmp->Height()) return false;
  const TacPixel pixel = Mask.Bmp->Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
  // With bit 1 of Cfg set, the key pixel marks transparency; otherwise a zero top byte does.
  return (Mask.Cfg & 1) ? pixel == KeyPixel : (pixel >> 24) == 0;
}

bool TsButton::CornerIsTransparent(POINT Point) {
  const TsGeneralData* section = FCommonData.Section();
  TacSkinData* skin = FCommonData.GetCommonSkinData();
  // A missing section, skin data or border mask means no corner is transparent.
  const TsMaskData* border = section && skin ? skin->Mask(section->BorderIndex) : nullptr;
  return border && BorderCornerIsTransparent(*border, Width(), Height(), Point);
}

void TsButton::PaintTo(HDC DC) {
  RECT clip{};
  if (GetClipBox(DC, &clip) == ERROR) return;
  // A paint after a partly clipped one rebuilds the cache. The current clip then decides the flag
  // for this paint.
  if (FCommonData.HalfVisible()) FCommonData.MarkCacheDirty();
  FCommonData.SetHalfVisible(clip.right - clip.left < Width() || clip.bottom - clip.top < Height());
  // A pulse frame takes precedence over a fade frame, and a fade frame over the cache.
  if (const TacWorkBitmap* pulse = PulseFrame(FCommonData)) {
    GdiFlush();
    BitBlt(DC, 0, 0, pulse->Width(), pulse->Height(), WorkBitmapDC(*pulse), 0, 0, SRCCOPY);
    return;
  }
  if (FCommonData.IsAnimating()) {
    const TacWorkBitmap& frame = *FCommonData.AnimTimer()->BmpOut;
    GdiFlush();
    BitBlt(DC, 0, 0, frame.Width(), frame.Height(), WorkBitmapDC(frame), 0, 0, SRCCOPY);
    return;
  }
  // If the cache needs rebuilding but cannot be built, nothing is copied.
  if (FCommonData.BGChanged() && !PrepareCache()) return;
  const TacWorkBitmap& cache = *FCommonData.CacheBmp();
  GdiFlush();
  BitBlt(DC, 0, 0, cache.Width(), cache.Height(), WorkBitmapDC(cache), 0, 0, SRCCOPY);
}

void TsButton::Repaint() {
  // The cache is marked dirty first, so the forced redraw rebuilds it at once.
  FCommonData.MarkCacheDirty();
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool TsButton::Animates(TacAnimatEvent Event) {
  return AnimationAllowed(Event, FAnimatEvents, FCommonData.GetSkinManager());
}

bool TsButton::ClickCircleWanted() {
  TsSkinManager* manager = FCommonData.GetSkinManager();
  if (!manager || !manager->AnimationsAllowed()) return false;
  const TacBtnEffects& buttons = manager->AnimEffects().Buttons;
  // A click circle is wanted only when the manager allows animations and its click effect is a
  // circle or a circle with a wave.
  return buttons.Events.Contains(TacBtnEvent::beClick) &&
         (buttons.ClickEffect == TacClickEffect::ceCircle || buttons.ClickEffect == TacClickEffect::ceCircleAndWave);
}

// The light follows the pointer while the lighting event animates; during a
// fade it goes into the image the fade moves toward.
void TsButton::UpdateLight() {
  if (!LightAllowed(FCommonData) || !Animates(TacAnimatEvent::aeLighting)) {
    // A light that was never on needs no clearing.
    if (!FCommonData.DoLighting()) return;
    ClearLight(FCommonData);
    if (FCommonData.IsAnimating())
      RetargetFade();
    else
      Repaint();
    return;
  }
  FCommonData.SetDoLighting(true);
  if (FCommonData.IsAnimating())
    RetargetFade();
  else if (!MoveLightInCache(FCommonData, PaintedState()))
    Repaint();
}

void TsButton::MouseEnterLeave(bool Entering) {
  if (Entering) {
    // Entering drops the light mask; leaving wipes the light from the image.
    FCommonData.FreeLightMask();
  } else {
    ClearLight(FCommonData);
  }
  FCommonData.MarkCacheValid();
  FCommonData.SetMouseAbove(Entering);
  // Entering fades toward hot and leaving toward normal, each with its own animation event switch.
  ChangeState(&FCommonData, Entering ? 1 : 0, FadeStep, Entering, false,
              Animates(Entering ? TacAnimatEvent::aeMouseEnter : TacAnimatEvent::aeMouseLeave));
}

void TsButton::Press() {
  FCommonData.MarkCacheValid();
  // A wanted click circle replaces the press fade.
  if (ClickCircleWanted())
    ChangeState(&FCommonData, 2, ClickCircleStep, false, false, true);
  else
    ChangeState(&FCommonData, 2, FadeStep, false, true, Animates(TacAnimatEvent::aeMouseDown));
}

void TsButton::Release(TMessage& Message) {
  // The mouse-click mark is cleared before the base handler runs, so CurrentState no longer ties
  // the push to the pointer.
  FMouseClicked = false;
  TacThreadedTimer* timer = FCommonData.AnimTimer();
  const bool circle = timer && timer->ThreadType == ttClickCircle && FCommonData.IsAnimating();
  if (!circle && FCommonData.IsAnimating()) {
    // A quick click still shows the pressed image for a moment before the fade to hot.
    FCommonData.StopAnimation();
    FCommonData.MarkCacheDirty();
    if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Sleep(30);
  }
  // The base handler handles the button-up, and Click may run inside it.
  TButton::WndProc(Message);
  FCommonData.SetUpdating(false);
  // The window may be gone once the base handler returns.
  if (!HandleAllocated()) return;
  // A click circle that handles its own release ends the work here.
  if (circle && ReleaseClickCircle(&FCommonData)) return;
  // A release over an enabled button fades to hot; otherwise any fade stops and the button
  // repaints at rest.
  if (Enabled() && FCommonData.MouseAbove()) {
    ChangeState(&FCommonData, 1, FadeStep, true, true, Animates(TacAnimatEvent::aeMouseUp));
    return;
  }
  FCommonData.StopAnimation();
  Repaint();
}

bool TsButton::InDropDownArea(POINT Point) {
  const TRect area = DropDownRect(Geometry(CurrentState()));
  // The rect is half-open, and the empty rect of a non-split button never contains a point.
  return Point.x >= area.Left && Point.x < area.Right && Point.y >= area.Top && Point.y < area.Bottom;
}

void TsButton::DropDown() {
  // While the menu is open, CurrentState reports the button as pressed.
  FDroppedDown = true;
  Repaint();
  // The menu drops from the button's bottom-left corner, in screen coordinates.
  const POINT below = ClientToScreen({0, Height()});
  FCommonData.HookPopupMenu(*DropDownMenu());
  DropDownMenu()->SetPopupComponent(this);
  // The chosen item's handler may free the button.
  TComponentWatch self;
  self.Watch(this);
  DropDownMenu()->Popup(below.x, below.y);
  // The watch's target is cleared if the button was freed, and then no member may be touched.
  if (!self.Target()) return;
  FDroppedDown = false;
  Repaint();
}

void TsButton::RetargetFade() {
  FCommonData.MarkCacheDirty();
  // The new image becomes the fade's target, so a running fade heads toward it. If the cache
  // cannot be built, the old target stays.
  if (PrepareCache()) {
    TacThreadedTimer& timer = *FCommonData.AnimTimer();
    TacThreadedTimer::CopyFrom(timer.BmpTo, *FCommonData.CacheBmp(), FCommonData.CacheBmp()->BoundsRect());
  }
}

void TsButton::Click() {
  TsSkinManager* manager = FCommonData.GetSkinManager();
  const TacClickEffect effect = manager ? manager->AnimEffects().Buttons.ClickEffect : TacClickEffect::ceNone;
  if (manager && HandleAllocated() && FCommonData.Skinned() && Animates(TacAnimatEvent::aeClick) &&
      (effect == TacClickEffect::ceWaveOut || effect == TacClickEffect::ceCircleAndWave)) {
    RECT bounds{};
    GetWindowRect(Handle(), &bounds);
    TacRippleParams wave;
    // The wave is centred on the window in screen coordinates. It grows from half the larger side
    // to 12 more pixels at 96 PPI; for example, 100×30 gives 50 to 62.
    wave.Center = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    wave.RadiusStart = std::max(bounds.right - bounds.left, bounds.bottom - bounds.top) / 2;
    wave.RadiusFinish = wave.RadiusStart + 12 * FCommonData.CurrentPPI() / 96;
    wave.Color = FCommonData.TextColor(1, false);
    wave.OwnerWnd = GetAncestor(Handle(), GA_ROOT);
    FCommonData.SetCircleID(ShowRipple(wave, &FCommonData));
  }
  // The base Click runs whether or not a wave was shown.
  TButton::Click();
}

bool TsButton::HandleSkinCommand(TMessage& Message) {
  // Returning true means the command was handled. SK_PREPARE_CACHE answers 0 on success and 1 on
  // failure.
  switch (SkinCommandOf(Message.WParam)) {
    case SK_SKIN_REMOVED: return SkinRemovedBy(SkinCommandManager(Message), Message);
    case SK_REFRESH: return Refresh(Message);
    case SK_GET_DEFAULT_INDEX: return AnswerWith(Message, DefaultIndexAnswer());
    case SK_PREPARE_CACHE: return AnswerWith(Message, PrepareCache() ? 0 : 1);
    case SK_GET_COLORING: return AnswerColoring(Message);
    case SK_IS_SKINNED: FCommonData.CommonSkinCommand(Message); return AnswerWith(Message, 1);
    case SK_GET_DEFAULT_KIND: return AnswerWith(Message, 2);
    case SK_END_PARENT_UPDATE: return ParentUpdateEnded(Message);
    default: return FCommonData.CommonSkinCommand(Message);
  }
}

bool TsButton::SkinRemovedBy(const TsSkinManager* Manager, TMessage& Message) {
  // Another manager's removal, or one that arrives while the button is being destroyed, is still
  // reported as handled, so the base handler never sees it.
  if (Manager != FCommonData.GetSkinManager() || ComponentState().Contains(TComponentStateItem::csDestroying))
    return true;
  FCommonData.CommonSkinCommand(Message);
  Repaint();
  return true;
}

// The corners' region belongs to the old section.
bool TsButton::Refresh(TMessage& Message) {
  if (!FCommonData.RefreshApplies(Message)) return true;
  // The region is cleared before the common handling.
  if (HandleAllocated()) SetWindowRgn(Handle(), nullptr, FALSE);
  FCommonData.CommonSkinCommand(Message);
  // The common handling has repainted a button whose image it could paint.
  if (!FCommonData.HasSkinState(csPrinting) && FCommonData.BGChanged()) Repaint();
  return true;
}

LRESULT TsButton::DefaultIndexAnswer() const {
  TsSkinManager* manager = FCommonData.GetSkinManager();
  // The index is offset by one, so an answer of 0 is left for having no manager.
  return manager ? manager->GetSkinIndex("BUTTON") + 1 : 0;
}

bool TsButton::AnswerColoring(TMessage& Message) {
  // A missing record still counts as handled, with the result left as it was.
  if (TacColoring* coloring = SkinCommandRecord<SK_GET_COLORING>(Message)) {
    *coloring = Coloring(CurrentState());
    Message.Result = 1;
  }
  return true;
}

bool TsButton::ParentUpdateEnded(TMessage& Message) {
  // The command is passed on unless the button is still updating and CheckUpdating(true) returns
  // false; in that case the button repaints itself.
  if (!FCommonData.Updating() || FCommonData.CheckUpdating(true)) return FCommonData.CommonSkinCommand(Message);
  Repaint();
  return true;
}

void TsButton::WndProc(TMessage& Message) {
  // The common handler has seen a skin command by now; a second hand-off
  // would pass SK_PPI_CHANGED on to the children twice.
  if (Message.Msg == SM_SKINCOMMAND) {
    if (!HandleSkinCommand(Message)) TButton::WndProc(Message);
    return;
  }
  // The skinned and unskinned handlers see each message before the common handler and the base
  // class.
  if (FCommonData.Skinned() ? HandleSkinnedMessage(Message) : HandleUnskinnedMessage(Message)) return;
  if (Message.Msg == WM_MOUSEMOVE) {
    // The framework tells the button of the pointer's entering while it
    // handles the move, so the light follows the very first move.
    TButton::WndProc(Message);
    FCommonData.CommonMessage(Message);
    return;
  }
  // A message the common handler takes never reaches the base class.
  if (FCommonData.CommonMessage(Message)) return;
  TButton::WndProc(Message);
}

bool TsButton::HandleUnskinnedMessage(TMessage& Message) {
  switch (Message.Msg) {
    // The button is always owner-drawn, so without a skin it must still draw itself.
    case CN_DRAWITEM: DrawUnskinned(LParamPointer<const DRAWITEMSTRUCT>(Message)); return AnswerWith(Message, 1);
    case WM_LBUTTONDOWN:
    // A press outside the drop-down area returns false, so the normal handling goes on.
    case WM_LBUTTONDBLCLK: return DropDownUnskinned(MousePoint(Message));
    default: return false;
  }
}

// The framework look, for a button without a skin.
void TsButton::DrawUnskinned(const DRAWITEMSTRUCT* Item) {
  // ODS_SELECTED marks the pushed look. The caption is centred on one line, shifted one pixel when
  // pushed, and the focus rect sits 4 pixels inside it.
  if (!Item) return;
  RECT rect = Item->rcItem;
  const bool pushed = (Item->itemState & ODS_SELECTED) != 0;
  DrawFrameControl(Item->hDC, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  TCanvas canvas;
  canvas.SetHandle(Item->hDC);
  const TColor textColor = Enabled() ? Font().Color() : clGrayText;
  canvas.Font().Assign(Font());
  canvas.Font().SetColor(textColor);
  canvas.Brush.Style = TBrushStyle::bsClear;
  if (Style() == TButtonStyle::bsSplitButton) {
    const TRect area = DropDownRect(Geometry(CurrentState()));
    PaintUnskinnedDropDownArea(Item->hDC, area, textColor);
    // The caption is kept clear of the drop-down area.
    rect.right = std::min(rect.right, static_cast<LONG>(area.Left));
  }
  if (pushed) OffsetRect(&rect, 1, 1);
  canvas.DrawText(Caption(), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (Item->itemState & ODS_FOCUS) {
    InflateRect(&rect, -4, -4);
    DrawFocusRect(Item->hDC, &rect);
  }
  // The DC is detached so that the canvas does not keep a DC owned by the system.
  canvas.SetHandle(nullptr);
}

// The skinned look's line and arrow, in the caption's colour.
void TsButton::PaintUnskinnedDropDownArea(HDC DC, const TRect& Area, TColor Color) {
  if (Area.Width() <= 0) return;
  // The brush is owned by the scope and released when it ends. The line has the same geometry as
  // in the skinned look.
  const TacScopedBrush brush(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color))));
  const RECT line{Area.Left + 1, 4, Area.Left + 2, Height() - 4};
  FillRect(DC, &line, brush.Get());
  DrawArrowOnCanvas(DC, Color, Area, FCommonData.CurrentPPI(), adDown);
}

// Without a skin the split button still drops its menu down.
bool TsButton::DropDownUnskinned(POINT Point) {
  // A disabled button, one without a menu, or a point outside the area leaves the message to the
  // normal handling.
  if (!Enabled() || !DropDownMenu() || !InDropDownArea(Point)) return false;
  DropDown();
  return true;
}
