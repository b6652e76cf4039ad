// The main window changed while it runs against the same window started in
// the new state, in one run: a skin switch (Orvale to Nocturne), a change of
// resolution (96 to 144 PPI, as the system announces it) and a fresh start
// (made, shown, painted and closed). Then 1,000 mixed changes (skins, hues,
// resolutions), with the process's GDI and USER objects and private bytes
// after the first ten and then every 250, each time back in the state the
// window started in.
// Prints medians in milliseconds per operation.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "BenchTiming.h"
#include "ResolutionChange.h"
#include "app/Unit1.h"
#include "base/ProcessResourcesWin.h"
#include "framework/Application.h"

namespace {

const std::string kSkinsDir = std::string("Z:") + ORVALE_ROOT;
constexpr char kStoredSkin[] = "Orvale (internal)";

void Settle() {
  for (int i = 0; i < 3; ++i) Application().ProcessMessages();
}

std::unique_ptr<TForm1> StartWindow() {
  auto form = std::make_unique<TForm1>(nullptr);
  form->sSkinManager1->SetSkinDirectory(kSkinsDir);
  form->Show();
  Settle();
  return form;
}

void SelectSkin(TForm1& Form, const char* Name) {
  Form.sSkinManager1->SetSkinName(Name);
  Settle();
}

void MoveToResolution(TForm1& Form, int32_t PPI) {
  ChangeResolution(Form, PPI);
  Settle();
}

struct TacHeld {
  DWORD Gdi, User;
  size_t PrivateBytes;
};

TacHeld Held() { return {GdiObjectsOfThisProcess(), UserObjectsOfThisProcess(), PrivateBytesOfThisProcess()}; }

// The state every count is taken in: what the window holds depends on its skin.
void BackToTheStart(TForm1& Form) {
  Form.sSkinManager1->SetHueOffset(0);
  SelectSkin(Form, kStoredSkin);
  MoveToResolution(Form, 96);
}

void MixedChange(TForm1& Form, int Step) {
  switch (Step % 4) {
    case 0:
      SelectSkin(Form, Step % 8 == 0 ? "Nocturne.asz" : "HighContrast.asz");
      break;
    case 1:
      Form.sSkinManager1->SetHueOffset(Step % 360);
      break;
    case 2:
      MoveToResolution(Form, Step % 8 == 2 ? 144 : 120);
      break;
    default:
      BackToTheStart(Form);
      break;
  }
}

}  // namespace

// An optional argument gives the number of mixed changes (1,000 by default),
// to tell a leak, which grows with it, from heap slack, which levels off.
int main(int argc, char** argv) {
  try {
    const int changes = argc > 1 ? std::clamp(std::atoi(argv[1]), 40, 1000000) : 1000;
    const double fresh = Median([] { StartWindow(); }, 5, 5) / 1000;
    const auto form = StartWindow();
    const double skin = Median(
                            [&] {
                              SelectSkin(*form, "Nocturne.asz");
                              SelectSkin(*form, kStoredSkin);
                            },
                            5, 5) /
                        2000;
    const double resolution = Median(
                                  [&] {
                                    MoveToResolution(*form, 144);
                                    MoveToResolution(*form, 96);
                                  },
                                  5, 5) /
                              2000;
    std::printf("%-44s %9.2f ms\n", "Fresh start of the main window", fresh);
    std::printf("%-44s %9.2f ms  %5.2f x fresh start\n", "Skin switch (Orvale <-> Nocturne)", skin, skin / fresh);
    std::printf("%-44s %9.2f ms  %5.2f x fresh start\n", "Resolution change (96 <-> 144 PPI)", resolution,
                resolution / fresh);

    int step = 0;
    for (const int until : {10, changes / 4, changes / 2, changes * 3 / 4, changes}) {
      for (; step < until; ++step) MixedChange(*form, step);
      BackToTheStart(*form);
      const TacHeld held = Held();
      std::printf("After %5d mixed changes: %5lu GDI, %5lu USER objects, %8.2f MB private\n", until, held.Gdi,
                  held.User, static_cast<double>(held.PrivateBytes) / 1048576.0);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
