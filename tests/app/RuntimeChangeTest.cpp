// A change while the main window runs leaves it as a window started in the
// new state: the same frame, border window, control images and client area,
// pixel by pixel. A difference writes NAME.expected.png, NAME.actual.png and
// NAME.diff.png (the differing pixels in red) into the test's folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "MainWindowStates.h"
#include "ResolutionChange.h"
#include "WindowSnapshot.h"

namespace {

// The window is started in From and Change is applied. The captured images must then equal those
// of a window started directly in To.
struct TacChangeCase {
  std::string Name;
  TacStart From;
  TacStart To;
  // Brings a window started in From to To.
  std::function<void(TForm1& Form)> Change;
};

// Lets gtest print a failing parameter by its name.
void PrintTo(const TacChangeCase& Case, std::ostream* Out) { *Out << Case.Name; }

class RuntimeChange : public testing::TestWithParam<TacChangeCase> {
 protected:
  // Recording of layered images is on only for the duration of each test.
  void SetUp() override { RecordLayeredImages(true); }
  void TearDown() override { RecordLayeredImages(false); }
};

TEST_P(RuntimeChange, LeavesTheWindowAsAFreshStartInTheNewState) {
  const TacChangeCase& change = GetParam();
  TacImages fresh;
  {
    // The reference window lives only in this block, so it is destroyed before the window under
    // test is started.
    const auto form = Start(change.To);
    fresh = Capture(*form);
  }
  const auto form = Start(change.From);
  change.Change(*form);
  ExpectSameImages(fresh, Capture(*form), change.Name);
}

struct TacSkinRow {
  const char* Name;
  const char* File;  // null for the stored skin
};

// A null File stands for the stored skin, which is why Orvale is the From of every skin switch
// below.
const TacSkinRow kSkins[] = {{"Orvale", nullptr}, {"Nocturne", "Nocturne.asz"}, {"HighContrast", "HighContrast.asz"}};

std::vector<TacChangeCase> Cases() {
  std::vector<TacChangeCase> cases;
  // Each of six resolutions and three skins gives 7 cases per resolution: two switches for each of
  // the two file skins and one hue case per skin, 42 in all.
  for (const int32_t ppi : {96, 120, 144, 192, 240, 288}) {
    const std::string at = std::to_string(ppi);
    for (const TacSkinRow& skin : kSkins) {
      const char* file = skin.File;
      // The stored skin gets no switch cases, because switching to Orvale from Orvale would change
      // nothing.
      if (file) {
        cases.push_back({"OrvaleThen" + std::string(skin.Name) + at, {nullptr, ppi}, {file, ppi},
                         [file](TForm1& form) { SelectSkin(form, file); }});
        cases.push_back({std::string(skin.Name) + "ThenBack" + at, {file, ppi}, {nullptr, ppi},
                         [](TForm1& form) { SelectSkin(form, nullptr); }});
      }
      // Hue 30 and back to 0 must leave the window exactly as if the hue had never changed, so
      // From and To are equal.
      cases.push_back({"Hue30Then0" + std::string(skin.Name) + at, {file, ppi}, {file, ppi}, [](TForm1& form) {
                         form.sSkinManager1->SetHueOffset(30);
                         form.sSkinManager1->SetHueOffset(0);
                       }});
    }
  }
  // Adds 7 resolution and scale cases per skin, 21 in all, for 63 cases together with the loop
  // above.
  for (const TacSkinRow& skin : kSkins) {
    // A round trip 96 to 144 to 96 must match a fresh start at 96.
    cases.push_back({"From96To144AndBack" + std::string(skin.Name), {skin.File, 96}, {skin.File, 96}, [](TForm1& form) {
                       ChangeResolution(form, 144);
                       ChangeResolution(form, 96);
                     }});
    cases.push_back({"From120To192" + std::string(skin.Name), {skin.File, 120}, {skin.File, 192},
                     [](TForm1& form) { ChangeResolution(form, 192); }});
    cases.push_back({"From192To288To240" + std::string(skin.Name), {skin.File, 192}, {skin.File, 240},
                     [](TForm1& form) {
                       ChangeResolution(form, 288);
                       ChangeResolution(form, 240);
                     }});
    // Minimised, the window's own size is its icon's; the form rescales when restored.
    cases.push_back({"MinimisedFrom96To192" + std::string(skin.Name), {skin.File, 96}, {skin.File, 192},
                     [](TForm1& form) {
                       // The window is minimised before the resolution changes and restored after
                       // it, so the form rescales only when restored.
                       SendMessageW(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
                       ChangeResolution(form, 192);
                       SendMessageW(form.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
                     }});
    cases.push_back({"ScaleModeSm150" + std::string(skin.Name), {skin.File, 96}, {skin.File, 96, sm150},
                     [](TForm1& form) { form.sSkinManager1->Options().SetScaleMode(sm150); }});
    cases.push_back({"ScaleModeSm200ThenBack" + std::string(skin.Name), {skin.File, 96, sm200}, {skin.File, 96},
                     [](TForm1& form) { form.sSkinManager1->Options().SetScaleMode(smVCL); }});
    // Only the custom pixels-per-inch value changes, from 120 to 168, with the resolution held at
    // 96.
    cases.push_back({"CustomPPI120Then168" + std::string(skin.Name), {skin.File, 96, smCustomPPI, 120},
                     {skin.File, 96, smCustomPPI, 168},
                     [](TForm1& form) { form.sSkinManager1->Options().SetPixelsPerInch(168); }});
  }
  return cases;
}

// Each instance is named by Name. The names use only letters and digits, as gtest requires, and
// must be unique.
INSTANTIATE_TEST_SUITE_P(Changes, RuntimeChange, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TacChangeCase>& c) { return c.param.Name; });

}  // namespace
