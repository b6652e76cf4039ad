#pragma once
#include <windows.h>

#include <functional>

#include "graphics/Geometry.h"

class TacWorkBitmap;

// What the task bar shows for a skinned window while the system does not
// draw its frame: the skinned window out of its frame bitmap.

// Area of Frame made as large as fits into MaxSize with its proportions
// kept, never larger than it is, premultiplied as the compositor takes it.
// False when there is nothing to show or no room for it.
bool MakeThumbnail(const TacWorkBitmap& Frame, const TRect& Area, SIZE MaxSize, TacWorkBitmap& Thumbnail);

// Hands a premultiplied image to the compositor: the window's thumbnail, or
// with Live the picture shown in its place while the task bar peeks at it.
bool SendIconicImage(HWND Window, const TacWorkBitmap& Image, bool Live);

// Whether the window hands the compositor its thumbnail and live preview
// itself (it is then asked with WM_DWMSENDICONICTHUMBNAIL and
// WM_DWMSENDICONICLIVEPREVIEWBITMAP) instead of the compositor picturing its
// window, which with the border window shows the client area alone.
void SetOwnIconicImages(HWND Window, bool Own);
// The window's frame changed: the compositor asks for its pictures again.
void InvalidateIconicImages(HWND Window);

// Tests take the compositor attributes the window is given here; an empty
// function gives them back to the compositor. Returns the previous receiver.
using TacIconicAttributeReceiver = std::function<void(HWND Window, DWORD Attribute, BOOL Value)>;
TacIconicAttributeReceiver SetIconicAttributeReceiver(TacIconicAttributeReceiver Receiver);

// Tests take the images here instead of the compositor; an empty function
// gives them back to it. Returns the previous receiver.
using TacIconicImageReceiver = std::function<bool(HWND Window, const TacWorkBitmap& Image, bool Live)>;
TacIconicImageReceiver SetIconicImageReceiver(TacIconicImageReceiver Receiver);
