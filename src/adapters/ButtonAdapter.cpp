// Standard buttons from the skin: push buttons in their section's states, check and radio buttons
// with the skin's marks, group boxes with the skin's frame; text, images and cues as the system places them.
#include "adapters/ButtonAdapter.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "base/StrUtils.h"
#include "base/WinHandles.h"
#include "core/ControlPaint.h"
#include "core/SkinText.h"
#include "core/StateFade.h"
#include "framework/MessageParams.h"
#include "graphics/Arrows.h"
#include "graphics/DisabledLook.h"
#include "graphics/PixelFill.h"
#include "graphics/WorkBitmap.h"
#include "graphics/WorkBitmapDib.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

namespace {

// Space between a check or radio mark, or a command link's arrow, and the text beside it.
constexpr int32_t kTextGap = 4;
// Where a group box's caption starts, as the system places it.
constexpr int32_t kGroupIndent = 8;

LONG_PTR StyleOf(HWND Window) { return GetWindowLongPtrW(Window, GWL_STYLE); }

// These three types are the default variants of the push, split and command link buttons;
// PaintedState uses them to pick the default look.
bool IsDefaultStyle(LONG_PTR Style) {
  const LONG_PTR type = Style & BS_TYPEMASK;
  return type == BS_DEFPUSHBUTTON || type == BS_DEFSPLITBUTTON || type == BS_DEFCOMMANDLINK;
}

bool MirroredLayout(HWND Window) { return (GetWindowLongPtrW(Window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0; }

// WM_QUERYUISTATE answers with UISF_ bits; a set bit means that cue is hidden.
bool CuesHidden(HWND Window, UINT Flag) { return (SendMessageW(Window, WM_QUERYUISTATE, 0, 0) & Flag) != 0; }

}  // namespace

// The section is chosen from the style at construction. StyleChanged switches it when BM_SETSTYLE
// changes the kind.
TacButtonAdapter::TacButtonAdapter(HWND Window, TsSkinManager* Manager)
    : TacStdAdapter(Window, Manager, SectionOf(KindOf(StyleOf(Window)))) {}

bool TacButtonAdapter::Adapts(HWND Window) {
  const LONG_PTR type = StyleOf(Window) & BS_TYPEMASK;
  return type != BS_OWNERDRAW && type != BS_USERBUTTON;
}

// Push-like check and radio buttons are drawn as push buttons. Every type not listed, including
// default, split and command link buttons, is also Push.
TacButtonAdapter::TacButtonKind TacButtonAdapter::KindOf(LONG_PTR Style) {
  const bool pushLike = (Style & BS_PUSHLIKE) != 0;
  switch (Style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return pushLike ? TacButtonKind::Push : TacButtonKind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return pushLike ? TacButtonKind::Push : TacButtonKind::Radio;
    case BS_GROUPBOX:
      return TacButtonKind::Group;
    default:
      return TacButtonKind::Push;
  }
}

const char* TacButtonAdapter::SectionOf(TacButtonKind Kind) {
  switch (Kind) {
    case TacButtonKind::Check:
    case TacButtonKind::Radio:
      return "CHECKBOX";
    case TacButtonKind::Group:
      return "GROUPBOX";
    default:
      return "BUTTON";
  }
}

TacButtonAdapter::TacButtonKind TacButtonAdapter::Kind() const { return KindOf(StyleOf(Window())); }

// The order decides ties. A disabled button is 0 even while pressed. Pressed, or a push-like
// button that is checked, comes before hot or focused, which comes before the default look.
int32_t TacButtonAdapter::PaintedState() {
  const LRESULT state = SendMessageW(Window(), BM_GETSTATE, 0, 0);
  const LONG_PTR style = StyleOf(Window());
  const bool pushLikeDown = Kind() == TacButtonKind::Push && (style & BS_PUSHLIKE) && (state & BST_CHECKED);
  if (!IsWindowEnabled(Window())) return 0;
  if ((state & BST_PUSHED) || pushLikeDown) return SectionState(2);
  if (SkinData().MouseAbove() || Focused()) return SectionState(1);
  if (IsDefaultStyle(style)) {
    const TsGeneralData* section = SkinData().Section();
    // Only a section with at least four states has a separate default image, state 3; otherwise a
    // default button looks as it does when hot.
    return section && section->States >= 4 ? 3 : SectionState(1);
  }
  return 0;
}

// Horizontal is used only when the style names no alignment. BS_CENTER is the mask because it is
// BS_LEFT and BS_RIGHT together.
UINT TacButtonAdapter::TextFlags(UINT Horizontal) const {
  const LONG_PTR style = StyleOf(Window());
  UINT flags = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  switch (style & BS_CENTER) {
    case BS_LEFT:
      flags |= DT_LEFT;
      break;
    case BS_RIGHT:
      flags |= DT_RIGHT;
      break;
    case BS_CENTER:
      flags |= DT_CENTER;
      break;
    default:
      flags |= Horizontal;
      break;
  }
  // BS_VCENTER likewise covers BS_TOP and BS_BOTTOM; with neither bit or both bits set, the text
  // is centred vertically.
  switch (style & BS_VCENTER) {
    case BS_TOP:
      flags |= DT_TOP;
      break;
    case BS_BOTTOM:
      flags |= DT_BOTTOM;
      break;
    default:
      flags |= DT_VCENTER;
      break;
  }
  // A mirrored button's image is painted as the reader sees it: its left and right change places.
  if (MirroredLayout(Window()) && (flags & (DT_CENTER | DT_RIGHT)) != DT_CENTER) flags ^= DT_RIGHT;
  if ((GetWindowLongPtrW(Window(), GWL_EXSTYLE) & WS_EX_RTLREADING) || MirroredLayout(Window())) flags |= DT_RTLREADING;
  if (CuesHidden(Window(), UISF_HIDEACCEL)) flags |= DT_HIDEPREFIX;
  return flags;
}

// Draws the button's icon or bitmap centred in Area, greyed when the window is disabled.
void TacButtonAdapter::PaintImage(HDC DC, const RECT& Area) {
  const LONG_PTR style = StyleOf(Window());
  const bool icon = (style & BS_ICON) != 0;
  const auto image = reinterpret_cast<HANDLE>(SendMessageW(Window(), BM_GETIMAGE, icon ? IMAGE_ICON : IMAGE_BITMAP, 0));
  if (!image) return;
  SIZE size{};
  if (icon) {
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(image), &info)) return;
    BITMAP bits{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bits, &bits);
    // A monochrome icon has no colour bitmap; its mask holds two images stacked, so the icon's
    // height is half the mask's.
    size = {bits.bmWidth, info.hbmColor ? bits.bmHeight : bits.bmHeight / 2};
    // GetIconInfo hands back new bitmaps that the caller must delete, or they leak with every
    // paint.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  } else {
    BITMAP bits{};
    if (!GetObjectW(image, sizeof bits, &bits)) return;
    size = {bits.bmWidth, bits.bmHeight};
  }
  // A 100-pixel-wide area and a 32-pixel image give x = left + 34. An image larger than the area
  // gets a negative offset and is clipped on both sides.
  const int x = Area.left + (Area.right - Area.left - size.cx) / 2;
  const int y = Area.top + (Area.bottom - Area.top - size.cy) / 2;
  const UINT disabled = IsWindowEnabled(Window()) ? 0 : DSS_DISABLED;
  DrawStateW(DC, nullptr, nullptr, reinterpret_cast<LPARAM>(image), 0, x, y, size.cx, size.cy,
             (icon ? DST_ICON : DST_BITMAP) | disabled);
}

