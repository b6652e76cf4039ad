#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/ParentBG.h"
#include "messages/SkinCommandRecords.h"

class TacWorkBitmap;
class TControl;
class TsCommonData;

// Asks Parent for what lies under its child. A parent that does not answer
// paints itself into DrawDC (DrawNow) or is represented by its colour.
void GetParentBG(TacBGQuery& Query, TControl* Parent, bool DrawNow);
// The same through a window handle: a window that does not answer is
// represented by the active skin's main colour, its control's colour or the
// button face.
void GetParentBGOfWindow(TacBGQuery& Query, HWND Parent, bool DrawNow, const TsCommonData* Asker = nullptr);

// The answered record as the painters take it.
TacParentBG ParentBGOf(const TacBGQuery& Query);

// What lies under Control in its parent, placed at Control's position, as
// the painters take it; empty while the parent's image is not ready (the
// control waits for SK_END_PARENT_UPDATE).
std::optional<TacParentBG> BackgroundUnder(TControl* Control);

// The colour a control shows its children (its SK_GET_BG_COLOR answer, or
// its own colour when it gives none), as RGB.
TColor ParentColorOf(TControl* Parent);

// Copies Source of Data's cache to Target of DC without painting over the
// owner's children that draw themselves: opaque or graphic ones, and those
// that answer SK_IS_ACTIVE. Offset places the children in DC.
void CopyCacheExcludingChildren(TControl* Owner, TsCommonData& Data, const TRect& Source, TPoint Offset, HDC DC,
                                const TRect& Target);
// The same with another image of the control's size (a pulse frame) in place of the cache.
void CopyImageExcludingChildren(TControl* Owner, TsCommonData& Data, const TacWorkBitmap& Image, const TRect& Source,
                                TPoint Offset, HDC DC, const TRect& Target);
