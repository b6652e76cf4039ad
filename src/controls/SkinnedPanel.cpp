// The skinned panel: its whole area from a cached image of its section, which also serves its
// children as their background, with its caption, custom colour and an optional side shadow.
#include "controls/SkinnedPanel.h"

#include <algorithm>

#include "controls/CacheCanvas.h"
#include "core/ControlPaint.h"
#include "core/OuterEffects.h"
#include "core/ParentBackground.h"
#include "core/PulseTimer.h"
#include "core/SkinText.h"
#include "framework/MessageParams.h"
#include "graphics/AlphaOps.h"
#include "graphics/PixelFill.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

namespace {

// Factory for the class registry: it builds a control of type T on the given owner. Only TsPanel's
// class info passes one; TsCustomPanel registers none.
template <class T>
TComponent* Make(TComponent* owner) {
  return new T(owner);
}

// Names under which the shadow's Mode and Side are read and written; the Enum registrations in
// TacSideShadow's class info use these tables.
const TIdentTable<TacSideShadowMode> kSideShadowModeIdents{{"ssmNone", TacSideShadowMode::ssmNone},
                                                           {"ssmInternal", TacSideShadowMode::ssmInternal}};
const TIdentTable<TacSide> kSideIdents{
    {"asLeft", asLeft}, {"asTop", asTop}, {"asRight", asRight}, {"asBottom", asBottom}};

// Mixes every pixel of Rect in Bitmap toward black by the ramp's opacity,
// the ramp running from Side inwards.
void DarkenStrip(TacWorkBitmap& Bitmap, const TRect& Rect, TacSide Side, const std::vector<uint8_t>& Ramp) {
  // The ramp's length is the shadow's width in pixels; pixels farther from the side than that are
  // left as they are.
  const int32_t size = static_cast<int32_t>(Ramp.size());
  // Both loops are clipped to the bitmap, so a strip wider than the panel, such as a 9-pixel
  // shadow on a 5-pixel panel, reads and writes no pixel outside it.
  for (int32_t y = std::max(Rect.Top, 0); y < std::min(Rect.Bottom, Bitmap.Height()); ++y)
    for (int32_t x = std::max(Rect.Left, 0); x < std::min(Rect.Right, Bitmap.Width()); ++x) {
      // Distance counts from the shadowed side inwards. For asRight, x = Rect.Right - 1 gives 0,
      // which is the ramp's darkest entry.
      const int32_t distance = Side == asLeft    ? x - Rect.Left
                               : Side == asTop   ? y - Rect.Top
                               : Side == asRight ? Rect.Right - 1 - x
                                                          : Rect.Bottom - 1 - y;
      if (distance < 0 || distance >= size) continue;
      // keep is the share of each colour channel that stays. For example, ramp 48 gives keep 207,
      // so a channel of 200 becomes 200 * 207 / 255 = 162.
      const uint32_t keep = 255u - Ramp[static_cast<size_t>(distance)];
      const TacPixel p = Bitmap.Pixel(x, y);
      // The alpha byte is kept as it is; only the three colour bytes are scaled.
      Bitmap.SetPixel(x, y, (p & 0xFF000000u) | (((p >> 16 & 0xFFu) * keep / 255u) << 16) |
                                (((p >> 8 & 0xFFu) * keep / 255u) << 8) | ((p & 0xFFu) * keep / 255u));
    }
}

}  // namespace

// Side shadow

const TClassInfo& TacSideShadow::StaticClassInfo() {
  // Each property is registered with its setter, so a loaded value goes through the same clamping
  // and Changed call as one set in code.
  static const TClassInfo info("TacSideShadow", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Enum<TacSideShadow, TacSideShadowMode>("Mode", &TacSideShadow::SetMode, kSideShadowModeIdents);
    c.Enum<TacSideShadow, TacSide>("Side", &TacSideShadow::SetSide, kSideIdents);
    c.Integer<TacSideShadow>("ShadowSize", &TacSideShadow::SetShadowSize);
    c.Integer<TacSideShadow>("Blend", &TacSideShadow::SetBlend);
  });
  return info;
}

