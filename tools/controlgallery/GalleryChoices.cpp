#include "GalleryChoices.h"

#include "GalleryForm.h"
#include "framework/Application.h"

std::span<const TacGalleryChoice> GalleryChoices() {
  static constexpr TacGalleryChoice choices[] = {
      {"", [] { Application().CreateForm<TGalleryForm>(); }},
  };
  return choices;
}
