#pragma once
#include <windows.h>

#include <memory>

#include "graphics/WorkBitmap.h"

// Window, frame and child windows included, as it shows on screen once it
// and every child have painted themselves afresh: the picture a person sees
// of a window that is not ours, whose children the system's print would
// leave out. A window larger than the screen is moved across it, one
// screenful at a time, and put back. Opaque.
std::unique_ptr<TacWorkBitmap> WindowScreenImage(HWND Window);
