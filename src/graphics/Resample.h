#pragma once
#include <cstdint>
#include <memory>

#include "graphics/Geometry.h"

class TacWorkBitmap;
struct TacResampleRows;

enum TacResampleFilter : int32_t {
  rfBox = 0,
  rfTriangle = 1,
  rfHermite = 2,
  rfBell = 3,
  rfBSpline = 4,
  rfLanczos = 5,
  rfMitchell = 6,
};

// Scales the whole Src into Dest, which becomes NewWidth x NewHeight, with a
// separable two-pass filter on all four channels. A source narrower or lower
// than 2 pixels, a new size below 1 or an unknown filter leaves Dest unchanged.
void ResampleBitmap(const TacWorkBitmap& src, TacWorkBitmap& dest, int32_t newWidth, int32_t newHeight,
                    TacResampleFilter filter);
// The same with the given form of the inner loops (ResampleBitmap takes the
// fastest this processor runs); every form gives the same bytes.
void ResampleBitmapWith(const TacWorkBitmap& src, TacWorkBitmap& dest, int32_t newWidth, int32_t newHeight,
                        TacResampleFilter filter, const TacResampleRows& rows);

// SrcRect (exclusive edges, cut to Src) of a straight-alpha image scaled to
// DestWidth x DestHeight, in memory: Mitchell resampling for a part that
// starts at the image's origin, nearest pixels otherwise. Nil when there is
// nothing to scale: an empty part, a start outside Src, a side below 1 or
// beyond 32767.
std::unique_ptr<TacWorkBitmap> ScaleAlphaPiece(const TacWorkBitmap& src, const TRect& srcRect, int32_t destWidth,
                                               int32_t destHeight);

// A scaled piece drawn with its top-left at DestPoint with DrawAlphaImage
// arithmetic; nothing when DestPoint lies outside Dest.
void DrawScaledPiece(TacWorkBitmap& dest, TPoint destPoint, const TacWorkBitmap& piece, int32_t opacity);

// ScaleAlphaPiece drawn at (DestX, DestY) with DrawScaledPiece.
void StretchAlphaImage(TacWorkBitmap& dest, int32_t destX, int32_t destY, int32_t opacity, const TRect& srcRect,
                       const TacWorkBitmap& src, int32_t destWidth, int32_t destHeight);
