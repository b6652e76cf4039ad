/*
 * Runs an interactive viewer: a small window with a menu and a status line drives two forms, the
 * main form and a gallery, each with its own skin manager. WindowProc sends menu commands to
 * Command, which maps each id range to SelectSkin, SetResolution, SetHue, SetSaturation,
 * SetBrightness, SetMainActive or the standard controls dialog. Skin changes go through
 * ForEachManager, which applies them to both managers and gathers exceptions and error boxes into
 * one text. A TacSkinWatcher posts kSkinChangedMessage when the skin changes, which leads to
 * ReloadSkin; FSkinProblem then replaces the normal status line until it is cleared.
 */
#include "SkinViewer.h"

#include <array>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "GalleryForm.h"
#include "ResolutionChange.h"
#include "StandardControls.h"
#include "WindowSnapshot.h"
#include "app/Unit1.h"
#include "base/FileUtils.h"
#include "loader/OpenedSkin.h"
#include "base/StrUtils.h"
#include "framework/Application.h"
#include "manager/SkinManager.h"

namespace {

// These arrays feed the menus, and an entry's position in its array is its offset from the range's
// first command id.
constexpr std::array<int32_t, 6> kResolutions{96, 120, 144, 192, 240, 288};
constexpr std::array<int32_t, 12> kHues{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
constexpr std::array<int32_t, 5> kSaturations{-100, -50, 0, 50, 100};
constexpr std::array<int32_t, 5> kBrightnesses{-50, -25, 0, 25, 50};

// Menu command ranges: the first id of each, plus the entry's index.
enum : UINT {
  kSkinCommands = 1000,
  kResolutionCommands = 2000,
  kHueCommands = 3000,
  kSaturationCommands = 4000,
  kBrightnessCommands = 5000,
  kActiveCommand = 6000,
  kInactiveCommand = 6001,
  kStandardControlsCommand = 6002,
};
// At most 1000 skins fit before their ids would reach the resolution range; the constructor drops
// any skins beyond that.
constexpr UINT kMaxSkins = kResolutionCommands - kSkinCommands;

// The watcher's news, and the pause that lets an editor finish its save.
constexpr UINT kSkinChangedMessage = WM_APP + 1;
constexpr UINT_PTR kReloadTimer = 1;
// SetTimer with the same id replaces the running timer, so a burst of change messages gives one
// reload 200 ms after the last message.
constexpr UINT kReloadDelay = 200;

const wchar_t kClassName[] = L"VelmoraSkinViewer";
constexpr int32_t kGap = 16;

// The command of entry Index; indexes stay below the next range's first id.
UINT CommandOf(UINT first, size_t index) { return first + static_cast<UINT>(index); }

// Labels are the value plus its unit, such as "120 PPI" or "30°".
template <size_t N>
void AddChoices(HMENU menu, UINT first, const std::array<int32_t, N>& values, const char* unit) {
  for (size_t i = 0; i < N; ++i)
    AppendMenuW(menu, MF_STRING, CommandOf(first, i), Utf8ToWide(std::to_string(values[i]) + unit).c_str());
}

// A value missing from the list calls nothing, so the earlier check mark stays.
template <size_t N>
void CheckChoice(HMENU menu, UINT first, const std::array<int32_t, N>& values, int32_t value) {
  for (size_t i = 0; i < N; ++i)
    if (values[i] == value) CheckMenuRadioItem(menu, first, CommandOf(first, N - 1), CommandOf(first, i), MF_BYCOMMAND);
}

// A path ending in a separator has an empty filename, so the parent is used: "skins/Blue/" gives
// "Blue".
std::string SkinTitle(const std::string& path) {
  std::filesystem::path name = ToPath(path);
  if (!name.has_filename()) name = name.parent_path();
  return FromPath(name.filename());
}

}  // namespace

// The order matters: the window and menu come first, then the status line and both forms; skin 0
// is selected once the forms are shown, then the watcher is set up, then the resolution and the
// active state.
TacSkinViewer::TacSkinViewer(std::vector<std::string> Skins, int32_t PPI) : FSkins(std::move(Skins)), FPPI(PPI) {
  if (FSkins.empty()) throw std::runtime_error("the viewer was given no skin");
  if (FSkins.size() > kMaxSkins) FSkins.resize(kMaxSkins);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
  FWindow = CreateWindowExW(0, kClassName, L"Velmora skin viewer", WS_OVERLAPPEDWINDOW, kGap, kGap, 640, 120, nullptr,
                            BuildMenu(), windowClass.hInstance, this);
  if (!FWindow) throw std::runtime_error("the viewer's window could not be made");
  RECT client{};
  GetClientRect(FWindow, &client);
  // The status line fills the client area, minus an 8-pixel margin on each side.
  FStatusLine = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 8, client.right - 16,
                                client.bottom - 16, FWindow, nullptr, windowClass.hInstance, nullptr);
  FMain = std::make_unique<TForm1>(nullptr);
  FGallery = std::make_unique<TGalleryForm>(nullptr);
  // Windows the program did not make, the standard controls dialog among
  // them, are skinned by the default manager, whose lists name the classes
  // to adapt: the gallery's keeps the engine's lists, which name the system's
  // classes; the main window's stored lists name only the framework's button.
  FGallery->sSkinManager1->SetIsDefault(true);
  ShowWindow(FWindow, SW_SHOW);
  FMain->Show();
  FGallery->Show();
  SelectSkin(0);
  // A skin broken from the start is watched all the same, so that a mended save shows.
  if (!FWatcher) {
    try {
      FWatcher = std::make_unique<TacSkinWatcher>(FSkins.front(), FWindow, kSkinChangedMessage);
    } catch (const std::exception&) {
      // The status line already names the skin that failed.
    }
  }
  if (FPPI != 96) {
    // At 96 nothing changes. Otherwise FPPI is set back to 96 and SetResolution changes both forms
    // to the wanted value and stores it again.
    const int32_t wanted = std::exchange(FPPI, 96);
    SetResolution(wanted);
  }
  SetMainActive(true);
}

