// skinview's headless render: a window changed at run time is pictured as a
// window started in the new state, pixel for pixel; wrong arguments and
// broken skins are refused with texts that say which. The viewer's watcher
// reports a save, and a broken save leaves the last good skin on screen.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

#include <filesystem>

#include "../skin/SkinTestFiles.h"
#include "HeadlessRender.h"
#include "PngWrite.h"
#include "SkinViewer.h"
#include "SkinWatcher.h"
#include "StandardControlIds.h"
#include "adapters/StdAdapters.h"
#include "app/Unit1.h"
#include "base/FileUtils.h"
#include "framework/Application.h"
#include "forms/SkinProvider.h"
#include "messages/SkinCommand.h"

namespace {

const std::string kSkins = std::string("Z:") + SKINS_DIR + "/";

// Skins in the Wine "Z:" form, one of them with Windows separators.
std::string Skin(const std::string& file) { return kSkins + file; }
std::string WindowsFormOf(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

struct TacChangeRow {
  const char* Name;
  std::vector<std::string> Changed;  // arguments of a render with run-time changes
  std::vector<std::string> Fresh;    // arguments of a render started in the end state
};

void PrintTo(const TacChangeRow& row, std::ostream* out) { *out << row.Name; }

class SkinViewChange : public testing::TestWithParam<TacChangeRow> {};

TEST_P(SkinViewChange, PicturesTheWindowAsAFreshStartInTheEndState) {
  const TacChangeRow& row = GetParam();
  const TacWindowPicture fresh = RenderMainWindow(ParseViewRequest(row.Fresh));
  const TacWindowPicture changed = RenderMainWindow(ParseViewRequest(row.Changed));
  ASSERT_EQ(changed.Image->Width(), fresh.Image->Width());
  ASSERT_EQ(changed.Image->Height(), fresh.Image->Height());
  EXPECT_EQ(changed.Frame, fresh.Frame);
  EXPECT_EQ(changed.Client, fresh.Client);
  int32_t differing = 0;
  for (int32_t y = 0; y < fresh.Image->Height(); ++y)
    for (int32_t x = 0; x < fresh.Image->Width(); ++x) differing += changed.Image->Pixel(x, y) != fresh.Image->Pixel(x, y);
  EXPECT_EQ(differing, 0) << "pixels differ; the pictures are " << row.Name << "-{fresh,changed}.png";
  if (differing) {
    SaveBitmapAsPng(*fresh.Image, std::string(row.Name) + "-fresh.png");
    SaveBitmapAsPng(*changed.Image, std::string(row.Name) + "-changed.png");
  }
}

const std::string kOut = "--snapshot", kPng = "out.png";

INSTANTIATE_TEST_SUITE_P(
    Renders, SkinViewChange,
    testing::Values(
        TacChangeRow{"SwitchFromNocturneToOrvale",
                     {Skin("Nocturne.asz"), "--ppi", "96", "--switch-to", Skin("Orvale"), kOut, kPng},
                     {Skin("Orvale"), "--ppi", "96", kOut, kPng}},
        TacChangeRow{"From120To192",
                     {WindowsFormOf(Skin("Orvale.asz")), "--ppi", "120", "--then-ppi", "192", kOut, kPng},
                     {Skin("Orvale.asz"), "--ppi", "192", kOut, kPng}},
        TacChangeRow{"SwitchThenFrom96To144",
                     {Skin("Nocturne.asz"), "--ppi", "96", "--switch-to", Skin("HighContrast.asz"), "--then-ppi", "144",
                      kOut, kPng},
                     {Skin("HighContrast.asz"), "--ppi", "144", kOut, kPng}},
        TacChangeRow{"From144To96ThenSwitch",
                     {Skin("HighContrast.asz"), "--ppi", "144", "--then-ppi", "96", "--switch-to", Skin("Nocturne.asz"),
                      kOut, kPng},
                     {Skin("Nocturne.asz"), "--ppi", "96", kOut, kPng}}),
    [](const testing::TestParamInfo<TacChangeRow>& row) { return std::string(row.param.Name); });

TEST(SkinViewArguments, KeepsTheChangesInTheirOrder) {
  const TacViewRequest request = ParseViewRequest(
      {"A", "--then-ppi", "144", "--snapshot", "o.png", "--switch-to", "B", "--ppi", "120", "--then-ppi", "960"});
  EXPECT_EQ(request.Skin, "A");
  EXPECT_EQ(request.PPI, 120);
  EXPECT_EQ(request.SnapshotPath, "o.png");
  ASSERT_EQ(request.Steps.size(), 3u);
  EXPECT_EQ(request.Steps[0].Kind, TacViewStep::TKind::ChangeResolution);
  EXPECT_EQ(request.Steps[0].PPI, 144);
  EXPECT_EQ(request.Steps[1].Kind, TacViewStep::TKind::SwitchSkin);
  EXPECT_EQ(request.Steps[1].Skin, "B");
  EXPECT_EQ(request.Steps[2].PPI, 960);
}

TEST(SkinViewArguments, StandardOpensTheDialogInTheViewerWhereverItStands) {
  const TacViewRequest request = ParseViewRequest({"--standard", "A", "--ppi", "120"});
  EXPECT_TRUE(request.StandardControls);
  EXPECT_EQ(request.Skin, "A");
  EXPECT_EQ(request.PPI, 120);
  EXPECT_TRUE(request.SnapshotPath.empty());
  EXPECT_FALSE(ParseViewRequest({"A"}).StandardControls);
}

TEST(SkinViewArguments, RefusesWhatItCannotRender) {
  struct TacRow {
    std::vector<std::string> Args;
    const char* Says;
  };
  const TacRow rows[] = {
      {{"--ppi", "96", "--snapshot", "o.png"}, "no skin"},
      {{"A", "--ppi", "96", "--then-ppi", "120"}, "go with --snapshot"},
      {{"A", "B", "--snapshot", "o.png"}, "more than one skin"},
      {{"A", "--ppi", "23", "--snapshot", "o.png"}, "from 24 to 960"},
      {{"A", "--then-ppi", "961", "--snapshot", "o.png"}, "\"961\""},
      {{"A", "--ppi", "4294967392", "--snapshot", "o.png"}, "\"4294967392\""},
      {{"A", "--ppi", "96dpi", "--snapshot", "o.png"}, "\"96dpi\""},
      {{"A", "--ppi", "", "--snapshot", "o.png"}, "--ppi wants"},
      {{"A", "--ppi", "96", "--ppi", "120", "--snapshot", "o.png"}, "twice"},
      {{"A", "--snapshot", "o.png", "--switch-to"}, "--switch-to wants a value"},
      {{"A", "--zoom", "2", "--snapshot", "o.png"}, "unknown option --zoom"},
      {{"A", "--standard", "--snapshot", "o.png"}, "--standard goes with the viewer"},
  };
  for (const TacRow& row : rows) {
    std::string said;
    try {
      ParseViewRequest(row.Args);
    } catch (const std::invalid_argument& error) {
      said = error.what();
    }
    EXPECT_NE(said.find(row.Says), std::string::npos) << "said: \"" << said << "\" for " << testing::PrintToString(row.Args);
  }
}

// A broken or missing skin, at the start or switched to, fails the render
// with a text naming the file. A missing one used to leave the manager with
// the skin it had, and the render pictured that.
TEST(SkinViewBrokenSkin, FailsNamingTheFileAtTheStartAndOnASwitch) {
  TempDir folder;
  folder.WriteFile("Broken/Options.dat", "[NOTASKIN]\nColor=1\n");
  const struct {
    std::string Skin;
    std::string Says;
  } rows[] = {{folder.Path() + "Broken/", "Options.dat\" holds no skin"},
              {kSkins + "NoSuchSkin.asz", kSkins + "NoSuchSkin.asz"}};
  for (const auto& row : rows)
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{row.Skin, "--ppi", "96", kOut, kPng},
          std::vector<std::string>{Skin("Nocturne.asz"), "--ppi", "120", "--switch-to", row.Skin, kOut, kPng}}) {
      std::string said;
      try {
        RenderMainWindow(ParseViewRequest(args));
      } catch (const std::runtime_error& error) {
        said = error.what();
      }
      EXPECT_NE(said.find(row.Says), std::string::npos) << "said: \"" << said << "\" for " << args[0] << " " << args[3];
    }
}

