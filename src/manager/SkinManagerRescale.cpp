// Rescaling forms and controls to a new resolution, from the client size they were first scaled
// from so that scaling in steps rounds only once.
#include "base/StrUtils.h"
#include "messages/SkinCommand.h"
#include "framework/Form.h"
#include "framework/Screen.h"
#include "manager/SkinManager.h"

// Scaling forms

void TsSkinManager::UpdateScale(TWinControl* Ctrl, int32_t CurrentPPI, int32_t NewPPI) {
  // A null control is ignored.
  if (!Ctrl) return;
  const TacScaleMode mode = FOptions.ScaleMode();
  // In smVCL, a call with no target PPI or an unchanged one does nothing; other modes go on, so
  // that NewPPI 0 can be resolved.
  if (mode == smVCL && (NewPPI == 0 || NewPPI == CurrentPPI)) return;
  if (NewPPI == 0) {
    const LRESULT answer = SendSkinCommandToControl(Ctrl, SK_GET_PPI);
    // An answer of -1 stops the rescale, and 0 is taken as 96.
    if (answer == -1) return;
    CurrentPPI = answer == 0 ? 96 : static_cast<int32_t>(answer);
    NewPPI = ScaleModePPI();
  }
  // This also guards against a zero or negative PPI, which would break the divisions below.
  if (NewPPI == CurrentPPI || CurrentPPI <= 0 || NewPPI <= 0) return;

  ManagerState.Include(TacManagerStateValue::msFormScaling);
  auto* form = dynamic_cast<TCustomForm*>(Ctrl);
  auto base = FScaleBases.find(Ctrl);
  // The saved base is kept only while the client size still equals the one the last scaling gave.
  // For example, a width of 333 at 96 becomes 416 at 120; going on to 168 from the base gives
  // 333*168/96=582.75, which rounds to 583, while 416*168/120=582.4 would round to 582.
  if (base != FScaleBases.end() &&
      (base->second.ScaledWidth != Ctrl->ClientWidth() || base->second.ScaledHeight != Ctrl->ClientHeight()))
    base = FScaleBases.end();
  if (base == FScaleBases.end()) {
    base = FScaleBases.insert_or_assign(Ctrl, TacScaleBase{Ctrl->ClientWidth(), Ctrl->ClientHeight(), CurrentPPI, 0, 0})
               .first;
    // The map is keyed by raw pointer, so Notification must hear of the control's removal.
    FreeNotification(Ctrl);
  }
  const int32_t clientWidth = MulDivRounded(base->second.Width, NewPPI, base->second.PPI);
  const int32_t clientHeight = MulDivRounded(base->second.Height, NewPPI, base->second.PPI);
  const bool animations = FEffects.AllowAnimation;
  FEffects.AllowAnimation = false;
  const HWND window = Ctrl->HandleAllocated() ? Ctrl->Handle() : nullptr;
  const bool visible = window && IsWindowVisible(window);
  RECT oldBounds{};
  if (window) GetWindowRect(window, &oldBounds);
  // Redrawing is held for a visible window so that the layout is not painted halfway through.
  if (visible) SendMessageW(window, WM_SETREDRAW, FALSE, 0);

  const int32_t left = Ctrl->Left(), top = Ctrl->Top();
  // After ChangeScale, the client size is set from the base. A control that is not a form keeps
  // its current non-client margin (Width minus ClientWidth) added to the target.
  Ctrl->ChangeScale(NewPPI, CurrentPPI);
  if (form) {
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(clientHeight);
  } else {
    Ctrl->SetBounds(left, top, Ctrl->Width() + clientWidth - Ctrl->ClientWidth(),
                    Ctrl->Height() + clientHeight - Ctrl->ClientHeight());
  }
  if (form) form->SetPixelsPerInch(NewPPI);
  // These sizes are what the next call compares against.
  base->second.ScaledWidth = Ctrl->ClientWidth();
  base->second.ScaledHeight = Ctrl->ClientHeight();
  SendSkinCommandToControl(Ctrl, SK_PPI_CHANGED, NewPPI);

  if (visible) {
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    // What the window no longer covers must be drawn again by what lies beneath.
    if (NewPPI < CurrentPPI) RedrawWindow(nullptr, &oldBounds, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  FEffects.AllowAnimation = animations;
  ManagerState.Exclude(TacManagerStateValue::msFormScaling);
}

// smCustomPPI uses the configured PPI; every other mode looks up acScalePPI by GetScale().
int32_t TsSkinManager::ScaleModePPI() const {
  return FOptions.ScaleMode() == smCustomPPI ? FOptions.PixelsPerInch() : acScalePPI[GetScale()];
}

void TsSkinManager::Notification(TComponent* Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  // Erasing on opRemove keeps a freed pointer from matching a later control at the same address.
  if (Operation == TOperation::opRemove) FScaleBases.erase(Component);
}

void TsSkinManager::UpdateAllScale() {
  std::vector<TCustomForm*> forms;
  for (size_t i = 0; i < Screen().CustomFormCount(); ++i) forms.push_back(Screen().CustomForms(i));
  // NewPPI 0 makes each form report its own PPI through SK_GET_PPI, which replaces the 96 passed
  // here.
  for (TCustomForm* form : forms) UpdateScale(form, 96, 0);
}