// The forms go first. The user data is cleared before DestroyWindow, so messages sent during
// destruction find no viewer and fall through to DefWindowProcW.
TacSkinViewer::~TacSkinViewer() {
  FGallery.reset();
  FMain.reset();
  if (FWindow) {
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
    DestroyWindow(FWindow);
  }
}

// The order of the popups fixes the indexes 0 to 5 that CheckMenu passes to GetSubMenu.
HMENU TacSkinViewer::BuildMenu() const {
  HMENU bar = CreateMenu();
  HMENU skins = CreatePopupMenu();
  for (size_t i = 0; i < FSkins.size(); ++i)
    AppendMenuW(skins, MF_STRING, CommandOf(kSkinCommands, i), Utf8ToWide(SkinTitle(FSkins[i])).c_str());
  HMENU resolutions = CreatePopupMenu();
  AddChoices(resolutions, kResolutionCommands, kResolutions, " PPI");
  HMENU hues = CreatePopupMenu();
  AddChoices(hues, kHueCommands, kHues, "\u00b0");
  HMENU saturations = CreatePopupMenu();
  AddChoices(saturations, kSaturationCommands, kSaturations, "");
  HMENU brightnesses = CreatePopupMenu();
  AddChoices(brightnesses, kBrightnessCommands, kBrightnesses, "");
  HMENU window = CreatePopupMenu();
  AppendMenuW(window, MF_STRING, kActiveCommand, L"&Active");
  AppendMenuW(window, MF_STRING, kInactiveCommand, L"&Inactive");
  AppendMenuW(window, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(window, MF_STRING, kStandardControlsCommand, L"&Standard controls...");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(skins), L"&Skin");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(resolutions), L"&Resolution");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(hues), L"&Hue");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(saturations), L"Sa&turation");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(brightnesses), L"&Brightness");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), L"&Window");
  return bar;
}

// Re-checks one radio item in each popup from the viewer's current state.
void TacSkinViewer::CheckMenu() {
  HMENU bar = GetMenu(FWindow);
  if (!bar) return;
  CheckMenuRadioItem(GetSubMenu(bar, 0), kSkinCommands, CommandOf(kSkinCommands, FSkins.size() - 1),
                     CommandOf(kSkinCommands, FSkin), MF_BYCOMMAND);
  CheckChoice(GetSubMenu(bar, 1), kResolutionCommands, kResolutions, FPPI);
  CheckChoice(GetSubMenu(bar, 2), kHueCommands, kHues, FHue);
  CheckChoice(GetSubMenu(bar, 3), kSaturationCommands, kSaturations, FSaturation);
  CheckChoice(GetSubMenu(bar, 4), kBrightnessCommands, kBrightnesses, FBrightness);
  CheckMenuRadioItem(GetSubMenu(bar, 5), kActiveCommand, kInactiveCommand,
                     FMainActive ? kActiveCommand : kInactiveCommand, MF_BYCOMMAND);
}