constexpr UINT kChanged = WM_APP + 7;

// Saves and waits up to five seconds for the watcher's message. Under Wine
// the system's watch may be set up a moment after the first read is asked
// for, so the save is made again every quarter second.
template <class Save>
bool ChangeArrives(HWND window, Save save) {
  const DWORD until = GetTickCount() + 5000;
  MSG message{};
  while (GetTickCount() < until) {
    save();
    for (int i = 0; i < 5; ++i) {
      if (PeekMessageW(&message, window, kChanged, kChanged, PM_REMOVE)) return true;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
    }
  }
  return false;
}

TEST(SkinViewWatcher, ReportsASaveInTheSkinFolderOrBesideTheArchive) {
  TempDir folder;
  folder.WriteFile("Skin/Options.dat", "[GLOBALINFO]\n");
  folder.WriteFile("Skin/FRAME.PNG", "old");
  folder.WriteFile("Packed.asz", "old");
  const struct {
    std::string Watched;
    std::string Saved;
  } rows[] = {{folder.Path() + "Skin", "Skin/Options.dat"},
              {folder.Path() + "Skin/", "Skin/FRAME.PNG"},
              {folder.Path() + "Packed.asz", "Packed.asz"}};
  const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  for (const auto& row : rows) {
    TacSkinWatcher watcher(row.Watched, window, kChanged);
    EXPECT_FALSE(PeekMessageW(nullptr, window, kChanged, kChanged, PM_NOREMOVE)) << row.Watched;
    EXPECT_TRUE(ChangeArrives(window, [&] { folder.WriteFile(row.Saved, "new"); }))
        << row.Saved << " under " << row.Watched;
  }
  DestroyWindow(window);
  EXPECT_THROW(TacSkinWatcher(folder.Path() + "Missing/Skin", nullptr, kChanged), std::runtime_error);
}

