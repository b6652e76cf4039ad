// The frame bitmap of a skinned form: borders, title, icon, caption and
// title buttons painted into it where the frame model lays them out.
#include "forms/FramePainter.h"

#include <algorithm>
#include <optional>

#include "base/StrUtils.h"
#include "core/OuterEffects.h"
#include "core/ParentBackground.h"
#include "core/SkinText.h"
#include "forms/CornerRegion.h"
#include "framework/Form.h"
#include "framework/SystemMetrics.h"
#include "graphics/AlphaOps.h"
#include "graphics/BitmapCopy.h"
#include "graphics/BlockCopy.h"
#include "graphics/Clip.h"
#include "graphics/PixelFill.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/SkinManager.h"
#include "paint/FrameImageCopy.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

namespace {

// Magenta marks the pixels of a glyph without alpha that are not its own.
constexpr TacPixel kGlyphKey = 0xFF00FF;

// A glyph of the program's own over the frame: 32-bit glyphs with their
// alpha, others with the Key colour left out.
void ComposeGlyph(TacWorkBitmap& Image, const TacWorkBitmap& Glyph, TPoint At, TacPixel Key) {
  bool hasAlpha = false;
  for (int32_t y = 0; y < Glyph.Height() && !hasAlpha; ++y)
    for (int32_t x = 0; x < Glyph.Width() && !hasAlpha; ++x) hasAlpha = Alpha(Glyph.Pixel(x, y)) != 0;
  for (int32_t y = 0; y < Glyph.Height(); ++y)
    for (int32_t x = 0; x < Glyph.Width(); ++x) {
      const int32_t tx = At.X + x, ty = At.Y + y;
      if (tx < 0 || ty < 0 || tx >= Image.Width() || ty >= Image.Height()) continue;
      const TacPixel p = Glyph.Pixel(x, y);
      if (hasAlpha) {
        const uint32_t a = Alpha(p);
        const TacPixel under = Image.Pixel(tx, ty);
        const auto mix = [a](uint32_t t, uint32_t u) { return (t * a + u * (255 - a) + 127) / 255; };
        Image.SetPixel(tx, ty, MakePixel(mix(Red(p), Red(under)), mix(Green(p), Green(under)), mix(Blue(p), Blue(under)),
                                         std::max(a, Alpha(under))));
      } else if ((p & 0xFFFFFFu) != (Key & 0xFFFFFFu)) {
        Image.SetPixel(tx, ty, WithAlpha(p, 255));
      }
    }
}

}  // namespace

// A form with a custom colour has it as the section's background: its
// children are told that colour lies under them. A form without a frame
// (unless its corners are rounded, or it stands inside another control that
// the frame image does not cover) gets the background and the corner images
// alone: the border image would draw a frame inside its client area.
void TacFramePainter::PaintFormSection(const TacSkinData& Skin, const TacParentBG& Under, TacWorkBitmap& Image,
                                       const TRect& FormRect, int32_t State, bool WholeFromImage) {
  const int32_t index = FState.Data->SkinIndex();
  const TsGeneralData& section = *FState.Data->Section();
  const TColor custom = FState.Data->CustomColor() ? Skin.SkinColorToRGB(FState.Form->Color()) : clFuchsia;
  const bool frameless = FState.Form->BorderStyle() == TFormBorderStyle::bsNone && section.BorderRadius <= 0 &&
                         (!FState.Form->Parent() || WholeFromImage);
  if (frameless) {
    PaintSectionBackground(index, Under, State, FormRect, {0, 0}, Image, Skin, -1, -1, custom);
    return DrawSectionCorners(Image, FormRect, section, State, Skin);
  }
  if (custom == clFuchsia) return PaintSection(index, Under, &Skin, &Image, {0, 0}, FormRect, State);
  const TacControlLook look{custom, nullptr, true};
  PaintSectionLayers(index, Under, Skin, Image, {0, 0}, FormRect, State, &look);
}

