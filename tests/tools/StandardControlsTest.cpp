// The standard controls dialog opens, modeless and modal, with and without a
// skin, holds a window of every class it promises, each shown inside the
// dialog and clear of its neighbours, and closing it leaves no window of
// this thread behind.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../core/TestSkinned.h"
#include "StandardControls.h"
#include "base/StrUtils.h"
#include "forms/Attachment.h"
#include "forms/SkinnedForms.h"
#include "framework/Application.h"

namespace {

std::wstring ClassOf(HWND Window) {
  wchar_t name[64] = {};
  GetClassNameW(Window, name, 64);
  return name;
}

BOOL CALLBACK CollectWindow(HWND Window, LPARAM Found) {
  reinterpret_cast<std::vector<HWND>*>(Found)->push_back(Window);
  return TRUE;
}

std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<HWND> WindowsUnder(HWND Dialog) {
  std::vector<HWND> windows{Dialog};
  EnumChildWindows(Dialog, CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::set<std::wstring> ClassesOf(const std::vector<HWND>& Windows) {
  std::set<std::wstring> classes;
  for (const HWND window : Windows) classes.insert(ClassOf(window));
  return classes;
}

// The dialog's own children in its client coordinates; a group box is meant
// to surround others and is left out.
std::vector<std::pair<HWND, RECT>> PlacedControls(HWND Dialog) {
  std::vector<std::pair<HWND, RECT>> placed;
  for (HWND child = GetWindow(Dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX && ClassOf(child) == L"Button") continue;
    RECT box{};
    GetWindowRect(child, &box);
    MapWindowPoints(nullptr, Dialog, reinterpret_cast<POINT*>(&box), 2);
    placed.emplace_back(child, box);
  }
  return placed;
}

// An up-down control sits on its buddy's edge, so that the two look like one field.
bool Attached(HWND One, HWND Other) {
  const auto buddyOf = [](HWND Window) {
    if (ClassOf(Window) != UPDOWN_CLASSW) return HWND{};
    return reinterpret_cast<HWND>(SendMessageW(Window, UDM_GETBUDDY, 0, 0));
  };
  return buddyOf(One) == Other || buddyOf(Other) == One;
}

std::string Named(HWND Window) {
  wchar_t text[64] = {};
  GetWindowTextW(Window, text, 64);
  return WideToUtf8(ClassOf(Window) + L" \"" + text + L"\" id " + std::to_wstring(GetDlgCtrlID(Window)));
}

// What the test finds in the open dialog.
struct OpenDialog {
  std::vector<HWND> Windows;
  std::set<std::wstring> Classes;
  std::vector<std::string> Faults;
};

OpenDialog Inspect(HWND Dialog) {
  OpenDialog seen{WindowsUnder(Dialog), {}, {}};
  seen.Classes = ClassesOf(seen.Windows);
  if (!IsWindowVisible(Dialog)) seen.Faults.push_back("the dialog is hidden");
  RECT client{};
  GetClientRect(Dialog, &client);
  const auto placed = PlacedControls(Dialog);
  for (size_t i = 0; i < placed.size(); ++i) {
    const auto& [window, box] = placed[i];
    if (!IsWindowVisible(window)) seen.Faults.push_back(Named(window) + " is hidden");
    RECT inside{};
    if (!IntersectRect(&inside, &box, &client) || !EqualRect(&inside, &box))
      seen.Faults.push_back(Named(window) + " reaches outside the dialog");
    for (size_t j = i + 1; j < placed.size(); ++j) {
      RECT common{};
      if (IntersectRect(&common, &box, &placed[j].second) && !Attached(window, placed[j].first))
        seen.Faults.push_back(Named(window) + " overlaps " + Named(placed[j].first));
    }
  }
  return seen;
}

HWND OurDialog() {
  for (const HWND window : ThreadWindows())
    if (ClassOf(window) == L"#32770") return window;
  return nullptr;
}

OpenDialog OpenModeless() {
  const HWND dialog = OpenStandardControls(nullptr);
  if (!dialog) return {};
  Application().ProcessMessages();
  OpenDialog seen = Inspect(dialog);
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  Application().ProcessMessages();
  return seen;
}

// Looked at from inside the modal loop once the loop has shown it, then
// closed as a person would. The loop runs while the dialog exists, so the
// timer finds it; one never shown is looked at after a while all the same,
// and fails as hidden instead of holding the loop open.
OpenDialog& ModalSeen() {
  static OpenDialog seen;
  return seen;
}

constexpr UINT kModalTick = 10;
constexpr DWORD kShownWithin = 2000;

DWORD& ModalStart() {
  static DWORD start = 0;
  return start;
}

void CALLBACK InspectAndClose(HWND, UINT, UINT_PTR Timer, DWORD) {
  const HWND dialog = OurDialog();
  if (!dialog || (!IsWindowVisible(dialog) && GetTickCount() - ModalStart() < kShownWithin)) return;
  KillTimer(nullptr, Timer);
  ModalSeen() = Inspect(dialog);
  PostMessageW(dialog, WM_CLOSE, 0, 0);
}

OpenDialog OpenModal() {
  ModalSeen() = {};
  ModalStart() = GetTickCount();
  const UINT_PTR timer = SetTimer(nullptr, 0, kModalTick, InspectAndClose);
  const INT_PTR closedBy = RunStandardControls(nullptr);
  KillTimer(nullptr, timer);
  EXPECT_EQ(closedBy, IDCANCEL);
  return ModalSeen();
}

struct OpenCase {
  const char* Name;
  OpenDialog (*Open)();
  bool Skinned;
};

void PrintTo(const OpenCase& Case, std::ostream* Out) { *Out << Case.Name; }

class StandardControls : public testing::TestWithParam<OpenCase> {
 protected:
  void SetUp() override {
    if (!GetParam().Skinned) return;
    RegisterSkinnedForms();
    manager = MakeFixtureManager();
    ASSERT_TRUE(manager->IsActive());
    ASSERT_TRUE(TacAttachment::Instance().HookInstalled());
  }
  std::unique_ptr<TsSkinManager> manager;
};

TEST_P(StandardControls, HoldEveryClassLaidOutAndLeaveNothingBehind) {
  const std::vector<HWND> before = ThreadWindows();
  const OpenDialog seen = GetParam().Open();
  ASSERT_FALSE(seen.Windows.empty()) << "the dialog did not open";
  for (const wchar_t* name : StandardControlClasses())
    EXPECT_TRUE(seen.Classes.contains(name)) << "no window of class " << WideToUtf8(name);
  for (const std::string& fault : seen.Faults) ADD_FAILURE() << fault;
  for (const HWND window : seen.Windows) EXPECT_FALSE(IsWindow(window)) << Named(window) << " outlived the dialog";
  EXPECT_EQ(ThreadWindows(), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, StandardControls,
                         testing::Values(OpenCase{"Modeless", OpenModeless, false},
                                         OpenCase{"Modal", OpenModal, false},
                                         OpenCase{"ModelessSkinned", OpenModeless, true},
                                         OpenCase{"ModalSkinned", OpenModal, true}),
                         [](const testing::TestParamInfo<OpenCase>& c) { return std::string(c.param.Name); });

}  // namespace
