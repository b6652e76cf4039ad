#pragma once
#include <windows.h>

#include <array>
#include <string>

#include "framework/Classes.h"
#include "framework/Colors.h"
#include "framework/Cursors.h"
#include "framework/Font.h"
#include "framework/Messages.h"
#include "framework/ScaledValue.h"

class TPopupMenu;
class TWinControl;

enum class TControlStyleItem {
  csAcceptsControls,
  csCaptureMouse,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csReplicatable,
  csNoStdEvents,
  csReflector,
  csParentBackground
};
using TControlStyle = TSet<TControlStyleItem>;

// csGlassPaint: the control is painted over a background that keeps its alpha
// (a layered or composited parent), so its image must carry alpha too.
enum class TControlStateItem {
  csLButtonDown,
  csClicked,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csRecreating,
  csGlassPaint
};
using TControlState = TSet<TControlStateItem>;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
extern const TIdentTable<TAlignment> kAlignmentIdents;
enum class TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
extern const TIdentTable<TVerticalAlignment> kVerticalAlignmentIdents;
// Reading order and the side a control's content starts from.
enum class TBiDiMode { bdLeftToRight, bdRightToLeft };
extern const TIdentTable<TBiDiMode> kBiDiModeIdents;
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
extern const TIdentTable<TBevelCut> kBevelIdents;

// Anything visible on a form. A control is placed on a windowed Parent and
// reaches its own code through WindowProc, which later code may replace to
// take the control over (saving the old one and passing messages on).
class TControl : public TComponent {
  DECLARE_CLASS_INFO

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  // The same parent as a plain control, for what every control has.
  TControl* ParentControl() const;
  virtual void SetParent(TWinControl* parent);

  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetLeft(int32_t value) { SetBounds(value, FTop, FWidth, FHeight); }
  void SetTop(int32_t value) { SetBounds(FLeft, value, FWidth, FHeight); }
  void SetWidth(int32_t value) { SetBounds(FLeft, FTop, value, FHeight); }
  void SetHeight(int32_t value) { SetBounds(FLeft, FTop, FWidth, value); }
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  // Multiplies the bounds, and an own font, by M / D: the control moves to a
  // resolution M / D times the present one.
  virtual void ChangeScale(int32_t M, int32_t D);
  RECT BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  virtual RECT ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int32_t ClientWidth() const { return ClientRect().right; }
  int32_t ClientHeight() const { return ClientRect().bottom; }
  virtual POINT ClientToScreen(POINT point) const;
  virtual POINT ScreenToClient(POINT point) const;

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent up to a form is visible too.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool enabled);

  // Caption and Text are the same string (Text for edits).
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& caption) { SetText(caption); }
  std::string Text() const { return GetText(); }
  void SetText(const std::string& text);

  TFont& Font() { return FFont; }
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor cursor);
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode value);
  // Text reads, and content lines up, from the right.
  bool UseRightToLeftReading() const { return FBiDiMode == TBiDiMode::bdRightToLeft; }
  bool UseRightToLeftAlignment() const { return FBiDiMode == TBiDiMode::bdRightToLeft; }
  // DrawTextW flags for this control: left and right swap and the text reads
  // from the right when the control does.
  UINT DrawTextBiDiModeFlags(UINT flags) const;
  int32_t TabOrder() const { return FTabOrder; }
  void SetTabOrder(int32_t order) { FTabOrder = order; }
  // The menu a right click or the menu key shows over the control; forgotten when it goes.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* menu);

  TControlStyle ControlStyle;
  TControlState ControlState;

  TNotifyEvent OnClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  void SetOnClick(TNotifyEvent handler) { OnClick = std::move(handler); }
  void SetOnMouseEnter(TNotifyEvent handler) { OnMouseEnter = std::move(handler); }
  void SetOnMouseLeave(TNotifyEvent handler) { OnMouseLeave = std::move(handler); }

  // Starts out as this control's WndProc.
  TWndMethod WindowProc;
  // Delivers a message synchronously through WindowProc.
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

  virtual void Invalidate();
  virtual void Update() {}
  void Repaint() {
    Invalidate();
    Update();
  }
  virtual void Click();

  virtual void WndProc(TMessage& message);
  // What happens to a message no handler took: the system's procedure for windows.
  virtual void DefaultHandler(TMessage& message);

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  virtual std::string GetText() const { return FText; }
  // Stores the text and tells the window; CM_TEXTCHANGED follows.
  virtual void StoreText(const std::string& text) { FText = text; }
  virtual void UpdateBoundsRect(const RECT& rect);

 private:
  void FontChanged();
  // The handlers of WndProc.
  void PressLeftButton();
  void ReleaseLeftButton(POINT point);
  void RaiseMouseEnter();
  void RaiseMouseLeave();
  void FollowParentColor();
  void FollowParentFont();
  // WM_CONTEXTMENU: shows PopupMenu at the screen point (at the client's
  // corner when the keyboard asked); false when the control has none or the
  // point lies outside its client area.
  bool ShowPopupMenu(POINT screen);

  TWinControl* FParent = nullptr;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  std::string FText;
  TFont FFont;
  TColor FColor = clWindow;
  bool FParentColor = true;
  bool FParentFont = true;
  bool FAdoptingParentFont = false;
  TCursor FCursor = crDefault;
  TBiDiMode FBiDiMode = TBiDiMode::bdLeftToRight;
  int32_t FTabOrder = -1;
  TPopupMenu* FPopupMenu = nullptr;

 protected:
  // Left, top, width, height and font height as ChangeScale last set them.
  std::array<TacScaledValue, 5> FScaledMeasures;
};

// What a control asks of the windowed control it is placed on. The windowed
// controls answer through this table, which they set as the first of them is
// made (no control has a parent before), so that a control needs nothing
// more of them than this.
struct TacControlParent {
  TControl& (*AsControl)(TWinControl& parent);
  // Puts child on parent, its window among the parent's children; takes it off again.
  void (*AddChild)(TWinControl& parent, TControl& child);
  void (*RemoveChild)(TWinControl& parent, TControl& child);
  // Repaints area of the parent's client area, once the parent has a window.
  void (*InvalidateArea)(TWinControl& parent, const RECT& area);
};
void SetControlParent(const TacControlParent& parent);

// Told of every control as it is destroyed, while it still has its parent:
// whatever keeps a control beyond its owner's reach (the control under the
// mouse) forgets it there.
using TacControlDestroyedHook = void (*)(TControl& control);
void SetControlDestroyedHook(TacControlDestroyedHook hook);
