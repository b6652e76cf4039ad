#pragma once
#include <windows.h>

#include <unordered_map>

// Which object of ours each of our windows belongs to, bound at the window's
// first message and unbound when it goes. A window property would do the
// same, but every message asks, and under Wine each property read is a round
// trip to its server. All our windows live on the user-interface thread.
template <class T>
class TacWindowBindings {
 public:
  void Bind(HWND window, T* object) { FBound[window] = object; }
  void Unbind(HWND window) { FBound.erase(window); }
  T* Find(HWND window) const {
    const auto it = FBound.find(window);
    return it == FBound.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<HWND, T*> FBound;
};