// The rectangle is widened by 2 horizontally and 1 vertically around the caption. The section's
// font colour for the current state is set before the rectangle is drawn.
void TacButtonAdapter::PaintFocus(HDC DC, RECT Caption) {
  if (!Focused() || !IsWindowEnabled(Window()) || CuesHidden(Window(), UISF_HIDEFOCUS)) return;
  InflateRect(&Caption, 2, 1);
  const TsGeneralData* section = SkinData().Section();
  if (section)
    SetTextColor(DC, ColorToRGB(section->Props[static_cast<size_t>(PropsState(*section, PaintedState()))].FontColor.Color));
  DrawFocusRect(DC, &Caption);
}

void TacButtonAdapter::RenderPush(TacWorkBitmap& Image, const TacParentBG& Background) {
  const int32_t state = PaintedState();
  // The section's image is painted first, across the whole bitmap; the content rectangle is then
  // inset 4 by 3 from it.
  PaintControlSection(&SkinData(), Background, true, &Image, {0, 0}, Image.BoundsRect(), state);
  const HDC dc = WorkBitmapDC(Image);
  RECT content{4, 3, Image.Width() - 4, Image.Height() - 3};
  // An image button shows no caption, so its focus rectangle sits just inside the content.
  if (StyleOf(Window()) & (BS_ICON | BS_BITMAP)) {
    PaintImage(dc, content);
    RECT focus = content;
    InflateRect(&focus, -1, -1);
    PaintFocus(dc, focus);
    return;
  }
  const LONG_PTR type = StyleOf(Window()) & BS_TYPEMASK;
  // The split part narrows the content by reference before the caption is measured, so the caption
  // is centred in what remains.
  if (type == BS_SPLITBUTTON || type == BS_DEFSPLITBUTTON) PaintSplitArea(Image, content, state);
  if (type == BS_COMMANDLINK || type == BS_DEFCOMMANDLINK) return RenderCommandLink(Image, content, state);
  const std::string caption = WindowText();
  const UINT flags = TextFlags(DT_CENTER);
  RECT measured = content;
  const TacSelectedObject font(dc, WindowFont());
  // DT_CALCRECT only measures the text. The text rectangle is then placed by hand: a content
  // height of 20 and a text height of 14 move its top down by 3.
  DrawTextW(dc, DrawTextUnits(caption).c_str(), -1, &measured, flags | DT_CALCRECT);
  const int width = measured.right - measured.left, height = measured.bottom - measured.top;
  RECT text = content;
  if (flags & DT_VCENTER) text.top += (content.bottom - content.top - height) / 2;
  if (flags & DT_BOTTOM) text.top = content.bottom - height;
  text.bottom = text.top + height;
  if (flags & DT_CENTER) text.left += (content.right - content.left - width) / 2;
  if (flags & DT_RIGHT) text.left = content.right - width;
  text.right = text.left + width;
  // Vertical flags are removed because the rectangle already has the text's height and position.
  WriteSectionText(dc, WindowFont(), clBtnText, caption, IsWindowEnabled(Window()) != FALSE,
                   SkinData().GetSkinManager(), state, SkinData().SkinIndex(), flags & ~(DT_VCENTER | DT_BOTTOM),
                   {text.left, text.top, text.right, text.bottom});
  if (!caption.empty()) PaintFocus(dc, text);
}

