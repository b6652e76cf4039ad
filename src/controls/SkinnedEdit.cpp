// The skinned single-line field: unfocused, its whole window is the cached image with the text in
// the skin's colours; focused, the system paints the text area and the skin only the frame.
#include "controls/SkinnedEdit.h"

#include <algorithm>

#include "base/StrUtils.h"
#include "base/WinHandles.h"
#include "controls/CacheCanvas.h"
#include "controls/SkinnedLabel.h"
#include "core/ControlPaint.h"
#include "core/ParentBackground.h"
#include "core/PulseTimer.h"
#include "core/SkinText.h"
#include "core/StateFade.h"
#include "framework/ImageList.h"
#include "framework/MessageParams.h"
#include "graphics/AlphaOps.h"
#include "graphics/PixelFill.h"
#include "manager/PaintSuspension.h"
#include "manager/SkinManager.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

// Builds the class record once, on first call, under the name "TsEdit" with TEdit as its base, a
// factory that makes a TsEdit for an owner, and the properties that stored definitions read and
// write.
const TClassInfo& TsEdit::StaticClassInfo() {
  static const TClassInfo info("TsEdit", &TEdit::StaticClassInfo(),
                               [](TComponent* owner) -> TComponent* { return new TsEdit(owner); },
                               [](TClassInfo& c) {
                                 c.Object<TsEdit, TsCtrlSkinData>("SkinData", &TsEdit::SkinData);
                                 // The disabled kind is stored as a set of items and goes through
                                 // SetDisabledKindItems, with kDisabledKindIdents as the names.
                                 c.Set<TsEdit, TsDisabledKindItem>("DisabledKind", &TsEdit::SetDisabledKindItems,
                                                                   kDisabledKindIdents);
                                 c.Object<TsEdit, TacPadding>("Padding", &TsEdit::Padding);
                                 c.Object<TsEdit, TacAddedGlyph>("AddedGlyph", &TsEdit::AddedGlyph);
                                 c.Object<TsEdit, TsBoundLabel>("BoundLabel", &TsEdit::BoundLabel);
                                 c.Enum<TsEdit, TVerticalAlignment>("VerticalAlignment", &TsEdit::SetVerticalAlignment,
                                                                    kVerticalAlignmentIdents);
                                 c.Boolean<TsEdit>("LabelFromTextHint", &TsEdit::SetLabelFromTextHint);
                               });
  return info;
}

// Changes to the padding or the added glyph alter the space inside the frame, so each one reaches
// FrameChanged.
TsEdit::TsEdit(TComponent* Owner)
    : TEdit(Owner),
      FCommonData(this, true, ckEdit),
      FPadding([this] { FrameChanged(); }),
      FAddedGlyph([this] { FrameChanged(); }),
      FBoundLabel(this) {
  FCommonData.SetFadeSparesFocusedClient(true);
  // Bound from the start, as a control made in code is never told Loaded.
  FCommonData.Loaded(true);
}

TsEdit::~TsEdit() {
  FBoundLabel.Release();
  Destroying();
}

// When the bound label or the glyph's image list is removed, the reference to it is dropped so
// that nothing points at a component that is gone.
void TsEdit::Notification(TComponent* Component, TOperation Operation) {
  TEdit::Notification(Component, Operation);
  if (Operation != TOperation::opRemove) return;
  if (Component == FBoundLabel.Label()) FBoundLabel.Forget();
  if (Component == FAddedGlyph.Images()) FAddedGlyph.SetImages(nullptr);
}

// SWP_FRAMECHANGED makes the system measure the non-client area again without moving or sizing the
// window. The cache is marked dirty first so the next paint rebuilds it with the new text
// rectangle.
void TsEdit::FrameChanged() {
  FCommonData.MarkCacheDirty();
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  FCommonData.Invalidate(false);
}

// Setting the same value again does not recompute the frame.
void TsEdit::SetVerticalAlignment(TVerticalAlignment Value) {
  if (Value == FVerticalAlignment) return;
  FVerticalAlignment = Value;
  FrameChanged();
}

// Padding is given at 96 ppi and is scaled, so a padding of 4 at 144 ppi becomes 6. While loading,
// no padding is added. Any other alignment than top spreads the free height, which is the height
// less both frame strips, the scaled top and bottom padding and one "Wg" line, never below 0. With
// Height 30, frame 2, no padding and a 16-pixel line, free is 10: centred gives 5 and 5, bottom
// gives 10 on top. An odd 11 centred gives 5 on top and 6 below.
TRect TsEdit::AddedPadding() {
  if (ComponentState().Contains(TComponentStateItem::csLoading)) return {};
  const int32_t ppi = FCommonData.CurrentPPI();
  TRect added{FPadding.Left() * ppi / 96, FPadding.Top() * ppi / 96, FPadding.Right() * ppi / 96,
              FPadding.Bottom() * ppi / 96};
  if (FVerticalAlignment == TVerticalAlignment::taAlignTop) return added;
  const int32_t w = FrameWidth();
  const int32_t line = MeasureText(Font().Handle(), "Wg", DT_SINGLELINE).cy;
  const int32_t free = std::max(Height() - 2 * w - added.Top - added.Bottom - line, 0);
  if (FVerticalAlignment == TVerticalAlignment::taAlignBottom) {
    added.Top += free;
  } else {
    added.Top += free / 2;
    added.Bottom += free - free / 2;
  }
  return added;
}

