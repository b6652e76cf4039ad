// The frame's geometry: its metrics, the title layout, and which element of
// the painted frame lies under a point (title buttons, icon, title, sizing
// bands, grip), answered as the system's non-client hit codes.
#include "forms/FrameModel.h"

#include <algorithm>
#include <optional>

#include "forms/HitCodes.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/MessageParams.h"
#include "framework/SystemMetrics.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

namespace {

// A glyph with an invalid image index still gets a 21x21 box, so the row keeps its spacing.
constexpr int32_t kMissingGlyphSize = 21;

// Top and bottom are tested first, so corners come from combining them with left or right. Left
// wins over right, so Left, Right and Top together give HTTOPLEFT. No flags gives HTNOWHERE, which
// callers read as outside every sizing band.
int32_t CombineSizing(bool Left, bool Right, bool Top, bool Bottom) {
  if (Top) return Left ? HTTOPLEFT : Right ? HTTOPRIGHT : HTTOP;
  if (Bottom) return Left ? HTBOTTOMLEFT : Right ? HTBOTTOMRIGHT : HTBOTTOM;
  if (Left) return HTLEFT;
  if (Right) return HTRIGHT;
  return HTNOWHERE;
}

// Title buttons laid right to left from Right, each as wide as its glyph and
// all as high as the close glyph: centred on the title, or from AlignedTop
// where the manager aligns them.
struct TacTitleButtonRow {
  const TacSkinData& Skin;
  int32_t Right;
  int32_t VCenter;
  std::optional<int32_t> AlignedTop;
  // Between two buttons.
  int32_t Spacing;

  // A hidden button gets an empty rectangle and does not move Right. Example: Right=500, glyph 30
  // wide, Spacing=2, no gap gives a rectangle from 470 to 500, and Right becomes 468. Only a
  // Hidden state turns Normal; other states are kept.
  void Place(TsCaptionButton& Button, TacTitleGlyph Glyph, bool Visible, int32_t GapBefore) {
    if (!Visible) {
      Button.cpState = TacTitleButtonState::Hidden;
      Button.cpRect = TRect{};
      return;
    }
    Right -= GapBefore;
    const int32_t index = Skin.TitleGlyphs[static_cast<size_t>(Glyph)];
    const int32_t w = Skin.IsValidImgIndex(index) ? Skin.Mask(index)->Width : kMissingGlyphSize;
    const int32_t close = Skin.TitleGlyphs[tgClose];
    const int32_t h = Skin.IsValidImgIndex(close) ? Skin.Mask(close)->Height : kMissingGlyphSize;
    // A button takes the shared aligned top only when the manager aligns buttons and the button
    // has the alignment flag or a user glyph. Otherwise it is centred on VCenter.
    const bool aligned = AlignedTop && (Button.cpHaveAlignment || Button.cpGlyphType == tgUser);
    const int32_t top = aligned ? *AlignedTop : VCenter - h / 2;
    Button.cpRect = {Right - w, top, Right, top + h};
    if (Button.cpState == TacTitleButtonState::Hidden) Button.cpState = TacTitleButtonState::Normal;
    Right -= w + Spacing;
  }
};

}  // namespace

// True for the four system codes and for any code UserButtonIndex maps to an index up to
// acLastUserButton.
bool IsTitleButtonCode(int32_t Code) {
  if (Code == HTMINBUTTON || Code == HTMAXBUTTON || Code == HTCLOSE || Code == HTHELP) return true;
  const std::optional<size_t> user = UserButtonIndex(Code);
  return user && *user <= static_cast<size_t>(acLastUserButton);
}

// Only caption, menu and sizing codes get a cursor. Any other code, such as a button or the client
// area, returns null.
HCURSOR CursorForHitCode(int32_t Code) {
  LPCWSTR shape = nullptr;
  switch (Code) {
    case HTCAPTION:
    case HTMENU: shape = IDC_ARROW; break;
    case HTLEFT:
    case HTRIGHT: shape = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: shape = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
    default: return nullptr;
  }
  return LoadCursorW(nullptr, shape);
}