bool TacFramePainter::PaintAll() {
  TacSkinData* skin = FModel.FrameSkin();
  if (!skin || !FState.Form || !FState.Form->HandleAllocated() || !FState.Data->Section()) return false;
  if (DoReinit) {
    DoReinit = false;
    ForgetCaptionFont();
    SetWindowPos(FState.Form->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
  TacWorkBitmap& image = *FState.Data->CacheBmp();
  const TSize size = FModel.FrameBitmapSize();
  image.EnsureSize(size.cx, size.cy);
  if (image.Empty()) return false;
  image.Fill(0);
  const TsGeneralData& section = *FState.Data->Section();
  const int32_t state = std::min(FState.FormActive, std::max(section.States - 1, 0));
  const bool border = FModel.BorderWindowLayout();
  const TRect s = FModel.ShadowSize();
  FModel.LayoutTitle(image.Width(), FState.SkinManager()->SkinCommonInfo().BIVAlign == 1);

  const TRect formRect{s.Left, s.Top, image.Width() - s.Right, image.Height() - s.Bottom};
  // A form inside another control shows what lies under it where its frame is transparent.
  TacParentBG under;
  if (FState.Form->Parent()) {
    const std::optional<TacParentBG> parent = BackgroundUnder(FState.Form);
    if (!parent) return false;
    under = *parent;
  }
  const bool wholeFromImage = border && skin->ExDrawMode == 1 && skin->IsValidImgIndex(skin->ExBorder) &&
                              FState.SkinManager()->ExtBordersMode() == ebmFull;
  PaintFormSection(*skin, under, image, formRect, state, wholeFromImage);
  if (!wholeFromImage) PaintTitle(true);
  if (border) PaintFrameBorder(wholeFromImage);
  if (!FState.DrawClientArea) {
    FillPixels(image, ClientInFrame(), ColorToRGB(clBtnFace), 255);
  }
  PaintCaption();
  PaintGrip();
  if (FModel.CaptionHeight() > 0 && FState.NonClientPainted()) {
    // What lies under the title buttons, for repainting one of them alone.
    const int32_t top = 0, bottom = std::min(image.Height(), s.Top + FModel.CaptionHeight() + FModel.SystemFrameWidth());
    FTitleStripRect = FModel.ButtonStrip(image.Width(), top, bottom);
    FTitleStrip.SetSize(FTitleStripRect.Width(), FTitleStripRect.Height());
    CopyPixels(FTitleStrip, {0, 0}, image, FTitleStripRect);
    PaintTitleButtons();
  }
  const bool complete = PaintProgramsClient();
  if (!FState.Form->Enabled() && FState.DisabledBlendValue < 255)
    TintRect(image, {formRect.Left, formRect.Top, formRect.Right - 1, formRect.Bottom - 1}, FState.DisabledBlendValue,
             FState.DisabledBlendColor);
  if (complete) FState.Data->MarkCacheValid();
  ++FFrameVersion;
  PaintOuterEffects(FState.Form, {FModel.OffsetX(), FModel.OffsetY()});
  return true;
}

TRect TacFramePainter::ClientInFrame() const {
  return {FModel.OffsetX(), FModel.OffsetY(), FModel.OffsetX() + FState.Form->ClientWidth(),
          FModel.OffsetY() + FState.Form->ClientHeight()};
}

// The form's OnPaint draws into the frame bitmap at the client's place, so
// that its children are told it lies under them and the screen shows it
// from the bitmap. False while the form is minimised: its client is painted
// when it comes back.
bool TacFramePainter::PaintProgramsClient() {
  TCustomForm& form = *FState.Form;
  if (!form.OnPaint) return true;
  if (IsIconic(form.Handle())) return false;
  TacWorkBitmap& image = *FState.Data->CacheBmp();
  const TRect client = ClientInFrame();
  const HDC dc = WorkBitmapDC(image);
  GdiFlush();
  {
    const TacSavedDC saved(dc);
    SetViewportOrgEx(dc, client.Left, client.Top, nullptr);
    IntersectClipRect(dc, 0, 0, client.Width(), client.Height());
    form.Canvas().StartControlPaint(dc, form.Font(), form.Color());
    form.OnPaint(&form);
    form.Canvas().SetHandle(nullptr);
  }
  GdiFlush();
  // GDI leaves the alpha of what it draws at 0; the client area is opaque.
  SetAlphaRect(image, client, 255, {}, clNone);
  return true;
}

// The title section, and the icon over it.
void TacFramePainter::PaintTitle(bool WithSection) {
  TacSkinData& skin = *FModel.FrameSkin();
  TacWorkBitmap& image = *FState.Data->CacheBmp();
  const int32_t h = FModel.CaptionHeight();
  if (h <= 0) return;
  const TRect s = FModel.ShadowSize();
  const int32_t down = FModel.BorderWindowLayout() ? 0 : FModel.SystemFrameWidth();
  if (WithSection && skin.IsValidSkinIndex(FState.TitleSkinIndex)) {
    const TsGeneralData& title = *skin.Section(FState.TitleSkinIndex);
    const int32_t state = std::min(FState.FormActive, std::max(title.States - 1, 0));
    PaintSection(FState.TitleSkinIndex, TacParentBG{}, &skin, &image, {0, 0},
                 {s.Left, s.Top + down, image.Width() - s.Right, s.Top + down + h}, state);
  }
  PaintHeader({s.Left, s.Top + down + h, image.Width() - s.Right, s.Top + down + h});
  PaintIcon();
  PaintTitleBarImage(s.Top + down);
}

// The form section's own image behind the title buttons, at the end of the
// title where they stand; Top is the title's top edge.
void TacFramePainter::PaintTitleBarImage(int32_t Top) {
  if (FModel.ButtonClose.cpState == TacTitleButtonState::Hidden) return;
  TacSkinData& skin = *FModel.FrameSkin();
  const TsMaskData* bar = skin.Mask(skin.GetMaskIndex(FState.Data->SkinIndex(), "TITLEBAR"));
  if (!bar) return;
  TacWorkBitmap& image = *FState.Data->CacheBmp();
  const TRect s = FModel.ShadowSize();
  const int32_t left = FModel.MirroredTitle() ? s.Left : image.Width() - s.Right - bar->Width;
  DrawSkinImage(image, {left, Top}, FState.FormActive, TacParentBG{}, *bar, 1, skin);
}

// The band the form asks for under its title, in the skin's header section;
// Below is the title's bottom edge.
void TacFramePainter::PaintHeader(TRect Below) {
  TacSkinData& skin = *FModel.FrameSkin();
  const int32_t asked = FState.FormHeader.AdditionalHeight();
  if (asked <= 0 || !skin.IsValidSkinIndex(FState.HeaderIndex)) return;
  Below.Bottom = SaturatedAdd(Below.Top, skin.ScaleIntValue(asked));
  PaintSection(FState.HeaderIndex, TacParentBG{}, &skin, FState.Data->CacheBmp(), {0, 0}, Below, 0);
}

void TacFramePainter::PaintIcon() {
  if (FModel.IconRect.IsEmpty()) return;
  TacWorkBitmap& image = *FState.Data->CacheBmp();
  const TRect r = FModel.IconRect;
  // A title lower than the icon leaves part of it outside the bitmap.
  const TRect inside{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, image.Width()),
                     std::min(r.Bottom, image.Height())};
  if (inside.IsEmpty()) return;
  if (const TacWorkBitmap& glyph = FState.TitleIcon.Glyph.Image(); !glyph.Empty()) {
    TacWorkBitmap sized(r.Width(), r.Height());
    StretchPixels(sized, sized.BoundsRect(), glyph, glyph.BoundsRect());
    return ComposeGlyph(image, sized, {r.Left, r.Top}, kGlyphKey);
  }
  TacWorkBitmap saved(r.Width(), r.Height());
  CopyPixels(saved, {inside.Left - r.Left, inside.Top - r.Top}, image, inside);
  HICON icon = reinterpret_cast<HICON>(SendMessageW(FState.Form->Handle(), WM_GETICON, r.Height() > 16 ? ICON_BIG : ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(FState.Form->Handle(), r.Height() > 16 ? GCLP_HICON : GCLP_HICONSM));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(FState.Form->Handle(), GCLP_HICON));
  if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
  GdiFlush();
  DrawIconEx(WorkBitmapDC(image), r.Left, r.Top, icon, r.Width(), r.Height(), 0, nullptr, DI_NORMAL);
  GdiFlush();
  // GDI draws without alpha: whatever the icon changed becomes opaque.
  for (int32_t y = inside.Top; y < inside.Bottom; ++y)
    for (int32_t x = inside.Left; x < inside.Right; ++x) {
      const TacPixel now = image.Pixel(x, y);
      if (now != saved.Pixel(x - r.Left, y - r.Top)) image.SetPixel(x, y, WithAlpha(now, 255));
    }
}

void TacFramePainter::PaintCaption() {
  if (FModel.CaptionHeight() <= 0 || FModel.CaptionRect.Right <= FModel.CaptionRect.Left) return;
  TacSkinData& skin = *FModel.FrameSkin();
  TsSkinManager* manager = FState.SkinManager();
  std::string text = FState.AddedTitle.ShowMainCaption() ? FState.Form->Caption() : std::string();
  if (!FState.AddedTitle.Text().empty()) text += (text.empty() ? "" : " ") + FState.AddedTitle.Text();
  if (text.empty()) return;
  const HFONT font = CaptionFont();
  const int32_t height = MeasureText(font, text, DT_SINGLELINE).cy;
  // FModel.VCenter already holds the skin's centre offset: the text is not shifted by it again.
  TRect rect{FModel.CaptionRect.Left, FModel.VCenter - height / 2 - 1, FModel.CaptionRect.Right, FModel.VCenter - height / 2 - 1 + height};
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  // A right-to-left form reads its caption from the right, and its left is the right.
  const bool rightToLeft = FState.Form->UseRightToLeftReading();
  if (rightToLeft) flags |= DT_RTLREADING;
  if (FState.CaptionAlignment == (rightToLeft ? TAlignment::taLeftJustify : TAlignment::taRightJustify)) flags |= DT_RIGHT;
  if (FState.CaptionAlignment == TAlignment::taCenter) flags |= DT_CENTER;
  FModel.CaptionRect.Top = rect.Top;
  FModel.CaptionRect.Bottom = rect.Bottom;
  TacWorkBitmap& image = *FState.Data->CacheBmp();
  const bool plate = skin.IsValidSkinIndex(FState.CaptionSkinIndex);
  const int32_t index = plate ? FState.CaptionSkinIndex : FState.TitleSkinIndex;
  if (!skin.IsValidSkinIndex(index)) return;
  const TsGeneralData& section = *skin.Section(index);
  const int32_t state = std::min(FState.FormActive, std::max(section.States - 1, 0));
  if (plate) {
    // The caption plate lies behind the text, a little larger than it.
    const TSize measured = MeasureText(font, text, DT_SINGLELINE);
    const int32_t plateLeft = flags & DT_CENTER ? rect.Left + (rect.Width() - measured.cx) / 2
                              : flags & DT_RIGHT ? rect.Right - measured.cx
                                                 : rect.Left;
    const int32_t plateRight = std::min(rect.Right, plateLeft + measured.cx);
    PaintSection(FState.CaptionSkinIndex, TacParentBG{}, &skin, &image, {0, 0},
                 {plateLeft - 4, rect.Top - 2, plateRight + 4, rect.Bottom + 2}, state);
  }
  const TsGenState& props = section.Props[static_cast<size_t>(state)];
  if (props.GlowSize > 0) {
    // The blur is the costly part of a caption; each activity state keeps its own.
    TacCaptionGlow& kept = FCaptionGlows[FState.FormActive ? 0 : 1];
    const SIZE size{image.Width(), image.Height()};
    if (!kept.Made || kept.Text != text || kept.Rect != rect || kept.Size != props.GlowSize || kept.Flags != flags ||
        kept.BitmapSize.cx != size.cx || kept.BitmapSize.cy != size.cy) {
      kept = {true, text, rect, props.GlowSize, flags, size,
              MakeTextGlow(size, font, text, rect, nullptr, props.GlowSize, tgAllSides, flags)};
    }
    ComposeTextGlow(image, kept.Glow, ColorToRGB(props.GlowColor));
  }
  WriteSectionTextAlpha(image, font, text, FModel.BorderWindowLayout(), manager, state, index, flags, rect);
}

HFONT TacFramePainter::CaptionFont() {
  const int32_t ppi = FState.Form->PixelsPerInch();
  TsSkinManager* manager = FState.SkinManager();
  std::string name;
  if (manager && manager->Fonts().MainMode == TacFontMode::fmFromSkin) name = manager->SkinCommonInfo().MainFont;
  if (manager && manager->Fonts().MainMode == TacFontMode::fmCustom) name = manager->Fonts().MainFont;
  if (FCaptionFont && FCaptionFontPPI == ppi && FCaptionFontName == name) return FCaptionFont.Get();
  LOGFONTW font = NonClientMetrics().value_or(NONCLIENTMETRICSW{}).lfCaptionFont;
  font.lfHeight = MulDiv(-13, ppi, 96);
  font.lfCharSet = FState.Form->Font().Charset();
  if (!name.empty()) {
    const std::wstring wide = Utf8ToWide(name);
    wcsncpy(font.lfFaceName, wide.c_str(), LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = L'\0';
  }
  FCaptionFont.Reset(CreateFontIndirectW(&font));
  ForgetCaptionGlows();
  FCaptionFontPPI = ppi;
  FCaptionFontName = name;
  return FCaptionFont.Get();
}

// The border image over the frame, from the template of the activity state.
void TacFramePainter::PaintFrameBorder(bool WholeFromImage) {
  TacSkinData& skin = *FModel.FrameSkin();
  TacWorkBitmap& image = *FState.Data->CacheBmp();
  const TacWorkBitmap* templ = FState.FormActive ? skin.ShdaTemplate.get() : skin.ShdiTemplate.get();
  if (!templ || templ->Empty()) return;
  const TRect s = FModel.ShadowSize();
  const bool fromImage = skin.IsValidImgIndex(skin.ExBorder) && FState.SkinManager()->ExtBordersMode() == ebmFull;
  const TRect whole = image.BoundsRect();
  if (fromImage) {
    const TsMaskData& m = *skin.Mask(skin.ExBorder);
    const bool stretch = (m.DrawMode & 1) != 0;
    const TacFrameCopyMode mode{stretch, stretch, stretch, stretch, false, false};
    if (WholeFromImage) {
      const int32_t h = FModel.CaptionHeight(), b = FModel.BorderWidth();
      const int32_t header = FState.HeaderIndex >= 0 ? skin.ScaleIntValue(FState.FormHeader.AdditionalHeight()) : 0;
      const TRect source{m.WL, std::min<int32_t>(m.WT, (image.Height() - h) / 2 + h), m.WR,
                         std::min<int32_t>(m.WB, (image.Height() - h) / 2)};
      CopyFrameImage(image, whole, *templ, templ->BoundsRect(), source,
                     {b + s.Left, s.Top + h + header, b + s.Right, b + s.Bottom}, mode);
      PaintTitle(false);
      return;
    }
    CopyFrameImage(image, whole, *templ, templ->BoundsRect(), {m.WL, m.WT, m.WR, m.WB}, s, mode);
  } else {
    const int32_t mx = (templ->Width() - 1) / 2, my = (templ->Height() - 1) / 2;
    CopyFrameImage(image, whole, *templ, templ->BoundsRect(), {mx, my, mx, my}, s, TacFrameCopyMode{});
  }
  const TsGeneralData& section = *FState.Data->Section();
  if (skin.IsValidImgIndex(section.BorderIndex))
    PaintBorderCorners(image, {s.Left, s.Top, image.Width() - s.Right, image.Height() - s.Bottom}, TacParentBG{},
                       std::min(FState.FormActive, std::max(section.States - 1, 0)),
                       *skin.Mask(section.BorderIndex), skin, acAllCorners);
}

void TacFramePainter::PaintTitleButtons() {
  for (TsCaptionButton* button : {&FModel.ButtonClose, &FModel.ButtonMax, &FModel.ButtonMin, &FModel.ButtonHelp}) PaintTitleButton(*button);
  for (size_t i = 0; i < FState.TitleButtons.Count(); ++i) {
    PaintTitleButton(FState.TitleButtons.Button(i).Data);
    PaintUserGlyph(FState.TitleButtons.Button(i));
  }
}

void TacFramePainter::PaintTitleButton(const TsCaptionButton& Button) {
  if (Button.cpState == TacTitleButtonState::Hidden || Button.cpRect.IsEmpty()) return;
  // While it fades, the new state's image lies over the normal one.
  const TacTitleButtonFade* fade = FadeOf ? FadeOf(Button) : nullptr;
  const bool fading = fade && fade->Running();
  PaintTitleButtonInto(*FState.Data->CacheBmp(), {Button.cpRect.Left, Button.cpRect.Top}, Button,
                       fading ? TacTitleButtonState::Normal : Button.cpState);
  if (fading) BlendTitleButtonFade(Button, *fade);
}

void TacFramePainter::PaintTitleButtonInto(TacWorkBitmap& Target, TPoint At, const TsCaptionButton& Button,
                                          TacTitleButtonState Shown) {
  TacSkinData& skin = *FModel.FrameSkin();
  const TacTitleGlyph shown = FModel.ShownGlyph(Button);
  const int32_t index = shown == tgNone ? -1 : skin.TitleGlyphs[static_cast<size_t>(shown)];
  if (!skin.IsValidImgIndex(index)) return;
  const TsMaskData& glyph = *skin.Mask(index);
  // The skin's image holds the states side by side; one with fewer columns shows its last.
  const int32_t column = std::min(static_cast<int32_t>(Shown), std::max(glyph.ImageCount - 1, 0));
  const bool dimmed = Shown == TacTitleButtonState::Normal &&
                      (!FState.FormActive || !FState.Form->Enabled() || !FModel.SystemButtonEnabled(Button));
  DrawSkinImage(Target, At, column, TacParentBG{}, glyph, dimmed ? 0 : 1, skin);
}

// A user button's own glyph over its skin image, one pixel lower and to the
// right while pressed: 32-bit glyphs with their alpha, others keyed by their
// bottom-left pixel.
void TacFramePainter::PaintUserGlyph(const TsTitleButton& Button) {
  const TsCaptionButton& data = Button.Data;
  if (data.cpState == TacTitleButtonState::Hidden || data.cpRect.IsEmpty() || Button.Glyph.Width() <= 0 ||
      Button.Glyph.Height() <= 0)
    return;
  TacWorkBitmap& image = *FState.Data->CacheBmp();
  const TacWorkBitmap& glyph = Button.Glyph.Image();
  const int32_t shift = data.cpState == TacTitleButtonState::Pressed ? 1 : 0;
  const int32_t left = data.cpRect.Left + (data.cpRect.Width() - glyph.Width()) / 2 + shift;
  const int32_t top = data.cpRect.Top + (data.cpRect.Height() - glyph.Height()) / 2 + shift;
  ComposeGlyph(image, glyph, {left, top}, glyph.Pixel(0, glyph.Height() - 1));
}

// The size grip at the client's bottom right.
void TacFramePainter::PaintGrip() {
  if (FState.GripMode != gmRightBottom) return;
  TacSkinData& skin = *FModel.FrameSkin();
  if (!skin.IsValidImgIndex(skin.GripRightBottom)) return;
  const TsMaskData& grip = *skin.Mask(skin.GripRightBottom);
  const int32_t right = FModel.OffsetX() + FState.Form->ClientWidth(), bottom = FModel.OffsetY() + FState.Form->ClientHeight();
  DrawSkinImage(*FState.Data->CacheBmp(), {right - grip.Width, bottom - grip.Height}, 0, TacParentBG{}, grip, 1, skin);
}

void TacFramePainter::PutTitleButtonOnScreen(const TsCaptionButton& Button) {
  TacWorkBitmap& image = *FState.Data->CacheBmp();
  if (FState.Data->BGChanged() || image.Empty() || FTitleStrip.Empty()) {
    FState.Data->MarkCacheDirty();
    FState.RedrawFrame();
    return;
  }
  const TRect r = Button.cpRect;
  CopyPixels(image, {r.Left, r.Top}, FTitleStrip, {r.Left - FTitleStripRect.Left, r.Top - FTitleStripRect.Top,
                                                 r.Right - FTitleStripRect.Left, r.Bottom - FTitleStripRect.Top});
  PaintTitleButton(Button);
  ++FFrameVersion;
  if (!FState.Form->HandleAllocated()) return;
  if (FModel.BorderWindowLayout()) {
    if (ShowPart) ShowPart(r);
    return;
  }
  const TacWindowDC dc(FState.Form->Handle(), true);
  GdiFlush();
  BitBlt(dc.Get(), r.Left, r.Top, r.Width(), r.Height(), WorkBitmapDC(image), r.Left, r.Top, SRCCOPY);
}

bool TacFramePainter::FrameStale() const {
  const TacWorkBitmap& image = *FState.Data->CacheBmp();
  const TSize size = FModel.FrameBitmapSize();
  return FState.Data->BGChanged() || image.Width() != size.cx || image.Height() != size.cy;
}

// The fade's image over the normal button at the fade's opacity.
void TacFramePainter::BlendTitleButtonFade(const TsCaptionButton& Button, const TacTitleButtonFade& Fade) {
  if (Fade.Opacity() == 0) return;
  const TacWorkBitmap& image = Fade.Image();
  BlendBitmap(*FState.Data->CacheBmp(), image, 255 - Fade.Opacity(), {Button.cpRect.Left, Button.cpRect.Top},
              {0, 0, image.Width() - 1, image.Height() - 1});
}

// With the border window the form shows its client area alone; without it
// the whole window less the transparent pixels of the frame's corners.
void TacFramePainter::UpdateRegion() {
  if (!RgnChanged || !FState.Form->HandleAllocated() || FState.Form->BorderStyle() == TFormBorderStyle::bsNone) return;
  RgnChanged = false;
  RECT window{};
  GetWindowRect(FState.Form->Handle(), &window);
  const int32_t w = window.right - window.left, h = window.bottom - window.top;
  const int32_t f = FModel.SystemFrameWidth();
  if (FModel.BorderWindowLayout()) {
    SetWindowRgn(FState.Form->Handle(), CreateRectRgn(f, f + FModel.SystemCaptionHeight(), w - f, h - f), TRUE);
    return;
  }
  // Maximised, the system frame lies beyond the screen's edges; the frame's
  // corners would cut the screen's corners.
  if (IsZoomed(FState.Form->Handle()) && !FState.Form->Parent()) {
    SetWindowRgn(FState.Form->Handle(), CreateRectRgn(f, f, w - f, h - f), TRUE);
    return;
  }
  SetWindowRgn(FState.Form->Handle(), CornerCutRegion(*FState.Data->CacheBmp()), TRUE);
}


bool TacFramePainter::TitleButtonImage(const TsCaptionButton& Button, TacTitleButtonState State,
                                       TacWorkBitmap& Image) {
  const TRect r = Button.cpRect;
  if (FTitleStrip.Empty() || r.IsEmpty()) return false;
  Image.SetSize(r.Width(), r.Height());
  CopyPixels(Image, {0, 0}, FTitleStrip,
             {r.Left - FTitleStripRect.Left, r.Top - FTitleStripRect.Top, r.Right - FTitleStripRect.Left,
              r.Bottom - FTitleStripRect.Top});
  PaintTitleButtonInto(Image, {0, 0}, Button, State);
  return true;
}
