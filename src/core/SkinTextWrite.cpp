// Captions in the colours of a skin section.
#include <algorithm>
#include <array>

#include "base/WinHandles.h"
#include "core/CommonData.h"
#include "core/ParentBackground.h"
#include "core/SkinText.h"
#include "framework/Canvas.h"
#include "framework/WinControl.h"
#include "graphics/ColorTransforms.h"
#include "graphics/DisabledLook.h"
#include "graphics/PixelFill.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

namespace {

// A colour adjusted by the control's colour tone, hue offset and saturation, as RGB.
TColor ToneColor(TColor Color, const TsCommonData& CommonData) {
  TacPixel pixel = PixelOfColor(ColorToRGB(Color));
  if (CommonData.ColorTone() != clNone) ToneTransform(pixel, CommonData.ColorTone());
  HueTransform(pixel, CommonData.HUEOffset());
  // Saturation() is a percentage and the transform takes a 0..256 scale, so 100 becomes 256 and 50
  // becomes 128.
  SaturationTransform(pixel, CommonData.Saturation() * 256 / 100);
  // The top byte is masked off so the pixel comes back as a plain RGB colour, not a system-colour
  // or flagged value.
  return ColorToRGB(static_cast<TColor>(PixelOfColor(pixel) & 0x00FFFFFF));
}


// The outline copies one pixel left, up, right and down, in that order.
struct OutlineCopy {
  // A pointer to the member of TsFontColor that holds this side's outline colour, read with .* in
  // the loops below.
  TColor TsFontColor::*Side;
  int32_t Dx, Dy;
};
// Copies are drawn in this order, so later ones lie over earlier ones where they overlap, and the
// main text, drawn last, lies over all of them.
constexpr std::array<OutlineCopy, 4> kOutlineCopies{{{&TsFontColor::Left, -1, 0},
                                                     {&TsFontColor::Top, 0, -1},
                                                     {&TsFontColor::Right, 1, 0},
                                                     {&TsFontColor::Bottom, 0, 1}}};

// Shifts all four edges, so the rectangle keeps its size; for example, (10,5,60,25) moved by (1,0)
// gives (11,5,61,25).
TRect Moved(const TRect& R, int32_t Dx, int32_t Dy) { return {R.Left + Dx, R.Top + Dy, R.Right + Dx, R.Bottom + Dy}; }

void DrawIn(HDC DC, TColor Color, std::string_view Text, TRect Rect, TacWorkBitmap* Bitmap, UINT Flags) {
  // ColorToRGB turns system colours such as clBtnShadow into RGB first; the mask then drops the
  // top byte before the value goes to GDI as a COLORREF.
  SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(Color) & 0xFFFFFF));
  DrawSkinText(DC, Text, Rect, Bitmap, Flags);
}

// Outline copies (those not -1), then the text; Tone adjusts every colour.
template <class Tone>
void DrawOutlinedText(HDC DC, const TsFontColor& Colors, std::string_view Text, const TRect& Rect,
                      TacWorkBitmap* Bitmap, UINT Flags, Tone tone) {
  for (const OutlineCopy& copy : kOutlineCopies) {
    const TColor side = Colors.*copy.Side;
    // A side colour of -1 means that side has no outline copy.
    if (side != -1) DrawIn(DC, tone(side), Text, Moved(Rect, copy.Dx, copy.Dy), Bitmap, Flags);
  }
  DrawIn(DC, tone(Colors.Color), Text, Rect, Bitmap, Flags);
}

// The slots whose captions take their colours from the section under them
// when they are too transparent for text.
bool TakesTextSourceFromBelow(const TacSkinData& Skin, int32_t SkinIndex) {
  // The section index assigned to each of these slots is compared with SkinIndex; the result is
  // true when any one of them matches.
  static constexpr TacSection kSlots[] = {ssMenuItem, ssCheckBox,  ssSpeedButton, ssSpeedButton_Small,
                                          ssToolButton, ssTransparent, ssGroupBox, ssDivider,
                                          ssWebButton, ssButton,    ssTBBtn};
  return std::any_of(std::begin(kSlots), std::end(kSlots),
                     [&](TacSection slot) { return Skin.Sections[slot] == SkinIndex; });
}

