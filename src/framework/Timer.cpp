// The framework's timer: OnTimer every Interval milliseconds from the message loop, the ticks of all
// timers received by one hidden message-only window.
#include "framework/Timer.h"

#include <map>

#include "framework/MessageParams.h"
#include "framework/WindowHost.h"

// One hidden message-only window receives the ticks of every timer.
class TacTimerSink final : public TacWindowHost {
 public:
  // Every timer start calls this to get the window that receives the ticks, and it returns the
  // host's handle.
  HWND Window() {
    CreateHostWindow({.ClassName = L"TTimerWindow", .Style = 0, .Parent = HWND_MESSAGE});
    return Handle();
  }
  // Maps each running timer's id to its timer. Ids are never reused, so a WM_TIMER already queued
  // for a stopped timer finds no entry here and is dropped.
  std::map<uintptr_t, TTimer*> Timers;

 protected:
  void HostWndProc(TMessage& message) override {
    if (message.Msg != WM_TIMER) return DefaultHostProc(message);
    Tick(IdParam(message));
  }

 private:
  void Tick(uintptr_t id) {
    if (auto it = Timers.find(id); it != Timers.end()) it->second->Timer();
  }
};

namespace {

// Never destroyed: timers of forms that the application frees during static
// destruction still find it.
TacTimerSink& Sink() {
  static TacTimerSink& sink = *new TacTimerSink;
  return sink;
}

// Ids start at 1, so an FId of 0 means the timer is not running.
uintptr_t NextTimerId() {
  static uintptr_t id = 0;
  return ++id;
}

}  // namespace

const TClassInfo& TTimer::StaticClassInfo() {
  static const TClassInfo info("TTimer", &TComponent::StaticClassInfo(),
                               [](TComponent* owner) { return new TTimer(owner); }, [](TClassInfo& c) {
                                 c.Boolean<TTimer>("Enabled", &TTimer::SetEnabled);
                                 c.Integer<TTimer>("Interval", &TTimer::SetInterval);
                                 c.Event<TTimer>("OnTimer", &TTimer::SetOnTimer);
                               });
  return info;
}

// Clearing FEnabled first makes UpdateTimer only stop the system timer and remove the map entry,
// so no tick can reach the destroyed object.
TTimer::~TTimer() {
  FEnabled = false;
  UpdateTimer();
}

void TTimer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  UpdateTimer();
}

// Non-positive values become 0, which UpdateTimer treats as stopped. For example, -5 gives 0. Any
// real change restarts the timer, so the count begins again.
void TTimer::SetInterval(int32_t milliseconds) {
  const uint32_t interval = milliseconds > 0 ? static_cast<uint32_t>(milliseconds) : 0;
  if (interval == FInterval) return;
  FInterval = interval;
  UpdateTimer();
}

// The handler always goes through UpdateTimer, because an empty handler stops the timer and a new
// one may start it.
void TTimer::SetOnTimer(TNotifyEvent handler) {
  OnTimer = std::move(handler);
  UpdateTimer();
}

// While csLoading is set, UpdateTimer starts nothing. This call starts the timer once all stored
// properties are in.
void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

// The timer always stops first, then starts again under a fresh id only if it is enabled, has a
// non-zero interval and a handler, and is not loading. For example, Enabled true, Interval 1000
// and OnTimer set give a new id and a 1000 ms system timer on the sink window.
void TTimer::UpdateTimer() {
  if (FId) {
    FSystemTimer.Stop();
    Sink().Timers.erase(FId);
    FId = 0;
  }
  const bool loading = ComponentState().Contains(TComponentStateItem::csLoading);
  if (!FEnabled || FInterval == 0 || !OnTimer || loading) return;
  const uintptr_t id = NextTimerId();
  // The throw comes before FId and the map are set, so a failed start leaves the timer stopped.
  if (!FSystemTimer.Start(Sink().Window(), id, FInterval)) throw Exception("Not enough timers available");
  FId = id;
  Sink().Timers[FId] = this;
}
