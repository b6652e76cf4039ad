#include "StandardControlsSnapshot.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "GalleryForm.h"
#include "StandardControls.h"
#include "WindowScreenImage.h"
#include "WindowSnapshot.h"
#include "framework/Application.h"
#include "framework/SystemMetrics.h"

namespace {

// The first two columns end here, halfway between the Static column's right
// edge and the next column, above the status bar (dialog units).
constexpr RECT kColumnUnits{0, 0, 225, 350};
constexpr TacPixel kMask = 0xFF808080u;
constexpr std::array<const wchar_t*, 4> kPicturedClasses{L"Button", L"Static", L"Edit", L"SysLink"};

bool IsPictured(HWND Window) {
  std::array<wchar_t, 64> name{};
  GetClassNameW(Window, name.data(), static_cast<int>(name.size()));
  return std::any_of(kPicturedClasses.begin(), kPicturedClasses.end(),
                     [&name](const wchar_t* pictured) { return lstrcmpiW(name.data(), pictured) == 0; });
}

BOOL CALLBACK CollectWindow(HWND Window, LPARAM List) {
  reinterpret_cast<std::vector<HWND>*>(List)->push_back(Window);
  return TRUE;
}

std::vector<HWND> Descendants(HWND Dialog) {
  std::vector<HWND> windows;
  EnumChildWindows(Dialog, CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::unique_ptr<TacWorkBitmap> PictureColumns(HWND Dialog, const TacWorkBitmap& Whole) {
  RECT window{};
  GetWindowRect(Dialog, &window);
  POINT client{0, 0};
  ClientToScreen(Dialog, &client);
  RECT columns = kColumnUnits;
  MapDialogRect(Dialog, &columns);
  OffsetRect(&columns, client.x - window.left, client.y - window.top);
  const RECT whole{0, 0, Whole.Width(), Whole.Height()};
  IntersectRect(&columns, &columns, &whole);
  auto picture = NewWorkBitmap(columns.right - columns.left, columns.bottom - columns.top);
  for (int32_t y = 0; y < picture->Height(); ++y)
    for (int32_t x = 0; x < picture->Width(); ++x) picture->SetPixel(x, y, Whole.Pixel(columns.left + x, columns.top + y));
  for (const HWND child : Descendants(Dialog)) {
    if (IsPictured(child)) continue;
    RECT masked{};
    GetWindowRect(child, &masked);
    OffsetRect(&masked, -window.left - columns.left, -window.top - columns.top);
    for (int32_t y = std::max<LONG>(masked.top, 0); y < std::min<LONG>(masked.bottom, picture->Height()); ++y)
      for (int32_t x = std::max<LONG>(masked.left, 0); x < std::min<LONG>(masked.right, picture->Width()); ++x)
        picture->SetPixel(x, y, kMask);
  }
  return picture;
}

}  // namespace

TacStandardPictures SnapshotStandardControls(const std::string& skinPath) {
  // The gallery is not shown: it is here for its manager, the default one,
  // whose hook adapts the windows this thread makes.
  TGalleryForm gallery(nullptr);
  if (!skinPath.empty()) SelectSkin(*gallery.sSkinManager1, skinPath);
  // The pointer in the screen's far corner: over no control of the columns
  // at any resolution, wherever the dialog is moved while it is pictured.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  const HWND dialog = OpenStandardControls(nullptr);
  if (!dialog) throw std::runtime_error("the standard controls dialog could not be made");
  SetForegroundWindow(dialog);
  Application().ProcessMessages();
  TacStandardPictures pictures;
  pictures.PPI = ScreenPPI();
  pictures.Dialog = WindowScreenImage(dialog);
  pictures.Columns = PictureColumns(dialog, *pictures.Dialog);
  DestroyWindow(dialog);
  Application().ProcessMessages();
  return pictures;
}
