#pragma once
#include <windows.h>

#include <array>
#include <cstddef>
#include <utility>

// What one of our windows is bound to. A window may be bound in several roles
// at once: a control's window is also the target of its skin commands.
enum class TacWindowRole { Control, Host, Subclassed, SkinCommandTarget, Count };

// The one table of the process from each of our windows to the objects of
// ours it belongs to, bound at the window's first message and unbound when it
// goes. A window property would do the same, but every message asks, and
// under Wine each property read is a round trip to its server; nor is a
// property ours alone: other processes can write it. All our windows live
// on the user-interface thread.
class TacWindowTable {
 public:
  static void Bind(HWND Window, TacWindowRole Role, void* Object);
  static void Unbind(HWND Window, TacWindowRole Role);
  static void* Find(HWND Window, TacWindowRole Role);
};

// The objects of one role, of the one type that role holds, and their binding
// at a window's first message: the object whose window is being created on
// this thread is handed over through thread-local data, since the window's
// first messages arrive before CreateWindowExW returns.
template <class T, TacWindowRole Role>
class TacWindowBinding {
 public:
  static void Bind(HWND Window, T* Object) { TacWindowTable::Bind(Window, Role, Object); }
  static void Unbind(HWND Window) { TacWindowTable::Unbind(Window, Role); }
  static T* Find(HWND Window) { return static_cast<T*>(TacWindowTable::Find(Window, Role)); }

  // Marks Object as the one whose window this thread creates in its scope.
  class Creating {
   public:
    explicit Creating(T* Object) : FPrevious(std::exchange(Pending, Object)) {}
    ~Creating() { Pending = FPrevious; }
    Creating(const Creating&) = delete;
    Creating& operator=(const Creating&) = delete;

   private:
    T* FPrevious;
  };

  // The object of the window a window procedure was called for: the one bound
  // to it, or else the one whose window is being created, bound now and told
  // through Bound. Null for a window that is not ours.
  template <class OnBound>
  static T* ForMessage(HWND Window, OnBound&& Bound) {
    if (T* object = Find(Window)) return object;
    T* object = std::exchange(Pending, nullptr);
    if (!object) return nullptr;
    Bind(Window, object);
    std::forward<OnBound>(Bound)(*object);
    return object;
  }
  static T* ForMessage(HWND Window) {
    return ForMessage(Window, [](T&) {});
  }
  // The object whose window this thread is creating and that has had no message yet, or null.
  static T* BeingCreated() { return Pending; }

 private:
  static inline thread_local T* Pending = nullptr;
};
