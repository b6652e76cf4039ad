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

const TClassInfo& TsEdit::StaticClassInfo() {
  static const TClassInfo info("TsEdit", &TEdit::StaticClassInfo(),
                               [](TComponent* owner) -> TComponent* { return new TsEdit(owner); },
                               [](TClassInfo& c) {
                                 c.Object<TsEdit, TsCtrlSkinData>("SkinData", &TsEdit::SkinData);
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

void TsEdit::Notification(TComponent* Component, TOperation Operation) {
  TEdit::Notification(Component, Operation);
  if (Operation != TOperation::opRemove) return;
  if (Component == FBoundLabel.Label()) FBoundLabel.Forget();
  if (Component == FAddedGlyph.Images()) FAddedGlyph.SetImages(nullptr);
}

void TsEdit::FrameChanged() {
  FCommonData.MarkCacheDirty();
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  FCommonData.Invalidate(false);
}

void TsEdit::SetVerticalAlignment(TVerticalAlignment Value) {
  if (Value == FVerticalAlignment) return;
  FVerticalAlignment = Value;
  FrameChanged();
}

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

int32_t TsEdit::AddedGlyphWidth() {
  if (!FAddedGlyph.HasImage()) return 0;
  const TacSkinData* skin = FCommonData.Skinned() ? FCommonData.GetCommonSkinData() : nullptr;
  return FAddedGlyph.Images()->SizeAt(FCommonData.CurrentPPI()).cx + (skin ? skin->Spacing / 2 : 0);
}

void TsEdit::PaintAddedGlyph(TacWorkBitmap& Cache) {
  if (!FAddedGlyph.HasImage()) return;
  const int32_t ppi = FCommonData.CurrentPPI();
  const TSize size = FAddedGlyph.Images()->SizeAt(ppi);
  const int32_t w = FrameWidth() + (BorderStyle() == TBorderStyle::bsSingle ? 1 : 0);
  const int32_t x = UseRightToLeftAlignment() ? Width() - w - size.cx : w;
  FAddedGlyph.Images()->Draw(Cache, {x, (Height() - size.cy) / 2}, FAddedGlyph.ImageIndex(), ppi);
}

void TsEdit::Loaded() {
  TEdit::Loaded();
  FCommonData.Loaded(true);
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TsEdit::SetDisabledKind(TsDisabledKind Value) {
  FDisabledKind = Value;
  FCommonData.Invalidate(false);
}

bool TsEdit::ShowTextHint() { return Text().empty() && !TextHint().empty(); }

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

std::string TsEdit::ShownText() {
  const std::string text = Text();
  if (!PasswordChar()) return text;
  // The black circle stands in for the classic asterisk.
  const wchar_t shown = PasswordChar() == L'*' ? L'\u25CF' : PasswordChar();
  return WideToUtf8(std::wstring(Utf8ToWide(text).size(), shown));
}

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
  if (FCommonData.TranspMode() == tmOpaque) SetAlphaRect(cache, rect, 255, {}, clNone);
}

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
    BitBlt(DC, 0, 0, cache.Width() - x, cache.Height() - y, WorkBitmapDC(cache), x, y, SRCCOPY);
    return;
  }
  BitBlt(DC, 0, 0, cache.Width(), cache.Height(), WorkBitmapDC(cache), 0, 0, SRCCOPY);
}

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

void TsEdit::RepaintAll() {
  FCommonData.MarkCacheDirty();
  if (HandleAllocated())
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
}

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

bool TsEdit::HandleSkinCommand(TMessage& Message) {
  TsSkinManager* manager = FCommonData.GetSkinManager();
  switch (SkinCommandOf(Message.WParam)) {
    case SK_SKIN_REMOVED:
      FCommonData.CommonSkinCommand(Message);
      if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return true;
    case SK_REFRESH:
      if (!FCommonData.RefreshApplies(Message)) return true;
      FCommonData.CommonSkinCommand(Message);
      // The common handling has repainted an edit whose image it could paint.
      if (HandleAllocated() && IsWindowVisible(Handle()) && FCommonData.BGChanged() && !PaintingSuspended())
        RepaintAll();
      return true;
    case SK_GET_DEFAULT_INDEX:
      Message.Result = manager ? manager->GetSkinIndex("EDIT") + 1 : 0;
      return true;
    case SK_BG_VARIES:
      Message.Result = 0;
      return true;
    case SK_GET_BG_COLOR:
      if (FCommonData.Skinned()) return FCommonData.CommonSkinCommand(Message);
      Message.Result = static_cast<LRESULT>(ColorToRGB(Color()));
      return true;
    case SK_PREPARE_CACHE:
      Message.Result = PrepareCache() ? 0 : 1;
      return true;
    case SK_GET_DEFAULT_KIND:
      Message.Result = 1;
      return true;
    case SK_GET_TEXT_RECT:
      if (RECT* rect = SkinCommandRecord<SK_GET_TEXT_RECT>(Message)) {
        const TRect text = TextRect();
        *rect = {text.Left, text.Top, text.Right, text.Bottom};
        Message.Result = 1;
      }
      return true;
    case SK_PPI_CHANGED:
      FCommonData.CommonSkinCommand(Message);
      FrameChanged();
      FBoundLabel.Follow();
      return true;
    default:
      return FCommonData.CommonSkinCommand(Message);
  }
}

bool TsEdit::HandleSkinnedMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT: {
      if (PaintingSuspended() || FCommonData.CheckUpdating()) {
        ValidateRect(Handle(), nullptr);
        Message.Result = 0;
        return true;
      }
      if (Enabled() && Focused()) return false;
      PAINTSTRUCT paint{};
      HDC dc = MessageDC(Message);
      const bool own = dc == nullptr;
      if (own) dc = BeginPaint(Handle(), &paint);
      // A parent partly hidden itself may have given this image a background that is now wrong.
      if (FCommonData.HalfVisible() || (Parent() && SendSkinCommandToControl(Parent(), SK_IS_HALF_VISIBLE) != 0))
        FCommonData.MarkCacheDirty();
      if (Parent()) {
        const RECT inner = Parent()->ClientRect();
        const RECT bounds = BoundsRect();
        FCommonData.SetHalfVisible(bounds.left < inner.left || bounds.top < inner.top || bounds.right > inner.right ||
                                   bounds.bottom > inner.bottom);
      }
      PaintWindowFromCache(dc, true);
      if (own) EndPaint(Handle(), &paint);
      Message.Result = 0;
      return true;
    }
    case WM_NCPAINT:
      PaintFrame();
      Message.Result = 0;
      return true;
    case WM_ERASEBKGND:
      if (!PaintingSuspended() && !FCommonData.CheckUpdating() && Enabled() && Focused()) return false;
      Message.Result = 1;
      return true;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      // A print of the client alone leaves the frame to the caller.
      FCommonData.SetUpdating(false);
      if (MessageDC(Message)) {
        FCommonData.MarkCacheDirty();
        PaintWindowFromCache(MessageDC(Message), Message.Msg == WM_PRINTCLIENT);
      }
      Message.Result = 0;
      return true;
    case CM_COLORCHANGED:
      if (FCommonData.CustomColor()) FCommonData.MarkCacheDirty();
      return false;
    default:
      return false;
  }
}