TacWindowPicture PictureOf(TForm1& form) {
  Application().ProcessMessages();
  auto* provider = AskPointer<SK_GET_PROVIDER>(form);
  if (!provider) throw std::runtime_error("the window has no skin provider");
  return ComposeWindow("active", form, *provider);
}

bool SamePixels(const TacWindowPicture& a, const TacWindowPicture& b) {
  if (a.Image->Width() != b.Image->Width() || a.Image->Height() != b.Image->Height()) return false;
  for (int32_t y = 0; y < a.Image->Height(); ++y)
    for (int32_t x = 0; x < a.Image->Width(); ++x)
      if (a.Image->Pixel(x, y) != b.Image->Pixel(x, y)) return false;
  return true;
}

// A copy of a committed skin folder whose options can be saved again.
std::string CopyOfSkin(const TempDir& folder, const std::string& name) {
  std::filesystem::copy(ToPath(kSkins + name), ToPath(folder.Path() + name), std::filesystem::copy_options::recursive);
  return folder.Path() + name;
}

TEST(SkinViewReload, ShowsASavedChangeAndKeepsTheLastGoodSkinThroughABrokenSave) {
  RecordLayeredImages(true);
  TempDir folder;
  const std::string skin = CopyOfSkin(folder, "Orvale");
  const std::vector<uint8_t> bytes = ReadFileBytes(skin + "/Options.dat");
  const std::string options(bytes.begin(), bytes.end());
  TacSkinViewer viewer({skin}, 96);
  const TacWindowPicture first = PictureOf(viewer.MainForm());

  // Every colour of the skin another: the window must look different.
  std::string changed = options;
  for (size_t at = changed.find("COLOR=16"); at != std::string::npos; at = changed.find("COLOR=16", at + 1))
    changed.replace(at, 8, "COLOR=10");
  folder.WriteFile("Orvale/Options.dat", changed);
  viewer.ReloadSkin();
  EXPECT_EQ(viewer.Status().find("Error"), std::string::npos) << viewer.Status();
  const TacWindowPicture edited = PictureOf(viewer.MainForm());
  EXPECT_FALSE(SamePixels(first, edited));

  folder.WriteFile("Orvale/Options.dat", "half a save");
  viewer.ReloadSkin();
  EXPECT_EQ(viewer.Status().rfind("Error: ", 0), 0u) << viewer.Status();
  EXPECT_NE(viewer.Status().find("Options.dat"), std::string::npos) << viewer.Status();
  EXPECT_TRUE(SamePixels(edited, PictureOf(viewer.MainForm())));
  RecordLayeredImages(false);
}