// The normal-size rectangle is centred horizontally on the cursor: cursor x=800 and width 600 give
// left 500 and right 1100. Inside the top zone the rectangle is pinned relative to the monitor's
// top; elsewhere it is placed relative to the cursor.
TRect MaximisedDragPlacement(POINT Cursor, TSize NormalSize, int32_t MonitorTop) {
  const int32_t top = Cursor.y - MonitorTop < acMaxDragTopZone ? MonitorTop - acMaxDragAbove : Cursor.y - acMaxDragAbove;
  const int32_t left = Cursor.x - NormalSize.cx / 2;
  return {left, top, left + NormalSize.cx, top + NormalSize.cy};
}

// The frame is drawn at the form's own resolution.
TacSkinData* TacFrameModel::FrameSkin() const {
  // Null without skinned data or a form. Otherwise the result is the manager's skin data scaled
  // for the form's PixelsPerInch.
  if (!FState.Data || !FState.Data->Skinned() || !FState.Form) return nullptr;
  return &FState.SkinManager()->CommonSkinData(FState.Form->PixelsPerInch());
}

// Requires extended borders from the manager, permission from the state, a painted non-client
// area, a top-level bordered form and a window handle. A maximised form keeps the layout unless
// NativeBordersMaximized is set.
bool TacFrameModel::BorderWindowLayout() const {
  TsSkinManager* manager = FState.SkinManager();
  TCustomForm* form = FState.Form;
  if (!manager || !manager->ExtendedBorders() || !FState.AllowExtBorders || !FState.NonClientPainted() || !form ||
      form->BorderStyle() == TFormBorderStyle::bsNone || form->Parent() || !form->HandleAllocated())
    return false;
  return !IsZoomed(form->Handle()) || !manager->Options().NativeBordersMaximized;
}

// Where the form window's top-left lies inside the border window's bitmap. Example: b=4, shadow
// 10, f=8, h=30, c=23 gives (4+10-8, 10+30-8-23) = (6, 9).
TPoint TacFrameModel::BorderWindowOffset() const {
  const TRect s = ShadowSize();
  const int32_t b = BorderWidth(), f = SystemFrameWidth(), c = SystemCaptionHeight(), h = CaptionHeight();
  // Maximised too: the hole under the client area stays over the form's
  // client area; the form itself is placed lower for a taller title.
  return {b + s.Left - f, s.Top + h - f - c};
}

