#pragma once
#include "framework/ImageList.h"

// Fills List with the gallery's 16 x 16 glyphs: 0 a green disc, 1 its hot
// (lighter), 2 its pressed (darker) and 3 its disabled (grey) forms, 4 a blue
// square, 5 an orange diamond, 6 a green arrow pointing right.
void FillGalleryImages(TCustomImageList& List);