// Returns 0 without an image. Otherwise it is the image width at the current PPI, plus half the
// skin's spacing when skinned.
int32_t TsEdit::AddedGlyphWidth() {
  if (!FAddedGlyph.HasImage()) return 0;
  const TacSkinData* skin = FCommonData.Skinned() ? FCommonData.GetCommonSkinData() : nullptr;
  return FAddedGlyph.Images()->SizeAt(FCommonData.CurrentPPI()).cx + (skin ? skin->Spacing / 2 : 0);
}

// The glyph sits just inside the frame, one pixel further in for a single border. It is mirrored
// to the right edge under right-to-left, and centred vertically.
void TsEdit::PaintAddedGlyph(TacWorkBitmap& Cache) {
  if (!FAddedGlyph.HasImage()) return;
  const int32_t ppi = FCommonData.CurrentPPI();
  const TSize size = FAddedGlyph.Images()->SizeAt(ppi);
  const int32_t w = FrameWidth() + (BorderStyle() == TBorderStyle::bsSingle ? 1 : 0);
  const int32_t x = UseRightToLeftAlignment() ? Width() - w - size.cx : w;
  FAddedGlyph.Images()->Draw(Cache, {x, (Height() - size.cy) / 2}, FAddedGlyph.ImageIndex(), ppi);
}