bool TacFrameModel::HasCaption() const {
  return FState.HandleAllocated() &&
         (GetWindowLongPtrW(FState.Form->Handle(), GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

// Sizeable styles add the padded border to the sizing frame, other bordered styles use the fixed
// frame, and bsNone has none.
int32_t TacFrameModel::SystemFrameWidth() const {
  if (!FState.Form) return 0;
  const HWND window = FState.HandleAllocated() ? FState.Form->Handle() : nullptr;
  switch (FState.Form->BorderStyle()) {
    case TFormBorderStyle::bsNone:
      return 0;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin:
      return SystemMetricForWindow(SM_CXSIZEFRAME, window) + SystemMetricForWindow(SM_CXPADDEDBORDER, window);
    default:
      return SystemMetricForWindow(SM_CXFIXEDFRAME, window);
  }
}

// WS_CAPTION is two style bits, and HasCaption requires both. Tool-window styles use the small
// caption height.
int32_t TacFrameModel::SystemCaptionHeight() const {
  if (!HasCaption()) return 0;
  const bool tool = FState.Form->BorderStyle() == TFormBorderStyle::bsToolWindow ||
                    FState.Form->BorderStyle() == TFormBorderStyle::bsSizeToolWin;
  return SystemMetricForWindow(tool ? SM_CYSMCAPTION : SM_CYCAPTION, FState.Form->Handle());
}

// Without the border-window layout these metrics fall back to the system's: no shadow, the system
// frame width and the system caption height. Maximised, the title uses ExMaxHeight.
TRect TacFrameModel::ShadowSize() const {
  const TacSkinData* skin = FrameSkin();
  return skin && BorderWindowLayout() ? skin->FormShadowSize : TRect{};
}

int32_t TacFrameModel::BorderWidth() const {
  const TacSkinData* skin = FrameSkin();
  return skin && BorderWindowLayout() ? skin->ExBorderWidth : SystemFrameWidth();
}

int32_t TacFrameModel::CaptionHeight() const {
  if (!HasCaption()) return 0;
  const TacSkinData* skin = FrameSkin();
  if (!skin || !BorderWindowLayout()) return SystemCaptionHeight();
  return IsZoomed(FState.Form->Handle()) ? skin->ExMaxHeight : skin->ExTitleHeight;
}

// Example with the numbers above: an 800x600 window gives a width of 800+2*(4-8)+20=812 and a
// height of 600+(30-23-8)+(4-8)+20=615. The title difference is added once at the top and the
// border difference once at the bottom.
TSize TacFrameModel::FrameBitmapSize() const {
  if (!FState.HandleAllocated()) return {0, 0};
  RECT window{};
  GetWindowRect(FState.Form->Handle(), &window);
  const int32_t w = window.right - window.left, h = window.bottom - window.top;
  if (!BorderWindowLayout()) return {w, h};
  const TRect s = ShadowSize();
  const int32_t b = BorderWidth(), f = SystemFrameWidth(), c = SystemCaptionHeight(), title = CaptionHeight();
  return {w + 2 * (b - f) + s.Left + s.Right, h + (title - c - f) + (b - f) + s.Top + s.Bottom};
}

int32_t TacFrameModel::OffsetX() const {
  if (!FState.HandleAllocated()) return 0;
  // Where the client area begins inside the frame bitmap: after the border and left shadow, and
  // below the title and top shadow.
  if (BorderWindowLayout()) return BorderWidth() + ShadowSize().Left;
  return FState.Form->ClientRectInWindow().left;
}

int32_t TacFrameModel::OffsetY() const {
  if (!FState.HandleAllocated()) return 0;
  if (BorderWindowLayout()) return CaptionHeight() + ShadowSize().Top;
  return FState.Form->ClientRectInWindow().top;
}

// The screen point in frame-bitmap coordinates: the frame bitmap is the
// border window's image, or without it the form's window.
TPoint TacFrameModel::FramePoint(POINT Screen) const {
  RECT window{};
  GetWindowRect(FState.Form->Handle(), &window);
  // Window-relative coordinates, shifted by the form's position inside the border window's bitmap
  // when that layout is in force.
  const TPoint inside = BorderWindowLayout() ? BorderWindowOffset() : TPoint{0, 0};
  return {Screen.x - window.left + inside.X, Screen.y - window.top + inside.Y};
}

TacTitleGlyph TacFrameModel::ShownGlyph(const TsCaptionButton& Button) const {
  const HWND window = FState.Form->Handle();
  // The maximise button shows the restore glyph while maximised or minimised. The minimise button
  // shows it while minimised, except on the application's main form.
  const bool restores = (&Button == &ButtonMax && (IsZoomed(window) || IsIconic(window))) ||
                        (&Button == &ButtonMin && IsIconic(window) && FState.Form != Application().MainForm());
  if (!restores) return Button.cpGlyphType;
  return BigButtons ? tgNormal : tgSmallNormal;
}

// Grows or shrinks each side of Window by how far the drawn frame, without its shadow, reaches
// past the form's window. With the numbers above, left=-4, top=-1, right=-4 and bottom=-4. The
// result is 4 px narrower on three sides and 1 px lower at the top, because the drawn border is
// thinner than the system frame.
TRect TacFrameModel::VisibleFrame(const TRect& Window) const {
  if (!BorderWindowLayout()) return Window;
  RECT now{};
  GetWindowRect(FState.Form->Handle(), &now);
  const TRect s = ShadowSize();
  const TPoint inside = BorderWindowOffset();
  const TSize size = FrameBitmapSize();
  const int32_t left = inside.X - s.Left, top = inside.Y - s.Top;
  const int32_t right = size.cx - s.Left - s.Right - (now.right - now.left) - left;
  const int32_t bottom = size.cy - s.Top - s.Bottom - (now.bottom - now.top) - top;
  return {Window.Left - left, Window.Top - top, Window.Right + right, Window.Bottom + bottom};
}

void TacFrameModel::SetUpTitleButtons() {
  TCustomForm* form = FState.Form;
  if (!form) return;
  const TFormBorderStyle style = form->BorderStyle();
  // BigButtons is set before the skin check, so it holds even while no skin is loaded.
  BigButtons = style == TFormBorderStyle::bsSingle || style == TFormBorderStyle::bsSizeable ||
               style == TFormBorderStyle::bsDialog;
  TsSkinManager* manager = FState.SkinManager();
  // Without a loaded skin containing a GLOBALINFO section, hit codes and glyphs stay as they were.
  if (!manager || !manager->SkinLoaded() || manager->GetSkinIndex("GLOBALINFO") < 0) return;
  ButtonMin.cpHitCode = HTMINBUTTON;
  ButtonMax.cpHitCode = HTMAXBUTTON;
  ButtonClose.cpHitCode = HTCLOSE;
  ButtonHelp.cpHitCode = HTHELP;
  const TBorderIcons icons = form->BorderIcons();
  const bool sizeItems = icons.Contains(TBorderIcon::biMaximize) || icons.Contains(TBorderIcon::biMinimize);
  if (BigButtons) {
    ButtonMin.cpGlyphType = tgMin;
    ButtonMax.cpGlyphType = tgMax;
    ButtonHelp.cpGlyphType = tgHelp;
    // A big close button stands alone when the form has neither a minimise nor a maximise icon.
    ButtonClose.cpGlyphType = sizeItems ? tgClose : tgCloseAlone;
  } else {
    ButtonClose.cpGlyphType = tgSmallClose;
    ButtonMin.cpGlyphType = tgSmallMin;
    ButtonMax.cpGlyphType = tgSmallMax;
    ButtonHelp.cpGlyphType = tgSmallHelp;
  }
  for (TsCaptionButton* button : {&ButtonMin, &ButtonMax, &ButtonClose, &ButtonHelp})
    button->cpHaveAlignment = BigButtons;
}

// The icon at the left, the title buttons right to left, the caption
// between them; a right-to-left form gets the whole title mirrored.
void TacFrameModel::LayoutTitle(int32_t Width, bool ManagerAlignsButtons) {
  // Dereferences FrameSkin, so a skin must be present. VCenter is set first because the icon and
  // buttons use it. The buttons are placed before the caption, which reads ButtonsLeft and
  // IconRect, and mirroring comes last, over the final rectangles.
  const TacSkinData& skin = *FrameSkin();
  const bool border = BorderWindowLayout();
  const bool zoomed = IsZoomed(FState.Form->Handle()) != FALSE;
  const TRect s = ShadowSize();
  const int32_t b = BorderWidth();
  VCenter = TitleCentre(skin, border, zoomed);
  const int32_t left = b + s.Left + (border ? skin.BILeftMargin : 0);
  // The right margin is at least 4 px even when the border is thinner.
  const int32_t right = Width - std::max(b, 4) - (border ? s.Right + skin.BIRightMargin : 0);
  const int32_t contentTop = border ? s.Top + (zoomed ? 4 : skin.BITopMargin) : (zoomed ? 6 : 0);
  PlaceIcon(skin, left + (border ? skin.Spacing : 0));
  ButtonsLeft = PlaceTitleButtons(skin, right, ManagerAlignsButtons ? std::optional<int32_t>(contentTop) : std::nullopt);
  PlaceCaption(skin, left, Width);
  if (MirroredTitle()) MirrorTitle(Width);
}

int32_t TacFrameModel::TitleCentre(const TacSkinData& Skin, bool Border, bool Zoomed) const {
  const int32_t h = CaptionHeight();
  // Example: h=30, top shadow 10, ExCenterOffs=1, not maximised gives 30+10-15+1=26. ExCenterOffs
  // is dropped when maximised with a maximised height that differs from the normal one.
  const int32_t centre = Border ? h + ShadowSize().Top - h / 2 +
                                      (!Zoomed || Skin.ExMaxHeight == Skin.ExTitleHeight ? Skin.ExCenterOffs : 0)
                                : SystemCaptionHeight() / 2 + SystemFrameWidth() / 2;
  return Zoomed ? centre + 2 : centre;
}

// Only a full title with the window's menu shows the icon.
void TacFrameModel::PlaceIcon(const TacSkinData& Skin, int32_t X) {
  IconRect = {};
  TCustomForm& form = *FState.Form;
  const TFormBorderStyle style = form.BorderStyle();
  const int32_t h = CaptionHeight();
  // The icon shows only on bsSingle and bsSizeable forms that have a system menu, a visible icon,
  // ShowAppIcon set and a title.
  if (!FState.TitleIcon.Visible() || !FState.ShowAppIcon || !form.BorderIcons().Contains(TBorderIcon::biSystemMenu) ||
      (style != TFormBorderStyle::bsSingle && style != TFormBorderStyle::bsSizeable) || h <= 0)
    return;
  int32_t w = FState.TitleIcon.Width(), ih = FState.TitleIcon.Height();
  // The size comes from the icon itself, else from its glyph, else from a standard size chosen
  // from the title's room.
  if ((w <= 0 || ih <= 0) && FState.TitleIcon.Glyph.Width() > 0 && FState.TitleIcon.Glyph.Height() > 0) {
    w = FState.TitleIcon.Glyph.Width();
    ih = FState.TitleIcon.Glyph.Height();
  } else if (w <= 0 || ih <= 0) {
    // The title's room at 100 %: the icon grows with the title, not twice.
    const int32_t room = MulDiv(h - Skin.BITopMargin, 96, std::max(Skin.PPI, 1));
    const int32_t standard = room < 48 ? 16 : room <= 64 ? 24 : 32;
    w = ih = Skin.ScaleIntValue(standard);
  }
  IconRect = {X, VCenter - ih / 2, X + w, VCenter - ih / 2 + ih};
}

int32_t TacFrameModel::PlaceTitleButtons(const TacSkinData& Skin, int32_t Right, std::optional<int32_t> AlignedTop) {
  TCustomForm& form = *FState.Form;
  const TBorderIcons icons = form.BorderIcons();
  const LONG_PTR windowStyle = GetWindowLongPtrW(form.Handle(), GWL_STYLE);
  const bool titled = CaptionHeight() > 0;
  // System buttons need the system-menu icon and a title. Maximise and minimise also need the
  // matching window style bit.
  const bool buttons = icons.Contains(TBorderIcon::biSystemMenu) && titled;
  TacTitleButtonRow row{Skin, Right, VCenter, AlignedTop, BigButtons ? Skin.BISpacing : 0};
  row.Place(ButtonClose, ButtonClose.cpGlyphType, buttons, 0);
  row.Place(ButtonMax, ShownGlyph(ButtonMax),
            buttons && icons.Contains(TBorderIcon::biMaximize) && (windowStyle & WS_MAXIMIZEBOX), 0);
  row.Place(ButtonMin, ShownGlyph(ButtonMin),
            buttons && icons.Contains(TBorderIcon::biMinimize) && (windowStyle & WS_MINIMIZEBOX), 0);
  row.Place(ButtonHelp, ButtonHelp.cpGlyphType, buttons && icons.Contains(TBorderIcon::biHelp), Skin.Spacing);
  // The user buttons stand apart from the system's, side by side among themselves.
  int32_t userGap = Skin.Spacing;
  const TsTitleButtons& userButtons = FState.TitleButtons;
  for (size_t i = 0; i < userButtons.Count(); ++i) {
    TsTitleButton& button = userButtons.Button(i);
    button.Data.cpHitCode = static_cast<uint32_t>(UserButtonCode(i));
    row.Place(button.Data, button.Data.cpGlyphType, button.Visible() && titled, userGap);
    if (button.Visible()) userGap = 0;
  }
  // Right is now the left edge of the button row, less one Spacing.
  return row.Right;
}

void TacFrameModel::PlaceCaption(const TacSkinData& Skin, int32_t Left, int32_t Width) {
  // A centred caption spans from the left border to the right shadow, ignoring the icon and
  // buttons. Only its horizontal extent is set.
  if (FState.CaptionAlignment == TAlignment::taCenter) {
    const TRect s = ShadowSize();
    CaptionRect = {BorderWidth() + s.Left, 0, Width - s.Right, 0};
    return;
  }
  // A left-aligned caption starts Spacing after the icon, or at Left (2 px further when a caption
  // skin index is set), and ends Spacing before the buttons.
  const int32_t textLeft =
      IconRect.IsEmpty() ? Left + (FState.CaptionSkinIndex >= 0 ? 2 : 0) : IconRect.Right + Skin.Spacing;
  CaptionRect = {textLeft, 0, ButtonsLeft - Skin.Spacing, 0};
}

void TacFrameModel::MirrorTitle(int32_t Width) {
  // Each x becomes Width minus x: with Width 800, 700..730 becomes 70..100. Empty rectangles of
  // hidden items are skipped, but the caption is always mirrored.
  const auto mirror = [Width](TRect& r) { r = {Width - r.Right, r.Top, Width - r.Left, r.Bottom}; };
  for (TsCaptionButton* button : {&ButtonClose, &ButtonMax, &ButtonMin, &ButtonHelp})
    if (!button->cpRect.IsEmpty()) mirror(button->cpRect);
  for (size_t i = 0; i < FState.TitleButtons.Count(); ++i)
    if (TRect& r = FState.TitleButtons.Button(i).Data.cpRect; !r.IsEmpty()) mirror(r);
  if (!IconRect.IsEmpty()) mirror(IconRect);
  mirror(CaptionRect);
}

bool TacFrameModel::MirroredTitle() const {
  TsSkinManager* manager = FState.SkinManager();
  return FState.Form && FState.Form->BiDiMode() == TBiDiMode::bdRightToLeft && manager &&
         manager->ButtonsOptions().AllowRTLSysButtons;
}

TRect TacFrameModel::ButtonStrip(int32_t Width, int32_t Top, int32_t Bottom) const {
  // The strip reaches 10 px past the buttons toward the caption. Example: ButtonsLeft=600,
  // Width=800 gives 590..799, or 0..210 when mirrored.
  if (MirroredTitle()) return {0, Top, std::min(Width, Width - ButtonsLeft + 10), Bottom};
  return {std::max(0, ButtonsLeft - 10), Top, Width - 1, Bottom};
}

bool TacFrameModel::SysMenuItemEnabled(UINT Command) const {
  if (!FState.HandleAllocated()) return true;
  const HMENU menu = GetSystemMenu(FState.Form->Handle(), FALSE);
  if (!menu) return true;
  const UINT state = GetMenuState(menu, Command, MF_BYCOMMAND);
  // A missing item makes GetMenuState return -1, which counts as enabled, as do a missing handle
  // or a missing menu.
  return state == static_cast<UINT>(-1) || !(state & (MF_DISABLED | MF_GRAYED));
}

bool TacFrameModel::SysMenuHasItem(UINT Command) const {
  if (!FState.HandleAllocated()) return true;
  const HMENU menu = GetSystemMenu(FState.Form->Handle(), FALSE);
  // Without a handle or a system menu, every item counts as present.
  return !menu || GetMenuState(menu, Command, MF_BYCOMMAND) != static_cast<UINT>(-1);
}

const TsCaptionButton* TacFrameModel::TitleButtonOfCode(int32_t Code) const {
  switch (Code) {
    case HTCLOSE: return &ButtonClose;
    case HTMAXBUTTON: return &ButtonMax;
    case HTMINBUTTON: return &ButtonMin;
    case HTHELP: return &ButtonHelp;
    default: break;
  }
  const TsTitleButton* user = UserButtonOfCode(Code);
  return user ? &user->Data : nullptr;
}

TsTitleButton* TacFrameModel::UserButtonOfCode(int32_t Code) const {
  const std::optional<size_t> index = UserButtonIndex(Code);
  if (!index || *index >= FState.TitleButtons.Count()) return nullptr;
  return &FState.TitleButtons.Button(*index);
}

TsCaptionButton* TacFrameModel::TitleButtonOfCode(int32_t Code) {
  // The mutable overload reuses the const lookup.
  return const_cast<TsCaptionButton*>(std::as_const(*this).TitleButtonOfCode(Code));
}

int32_t TacFrameModel::CodeOfButton(const TsCaptionButton& Button) const {
  if (&Button == &ButtonClose) return HTCLOSE;
  if (&Button == &ButtonMax) return HTMAXBUTTON;
  if (&Button == &ButtonMin) return HTMINBUTTON;
  if (&Button == &ButtonHelp) return HTHELP;
  for (size_t i = 0; i < FState.TitleButtons.Count(); ++i)
    if (&FState.TitleButtons.Button(i).Data == &Button) return UserButtonCode(i);
  // HTNOWHERE for a button that belongs to neither the system set nor the user list.
  return HTNOWHERE;
}

bool TacFrameModel::OverTitleButton(int32_t Code, POINT Screen) const {
  const TsCaptionButton* button = TitleButtonOfCode(Code);
  // Hidden buttons and empty rectangles never match; the screen point is first converted to bitmap
  // coordinates.
  if (!button || button->cpState == TacTitleButtonState::Hidden || button->cpRect.IsEmpty()) return false;
  const TPoint p = FramePoint(Screen);
  return button->cpRect.Contains(p.X, p.Y);
}

bool TacFrameModel::SystemButtonEnabled(const TsCaptionButton& Button) const {
  const bool iconic = FState.HandleAllocated() && IsIconic(FState.Form->Handle());
  const bool zoomed = FState.HandleAllocated() && IsZoomed(FState.Form->Handle());
  if (&Button == &ButtonClose) return CloseEnabled();
  // Maximised, the button restores; minimised, it may do either.
  if (&Button == &ButtonMax)
    return zoomed ? SysMenuItemEnabled(SC_RESTORE)
                  : SysMenuItemEnabled(SC_MAXIMIZE) || (iconic && SysMenuItemEnabled(SC_RESTORE));
  if (&Button == &ButtonMin) return iconic || SysMenuItemEnabled(SC_MINIMIZE);
  // Help and user buttons are always enabled here.
  return true;
}

// Checked in the order close, maximise, minimise, help, then user buttons. A disabled system
// button answers HTCAPTION so the title still drags. Close without an SC_CLOSE menu item answers
// HTNOWHERE. Help without WS_EX_CONTEXTHELP, or a disabled user button, returns no code, so
// callers go on to the frame tests.
std::optional<int32_t> TacFrameModel::TitleElementCode(TPoint P) const {
  const auto over = [P](const TsCaptionButton& b) {
    return b.cpState != TacTitleButtonState::Hidden && b.cpRect.Contains(P.X, P.Y);
  };
  TCustomForm* form = FState.Form;
  if (over(ButtonClose)) {
    if (!SysMenuHasItem(SC_CLOSE)) return HTNOWHERE;
    return CloseEnabled() ? HTCLOSE : HTCAPTION;
  }
  if (over(ButtonMax)) return SystemButtonEnabled(ButtonMax) ? HTMAXBUTTON : HTCAPTION;
  if (over(ButtonMin)) return SystemButtonEnabled(ButtonMin) ? HTMINBUTTON : HTCAPTION;
  if (over(ButtonHelp)) {
    const bool help = form->BorderIcons().Contains(TBorderIcon::biHelp) &&
                      (GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
    if (!help) return std::nullopt;
    return HTHELP;
  }
  for (size_t i = 0; i < FState.TitleButtons.Count(); ++i) {
    const TsTitleButton& button = FState.TitleButtons.Button(i);
    if (!button.Visible() || !over(button.Data)) continue;
    if (!button.Enabled()) return std::nullopt;
    return UserButtonCode(i);
  }
  return std::nullopt;
}

bool TacFrameModel::GripAt(TPoint P) const {
  const TacSkinData* skin = FrameSkin();
  // Only in grip mode gmRightBottom with a valid grip image. The grip sits at the client area's
  // bottom-right corner in bitmap coordinates.
  if (FState.GripMode != gmRightBottom || !skin || !skin->IsValidImgIndex(skin->GripRightBottom)) return false;
  const TsMaskData& grip = *skin->Mask(skin->GripRightBottom);
  const int32_t right = OffsetX() + FState.Form->ClientWidth(), bottom = OffsetY() + FState.Form->ClientHeight();
  return P.X >= right - grip.Width && P.Y >= bottom - grip.Height && P.X < right && P.Y < bottom;
}

bool TacFrameModel::Sizeable() const {
  // A maximised window never counts as sizeable, even with WS_THICKFRAME.
  return FState.HandleAllocated() && !IsZoomed(FState.Form->Handle()) &&
         (GetWindowLongPtrW(FState.Form->Handle(), GWL_STYLE) & WS_THICKFRAME);
}

// Hit test for a point in the border window's bitmap. The provider's handler runs first, and any
// nonzero Result it sets wins. While the scale is changing the answer is HTNOWHERE, and a disabled
// form answers HTTRANSPARENT.
int32_t TacFrameModel::ExHitTest(TPoint P) const {
  if (FExtHitTest) {
    TMessage message{WM_NCHITTEST, 0, MousePointParam({P.X, P.Y}), 0};
    FExtHitTest(message);
    if (message.Result != 0) return static_cast<int32_t>(message.Result);
  }
  TsSkinManager* manager = FState.SkinManager();
  if (manager && manager->ManagerState.Contains(TacManagerStateValue::msScaleChanging)) return HTNOWHERE;
  if (!FState.Form->Enabled()) return HTTRANSPARENT;
  if (const std::optional<int32_t> code = TitleElementCode(P)) return *code;
  const TacSkinData* skin = FrameSkin();
  const TSize size = FrameBitmapSize();
  const TRect s = ShadowSize();
  if (skin && Sizeable()) {
    const bool sections = skin->ExDrawMode == 0 || (manager && manager->ExtBordersMode() == ebmShadow);
    int32_t left, top, right, bottom, band, bottomBand;
    if (sections) {
      // In section mode, bands at least 6 px wide reach past the frame into the shadow. Example:
      // ExBorderWidth=4 and a left shadow of 10 give band=6 and left=4, so x from 4 to 9 answers
      // HTLEFT.
      band = bottomBand = std::max(skin->ExBorderWidth, 6);
      left = s.Left - band;
      top = s.Top - band;
      right = size.cx - s.Right + band;
      bottom = size.cy - s.Bottom + band;
    } else {
      // The visible border of the image starts inside the shadow margins.
      band = 4;
      bottomBand = SystemFrameWidth();
      left = s.Left - skin->ExShadowOffs;
      top = s.Top - skin->ExShadowOffsT;
      right = size.cx - s.Right + skin->ExShadowOffsR;
      bottom = size.cy - s.Bottom + skin->ExShadowOffsB;
    }
    if (P.X >= left && P.X < right && P.Y >= top && P.Y < bottom) {
      const int32_t code = CombineSizing(P.X < left + band, P.X >= right - band, P.Y < top + band,
                                         P.Y >= bottom - bottomBand);
      if (code != HTNOWHERE) return code;
    }
  }
  // The shadow around the form is not part of it, beside and above the title too.
  if (P.X < s.Left || P.Y < s.Top || P.X >= size.cx - s.Right || P.Y >= size.cy - s.Bottom) return HTTRANSPARENT;
  if (P.Y < s.Top + CaptionHeight()) return IconRect.Contains(P.X, P.Y) ? HTSYSMENU : HTCAPTION;
  return GripAt(P) ? HTBOTTOMRIGHT : HTTRANSPARENT;
}

// Hit test for a form without the border window. Sizing bands are one system frame wide, and the
// title is the strip of frame plus caption height. Everything else is client area.
int32_t TacFrameModel::FormHitTest(POINT Screen) const {
  const TPoint p = FramePoint(Screen);
  if (const std::optional<int32_t> code = TitleElementCode(p)) return *code;
  RECT window{};
  GetWindowRect(FState.Form->Handle(), &window);
  const int32_t w = window.right - window.left, h = window.bottom - window.top, f = SystemFrameWidth();
  if (Sizeable()) {
    const int32_t code = CombineSizing(p.X < f, p.X >= w - f, p.Y < f, p.Y >= h - f);
    if (code != HTNOWHERE) return code;
  }
  if (p.Y < f + SystemCaptionHeight()) return IconRect.Contains(p.X, p.Y) ? HTSYSMENU : HTCAPTION;
  if (GripAt(p)) return HTBOTTOMRIGHT;
  return HTCLIENT;
}
