#pragma once
#include "controls/BoundLabel.h"
#include "controls/DisabledKindProperty.h"
#include "controls/EditExtras.h"
#include "core/CommonData.h"
#include "framework/Edit.h"
#include "graphics/DisabledLook.h"

// The framework's single-line edit with a skinned frame and background.
// Unfocused, the whole window is its cached image with the text written in
// the skin's colours; focused, the system paints the text area in the
// colours the skin gave the control, and only the frame is the image's.
class TsEdit : public TEdit {
  DECLARE_CLASS_INFO

 public:
  explicit TsEdit(TComponent* Owner);
  ~TsEdit() override;

  TsCtrlSkinData& SkinData() { return FCommonData; }
  TsDisabledKind DisabledKind() const { return FDisabledKind; }
  void SetDisabledKind(TsDisabledKind Value);
  void SetDisabledKindItems(TSet<TsDisabledKindItem> Value) { SetDisabledKind(DisabledKindOf(Value)); }
  TacPadding& Padding() { return FPadding; }
  TacAddedGlyph& AddedGlyph() { return FAddedGlyph; }
  TsBoundLabel& BoundLabel() { return FBoundLabel; }
  TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment Value);
  // While the field has the focus, its text hint shows in the bound label
  // (moved there at once, not animated) when the field is empty.
  bool LabelFromTextHint() const { return FLabelFromTextHint; }
  void SetLabelFromTextHint(bool Value) { FLabelFromTextHint = Value; }
  // Raised when a key or mouse message changed the selection.
  void SetOnSelectionChanged(TNotifyEvent Handler) { FOnSelectionChanged = std::move(Handler); }
  // What padding and vertical alignment add between the frame and the text.
  TRect AddedPadding();
  // Width of the added glyph's area (glyph and half the skin's spacing); 0 without one.
  int32_t AddedGlyphWidth();

  void Loaded() override;
  void WndProc(TMessage& Message) override;

  // The text is empty, so the text hint shows.
  virtual bool ShowTextHint();
  // Paints the whole window's image into the cache; false while it cannot.
  virtual bool PrepareCache();
  virtual void PaintText();
  // Where the text lies in the window.
  TRect TextRect();
  // What the unfocused image shows for the text (password characters).
  std::string ShownText();

 protected:
  void Notification(TComponent* Component, TOperation Operation) override;

 private:
  // The frame's size changed: the system asks WM_NCCALCSIZE again.
  void FrameChanged();
  void PaintAddedGlyph(TacWorkBitmap& Cache);
  bool HandleSkinCommand(TMessage& Message);
  bool HandleSkinnedMessage(TMessage& Message);
  // WndProc's stages and handlers (SkinnedEditMessages.cpp).
  void ReportSelectionChange(TMessage& Message);
  void NarrowTextArea(TMessage& Message);
  void FollowSystemHandling(UINT Msg, bool CacheWasValid);
  void MoveTextHint(bool Focused);
  bool SkinRemoved(TMessage& Message);
  bool Refresh(TMessage& Message);
  LRESULT DefaultIndexAnswer() const;
  bool AnswerBackgroundColor(TMessage& Message);
  bool AnswerTextRect(TMessage& Message);
  bool ResolutionChanged(TMessage& Message);
  bool PaintMessage(TMessage& Message);
  bool EraseUnlessSystemPaints(TMessage& Message);
  bool PrintMessage(TMessage& Message);
  bool ColorChanged();
  void PaintWindowFromCache(HDC DC, bool ClientOnly);
  void PaintFrame();
  void RepaintAll();
  // The frame fades to the look of the new focus state.
  void FocusChanged(bool CacheWasValid);

  TsCtrlSkinData FCommonData;
  TsDisabledKind FDisabledKind = dkBlended;
  TacPadding FPadding;
  TacAddedGlyph FAddedGlyph;
  TsBoundLabel FBoundLabel;
  TVerticalAlignment FVerticalAlignment = TVerticalAlignment::taAlignTop;
  bool FLabelFromTextHint = false;
  TNotifyEvent FOnSelectionChanged;
};