// Applies change to the main form's manager, then to the gallery's. After each one it pumps
// messages so queued engine work runs, then takes the recorded error texts. The second manager is
// tried even when the first fails, and an empty result means no exception and no error box.
template <class Change>
std::string TacSkinViewer::ForEachManager(Change change) {
  std::string failure;
  const auto add = [&failure](const std::string& text) {
    if (!text.empty()) failure += (failure.empty() ? "" : "\n") + text;
  };
  for (TsSkinManager* manager : {FMain->sSkinManager1, FGallery->sSkinManager1}) {
    try {
      change(*manager);
    } catch (const std::exception& error) {
      add(error.what());
    }
    Application().ProcessMessages();
    add(FErrors.Take());
  }
  return failure;
}

// An index out of range is ignored. Only on success does FSkin move and the watcher switch to the
// new skin. If the watcher cannot be made, its error shows in the status line, but the skin stays
// selected.
void TacSkinViewer::SelectSkin(size_t Index) {
  if (Index >= FSkins.size()) return;
  const std::string& skin = FSkins[Index];
  // A skin that fails leaves the managers with the last good one.
  const std::string failure = ForEachManager([&skin](TsSkinManager& manager) { ::SelectSkin(manager, skin); });
  if (failure.empty()) {
    FSkin = Index;
    FWatcher.reset();
    try {
      FWatcher = std::make_unique<TacSkinWatcher>(skin, FWindow, kSkinChangedMessage);
    } catch (const std::exception& error) {
      ShowStatus(error.what());
      PlaceForms();
      return;
    }
  }
  FSkinProblem = failure.empty() ? std::string() : "Error: " + failure;
  ShowStatus({});
  PlaceForms();
}

// Opens the skin by itself first, as a trial load at the current PPI. The managers are switched
// only if that load succeeds, and its warnings become the status when the switch reports no error.
void TacSkinViewer::ReloadSkin() {
  const std::string& skin = FSkins[FSkin];
  // A save that does not load leaves the managers alone, so the last good
  // skin stays on screen; the managers would fall back to no skin.
  std::string warnings;
  try {
    const auto opened = TacOpenedSkin::FromPath(skin, FPPI, {.ExtendedBorders = true});
    for (const std::string& warning : opened->Source().Warnings()) warnings += (warnings.empty() ? "" : "\n") + warning;
  } catch (const std::exception& error) {
    FSkinProblem = "Error: " + std::string(error.what());
    ShowStatus({});
    return;
  }
  // Discards any texts recorded before the switch, so the failure below reflects only the switch.
  FErrors.Take();
  const std::string failure = ForEachManager([&skin](TsSkinManager& manager) { ::SelectSkin(manager, skin); });
  // An error outranks a warning; with neither, the problem is cleared and the normal status
  // returns.
  FSkinProblem = !failure.empty() ? "Error: " + failure : !warnings.empty() ? "Warning: " + warnings : std::string();
  ShowStatus({});
}

// Both forms are changed, then messages are pumped; the forms are placed again afterwards because
// their sizes may have changed.
void TacSkinViewer::SetResolution(int32_t PPI) {
  FPPI = PPI;
  for (TCustomForm* form : {static_cast<TCustomForm*>(FMain.get()), static_cast<TCustomForm*>(FGallery.get())})
    ChangeResolution(*form, PPI);
  Application().ProcessMessages();
  ShowStatus(FErrors.Take());
  PlaceForms();
}

void TacSkinViewer::SetHue(int32_t Value) {
  // Stored before applying, so the menu checks the chosen value even when a manager fails.
  FHue = Value;
  ShowStatus(ForEachManager([Value](TsSkinManager& manager) { manager.SetHueOffset(Value); }));
}

void TacSkinViewer::SetSaturation(int32_t Value) {
  FSaturation = Value;
  ShowStatus(ForEachManager([Value](TsSkinManager& manager) { manager.SetSaturation(Value); }));
}

void TacSkinViewer::SetBrightness(int32_t Value) {
  FBrightness = Value;
  ShowStatus(ForEachManager([Value](TsSkinManager& manager) { manager.SetBrightness(Value); }));
}

