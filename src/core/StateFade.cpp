// A control's change of state as a fade from the image on screen to its new cache, frame by frame
// on its window, with its hover glow following the fade.
#include "core/StateFade.h"

#include <algorithm>
#include <cmath>

#include "base/WinHandles.h"
#include "core/AnimFrameObserver.h"
#include "core/CommonData.h"
#include "core/LayeredEffects.h"
#include "core/MouseLight.h"
#include "core/PulseTimer.h"
#include "framework/WinControl.h"
#include "framework/WindowGeometry.h"
#include "graphics/BitmapCopy.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/PaintSuspension.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

// Maps the event names to TacAnimatEvent values.
const TIdentTable<TacAnimatEvent> kAnimatEventIdents{
    {"aeMouseEnter", TacAnimatEvent::aeMouseEnter}, {"aeMouseLeave", TacAnimatEvent::aeMouseLeave},
    {"aeMouseDown", TacAnimatEvent::aeMouseDown},   {"aeMouseUp", TacAnimatEvent::aeMouseUp},
    {"aeClick", TacAnimatEvent::aeClick},           {"aeLighting", TacAnimatEvent::aeLighting},
    {"aeGlobalDef", TacAnimatEvent::aeGlobalDef}};

namespace {

// nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5 gives 2
// and 3.5 gives 4.
int32_t RoundEven(double Value) { return static_cast<int32_t>(std::nearbyint(Value)); }

TacBtnEvent ButtonEventOf(TacAnimatEvent Event) {
  switch (Event) {
    case TacAnimatEvent::aeMouseEnter: return TacBtnEvent::beMouseEnter;
    case TacAnimatEvent::aeMouseLeave: return TacBtnEvent::beMouseLeave;
    case TacAnimatEvent::aeMouseDown: return TacBtnEvent::beMouseDown;
    case TacAnimatEvent::aeMouseUp: return TacBtnEvent::beMouseUp;
    case TacAnimatEvent::aeClick: return TacBtnEvent::beClick;
    // aeLighting, aeGlobalDef and any other value all map to beLighting.
    default: return TacBtnEvent::beLighting;
  }
}

bool AnimationsOn(TsCommonData* Data) {
  TsSkinManager* manager = Data->GetSkinManager();
  // With no manager, animations count as on.
  return !manager || manager->AnimationsAllowed();
}

void ShowGlowHidden(TsCommonData* Data) {
  TsSkinManager* manager = Data->GetSkinManager();
  const TsGeneralData* section = Data->Section();
  const HWND window = Data->OwnerHandle();
  // A glow is shown only when there is a manager that allows glowing, a section with at least one
  // glow, and a window.
  if (!manager || !manager->Effects().AllowGlowing || !section || section->GlowCount < 1 || !window) return;
  RECT bounds{};
  GetWindowRect(window, &bounds);
  // The glow covers the window's screen rectangle, is owned by the root window and uses the
  // section's margin; its id is stored for SetGlowOpacity and HideGlowEffect.
  Data->SetGlowID(ShowGlow({bounds.left, bounds.top, bounds.right, bounds.bottom}, "", "GLOW", Data,
                           GetAncestor(window, GA_ROOT), 0, section->GlowMargin));
}

void SetGlowOpacity(TsCommonData* Data, uint8_t Alpha) {
  auto* glow = dynamic_cast<TacGlowEffect*>(EffectOf(Data->GlowID()));
  // Nothing happens when the id is not a glow effect or the alpha is unchanged, which saves a
  // repaint.
  if (!glow || glow->FAlpha == Alpha) return;
  glow->FAlpha = Alpha;
  glow->Repaint();
}

// The whole-window DC does not clip child windows: the frame would cover them.
void ExcludeChildWindows(TsCommonData* Data, HDC DC, const RECT& Client) {
  TWinControl* owner = Data->OwnerWindowed();
  if (!owner) return;
  for (size_t i = 0; i < owner->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(owner->Controls(i));
    if (!child || !child->HandleAllocated() || !IsWindowVisible(child->Handle())) continue;
    // Child positions are client-relative; adding the client offset turns them into whole-window
    // coordinates. Only visible windowed children with a handle are excluded.
    ExcludeClipRect(DC, Client.left + child->Left(), Client.top + child->Top(), Client.left + child->Left() + child->Width(),
                    Client.top + child->Top() + child->Height());
  }
}

// Graphic children have no window of their own: a frame without them would
// show holes where they stand.
void PaintGraphicChildren(TsCommonData* Data, TacWorkBitmap& Frame) {
  TWinControl* owner = Data->OwnerWindowed();
  if (!owner || !owner->HandleAllocated()) return;
  bool any = false;
  for (size_t i = 0; i < owner->ControlCount() && !any; ++i)
    any = !dynamic_cast<TWinControl*>(owner->Controls(i)) && owner->Controls(i)->Visible();
  if (!any) return;
  const RECT client = ClientRectInWindow(owner->Handle());
  HDC dc = WorkBitmapDC(Frame);
  const TacSavedDC saved(dc);
  // The frame is window-sized, so the origin is moved to the client offset and children paint at
  // their client positions; the saved DC restores the origin afterwards.
  SetViewportOrgEx(dc, client.left, client.top, nullptr);
  owner->PaintControls(dc);
  GdiFlush();
}

// Puts the frame on the control's window. A focused control whose client
// the system paints (the edit with its caret) keeps its client area.
void PutFrameOnWindow(TsCommonData* Data, const TacWorkBitmap& Frame, const TacThreadedTimer& Timer) {
  const HWND window = Data->OwnerHandle();
  if (!window) return;
  const TacWindowDC dc(window, true);
  const RECT client = ClientRectInWindow(window);
  if (Data->FadeSparesFocusedClient() && GetFocus() == window)
    ExcludeClipRect(dc.Get(), client.left, client.top, client.right, client.bottom);
  ExcludeChildWindows(Data, dc.Get(), client);
  GdiFlush();
  // The frame covers the whole window from 0,0, non-client area included, except for the clipped
  // parts.
  BitBlt(dc.Get(), 0, 0, Frame.Width(), Frame.Height(), WorkBitmapDC(Frame), 0, 0, SRCCOPY);
  NotifyAnimFrame(window, Timer.State, Timer.Iteration);
}

// After its last frame a fade keeps nothing but its progress.
void EndFade(TsCommonData* Data, TacThreadedTimer& Timer) {
  const int32_t state = Timer.State;
  // Only state 1 keeps its glow after the fade; every other state hides it.
  if (state != 1) Data->HideGlowEffect();
  Timer.BmpTo.reset();
  Timer.BmpFrom.reset();
  Timer.BmpOut.reset();
  // State 0 also stops the animation entirely; the other states keep the timer.
  if (state == 0) Data->StopAnimation();
}

// The control paints its cache for the new state; for a window we did not
// create its adapter does, through the procedure its data calls. False when
// the image could not be made.
bool PrepareNewImage(TsCommonData& Data) {
  if (TControl* owner = Data.OwnerControl())
    return owner->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_PREPARE_CACHE), 0) == 0;
  // With no procedure to call, there is nothing to prepare and the image counts as ready.
  if (!Data.HasWndProc()) return true;
  TMessage message{SM_SKINCOMMAND, MakeSkinCommand(SK_PREPARE_CACHE), 0, 0};
  Data.CallWndProc(message);
  return message.Result == 0;
}

