// The main window driven by random operations from a fixed seed: skin
// switches (a damaged skin among them), colouring, resolution changes, the
// mouse, the keyboard focus, the window menu, minimising, activation and the
// engine's error box open during a switch. Nothing may crash, the objects
// and memory the process holds after the last operation are those it held
// after the first half (in the same state), and the window ends as a fresh
// start in its final state.
//   ACS_SOAK_SEED       the seed (38 unless given); printed, with how to replay a failure
//   ACS_SOAK_OPERATIONS the number of operations (300 unless given)
//   ACS_SOAK_TRACE      when set, every operation is printed before it runs
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "MainWindowStates.h"
#include "ResolutionChange.h"
#include "WindowSnapshot.h"
#include "base/ErrorBox.h"
#include "base/FileUtils.h"
#include "base/ProcessResourcesWin.h"
#include "framework/Application.h"

namespace {

struct TacSoakSkin {
  const char* Name;
  const char* File;  // null for the stored skin
};

const TacSoakSkin kSoakSkins[] = {{"Orvale", nullptr}, {"Nocturne", "Nocturne.asz"}, {"HighContrast", "HighContrast.asz"}};
constexpr char kDamagedSkin[] = "Damaged.asz";
const int32_t kResolutions[] = {96, 120, 144, 192, 240};

enum TacSoakOp {
  soSkin,
  soDamagedSkin,
  soHue,
  soSaturation,
  soResolution,
  soHover,
  soLeave,
  soPress,
  soRelease,
  soFocus,
  soMenu,
  soMinimise,
  soRestore,
  soDeactivate,
  soActivate,
  soSwitchUnderErrorBox,
  soCount
};

const char* const kOpNames[] = {"skin",   "damaged skin", "hue",      "saturation", "resolution", "hover",
                                "leave",  "press",        "release",  "focus",      "window menu", "minimise",
                                "restore", "deactivate",  "activate", "switch under the error box"};

struct TacSoakStep {
  TacSoakOp Op;
  int32_t Value;  // a skin, hue, saturation, resolution or control, by the operation
};

// What a fresh start needs to show the window as the operations leave it.
struct TacSoakState {
  int32_t Skin = 0;
  int32_t Hue = 0;
  int32_t Saturation = 0;
  int32_t PPI = 96;
};

int32_t EnvNumber(const char* Name, int32_t Default) {
  const char* text = std::getenv(Name);
  return text && *text ? std::atoi(text) : Default;
}

std::vector<TacSoakStep> Steps(uint32_t Seed, int32_t Count) {
  std::mt19937 random(Seed);
  const auto below = [&](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
  std::vector<TacSoakStep> steps;
  for (int32_t i = 0; i < Count; ++i) {
    const auto op = static_cast<TacSoakOp>(below(soCount));
    int32_t value = 0;
    switch (op) {
      case soSkin:
      case soSwitchUnderErrorBox:
        value = below(std::size(kSoakSkins));
        break;
      case soHue:
        value = below(360);
        break;
      case soSaturation:
        value = below(201) - 100;
        break;
      case soResolution:
        value = kResolutions[below(std::size(kResolutions))];
        break;
      default:
        value = below(3);
        break;
    }
    steps.push_back({op, value});
  }
  return steps;
}

TacSoakState FinalState(const std::vector<TacSoakStep>& Steps) {
  TacSoakState state;
  for (const TacSoakStep& step : Steps) switch (step.Op) {
      case soSkin:
      case soSwitchUnderErrorBox:
        state.Skin = step.Value;
        break;
      case soHue:
        state.Hue = step.Value;
        break;
      case soSaturation:
        state.Saturation = step.Value;
        break;
      case soResolution:
        state.PPI = step.Value;
        break;
      default:
        break;
    }
  return state;
}

// Runs Inside while the engine's error box that Open shows is up, then
// closes the box; false when no box came.
struct TacUnderBox {
  std::function<void()> Inside;
  bool Seen = false;
} underBox;

BOOL CALLBACK ActUnderBox(HWND Window, LPARAM) {
  wchar_t name[16] = {};
  GetClassNameW(Window, name, 16);
  if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(Window)) return TRUE;
  underBox.Seen = true;
  if (underBox.Inside) underBox.Inside();
  PostMessageW(Window, WM_COMMAND, IDOK, 0);
  return FALSE;
}

void CALLBACK LookForTheBox(HWND, UINT, UINT_PTR, DWORD) {
  if (!underBox.Seen) EnumThreadWindows(GetCurrentThreadId(), ActUnderBox, 0);
}

bool UnderErrorBox(const std::function<void()>& Open, std::function<void()> Inside) {
  underBox = {std::move(Inside)};
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, LookForTheBox);
  Open();
  KillTimer(nullptr, timer);
  return underBox.Seen;
}

