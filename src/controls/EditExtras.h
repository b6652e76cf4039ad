#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/Classes.h"

class TCustomImageList;
class TsLabel;
class TsEdit;

// Extra inner margins of a field, at 96 pixels per inch.
class TacPadding : public TPersistent {
  DECLARE_CLASS_INFO

 public:
  explicit TacPadding(std::function<void()> OnChange) : FOnChange(std::move(OnChange)) {}

  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Right() const { return FRight; }
  int32_t Bottom() const { return FBottom; }
  void SetLeft(int32_t Value) { Set(FLeft, Value); }
  void SetTop(int32_t Value) { Set(FTop, Value); }
  void SetRight(int32_t Value) { Set(FRight, Value); }
  void SetBottom(int32_t Value) { Set(FBottom, Value); }

 private:
  void Set(int32_t& Field, int32_t Value);

  std::function<void()> FOnChange;
  int32_t FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
};

// An image shown inside a field before its text.
class TacAddedGlyph : public TPersistent {
  DECLARE_CLASS_INFO

 public:
  explicit TacAddedGlyph(std::function<void()> OnChange) : FOnChange(std::move(OnChange)) {}

  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value);
  // An image list and an index inside it.
  bool HasImage() const;

 private:
  std::function<void()> FOnChange;
  TCustomImageList* FImages = nullptr;
  int32_t FImageIndex = -1;
};

enum class TacLabelLayout { sclLeft, sclTopLeft, sclTopCenter, sclTopRight, sclBottomLeft };

// A label that a field keeps beside itself on its parent while Active.
class TsBoundLabel : public TPersistent {
  DECLARE_CLASS_INFO

 public:
  explicit TsBoundLabel(TsEdit* Owner) : FOwner(Owner) {}

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TacLabelLayout Layout() const { return FLayout; }
  void SetLayout(TacLabelLayout Value);
  // Pixels (at 96 PPI) between the label and the field.
  int32_t Offset() const { return FOffset; }
  void SetOffset(int32_t Value);
  // The label while active, else nullptr.
  TsLabel* Label() const { return FLabel; }
  // Moves the label beside the field and matches its visibility and state.
  void Follow();
  // The label was freed elsewhere.
  void Forget() { FLabel = nullptr; }
  // Frees the label (the field is going or the label is switched off).
  void Release();

 private:
  void Rebuild();

  TsEdit* FOwner;
  TsLabel* FLabel = nullptr;
  bool FActive = false;
  std::string FCaption;
  TacLabelLayout FLayout = TacLabelLayout::sclLeft;
  int32_t FOffset = 4;
};
