#include "HeadlessRender.h"

#include <windows.h>

#include <stdexcept>

#include "app/Unit1.h"
#include "base/ErrorBox.h"
#include "forms/SkinProvider.h"
#include "framework/Application.h"
#include "messages/SkinCommand.h"

namespace {

// The engine's error boxes during a render, as text; the render fails on the first.
class TacErrorRecorder {
 public:
  TacErrorRecorder()
      : FPrevious(SetErrorBoxProc([this](const std::string& text, TacBoxKind) {
          FTexts += (FTexts.empty() ? "" : "\n") + text;
        })) {}
  ~TacErrorRecorder() { SetErrorBoxProc(FPrevious); }
  TacErrorRecorder(const TacErrorRecorder&) = delete;
  TacErrorRecorder& operator=(const TacErrorRecorder&) = delete;

  void ThrowIfAny(const std::string& during) const {
    if (!FTexts.empty()) throw std::runtime_error(during + ": " + FTexts);
  }

 private:
  std::string FTexts;
  TacErrorBoxProc FPrevious;
};

void Settle() {
  for (int i = 0; i < 3; ++i) Application().ProcessMessages();
}

// What the system sends when the window reaches a monitor of PPI.
void ChangeResolution(TCustomForm& form, int32_t ppi) {
  RECT bounds{};
  GetWindowRect(form.Handle(), &bounds);
  const int32_t current = form.PixelsPerInch();
  RECT suggested{bounds.left, bounds.top, bounds.left + MulDiv(bounds.right - bounds.left, ppi, current),
                 bounds.top + MulDiv(bounds.bottom - bounds.top, ppi, current)};
  SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(ppi, ppi), reinterpret_cast<LPARAM>(&suggested));
}

}  // namespace

TacWindowPicture RenderMainWindow(const TacViewRequest& Request) {
  TacErrorRecorder errors;
  TForm1 form(nullptr);
  TsSkinManager& manager = *form.sSkinManager1;
  ShowForSnapshot(form, manager, Request.PPI, Request.Skin);
  errors.ThrowIfAny(Request.Skin);
  for (const TacViewStep& step : Request.Steps) {
    if (step.Kind == TacViewStep::TKind::SwitchSkin) {
      SelectSkin(manager, step.Skin);
      Settle();
      errors.ThrowIfAny(step.Skin);
    } else {
      ChangeResolution(form, step.PPI);
      Settle();
      errors.ThrowIfAny("at " + std::to_string(step.PPI) + " PPI");
    }
  }
  Settle();
  auto* provider = reinterpret_cast<TsSkinProvider*>(form.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_PROVIDER)));
  if (!provider) throw std::runtime_error("the window has no skin provider");
  provider->Frame().State.FormActive = 1;
  TacWindowPicture picture = ComposeWindow("active", form, *provider);
  errors.ThrowIfAny(Request.Skin);
  return picture;
}