// The inactive look comes from bringing the viewer's own window to the front, which takes the
// foreground away from the main form.
void TacSkinViewer::SetMainActive(bool Active) {
  FMainActive = Active;
  SetForegroundWindow(Active ? FMain->Handle() : FWindow);
  Application().ProcessMessages();
  ShowStatus(FErrors.Take());
}

// Priority: a failure passed in, then FSkinProblem, then a summary such as "Blue  |  120 PPI  |
// hue 0  |  saturation 0  |  brightness 0  |  active". It also refreshes the menu checks.
void TacSkinViewer::ShowStatus(const std::string& Failure) {
  if (!Failure.empty()) {
    FStatus = "Error: " + Failure;
  } else if (!FSkinProblem.empty()) {
    FStatus = FSkinProblem;
  } else {
    FStatus = SkinTitle(FSkins[FSkin]) + "  |  " + std::to_string(FPPI) + " PPI  |  hue " + std::to_string(FHue) +
              "  |  saturation " + std::to_string(FSaturation) + "  |  brightness " + std::to_string(FBrightness) +
              "  |  " + (FMainActive ? "active" : "inactive");
  }
  SetWindowTextW(FStatusLine, Utf8ToWide(FStatus).c_str());
  CheckMenu();
}

// One dialog at a time, modeless, so that the menu can change the skin under it.
void TacSkinViewer::ShowStandardControls() {
  // IsWindow is false for a null handle or a closed dialog's handle, and only then is a new dialog
  // opened.
  if (!IsWindow(FStandardControls)) FStandardControls = OpenStandardControls(FWindow);
  if (FStandardControls) SetForegroundWindow(FStandardControls);
}

// The main window under the viewer's own, the gallery to its right.
void TacSkinViewer::PlaceForms() {
  RECT viewer{};
  GetWindowRect(FWindow, &viewer);
  RECT main{};
  // The window keeps its size and z-order and is not activated.
  SetWindowPos(FMain->Handle(), nullptr, viewer.left, viewer.bottom + kGap, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The main window's rectangle is read after the move so that the gallery lines up with its top
  // and right edges.
  GetWindowRect(FMain->Handle(), &main);
  SetWindowPos(FGallery->Handle(), nullptr, main.right + kGap, main.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TacSkinViewer::Command(UINT Id) {
  const auto in = [Id](UINT first, size_t count) { return Id >= first && Id < first + count; };
  // The skin range is bounded by FSkins.size(), so ids past the loaded skins do nothing; ids
  // outside every range are ignored.
  if (in(kSkinCommands, FSkins.size())) SelectSkin(Id - kSkinCommands);
  else if (in(kResolutionCommands, kResolutions.size())) SetResolution(kResolutions[Id - kResolutionCommands]);
  else if (in(kHueCommands, kHues.size())) SetHue(kHues[Id - kHueCommands]);
  else if (in(kSaturationCommands, kSaturations.size())) SetSaturation(kSaturations[Id - kSaturationCommands]);
  else if (in(kBrightnessCommands, kBrightnesses.size())) SetBrightness(kBrightnesses[Id - kBrightnessCommands]);
  else if (Id == kActiveCommand || Id == kInactiveCommand) SetMainActive(Id == kActiveCommand);
  else if (Id == kStandardControlsCommand) ShowStandardControls();
}

LRESULT CALLBACK TacSkinViewer::WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  // Messages before WM_NCCREATE, and those after the destructor clears the user data, find no
  // viewer and go to DefWindowProcW.
  if (Message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(L);
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* viewer = reinterpret_cast<TacSkinViewer*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  switch (Message) {
    case WM_COMMAND:
      // Menu commands come with no control and from this thread's own menu loop.
      if (viewer && L == 0 && HIWORD(W) == 0) {
        viewer->Command(LOWORD(W));
        return 0;
      }
      break;
    case kSkinChangedMessage:
      // Only starts or restarts the timer; the reload itself waits for WM_TIMER.
      if (viewer) SetTimer(Window, kReloadTimer, kReloadDelay, nullptr);
      return 0;
    case WM_TIMER:
      if (viewer && W == kReloadTimer) {
        // The timer is killed first, so each burst of changes gives a single reload.
        KillTimer(Window, kReloadTimer);
        viewer->ReloadSkin();
        return 0;
      }
      break;
    case WM_CLOSE:
      // The application's loop is ended instead of letting DefWindowProcW destroy the window; the
      // destructor destroys it later.
      Application().Terminate();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(Window, Message, W, L);
}
