#pragma once
// How much of each pixel of a control's image its own section covers, where
// painting lets the parent show through: outside the rounded corners of the
// section's corner radius, and where the corner areas of its border image are
// transparent. Effects laid over the control (the mouse light) keep to it.
#include <windows.h>

#include <cstdint>

class TacSkinData;
class TacWorkBitmap;
struct TsGeneralData;
struct TsMaskData;

class TacControlShape {
 public:
  // The shape of Section painted in State at Width x Height with Skin.
  TacControlShape(const TsGeneralData& Section, const TacSkinData& Skin, int32_t State, int32_t Width,
                  int32_t Height);
  // 255 where the section covers the pixel, 0 where the parent shows, and
  // between on anti-aliased or soft edges; 255 outside the control.
  uint8_t Coverage(int32_t X, int32_t Y) const;

 private:
  uint8_t BorderCoverage(int32_t X, int32_t Y) const;
  uint8_t RadiusCoverage(int32_t X, int32_t Y) const;

  int32_t FWidth, FHeight;
  const TsMaskData* FBorder = nullptr;
  const TacWorkBitmap* FBorderImage = nullptr;
  POINT FFrame{};  // the state's frame in the border image
  int32_t FRadius = 0;
  const TacWorkBitmap* FCornerMask = nullptr;
};