// Binds the skin data again once the properties are read, then lets the system recompute the
// frame, because AddedPadding counts nothing while loading.
void TsEdit::Loaded() {
  TEdit::Loaded();
  FCommonData.Loaded(true);
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// No equality check: each call invalidates the image.
void TsEdit::SetDisabledKind(TsDisabledKind Value) {
  FDisabledKind = Value;
  FCommonData.Invalidate(false);
}

bool TsEdit::ShowTextHint() { return Text().empty() && !TextHint().empty(); }

// The rectangle starts inside the frame, one pixel further in at the top and left for a single
// border, and stops one pixel short on the right. The glyph's width comes off the leading side,
// which is the right side under right-to-left. There, without Ctl3D, two more pixels come off the
// left. The added padding is taken off last.
TRect TsEdit::TextRect() {
  const int32_t w = FrameWidth();
  const int32_t single = BorderStyle() == TBorderStyle::bsSingle ? 1 : 0;
  TRect rect{w + single, w + single, Width() - w - 1, Height() - w};
  const int32_t glyph = AddedGlyphWidth();
  if (UseRightToLeftAlignment()) {
    rect.Right -= glyph;
    if (!Ctl3D()) rect.Left += 2;
  } else {
    rect.Left += glyph;
  }
  const TRect added = AddedPadding();
  return {rect.Left + added.Left, rect.Top + added.Top, rect.Right - added.Right, rect.Bottom - added.Bottom};
}

// The mask has one character for each UTF-16 unit of the text, not for each UTF-8 byte.
std::string TsEdit::ShownText() {
  const std::string text = Text();
  if (!PasswordChar()) return text;
  // The black circle stands in for the classic asterisk.
  const wchar_t shown = PasswordChar() == L'*' ? L'\u25CF' : PasswordChar();
  return WideToUtf8(std::wstring(Utf8ToWide(text).size(), shown));
}

// Unskinned, the cache is the control colour, fully opaque, with the glyph on it. Skinned, it
// needs the parent's background. Without that background it sets updating and returns false, and
// callers then paint nothing. The disabled look covers the section and the text, and the glyph is
// painted after it.
bool TsEdit::PrepareCache() {
  TacWorkBitmap& cache = *FCommonData.CacheBmp();
  cache.EnsureSize(Width(), Height());
  if (!FCommonData.Skinned()) {
    cache.Fill(PixelOfColor(ColorToRGB(Color())) | 0xFF000000u);
    PaintAddedGlyph(cache);
    return true;
  }
  const std::optional<TacParentBG> background = BackgroundUnder(this);
  if (!background) {
    FCommonData.SetUpdating(true);
    return false;
  }
  const int32_t state = FCommonData.CtrlState();
  // A single border paints the whole control section with its frame; otherwise only the section's
  // background is painted.
  if (BorderStyle() == TBorderStyle::bsSingle)
    PaintControlSection(&FCommonData, *background, true, &cache, {0, 0}, cache.BoundsRect(), state);
  else
    PaintSectionBackground(FCommonData.SkinIndex(), *background, state, cache.BoundsRect(), {0, 0}, cache,
                           *FCommonData.GetCommonSkinData(), -1, -1, clFuchsia);
  PaintText();
  if (!Enabled()) ApplyDisabledLook(cache, FDisabledKind, ParentColorOf(Parent()), {0, 0}, *background);
  PaintAddedGlyph(cache);
  FCommonData.MarkCacheValid();
  return true;
}

// Alpha mode widens the rectangle two pixels to the left and marks the text for alpha drawing. A
// focused field shows no hint here; the system paints its client.
void TsEdit::PaintText() {
  TacWorkBitmap& cache = *FCommonData.CacheBmp();
  TacCacheCanvas canvas(cache, Font());
  TRect rect = TextRect();
  const bool alpha = FCommonData.TranspMode() == tmAlpha;
  if (alpha) rect.Left -= 2;
  UINT flags = DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX;
  flags |= Alignment() == TAlignment::taCenter         ? DT_CENTER
           : Alignment() == TAlignment::taRightJustify ? DT_RIGHT
                                                       : DT_LEFT;
  flags = DrawTextBiDiModeFlags(flags);
  if (alpha) flags |= acAlphaTextFlag;
  const int32_t state = FCommonData.CtrlState();
  if (ShowTextHint()) {
    if (Focused()) return;
    // TextColor mixes the text colour with the background already; the alpha mode takes it unmixed.
    canvas.Canvas().Font().SetColor(FCommonData.TextColor(state, alpha));
    DrawCanvasText(canvas.Canvas(), TextHint(), rect, cache, flags);
  } else {
    WriteControlText(canvas.Canvas(), ShownText(), true, false, state, FCommonData, flags, rect);
  }
  // In opaque mode the text area's alpha is forced to 255, so whatever the text drawing did to
  // alpha, that area stays fully opaque.
  if (FCommonData.TranspMode() == tmOpaque) SetAlphaRect(cache, rect, 255, {}, clNone);
}

// The source is the pulse frame if one runs, else the fade's output if a fade runs, else the
// cache. The cache is rebuilt only when neither runs and the background changed. GdiFlush
// completes pending drawing on the bitmap before BitBlt reads it.
void TsEdit::PaintWindowFromCache(HDC DC, bool ClientOnly) {
  const TacWorkBitmap* pulse = PulseFrame(FCommonData);
  const bool fading = !pulse && FCommonData.IsAnimating();
  if (!pulse && !fading && FCommonData.BGChanged() && !PrepareCache()) {
    FCommonData.SetUpdating(true);
    return;
  }
  const TacWorkBitmap& cache = pulse ? *pulse : fading ? *FCommonData.AnimTimer()->BmpOut : *FCommonData.CacheBmp();
  GdiFlush();
  if (ClientOnly) {
    // The client area starts inside the frame.
    const RECT client = ClientRectInWindow();
    const int32_t x = client.left;
    const int32_t y = client.top;
    // The copy is shifted by the client origin, so a DC whose origin is the client corner receives
    // the same pixels as the window.
    BitBlt(DC, 0, 0, cache.Width() - x, cache.Height() - y, WorkBitmapDC(cache), x, y, SRCCOPY);
    return;
  }
  BitBlt(DC, 0, 0, cache.Width(), cache.Height(), WorkBitmapDC(cache), 0, 0, SRCCOPY);
}

// Uses the same rules as PaintWindowFromCache, but on the whole window's DC.
void TsEdit::PaintFrame() {
  if (!HandleAllocated() || FCommonData.CheckUpdating()) return;
  if (!PulseRunning(FCommonData) && !FCommonData.IsAnimating() && FCommonData.BGChanged() && !PrepareCache()) {
    FCommonData.SetUpdating(true);
    return;
  }
  const TacWindowDC dc(Handle(), true);
  const RECT client = ClientRectInWindow();
  // Only the frame strips: the client area is the system's or WM_PAINT's.
  ExcludeClipRect(dc.Get(), client.left, client.top, client.right, client.bottom);
  PaintWindowFromCache(dc.Get(), false);
}

// Invalidates frame and client, erases them and repaints at once instead of waiting for the next
// paint cycle.
void TsEdit::RepaintAll() {
  FCommonData.MarkCacheDirty();
  if (HandleAllocated())
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
}

// An invalid cache gets a full repaint. A valid one still shows the old state and is the starting
// point of the fade toward the new one.
void TsEdit::FocusChanged(bool CacheWasValid) {
  if (!HandleAllocated()) return;
  if (!CacheWasValid) {
    RepaintAll();
    return;
  }
  // The cache still holds the look of the old state: the fade starts from it.
  FCommonData.MarkCacheValid();
  ChangeState(&FCommonData, FCommonData.CtrlState(), FadeStep, false, false, true);
  // Focused, the system paints the client with its caret.
  if (Focused()) InvalidateRect(Handle(), nullptr, TRUE);
}
