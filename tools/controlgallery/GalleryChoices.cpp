#include "GalleryChoices.h"

#include "FrameTestForm.h"
#include "GalleryForm.h"
#include "StandardControls.h"
#include "framework/Application.h"

std::span<const TacGalleryChoice> GalleryChoices() {
  static constexpr TacGalleryChoice choices[] = {
      {"", [] { Application().CreateForm<TGalleryForm>(); }},
      {"--frame", [] { Application().CreateForm<TFrameTestForm>(); }},
      // No form, so no skin manager: the system's own dialog, for comparing
      // with it skinned. Its modal loop is the system's; closing it ends the program.
      {"--standard-unskinned",
       [] {
         RunStandardControls(nullptr);
         Application().Terminate();
       }},
  };
  return choices;
}