// Each setter ends in Changed even when the value is the same, so the owner always drops its ramp
// and repaints.
void TacSideShadow::SetMode(TacSideShadowMode Value) {
  FMode = Value;
  Changed();
}

void TacSideShadow::SetSide(TacSide Value) {
  FSide = Value;
  Changed();
}

void TacSideShadow::SetShadowSize(int32_t Value) {
  // Limited to 0..1000. A size of 0 turns the shadow off, because ApplySideShadow returns when the
  // scaled size is not above zero.
  FShadowSize = std::clamp(Value, 0, 1000);
  Changed();
}

void TacSideShadow::SetBlend(int32_t Value) {
  // Blend is the opacity of the ramp's darkest entry, so it is kept within one byte.
  FBlend = std::clamp(Value, 0, 255);
  Changed();
}

void TacSideShadow::Changed() {
  // With no owner, a change only stores the value.
  if (FOwner) FOwner->SideShadowChanged();
}

// Panel

const TClassInfo& TsCustomPanel::StaticClassInfo() {
  // SkinData and SideShadow are registered as objects reached through their getters, so their own
  // properties are read nested under the panel's.
  static const TClassInfo info("TsCustomPanel", &TCustomPanel::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Boolean<TsCustomPanel>("TransparentForMouse", &TsCustomPanel::SetTransparentForMouse);
    c.Object<TsCustomPanel, TsCtrlSkinData>("SkinData", &TsCustomPanel::SkinData);
    c.Object<TsCustomPanel, TacSideShadow>("SideShadow", &TsCustomPanel::SideShadow);
  });
  return info;
}

const TClassInfo& TsPanel::StaticClassInfo() {
  // TsPanel adds no properties; it registers only the factory that lets the registry create it.
  static const TClassInfo info("TsPanel", &TsCustomPanel::StaticClassInfo(), Make<TsPanel>, nullptr);
  return info;
}

// FSideShadow is given this panel, so that its setters reach SideShadowChanged.
TsCustomPanel::TsCustomPanel(TComponent* Owner)
    : TCustomPanel(Owner), FCommonData(this, true, ckPanel), FSideShadow(this) {
  // Bound from the start, as a control made in code is never told Loaded.
  FCommonData.Loaded(true);
}

TsCustomPanel::~TsCustomPanel() { Destroying(); }

void TsCustomPanel::Loaded() {
  TCustomPanel::Loaded();
  // The bevel is recorded after loading, so that WndProc's CM_INVALIDATE check only reacts to
  // later changes of BevelOuter.
  FOldBevel = BevelOuter();
  FCommonData.Loaded(true);
  SetClassBrush(GetSysColorBrush(COLOR_BTNFACE));
}

void TsCustomPanel::CreateParams(TCreateParams& Params) {
  TCustomPanel::CreateParams(Params);
  // A layered window needs its attributes set before it shows, which is why CreateWnd sets full
  // opacity under the same test.
  if (FCommonData.DoForceOpaque()) Params.ExStyle |= WS_EX_LAYERED;
}

void TsCustomPanel::CreateWnd() {
  TCustomPanel::CreateWnd();
  if (FCommonData.DoForceOpaque()) SetLayeredWindowAttributes(Handle(), 0, 255, LWA_ALPHA);
  if (!FCommonData.GlassModeInit())
    Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_INIT_TRANSPARENCY), TransparencyParam(ParentTranspMode(this), 0));
}

// bvRaised and any other value fall through to "PANEL".
const char* TsCustomPanel::DefaultSection() const {
  switch (BevelOuter()) {
    case TBevelCut::bvNone:
      return "TRANSPARENT";
    case TBevelCut::bvLowered:
      return "PANEL_LOW";
    case TBevelCut::bvSpace:
      return "GROUPBOX";
    default:
      return "PANEL";
  }
}

