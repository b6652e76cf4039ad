// A new skin, a recolouring and a reload reach every window the engine
// skins, the windows the hook adapted included, as a fresh start would.
#include <windows.h>

#include <functional>
#include <map>
#include <vector>
#include <string_view>

#include "FormsFixture.h"
#include "controls/SkinnedPanel.h"
#include "base/ErrorBox.h"
#include "base/FileUtils.h"
#include "forms/WindowAdapters.h"
#include "framework/Application.h"
#include "manager/StoredSkinItems.h"
#include "skin/SkinData.h"

namespace {

constexpr char kNocturne[] = "Nocturne";

COLORREF BrushColour(HWND Dialog) {
  LOGBRUSH look{};
  GetObjectW(reinterpret_cast<HBRUSH>(SendMessageW(Dialog, WM_CTLCOLORDLG, 0, 0)), sizeof look, &look);
  return look.lbColor;
}

class SkinAnnouncement : public FormsFixture {
 protected:
  void SetUp() override {
    FormsFixture::SetUp();
    auto& item = dynamic_cast<TsStoredSkinItem&>(manager->InternalSkins().Add());
    item.Skin().Name = kNocturne;
    item.SetData(ReadFileBytes(std::string(ORVALE_ROOT) + "/Nocturne.asz"));
  }
  static TacDialogAdapter& AdapterOf(HWND Dialog) {
    for (const TacProvider* holder : TacAttachment::Instance().Holders())
      if (holder->ListSW && holder->ListSW->Window() == Dialog) return *holder->ListSW;
    throw std::runtime_error("the dialog has no adapter");
  }
};

struct ChangeCase {
  const char* Name;
  std::function<void(TsSkinManager&)> Change;
};

class AdaptedDialog : public SkinAnnouncement, public testing::WithParamInterface<ChangeCase> {};

// A dialog open during the change shows what a dialog opened after it shows.
TEST_P(AdaptedDialog, TakesTheChangeAsADialogOpenedAfterIt) {
  SystemDialog before;
  ASSERT_TRUE(IsSkinAwareWindow(before.Window));
  const COLORREF old = BrushColour(before.Window);
  GetParam().Change(*manager);
  SystemDialog after;
  EXPECT_NE(BrushColour(after.Window), old) << "the change shows";
  EXPECT_EQ(BrushColour(before.Window), BrushColour(after.Window));
  const TacSkinData* data = AdapterOf(before.Window).SkinData().CachedSkinData();
  EXPECT_TRUE(data == nullptr || data == &manager->CommonSkinData()) << "a pointer into the old skin's data";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AdaptedDialog,
    testing::Values(ChangeCase{"SkinSwitch", [](TsSkinManager& m) { m.SetSkinName(kNocturne); }},
                    ChangeCase{"Brightness", [](TsSkinManager& m) { m.SetBrightness(-40); }},
                    ChangeCase{"Hue", [](TsSkinManager& m) { m.SetHueOffset(120); }}),
    [](const testing::TestParamInfo<ChangeCase>& c) { return std::string(c.param.Name); });

// The skin a dialog was adapted with while the manager was switching is
// freed only after the dialog heard of the new one.
TEST_F(SkinAnnouncement, ADialogAdaptedDuringASwitchBindsToTheNewSkin) {
  std::unique_ptr<SystemDialog> during;
  manager->OnSkinChanging = [&](TObject*, const std::string&, bool&) {
    during = std::make_unique<SystemDialog>();
    AdapterOf(during->Window).SkinData().GetCommonSkinData();
  };
  manager->SetSkinName(kNocturne);
  manager->OnSkinChanging = nullptr;
  ASSERT_TRUE(during);
  EXPECT_EQ(AdapterOf(during->Window).SkinData().GetCommonSkinData(), &manager->CommonSkinData());
  SystemDialog after;
  EXPECT_EQ(BrushColour(during->Window), BrushColour(after.Window));
}

// Reloading the skin data of a resolution starts from an empty object and
// repaints the windows that show it, once.
TEST_F(SkinAnnouncement, AReloadRepaintsEveryWindowOnce) {
  TForm& form = NewForm();
  auto* child = new TestSkinned(&form, ckPanel, kBlackPanel, {10, 10, 60, 40});
  child->HandleNeeded();
  ShowAndActivate(form);
  const size_t sections = manager->CommonSkinData().SectionRecords().size();
  const int paints = child->Paints;
  manager->ReloadSkin(96);
  Application().ProcessMessages();
  EXPECT_EQ(manager->CommonSkinData().SectionRecords().size(), sections);
  EXPECT_EQ(child->Paints, paints + 1);
}

// The engine's error box open while the skin changes under it.
struct TacBoxSwitch {
  TsSkinManager* Manager = nullptr;
  bool Switched = false;
  COLORREF Before = 0, After = 0;
} boxSwitch;

BOOL CALLBACK SwitchUnderErrorBox(HWND Window, LPARAM) {
  wchar_t name[16] = {};
  GetClassNameW(Window, name, 16);
  if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(Window)) return TRUE;
  boxSwitch.Before = BrushColour(Window);
  boxSwitch.Manager->SetSkinName(kNocturne);
  boxSwitch.After = BrushColour(Window);
  boxSwitch.Switched = true;
  PostMessageW(Window, WM_COMMAND, IDOK, 0);
  return FALSE;
}

