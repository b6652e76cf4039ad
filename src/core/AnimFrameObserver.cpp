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
