#pragma once
#include <windows.h>

#include <ole2.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

#include <functional>
#include <optional>
#include <vector>

#include "framework/AccessibleObject.h"

// UI Automation's view of the same parts a screen reader reads through
// accessible objects: one provider per part, answering from a source asked
// afresh on every call, so that a client holding one reads what is there
// now, and "element not available" once it is gone.

// The identifiers spelled out: mingw's headers lack some of them (its
// uiautomationcoreapi.h does not compile as C++), and its import libraries
// have given thunks in place of identifiers before.
inline constexpr IID acIID_IRawElementProviderSimple = {
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};
inline constexpr IID acIID_IRawElementProviderFragment = {
    0xf7063da8, 0x8359, 0x439c, {0x92, 0x97, 0xbb, 0xc5, 0x29, 0x9a, 0x7d, 0x87}};
inline constexpr IID acIID_IRawElementProviderFragmentRoot = {
    0x620ce2a5, 0xab8f, 0x40a9, {0x86, 0xcb, 0xde, 0x3c, 0x75, 0x59, 0x9b, 0x58}};
inline constexpr IID acIID_IInvokeProvider = {
    0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};

// The Invoke pattern's provider, which mingw's headers do not declare.
struct IInvokeProvider : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

inline constexpr int acUiaInvokePatternId = 10000;
inline constexpr int acUiaInvokedEventId = 20009;
inline constexpr int acUiaButtonControlTypeId = 50000;
inline constexpr int acUiaHyperlinkControlTypeId = 50005;
inline constexpr int acUiaTextControlTypeId = 50020;
inline constexpr int acUiaWindowControlTypeId = 50032;
inline constexpr int acUiaPaneControlTypeId = 50033;
inline constexpr int acUiaTitleBarControlTypeId = 50037;
inline constexpr LONG acUiaRootObjectId = -25;
inline constexpr LONG acUiaAppendRuntimeId = 3;
inline constexpr HRESULT acUiaElementNotEnabled = static_cast<HRESULT>(0x80040200);
inline constexpr HRESULT acUiaElementNotAvailable = static_cast<HRESULT>(0x80040201);
inline constexpr HRESULT acUiaNotSupported = static_cast<HRESULT>(0x80040204);

// A part and the parts inside it. Parts with a window of their own are
// left out: their windows have providers of their own.
struct TacUiaPart {
  TacAccessibleItem Item;
  std::vector<TacUiaPart> Children;
};

// The window itself and its parts; empty once the window is gone.
using TacUiaSource = std::function<std::optional<TacUiaPart>()>;

// A part of Tree's object with its children, those with a window left out.
TacUiaPart UiaPartOf(const TacAccessibleTree& Tree);
// The control type of a part read as Role.
int UiaControlTypeOf(long Role);

// True when the system offers UI Automation (its uiautomationcore library).
bool UiAutomationAvailable();
// The answer to WM_GETOBJECT with UI Automation's root id: the provider of
// Window read from Source. Zero where the system offers no UI Automation.
LRESULT UiaRootAnswer(HWND Window, WPARAM WParam, LPARAM LParam, TacUiaSource Source);
// The same root without the system in between, for this process (a new
// reference). Made on the window's thread: the source runs there, whichever
// thread asks.
IRawElementProviderSimple* MakeUiaRoot(HWND Window, TacUiaSource Source);
// The window is being destroyed: UI Automation may let go of the providers
// it holds for it.
void ReleaseUiaRoot(HWND Window);