void TsCustomPanel::SideShadowChanged() {
  // The ramp is rebuilt only when its length changes, so without this clear a new Blend at the
  // same size would keep the old opacities.
  FShadowRamp.clear();
  FCommonData.MarkCacheDirty();
  // While loading, the cache is only marked dirty; no child or window is asked to repaint yet.
  if (ComponentState().Contains(TComponentStateItem::csLoading)) return;
  // The children take the panel's image as their background, so they are told to repaint. Children
  // being destroyed are skipped.
  for (size_t i = 0; i < ControlCount(); ++i)
    if (!Controls(i)->ComponentState().Contains(TComponentStateItem::csDestroying))
      SendSkinCommandToControl(Controls(i), SK_REPAINT_IF_MOVED);
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool TsCustomPanel::PrepareCache() {
  TacWorkBitmap& cache = *FCommonData.CacheBmp();
  // No background means the parent's image is not ready yet. The panel then marks itself updating
  // and returns false.
  const std::optional<TacParentBG> background = BackgroundUnder(this);
  if (!background) {
    FCommonData.SetUpdating(true);
    return false;
  }
  // A new DIB section per paint would cost more than the painting.
  cache.EnsureSize(Width(), Height());
  // The order is: section, outer effects, caption, OnPaint, then the side shadow. The shadow comes
  // last, so it darkens the caption and the user's drawing as well.
  PaintControlSection(&FCommonData, *background, true, &cache, {0, 0}, cache.BoundsRect(), 0);
  PaintOuterEffects(this, {0, 0});
  {
    // The canvas is scoped so that it is released before the cache is marked valid and darkened.
    TacCacheCanvas canvas(cache, Font());
    const RECT caption = CaptionRect();
    WriteText({caption.left, caption.top, caption.right, caption.bottom}, canvas.Canvas());
    if (FOnPaint) FOnPaint(this, canvas.Canvas());
  }
  FCommonData.MarkCacheValid();
  ApplySideShadow();
  return true;
}

void TsCustomPanel::WriteText(TRect Rect, TCanvas& Canvas) {
  const std::string caption = Caption();
  if (!ShowCaption() || caption.empty()) return;
  UINT flags = DT_EXPANDTABS | DT_WORDBREAK;
  flags |= Alignment() == TAlignment::taCenter         ? DT_CENTER
           : Alignment() == TAlignment::taRightJustify ? DT_RIGHT
                                                       : DT_LEFT;
  flags = DrawTextBiDiModeFlags(flags);
  if (FCommonData.TranspMode() == tmAlpha) flags |= acAlphaTextFlag;
  // For centre or bottom alignment, the text height is measured first with DT_CALCRECT. For
  // example, a rect 100 high, text 20 high and BorderWidth 2 give Top += 40 + 2 = 42.
  if (VerticalAlignment() != TVerticalAlignment::taAlignTop) {
    RECT measured{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
    Canvas.DrawText(caption, measured, flags | DT_CALCRECT);
    const int32_t height = measured.bottom - measured.top;
    if (VerticalAlignment() == TVerticalAlignment::taVerticalCenter)
      Rect.Top += (Rect.Height() - height) / 2 + BorderWidth();
    else
      Rect.Top = Rect.Bottom - height;
  }
  WriteControlText(Canvas, caption, Enabled(), false, 0, FCommonData, flags, Rect);
  if (FCommonData.TranspMode() == tmOpaque) SetAlphaRect(*FCommonData.CacheBmp(), Rect, 255, {}, clNone);
}

void TsCustomPanel::ApplySideShadow() {
  if (FSideShadow.Mode() != TacSideShadowMode::ssmInternal) return;
  // The size is scaled from 96 PPI. For example, ShadowSize 6 at 144 PPI gives 9 pixels.
  const int32_t size = MulDiv(FSideShadow.ShadowSize(), FCommonData.CurrentPPI(), 96);
  if (size <= 0) return;
  if (FShadowRamp.size() != static_cast<size_t>(size)) {
    FShadowRamp.resize(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i)
      FShadowRamp[static_cast<size_t>(i)] = static_cast<uint8_t>(FSideShadow.Blend() * (size - i) / size);
  }
  const int32_t w = Width();
  const int32_t h = Height();
  // The strip runs the panel's full length along the chosen side and is size pixels deep.
  const TRect strip = FSideShadow.Side() == asLeft  ? TRect{0, 0, size, h}
                      : FSideShadow.Side() == asTop ? TRect{0, 0, w, size}
                      : FSideShadow.Side() == asRight ? TRect{w - size, 0, w, h}
                                                               : TRect{0, h - size, w, h};
  DarkenStrip(*FCommonData.CacheBmp(), strip, FSideShadow.Side(), FShadowRamp);
}

// A panel of its own colour keeps the section's border: the border image
// is painted whole, then the colour is put back inside its strips.
void TsCustomPanel::PaintSectionBorderAround(TColor Color) {
  const TsGeneralData* section = FCommonData.Section();
  const TacSkinData* skin = FCommonData.GetCommonSkinData();
  const TsMaskData* image = section && skin ? skin->Mask(section->BorderIndex) : nullptr;
  // Without a section, a skin or a border mask, the plain fill from PaintCustomColor stays as it
  // is.
  if (!image) return;
  const TsMaskData& border = *image;
  TacWorkBitmap& cache = *FCommonData.CacheBmp();
  const std::optional<TacParentBG> under = BackgroundUnder(this);
  PaintBorderImage(cache, cache.BoundsRect(), under ? *under : TacParentBG{}, true, 0, border, *skin);
  // The inside is the cache less the border widths. On a panel too small for its borders, the rect
  // is empty and nothing is filled.
  const TRect inside{border.WL, border.WT, cache.Width() - border.WR, cache.Height() - border.WB};
  if (inside.Left < inside.Right && inside.Top < inside.Bottom) FillPixels(cache, inside, Color, 255);
}

void TsCustomPanel::PaintCustomColor(HDC DC) {
  // The custom colour path never waits for the parent's image, so any pending wait is cleared
  // first.
  FCommonData.SetUpdating(false);
  TColor color = ColorToRGB(Color());
  // The section's Transparency is a percentage turned into a mix weight toward the parent's
  // colour. For example, 40 gives 40 * 255 / 100 = 102.
  if (const TsGeneralData* section = FCommonData.Section(); section && section->Props[0].Transparency > 0)
    color = MixColors(ParentColorOf(Parent()), color, section->Props[0].Transparency * 255 / 100);
  TacWorkBitmap& cache = *FCommonData.CacheBmp();
  cache.EnsureSize(Width(), Height());
  cache.Fill(PixelOfColor(color) | 0xFF000000u);
  PaintSectionBorderAround(color);
  {
    TacCacheCanvas canvas(cache, Font());
    const RECT caption = CaptionRect();
    WriteText({caption.left, caption.top, caption.right, caption.bottom}, canvas.Canvas());
    if (FOnPaint) FOnPaint(this, canvas.Canvas());
  }
  FCommonData.MarkCacheValid();
  CopyCacheExcludingChildren(this, FCommonData, cache.BoundsRect(), {0, 0}, DC, {0, 0, Width(), Height()});
}

void TsCustomPanel::PaintPanel(HDC DC, bool PassOn) {
  const bool printing = FCommonData.HasSkinState(csPrinting);
  if ((!Showing() && !printing) || !FCommonData.Skinned()) return;
  // This path is taken only with no OnPaint handler and when not printing; otherwise the panel
  // paints from its skinned cache.
  if (FCommonData.CustomColor() && !printing && !FOnPaint) {
    PaintCustomColor(DC);
  } else {
    RECT clip{};
    // An error or an empty clip returns at once, without painting graphic children or telling the
    // children anything.
    const int region = GetClipBox(DC, &clip);
    if (region == ERROR) return;
    if (region == NULLREGION) return;
    // While waiting for the parent, neither branch copies anything, but graphic children are still
    // painted and PassOn still applies.
    const bool deferred = FCommonData.CheckUpdating();
    // A pulse frame, when present, is shown in place of the cache.
    if (const TacWorkBitmap* pulse = deferred ? nullptr : PulseFrame(FCommonData)) {
      CopyImageExcludingChildren(this, FCommonData, *pulse, pulse->BoundsRect(), {0, 0}, DC, {0, 0, Width(), Height()});
    } else if (!deferred) {
      TacWorkBitmap& cache = *FCommonData.CacheBmp();
      // needed is taken before HalfVisible is updated, so a paint that last saw only part of the
      // panel rebuilds the cache this time.
      const bool needed = FCommonData.HalfVisible() || FCommonData.BGChanged() || cache.Empty();
      // For example, with RepaintIfMoved set, a 200x100 panel with a 200x60 clip is marked half
      // visible.
      FCommonData.SetHalfVisible(FCommonData.RepaintIfMoved() &&
                                 (clip.right - clip.left < Width() || clip.bottom - clip.top < Height()));
      // If the rebuild fails while the background is still marked changed, nothing is copied. If
      // it fails with the background not marked changed, the old cache is copied.
      if (needed && !PrepareCache() && FCommonData.BGChanged()) return;
      CopyCacheExcludingChildren(this, FCommonData, cache.BoundsRect(), {0, 0}, DC, {0, 0, Width(), Height()});
    }
  }
  if (!printing) PaintControls(DC);
  if (PassOn) TellChildrenParentReady();
}

void TsCustomPanel::TellChildrenParentReady() {
  for (size_t i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    // Windowed children are checked with Showing, graphic ones with Visible.
    auto* windowed = dynamic_cast<TWinControl*>(child);
    if (windowed ? windowed->Showing() : child->Visible())
      SendSkinCommandToControl(child, SK_END_PARENT_UPDATE);
  }
}

void TsCustomPanel::PaintNow() {
  // RDW_UPDATENOW makes the repaint happen before this call returns.
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TsCustomPanel::Paint() {
  TCustomPanel::Paint();
  // Here OnPaint gets the window's canvas; PrepareCache and PaintCustomColor give it the cache's
  // canvas instead.
  if (FOnPaint) FOnPaint(this, Canvas());
}

// A broadcast stops at a skin-aware panel: its children hear of a skin's
// coming, going or refresh from it.
bool TsCustomPanel::HandleSkinCommand(TMessage& Message) {
  // Only a command from the panel's own skin manager is applied to the panel itself on load and
  // removal.
  const bool ownManager = SkinCommandManager(Message) == FCommonData.GetSkinManager();
  switch (SkinCommandOf(Message.WParam)) {
    case SK_SKIN_LOADED: return SkinLoadedBy(ownManager, Message);
    case SK_SKIN_REMOVED: return SkinRemovedBy(ownManager, Message);
    case SK_REFRESH: return RefreshWithChildren(Message);
    // The common handler still sees the command, but the answer is always 1.
    case SK_IS_SKINNED: FCommonData.CommonSkinCommand(Message); return AnswerWith(Message, 1);
    case SK_GET_DEFAULT_INDEX: return AnswerWith(Message, DefaultIndexAnswer());
    case SK_GET_DEFAULT_KIND: return AnswerWith(Message, 12);
    case SK_END_PARENT_UPDATE: return ParentUpdateEnded();
    case SK_PREPARE_CACHE: return AnswerWith(Message, PrepareCacheByCommand());
    default: return FCommonData.CommonSkinCommand(Message);
  }
}

bool TsCustomPanel::SkinLoadedBy(bool OwnManager, TMessage& Message) {
  if (OwnManager) FCommonData.CommonSkinCommand(Message);
  // Whichever manager sent it, the command is copied on to the children.
  BroadcastCopyToChildren(this, Message);
  return true;
}

bool TsCustomPanel::SkinRemovedBy(bool OwnManager, TMessage& Message) {
  if (OwnManager) {
    FCommonData.CommonSkinCommand(Message);
    Invalidate();
  }
  BroadcastCopyToChildren(this, Message);
  return true;
}

// Painting waits until all the children have taken the new skin, so that
// each is painted once, over the panel's new image.
bool TsCustomPanel::RefreshWithChildren(TMessage& Message) {
  const bool applies = FCommonData.RefreshApplies(Message);
  // Redraw is suspended only for a refresh that applies to a visible window and not during
  // loading.
  const bool redraw = applies && !ComponentState().Contains(TComponentStateItem::csLoading) && HandleAllocated() &&
                      IsWindowVisible(Handle());
  // The panel's own painting is off while the children take the new skin. It is turned back on and
  // the whole tree is redrawn synchronously afterwards.
  if (redraw) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  if (applies) {
    FCommonData.CommonSkinCommand(Message);
    // Whatever the skin, what the system erases of a panel is button face.
    SetClassBrush(GetSysColorBrush(COLOR_BTNFACE));
  }
  BroadcastCopyToChildren(this, Message);
  if (redraw) {
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  return true;
}

LRESULT TsCustomPanel::DefaultIndexAnswer() const {
  TsSkinManager* manager = FCommonData.GetSkinManager();
  // The answer is the section's index plus one, and 0 when there is no manager.
  return manager ? manager->GetSkinIndex(DefaultSection()) + 1 : 0;
}

bool TsCustomPanel::ParentUpdateEnded() {
  // Only a panel that was waiting repaints, and then passes the news on to its own children.
  if (FCommonData.Updating() && !FCommonData.CheckUpdating(true)) {
    PaintNow();
    TellChildrenParentReady();
  }
  return true;
}

// 1: the image is still not made; the panel then waits for its parent.
LRESULT TsCustomPanel::PrepareCacheByCommand() {
  // The cache is rebuilt only when the panel is not waiting and its background has changed. A
  // failed rebuild puts the panel into waiting.
  if (!FCommonData.CheckUpdating() && FCommonData.BGChanged() && !PrepareCache()) FCommonData.SetUpdating(true);
  // ReleaseClickCircle takes a non-zero answer as "not ready" and does not release the circle.
  return FCommonData.BGChanged() ? 1 : 0;
}

void TsCustomPanel::WndProc(TMessage& Message) {
  // The common handler has seen a skin command by now; a second hand-off
  // would pass SK_PPI_CHANGED on to the children twice.
  if (Message.Msg == SM_SKINCOMMAND) {
    if (!HandleSkinCommand(Message)) TCustomPanel::WndProc(Message);
    return;
  }
  if (Message.Msg == WM_NCHITTEST && FTransparentForMouse) {
    // The hit test reports the panel as see-through, so mouse input goes to what lies beneath it.
    Message.Result = HTTRANSPARENT;
    return;
  }
  // A changed bevel changes DefaultSection, so the skin indexes are read again.
  if (Message.Msg == CM_INVALIDATE && BevelOuter() != FOldBevel) {
    FOldBevel = BevelOuter();
    FCommonData.UpdateIndexes();
  }
  if (FCommonData.Skinned()) {
    if (HandleSkinnedMessage(Message)) return;
    // Focus messages skip CommonMessage and go straight to the base class.
    if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS) return TCustomPanel::WndProc(Message);
  }
  if (FCommonData.CommonMessage(Message)) return;
  TCustomPanel::WndProc(Message);
  // The cases below only apply while a skin is in use, after the base class has handled the
  // message.
  if (!FCommonData.Skinned()) return;
  switch (Message.Msg) {
    case WM_SETFONT:
      // A new font only changes the image when there is a caption to draw, so the cache is then
      // rebuilt and painted at once.
      if (!Caption().empty()) {
        FCommonData.MarkCacheDirty();
        PaintNow();
      }
      break;
    case CM_ENABLEDCHANGED:
      FCommonData.Invalidate(false);
      break;
    default:
      break;
  }
}
