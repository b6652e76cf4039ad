#include "StandardControlsSnapshot.h"

#include <stdexcept>

#include "GalleryForm.h"
#include "StandardControls.h"
#include "WindowScreenImage.h"
#include "WindowSnapshot.h"
#include "framework/Application.h"

std::unique_ptr<TacWorkBitmap> SnapshotStandardControls(const std::string& skinPath) {
  // The gallery is not shown: it is here for its manager, the default one,
  // whose hook adapts the windows this thread makes.
  TGalleryForm gallery(nullptr);
  if (!skinPath.empty()) SelectSkin(*gallery.sSkinManager1, skinPath);
  const HWND dialog = OpenStandardControls(nullptr);
  if (!dialog) throw std::runtime_error("the standard controls dialog could not be made");
  SetForegroundWindow(dialog);
  Application().ProcessMessages();
  std::unique_ptr<TacWorkBitmap> picture = WindowScreenImage(dialog);
  DestroyWindow(dialog);
  Application().ProcessMessages();
  return picture;
}
