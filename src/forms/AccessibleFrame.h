#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/Messages.h"
#include "framework/UiAutomation.h"

class TacFormFrame;
class TacFrameModel;

// A screen reader's view of a skinned form's painted title bar: the system
// has no title bar to read where the provider paints it, so the form
// answers for it. The title bar is named as the form, its buttons as the
// system's own ("Minimize", "Maximize" or "Restore", "Help", "Close"; a
// user's button by its hint or name), each a push button where it is
// painted, unavailable when it cannot act, hot or pressed under the mouse,
// and its default action is the button's.

// WM_GETOBJECT with OBJID_TITLEBAR while the frame is painted, or with UI
// Automation's root id where the system has it (the form named by its
// title, the title bar and its buttons with the Invoke pattern, then the
// windowless parts of the client area); true when answered.
bool AnswerFrameObject(TacFormFrame& Frame, TMessage& Message);
// The form as UI Automation reads it: a window named by its title, its
// painted title bar first, then the windowless parts of its client area.
std::optional<TacUiaPart> FormAutomationParts(HWND Form);
// The hit codes of the shown title buttons, from left to right: their child
// ids are their places in it, from 1.
std::vector<int32_t> ShownTitleButtonCodes(const TacFrameModel& Model);
// A title button was shown in another state (hot, pressed, normal).
void NotifyTitleButtonState(const TacFrameModel& Model, HWND Form, int32_t Code);
