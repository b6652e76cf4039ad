#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/Classes.h"

class TCustomImageList;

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
