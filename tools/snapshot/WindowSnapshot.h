#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Geometry.h"
#include "graphics/WorkBitmap.h"

// One picture of the main window as a person sees it, over a neutral
// backdrop: the image the border window shows (frame and outer shadow) with
// the client area on it.
struct TacWindowPicture {
  std::string Look;  // "active", "inactive", "button-hot", "button-pressed", "button-disabled"
  std::unique_ptr<TacWorkBitmap> Image;
  TRect Frame;   // the window without its shadow
  TRect Client;  // the client area; between it and Frame lie the borders and the title
};

class TCustomForm;
class TsSkinManager;
class TsSkinProvider;

// Makes the skin folder or ".asz" file at SkinPath the manager's skin; throws
// when the manager is left without an active skin.
void SelectSkin(TsSkinManager& manager, const std::string& skinPath);
// Shows Form with Manager's skin (or the one SkinPath names) at PPI, active,
// recording what its border window is given; answers its skin provider.
TsSkinProvider& ShowForSnapshot(TCustomForm& form, TsSkinManager& manager, int32_t ppi, const std::string& skinPath);
// While on, every image given to a layered window is recorded as the system gets it.
void RecordLayeredImages(bool on);
// The image the provider's border window is given when drawn again now
// (recording on); empty when it showed none.
const TacWorkBitmap& BorderWindowImage(TsSkinProvider& provider);
// Form as it is now on screen, under the name Look.
TacWindowPicture ComposeWindow(const char* look, TCustomForm& form, TsSkinProvider& provider);

// The main window from its stored definition at PPI, in every look. SkinPath
// names a skin folder or ".asz" file to select instead of the stored skin;
// empty keeps the stored one.
std::vector<TacWindowPicture> SnapshotMainWindow(int32_t ppi, const std::string& skinPath);
