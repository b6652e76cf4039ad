#pragma once
#include <windows.h>

#include <functional>

#include "messages/SkinCommandId.h"

// What an option group of the skin manager may ask of its manager when one
// of its values changes. The manager fills it with its own answers; tests
// with recording ones.
struct TacManagerLink {
  std::function<bool()> IsLoading;         // reading its stored definition
  std::function<bool()> HoldsUpdates;      // between BeginUpdate and EndUpdate
  std::function<bool()> HasActiveSkin;
  std::function<bool()> IsDefaultManager;  // the manager every control follows
  std::function<void(bool DoLockForms)> Repaint;
  std::function<void(TacSkinCommandId Command, LPARAM lParam)> Broadcast;
  // Announces the skin again, so that every control binds to it anew.
  std::function<void(bool Repaint)> Reskin;
  std::function<void(bool On)> SwitchSystemColors;
  // The scale mode, or the resolution of smCustomPPI, changed: the skin data
  // and every form follow it.
  std::function<void(bool ModeChanged)> Rescale;
};
