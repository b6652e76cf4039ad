#pragma once
#include <cstdint>
#include <string>

#include "framework/Classes.h"
#include "framework/Font.h"

class TsLabel;
class TsEdit;

enum class TacLabelLayout { sclLeft, sclTopLeft, sclTopCenter, sclTopRight, sclBottomLeft };

// A label that a field keeps beside itself on its parent while Active, or
// while it shows the field's text hint for it.
class TsBoundLabel : public TPersistent {
  DECLARE_CLASS_INFO

 public:
  explicit TsBoundLabel(TsEdit* Owner);

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  // Any change of the font makes it the label's own.
  TFont& Font() { return FFont; }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  bool UseSkinColor() const { return FUseSkinColor; }
  void SetUseSkinColor(bool Value);
  // The label stays enabled while the field is disabled.
  bool EnabledAlways() const { return FEnabledAlways; }
  void SetEnabledAlways(bool Value);
  // A click on the label focuses the field.
  bool AllowClick() const { return FAllowClick; }
  void SetAllowClick(bool Value);
  TacLabelLayout Layout() const { return FLayout; }
  void SetLayout(TacLabelLayout Value);
  // Pixels (at 96 PPI) from the field's edge the label is aligned with, in the
  // layouts above and below the field aligned left or right.
  int32_t Indent() const { return FIndent; }
  void SetIndent(int32_t Value);
  // Pixels (at 96 PPI) the label may be wide before its text wraps; 0: no limit.
  int32_t MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int32_t Value);
  // Pixels (at 96 PPI) between the label and the field.
  int32_t Offset() const { return FOffset; }
  void SetOffset(int32_t Value);
  // The label while shown, else nullptr.
  TsLabel* Label() const { return FLabel; }
  // Moves the label beside the field and matches its visibility and state.
  void Follow();
  // The label was freed elsewhere.
  void Forget() { FLabel = nullptr; }
  // Frees the label (the field is going or the label is switched off).
  void Release();
  // The label shows Hint instead of its caption (made for it when not Active),
  // until HideHint.
  void ShowHint(const std::string& Hint);
  void HideHint();
  bool ShowsHint() const { return FShowsHint; }

 private:
  void Rebuild();
  // Font, colour, text and width as the properties say.
  void Dress();
  void FitWidth();
  int32_t Scaled(int32_t Value) const;

  TsEdit* FOwner;
  TsLabel* FLabel = nullptr;
  bool FActive = false;
  bool FShowsHint = false;
  std::string FCaption;
  std::string FHint;
  TFont FFont;
  bool FParentFont = true;
  bool FUseSkinColor = true;
  bool FEnabledAlways = false;
  bool FAllowClick = false;
  TacLabelLayout FLayout = TacLabelLayout::sclLeft;
  int32_t FIndent = 0;
  int32_t FMaxWidth = 0;
  int32_t FOffset = 0;
};
