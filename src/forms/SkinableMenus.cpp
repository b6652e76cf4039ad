// The manager's menu painter: popup-menu items measured and drawn with the skin's menu sections,
// each popup's background with border, icon column and extra line pictured once, its shadow.
#include "forms/SkinableMenus.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "base/StrUtils.h"
#include "base/WinHandles.h"
#include "core/KeyboardCues.h"
#include "core/SkinText.h"
#include "forms/CornerRegion.h"
#include "forms/SystemMenu.h"
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/Screen.h"
#include "framework/SystemMetrics.h"
#include "framework/WindowGeometry.h"
#include "graphics/AlphaOps.h"
#include "graphics/BitmapCopy.h"
#include "graphics/BlockCopy.h"
#include "graphics/PixelFill.h"
#include "graphics/Resample.h"
#include "graphics/StandardGlyphsWin.h"
#include "graphics/ParentBG.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/SkinManager.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

namespace {

// Text is measured in a box this wide, wrapping allowed.
constexpr int32_t kMeasureWidth = 800;
// The shortcut ends this far from the item's right edge.
constexpr int32_t kShortCutRight = 8;
// A stored extra-line width is kept within this (at 96 pixels per inch).
constexpr int32_t kMaxExtraLineWidth = 200;
// A font's height in pixels is kept within this.
constexpr int32_t kMaxFontHeight = 256;

// Right to left, the start of a line is its right end.
UINT AlignmentFlag(TAlignment Alignment, bool RightToLeft) {
  switch (Alignment) {
    case TAlignment::taRightJustify:
      return RightToLeft ? DT_LEFT : DT_RIGHT;
    case TAlignment::taCenter:
      return DT_CENTER;
    default:
      return RightToLeft ? DT_RIGHT : DT_LEFT;
  }
}

bool RightToLeft(const TMenuItem& Item) {
  const TPopupMenu* menu = Item.Menu();
  return menu && menu->IsRightToLeft();
}

// The list an item's ImageIndex points into: its parent's SubMenuImages, else its menu's Images.
const TCustomImageList* ImagesOf(const TMenuItem& Item) {
  if (const TMenuItem* parent = Item.Parent(); parent && parent->SubMenuImages()) return parent->SubMenuImages();
  const TPopupMenu* menu = Item.Menu();
  return menu ? menu->Images() : nullptr;
}

bool HasGlyph(const TMenuItem& Item) {
  const TCustomImageList* images = ImagesOf(Item);
  return Item.Bitmap() || (images && images->IsValidIndex(Item.ImageIndex()));
}

// The state whose colours an item's text takes: 1 selected or hot and enabled.
int32_t ItemTextState(const TMenuItem& Item, UINT State) {
  const bool enabled = Item.Enabled() && !(State & (ODS_DISABLED | ODS_GRAYED));
  return enabled && (State & (ODS_SELECTED | ODS_HOTLIGHT)) ? 1 : 0;
}

const TsGeneralData* SectionOf(const TacSkinData& Skin, int32_t Index) {
  return Skin.Section(Index);
}

// The colour of the line between columns: the menu's border colour.
TColor BarColor(const TacSkinData& Skin) {
  const TsGeneralData* menu = SectionOf(Skin, Skin.GetSkinIndex("MAINMENU"));
  return ColorToRGB(menu ? menu->Props[0].BorderColor : clBtnShadow);
}

// The popup menu window a device context draws on, or null.
HWND PopupWindowOf(HDC DC) {
  const HWND window = WindowFromDC(DC);
  wchar_t name[16] = {};
  return window && GetClassNameW(window, name, 16) && std::wstring_view(name) == L"#32768" ? window : nullptr;
}

std::string IcoLineSection(TsSkinManager& Manager) {
  const std::string& name = Manager.MenuSupport().IcoLineSkin;
  return name.empty() ? "ICOLINE" : name;
}

std::string TextOf(const TMenuItem& Item) {
  return Item.ShortCutText().empty() ? Item.Caption() : Item.Caption() + "\t" + Item.ShortCutText();
}

// A font's description at PPI; a stored height is kept within reason.
void UseFontAt(TFont& Target, const TFont& Source, int32_t PPI) {
  Target.SetName(Source.Name());
  Target.SetCharset(Source.Charset());
  Target.SetStyle(Source.Style());
  const int32_t height = MulDiv(Source.Height(), PPI, Source.PixelsPerInch());
  Target.SetHeight(std::clamp(height, -kMaxFontHeight, kMaxFontHeight));
  Target.SetPixelsPerInch(PPI);
}

// The system's menu font, or its caption font, at PPI.
void UseSystemFont(TFont& Target, bool Caption, int32_t PPI) {
  const std::optional<NONCLIENTMETRICSW> metrics = NonClientMetrics();
  if (!metrics) return;
  const LOGFONTW& font = Caption ? metrics->lfCaptionFont : metrics->lfMenuFont;
  Target.SetName(WideToUtf8(font.lfFaceName));
  // The system's font is already at the screen's resolution.
  Target.SetHeight(MulDiv(font.lfHeight, PPI, Screen().PixelsPerInch()));
  Target.SetPixelsPerInch(PPI);
  Target.SetStyle(font.lfWeight >= FW_BOLD ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
}

// The charset of the form that owns the item's menu (the system menu's is
// its form); the default charset for a menu of no form.
uint8_t OwningFormCharset(const TMenuItem& Item) {
  TPopupMenu* menu = Item.Menu();
  if (const auto* system = dynamic_cast<const TsSystemMenu*>(menu); system && system->Form())
    return system->Form()->Font().Charset();
  for (TComponent* owner = menu ? menu->Owner() : nullptr; owner; owner = owner->Owner())
    if (auto* form = dynamic_cast<TCustomForm*>(owner)) return form->Font().Charset();
  return DEFAULT_CHARSET;
}

// Below full opacity the system blends the popup as a layered window.
void SetPopupOpacity(HWND Popup, int32_t AlphaBlend) {
  const int32_t alpha = std::clamp(AlphaBlend, 0, 255);
  const LONG_PTR style = GetWindowLongPtrW(Popup, GWL_EXSTYLE);
  if (alpha == 255) {
    if (style & WS_EX_LAYERED) SetWindowLongPtrW(Popup, GWL_EXSTYLE, style & ~WS_EX_LAYERED);
    return;
  }
  SetWindowLongPtrW(Popup, GWL_EXSTYLE, style | WS_EX_LAYERED);
  SetLayeredWindowAttributes(Popup, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

}  // namespace

TacMenuItemKind MenuItemKind(const TMenuItem& Item) {
  const std::string& caption = Item.Caption();
  if (caption == "-") return TacMenuItemKind::Divider;
  if (caption.size() > 1 && caption.front() == '-' && caption.back() == '-') return TacMenuItemKind::Caption;
  return TacMenuItemKind::Normal;
}

TsSkinableMenus::TsSkinableMenus(TsSkinManager& Manager) : TComponent(&Manager), FManager(Manager) {
  UseSystemFont(CaptionFont, true, Screen().PixelsPerInch());
}

TSize TsSkinableMenus::GlyphSize(const TMenuItem& Item, int32_t PPI) {
  if (const TacWorkBitmap* bitmap = Item.Bitmap()) return {bitmap->Width(), bitmap->Height()};
  if (const TCustomImageList* images = ImagesOf(Item)) return images->SizeAt(PPI);
  return {MulDiv(16, PPI, 96), MulDiv(16, PPI, 96)};
}

TsSkinableMenus& SkinableMenusOf(TsSkinManager& Manager) {
  for (size_t i = 0; i < Manager.ComponentCount(); ++i)
    if (auto* painter = dynamic_cast<TsSkinableMenus*>(Manager.Components(i))) return *painter;
  return *new TsSkinableMenus(Manager);
}

void TsSkinableMenus::HookPopupMenu(TPopupMenu& Menu, bool Active, int32_t PPI) {
  if (Active) {
    if (FMenus.insert_or_assign(&Menu, PPI).second) Menu.FreeNotification(this);
  } else {
    FMenus.erase(&Menu);
  }
  SetHooks(Menu, Active && FManager.SkinnedPopups(), PPI);
}

void TsSkinableMenus::SetHooks(TPopupMenu& Menu, bool On, int32_t PPI) {
  const bool on = On && FManager.IsActive();
  Menu.SetOwnerDraw(on);
  for (size_t i = 0; i < Menu.Items().Count(); ++i) HookItem(*Menu.Items().Items(i), on, PPI);
}

void TsSkinableMenus::SwitchPopups(bool On) {
  for (const auto& [menu, ppi] : FMenus) SetHooks(*menu, On, ppi);
}

void TsSkinableMenus::Notification(TComponent* Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  if (Operation != TOperation::opRemove) return;
  std::erase_if(FMenus, [Component](const auto& entry) { return entry.first == Component; });
  // Compared by address only: the item is being destroyed.
  std::erase_if(FHooked, [Component](const TMenuItem* item) { return static_cast<const TComponent*>(item) == Component; });
}

void TsSkinableMenus::HookItem(TMenuItem& Item, bool Active, int32_t PPI) {
  // The painter's own handlers are replaced, for the resolution may be another.
  if (Active && (FHooked.contains(&Item) || (!Item.OnMeasureItem && !Item.OnDrawItem))) {
    Item.OnMeasureItem = [this, PPI](TObject* Sender, TCanvas& Canvas, int32_t& Width, int32_t& Height) {
      Measure(*static_cast<TMenuItem*>(Sender), Canvas, PPI, Width, Height);
    };
    Item.OnDrawItem = [this, PPI](TObject* Sender, TCanvas& Canvas, const RECT& Rect, UINT State) {
      Draw(*static_cast<TMenuItem*>(Sender), Canvas, Rect, State, PPI);
    };
    // A destroyed item must leave the set: another may be made at its address.
    if (FHooked.insert(&Item).second) Item.FreeNotification(this);
  } else if (!Active && FHooked.erase(&Item)) {
    Item.RemoveFreeNotification(this);
    Item.OnMeasureItem = nullptr;
    Item.OnDrawItem = nullptr;
  }
  for (size_t i = 0; i < Item.Count(); ++i) HookItem(*Item.Items(i), Active, PPI);
}

void TsSkinableMenus::UseItemFont(const TMenuItem& Item, TCanvas& Canvas, int32_t PPI) {
  TFont& font = Canvas.Font();
  TacMenuSupport& support = FManager.MenuSupport();
  if (MenuItemKind(Item) == TacMenuItemKind::Caption)
    UseFontAt(font, CaptionFont, PPI);
  else if (support.CustomFont)
    UseFontAt(font, support.Font(), PPI);
  else
    UseSystemFont(font, false, PPI);
  TFontStyles style = font.Style();
  if (Item.Default()) style.Include(TFontStyle::fsBold);
  font.SetStyle(style);
  font.SetCharset(OwningFormCharset(Item));
}

bool TsSkinableMenus::ExtraLineOf(const TMenuItem& Item, TacExtraLine& Line) {
  const TMenuItem* menu = Item.Parent();
  if (!FManager.MenuSupport().UseExtraLine || !menu || menu->Parent() || menu->Count() == 0) return false;
  bool show = true;
  if (FManager.OnGetMenuExtraLineData) FManager.OnGetMenuExtraLineData(*menu->Items(0), Line.Section, Line.Caption, show);
  return show;
}

int32_t TsSkinableMenus::ExtraLineWidth(int32_t PPI) {
  return MulDiv(std::clamp(FManager.MenuSupport().ExtraLineWidth, 0, kMaxExtraLineWidth), PPI, 96);
}

// The extra line's caption font at PPI: ExtraLineFont while the menus take
// the custom font, else the system's caption font in bold.
std::optional<LOGFONTW> TsSkinableMenus::ExtraLineFontAt(int32_t PPI) {
  TacMenuSupport& support = FManager.MenuSupport();
  if (support.CustomFont) {
    TFont scaled;
    UseFontAt(scaled, support.ExtraLineFont(), PPI);
    LOGFONTW font{};
    if (!GetObjectW(scaled.Handle(), sizeof font, &font)) return std::nullopt;
    return font;
  }
  const std::optional<NONCLIENTMETRICSW> metrics = NonClientMetrics();
  if (!metrics) return std::nullopt;
  LOGFONTW font = metrics->lfCaptionFont;
  font.lfHeight = MulDiv(font.lfHeight, PPI, Screen().PixelsPerInch());
  font.lfWeight = FW_BOLD;
  return font;
}

// The line's section down Rect and, when asked, its caption upwards from its
// bottom in the section's font colour.
void TsSkinableMenus::PaintExtraLine(TacWorkBitmap& Bitmap, const TacExtraLine& Line, const TRect& Rect,
                                     bool WithCaption, int32_t PPI) {
  const TacSkinData& skin = FManager.CommonSkinData(PPI);
  const int32_t index = skin.GetSkinIndex(Line.Section);
  const TsGeneralData* section = SectionOf(skin, index);
  if (!section || Rect.IsEmpty()) return;
  PaintSectionBackground(index, TacParentBG{}, 0, Rect, {0, 0}, Bitmap, skin, -1, -1, clFuchsia);
  const HDC dc = WorkBitmapDC(Bitmap);
  if (!WithCaption || Line.Caption.empty() || !dc) return;
  std::optional<LOGFONTW> font = ExtraLineFontAt(PPI);
  if (!font) return;
  font->lfEscapement = font->lfOrientation = 900;
  const TacGdiObject<HFONT> upright(CreateFontIndirectW(&*font));
  if (!upright) return;
  const int saved = SaveDC(dc);
  SelectObject(dc, upright.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(section->Props[0].FontColor.Color) & 0xFFFFFF));
  TEXTMETRICW text{};
  GetTextMetricsW(dc, &text);
  const std::wstring caption = Utf8ToWide(Line.Caption);
  const RECT clip{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
  // Turned a quarter left, the text's top faces the left edge.
  ExtTextOutW(dc, Rect.Left + (Rect.Width() - text.tmHeight) / 2, Rect.Bottom - MulDiv(Margin + Spacing, PPI, 96),
              ETO_CLIPPED, &clip, caption.c_str(), static_cast<UINT>(caption.size()), nullptr);
  RestoreDC(dc, saved);
  GdiFlush();
  // GDI leaves its text transparent; the line is opaque.
  SetAlphaRect(Bitmap, Rect, 255, {}, clNone);
}

bool TsSkinableMenus::MenuSectionHasBorder() {
  const TacSkinData& skin = FManager.CommonSkinData();
  const TsGeneralData* menu = SectionOf(skin, skin.GetSkinIndex("MAINMENU"));
  return menu && (skin.IsValidImgIndex(menu->BorderIndex) || menu->BorderRadius > 0);
}

void TsSkinableMenus::Measure(const TMenuItem& Item, TCanvas& Canvas, int32_t PPI, int32_t& Width, int32_t& Height) {
  const int32_t margin = MulDiv(Margin, PPI, 96), spacing = MulDiv(Spacing, PPI, 96);
  const int32_t border = MulDiv(BorderWidth, PPI, 96);
  const TSize glyph = GlyphSize(Item, PPI);
  const TacMenuItemKind kind = MenuItemKind(Item);
  if (kind == TacMenuItemKind::Divider) {
    Width = 1;
    Height = 2;
    return;
  }
  UseItemFont(Item, Canvas, PPI);
  RECT text{0, 0, kMeasureWidth, 0};
  Canvas.DrawText(TextOf(Item), text, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
  const int32_t textHeight = text.bottom - text.top, textWidth = text.right - text.left;
  Height = kind == TacMenuItemKind::Caption ? textHeight + 2 * margin + 3 : std::max(textHeight, glyph.cy) + 2 * margin + 2;
  Width = 2 * glyph.cx + textWidth + 3 * margin + spacing - (MenuSectionHasBorder() ? 0 : 2 * border);
  if (TacExtraLine line; ExtraLineOf(Item, line)) Width += ExtraLineWidth(PPI);
}

// The item's own glyph centred in the icon column; checked, on the
// highlighted item's look one pixel larger all round.
void TsSkinableMenus::DrawGlyph(const TMenuItem& Item, TacWorkBitmap& Bitmap, const TRect& Column, int32_t PPI) {
  const TacSkinData& skin = FManager.CommonSkinData(PPI);
  const TSize size = GlyphSize(Item, PPI);
  const TPoint at{Column.Left + (Column.Width() - size.cx) / 2, Column.Top + (Column.Height() - size.cy) / 2};
  const int32_t highlight = skin.GetSkinIndex("MENUITEM");
  if (Item.Checked() && SectionOf(skin, highlight)) {
    TacWorkBitmap under(Bitmap.Width(), Bitmap.Height());
    CopyPixels(under, {0, 0}, Bitmap, Bitmap.BoundsRect());
    PaintSection(highlight, ParentBGFromBitmap(&under, 0, 0), &skin, &Bitmap, {0, 0},
                 {at.X - 1, at.Y - 1, at.X + size.cx + 1, at.Y + size.cy + 1}, 1);
  }
  if (const TacWorkBitmap* bitmap = Item.Bitmap())
    StretchAlphaImage(Bitmap, at.X, at.Y, 255, bitmap->BoundsRect(), *bitmap, size.cx, size.cy);
  else if (const TCustomImageList* images = ImagesOf(Item))
    images->Draw(Bitmap, at, Item.ImageIndex(), PPI);
}

// The item's glyph, else the check mark of a checked item, else the
// built-in glyph of a system command, centred in the icon column.
void TsSkinableMenus::DrawMark(const TMenuItem& Item, TacWorkBitmap& Bitmap, const TRect& Column, TColor Color,
                               bool Enabled, int32_t PPI) {
  if (HasGlyph(Item)) return DrawGlyph(Item, Bitmap, Column, PPI);
  const TacSkinData& skin = FManager.CommonSkinData(PPI);
  int32_t glyph = -1;
  if (Item.Checked()) {
    const char* maskName = Item.RadioItem() ? "RADIOCHECKED" : "CHECK";
    int32_t mask = skin.GetMaskIndex(skin.GetSkinIndex("MAINMENU"), maskName);
    if (!skin.IsValidImgIndex(mask)) mask = skin.GetMaskIndex("GLOBALINFO", maskName);
    if (const TsMaskData* found = skin.Mask(mask)) {
      const TsMaskData& image = *found;
      const int32_t states = std::max<int32_t>(image.ImageCount, 1);
      DrawSkinImage(Bitmap,
                    {Column.Left + (Column.Width() - image.Width) / 2, Column.Top + (Column.Height() - image.Height) / 2},
                    Enabled ? 0 : std::min(1, states - 1), ParentBGFromBitmap(&Bitmap, 0, 0), image, 1, skin);
      return;
    }
    glyph = Item.RadioItem() ? sgRadioMark : sgCheckMark;
  } else if (Item.Tag() >= 0xF000 && Item.Tag() <= 0xF1FF) {
    glyph = StandardGlyphOfSysCommand(static_cast<UINT>(Item.Tag()));
  }
  if (glyph < 0) return;
  TsCharImageList& glyphs = StandardGlyphs();
  glyphs.PPI = PPI;
  glyphs.Draw(Bitmap, Column, glyph, Color);
}

// The divider's image at its own height, centred on the item's middle row:
// an item of two pixels shows the image's middle rows, its line.
void DrawDividerLine(TacWorkBitmap& Item, const TacWorkBitmap& Background, int32_t Left, int32_t Right,
                     const TacSkinData& Skin) {
  if (Right <= Left) return;
  const int32_t index = Skin.GetSkinIndex("DIVIDER");
  const TsGeneralData* divider = SectionOf(Skin, index);
  const int32_t h = Item.Height(), middle = h / 2;
  const TsMaskData* border = divider ? Skin.Mask(divider->BorderIndex) : nullptr;
  if (!border) {
    FillPixels(Item, {Left, middle, Right, middle + 1}, ColorToRGB(clBtnShadow), 255);
    return;
  }
  const int32_t height = border->Height, width = Right - Left;
  const int32_t top = middle - height / 2;
  const int32_t first = std::max(0, -top), last = std::min(height, h - top);
  TacWorkBitmap under(width, height), strip(width, height);
  if (under.Empty() || first >= last) return;
  CopyPixels(under, {0, first}, Background, {Left, top + first, Right, top + last});
  PaintSection(index, ParentBGFromBitmap(&under, 0, 0), &Skin, &strip, {0, 0}, {0, 0, width, height}, 0);
  CopyPixels(Item, {Left, top + first}, strip, {0, first, width, last});
}

// How far the skin's border reaches into the popup: its border image's
// left width (1 to 3), else what its rounded corners take.
int32_t SkinBorderWidthOf(const TacSkinData& Skin, const TsGeneralData& Menu) {
  if (const TsMaskData* border = Skin.Mask(Menu.BorderIndex)) return std::clamp<int32_t>(border->WL, 1, 3);
  return std::max(Menu.BorderRadius / 2 - 4, 0);
}

void TsSkinableMenus::PaintPopupBackground(TacPopupInfo& Info, const TMenuItem& Item, int32_t FirstItemLeft,
                                           int32_t PPI) {
  TacWorkBitmap& bitmap = *Info.Background;
  const TacSkinData& skin = FManager.CommonSkinData(PPI);
  const TRect all{0, 0, bitmap.Width(), bitmap.Height()};
  const int32_t menuIndex = skin.GetSkinIndex("MAINMENU");
  const TsGeneralData* menu = SectionOf(skin, menuIndex);
  const int32_t margin = MulDiv(Margin, PPI, 96), spacing = MulDiv(Spacing, PPI, 96);
  const int32_t border = menu ? SkinBorderWidthOf(skin, *menu) : 0;
  // The items hold the extra line at their left; the column runs from
  // there (else from the border) to where the first item's own column ends,
  // however far the system set its items in.
  TacExtraLine line;
  const int32_t itemsLeft = std::max(FirstItemLeft, border);
  const int32_t lineWidth = ExtraLineOf(Item, line) ? ExtraLineWidth(PPI) : 0;
  Info.LineRight = lineWidth > 0 ? itemsLeft + lineWidth : 0;
  Info.ColumnLeft = lineWidth > 0 ? Info.LineRight : border;
  Info.ColumnRight = itemsLeft + lineWidth + GlyphSize(Item, PPI).cx + margin + spacing;
  if (!menu) {
    bitmap.Fill(MakePixel(255, 255, 255, 255));
    return;
  }
  // A clear parent: what the section's corners leave out stays transparent and out of the window's region.
  TacWorkBitmap clear(bitmap.Width(), bitmap.Height());
  const TacParentBG parent = ParentBGFromBitmap(&clear, 0, 0);
  PaintSection(menuIndex, parent, &skin, &bitmap, {0, 0}, all, 0);
  if (const int32_t index = skin.GetSkinIndex(IcoLineSection(FManager)); SectionOf(skin, index))
    PaintSectionBackground(index, TacParentBG{}, 0, {Info.ColumnLeft, border, Info.ColumnRight, all.Bottom - border},
                           {0, 0}, bitmap, skin, -1, -1, clFuchsia);
  if (Info.LineRight > 0) PaintExtraLine(bitmap, line, {border, border, Info.LineRight, all.Bottom - border}, true, PPI);
  // The border lies over the column.
  if (const TsMaskData* image = skin.Mask(menu->BorderIndex))
    PaintBorderImage(bitmap, all, parent, true, 0, *image, skin);
  else
    PaintColorBorder(bitmap, all, *menu, false, PPI, nullptr, parent, 0, skin);
}

TsSkinableMenus::TacPopupInfo* TsSkinableMenus::PopupFor(HWND Popup, const TMenuItem& Item, const RECT& Rect,
                                                          int32_t PPI) {
  std::erase_if(FPopups, [](const auto& entry) { return !IsWindow(entry.first); });
  RECT window{};
  if (!GetWindowRect(Popup, &window)) return nullptr;
  const int32_t w = window.right - window.left, h = window.bottom - window.top;
  TacPopupInfo& info = FPopups[Popup];
  if (info.Background && info.Background->Width() == w && info.Background->Height() == h) return &info;
  info.Background = std::make_unique<TacWorkBitmap>(w, h);
  if (info.Background->Empty()) {
    FPopups.erase(Popup);
    return nullptr;
  }
  const RECT client = ClientRectInWindow(Popup);
  info.ClientOrigin = {client.left, client.top};
  info.Items.clear();
  info.LaterColumns.clear();
  // Laid out left to right, the first column of a right-to-left popup (the
  // whole of a popup of one) is then mirrored; the system puts its columns
  // left to right still.
  const int32_t itemLeft = info.ClientOrigin.x + Rect.left, itemRight = info.ClientOrigin.x + Rect.right;
  info.MirrorEnd = RightToLeft(Item) ? std::min(w, itemLeft + itemRight) : 0;
  PaintPopupBackground(info, Item, info.MirrorEnd > 0 ? info.MirrorEnd - itemRight : itemLeft, PPI);
  MirrorPixels(*info.Background, 0, info.MirrorEnd);
  DrawWndBorder(Popup, *info.Background);
  SetPopupOpacity(Popup, FManager.MenuSupport().AlphaBlend);
  info.Shadow.reset();
  if (FManager.MenuSupport().SkinnedShadows) info.Shadow = TacMenuShadow::Cast(Popup, FManager.CommonSkinData(PPI));
  return &info;
}

const TacWorkBitmap* TsSkinableMenus::PopupBackground(HWND Popup) const {
  const auto it = FPopups.find(Popup);
  return it == FPopups.end() ? nullptr : it->second.Background.get();
}

void TsSkinableMenus::DrawWndBorder(HWND Popup, const TacWorkBitmap& MenuBmp) {
  SetWindowRgn(Popup, CornerCutRegion(MenuBmp), FALSE);
  PaintNonClient(Popup, MenuBmp);
}

void TsSkinableMenus::PaintPopupNonClient(HWND Popup) {
  if (const TacWorkBitmap* background = PopupBackground(Popup)) PaintNonClient(Popup, *background);
}

void TsSkinableMenus::PaintNonClient(HWND Popup, const TacWorkBitmap& MenuBmp) {
  const RECT client = ClientRectInWindow(Popup);
  if (client.left == 0 && client.top == 0 && client.right >= MenuBmp.Width() && client.bottom >= MenuBmp.Height())
    return;
  const HDC dc = GetWindowDC(Popup);
  if (!dc) return;
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  GdiFlush();
  BitBlt(dc, 0, 0, MenuBmp.Width(), MenuBmp.Height(), WorkBitmapDC(MenuBmp), 0, 0, SRCCOPY);
  ReleaseDC(Popup, dc);
}

bool TsSkinableMenus::PaintPopupMargins(HWND Popup, HDC ClientDC) {
  const auto it = FPopups.find(Popup);
  if (it == FPopups.end() || it->second.Items.empty()) return false;
  const TacPopupInfo& info = it->second;
  RECT client{};
  GetClientRect(Popup, &client);
  const int saved = SaveDC(ClientDC);
  for (const RECT& item : info.Items) ExcludeClipRect(ClientDC, item.left, item.top, item.right, item.bottom);
  GdiFlush();
  BitBlt(ClientDC, 0, 0, client.right, client.bottom, WorkBitmapDC(*info.Background), info.ClientOrigin.x,
         info.ClientOrigin.y, SRCCOPY);
  RestoreDC(ClientDC, saved);
  return true;
}

// A column after the first, begun by Item at Left in the window, Width wide:
// its icon column down the popup's picture (at its right end right to
// left) and, for a bar, the line before it, which the margins show too.
void TsSkinableMenus::StartColumn(TacPopupInfo& Info, const TMenuItem& Item, int32_t Left, int32_t Width,
                                  int32_t PPI) {
  if (std::find(Info.LaterColumns.begin(), Info.LaterColumns.end(), Left) != Info.LaterColumns.end()) return;
  Info.LaterColumns.push_back(Left);
  const TacSkinData& skin = FManager.CommonSkinData(PPI);
  TacWorkBitmap& picture = *Info.Background;
  const int32_t top = Info.ClientOrigin.y, bottom = picture.Height() - Info.ClientOrigin.y;
  const int32_t column = GlyphSize(Item, PPI).cx + MulDiv(Margin + Spacing, PPI, 96);
  const int32_t columnLeft = RightToLeft(Item) ? Left + Width - column : Left;
  if (const int32_t index = skin.GetSkinIndex(IcoLineSection(FManager)); SectionOf(skin, index))
    PaintSectionBackground(index, TacParentBG{}, 0, {columnLeft, top, columnLeft + column, bottom}, {0, 0}, picture,
                           skin, -1, -1, clFuchsia);
  if (Item.Break() == TMenuBreak::mbBarBreak) FillPixels(picture, {Left, top, Left + 1, bottom}, BarColor(skin), 255);
}

// The background of an item drawn outside a menu window, each on its own
// piece of the menu's: "MAINMENU", the extra line and the icon column.
void TsSkinableMenus::PaintLoneItemBackground(const TMenuItem& Item, TacWorkBitmap& Bitmap, TRect& Column,
                                              int32_t& LineRight, int32_t PPI) {
  const TacSkinData& skin = FManager.CommonSkinData(PPI);
  const TRect all{0, 0, Bitmap.Width(), Bitmap.Height()};
  const int32_t menuIndex = skin.GetSkinIndex("MAINMENU");
  if (SectionOf(skin, menuIndex))
    PaintSectionBackground(menuIndex, TacParentBG{}, 0, all, {0, 0}, Bitmap, skin, -1, -1, clFuchsia);
  else
    Bitmap.Fill(MakePixel(255, 255, 255, 255));
  if (TacExtraLine line; ExtraLineOf(Item, line)) {
    LineRight = std::min(ExtraLineWidth(PPI), all.Right);
    Column = {LineRight, 0, LineRight + Column.Width(), all.Bottom};
    PaintExtraLine(Bitmap, line, {0, 0, LineRight, all.Bottom}, false, PPI);
  }
  if (const int32_t index = skin.GetSkinIndex(IcoLineSection(FManager)); SectionOf(skin, index))
    PaintSectionBackground(index, TacParentBG{}, 0, Column, {0, 0}, Bitmap, skin, -1, -1, clFuchsia);
}

// A right-to-left item is laid out and painted left to right and then
// mirrored; only its text is written afterwards, the right way round.
void TsSkinableMenus::Draw(const TMenuItem& Item, TCanvas& Canvas, const RECT& Rect, UINT State, int32_t PPI) {
  const TacSkinData& skin = FManager.CommonSkinData(PPI);
  const int32_t w = Rect.right - Rect.left, h = Rect.bottom - Rect.top;
  if (w <= 0 || h <= 0) return;
  TacWorkBitmap item(w, h);
  const TRect all{0, 0, w, h};
  const int32_t margin = MulDiv(Margin, PPI, 96), spacing = MulDiv(Spacing, PPI, 96);
  const bool rtl = RightToLeft(Item);
  TRect column{0, 0, GlyphSize(Item, PPI).cx + margin + spacing, h};
  int32_t lineRight = 0;  // the extra line's part of the item
  const HWND popup = FPainting ? FPainting : PopupWindowOf(Canvas.Handle());
  if (TacPopupInfo* info = popup ? PopupFor(popup, Item, Rect, PPI) : nullptr) {
    const int32_t x = info->ClientOrigin.x + Rect.left, y = info->ClientOrigin.y + Rect.top;
    if (Item.Break() != TMenuBreak::mbNone) StartColumn(*info, Item, x, w, PPI);
    CopyPixels(item, {0, 0}, *info->Background, {x, y, x + w, y + h});
    // The popup's picture stands mirrored, its layout does not.
    const int32_t left = rtl ? info->MirrorEnd - x - w : x;
    if (rtl) MirrorPixels(item, 0, w);
    const bool later = std::find(info->LaterColumns.begin(), info->LaterColumns.end(), x) != info->LaterColumns.end();
    if (!later) column = {info->ColumnLeft - left, 0, info->ColumnRight - left, h};
    lineRight = later ? 0 : std::clamp(info->LineRight - left, 0, w);
    const auto same = [&Rect](const RECT& r) { return EqualRect(&r, &Rect) != FALSE; };
    if (std::none_of(info->Items.begin(), info->Items.end(), same)) info->Items.push_back(Rect);
  } else {
    PaintLoneItemBackground(Item, item, column, lineRight, PPI);
  }
  TacWorkBitmap background(w, h);
  CopyPixels(background, {0, 0}, item, all);
  const bool enabled = Item.Enabled() && !(State & (ODS_DISABLED | ODS_GRAYED));
  const bool selected = enabled && (State & ODS_SELECTED);
  const bool divider = MenuItemKind(Item) == TacMenuItemKind::Divider;
  TCanvas canvas;
  canvas.SetHandle(WorkBitmapDC(item));
  int32_t textIndex = -1;
  if (divider) {
    DrawDividerLine(item, background, column.Right + spacing, w - margin, skin);
  } else {
    const int32_t itemIndex = skin.GetSkinIndex("MENUITEM");
    const TsGeneralData* section = SectionOf(skin, itemIndex);
    // The item's section lies over the menu's background, which shows
    // through its transparent parts, and leaves the extra line alone.
    if (section && (selected || section->Props[0].Transparency < 100))
      PaintSection(itemIndex, ParentBGFromBitmap(&background, 0, 0), &skin, &item, {0, 0}, {lineRight, 0, w, h},
                   selected ? 1 : 0);
    textIndex = UseItemLook(Item, canvas, State, PPI);
    GdiFlush();
    DrawMark(Item, item, column, canvas.Font().Color(), enabled, PPI);
  }
  if (rtl) {
    MirrorPixels(item, 0, w);
    MirrorPixels(background, 0, w);
    column = {w - column.Right, 0, w - column.Left, h};
  }
  // Columns follow each other left to right however the items read.
  if (Item.Break() == TMenuBreak::mbBarBreak) {
    FillPixels(item, {0, 0, 1, h}, BarColor(skin), 255);
    FillPixels(background, {0, 0, 1, h}, BarColor(skin), 255);
  }
  if (!divider) DrawCaption(Item, canvas, all, column, State, textIndex, PPI);
  canvas.SetHandle(nullptr);
  if (OnDrawItem) {
    canvas.SetHandle(WorkBitmapDC(item));
    OnDrawItem(Item, canvas, RECT{0, 0, w, h}, State);
    canvas.SetHandle(nullptr);
    GdiFlush();
  }
  // Disabled, the item lies half into the background.
  if (!enabled) BlendBitmap(item, background, 127, {0, 0}, {0, 0, w - 1, h - 1});
  GdiFlush();
  BitBlt(Canvas.Handle(), Rect.left, Rect.top, w, h, WorkBitmapDC(item), 0, 0, SRCCOPY);
}

// The item's font in the colour of "MENUITEM" for its state, unless the
// manager's OnGetPopupItemData gives it one of its own; answers the section
// the text takes its colours from then (-1 for the event's colour).
int32_t TsSkinableMenus::UseItemLook(const TMenuItem& Item, TCanvas& Canvas, UINT State, int32_t PPI) {
  const TacSkinData& skin = FManager.CommonSkinData(PPI);
  const int32_t itemIndex = skin.GetSkinIndex("MENUITEM");
  const TsGeneralData* section = SectionOf(skin, itemIndex);
  UseItemFont(Item, Canvas, PPI);
  const TColor skinColor =
      section ? section->Props[static_cast<size_t>(PropsState(*section, ItemTextState(Item, State)))].FontColor.Color
              : clMenuText;
  Canvas.Font().SetColor(skinColor);
  if (FManager.OnGetPopupItemData) FManager.OnGetPopupItemData(Item, State, Canvas.Font());
  return Canvas.Font().Color() == skinColor ? itemIndex : -1;
}

// The caption and the shortcut with the skinned text painter beside the icon
// Column, the shortcut at the far end; right to left, both read and stand
// the other way round.
void TsSkinableMenus::DrawCaption(const TMenuItem& Item, TCanvas& Canvas, const TRect& All, const TRect& Column,
                                  UINT State, int32_t TextIndex, int32_t PPI) {
  const bool rtl = RightToLeft(Item);
  const int32_t state = ItemTextState(Item, State);
  const int32_t margin = MulDiv(Margin, PPI, 96), w = All.Right, h = All.Bottom;
  // The system asks for hidden access keys while the menu was not opened
  // from the keyboard; the caption is then drawn without its prefixes,
  // which not every system's DT_HIDEPREFIX leaves out.
  const bool hideAccessKeys = (State & ODS_NOACCEL) && !FManager.MenuSupport().ShowAccelCharAlways;
  const std::string& caption = Item.Caption();
  const UINT lines = caption.find('\r') == std::string::npos ? DT_SINGLELINE : DT_WORDBREAK;
  const UINT flags = lines | DT_VCENTER | DT_EXPANDTABS | DT_NOCLIP | (rtl ? DT_RTLREADING : 0);
  const TRect text = rtl ? TRect{kShortCutRight, margin, Column.Left - margin, h - margin}
                         : TRect{Column.Right + margin, margin, w - kShortCutRight, h - margin};
  const UINT alignment = AlignmentFlag(Alignment, rtl);
  // The menu's device context takes the item as it is: GDI text needs no alpha here.
  if (hideAccessKeys)
    WriteSectionText(Canvas, WithoutAccessKeys(caption), true, &FManager, state, TextIndex,
                     flags | alignment | DT_NOPREFIX, text);
  else
    WriteSectionText(Canvas, caption, true, &FManager, state, TextIndex, flags | alignment, text);
  WriteSectionText(Canvas, Item.ShortCutText(), true, &FManager, state, TextIndex,
                   DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX | (rtl ? DT_LEFT | DT_RTLREADING : DT_RIGHT),
                   text);
}