bool FadeReady(TsCommonData* Data) {
  TacThreadedTimer* timer = Data ? Data->AnimTimer() : nullptr;
  return timer && timer->Iterations > 0 && Data->OwnerHandle() && timer->BmpFrom && timer->BmpTo && Data->CacheBmp() &&
         !Data->CacheBmp()->Empty();
}

// Moves Glow one step toward the fade's end; the last step lands on it.
uint8_t AdvanceGlow(TacThreadedTimer& Timer) {
  const bool last = Timer.Iteration >= Timer.Iterations;
  switch (Timer.State) {
    case 1: Timer.Glow = last ? 255 : Timer.Glow + Timer.GlowStep; break;
    case 0:
    case 2: Timer.Glow = last ? 0 : Timer.Glow - Timer.GlowStep; break;
    // Outside states 0, 1 and 2, Glow falls linearly: with 10 iterations, iteration 4 gives 255 -
    // 102 = 153.
    default: Timer.Glow = 255.0 - 255.0 * Timer.Iteration / Timer.Iterations; break;
  }
  // Rounded to the nearest integer, halves to even, then held to 0..255.
  return static_cast<uint8_t>(std::clamp(RoundEven(Timer.Glow), 0, 255));
}

}  // namespace

bool AnimationAllowed(TacAnimatEvent Event, const TacAnimatEvents& Events, TsSkinManager* Manager) {
  // Without a manager, every event except a click animates.
  if (!Manager) return Event != TacAnimatEvent::aeClick;
  if (!Manager->AnimationsAllowed()) return false;
  // Without aeGlobalDef the control's own event set decides; with it, the manager's button events
  // decide, through ButtonEventOf.
  if (!Events.Contains(TacAnimatEvent::aeGlobalDef)) return Events.Contains(Event);
  return Manager->AnimEffects().Buttons.Events.Contains(ButtonEventOf(Event));
}

