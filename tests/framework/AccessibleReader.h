// Reads accessible objects as a screen reader does, and records the window
// events it listens for.
#pragma once
#include <windows.h>

#include <oleacc.h>

#include <array>
#include <string>
#include <vector>

#include "framework/AccessibleObject.h"
#include "framework/Application.h"

inline VARIANT Id(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// A part as a source describes it.
inline TacAccessibleItem AccessiblePart(const wchar_t* name, long role, long state, RECT screen) {
  TacAccessibleItem item;
  item.Name = name;
  item.Role = role;
  item.State = state;
  item.Screen = screen;
  return item;
}

// A rectangle as a value tests compare and print.
inline std::array<LONG, 4> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The object a window hands out for ObjectId, or null.
inline IAccessible* ObjectOfWindow(HWND window, LONG objectId) {
  IAccessible* object = nullptr;
  if (AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), acIID_IAccessible,
                                 reinterpret_cast<void**>(&object)) != S_OK)
    return nullptr;
  return object;
}

// A reference to an object, released when done.
class Held {
 public:
  explicit Held(IAccessible* object = nullptr) : FObject(object) {}
  ~Held() {
    if (FObject) FObject->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  IAccessible* operator->() const { return FObject; }
  IAccessible* get() const { return FObject; }

  std::wstring Name(long id) const {
    BSTR text = nullptr;
    if (FObject->get_accName(Id(id), &text) != S_OK || !text) return L"";
    std::wstring name(text, SysStringLen(text));
    SysFreeString(text);
    return name;
  }
  long Role(long id) const {
    VARIANT role;
    VariantInit(&role);
    return FObject->get_accRole(Id(id), &role) == S_OK && role.vt == VT_I4 ? role.lVal : -1;
  }
  long State(long id) const {
    VARIANT state;
    VariantInit(&state);
    return FObject->get_accState(Id(id), &state) == S_OK && state.vt == VT_I4 ? state.lVal : -1;
  }
  RECT Location(long id) const {
    long x = 0, y = 0, w = 0, h = 0;
    FObject->accLocation(&x, &y, &w, &h, Id(id));
    return {x, y, x + w, y + h};
  }
  // The object of a child with a window of its own, or null.
  IAccessible* Child(long id) const {
    IDispatch* child = nullptr;
    if (FObject->get_accChild(Id(id), &child) != S_OK || !child) return nullptr;
    IAccessible* object = nullptr;
    child->QueryInterface(acIID_IAccessible, reinterpret_cast<void**>(&object));
    child->Release();
    return object;
  }
  long Children() const {
    long count = -1;
    FObject->get_accChildCount(&count);
    return count;
  }

 private:
  IAccessible* FObject;
};

// The window events raised while it lives.
class WinEvents {
 public:
  struct Event {
    DWORD Kind;
    HWND Window;
    LONG Object, Child;
  };
  WinEvents() {
    Sink = &FEvents;
    FHook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, Record, GetCurrentProcessId(), 0,
                            WINEVENT_OUTOFCONTEXT);
  }
  ~WinEvents() {
    UnhookWinEvent(FHook);
    Sink = nullptr;
  }
  WinEvents(const WinEvents&) = delete;
  WinEvents& operator=(const WinEvents&) = delete;
  bool Saw(DWORD kind, HWND window, LONG object, LONG child) {
    Application().ProcessMessages();
    for (const Event& e : FEvents)
      if (e.Kind == kind && e.Window == window && e.Object == object && e.Child == child) return true;
    return false;
  }

 private:
  static void CALLBACK Record(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (Sink) Sink->push_back({kind, window, object, child});
  }
  static inline std::vector<Event>* Sink = nullptr;
  HWINEVENTHOOK FHook;
  std::vector<Event> FEvents;
};

