// The pulse a program starts on a control to draw attention: its image blended with a brightened
// copy and back, over and over, until it is stopped.
#include "core/PulseTimer.h"

#include <algorithm>
#include <cmath>

#include "base/WinHandles.h"
#include "core/AnimFrameObserver.h"
#include "core/CommonData.h"
#include "framework/WinControl.h"
#include "graphics/BitmapCopy.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/SkinManager.h"

namespace {

TacPulsTimer* PulseOf(const TsCommonData& Data) { return dynamic_cast<TacPulsTimer*>(Data.PulsTimer()); }

// Each channel takes acPulseLight of 255 of white; alpha stays.
void Brighten(TacWorkBitmap& Bitmap) {
  for (int32_t y = 0; y < Bitmap.Height(); ++y) {
    TacPixel* row = Bitmap.Row(y);
    for (int32_t x = 0; x < Bitmap.Width(); ++x) {
      TacPixel pixel = row[x] & 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (row[x] >> shift) & 0xFF;
        pixel |= (c + (255 - c) * acPulseLight / 255) << shift;
      }
      row[x] = pixel;
    }
  }
}

// The control's cache, painted first when it is stale; null when it cannot be.
const TacWorkBitmap* CurrentImage(TsCommonData& Data) {
  if (!Data.CacheBmp()) return nullptr;
  if ((Data.BGChanged() || Data.CacheBmp()->Empty()) && Data.OwnerControl())
    Data.OwnerControl()->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_PREPARE_CACHE), 0);
  if (Data.BGChanged() || Data.CacheBmp()->Empty()) return nullptr;
  return Data.CacheBmp();
}

}  // namespace

const TClassInfo& TacPulsTimer::StaticClassInfo() {
  static const TClassInfo info("TacPulsTimer", &TacThreadedTimer::StaticClassInfo(), nullptr, nullptr);
  return info;
}

TacPulsTimer::TacPulsTimer(TsCommonData* Data)
    : TacThreadedTimer(dynamic_cast<TComponent*>(Data->OwnerObject())), SkinData(Data) {
  SetEnabled(false);
  SetInterval(acPulseInterval);
  SetOnTimer([this](TObject*) { TimeHandler(); });
}

void TacPulsTimer::PrepareImage() {
  const TacWorkBitmap* image = SkinData ? CurrentImage(*SkinData) : nullptr;
  if (!image) return;
  CopyFrom(BmpFrom, *image, image->BoundsRect());
  CopyFrom(BmpTo, *image, image->BoundsRect());
  Brighten(*BmpTo);
}

void TacPulsTimer::TimeHandler() {
  if (Busy || Destroyed || !Enabled() || !SkinData) return;
  Busy = true;
  // A changed image (a new state, a refresh) pulses from then on.
  if (!BmpFrom || SkinData->BGChanged()) PrepareImage();
  const HWND window = SkinData->OwnerHandle();
  if (BmpFrom && BmpTo && window) {
    // Counted in whole steps, so that every cycle ends on the image itself.
    Iteration = (Iteration + 1) % (2 * acPulseSteps);
    const int32_t rise = Iteration <= acPulseSteps ? Iteration : 2 * acPulseSteps - Iteration;
    Direct = Iteration < acPulseSteps;
    Glow = 255.0 * rise / acPulseSteps;
    CopyFrom(BmpOut, *BmpFrom, BmpFrom->BoundsRect());
    const int32_t bright = static_cast<int32_t>(std::lround(Glow));
    if (bright > 0)
      BlendBitmap(*BmpOut, *BmpTo, 256 - bright, {0, 0}, {0, 0, BmpOut->Width() - 1, BmpOut->Height() - 1});
    auto* windowed = dynamic_cast<TWinControl*>(SkinData->OwnerControl());
    if (windowed && windowed->ControlCount() > 0) {
      // A control with children puts the frame around them itself, and its graphic children over it.
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    } else {
      const TacWindowDC dc(window, true);
      GdiFlush();
      BitBlt(dc.Get(), 0, 0, BmpOut->Width(), BmpOut->Height(), WorkBitmapDC(*BmpOut), 0, 0, SRCCOPY);
    }
    NotifyAnimFrame(window, -1, Iteration);
  }
  Busy = false;
}

void StartPulse(TsCommonData& Data) {
  const TsSkinManager* manager = Data.GetSkinManager();
  if (!Data.CacheBmp() || (manager && !manager->AnimationsAllowed())) return;
  Data.StopAnimation();
  if (!PulseOf(Data)) Data.SetPulsTimer(std::make_unique<TacPulsTimer>(&Data));
  TacPulsTimer& pulse = *PulseOf(Data);
  pulse.Glow = 0;
  pulse.Direct = true;
  pulse.Iteration = 0;
  pulse.PrepareImage();
  pulse.SetEnabled(true);
}

// The timer goes with its images; the control shows its cache again.
void StopPulse(TsCommonData& Data) {
  if (!Data.PulsTimer()) return;
  if (TacPulsTimer* pulse = PulseOf(Data)) pulse->SkinData = nullptr;
  Data.SetPulsTimer(nullptr);
  if (const HWND window = Data.OwnerHandle()) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

bool PulseRunning(const TsCommonData& Data) {
  const TacPulsTimer* pulse = PulseOf(Data);
  return pulse && pulse->Enabled() && pulse->SkinData;
}

const TacWorkBitmap* PulseFrame(const TsCommonData& Data) {
  return PulseRunning(Data) ? PulseOf(Data)->BmpOut.get() : nullptr;
}

void RestartPulse(TsCommonData& Data) {
  if (!PulseRunning(Data)) return;
  TacPulsTimer& pulse = *PulseOf(Data);
  pulse.Glow = 0;
  pulse.Direct = true;
  pulse.Iteration = 0;
  pulse.PrepareImage();
}
