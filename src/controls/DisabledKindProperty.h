/*
 * Turns the stored word set for DisabledKind into TsDisabledKind flags. The ident table maps the
 * two names read from a definition to set items, and DisabledKindOf ORs in one flag for each item
 * present.
 */
#pragma once
#include "base/Sets.h"
#include "framework/TypeInfo.h"
#include "graphics/DisabledLook.h"

// DisabledKind as a stored definition names it: a set of these words.
enum class TsDisabledKindItem { dkBlended, dkGrayed };
inline const TIdentTable<TsDisabledKindItem> kDisabledKindIdents{{"dkBlended", TsDisabledKindItem::dkBlended},
                                                                 {"dkGrayed", TsDisabledKindItem::dkGrayed}};

inline TsDisabledKind DisabledKindOf(TSet<TsDisabledKindItem> Items) {
  // An empty set gives 0, with neither flag set.
  return static_cast<TsDisabledKind>((Items.Contains(TsDisabledKindItem::dkBlended) ? dkBlended : 0) |
                                     (Items.Contains(TsDisabledKindItem::dkGrayed) ? dkGrayed : 0));
}
