#pragma once
// Every animation frame put on a window is announced here, whichever effect
// drew it (fades, the click circle, the pulse, title buttons); tests count
// and inspect the frames through it.
#include <windows.h>

#include <cstdint>
#include <functional>

using TacAnimFrameObserver = std::function<void(HWND Window, int32_t State, int32_t Iteration)>;
void SetAnimFrameObserver(TacAnimFrameObserver Observer);
void NotifyAnimFrame(HWND Window, int32_t State, int32_t Iteration);
