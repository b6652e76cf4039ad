// The one place every animation frame put on a window is announced, whichever effect drew it, so
// that tests can count and inspect the frames.
#include "core/AnimFrameObserver.h"

#include <utility>

namespace {

TacAnimFrameObserver& FrameObserver() {
  static TacAnimFrameObserver observer;
  return observer;
}

}  // namespace

void SetAnimFrameObserver(TacAnimFrameObserver Observer) { FrameObserver() = std::move(Observer); }

void NotifyAnimFrame(HWND Window, int32_t State, int32_t Iteration) {
  if (FrameObserver()) FrameObserver()(Window, State, Iteration);
}