// Through the watcher, its timer and the reload, as a save reaches the viewer.
TEST(SkinViewReload, ShowsTheMendedSaveOfASkinBrokenFromTheStart) {
  TempDir folder;
  const std::string skin = CopyOfSkin(folder, "Nocturne");
  const std::vector<uint8_t> options = ReadFileBytes(skin + "/Options.dat");
  folder.WriteFile("Nocturne/Options.dat", "half a save");
  TacSkinViewer viewer({skin}, 96);
  ASSERT_EQ(viewer.Status().rfind("Error: ", 0), 0u) << viewer.Status();
  folder.WriteFile("Nocturne/Options.dat", options);
  const DWORD until = GetTickCount() + 5000;
  while (viewer.Status().rfind("Error: ", 0) == 0 && GetTickCount() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Application().ProcessMessages();
  }
  EXPECT_EQ(viewer.Status().rfind("Nocturne  |  96 PPI", 0), 0u) << viewer.Status();
}

// The command of the menu item called Text, in Menu or its submenus; 0 when none is.
UINT MenuCommandNamed(HMENU Menu, std::wstring_view Text) {
  for (int i = 0; i < GetMenuItemCount(Menu); ++i) {
    if (const HMENU sub = GetSubMenu(Menu, i)) {
      if (const UINT found = MenuCommandNamed(sub, Text)) return found;
      continue;
    }
    wchar_t name[64] = {};
    GetMenuStringW(Menu, static_cast<UINT>(i), name, 64, MF_BYPOSITION);
    if (Text == name) return GetMenuItemID(Menu, i);
  }
  return 0;
}

using TacOwnedSearch = std::pair<HWND, std::vector<HWND>>;  // the owner, the dialogs found

BOOL CALLBACK CollectOwnedDialog(HWND Window, LPARAM Search) {
  auto& [owner, found] = *reinterpret_cast<TacOwnedSearch*>(Search);
  wchar_t name[16] = {};
  GetClassNameW(Window, name, 16);
  if (std::wstring_view(name) == L"#32770" && GetWindow(Window, GW_OWNER) == owner) found.push_back(Window);
  return TRUE;
}

std::vector<HWND> DialogsOwnedBy(HWND Owner) {
  TacOwnedSearch search{Owner, {}};
  EnumThreadWindows(GetCurrentThreadId(), CollectOwnedDialog, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// The viewer's menu opens the standard controls dialog modeless, so that a
// skin switch finds it open; asked again it brings that one forward rather
// than a second, and the viewer's window takes it along when it goes.
TEST(SkinViewStandardControls, TheMenuOpensOneDialogThatGoesWithTheViewer) {
  HWND dialog = nullptr;
  {
    TacSkinViewer viewer({Skin("Orvale.asz"), Skin("Nocturne.asz")}, 96);
    const UINT command = MenuCommandNamed(GetMenu(viewer.Handle()), L"&Standard controls...");
    ASSERT_NE(command, 0u);
    SendMessageW(viewer.Handle(), WM_COMMAND, command, 0);
    Application().ProcessMessages();
    ASSERT_EQ(DialogsOwnedBy(viewer.Handle()).size(), 1u);
    dialog = DialogsOwnedBy(viewer.Handle()).front();
    EXPECT_TRUE(IsWindowVisible(dialog));
    viewer.SelectSkin(1);
    EXPECT_EQ(viewer.Status().find("Error"), std::string::npos) << viewer.Status();
    SendMessageW(viewer.Handle(), WM_COMMAND, command, 0);
    EXPECT_EQ(DialogsOwnedBy(viewer.Handle()), std::vector<HWND>{dialog});
  }
  EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace

namespace {

// The dialog shows what the adapters do: its buttons, statics and fields are
// adapted, whatever lists the main window's stored manager keeps.
TEST(SkinViewStandardControls, TheDialogsButtonsStaticsAndFieldsAreAdapted) {
  TacSkinViewer viewer({Skin("Nocturne.asz")}, 96);
  viewer.ShowStandardControls();
  Application().ProcessMessages();
  ASSERT_EQ(DialogsOwnedBy(viewer.Handle()).size(), 1u);
  const HWND dialog = DialogsOwnedBy(viewer.Handle()).front();
  for (const int id : {IDC_PUSH, IDC_CHECK_UNCHECKED, IDC_RADIO_FIRST, IDC_TEXT_LEFT, IDC_EDIT_SINGLE}) {
    const HWND control = GetDlgItem(dialog, id);
    ASSERT_NE(control, nullptr) << id;
    EXPECT_NE(TacStdAdapters::Instance().AdapterOf(control), nullptr) << "control " << id << " is not adapted";
  }
}

}  // namespace
