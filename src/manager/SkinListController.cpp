// The manager's list of available skins, rebuilt one skin per timer tick so that a long skin
// directory never blocks the user interface, or shared with the default manager's.
#include "manager/SkinListController.h"

#include <algorithm>

#include "messages/SkinCommand.h"
#include "framework/WinControl.h"

namespace {
// Milliseconds between ticks; each tick adds at most one skin.
constexpr int32_t kLoaderInterval = 12;
}

// The timer starts disabled, so nothing is read until Refresh starts a rebuild; each tick calls
// AddNext.
TacSkinListController::TacSkinListController(const TacSkinListOwner& Owner)
    : FOwner(Owner), FList(std::make_shared<TacSkinList>()), FTimer(std::make_unique<TTimer>(nullptr)) {
  FTimer->SetEnabled(false);
  FTimer->SetInterval(kLoaderInterval);
  FTimer->SetOnTimer([this](TObject*) { AddNext(); });
}

// Stops the ticks first, so no AddNext runs while the members are being destroyed.
TacSkinListController::~TacSkinListController() { FTimer->SetEnabled(false); }

// Leaves FList as it is, so the old list stays readable until the next rebuild replaces it.
void TacSkinListController::MarkStale() {
  FTimer->SetEnabled(false);
  FPending.clear();
  FNeedsRebuild = true;
}

// Nothing happens while frozen. While a background rebuild is running, a plain call leaves it
// running, and a forced call finishes it at once. A stale list is either shared or rebuilt. A
// background rebuild broadcasts SK_LIST_LOADED with 1 when it starts and with 0 when it ends; a
// forced rebuild broadcasts neither.
void TacSkinListController::Refresh(bool Force) {
  if (FOwner.ListFrozen()) return;
  if (FTimer->Enabled()) {
    if (!Force) return;
    FTimer->SetEnabled(false);
    AddRest();
    return;
  }
  if (!FNeedsRebuild) return;
  if (ShareList()) return;
  StartRebuild();
  if (Force) {
    AddRest();
  } else {
    FOwner.Broadcast(SK_LIST_LOADED, 1);
    FTimer->SetEnabled(true);
  }
}

// The other manager's list is forced complete first, so the shared list is never half built. The
// test against this keeps a manager from sharing with itself.
bool TacSkinListController::ShareList() {
  TacSkinListController* other = FOwner.ListToShare();
  if (!other || other == this) return false;
  other->Refresh(true);
  FList = other->FList;
  FNeedsRebuild = false;
  NotifyControls(SK_SKIN_LIST_CHANGED, false);
  FOwner.ListChanged();
  return true;
}

// Replacing the pointer, instead of clearing the list, leaves a previously shared list intact for
// its other holders.
void TacSkinListController::StartRebuild() {
  // A list shared with another manager is not ours to change.
  FList = std::make_shared<TacSkinList>();
  FPending = FindListedSkins(FOwner.StoredSkins(), FOwner.SkinListDirectory(), FOwner.ListFilter());
  FNext = 0;
}

// With no pending skins, the first tick finishes the rebuild straight away.
void TacSkinListController::AddNext() {
  if (FNext < FPending.size()) FList->Add(FPending[FNext++], FOwner.StoredSkins());
  if (FNext < FPending.size()) return;
  FTimer->SetEnabled(false);
  FOwner.Broadcast(SK_LIST_LOADED, 0);
  Finish();
}

void TacSkinListController::AddRest() {
  while (FNext < FPending.size()) FList->Add(FPending[FNext++], FOwner.StoredSkins());
  Finish();
}

void TacSkinListController::Finish() {
  FPending.clear();
  FNext = 0;
  FNeedsRebuild = false;
  NotifyControls(SK_SKIN_LIST_CHANGED, false);
  FOwner.ListChanged();
}

void TacSkinListController::RegisterControl(TControl* Control) {
  if (std::find(FControls.begin(), FControls.end(), Control) == FControls.end()) FControls.push_back(Control);
}

void TacSkinListController::UnregisterControl(TControl* Control) { std::erase(FControls, Control); }

void TacSkinListController::SkinChanged() { NotifyControls(SK_SKIN_CHANGED, true); }

// Iterates a copy, because a notified control may unregister itself. Messages are posted only to
// windowed controls that already have a handle; every other control receives the command
// synchronously.
void TacSkinListController::NotifyControls(TacSkinCommandId Command, bool Post) {
  const std::vector<TControl*> controls = FControls;
  for (TControl* control : controls) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (Post && windowed && windowed->HandleAllocated())
      PostMessageW(windowed->Handle(), SM_SKINCOMMAND, MakeSkinCommand(Command), FOwner.NotificationParam);
    else
      SendSkinCommandToControl(control, Command, FOwner.NotificationParam);
  }
}
