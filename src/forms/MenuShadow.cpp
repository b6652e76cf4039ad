// The skin's drop shadow under a popup menu: a layered, click-through window just below the menu,
// larger than it by the skin's window-shadow size.
#include "forms/MenuShadow.h"

#include <algorithm>

#include "base/WinHandles.h"
#include "core/LayeredWindowApi.h"
#include "graphics/PixelFill.h"
#include "graphics/ShadowTemplate.h"
#include "graphics/WorkBitmapDib.h"
#include "messages/SkinCommand.h"
#include "skin/SkinData.h"

namespace {
// A damaged skin's shadow is kept within these.
constexpr int32_t kMaxShadowSize = 64;
constexpr int32_t kMaxShadowRadius = 64;
}  // namespace

std::unique_ptr<TacMenuShadow> TacMenuShadow::Cast(HWND Popup, const TacSkinData& Skin) {
  RECT popup{};
  const int32_t size = std::clamp(Skin.WndShadowSize, 0, kMaxShadowSize);
  if (size == 0 || !UpdateLayeredWindowProc() || !GetWindowRect(Popup, &popup)) return nullptr;
  const int32_t radius = std::clamp(Skin.WndShadowRadius, 0, std::min(size, kMaxShadowRadius));
  const int32_t offset = std::clamp(Skin.WndShadowOffset, 0, size);
  const int32_t w = popup.right - popup.left + 2 * size, h = popup.bottom - popup.top + 2 * size;
  // Premultiplied, as a layered window takes it.
  std::unique_ptr<TacWorkBitmap> image = MakeShadowTemplate(
      Skin.WndShadowColorN, radius, offset, true, false, 0, std::max(w - 2 * radius - 1, 0),
      std::max(h - 2 * radius - offset - 1, 0));
  if (!image || image->Empty()) return nullptr;
  // Nothing of the shadow lies under the menu: where the window system stacks
  // the shadow above the menu (Wine under X maps it last) it would grey it.
  FillPixels(*image, {size, size, w - size, h - size}, 0, 0);
  std::unique_ptr<TacMenuShadow> shadow(new TacMenuShadow);
  // Menus stand above everything: so does their shadow, just below them
  // (owned by the popup it would stand above it).
  if (!shadow->CreateHostWindow({.ClassName = L"TacMenuShadow",
                                 .Style = WS_POPUP,
                                 .ExStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE |
                                            WS_EX_TOPMOST,
                                 .Parent = nullptr}))
    return nullptr;
  const HWND window = shadow->Handle();
  // The attachment leaves a window with the engine's adapter property alone.
  SetPropW(window, kAcsAdapterProperty, shadow.get());
  POINT at{popup.left - size, popup.top - size}, source{0, 0};
  SIZE extent{image->Width(), image->Height()};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiFlush();
  const TacWindowDC screen(nullptr);
  UpdateLayeredWindowProc()(window, screen.Get(), &at, &extent, WorkBitmapDC(*image), &source, 0, &blend, ULW_ALPHA);
  SetWindowPos(window, Popup, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  shadow->FImage = std::move(image);
  return shadow;
}

TacMenuShadow::~TacMenuShadow() {
  if (Handle()) RemovePropW(Handle(), kAcsAdapterProperty);
}
