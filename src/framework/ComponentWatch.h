#pragma once
#include <functional>

#include "framework/Classes.h"

// A link to a component that lets go of it when the component is freed: for
// an object that is no component itself, or for code that runs a handler
// which may free the component it works for.
class TComponentWatch final : public TComponent {
 public:
  // OnGone, if given, is told once the watched component is freed.
  explicit TComponentWatch(std::function<void()> OnGone = nullptr);

  // Watches Target from now on instead; null watches nothing.
  void Watch(TComponent* Target);
  // What it watches; null once that was freed.
  TComponent* Target() const { return FTarget; }

 protected:
  void Notification(TComponent* Component, TOperation Operation) override;

 private:
  TComponent* FTarget = nullptr;
  std::function<void()> FOnGone;
};