TColor TacButtonAdapter::FontColor(int32_t State) {
  const TsGeneralData* section = SkinData().Section();
  // Without a section, the system button text colour is used.
  if (!section) return ColorToRGB(clBtnText);
  return ColorToRGB(section->Props[static_cast<size_t>(PropsState(*section, State))].FontColor.Color);
}

// The drop-down part: a line and an arrow in the text's colour, where the control keeps it.
void TacButtonAdapter::PaintSplitArea(TacWorkBitmap& Image, RECT& Content, int32_t State) {
  // The width comes from the control's split info or, when that is 0, from the menu check width.
  // It is clamped to 1 through half the image, and 4 pixels are added for the line.
  BUTTON_SPLITINFO info{};
  info.mask = BCSIF_SIZE | BCSIF_STYLE;
  SendMessageW(Window(), BCM_GETSPLITINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (info.uSplitStyle & BCSS_NOSPLIT) return;
  const int32_t width = std::clamp<int32_t>(info.size.cx > 0 ? info.size.cx : GetSystemMetrics(SM_CXMENUCHECK), 1,
                                            std::max(Image.Width() / 2, 1));
  // Left alignment flips on a mirrored window, as the text flags do.
  const bool left = ((info.uSplitStyle & BCSS_ALIGNLEFT) != 0) != MirroredLayout(Window());
  const TRect area = left ? TRect{0, 0, width + 4, Image.Height()}
                          : TRect{Image.Width() - width - 4, 0, Image.Width(), Image.Height()};
  const TColor color = FontColor(State);
  const int32_t lineX = left ? area.Right - 1 : area.Left;
  // On an 80-pixel image with a 16-pixel part on the right, the area runs from 60 to 80 and the
  // line is drawn at x = 60, from y = 4 to height - 4.
  FillPixels(Image, {lineX, 4, lineX + 1, std::max(Image.Height() - 4, 4)}, color, 255);
  // OR-ing 0xFF000000 into the colour makes the arrow fully opaque.
  DrawArrow(Image, color | static_cast<TColor>(0xFF000000), area, 96, adDown);
  if (left)
    Content.left = std::max<LONG>(Content.left, area.Right);
  else
    Content.right = std::min<LONG>(Content.right, area.Left);
}

// A command link: an arrow, its title, and under it the note the program gave it.
void TacButtonAdapter::RenderCommandLink(TacWorkBitmap& Image, const RECT& Content, int32_t State) {
  // The title uses the window font in bold, two units larger in magnitude. A negative height
  // measures the characters, so it is made more negative.
  const HDC dc = WorkBitmapDC(Image);
  const bool enabled = IsWindowEnabled(Window()) != FALSE;
  LOGFONTW look{};
  GetObjectW(WindowFont(), sizeof look, &look);
  look.lfWeight = FW_BOLD;
  look.lfHeight = look.lfHeight < 0 ? look.lfHeight - 2 : look.lfHeight + 2;
  const TacScopedFont title(CreateFontIndirectW(&look));
  TEXTMETRICW metrics{};
  {
    const TacSelectedObject font(dc, title.Get());
    // The title font is selected only while its metrics are read; tmHeight then sets both the
    // arrow square's side and the title line's height.
    GetTextMetricsW(dc, &metrics);
  }
  const int32_t glyph = metrics.tmHeight;
  DrawArrow(Image, FontColor(State) | static_cast<TColor>(0xFF000000),
            {Content.left, Content.top + 2, Content.left + glyph, Content.top + 2 + glyph}, 96, adRight);
  const TRect titleRect{Content.left + glyph + kTextGap, Content.top + 2, Content.right, Content.top + 2 + metrics.tmHeight};
  // The title is forced onto one line. DT_CENTER is removed, but a right-aligned style keeps
  // DT_RIGHT.
  const UINT flags = (TextFlags(DT_LEFT) & ~(DT_VCENTER | DT_BOTTOM | DT_CENTER | DT_WORDBREAK)) | DT_SINGLELINE;
  WriteSectionText(dc, title.Get(), clBtnText, WindowText(), enabled, SkinData().GetSkinManager(), State,
                   SkinData().SkinIndex(), flags, titleRect);
  // The note length is clamped to 0 through 4096 before the buffer is allocated.
  const auto noteLength = static_cast<size_t>(std::clamp<LRESULT>(SendMessageW(Window(), BCM_GETNOTELENGTH, 0, 0), 0, 4096));
  if (noteLength > 0) {
    // One extra unit holds the terminator. size tells the control how large the buffer is.
    std::wstring note(noteLength + 1, L'\0');
    DWORD size = static_cast<DWORD>(note.size());
    if (SendMessageW(Window(), BCM_GETNOTE, reinterpret_cast<WPARAM>(&size), reinterpret_cast<LPARAM>(note.data()))) {
      // The note is cut at its first null, so the padding never reaches the text.
      note.resize(wcsnlen(note.c_str(), note.size()));
      const TRect noteRect{titleRect.Left, titleRect.Bottom + 2, Content.right, Content.bottom};
      WriteSectionText(dc, WindowFont(), clBtnText, WideToUtf8(note), enabled, SkinData().GetSkinManager(), State,
                       SkinData().SkinIndex(), (flags & ~DT_SINGLELINE) | DT_WORDBREAK, noteRect);
    }
  }
  // A command link's focus rectangle surrounds all of its content, not only the title.
  PaintFocus(dc, {Content.left, Content.top, Content.right, Content.bottom});
}

void TacButtonAdapter::RenderMarked(TacWorkBitmap& Image, const TacParentBG& Background, bool Radio) {
  const int32_t state = PaintedState();
  PaintControlSection(&SkinData(), Background, true, &Image, {0, 0}, Image.BoundsRect(), state);
  TacSkinData* skin = SkinData().GetCommonSkinData();
  const LRESULT check = SendMessageW(Window(), BM_GETCHECK, 0, 0);
  // Indeterminate selects the third mark only for a check box; an indeterminate radio button gets
  // the unchecked mark.
  const size_t markIndex = check == BST_INDETERMINATE && !Radio ? 2 : check == BST_CHECKED ? 1 : 0;
  const int32_t maskIndex = Radio ? (markIndex < skin->RadioButton.size() ? skin->RadioButton[markIndex] : -1)
                                  : skin->CheckBox[markIndex];
  const TsMaskData* mark = skin->Mask(maskIndex);
  // BS_LEFTTEXT or WS_EX_RIGHT puts the text left of the mark, and a mirrored layout reverses that
  // choice.
  const bool textLeft = (((StyleOf(Window()) & BS_LEFTTEXT) || (GetWindowLongPtrW(Window(), GWL_EXSTYLE) & WS_EX_RIGHT)) !=
                         MirroredLayout(Window()));
  // Without a mark image, 13 pixels are still reserved, so the text keeps its place.
  const int32_t markWidth = mark ? mark->Width : 13;
  int32_t markLeft = textLeft ? Image.Width() - markWidth : 0;
  if (mark) {
    // The frame is the state limited to the mark's last image. State 2 with two images uses image
    // 1.
    const int32_t frame = std::min<int32_t>(state, std::max<int32_t>(mark->ImageCount, 1) - 1);
    DrawSkinImage(Image, {markLeft, (Image.Height() - mark->Height) / 2}, frame, ParentBGFromBitmap(&Image, 0, 0),
                  *mark, 1, *skin);
  }
  const HDC dc = WorkBitmapDC(Image);
  const int32_t textLeftEdge = textLeft ? 0 : markLeft + markWidth + kTextGap;
  const int32_t textRightEdge = textLeft ? markLeft - kTextGap : Image.Width();
  const std::string caption = WindowText();
  const UINT flags = TextFlags(DT_LEFT);
  RECT measured{textLeftEdge, 0, textRightEdge, Image.Height()};
  {
    const TacSelectedObject font(dc, WindowFont());
    DrawTextW(dc, DrawTextUnits(caption).c_str(), -1, &measured, (flags & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
  }
  const int height = measured.bottom - measured.top;
  // The caption is measured at full height and then placed by hand. Height 30 and text 14 put a
  // centred top at 8.
  const int top = (flags & DT_TOP) ? 0 : (flags & DT_BOTTOM) ? Image.Height() - height : (Image.Height() - height) / 2;
  const TRect text{textLeftEdge, top, textRightEdge, top + height};
  WriteSectionText(dc, WindowFont(), clBtnText, caption, IsWindowEnabled(Window()) != FALSE,
                   SkinData().GetSkinManager(), state, SkinData().SkinIndex(), flags & ~(DT_VCENTER | DT_BOTTOM), text);
  // The focus rectangle ends where the measured text ends, not at the right edge of the text area.
  if (!caption.empty()) PaintFocus(dc, {text.Left, text.Top, std::min<LONG>(measured.right, text.Right), text.Bottom});
}

void TacButtonAdapter::RenderGroup(TacWorkBitmap& Image, const TacParentBG& Background) {
  const HDC dc = WorkBitmapDC(Image);
  const std::string caption = WindowText();
  TEXTMETRICW metrics{};
  RECT measured{0, 0, Image.Width(), 0};
  {
    const TacSelectedObject font(dc, WindowFont());
    GetTextMetricsW(dc, &metrics);
    DrawTextW(dc, DrawTextUnits(caption).c_str(), -1, &measured, DT_SINGLELINE | DT_CALCRECT);
  }
  // The frame runs through the middle of the caption's line, as the system draws it.
  const int32_t frameTop = caption.empty() ? 0 : std::min<int32_t>(metrics.tmHeight / 2, Image.Height());
  ShowParentUnder(Image, {0, 0, Image.Width(), frameTop}, Background);
  TacWorkBitmap frame(Image.Width(), Image.Height() - frameTop);
  if (!frame.Empty()) {
    TacParentBG below = Background;
    // The frame bitmap starts frameTop pixels lower, so its background offset moves with it and
    // stays aligned with the parent.
    below.Offset.Y += frameTop;
    PaintControlSection(&SkinData(), below, true, &frame, {0, 0}, frame.BoundsRect(), 0);
    // GdiFlush finishes any batched drawing before BitBlt reads the frame bitmap.
    GdiFlush();
    BitBlt(dc, 0, frameTop, frame.Width(), frame.Height(), WorkBitmapDC(frame), 0, 0, SRCCOPY);
  }
  if (caption.empty()) return;
  const UINT flags = TextFlags(DT_LEFT) & ~(DT_VCENTER | DT_BOTTOM);
  // The caption box is the text width plus a gap on each side, never wider than the image. It
  // starts 8 from the left, is centred, or ends 8 from the right edge.
  const int32_t width = std::min<int32_t>(measured.right + 2 * kTextGap, Image.Width());
  int32_t left = kGroupIndent;
  if (flags & DT_CENTER) left = (Image.Width() - width) / 2;
  if (flags & DT_RIGHT) left = Image.Width() - width - kGroupIndent;
  left = std::max(left, 0);
  // The caption interrupts the frame: what lies under the group box shows behind it.
  const TRect text{left, 0, std::min(left + width, Image.Width()), std::min<int32_t>(metrics.tmHeight, Image.Height())};
  ShowParentUnder(Image, text, Background);
  // The group is always drawn in state 0. The text is centred within the box that was placed by
  // the alignment.
  WriteSectionText(dc, WindowFont(), clBtnText, caption, IsWindowEnabled(Window()) != FALSE,
                   SkinData().GetSkinManager(), 0, SkinData().SkinIndex(), (flags & ~DT_RIGHT & ~DT_LEFT) | DT_CENTER, text);
}

// Paints only the ring of border width and the caption strip. The clip excludes the interior below
// the caption line, so child controls inside stay untouched.
void TacButtonAdapter::PaintGroupFrame(HDC DC) {
  const TsGeneralData* section = SkinData().Section();
  const TacSkinData* skin = SkinData().CachedSkinData();
  const TsMaskData* border = section && skin ? skin->Mask(section->BorderIndex) : nullptr;
  RECT client{};
  GetClientRect(Window(), &client);
  TEXTMETRICW metrics{};
  {
    const TacSelectedObject font(DC, WindowFont());
    GetTextMetricsW(DC, &metrics);
  }
  // The inset is the widest of the border mask's four margins, with a minimum of 2. Margins of 3,
  // 5, 3 and 3 give 5.
  const int32_t inset = border ? std::max<int32_t>({border->WL, border->WT, border->WR, border->WB, 2}) : 2;
  // The saved DC restores the clip region when the function returns.
  const TacSavedDC saved(DC);
  ExcludeClipRect(DC, client.left + inset, client.top + metrics.tmHeight, client.right - inset, client.bottom - inset);
  PaintClient(DC);
}

// The kind is read from the style on every paint, so a style change takes effect without other
// state.
bool TacButtonAdapter::RenderClient(TacWorkBitmap& Image) {
  TacBGQuery query;
  const TacParentBG background = Background(query);
  switch (Kind()) {
    case TacButtonKind::Check:
      RenderMarked(Image, background, false);
      break;
    case TacButtonKind::Radio:
      RenderMarked(Image, background, true);
      break;
    case TacButtonKind::Group:
      RenderGroup(Image, background);
      break;
    default:
      RenderPush(Image, background);
      break;
  }
  // Disabled buttons are blended toward the background; a group box is excluded from this.
  if (!IsWindowEnabled(Window()) && Kind() != TacButtonKind::Group)
    ApplyDisabledLook(Image, dkBlended, static_cast<TColor>(background.Color), {0, 0}, background);
  return true;
}

// The pointer's coming and going fades as the engine's own buttons fade; a group box has no hot look.
void TacButtonAdapter::HotChanged() {
  if (Kind() == TacButtonKind::Group) return;
  const bool entered = SkinData().MouseAbove();
  const bool animate = AnimationAllowed(entered ? TacAnimatEvent::aeMouseEnter : TacAnimatEvent::aeMouseLeave,
                                        TacAnimatEvents{TacAnimatEvent::aeGlobalDef}, SkinData().GetSkinManager());
  // Entering fades to state 1 and leaving fades to 0, and only when the manager allows that
  // animation.
  ChangeState(&SkinData(), entered ? 1 : 0, FadeStep, false, false, animate);
}

void TacButtonAdapter::StyleChanged() {
  const std::string section = SectionOf(Kind());
  // The section is changed and its indexes rebuilt only when the kind's section differs. The
  // control is repainted either way.
  if (section != SkinData().SkinSection()) {
    SkinData().SetSkinSection(section);
    SkinData().UpdateIndexes();
  }
  Repaint();
}

bool TacButtonAdapter::PaintGroup(TMessage& Message) {
  // A DC passed with the message is painted as is; otherwise BeginPaint and EndPaint must bracket
  // the painting to validate the update region.
  if (HDC given = MessageDC(Message)) {
    PaintGroupFrame(given);
  } else {
    PAINTSTRUCT paint{};
    PaintGroupFrame(BeginPaint(Window(), &paint));
    EndPaint(Window(), &paint);
  }
  Message.Result = 0;
  return true;
}

bool TacButtonAdapter::ControlMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      if (Kind() == TacButtonKind::Group) return PaintGroup(Message);
      return AnswerPaint(Message);
    case WM_PRINTCLIENT:
    case WM_ERASEBKGND:
      return AnswerPaint(Message);
    // BM_SETSTYLE can change the kind, so the section is checked after the control has taken the
    // style.
    case BM_SETSTYLE:
      Message.Result = PassHoldingSystemPaint(Message);
      StyleChanged();
      return true;
    case BM_SETSTATE:
    case BM_SETCHECK:
    case BM_SETIMAGE:
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
    case WM_SETFONT:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CAPTURECHANGED:
      Message.Result = PassHoldingSystemPaint(Message);
      return true;
    // Messages not listed return false, leaving them unhandled here.
    default:
      return false;
  }
}
