// The framework's base of everything visible on a form: bounds and scaling, visibility, text,
// colour and font taken from the parent, clicks, popup menus, and messages through WindowProc.
#include "framework/Control.h"

#include "base/StrUtils.h"
#include "framework/Menus.h"
#include "framework/MessageDelivery.h"
#include "framework/MessageParams.h"

// Name tables through which stored definitions set enum properties; kBiDiModeIdents backs the
// BiDiMode property registered below.
const TIdentTable<TAlignment> kAlignmentIdents{{"taLeftJustify", TAlignment::taLeftJustify},
                                               {"taRightJustify", TAlignment::taRightJustify},
                                               {"taCenter", TAlignment::taCenter}};
const TIdentTable<TVerticalAlignment> kVerticalAlignmentIdents{
    {"taAlignTop", TVerticalAlignment::taAlignTop},
    {"taAlignBottom", TVerticalAlignment::taAlignBottom},
    {"taVerticalCenter", TVerticalAlignment::taVerticalCenter}};
const TIdentTable<TBiDiMode> kBiDiModeIdents{{"bdLeftToRight", TBiDiMode::bdLeftToRight},
                                             {"bdRightToLeft", TBiDiMode::bdRightToLeft}};
const TIdentTable<TBevelCut> kBevelIdents{{"bvNone", TBevelCut::bvNone},
                                          {"bvLowered", TBevelCut::bvLowered},
                                          {"bvRaised", TBevelCut::bvRaised},
                                          {"bvSpace", TBevelCut::bvSpace}};

namespace {

// Set through SetControlParent; every operation on a parent (adding, removing, invalidating,
// viewing it as a TControl) goes through this table, so it must be set before any control gets a
// parent.
const TacControlParent* ParentTable = nullptr;
TacControlDestroyedHook DestroyedHook = nullptr;

const TacControlParent& ParentSide() { return *ParentTable; }

}  // namespace

void SetControlParent(const TacControlParent& parent) { ParentTable = &parent; }

void SetControlDestroyedHook(TacControlDestroyedHook hook) { DestroyedHook = hook; }

const TClassInfo& TControl::StaticClassInfo() {
  // Each entry maps a stored property name to its setter, so a loaded definition runs the same
  // change logic as code that calls the setter.
  static const TClassInfo info("TControl", &TComponent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Integer<TControl>("Left", &TControl::SetLeft);
    c.Integer<TControl>("Top", &TControl::SetTop);
    c.Integer<TControl>("Width", &TControl::SetWidth);
    c.Integer<TControl>("Height", &TControl::SetHeight);
    c.Boolean<TControl>("Visible", &TControl::SetVisible);
    c.Boolean<TControl>("Enabled", &TControl::SetEnabled);
    c.String<TControl>("Caption", &TControl::SetCaption);
    c.String<TControl>("Text", &TControl::SetText);
    c.Object<TControl, TFont>("Font", &TControl::Font);
    c.Color<TControl>("Color", &TControl::SetColor);
    c.Boolean<TControl>("ParentColor", &TControl::SetParentColor);
    c.Boolean<TControl>("ParentFont", &TControl::SetParentFont);
    c.Cursor<TControl>("Cursor", &TControl::SetCursor);
    c.Integer<TControl>("TabOrder", &TControl::SetTabOrder);
    c.Enum<TControl, TBiDiMode>("BiDiMode", &TControl::SetBiDiMode, kBiDiModeIdents);
    c.Event<TControl>("OnClick", &TControl::SetOnClick);
    c.Event<TControl>("OnMouseEnter", &TControl::SetOnMouseEnter);
    c.Event<TControl>("OnMouseLeave", &TControl::SetOnMouseLeave);
  });
  return info;
}

TControl::TControl(TComponent* owner)
    : TComponent(owner),
      ControlStyle{TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csSetCaption, TControlStyleItem::csDoubleClicks},
      WindowProc([this](TMessage& message) { WndProc(message); }) {
  // Any change to the font, including one made by Assign, reaches FontChanged.
  FFont.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  // The hook runs while the control is still in its parent.
  if (DestroyedHook) DestroyedHook(*this);
  if (FParent) ParentSide().RemoveChild(*FParent, *this);
}

