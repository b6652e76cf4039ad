#pragma once
#include <windows.h>

#include <vector>

class TsSkinProvider;

// The providers that skin a form, in the order they started: the forms the
// manager holds and redraws when its skin changes. GUI thread only.
void AddSkinnedForm(TsSkinProvider& Provider);
void RemoveSkinnedForm(TsSkinProvider& Provider);
// The windows of the listed forms that have one.
std::vector<HWND> SkinnedFormWindows();