void DrawPlain(TCanvas& Canvas, std::string_view Text, bool Enabled, TRect Rect, UINT Flags) {
  const HDC dc = Canvas.Handle();
  // Enabled text is drawn in one pass in the canvas font's colour, without a bitmap.
  if (Enabled) return DrawIn(dc, Canvas.Font().Color(), Text, Rect, nullptr, Flags);
  // Disabled text is embossed: a highlight copy one pixel right and down, then the shadow colour
  // at the rectangle itself, on top of it.
  DrawIn(dc, clBtnHighlight, Text, Moved(Rect, 1, 1), nullptr, Flags);
  DrawIn(dc, clBtnShadow, Text, Rect, nullptr, Flags);
}

}  // namespace

void DrawCanvasText(TCanvas& Canvas, std::string_view Text, TRect Rect, TacWorkBitmap& Bitmap, UINT Flags) {
  const HDC dc = Canvas.Handle();
  // Without a DC nothing is drawn and the DC's colour and mode stay as they were.
  if (!dc) return;
  SetTextColor(dc, ColorToRGB(Canvas.Font().Color()));
  SetBkMode(dc, TRANSPARENT);
  const TacSelectedObject font(dc, Canvas.Font().Handle());
  DrawSkinText(dc, Text, Rect, &Bitmap, Flags);
}

namespace {

// Only a 32-bit memory surface has an alpha channel the text could punch holes in.
bool KeepsAlpha(HDC DC) {
  // Window, screen and printer DCs return false here, so they always get plain canvas text.
  if (GetObjectType(DC) != OBJ_MEMDC) return false;
  DIBSECTION section{};
  const auto bitmap = static_cast<HBITMAP>(GetCurrentObject(DC, OBJ_BITMAP));
  // The returned size equals sizeof(DIBSECTION) only for a DIB section, so a device-dependent
  // bitmap also counts as having no alpha.
  return GetObject(bitmap, sizeof(section), &section) == sizeof(section) && section.dsBm.bmBitsPixel == 32;
}

}  // namespace