TControl* TControl::ParentControl() const { return FParent ? &ParentSide().AsControl(*FParent) : nullptr; }

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  // The parent is viewed as a TControl to compare identities.
  if (parent && &ParentSide().AsControl(*parent) == this) throw Exception("A control cannot be its own parent");
  if (FParent) ParentSide().RemoveChild(*FParent, *this);
  FParent = parent;
  if (!parent) return;
  ParentSide().AddChild(*parent, *this);
  // Joining a parent re-applies ParentColor and ParentFont; each handler does nothing unless its
  // flag is set.
  Perform(CM_PARENTCOLORCHANGED);
  Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  // Invalidating before and after the move repaints both the old area and the new one.
  Invalidate();
  UpdateBoundsRect({left, top, left + width, top + height});
  Invalidate();
}

void TControl::ChangeScale(int32_t M, int32_t D) {
  // Scales by M/D and does nothing when M equals D or either is not positive; FScaledMeasures
  // holds one scaler for each of left, top, width, height and font height, at indexes 0 to 4.
  if (M == D || M <= 0 || D <= 0) return;
  SetBounds(FScaledMeasures[0].Scale(FLeft, M, D), FScaledMeasures[1].Scale(FTop, M, D),
            FScaledMeasures[2].Scale(FWidth, M, D), FScaledMeasures[3].Scale(FHeight, M, D));
  // Only a control with a font of its own scales the font height; one following its parent takes
  // the parent's font.
  if (!FParentFont) FFont.SetHeight(FScaledMeasures[4].Scale(FFont.Height(), M, D));
}

void TControl::UpdateBoundsRect(const RECT& rect) {
  FLeft = rect.left;
  FTop = rect.top;
  // From right minus left: {10, 20, 110, 70} gives width 100 and height 50.
  FWidth = rect.right - rect.left;
  FHeight = rect.bottom - rect.top;
}

POINT TControl::ClientToScreen(POINT point) const {
  if (!FParent) return point;
  // Adds this control's offset at each level up the parent chain; a control with no parent treats
  // its client coordinates as screen coordinates.
  return ParentControl()->ClientToScreen({point.x + FLeft, point.y + FTop});
}

POINT TControl::ScreenToClient(POINT point) const {
  if (!FParent) return point;
  const POINT inParent = ParentControl()->ScreenToClient(point);
  return {inParent.x - FLeft, inParent.y - FTop};
}

void TControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  // Invalidates while still visible, because Invalidate does nothing once FVisible is false.
  if (!visible) Invalidate();
  FVisible = visible;
  Perform(CM_VISIBLECHANGED, visible);
}

// True only when this control and each ancestor are visible; the recursion ends at a control with
// no parent, which yields false.
bool TControl::Showing() const { return FVisible && FParent && ParentControl()->Showing(); }

void TControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(const std::string& text) {
  // Compares against GetText, so no message goes out when the text is unchanged.
  if (text == GetText()) return;
  StoreText(text);
  Perform(CM_TEXTCHANGED);
}

void TControl::SetColor(TColor color) {
  // Setting a colour stops the control following its parent, even when the value equals the
  // current one.
  FParentColor = false;
  if (color == FColor) return;
  FColor = color;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
  if (value == FParentColor) return;
  FParentColor = value;
  // Turning the flag on takes the parent's colour at once; turning it off keeps the current
  // colour.
  if (value) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool value) {
  if (value == FParentFont) return;
  FParentFont = value;
  if (value) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor == FCursor) return;
  FCursor = cursor;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetBiDiMode(TBiDiMode value) {
  if (value == FBiDiMode) return;
  FBiDiMode = value;
  Perform(CM_BIDIMODECHANGED);
}

UINT TControl::DrawTextBiDiModeFlags(UINT flags) const {
  // DT_LEFT is zero, so left alignment becomes DT_RIGHT and right becomes left, while DT_CENTER is
  // kept: DT_RIGHT|DT_VCENTER turns into DT_VCENTER.
  if (UseRightToLeftAlignment()) {
    if ((flags & (DT_CENTER | DT_RIGHT)) == DT_LEFT)
      flags |= DT_RIGHT;
    else if (flags & DT_RIGHT)
      flags &= ~static_cast<UINT>(DT_RIGHT);
  }
  if (UseRightToLeftReading()) flags |= DT_RTLREADING;
  return flags;
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Result starts at zero, so a message no handler answers returns 0.
  TMessage message{msg, wParam, lParam, 0};
  const TacMessageDelivery delivery(true);
  // A copy: a handler may replace WindowProc while its message runs.
  const TWndMethod proc = WindowProc;
  proc(message);
  return message.Result;
}