namespace {

bool ChangesSelection(UINT Msg) {
  return (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST) || (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST);
}

}  // namespace

void TsEdit::WndProc(TMessage& Message) {
  if (FOnSelectionChanged && HandleAllocated() && ChangesSelection(Message.Msg)) {
    DWORD start = 0, end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const TNotifyEvent handler = FOnSelectionChanged;
    FOnSelectionChanged = nullptr;
    WndProc(Message);
    FOnSelectionChanged = handler;
    DWORD newStart = 0, newEnd = 0;
    if (HandleAllocated())
      SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&newStart), reinterpret_cast<LPARAM>(&newEnd));
    if (handler && (newStart != start || newEnd != end)) handler(this);
    return;
  }
  if (Message.Msg == WM_NCCALCSIZE) {
    TEdit::WndProc(Message);
    // Padding, alignment and the added glyph narrow the system's text area.
    if (auto* rect = LParamPointer<RECT>(Message)) {
      const TRect added = AddedPadding();
      const int32_t glyph = AddedGlyphWidth();
      rect->left += added.Left + (UseRightToLeftAlignment() ? 0 : glyph);
      rect->top += added.Top;
      rect->right -= added.Right + (UseRightToLeftAlignment() ? glyph : 0);
      rect->bottom -= added.Bottom;
      rect->right = std::max(rect->right, rect->left);
      rect->bottom = std::max(rect->bottom, rect->top);
    }
    return;
  }
  // The common handler has seen a skin command by now; a second hand-off
  // would pass SK_PPI_CHANGED on to the children twice.
  if (Message.Msg == SM_SKINCOMMAND) {
    if (!HandleSkinCommand(Message)) TEdit::WndProc(Message);
    return;
  }
  const bool skinned = FCommonData.Skinned();
  if (skinned && HandleSkinnedMessage(Message)) return;
  const bool cacheWasValid = !FCommonData.BGChanged();
  if (!FCommonData.CommonMessage(Message)) TEdit::WndProc(Message);
  if (Message.Msg == WM_WINDOWPOSCHANGED || Message.Msg == CM_VISIBLECHANGED || Message.Msg == CM_ENABLEDCHANGED)
    FBoundLabel.Follow();
  if (!skinned) return;
  const bool loading = ComponentState().Contains(TComponentStateItem::csLoading);
  switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (!loading && FCommonData.RedrawLockCount() == 0) FocusChanged(cacheWasValid);
      break;
    case WM_SETTEXT:
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
      if (!loading && FCommonData.RedrawLockCount() == 0 && !PaintingSuspended()) RepaintAll();
      break;
    case WM_SETFONT:
      if (FVerticalAlignment != TVerticalAlignment::taAlignTop) FrameChanged();
      FCommonData.Invalidate(false);
      break;
    default:
      break;
  }
}