void ChangeState(TsCommonData* Data, int32_t NewState, const TacAnimProc& Paint, bool ShowGlow, bool AFast,
                 bool Animate) {
  if (!Data) return;
  const HWND window = Data->OwnerHandle();
  // An unskinned control or a hidden window is only invalidated; no fade and no glow change.
  if (!Data->Skinned() || (window && !IsWindowVisible(window))) {
    Data->Invalidate(false);
    return;
  }
  // While a pulse runs, the new state only marks the cache dirty and restarts the pulse.
  if (PulseRunning(*Data)) {
    // The pulse goes on from the new state's image instead of a fade.
    Data->MarkCacheDirty();
    RestartPulse(*Data);
    return;
  }
  LightAtStateChange(*Data);
  TsSkinManager* manager = Data->GetSkinManager();
  const bool skinChanging = manager && manager->ManagerState.Contains(TacManagerStateValue::msSkinChanging);
  // A fade needs a window, a non-empty cache, an unchanged background, no skin change in progress,
  // painting not suspended, and animations on.
  if (Animate && window && !skinChanging && !PaintingSuspended() && Data->CacheBmp() && !Data->CacheBmp()->Empty() && !Data->BGChanged() &&
      AnimationsOn(Data)) {
    // States from 100 up never bring up a glow, and a glow already shown is not made again.
    if (ShowGlow && NewState < 100 && Data->GlowID() < 0) ShowGlowHidden(Data);
    Data->MarkCacheDirty();
    StartFade(Data, NewState, Paint, AFast);
    return;
  }
  Data->StopAnimation();
  Data->Invalidate(true);
  // Without a fade the end state is set at once: glow off when the mouse is away, fully on when it
  // is above and ShowGlow asks for it.
  if (!Data->MouseAbove()) {
    Data->HideGlowEffect();
    if (Data->AnimTimer()) Data->AnimTimer()->Glow = 0;
  } else if (ShowGlow) {
    if (Data->GlowID() < 0) {
      ShowGlowHidden(Data);
      SetGlowOpacity(Data, 255);
    }
    if (Data->AnimTimer()) Data->AnimTimer()->Glow = 255;
  }
}

