/*
 * Builds the main form, applies the requested skin, then each skin switch or resolution change in
 * order, and pictures the window as active. A TacErrorRecorder gathers the engine's error boxes
 * throughout, and every step turns any collected text into an exception.
 */
#include "HeadlessRender.h"

#include <windows.h>

#include <stdexcept>

#include "ErrorRecorder.h"
#include "ResolutionChange.h"
#include "app/Unit1.h"
#include "forms/SkinProvider.h"
#include "framework/Application.h"
#include "messages/SkinCommand.h"

namespace {

// A skin that fails stops the render with the engine's texts.
void ThrowIfAny(TacErrorRecorder& errors, const std::string& during) {
  // Take empties the recorder, so each check reports only the texts since the previous check.
  const std::string texts = errors.Take();
  if (!texts.empty()) throw std::runtime_error(during + ": " + texts);
}

void Settle() {
  // Three rounds of message processing let messages posted by a step run before its errors are
  // checked.
  for (int i = 0; i < 3; ++i) Application().ProcessMessages();
}

}  // namespace

TacWindowPicture RenderMainWindow(const TacViewRequest& Request) {
  TacErrorRecorder errors;
  TForm1 form(nullptr);
  TsSkinManager& manager = *form.sSkinManager1;
  ShowForSnapshot(form, manager, Request.PPI, Request.Skin);
  ThrowIfAny(errors, Request.Skin);
  for (const TacViewStep& step : Request.Steps) {
    if (step.Kind == TacViewStep::TKind::SwitchSkin) {
      SelectSkin(manager, step.Skin);
      Settle();
      ThrowIfAny(errors, step.Skin);
    } else {
      ChangeResolution(form, step.PPI);
      Settle();
      ThrowIfAny(errors, "at " + std::to_string(step.PPI) + " PPI");
    }
  }
  Settle();
  TsSkinProvider* provider = AskPointer<SK_GET_PROVIDER>(form);
  if (!provider) throw std::runtime_error("the window has no skin provider");
  // Forces the frame's active state so that the picture shows the active look.
  provider->Frame().State.FormActive = 1;
  TacWindowPicture picture = ComposeWindow("active", form, *provider);
  ThrowIfAny(errors, Request.Skin);
  return picture;
}