void DrawCanvasTextKeepingAlpha(TCanvas& Canvas, std::string_view Text, TRect Rect, UINT Flags) {
  const HDC dc = Canvas.Handle();
  if (!dc || Rect.IsEmpty()) return;
  if (!KeepsAlpha(dc)) {
    RECT rect{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
    // Canvas.DrawText never receives the alpha flag, because this surface has no alpha to keep.
    Canvas.DrawText(Text, rect, Flags & ~acAlphaTextFlag);
    return;
  }
  // The area is copied into its own work bitmap so the anti-aliased text composes over the real
  // background. Because the copy starts at 0,0, the text goes into area.BoundsRect(): for Rect
  // (10,5,60,25) that is a 50 x 20 copy drawn at (0,0,50,20) and blitted back at (10,5).
  TacWorkBitmap area(Rect.Width(), Rect.Height());
  const HDC areaDC = WorkBitmapDC(area);
  if (!areaDC) return;
  BitBlt(areaDC, 0, 0, area.Width(), area.Height(), dc, Rect.Left, Rect.Top, SRCCOPY);
  DrawCanvasText(Canvas, Text, area.BoundsRect(), area, Flags | acAlphaTextFlag);
  // Pending GDI work on the copy is flushed before it is blitted back.
  GdiFlush();
  BitBlt(dc, Rect.Left, Rect.Top, area.Width(), area.Height(), areaDC, 0, 0, SRCCOPY);
}

void WriteControlText(TCanvas& Canvas, std::string_view Text, bool Enabled, bool UseGlow, int32_t State,
                      TsCommonData& CommonData, UINT Flags, TRect Rect) {
  const HDC dc = Canvas.Handle();
  // Empty text or a canvas without a DC draws nothing and leaves the font style untouched.
  if (Text.empty() || !dc) return;
  TacSkinData* skin = CommonData.Skinned() ? CommonData.GetCommonSkinData() : nullptr;
  const TFontStyles savedStyle = Canvas.Font().Style();
  // A control using the web-button section is underlined in every State other than 0; the style
  // saved above is put back at the end.
  if (skin && State != 0 && skin->IsValidSkinIndex(CommonData.SkinIndex()) &&
      CommonData.SkinIndex() == skin->Sections[ssWebButton]) {
    TFontStyles underlined = savedStyle;
    underlined.Include(TFontStyle::fsUnderline);
    Canvas.Font().SetStyle(underlined);
  }
  {
    Canvas.Brush.Style = TBrushStyle::bsClear;
    const TacSavedDC saved(dc);
    const TacSelectedObject font(dc, Canvas.Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    TacWorkBitmap* cache = CommonData.CacheBmp();
    // A bitmap is passed to DrawSkinText only with the alpha flag, and then it is the control's
    // cache; otherwise the text goes through the DC alone.
    TacWorkBitmap* target = (Flags & acAlphaTextFlag) ? cache : nullptr;
    // Controls that are not skinned, or that use their own font, get plain or embossed text and no
    // section colours.
    if (!skin || CommonData.CustomFont()) {
      DrawPlain(Canvas, Text, Enabled, Rect, Flags);
    } else {
      // Which section's colours: the control's own, or for the transparent kinds
      // the first section under it that is opaque enough for text.
      TacSkinData* source = skin;
      int32_t index = CommonData.SkinIndex();
      TControl* owner = CommonData.OwnerControl();
      if (owner && owner->Parent() && TakesTextSourceFromBelow(*skin, index)) {
        TacTextSourceQuery query;
        query.State = State;
        query.SkinIndex = index;
        query.Right = owner->Width();
        query.Bottom = owner->Height();
        // An answer of 0 means no section underneath suits, so index becomes -1 and plain text
        // follows. An answer of -1 keeps the control's own section. Any other answer with a
        // section found adopts it, taking the skin data from a different manager at the current
        // PPI when the query names one.
        const LRESULT answer = CommonData.FindTextSource(query);
        if (answer == 0) {
          index = -1;
        } else if (answer != -1 && query.SkinIndex >= 0) {
          index = query.SkinIndex;
          if (query.Manager && query.Manager != CommonData.GetSkinManager())
            source = &query.Manager->CommonSkinData(CommonData.CurrentPPI());
        }
      }
      if (!source->IsValidSkinIndex(index)) {
        // Plain text takes the parent's font colour, or keeps the canvas's own colour when there
        // is no parent; the colour is left set on the canvas font after the call.
        Canvas.Font().SetColor(owner && owner->Parent() ? owner->Parent()->Font().Color() : Canvas.Font().Color());
        DrawPlain(Canvas, Text, Enabled, Rect, Flags);
      } else {
        const TsGeneralData& section = *source->Section(index);
        // PropsState maps State to one of the section's stored state entries.
        const TsGenState& props = section.Props[static_cast<size_t>(PropsState(section, State))];
        const auto tone = [&CommonData](TColor c) { return ToneColor(c, CommonData); };
        // The glow is drawn first, into the cache, so the text lies on top of it; it needs
        // UseGlow, a non-empty cache and a section glow size that is not 0.
        if (UseGlow && cache && !cache->Empty() && props.GlowSize != 0)
          DrawTextGlow(*cache, Canvas.Font().Handle(), Text, Rect, nullptr, tone(props.GlowColor), props.GlowSize,
                       tgAllSides, Flags);
        if (!Enabled) {
          const TsSkinManager* manager = CommonData.GetSkinManager();
          // Disabled text mixes the section's font colour with the manager's global colour, or
          // with the button-face colour when there is no manager, by the disabled-look blend
          // value, then applies the control's tone.
          const TColor main = manager ? manager->GetGlobalColor() : ColorToRGB(clBtnFace);
          DrawIn(dc, tone(MixColors(props.FontColor.Color, main, DisabledLookSettings().BlendValue)), Text, Rect, target,
                 Flags);
        } else {
          DrawOutlinedText(dc, props.FontColor, Text, Rect, target, Flags, tone);
        }
      }
    }
  }
  // The style is restored on every path that gets this far, including after the web-button
  // underline.
  Canvas.Font().SetStyle(savedStyle);
}

void WriteSectionText(TCanvas& Canvas, std::string_view Text, bool Enabled, TsSkinManager* SkinManager, int32_t State,
                      int32_t SkinIndex, UINT Flags, TRect Rect) {
  // Delegates with the canvas's own font and font colour as the plain colour.
  WriteSectionText(Canvas.Handle(), Canvas.Font().Handle(), Canvas.Font().Color(), Text, Enabled, SkinManager, State,
                   SkinIndex, Flags, Rect);
}

void WriteSectionText(HDC DC, HFONT Font, TColor PlainColor, std::string_view Text, bool Enabled,
                      TsSkinManager* SkinManager, int32_t State, int32_t SkinIndex, UINT Flags, TRect Rect) {
  if (Text.empty() || !DC) return;
  const TacSavedDC saved(DC);
  const TacSelectedObject font(DC, Font);
  SetBkMode(DC, TRANSPARENT);
  // A null manager falls back to the default one; if that is also null, there is no skin and the
  // plain colour path is taken.
  TsSkinManager* manager = SkinManager ? SkinManager : DefaultManager();
  const TacSkinData* skin = manager ? &manager->CommonSkinData() : nullptr;
  const TsGeneralData* found = skin ? skin->Section(SkinIndex) : nullptr;
  if (!found) {
    // Without a section, enabled text (or any text when there is no manager) uses PlainColor;
    // disabled text with a manager uses clGrayText.
    DrawIn(DC, Enabled || !manager ? PlainColor : clGrayText, Text, Rect, nullptr, Flags);
    return;
  }
  const TsGeneralData& section = *found;
  if (!Enabled) {
    // Disabled text ignores State and always mixes the normal state's font colour with that
    // state's own colour.
    const TsGenState& normal = section.Props[0];
    DrawIn(DC, MixColors(normal.FontColor.Color, normal.Color, DisabledLookSettings().BlendValue), Text, Rect, nullptr,
           Flags);
    return;
  }
  const TsGenState& props = section.Props[static_cast<size_t>(PropsState(section, State))];
  // Section text gets no tone adjustment, so the tone is the identity.
  DrawOutlinedText(DC, props.FontColor, Text, Rect, nullptr, Flags, [](TColor c) { return c; });
}

void WriteSectionTextAlpha(TacWorkBitmap& Bitmap, HFONT Font, std::string_view Text, bool AlphaMode,
                           TsSkinManager* SkinManager, int32_t State, int32_t SkinIndex, UINT Flags,
                           const TRect& Rect) {
  if (Text.empty() || Rect.IsEmpty()) return;
  TsSkinManager* manager = SkinManager ? SkinManager : DefaultManager();
  const TacSkinData* skin = manager ? &manager->CommonSkinData() : nullptr;
  const TsGeneralData* found = skin ? skin->Section(SkinIndex) : nullptr;
  if (!found) {
    const HDC dc = WorkBitmapDC(Bitmap);
    // Without a section, the colour is the text colour already selected into the bitmap's DC, or
    // black when the bitmap has no DC.
    const TColor color = dc ? static_cast<TColor>(GetTextColor(dc)) : clBlack;
    DrawTextOnAlphaBitmap(Bitmap, Font, Text, AlphaMode, color, Flags, Rect);
    return;
  }
  const TsGeneralData& section = *found;
  const TsFontColor& colors = section.Props[static_cast<size_t>(PropsState(section, State))].FontColor;
  // Outline copies are drawn only in alpha mode, always with AlphaMode true; opaque mode draws the
  // main text alone.
  if (AlphaMode)
    for (const OutlineCopy& copy : kOutlineCopies) {
      const TColor side = colors.*copy.Side;
      if (side != -1) DrawTextOnAlphaBitmap(Bitmap, Font, Text, true, side, Flags, Moved(Rect, copy.Dx, copy.Dy));
    }
  DrawTextOnAlphaBitmap(Bitmap, Font, Text, AlphaMode, colors.Color, Flags, Rect);
}
