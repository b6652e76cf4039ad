#pragma once
#include <windows.h>

#include "framework/AccessibleObject.h"
#include "framework/Label.h"
#include "framework/WinControl.h"

// Lets a windowless label that acts on a click (a link) be reached from the
// keyboard. A window of no size in the tab order stands in for it: Tab gives
// it the focus, Enter or Space (or BM_CLICK) clicks the label, and the label,
// whose window procedure it takes over, draws a dotted rectangle round its
// text while the stand-in has the focus and the window shows focus cues. The
// mouse still reaches the label itself, which paints as before otherwise.
// A screen reader reads the stand-in as a link named as the label, where the
// label is.
class TacLabelLink : public TWinControl {
  DECLARE_CLASS_INFO

 public:
  // The label must have its parent already; the stand-in joins it there.
  TacLabelLink(TComponent* Owner, TCustomLabel& Label);
  ~TacLabelLink() override;

  TCustomLabel* Label() const { return FLabel; }
  // The focus cue shows now: the stand-in has the focus and the window does
  // not hide focus cues.
  bool ShowsFocusCue();
  // The link as a reader reads it.
  TacAccessibleItem AccessibleItem();

  void WndProc(TMessage& Message) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Notification(TComponent* Component, TOperation Operation) override;

 private:
  // The handlers of WndProc.
  static LRESULT DialogCode(const MSG* Key);
  bool ClickOnKey(UINT Key, bool Repeats);
  void ClickLabel();
  void RepaintLabel();
  void ValidateUnpainted();
  bool AnswerGetObject(TMessage& Message);

  // The label's window procedure, in front of its own.
  void LabelWndProc(TMessage& Message);
  void DrawFocusCue(HDC DC);
  void LetLabelGo();

  TCustomLabel* FLabel;
  TWndMethod FSavedLabelProc;
};
