#pragma once
#include <windows.h>

#include <oleacc.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The interface's identifier spelled out: mingw's liboleacc gives an import
// thunk in its place, and every query with that fails.
inline constexpr IID acIID_IAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// One part of the window as a screen reader reads it: the object itself or
// one of its children.
struct TacAccessibleItem {
  std::wstring Name;
  long Role = ROLE_SYSTEM_STATICTEXT;
  long State = 0;
  RECT Screen{};
  // Empty when the part has no default action.
  std::wstring DefaultAction;
  std::function<void()> Act;
  // A child with a window of its own: read through that window's client object.
  HWND Window = nullptr;
  // What the part stands for (its control, its button), the same while it
  // is there: a part read later at the same place is another one if this differs.
  uintptr_t Key = 0;
};

// The object and its children as they are now.
struct TacAccessibleTree {
  TacAccessibleItem Self;
  std::vector<TacAccessibleItem> Children;
};

// Asked afresh on every question a reader asks; empty once what it
// describes is gone.
using TacAccessibleSource = std::function<std::optional<TacAccessibleTree>()>;

// The answer to WM_GETOBJECT (its WParam) with an object of Window read from
// Source; the object's parent is the window's own. Another process reaches
// it through COM: the answer marshals it.
LRESULT AccessibleObjectAnswer(HWND Window, WPARAM WParam, TacAccessibleSource Source);

// Answers reach other processes through COM, which the answering thread
// then needs; a thread that has it already keeps its own.
void InitComForAnswers();

// The same object without marshalling, for this process (a new reference).
IAccessible* MakeAccessibleObject(HWND Window, TacAccessibleSource Source);
