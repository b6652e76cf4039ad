#pragma once
#include <windows.h>

#include <optional>

#include "framework/AccessibleObject.h"
#include "framework/Messages.h"

class TControl;
class TWinControl;

// A screen reader's view of a windowed control's client area with the
// windowless controls on it (labels): the system's own client object knows
// only child windows. Its children are the visible child controls in their
// order: a windowless one as it describes itself (CM_GETACCESSIBLE), a
// windowed one through its window's own client object; windows of no size
// show nothing and are left out.

// WM_GETOBJECT with OBJID_CLIENT, or UI Automation's root id where the
// system has it; true when answered.
bool AnswerClientObject(TWinControl& Control, TMessage& Message);
// The client object's parts as they are now; empty when Window is no control's.
std::optional<TacAccessibleTree> ClientAccessibleTree(HWND Window);
// The child id under which a reader finds Child in its parent's client
// object; 0 when it is not there.
LONG AccessibleChildId(const TControl& Child);
// A windowless control's answer to CM_GETACCESSIBLE: Item, when this thread asked.
void AnswerAccessibleItem(TMessage& Message, const TacAccessibleItem& Item);
