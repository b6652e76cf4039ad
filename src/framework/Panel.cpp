// The framework's panel: a container with bevels, a border width and an aligned caption, painted by
// itself.
#include "framework/Panel.h"

#include <algorithm>

// Each published property is registered by name with its setter, the enumerated ones with their
// table of identifiers; a null factory means TCustomPanel is never made by name, and TPanel
// supplies one.
const TClassInfo& TCustomPanel::StaticClassInfo() {
  static const TClassInfo info("TCustomPanel", &TCustomControl::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Enum<TCustomPanel, TAlignment>("Alignment", &TCustomPanel::SetAlignment, kAlignmentIdents);
    c.Enum<TCustomPanel, TBevelCut>("BevelInner", &TCustomPanel::SetBevelInner, kBevelIdents);
    c.Enum<TCustomPanel, TBevelCut>("BevelOuter", &TCustomPanel::SetBevelOuter, kBevelIdents);
    c.Integer<TCustomPanel>("BevelWidth", &TCustomPanel::SetBevelWidth);
    c.Integer<TCustomPanel>("BorderWidth", &TCustomPanel::SetBorderWidth);
    c.Boolean<TCustomPanel>("ShowCaption", &TCustomPanel::SetShowCaption);
    c.Enum<TCustomPanel, TVerticalAlignment>("VerticalAlignment", &TCustomPanel::SetVerticalAlignment,
                                             kVerticalAlignmentIdents);
  });
  return info;
}

const TClassInfo& TPanel::StaticClassInfo() {
  static const TClassInfo info("TPanel", &TCustomPanel::StaticClassInfo(),
                               [](TComponent* owner) { return new TPanel(owner); }, nullptr);
  return info;
}

// The panel takes child controls and is opaque, so it fills its whole client area itself;
// clBtnFace is set before ParentColor is turned on.
TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  ControlStyle.Include(TControlStyleItem::csAcceptsControls);
  ControlStyle.Include(TControlStyleItem::csOpaque);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentColor(true);
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut bevel) {
  FBevelInner = bevel;
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut bevel) {
  FBevelOuter = bevel;
  Invalidate();
}

void TCustomPanel::SetBevelWidth(int32_t width) {
  // A width below 1 becomes 1, e.g. 0 gives 1, so each bevel that is drawn is at least one pixel
  // wide.
  FBevelWidth = width < 1 ? 1 : width;
  Invalidate();
}

void TCustomPanel::SetBorderWidth(int32_t width) {
  // A border wider than any panel only hides the caption.
  FBorderWidth = std::clamp(width, 0, 1000);
  Invalidate();
}

void TCustomPanel::SetShowCaption(bool value) {
  FShowCaption = value;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment alignment) {
  FVerticalAlignment = alignment;
  Invalidate();
}

// The area inside both bevels and the border, as Paint walks it; e.g. both bevels on, BevelWidth 2
// and BorderWidth 3 give 2*2+3 = 7 pixels off each side.
RECT TCustomPanel::CaptionRect() const {
  RECT rect = ClientRect();
  const int32_t bevels = (FBevelInner != TBevelCut::bvNone) + (FBevelOuter != TBevelCut::bvNone);
  const int32_t inset = FBevelWidth * bevels + FBorderWidth;
  InflateRect(&rect, -inset, -inset);
  return rect;
}

void TCustomPanel::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // Tab moves into the panel's children.
  params.ExStyle |= WS_EX_CONTROLPARENT;
}

// Rect is read and written: it shrinks by one pixel per frame, FBevelWidth frames in all, so the
// caller goes on inward; bvSpace draws nothing but still takes its width. Lowered puts the shadow
// top-left, any other cut puts it bottom-right.
void TCustomPanel::PaintBevel(RECT& rect, TBevelCut bevel) {
  if (bevel == TBevelCut::bvNone) return;
  const TColor topLeft = bevel == TBevelCut::bvLowered ? clBtnShadow : clBtnHighlight;
  const TColor bottomRight = bevel == TBevelCut::bvLowered ? clBtnHighlight : clBtnShadow;
  for (int32_t i = 0; i < FBevelWidth; ++i) {
    if (bevel != TBevelCut::bvSpace) {
      Canvas().Pen.Color = topLeft;
      Canvas().MoveTo(rect.left, rect.bottom - 1);
      Canvas().LineTo(rect.left, rect.top);
      Canvas().LineTo(rect.right, rect.top);
      Canvas().Pen.Color = bottomRight;
      Canvas().MoveTo(rect.right - 1, rect.top);
      Canvas().LineTo(rect.right - 1, rect.bottom - 1);
      // LineTo leaves out its end point, so the bottom line ends at left - 1 to include the corner
      // pixel at left.
      Canvas().LineTo(rect.left - 1, rect.bottom - 1);
    }
    InflateRect(&rect, -1, -1);
  }
}

// The fill comes first; then the outer bevel, the border and the inner bevel each shrink rect,
// which ends as the area CaptionRect gives. DT_VCENTER and DT_BOTTOM only work with DT_SINGLELINE,
// and DT_NOPREFIX prints an ampersand as it is.
void TCustomPanel::Paint() {
  RECT rect = ClientRect();
  Canvas().FillRect(rect);
  PaintBevel(rect, FBevelOuter);
  InflateRect(&rect, -FBorderWidth, -FBorderWidth);
  PaintBevel(rect, FBevelInner);
  const std::string caption = Caption();
  if (caption.empty() || !FShowCaption) return;
  UINT format = DT_SINGLELINE | DT_NOPREFIX;
  format |= FVerticalAlignment == TVerticalAlignment::taVerticalCenter ? DT_VCENTER
            : FVerticalAlignment == TVerticalAlignment::taAlignBottom  ? DT_BOTTOM
                                                                       : DT_TOP;
  format |= FAlignment == TAlignment::taCenter ? DT_CENTER : FAlignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
  // A clear brush keeps the text's background from painting over the fill.
  Canvas().Brush.Style = TBrushStyle::bsClear;
  Canvas().DrawText(caption, rect, format);
}
