#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Classes.h"
#include "graphics/Geometry.h"
#include "graphics/WorkBitmap.h"

// A list of 32-bit images (straight alpha) of one size at 96 pixels per inch,
// drawn scaled to the resolution of the control that shows them.
class TCustomImageList : public TComponent {
  DECLARE_CLASS_INFO

 public:
  // Larger sides are refused: an image list holds glyphs, not pictures.
  static constexpr int32_t MaxSide = 256;

  explicit TCustomImageList(TComponent* Owner);

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // Sets the image size (1 to MaxSide) and drops every image, which no longer fits.
  void SetSize(int32_t Width, int32_t Height);
  void SetWidth(int32_t Value) { SetSize(Value, FHeight); }
  void SetHeight(int32_t Value) { SetSize(FWidth, Value); }
  int32_t Count() const { return static_cast<int32_t>(FImages.size()); }
  bool IsValidIndex(int32_t Index) const { return Index >= 0 && Index < Count(); }
  // Adds a copy of Image, which must have the list's size; answers its index.
  int32_t Add(const TacWorkBitmap& Image);
  void Clear() { FImages.clear(); }
  // The image size at PPI.
  TSize SizeAt(int32_t PPI) const;
  // Draws image Index, scaled to PPI, over Dest with its top-left at Point;
  // nothing for an invalid index.
  void Draw(TacWorkBitmap& Dest, TPoint Point, int32_t Index, int32_t PPI) const;

 private:
  int32_t FWidth = 16;
  int32_t FHeight = 16;
  std::vector<std::unique_ptr<TacWorkBitmap>> FImages;
};
