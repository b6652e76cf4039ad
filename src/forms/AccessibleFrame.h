#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/Messages.h"

class TacFormFrame;
class TacFrameModel;

// A screen reader's view of a skinned form's painted title bar: the system
// has no title bar to read where the provider paints it, so the form
// answers for it. The title bar is named as the form, its buttons as the
// system's own ("Minimize", "Maximize" or "Restore", "Help", "Close"; a
// user's button by its hint or name), each a push button where it is
// painted, unavailable when it cannot act, hot or pressed under the mouse,
// and its default action is the button's.

// WM_GETOBJECT with OBJID_TITLEBAR while the frame is painted; true when answered.
bool AnswerTitleBarObject(TacFormFrame& Frame, TMessage& Message);
// The hit codes of the shown title buttons, from left to right: their child
// ids are their places in it, from 1.
std::vector<int32_t> ShownTitleButtonCodes(const TacFrameModel& Model);
// A title button was shown in another state (hot, pressed, normal).
void NotifyTitleButtonState(const TacFrameModel& Model, HWND Form, int32_t Code);
