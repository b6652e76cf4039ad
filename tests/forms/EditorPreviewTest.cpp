// A skin editor's preview of one section loads the whole skin again: every
// window moves to the new skin data, and the data it replaces goes.
#include <windows.h>
// psapi.h needs the types of windows.h first.
#include <psapi.h>

#include <cstdio>

#include "FormsFixture.h"
#include "base/FileUtils.h"
#include "framework/Application.h"
#include "skin/ImageEncoders.h"

namespace {

// The memory the process has committed (Wine leaves PrivateUsage at 0).
size_t CommittedBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

// A folder skin with a 4 MB master bitmap, previewed with its BUTTON edited.
class OneSectionPreview : public FormsFixture {
 protected:
  void SetUp() override {
    FormsFixture::SetUp();
    TacWorkBitmap master(1000, 1000);
    master.Fill(0xFF808080u);
    dir.WriteFile("Edited/master.png", EncodePng(master));
    const std::string options = "[GLOBALINFO]\nMASTERBITMAP=master.png\n[BUTTON]\nCOLOR=65280\n";
    dir.WriteFile("Edited/Options.dat", options);
    TacSkinEditorData& p = manager->PreviewBuffer;
    p.Magic = acSkinEditorMagic;
    std::snprintf(p.Name1, sizeof p.Name1, "Edited");
    std::snprintf(p.Name2, sizeof p.Name2, "BUTTON");
    std::snprintf(p.Data1, sizeof p.Data1, "%s", dir.Path().c_str());
    std::snprintf(p.Data2, sizeof p.Data2, "%s", options.c_str());
  }
  TempDir dir;
};

TEST_F(OneSectionPreview, EveryControlMovesToTheNewSkinDataAndTheReplacedDataGoes) {
  TForm& form = NewForm();
  auto* edited = new TestSkinned(&form, ckPanel, "BUTTON", {10, 10, 60, 40});
  auto* other = new TestSkinned(&form, ckPanel, kBlackPanel, {70, 10, 120, 40});
  ShowAndActivate(form);
  manager->ApplyPreview();
  Application().ProcessMessages();
  EXPECT_EQ(edited->Data.GetCommonSkinData(), &manager->CommonSkinData());
  EXPECT_EQ(other->Data.GetCommonSkinData(), &manager->CommonSkinData());

  // Each preview replaces a master bitmap of 4 MB.
  const size_t before = CommittedBytes();
  for (int i = 0; i < 30; ++i) manager->ApplyPreview();
  Application().ProcessMessages();
  const size_t after = CommittedBytes();
  EXPECT_LT(after, before + (size_t{40} << 20)) << "grew by " << (after - before) << " bytes";
  EXPECT_EQ(other->Data.GetCommonSkinData(), &manager->CommonSkinData());
}

}  // namespace
