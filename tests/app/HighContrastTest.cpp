// The system's high contrast switched on and off while the main window runs
// leaves it as a window started in that state, pixel by pixel: the
// high-contrast skin where the skin directory holds it, the system's own
// frame and colours where it does not, and the program's own skin, colours
// and hue once it is off. Wine keeps no high-contrast setting
// (SPI_SETHIGHCONTRAST fails there), so the tests stand in for the setting
// and announce its change as the system does.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "MainWindowStates.h"
#include "WindowSnapshot.h"
#include "forms/SkinProvider.h"
#include "framework/Application.h"
#include "manager/SystemSettings.h"

namespace {

bool highContrast = false;

// The setting as a program starting now finds it.
void HighContrastAtStart(bool On) {
  highContrast = On;
  ReadSystemSettingsAgain();
}

void AnnounceHighContrast(bool On) {
  highContrast = On;
  SendMessageW(Application().Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
}

class HighContrast : public testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override {
    RecordLayeredImages(true);
    SetHighContrastSource([] { return highContrast; });
  }
  void TearDown() override {
    highContrast = false;
    SetHighContrastSource(nullptr);
    RecordLayeredImages(false);
  }
  // The window started at the test's resolution with the committed skins in
  // its skin directory.
  std::unique_ptr<TForm1> StartWithSkins(int32_t Hue = 0) {
    auto form = Start({nullptr, GetParam(), smVCL, 96, Hue});
    form->sSkinManager1->SetSkinDirectory(kSkinsDir);
    Settle();
    return form;
  }
};

TEST_P(HighContrast, SwitchedOnShowsTheHighContrastSkinAsAStartWithItOn) {
  TacImages started;
  {
    HighContrastAtStart(true);
    const auto form = StartWithSkins();
    ASSERT_EQ(form->sSkinManager1->HighContrastLook(), TacHighContrastLook::hclSkin);
    started = Capture(*form);
  }
  TacImages chosen;
  {
    HighContrastAtStart(false);
    const auto form = Start({"HighContrast.asz", GetParam()});
    chosen = Capture(*form);
  }
  const auto form = StartWithSkins(30);
  AnnounceHighContrast(true);
  EXPECT_EQ(form->sSkinManager1->SkinName(), "HighContrast");
  EXPECT_EQ(form->sSkinManager1->HueOffset(), 0) << "the high-contrast skin shows its own colours";
  const TacImages switched = Capture(*form);
  ExpectSameImages(started, switched, "HighContrastOn" + std::to_string(GetParam()));
  ExpectSameImages(chosen, switched, "HighContrastChosen" + std::to_string(GetParam()));
}

TEST_P(HighContrast, SwitchedOffBringsBackTheSkinColoursAndChoicesMadeMeanwhile) {
  TacImages fresh;
  {
    const auto form = Start({nullptr, GetParam(), smVCL, 96, 30, 20});
    fresh = Capture(*form);
  }
  HighContrastAtStart(true);
  const auto form = StartWithSkins(30);
  TsSkinManager& manager = *form->sSkinManager1;
  ASSERT_EQ(manager.HighContrastLook(), TacHighContrastLook::hclSkin);
  // A change the program makes while high contrast is on waits for its end.
  manager.SetSaturation(20);
  EXPECT_EQ(manager.Saturation(), 0);
  AnnounceHighContrast(false);
  EXPECT_EQ(manager.HighContrastLook(), TacHighContrastLook::hclNone);
  EXPECT_EQ(manager.SkinName(), kStoredSkin);
  EXPECT_EQ(manager.HueOffset(), 30);
  EXPECT_EQ(manager.Saturation(), 20);
  ExpectSameImages(fresh, Capture(*form), "HighContrastOff" + std::to_string(GetParam()));
}

TEST_P(HighContrast, WithoutTheSkinTheSystemsLookShowsAndNoEngineWindowStays) {
  TacImages fresh;
  {
    const auto form = Start({nullptr, GetParam()});
    fresh = Capture(*form);
  }
  const auto form = Start({nullptr, GetParam()});
  TsSkinManager& manager = *form->sSkinManager1;
  manager.Options().HighContrastSkin = "No Such Skin";
  const HWND border = ProviderOf(*form).Frame().BorderForm() ? ProviderOf(*form).Frame().BorderForm()->Handle() : nullptr;
  ASSERT_TRUE(border && IsWindowVisible(border));
  AnnounceHighContrast(true);
  Settle();
  EXPECT_EQ(manager.HighContrastLook(), TacHighContrastLook::hclSystem);
  EXPECT_FALSE(manager.IsActive());
  EXPECT_FALSE(IsWindow(border) && IsWindowVisible(border)) << "the shadow window stayed";
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(form->Handle(), region), ERROR) << "the skin's window shape stayed";
  DeleteObject(region);
  EXPECT_NE(GetWindowLongW(form->Handle(), GWL_STYLE) & WS_CAPTION, 0) << "the system draws no title";

  AnnounceHighContrast(false);
  EXPECT_TRUE(manager.IsActive());
  EXPECT_EQ(manager.SkinName(), kStoredSkin);
  ExpectSameImages(fresh, Capture(*form), "SystemLookOff" + std::to_string(GetParam()));
}

TEST_P(HighContrast, StartedInItWithoutTheSkinTheProgramsSkinComesWhenItEnds) {
  TacImages fresh;
  {
    const auto form = Start({nullptr, GetParam()});
    fresh = Capture(*form);
  }
  HighContrastAtStart(true);
  const auto form = Start({nullptr, GetParam()});
  ASSERT_EQ(form->sSkinManager1->HighContrastLook(), TacHighContrastLook::hclSystem);
  EXPECT_FALSE(form->sSkinManager1->IsActive());
  AnnounceHighContrast(false);
  ExpectSameImages(fresh, Capture(*form), "StartedInSystemLook" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, HighContrast, testing::Values(96, 144));

}  // namespace
