// A link to a component that lets go of it when the component is freed.
#include "framework/ComponentWatch.h"

#include <utility>

TComponentWatch::TComponentWatch(std::function<void()> OnGone) : TComponent(nullptr), FOnGone(std::move(OnGone)) {}

void TComponentWatch::Watch(TComponent* Target) {
  if (Target == FTarget) return;
  if (FTarget) RemoveFreeNotification(FTarget);
  FTarget = Target;
  if (FTarget) FreeNotification(FTarget);
}

void TComponentWatch::Notification(TComponent* Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  if (Operation != TOperation::opRemove || Component != FTarget) return;
  FTarget = nullptr;
  if (FOnGone) FOnGone();
}
