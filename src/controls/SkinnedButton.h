#pragma once
#include <functional>

#include "controls/ButtonLayout.h"
#include "controls/DisabledKindProperty.h"
#include "core/CommonData.h"
#include "core/StateFade.h"
#include "framework/Button.h"
#include "graphics/DisabledLook.h"

struct TsMaskData;

// Whether Point of a control of the given size lies on a transparent corner
// pixel of a border image with a bitmap of its own (key colour with bit 0 of
// Cfg, else alpha 0). Points outside the image, as when its margins are wider
// than it, are not transparent.
bool BorderCornerIsTransparent(const TsMaskData& Mask, int32_t Width, int32_t Height, POINT Point);

using TacGetColoringEvent = std::function<void(TObject* Sender, int32_t State, TacColoring& Coloring)>;

// The framework's push button drawn entirely by the skin: every paint copies
// its cached image of the section in the current state with the caption.
class TsButton : public TButton {
  DECLARE_CLASS_INFO

 public:
  explicit TsButton(TComponent* Owner);
  ~TsButton() override;

  TsCtrlSkinData& SkinData() { return FCommonData; }
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool ShowFocus() const { return FShowFocus; }
  void SetShowFocus(bool Value);
  int32_t FocusMargin() const { return FFocusMargin; }
  void SetFocusMargin(int32_t Value) { FFocusMargin = Value; }
  int32_t ContentMargin() const { return FContentMargin; }
  void SetContentMargin(int32_t Value);
  TsDisabledKind DisabledKind() const { return FDisabledKind; }
  void SetDisabledKind(TsDisabledKind Value);
  void SetDisabledKindItems(TSet<TsDisabledKindItem> Value) { SetDisabledKind(DisabledKindOf(Value)); }
  // Kept and stored; the look does not use it.
  bool Reflected() const { return FReflected; }
  void SetReflected(bool Value);
  // The command-link hint's font, used when CustomCommandLinkFont is set.
  TFont& CommandLinkFont() { return FCommandLinkFont; }
  bool CustomCommandLinkFont() const { return FCustomCommandLinkFont; }
  void SetCustomCommandLinkFont(bool Value);
  // The split button's menu is open.
  bool DroppedDown() const { return FDroppedDown; }
  void SetOnGetColoring(TacGetColoringEvent Handler) { FOnGetColoring = std::move(Handler); }
  const TacAnimatEvents& AnimatEvents() const { return FAnimatEvents; }
  void SetAnimatEvents(TacAnimatEvents Value) { FAnimatEvents = Value; }

  void Loaded() override;
  void WndProc(TMessage& Message) override;
  void Click() override;

  // The image list in use.
  virtual TCustomImageList* GetImages() { return Images(); }
  // The glyph for State (CurrentState's numbers); -1 for none.
  virtual int32_t CurrentImageIndex(int32_t State);
  // 0 normal, 1 hot or focused, 2 pressed, 3 default.
  virtual int32_t CurrentState();
  // The section's image state for CurrentState.
  int32_t PaintedState();
  // Paints the whole image into the cache; false while it cannot.
  bool PrepareCache();
  TacColoring Coloring(int32_t State);
  // Where glyph and caption go for State.
  TacButtonGeometry Geometry(int32_t State);
  // Where the caption (a command link's title) is written for State.
  TRect CaptionRect(TCanvas& Canvas, int32_t State, UINT Flags);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void LookChanged() override { FCommonData.Invalidate(false); }

 private:
  UINT TextFlags();
  TSize GlyphSize();
  void PaintGlyph(TacWorkBitmap& Cache, int32_t State);
  void PaintCaption(TacWorkBitmap& Cache, int32_t State, int32_t Painted, const TacColoring& Coloring);
  void PaintCommandLinkHint(TCanvas& Canvas, TacWorkBitmap& Cache, TRect Title, int32_t Painted);
  void PaintFocusRect(TCanvas& Canvas, TRect Caption);
  void PaintDropDownArea(TacWorkBitmap& Cache, int32_t Painted);
  bool InDropDownArea(POINT Point);
  void DropDown();
  bool HandleSkinCommand(TMessage& Message);
  // HandleSkinCommand's handlers: true where answered.
  bool SkinRemovedBy(const TsSkinManager* Manager, TMessage& Message);
  bool Refresh(TMessage& Message);
  LRESULT DefaultIndexAnswer() const;
  bool AnswerColoring(TMessage& Message);
  bool ParentUpdateEnded(TMessage& Message);
  bool HandleSkinnedMessage(TMessage& Message);
  // HandleSkinnedMessage's handlers (SkinnedButtonMessages.cpp): true where answered.
  bool PaintMessage(TMessage& Message);
  bool EraseFromCache(TMessage& Message);
  bool AnswerHitTest(TMessage& Message);
  bool MeasureOwnerItem(MEASUREITEMSTRUCT* Item);
  bool PressByMouse(TMessage& Message);
  bool ReleaseByMouse(TMessage& Message);
  bool RepaintAfterSpace(TMessage& Message);
  bool RepaintIfSeeThroughMoved();
  bool PressedBySpace(wchar_t Char);
  bool FocusMoved(TMessage& Message);
  bool CaptionTextChanged();
  bool PointerCrossed(bool Entering, TMessage& Message);
  bool LookChangedBy(TMessage& Message);
  bool HandleUnskinnedMessage(TMessage& Message);
  void DrawUnskinned(const DRAWITEMSTRUCT* Item);
  void PaintUnskinnedDropDownArea(HDC DC, const TRect& Area, TColor Color);
  bool DropDownUnskinned(POINT Point);
  bool CornerIsTransparent(POINT Point);
  void PaintTo(HDC DC);
  void Repaint();
  bool Animates(TacAnimatEvent Event);
  bool ClickCircleWanted();
  void UpdateLight();
  void MouseEnterLeave(bool Entering);
  void Press();
  void Release(TMessage& Message);
  // A focus change while a fade runs: the fade goes on toward the new cache.
  void RetargetFade();

  TsCtrlSkinData FCommonData;
  bool FDown = false;
  bool FShowFocus = true;
  bool FMouseClicked = false;
  bool FReflected = false;
  bool FCustomCommandLinkFont = false;
  bool FDroppedDown = false;
  TFont FCommandLinkFont;
  int32_t FFocusMargin = 1;
  int32_t FContentMargin = 6;
  TsDisabledKind FDisabledKind = dkBlended;
  TacAnimatEvents FAnimatEvents{TacAnimatEvent::aeGlobalDef};
  TacGetColoringEvent FOnGetColoring;
};
