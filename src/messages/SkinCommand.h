#pragma once
#include <windows.h>

#include <functional>
#include <utility>

#include "framework/Classes.h"
#include "framework/Messages.h"
#include "messages/SkinCommandId.h"
#include "messages/SkinCommandParams.h"
#include "messages/SkinCommandRecords.h"

class TControl;
class TWinControl;

// False for a pointer or paint-state sub-command that this thread did not deliver.
bool MayAnswerSkinCommand(const TMessage& message);

// Window properties that mark a window as part of the skinning system.
inline constexpr wchar_t kAcsDataProperty[] = L"ACSDATA";
inline constexpr wchar_t kAcsAdapterProperty[] = L"ACSBSC";

// What a window's "ACSDATA" property points to, as far as delivery needs it:
// the window procedure to call directly and the control that owns it. Only
// the common skin data of a control or form is one.
class TacSkinCommandTarget : public TPersistent {
 public:
  ~TacSkinCommandTarget() override;
  TacSkinCommandTarget(const TacSkinCommandTarget&) = delete;
  TacSkinCommandTarget& operator=(const TacSkinCommandTarget&) = delete;

  // Puts the property on Window (taking it off the previous one), or takes it off.
  void SetPropertyWindow(HWND Window);
  HWND PropertyWindow() const { return FPropertyWindow; }

  // The procedure DirectSendMessage calls, bypassing the system's dispatch.
  void SetWndProc(TWndMethod Proc) { FWndProc = std::move(Proc); }
  bool HasWndProc() const { return static_cast<bool>(FWndProc); }
  void CallWndProc(TMessage& Message) const { FWndProc(Message); }
  // The control the target belongs to; null for a window we did not create.
  TControl* OwnerControl() const { return FOwnerControl; }
  void SetOwnerControl(TControl* Control) { FOwnerControl = Control; }

 protected:
  TacSkinCommandTarget();

  TControl* FOwnerControl = nullptr;

 private:
  TWndMethod FWndProc;
  HWND FPropertyWindow = nullptr;
};

// The target behind a window's "ACSDATA" property: a live target of this
// process that put the property on that very window, or null. Windows of
// other processes may carry the property too; their value is not ours to read.
TacSkinCommandTarget* SkinCommandTargetOf(HWND window);

// Calls the window procedure saved in the window's common skin data directly
// (an exception inside answers 0), or sends the message the usual way.
LRESULT DirectSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendSkinCommand(HWND window, TacSkinCommandId command, LPARAM lParam = 0);
// True when the receiver answered exactly 1.
bool SendBoolSkinCommand(HWND window, TacSkinCommandId command, LPARAM lParam = 0);

// Graphic controls get the message through Perform; windowed controls being
// destroyed or without a window get nothing (0).
LRESULT SendSkinCommandToControl(TControl* control, TacSkinCommandId command, LPARAM lParam = 0);
LRESULT SendSkinCommandToControl(TControl* control, UINT message, WPARAM wParam, LPARAM lParam);
// Straight into the control's window procedure, with or without a window.
LRESULT PerformSkinCommand(TControl& control, TacSkinCommandId command, LPARAM lParam = 0);

// Hands Record to the receiver of Command, which reads or fills it in; the answer as it came.
template <TacSkinCommandId Command>
LRESULT SendSkinQuery(HWND window, TacSkinRecordOf<Command>& record) {
  return SendSkinCommand(window, Command, SkinRecordParam<Command>(record));
}
template <TacSkinCommandId Command>
LRESULT SendSkinQueryToControl(TControl* control, TacSkinRecordOf<Command>& record) {
  return SendSkinCommandToControl(control, Command, SkinRecordParam<Command>(record));
}
// The object Command's answer points to (through Perform), or null.
template <TacSkinCommandId Command>
TacSkinAnswerOf<Command>* AskPointer(TControl& control) {
  return SkinPointerAnswer<Command>(PerformSkinCommand(control, Command));
}

// Carries "ACSDATA" or "ACSBSC", or answers SK_IS_SKINNED with 1.
bool IsSkinAwareWindow(HWND window);

// Lets a skinning extension keep a broadcast out of a windowed child's children.
using TacBroadcastFilter = std::function<bool(TWinControl* child)>;
void SetBroadcastFilter(TacBroadcastFilter filter);

// Walks the child controls by index (the count is read again before each),
// stopping at a child that is being destroyed. Windowed children are reached
// directly and, unless skin-aware (they pass it on themselves) or filtered,
// recursed into; other children get it through Perform. The message's Result
// is overwritten by every receiver.
void BroadcastToChildControls(TWinControl* parent, TMessage& message);
// Sends to the direct child windows only, in the system's enumeration order.
void BroadcastToChildWindows(HWND window, TMessage& message);
// Sends to every form of the application that is not being destroyed:
// directly to those with a window, through Perform to the others. The list
// of forms is taken first, so a receiver may add or free forms.
void SendToEveryForm(UINT message, WPARAM wParam, LPARAM lParam);
