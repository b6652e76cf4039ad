#pragma once
#include <span>
#include <string_view>

// A window the gallery program can show, chosen by its command-line argument
// (empty for the one shown without arguments).
struct TacGalleryChoice {
  std::string_view Argument;
  void (*Create)();
};
std::span<const TacGalleryChoice> GalleryChoices();
