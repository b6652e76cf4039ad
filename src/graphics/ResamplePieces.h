#pragma once
#include <array>
#include <cstdint>

#include "graphics/Geometry.h"
#include "graphics/Resample.h"

class TacWorkBitmap;

// Where one axis of a framed image is cut: 0, the end of the near band, the
// start of the far band, the length. Cuts that are not in that order leave
// the axis as one piece.
using TacBandCuts = std::array<int32_t, 4>;

// The cuts of an axis of Length with the near and far bands given.
TacBandCuts BandCuts(int32_t length, int32_t nearBand, int32_t farBand);

// Scales the image at SrcOrigin of Src, cut by SrcX and SrcY into nine
// pieces (corners, bands, centre), into Dest at DestOrigin, cut by DestX and
// DestY: each piece is resampled on its own to its place, so no piece takes
// colour from its neighbour and the cuts land exactly on the destination's
// margins. An axis a piece keeps its length on is copied as it is, not
// filtered. A piece empty on either side is left out; Dest must hold the
// destination area.
void ResamplePieces(const TacWorkBitmap& src, TPoint srcOrigin, const TacBandCuts& srcX, const TacBandCuts& srcY,
                    TacWorkBitmap& dest, TPoint destOrigin, const TacBandCuts& destX, const TacBandCuts& destY,
                    TacResampleFilter filter);
