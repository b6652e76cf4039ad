#include "GalleryChoices.h"

#include "FrameTestForm.h"
#include "GalleryForm.h"
#include "framework/Application.h"

std::span<const TacGalleryChoice> GalleryChoices() {
  static constexpr TacGalleryChoice choices[] = {
      {"", [] { Application().CreateForm<TGalleryForm>(); }},
      {"--frame", [] { Application().CreateForm<TFrameTestForm>(); }},
  };
  return choices;
}
