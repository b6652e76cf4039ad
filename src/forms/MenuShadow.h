#pragma once
#include <windows.h>

#include <memory>

#include "framework/WindowHost.h"
#include "graphics/WorkBitmap.h"

class TacSkinData;

// The skin's drop shadow of a popup menu window: a layered window right
// below the popup, larger than it by the skin's window-shadow size, that the
// pointer passes through. It stays where the popup stood when made.
class TacMenuShadow final : public TacWindowHost {
 public:
  // Null when the skin asks for no shadow or the system cannot show one.
  static std::unique_ptr<TacMenuShadow> Cast(HWND Popup, const TacSkinData& Skin);
  ~TacMenuShadow() override;

  // The premultiplied picture the window shows, its top left at the window's.
  const TacWorkBitmap& Image() const { return *FImage; }

 private:
  TacMenuShadow() = default;
  std::unique_ptr<TacWorkBitmap> FImage;
};
