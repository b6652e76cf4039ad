// Delivery of the skin command message: straight to the window procedure a window's "ACSDATA"
// property names, pointer commands answered only for this thread, broadcasts to children and forms.
#include "messages/SkinCommand.h"

#include "framework/ComponentWatch.h"
#include "framework/Form.h"
#include "framework/MessageDelivery.h"
#include "framework/Screen.h"
#include "framework/WinControl.h"
#include "framework/WindowBindings.h"
#include "framework/WindowHost.h"

namespace {
TacBroadcastFilter& BroadcastFilter() {
  static TacBroadcastFilter filter;
  return filter;
}
}  // namespace

bool MayAnswerSkinCommand(const TMessage& message) {
  if (message.Msg != SM_SKINCOMMAND) return true;
  const TacSkinCommandId command = SkinCommandOf(message.WParam);
  return !(IsPointerSkinCommand(command) || IsPaintStateSkinCommand(command)) || DeliveredByOwnThread();
}

namespace {
// The target that put the property on each window, as the property itself
// would tell, but without asking the system (under Wine every property read
// is a round trip to its server, and skin commands ask all the time). A
// property's value is followed only through this: on another process's
// window, or after its target is gone, it is not ours to read.
using TacTargetBinding = TacWindowBinding<TacSkinCommandTarget, TacWindowRole::SkinCommandTarget>;
}  // namespace

TacSkinCommandTarget::TacSkinCommandTarget() = default;

TacSkinCommandTarget::~TacSkinCommandTarget() { SetPropertyWindow(nullptr); }

void TacSkinCommandTarget::SetPropertyWindow(HWND Window) {
  if (FPropertyWindow && FPropertyWindow != Window && TacTargetBinding::Find(FPropertyWindow) == this) {
    TacTargetBinding::Unbind(FPropertyWindow);
    RemovePropW(FPropertyWindow, kAcsDataProperty);
  }
  FPropertyWindow = Window;
  if (!Window) return;
  TacTargetBinding::Bind(Window, this);
  SetPropW(Window, kAcsDataProperty, this);
}

TacSkinCommandTarget* SkinCommandTargetOf(HWND window) { return TacTargetBinding::Find(window); }

namespace {
// The direct path once the window's target is known.
LRESULT SendToTarget(TacSkinCommandTarget* data, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!data || !data->HasWndProc()) return SendMessageW(window, message, wParam, lParam);
  TMessage record{message, wParam, lParam, 0};
  const TacMessageDelivery delivery(true);
  // The receiver's procedure runs as if the system had called it: an error
  // in it is reported as any window procedure's, and the command answers 0.
  bool answered = false;
  DispatchGuarded([&] {
    data->CallWndProc(record);
    answered = true;
  });
  return answered ? record.Result : 0;
}
}  // namespace

LRESULT DirectSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendToTarget(SkinCommandTargetOf(window), window, message, wParam, lParam);
}

LRESULT SendSkinCommand(HWND window, TacSkinCommandId command, LPARAM lParam) {
  return DirectSendMessage(window, SM_SKINCOMMAND, MakeSkinCommand(command), lParam);
}

bool SendBoolSkinCommand(HWND window, TacSkinCommandId command, LPARAM lParam) {
  return SendSkinCommand(window, command, lParam) == 1;
}

LRESULT SendSkinCommandToControl(TControl* control, TacSkinCommandId command, LPARAM lParam) {
  return SendSkinCommandToControl(control, SM_SKINCOMMAND, MakeSkinCommand(command), lParam);
}

LRESULT SendSkinCommandToControl(TControl* control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!control) return 0;
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed) return control->Perform(message, wParam, lParam);
  if (windowed->ComponentState().Contains(TComponentStateItem::csDestroying) || !windowed->HandleAllocated())
    return 0;
  HWND window = windowed->Handle();
  TacSkinCommandTarget* data = SkinCommandTargetOf(window);
  if (data && !data->HasWndProc() && data->OwnerControl()) data->SetWndProc(data->OwnerControl()->WindowProc);
  return SendToTarget(data && data->HasWndProc() ? data : nullptr, window, message, wParam, lParam);
}