void CALLBACK SwitchOnceTheBoxShows(HWND, UINT, UINT_PTR, DWORD) {
  if (!boxSwitch.Switched) EnumThreadWindows(GetCurrentThreadId(), SwitchUnderErrorBox, 0);
}

TEST_F(SkinAnnouncement, AnErrorBoxOpenDuringASwitchShowsTheNewSkin) {
  boxSwitch = {manager.get()};
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, SwitchOnceTheBoxShows);
  DefaultErrorBox("Switching", TacBoxKind::bkError);
  KillTimer(nullptr, timer);
  ASSERT_TRUE(boxSwitch.Switched);
  SystemDialog after;
  EXPECT_NE(boxSwitch.Before, boxSwitch.After);
  EXPECT_EQ(boxSwitch.After, BrushColour(after.Window));
}

// The frame of an active form as it paints it now.
std::vector<TacPixel> ActiveFrame(TsSkinProvider& Provider, HWND Form) {
  Provider.Frame().State.FormActive = 1;
  Provider.SkinData().MarkCacheDirty();
  SendMessageW(Form, WM_NCPAINT, 1, 0);
  const TacWorkBitmap& frame = Provider.Frame().Painter.FrameBitmap();
  std::vector<TacPixel> pixels;
  for (int32_t y = 0; y < frame.Height(); ++y)
    for (int32_t x = 0; x < frame.Width(); ++x) pixels.push_back(frame.Pixel(x, y));
  return pixels;
}

TEST_F(SkinAnnouncement, TheCaptionTakesANewMainFontAsAFormShownAfterIt) {
  manager->Fonts().MainMode = TacFontMode::fmCustom;
  manager->Fonts().MainFont = "Tahoma";
  TForm& running = NewForm();
  running.SetCaption("Caption");
  ShowAndActivate(running);
  const std::vector<TacPixel> before = ActiveFrame(*ProviderOf(running), running.Handle());
  manager->Fonts().MainFont = "Marlett";
  manager->UpdateSkin(true);
  TForm& fresh = NewForm();
  fresh.SetCaption("Caption");
  ShowAndActivate(fresh);
  const std::vector<TacPixel> after = ActiveFrame(*ProviderOf(fresh), fresh.Handle());
  EXPECT_NE(after, before) << "the font shows";
  EXPECT_TRUE(ActiveFrame(*ProviderOf(running), running.Handle()) == after);
}

// What the system sends when the form moves to a monitor of 144 PPI.
TEST_F(SkinAnnouncement, ANewResolutionRescalesTheFormAndItsControlsAtTheSuggestedPlace) {
  TForm& form = NewForm();
  auto* child = new CountingSkinned(&form, ckPanel, kBlackPanel, {10, 10, 60, 40});
  child->HandleNeeded();
  ShowAndActivate(form);
  ASSERT_NE(ProviderOf(form), nullptr);
  RECT suggested{100, 80, 100 + 450, 80 + 300};
  SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(form.PixelsPerInch(), 144);
  EXPECT_EQ(ProviderOf(form)->SkinData().CurrentPPI(), 144);
  EXPECT_EQ(child->Data.CurrentPPI(), 144);
  EXPECT_EQ(child->Received[SK_PPI_CHANGED], 1);
  EXPECT_EQ(child->Width(), 75);
  RECT bounds{};
  GetWindowRect(form.Handle(), &bounds);
  EXPECT_EQ(bounds.left, suggested.left);
  EXPECT_EQ(bounds.top, suggested.top);
}

}  // namespace

// A program that starts without a skin and turns one on later: the form it
// shows meanwhile gives the skin to its controls, whether the skin is named
// before it is turned on or the name stays.
TEST_F(SkinAnnouncement, AFormShownBeforeTheFirstSkinGivesItToItsControls) {
  const std::string name = manager->SkinName();
  for (const bool namedLater : {false, true}) {
    SCOPED_TRACE(namedLater ? "named at run time" : "turned on");
    manager->SetActive(false);
    if (namedLater) manager->SetSkinName("");
    ASSERT_FALSE(manager->IsActive());
    TForm& early = NewForm();
    auto* panel = new TsPanel(&early);
    panel->SetParent(&early);
    panel->SetBounds(10, 10, 120, 60);
    ShowAndActivate(early);
    ASSERT_FALSE(panel->SkinData().Skinned());
    if (namedLater) manager->SetSkinName(name);
    manager->SetActive(true);
    ASSERT_TRUE(manager->IsActive());
    Application().ProcessMessages();
    EXPECT_TRUE(panel->SkinData().Skinned());
    EXPECT_GE(panel->SkinData().SkinIndex(), 0);
    forms.pop_back();
  }
}