void CALLBACK CloseTheMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

class ChaosSoak : public testing::Test {
 protected:
  void SetUp() override {
    RecordLayeredImages(true);
    previousWebPage = SetOpenWebPageProc([](HWND, const std::string&) {});
    // The skins beside a damaged copy, in a folder of the soak's own: a
    // failed selection keeps the skin but not the folder it came from.
    ForceDirectories("chaos-soak-skins");
    for (const TacSoakSkin& skin : kSoakSkins)
      if (skin.File) WriteFileBytes(std::string("chaos-soak-skins/") + skin.File, ReadFileBytes(kSkinsDir + "/" + skin.File));
    std::vector<uint8_t> damaged = ReadFileBytes(kSkinsDir + "/Nocturne.asz");
    damaged.resize(damaged.size() - 6);  // the options' zlib stream loses its end
    WriteFileBytes(std::string("chaos-soak-skins/") + kDamagedSkin, damaged);
    char full[MAX_PATH] = {};
    GetFullPathNameA("chaos-soak-skins", MAX_PATH, full, nullptr);
    skinsFolder = full;
    other = CreateWindowExW(0, L"STATIC", L"Another window", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr,
                            nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(other);
    SetOpenWebPageProc(previousWebPage);
    RecordLayeredImages(false);
  }

  TWinControl& Control(int32_t Index) {
    if (Index == 0) return *form->sButton1;
    if (Index == 1) return *form->sEdit1;
    return *form->sPanel1;
  }

  void Select(const char* File) {
    form->sSkinManager1->SetSkinDirectory(skinsFolder);
    form->sSkinManager1->SetSkinName(File ? File : kStoredSkin);
  }

  void Run(const TacSoakStep& Step) {
    TsSkinManager& manager = *form->sSkinManager1;
    const HWND window = form->Handle();
    switch (Step.Op) {
      case soSkin:
        Select(kSoakSkins[Step.Value].File);
        break;
      case soDamagedSkin: {
        const std::string kept = manager.SkinName();
        EXPECT_TRUE(UnderErrorBox([&] { Select(kDamagedSkin); }, nullptr)) << "no error box for the damaged skin";
        EXPECT_EQ(manager.SkinName(), kept);
        break;
      }
      case soHue:
        manager.SetHueOffset(Step.Value);
        break;
      case soSaturation:
        manager.SetSaturation(Step.Value);
        break;
      case soResolution:
        ChangeResolution(*form, Step.Value);
        break;
      case soHover: {
        TWinControl& control = Control(Step.Value);
        SendMessageW(control.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(control.Width() / 2, control.Height() / 2));
        break;
      }
      case soLeave:
        SendMessageW(Control(Step.Value).Handle(), WM_MOUSELEAVE, 0, 0);
        break;
      case soPress: {
        TWinControl& control = Control(Step.Value);
        pressed = &control;
        SendMessageW(control.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(control.Width() / 2, control.Height() / 2));
        break;
      }
      case soRelease:
        Release();
        break;
      case soFocus:
        Control(Step.Value).SetFocus();
        break;
      case soMenu: {
        const UINT_PTR timer = SetTimer(nullptr, 0, 30, CloseTheMenu);
        SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        KillTimer(nullptr, timer);
        break;
      }
      case soMinimise:
        SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
      case soRestore:
        SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
      case soDeactivate:
        SetForegroundWindow(other);
        break;
      case soActivate:
        SetForegroundWindow(window);
        break;
      case soSwitchUnderErrorBox:
        EXPECT_TRUE(UnderErrorBox([] { DefaultErrorBox("Switching", TacBoxKind::bkError); },
                                  [this, &Step] { Select(kSoakSkins[Step.Value].File); }))
            << "the error box never showed";
        break;
      default:
        break;
    }
    Settle();
  }

  // Released outside the control: a press and release never clicks (a
  // click of the copy button would change the window for good).
  void Release() {
    if (!pressed) return;
    SendMessageW(pressed->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
    pressed = nullptr;
  }

  // The window shown, active, untouched by the mouse, with the focus where a
  // fresh start puts it, in State; every fade at its end.
  void ComeToRest(const TacSoakState& State) {
    Release();
    for (int32_t i = 0; i < 3; ++i) SendMessageW(Control(i).Handle(), WM_MOUSELEAVE, 0, 0);
    if (IsIconic(form->Handle())) SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    SetForegroundWindow(form->Handle());
    form->sPanel1->SetFocus();
    // A switch away and back: what the skin kept for the resolutions it was
    // shown at goes, so the counts compare the same skin data.
    Select(kSoakSkins[(State.Skin + 1) % std::size(kSoakSkins)].File);
    Select(kSoakSkins[State.Skin].File);
    form->sSkinManager1->SetHueOffset(State.Hue);
    form->sSkinManager1->SetSaturation(State.Saturation);
    if (form->PixelsPerInch() != State.PPI) ChangeResolution(*form, State.PPI);
    const auto animating = [this] {
      return form->sButton1->SkinData().IsAnimating() || form->sEdit1->SkinData().IsAnimating() ||
             form->sPanel1->SkinData().IsAnimating();
    };
    for (int32_t i = 0; i < 500 && animating(); ++i) {
      Settle();
      Sleep(10);
    }
    Settle();
  }

  std::unique_ptr<TForm1> form;
  TWinControl* pressed = nullptr;
  HWND other = nullptr;
  std::string skinsFolder;
  TOpenWebPageProc previousWebPage;
};

struct TacHeld {
  DWORD Gdi, User;
  size_t PrivateBytes;
};

TacHeld Held() { return {GdiObjectsOfThisProcess(), UserObjectsOfThisProcess(), PrivateBytesOfThisProcess()}; }

void Report(const char* When, const TacHeld& Held) {
  std::printf("%s: %lu GDI, %lu USER objects, %.2f MB private\n", When, Held.Gdi, Held.User,
              static_cast<double>(Held.PrivateBytes) / 1048576.0);
}

TEST_F(ChaosSoak, RandomOperationsLeaveNothingBehindAndTheWindowAsAFreshStart) {
  const auto seed = static_cast<uint32_t>(EnvNumber("ACS_SOAK_SEED", 38));
  const int32_t count = std::max(EnvNumber("ACS_SOAK_OPERATIONS", 300), 101);
  const bool trace = std::getenv("ACS_SOAK_TRACE") != nullptr;
  std::printf("Chaos soak: seed %u, %d operations\n", seed, count);
  SCOPED_TRACE("replay with ACS_SOAK_SEED=" + std::to_string(seed) + " ACS_SOAK_OPERATIONS=" + std::to_string(count) +
               " (and ACS_SOAK_TRACE=1 to list the operations)");
  const std::vector<TacSoakStep> steps = Steps(seed, count);
  const TacSoakState last = FinalState(steps);

  TacImages fresh;
  {
    const auto started = Start({kSoakSkins[last.Skin].File, last.PPI, smVCL, 96, last.Hue, last.Saturation});
    fresh = Capture(*started);
  }
  form = Start({nullptr, 96});
  // The heap grows by a few hundred kilobytes of slack over the first few
  // hundred operations and then levels off: the counts after half the
  // operations (100 at the least) are the ones a leak would outgrow.
  const int32_t baseline = std::max(count / 2, 100);
  TacHeld early{};
  for (int32_t i = 0; i < count; ++i) {
    if (trace) std::printf("%5d %s %d\n", i, kOpNames[steps[i].Op], steps[i].Value);
    Run(steps[i]);
    // The counts are taken in the state the window ends in: what it holds depends on the skin.
    if (i + 1 == baseline) {
      ComeToRest(last);
      early = Held();
      Report(("After " + std::to_string(baseline) + " operations").c_str(), early);
    } else if ((i + 1) % 500 == 0 && i + 1 < count) {
      // The trend between, to tell a leak from heap slack that levels off.
      ComeToRest(last);
      Report(("After " + std::to_string(i + 1) + " operations").c_str(), Held());
    }
  }
  ComeToRest(last);
  const TacHeld held = Held();
  Report(("After " + std::to_string(count) + " operations").c_str(), held);
  // Fewer is no leak: what the skin data and the system keep for colours,
  // fonts and boxes shown varies with the operations that came before.
  EXPECT_LE(held.Gdi, early.Gdi) << "GDI objects";
  EXPECT_EQ(held.User, early.User) << "USER objects";
  EXPECT_LE(static_cast<double>(held.PrivateBytes) - static_cast<double>(early.PrivateBytes), 0.1 * 1048576)
      << "private bytes";
  ExpectSameImages(fresh, Capture(*form), "ChaosSoak");
}

}  // namespace