void TControl::Invalidate() {
  // Repainting goes through the parent and only happens for a visible control that has a parent.
  if (FVisible && FParent) ParentSide().InvalidateArea(*FParent, BoundsRect());
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::FontChanged() {
  // A font changed by hand stops the control following its parent; during FollowParentFont the
  // flag keeps ParentFont set.
  if (!FAdoptingParentFont) FParentFont = false;
  Perform(CM_FONTCHANGED);
}

void TControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    // A double-click also counts as a press, so its release still produces a click.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      PressLeftButton();
      break;
    case WM_LBUTTONUP:
      ReleaseLeftButton(MousePoint(message));
      break;
    case CM_HITTEST:
      // A control takes the mouse all over; one that lets it through somewhere answers 0 there.
      message.Result = 1;
      return;
    case CM_MOUSEENTER:
      RaiseMouseEnter();
      break;
    case CM_MOUSELEAVE:
      RaiseMouseLeave();
      break;
    case CM_PARENTCOLORCHANGED:
      FollowParentColor();
      break;
    case CM_PARENTFONTCHANGED:
      FollowParentFont();
      break;
    case WM_CONTEXTMENU:
      // When no menu is shown, the message goes on to DefaultHandler with Result still 0.
      if (!ShowPopupMenu(MousePoint(message))) break;
      message.Result = 1;
      return;
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
    case CM_BIDIMODECHANGED:
      // Each of these changes the look, so the control's area is repainted.
      Invalidate();
      break;
    default:
      break;
  }
  // Every message except a hit test and a shown popup menu reaches DefaultHandler.
  DefaultHandler(message);
}

void TControl::PressLeftButton() {
  // csClicked is recorded only when the style allows click events, while csLButtonDown is always
  // set.
  if (ControlStyle.Contains(TControlStyleItem::csClickEvents)) ControlState.Include(TControlStateItem::csClicked);
  ControlState.Include(TControlStateItem::csLButtonDown);
}

// A click is a press and a release over the control.
void TControl::ReleaseLeftButton(POINT point) {
  ControlState.Exclude(TControlStateItem::csLButtonDown);
  // A release with no recorded press is ignored, as is the second of two releases.
  if (!ControlState.Contains(TControlStateItem::csClicked)) return;
  ControlState.Exclude(TControlStateItem::csClicked);
  const RECT client = ClientRect();
  // A click needs the control to be enabled and the release to fall inside its client area, so
  // dragging off the control before releasing gives no click.
  if (FEnabled && PtInRect(&client, point)) Click();
}

void TControl::RaiseMouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::RaiseMouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::FollowParentColor() {
  const TControl* parent = ParentControl();
  // Nothing is sent when the colour already matches the parent's.
  if (!FParentColor || !parent || parent->FColor == FColor) return;
  FColor = parent->FColor;
  Perform(CM_COLORCHANGED);
}

void TControl::FollowParentFont() {
  const TControl* parent = ParentControl();
  if (!FParentFont || !parent) return;
  // Taking the parent's font is no choice of a font of its own.
  FAdoptingParentFont = true;
  // Assign fires OnChange and so FontChanged; the flag set just before keeps FParentFont true
  // through it.
  FFont.Assign(parent->FFont);
  FAdoptingParentFont = false;
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == FPopupMenu) return;
  // Moves the free notification from the old menu to the new one, so Notification hears when the
  // menu is freed.
  FollowInstead(FPopupMenu, menu);
  FPopupMenu = menu;
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Forgets a freed menu, so ShowPopupMenu never reaches it.
  if (operation == TOperation::opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

bool TControl::ShowPopupMenu(POINT screen) {
  if (!FPopupMenu) return false;
  // WM_CONTEXTMENU gives (-1, -1) when the menu was asked for from the keyboard; the menu then
  // opens at the control's top-left corner.
  const bool fromKeyboard = screen.x == -1 && screen.y == -1;
  if (fromKeyboard) {
    screen = ClientToScreen({0, 0});
  } else {
    const POINT client = ScreenToClient(screen);
    const RECT area = ClientRect();
    // A mouse point outside the client area shows no menu, so the message goes on to
    // DefaultHandler.
    if (!PtInRect(&area, client)) return false;
  }
  // Tells the menu which control it was opened for before it is shown.
  FPopupMenu->SetPopupComponent(this);
  FPopupMenu->Popup(screen.x, screen.y);
  return true;
}
