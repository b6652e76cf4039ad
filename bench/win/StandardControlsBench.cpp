// The standard controls dialog (tools/stdcontrols: about forty windows of
// every system and common control class) with no skin manager and under a
// default manager with Orvale active, side by side in one run: its first
// paint (made, shown, painted and every message handled), a full repaint
// while it is open, and a skin switch with it open (Orvale to Nocturne and
// back) next to the plain dialog's full repaint, which is what a switch would
// cost if it did nothing but repaint. Then the process's GDI and USER objects
// before and after all the rounds, to show a dialog that leaves something
// behind (under Wine 8 the month calendar keeps one font of each window it
// had: one font a dialog, skinned or not). Prints medians of 25 rounds in
// milliseconds.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "StandardControls.h"
#include "base/ProcessResourcesWin.h"
#include "forms/SkinnedForms.h"
#include "manager/SkinManager.h"

namespace {

const std::string kSkinsDir = std::string("Z:") + ORVALE_ROOT;
constexpr int kRounds = 25;
constexpr int kRepaints = 10;

// The default manager, the first one made: its thread hook adapts the
// dialogs made while it lives.
std::unique_ptr<TsSkinManager> SkinManager() {
  auto manager = std::make_unique<TsSkinManager>(nullptr);
  manager->SetSkinDirectory(kSkinsDir);
  manager->SetSkinName("Orvale.asz");
  if (!manager->Active()) throw std::runtime_error("Orvale.asz could not be selected");
  return manager;
}

void SelectSkin(TsSkinManager& Manager, const char* Name) {
  Manager.SetSkinName(Name);
  Settle();
}

// Create to painted: the dialog made, filled, shown and every window painted.
HWND OpenPainted() {
  const HWND dialog = OpenStandardControls(nullptr);
  if (!dialog) throw std::runtime_error("the standard controls dialog could not be made");
  RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Settle();
  return dialog;
}

void Close(HWND Dialog) {
  DestroyWindow(Dialog);
  Settle();
}

// Milliseconds of one full repaint of the open dialog, frame and every child.
double FullRepaint(HWND Dialog) {
  return Millis([Dialog] {
           for (int i = 0; i < kRepaints; ++i)
             RedrawWindow(Dialog, nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
           Settle();
         }) /
         kRepaints;
}

struct TacFigures {
  std::vector<double> FirstPaint, Repaint, ToNocturne, ToOrvale;
};

void PlainRound(TacFigures& Plain) {
  HWND dialog = nullptr;
  Plain.FirstPaint.push_back(Millis([&] { dialog = OpenPainted(); }));
  Plain.Repaint.push_back(FullRepaint(dialog));
  Close(dialog);
}

void SkinnedRound(TacFigures& Skinned) {
  const auto manager = SkinManager();
  HWND dialog = nullptr;
  Skinned.FirstPaint.push_back(Millis([&] { dialog = OpenPainted(); }));
  Skinned.Repaint.push_back(FullRepaint(dialog));
  Skinned.ToNocturne.push_back(Millis([&] { SelectSkin(*manager, "Nocturne.asz"); }));
  Skinned.ToOrvale.push_back(Millis([&] { SelectSkin(*manager, "Orvale.asz"); }));
  Close(dialog);
}

void ReportRow(const char* Name, double Plain, double Skinned) {
  std::printf("%-50s %9.2f ms  %9.2f ms  %6.2f x\n", Name, Plain, Skinned, Skinned / Plain);
}

}  // namespace

int main() {
  try {
    Application().Initialize();
    RegisterClass(TsSkinManager::StaticClassInfo());
    RegisterSkinnedForms();
    // The first round loads the control libraries, registers their classes and
    // makes the application's own windows: counted in no figure.
    TacFigures warmUp;
    PlainRound(warmUp);
    SkinnedRound(warmUp);
    const DWORD gdiBefore = GdiObjectsOfThisProcess(), userBefore = UserObjectsOfThisProcess();
    // Each round opens the plain dialog and then the skinned one, so that both share the load.
    TacFigures plain, skinned;
    for (int round = 0; round < kRounds; ++round) {
      PlainRound(plain);
      SkinnedRound(skinned);
    }
    std::printf("%-50s %12s  %12s\n", "Standard controls dialog, median of 25", "plain", "skinned");
    ReportRow("First paint (create to painted)", MedianOf(plain.FirstPaint), MedianOf(skinned.FirstPaint));
    ReportRow("Full repaint while open", MedianOf(plain.Repaint), MedianOf(skinned.Repaint));
    ReportRow("Skin switch to Nocturne (plain: full repaint)", MedianOf(plain.Repaint), MedianOf(skinned.ToNocturne));
    ReportRow("Skin switch back to Orvale (plain: full repaint)", MedianOf(plain.Repaint), MedianOf(skinned.ToOrvale));
    std::printf("GDI objects %lu before the rounds, %lu after; USER objects %lu before, %lu after\n", gdiBefore,
                GdiObjectsOfThisProcess(), userBefore, UserObjectsOfThisProcess());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