void StartFade(TsCommonData* Data, int32_t NewState, const TacAnimProc& Paint, bool AFast) {
  int32_t iteration = 0;
  if (!Data->AnimTimer()) {
    Data->SetAnimTimer(TacThreadedTimer::CreateOwned(dynamic_cast<TComponent*>(Data->OwnerObject()), true));
    // A new timer fading to state 0 starts from full glow, since it leaves a lit state; any other
    // target starts from none.
    Data->AnimTimer()->Glow = NewState == 0 ? 255 : 0;
  } else {
    // A running timer resumes near its reached point: from state 0 at iteration 4 this gives 12 -
    // 4 + 6 = 14; from state 1 at iteration 4 it gives 2; negatives become 0.
    iteration = std::max(0, (Data->AnimTimer()->State == 0 ? 12 : 0) - Data->AnimTimer()->Iteration + 6);
  }
  TacThreadedTimer& timer = *Data->AnimTimer();
  // Asking again for the state a fade already has changes nothing.
  if (timer.State != -1 && timer.State == NewState) return;
  const TacWorkBitmap& cache = *Data->CacheBmp();
  const bool running = timer.Enabled() && timer.State != -1 && timer.BmpOut;
  // A frame left at another size is discarded, so a resized control fades from its cache.
  if (timer.BmpOut && (timer.BmpOut->Width() != cache.Width() || timer.BmpOut->Height() != cache.Height()))
    timer.BmpOut.reset();
  // What is on screen now: the running fade's frame, else the cache.
  const bool fromFrame = running && timer.BmpOut;
  const TacWorkBitmap& shown = fromFrame ? *timer.BmpOut : cache;
  TacThreadedTimer::CopyFrom(timer.BmpFrom, shown, shown.BoundsRect());
  // A running frame holds the graphic children already.
  if (!fromFrame) PaintGraphicChildren(Data, *timer.BmpFrom);
  // When the background changed, the control must first repaint its cache; if it cannot, the fade
  // is dropped, the timer goes idle and the control is invalidated.
  if (Data->BGChanged() && !PrepareNewImage(*Data)) {
    timer.DisableTimer();
    timer.State = -1;
    Data->Invalidate(false);
    return;
  }
  TacThreadedTimer::CopyFrom(timer.BmpTo, cache, cache.BoundsRect());
  PaintGraphicChildren(Data, *timer.BmpTo);
  // A fade that was not running starts from the idle state -1 before InitData.
  if (!running) timer.State = -1;
  timer.InitData(Data, iteration, AFast, NewState, Paint);
  // The first frame is drawn at once rather than on the first tick.
  timer.TimeHandler();
}

bool FadeStep(TsCommonData* Data, int32_t) {
  if (!FadeReady(Data)) return false;
  TacThreadedTimer& timer = *Data->AnimTimer();
  const TacWorkBitmap& cache = *Data->CacheBmp();
  // Each step restarts from the old image, so the blend never builds on a previous step's result.
  TacThreadedTimer::CopyFrom(timer.BmpOut, *timer.BmpFrom, cache.BoundsRect());
  const uint8_t b = AdvanceGlow(timer);
  // The blend weight falls as the fade advances: in state 1 Glow rises, so 255 - b falls (b = 64
  // gives 191); in other states b itself falls.
  const int32_t oldShare = timer.State == 1 ? 255 - b : b;
  TacWorkBitmap& out = *timer.BmpOut;
  BlendBitmap(out, *timer.BmpTo, oldShare, {0, 0}, {0, 0, out.Width() - 1, out.Height() - 1});
  PutFrameOnWindow(Data, out, timer);
  if (timer.Iteration < timer.Iterations) {
    SetGlowOpacity(Data, b);
    // A fade to state 0 hides the glow early, once its opacity drops below 10.
    if (timer.State == 0 && b < 10 && Data->GlowID() >= 0) {
      Data->HideGlowEffect();
      timer.Glow = 0;
    }
    return true;
  }
  // After the last frame the fade ends, and false tells the timer to stop.
  EndFade(Data, timer);
  return false;
}

void FinishAnimation(TsCommonData* Data) {
  TacThreadedTimer* timer = Data ? Data->AnimTimer() : nullptr;
  // Only an enabled timer with a paint procedure has anything to finish.
  if (!timer || !timer->Enabled() || !timer->AnimProc) return;
  timer->Iteration = timer->Iterations;
  // Glow jumps to its end value: 0 for states up to 0, 255 above.
  timer->Glow = timer->State <= 0 ? 0 : 255;
  timer->DisableTimer();
  const TacAnimProc paint = timer->AnimProc;
  // The procedure is called once, with Iteration at Iterations, to paint the last frame after the
  // timer is stopped.
  paint(Data, timer->Iteration);
  timer->State = -1;
  timer->BmpOut.reset();
}
