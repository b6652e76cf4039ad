// The main window changed while it runs against the same window started in
// the new state, in one run: a skin switch (Orvale to Nocturne and back), a
// change of resolution (96 to 144 PPI and back, as the system announces it)
// and fresh starts (made, shown, painted and closed) at 96 and at 144 PPI.
// Then 1,000 mixed changes (skins, hues, resolutions), with the process's GDI and USER objects and private bytes
// after the first ten and then every 250, each time back in the state the
// window started in.
// Prints medians of 25 in milliseconds per operation.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "ResolutionChange.h"
#include "app/Unit1.h"
#include "base/ProcessResourcesWin.h"
#include "framework/Application.h"

namespace {

const std::string kSkinsDir = std::string("Z:") + ORVALE_ROOT;
constexpr char kStoredSkin[] = "Orvale (internal)";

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

// A fresh start at PPI: the stored form is told the resolution before it is
// shown, as a form started on such a monitor is.
std::unique_ptr<TForm1> StartWindowAt(int32_t PPI) {
  auto form = std::make_unique<TForm1>(nullptr);
  form->sSkinManager1->SetSkinDirectory(kSkinsDir);
  if (PPI != form->PixelsPerInch()) MoveToResolution(*form, PPI);
  form->Show();
  Settle();
  return form;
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
    // Each round runs every operation once, with one window at a time, so
    // that a change and the fresh start it is read against share the load.
    std::vector<double> fresh96s, fresh144s, toNocturnes, toOrvales, to144s, to96s;
    for (int round = 0; round < 25; ++round) {
      fresh96s.push_back(Millis([] { StartWindow(); }));
      fresh144s.push_back(Millis([] { StartWindowAt(144); }));
      const auto changed = StartWindow();
      toNocturnes.push_back(Millis([&] { SelectSkin(*changed, "Nocturne.asz"); }));
      toOrvales.push_back(Millis([&] { SelectSkin(*changed, kStoredSkin); }));
      to144s.push_back(Millis([&] { MoveToResolution(*changed, 144); }));
      to96s.push_back(Millis([&] { MoveToResolution(*changed, 96); }));
    }
    const double fresh = MedianOf(fresh96s), fresh144 = MedianOf(fresh144s);
    const double toNocturne = MedianOf(toNocturnes), toOrvale = MedianOf(toOrvales);
    const double to144 = MedianOf(to144s), to96 = MedianOf(to96s);
    const auto form = StartWindow();
    std::printf("%-44s %9.2f ms\n", "Fresh start of the main window, 96 PPI", fresh);
    std::printf("%-44s %9.2f ms\n", "Fresh start of the main window, 144 PPI", fresh144);
    std::printf("%-44s %9.2f ms  %5.2f x fresh start\n", "Skin switch to Nocturne", toNocturne, toNocturne / fresh);
    std::printf("%-44s %9.2f ms  %5.2f x fresh start\n", "Skin switch back to Orvale", toOrvale, toOrvale / fresh);
    std::printf("%-44s %9.2f ms  %5.2f x fresh start at 144\n", "Resolution change 96 to 144 PPI", to144,
                to144 / fresh144);
    std::printf("%-44s %9.2f ms  %5.2f x fresh start at 96\n", "Resolution change 144 to 96 PPI", to96, to96 / fresh);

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
