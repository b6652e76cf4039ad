// The main window started in a chosen state, and its images as a person and
// its next paints would see them, compared pixel by pixel with another's.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/Unit1.h"
#include "graphics/WorkBitmap.h"
#include "loader/ManagerScaling.h"

class TsSkinProvider;

using TacImages = std::map<std::string, std::unique_ptr<TacWorkBitmap>>;

// The committed skins' folder, as the program under Wine sees it.
extern const std::string kSkinsDir;
// The skin of the window's definition, found among its stored skins.
extern const char kStoredSkin[];

void Settle();
TsSkinProvider& ProviderOf(TForm1& Form);

// The border window's and frame's images, the three controls' caches, the
// system's print of the client area and the framework's paint of it. The
// border window's image needs RecordLayeredImages(true).
TacImages Capture(TForm1& Form);
// A difference writes STEM-NAME.expected.png, .actual.png and .diff.png (the
// differing pixels in red) into the current folder.
void ExpectSameImages(const TacImages& Expected, const TacImages& Actual, const std::string& Stem);

struct TacStart {
  const char* Skin;  // a file in skins/, or null for the stored skin
  int32_t PPI;
  TacScaleMode Mode = smVCL;
  int32_t CustomPPI = 96;  // the manager's PixelsPerInch in smCustomPPI
  int32_t Hue = 0;
  int32_t Saturation = 0;
};

// The main window started in a state: its skin, colouring and scale mode set
// before it shows, then scaled from the 96 PPI of its definition, as the
// program does.
std::unique_ptr<TForm1> Start(const TacStart& State);

// Skin is a file in skins/, or null for the stored skin.
void SelectSkin(TForm1& Form, const char* Skin);