LRESULT PerformSkinCommand(TControl& control, TacSkinCommandId command, LPARAM lParam) {
  return control.Perform(SM_SKINCOMMAND, MakeSkinCommand(command), lParam);
}

bool IsSkinAwareWindow(HWND window) {
  if (!window) return false;
  if (GetPropW(window, kAcsDataProperty) || GetPropW(window, kAcsAdapterProperty)) return true;
  return SendBoolSkinCommand(window, SK_IS_SKINNED);
}

void SetBroadcastFilter(TacBroadcastFilter filter) { BroadcastFilter() = std::move(filter); }

void BroadcastToChildControls(TWinControl* parent, TMessage& message) {
  if (!parent) return;
  // A receiver may free the parent, and its other children with it.
  TComponentWatch parentWatch;
  parentWatch.Watch(parent);
  for (size_t i = 0; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    if (child->ComponentState().Contains(TComponentStateItem::csDestroying)) return;
    auto* windowed = dynamic_cast<TWinControl*>(child);
    if (!windowed || !windowed->HandleAllocated()) {
      message.Result = child->Perform(message.Msg, message.WParam, message.LParam);
      if (!parentWatch.Target()) return;
      continue;
    }
    HWND window = windowed->Handle();
    message.Result = DirectSendMessage(window, message.Msg, message.WParam, message.LParam);
    if (!parentWatch.Target()) return;
    if (IsSkinAwareWindow(window)) continue;
    // The receiver may have removed itself; only a child still in place is entered.
    if (i >= parent->ControlCount() || parent->Controls(i) != child) continue;
    if (BroadcastFilter() && BroadcastFilter()(windowed)) continue;
    BroadcastToChildControls(windowed, message);
  }
}

namespace {
struct ChildWindowBroadcast {
  HWND Parent;
  TMessage* Message;
};

BOOL CALLBACK SendToDirectChild(HWND child, LPARAM context) {
  auto* broadcast = reinterpret_cast<ChildWindowBroadcast*>(context);
  if (GetAncestor(child, GA_PARENT) == broadcast->Parent) {
    TMessage& message = *broadcast->Message;
    message.Result = DirectSendMessage(child, message.Msg, message.WParam, message.LParam);
  }
  return TRUE;
}
}  // namespace

void BroadcastToChildWindows(HWND window, TMessage& message) {
  ChildWindowBroadcast broadcast{window, &message};
  EnumChildWindows(window, SendToDirectChild, reinterpret_cast<LPARAM>(&broadcast));
}

namespace {
bool IsSkinAnnouncement(WPARAM wParam) {
  const TacSkinCommandId command = SkinCommandOf(wParam);
  return command == SK_SKIN_LOADED || command == SK_SKIN_REMOVED;
}

bool IsListedForm(const TCustomForm* form) {
  for (size_t i = 0; i < Screen().CustomFormCount(); ++i)
    if (Screen().CustomForms(i) == form) return true;
  return false;
}
}  // namespace

void SendToEveryForm(UINT message, WPARAM wParam, LPARAM lParam) {
  std::vector<TCustomForm*> forms;
  for (size_t i = 0; i < Screen().CustomFormCount(); ++i) forms.push_back(Screen().CustomForms(i));
  for (TCustomForm* form : forms) {
    if (!IsListedForm(form) || form->ComponentState().Contains(TComponentStateItem::csDestroying)) continue;
    const LRESULT answer = form->HandleAllocated() ? DirectSendMessage(form->Handle(), message, wParam, lParam)
                                                   : form->Perform(message, wParam, lParam);
    // Unanswered, no provider passed the announcement on, yet the form's skinned
    // controls paint with the data it replaces; the form may have gone meanwhile.
    if (answer != 0 || message != SM_SKINCOMMAND || !IsSkinAnnouncement(wParam) || !IsListedForm(form)) continue;
    TMessage toControls{message, wParam, lParam, 0};
    BroadcastToChildControls(form, toControls);
  }
}
