// The skinned main window against the same window with the framework's plain
// controls and the system frame, measured in one run: process start to the
// first painted frame (each window in a child process of its own), then
// private bytes, GDI and USER objects once shown, a full repaint with every
// cache valid and a rebuild of every cache. Then the skinned window alone in
// a soak: pointer enter and leave on the button, activations and skin
// switches, with the growth of memory and handle counts.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "app/Unit1.h"
#include "base/FileUtils.h"
#include "base/ProcessResourcesWin.h"
#include "base/WinHandles.h"
#include "forms/SkinProvider.h"
#include "graphics/AntiAlias.h"
#include "framework/Application.h"
#include "framework/DefinitionReader.h"
#include "framework/Messages.h"
#include "manager/StoredSkinItems.h"
#include "messages/SkinCommand.h"

namespace {

// The stored main window's layout with the framework's own controls and no
// skin manager: what the program would be without the engine.
constexpr char kPlainDefinition[] = R"(object Form1: TForm
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = "Velmora"
  ClientHeight = 102
  ClientWidth = 262
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = "Tahoma"
  Font.Style = []
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 1
    Top = 3
    Width = 260
    Height = 97
    TabOrder = 0
    object Label2: TLabel
      Left = 96
      Top = 2
      Width = 65
      Height = 13
      Caption = "Ваш код:"
    end
    object Label3: TLabel
      Left = 29
      Top = 66
      Width = 224
      Height = 26
      Caption = "Скопируйте код и отправьте его нам\nчерез нашу форму на            "
      WordWrap = True
    end
    object Label1: TLabel
      Left = 166
      Top = 79
      Width = 36
      Height = 13
      Cursor = crHandPoint
      Caption = "сайте"
      Font.Color = clHighlight
      Font.Style = [fsUnderline]
      ParentFont = False
    end
    object Edit1: TEdit
      Left = 4
      Top = 17
      Width = 252
      Height = 21
      Alignment = taCenter
      ReadOnly = True
      TabOrder = 0
    end
    object Button1: TButton
      Left = 4
      Top = 41
      Width = 252
      Height = 23
      Caption = "Копировать"
      TabOrder = 1
    end
  end
end
)";

std::unique_ptr<TForm> PlainWindow() {
  auto form = std::make_unique<TForm>(nullptr);
  ReadComponentFromText(*form, kPlainDefinition, "plain window");
  return form;
}

// Messages until no window of the thread waits for a paint.
void PaintPending() {
  do Application().ProcessMessages();
  while (GetQueueStatus(QS_PAINT) & (QS_PAINT << 16));
}

struct Holdings {
  double PrivateMB = 0;
  DWORD Gdi = 0, User = 0;
};

Holdings Measure() {
  return {static_cast<double>(PrivateBytesOfThisProcess()) / (1024.0 * 1024.0), GdiObjectsOfThisProcess(),
          UserObjectsOfThisProcess()};
}

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double Millis(LONGLONG from, LONGLONG to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to - from) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The phases of a start, from the performance counter, which the processes
// of a machine share: the process made and its program loaded until main;
// with --gdiplus-apart, GDI+ loaded and its drawing probed before the form
// is made (the engine does it on its first anti-aliased shape); the form
// made (with its skin loaded); shown; painted; the parent woken.
constexpr const char* kPhases[] = {"process start to main", "GDI+ loaded and probed", "form made (skin loaded)",
                                   "form shown",            "first paint",            "signal to the parent"};
constexpr size_t kPhaseCount = std::size(kPhases);

// The child's part of a start-up: show the window, signal once it is
// painted, then report what the process holds and when each phase ended.
int RunChild(bool skinned, bool gdiPlusApart, const char* eventName, LONGLONG atMain) {
  if (gdiPlusApart) AntiAliasPainter();
  const LONGLONG atGdiPlus = Now();
  std::unique_ptr<TForm> form = skinned ? std::make_unique<TForm1>(nullptr) : PlainWindow();
  const LONGLONG atCreated = Now();
  form->Show();
  const LONGLONG atShown = Now();
  PaintPending();
  const LONGLONG atPainted = Now();
  const HANDLE painted = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName);
  if (!painted) return 1;
  SetEvent(painted);
  CloseHandle(painted);
  const Holdings h = Measure();
  std::printf("%.3f %lu %lu %lld %lld %lld %lld %lld\n", h.PrivateMB, h.Gdi, h.User, atMain, atGdiPlus, atCreated,
              atShown, atPainted);
  std::fflush(stdout);
  return 0;
}

struct StartUp {
  double Millis = 0;
  double Phases[kPhaseCount] = {};
  Holdings Held;
};

// Process creation to the child's signal, and what the child reported.
StartUp StartChild(bool skinned, bool gdiPlusApart) {
  const std::string eventName = "VelmoraBenchPainted" + std::to_string(GetCurrentProcessId());
  const TacKernelHandle painted(CreateEventA(nullptr, TRUE, FALSE, eventName.c_str()));
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!painted || !CreatePipe(&readEnd, &writeEnd, &inherit, 0)) throw std::runtime_error("cannot make a pipe");
  const TacKernelHandle reader(readEnd);
  TacKernelHandle writer(writeEnd);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const char* kind = !skinned ? "plain " : gdiPlusApart ? "skinned-gdiplus-apart " : "skinned ";
  std::string command = std::string("\"") + self + "\" --child " + kind + eventName;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const LONGLONG start = Now();
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
    throw std::runtime_error("cannot start the child process");
  const TacKernelHandle child(process.hProcess), thread(process.hThread);
  const HANDLE waits[2] = {painted.Get(), process.hProcess};
  const DWORD which = WaitForMultipleObjects(2, waits, FALSE, 60000);
  const LONGLONG end = Now();
  if (which != WAIT_OBJECT_0) throw std::runtime_error("the child ended or hung before its first frame");
  writer = TacKernelHandle();  // the child's copy alone keeps the pipe open
  std::string report;
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got) report.append(buffer, got);
  WaitForSingleObject(process.hProcess, 60000);
  StartUp result;
  result.Millis = Millis(start, end);
  LONGLONG marks[kPhaseCount + 1] = {start};
  if (std::sscanf(report.c_str(), "%lf %lu %lu %lld %lld %lld %lld %lld", &result.Held.PrivateMB, &result.Held.Gdi,
                  &result.Held.User, &marks[1], &marks[2], &marks[3], &marks[4], &marks[5]) != 8)
    throw std::runtime_error("the child reported nothing");
  marks[kPhaseCount] = end;
  for (size_t i = 0; i < kPhaseCount; ++i) result.Phases[i] = Millis(marks[i], marks[i + 1]);
  return result;
}

void ReportStartUp(bool gdiPlusApart) {
  std::vector<StartUp> plain, skinned;
  for (int run = 0; run < 11; ++run) {
    plain.push_back(StartChild(false, false));
    skinned.push_back(StartChild(true, gdiPlusApart));
  }
  const auto median = [](const std::vector<StartUp>& starts, const auto& figure) {
    std::vector<double> values;
    for (const StartUp& start : starts) values.push_back(figure(start));
    return MedianOf(values);
  };
  const double p = median(plain, [](const StartUp& one) { return one.Millis; });
  const double s = median(skinned, [](const StartUp& one) { return one.Millis; });
  std::printf("Process start to the first painted frame (median of 11)\n");
  std::printf("  %-38s %9.1f ms\n  %-38s %9.1f ms  %6.2f x plain\n", "plain", p, "skinned", s, s / p);
  std::printf("Phases of a start (medians of 11): plain / skinned / difference, ms\n");
  for (size_t i = 0; i < kPhaseCount; ++i) {
    const double pp = median(plain, [i](const StartUp& one) { return one.Phases[i]; });
    const double sp = median(skinned, [i](const StartUp& one) { return one.Phases[i]; });
    std::printf("  %-38s %9.1f %9.1f %+9.1f\n", kPhases[i], pp, sp, sp - pp);
  }
  const Holdings& lastPlain = plain.back().Held;
  const Holdings& lastSkinned = skinned.back().Held;
  std::printf("Once shown: plain / skinned / difference\n");
  std::printf("  %-38s %9.2f %9.2f %+9.2f\n", "private MB", lastPlain.PrivateMB, lastSkinned.PrivateMB,
              lastSkinned.PrivateMB - lastPlain.PrivateMB);
  std::printf("  %-38s %9lu %9lu %+9ld\n", "GDI objects", lastPlain.Gdi, lastSkinned.Gdi,
              static_cast<long>(lastSkinned.Gdi) - static_cast<long>(lastPlain.Gdi));
  std::printf("  %-38s %9lu %9lu %+9ld\n", "USER objects", lastPlain.User, lastSkinned.User,
              static_cast<long>(lastSkinned.User) - static_cast<long>(lastPlain.User));
}

TsSkinProvider& ProviderOf(TForm1& form) {
  TsSkinProvider* provider = AskPointer<SK_GET_PROVIDER>(form);
  if (!provider) throw std::runtime_error("the main window has no skin provider");
  return *provider;
}

void MarkEveryCacheStale(TForm1& form) {
  ProviderOf(form).SkinData().MarkCacheDirty();
  form.sPanel1->SkinData().MarkCacheDirty();
  form.sEdit1->SkinData().MarkCacheDirty();
  form.sButton1->SkinData().MarkCacheDirty();
}

bool CachesValid(TForm1& form) {
  return !ProviderOf(form).SkinData().BGChanged() && !form.sPanel1->SkinData().BGChanged() &&
         !form.sEdit1->SkinData().BGChanged() && !form.sButton1->SkinData().BGChanged();
}

void ReportAgainstPlain(const char* name, double micros, double plain) {
  std::printf("  %-38s %9.1f us  %6.2f x plain\n", name, micros, micros / plain);
}

// RedrawWindow of the client area and every child, with the frame or without.
void ReportRepaints(TForm1& skinned, TForm& plain, bool frame) {
  const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | (frame ? RDW_FRAME : 0);
  const auto redraw = [flags](TWinControl& form) { RedrawWindow(form.Handle(), nullptr, nullptr, flags); };
  const double plainRepaint = Median([&] { redraw(plain); }, 500);
  redraw(skinned);
  const double repaint = Median([&] { redraw(skinned); }, 500);
  if (!CachesValid(skinned)) throw std::runtime_error("a repaint made a cache stale: it measured rebuilds");
  const double rebuild = Median(
      [&] {
        MarkEveryCacheStale(skinned);
        redraw(skinned);
      },
      200);
  if (!CachesValid(skinned)) throw std::runtime_error("a cache stayed stale after a rebuild");
  std::printf("Whole window, %s (medians of 7)\n", frame ? "frame and client area with every child" : "client area with every child");
  ReportAgainstPlain("plain: full repaint", plainRepaint, plainRepaint);
  ReportAgainstPlain("skinned: full repaint, caches valid", repaint, plainRepaint);
  ReportAgainstPlain("skinned: rebuild every cache", rebuild, plainRepaint);
}

// Step run Count times, after a hundredth of that as a warm-up: the first
// runs make what later ones reuse (fonts, the inactive look, a skin's first
// load), which is not growth. Settle runs before each count.
void ReportGrowth(const char* what, int count, const std::function<void()>& step,
                  const std::function<void()>& settle = PaintPending) {
  for (int i = 0; i < count / 100; ++i) step();
  settle();
  const Holdings before = Measure();
  for (int i = 0; i < count; ++i) step();
  settle();
  const Holdings after = Measure();
  std::printf("  %-38s %+9.2f MB %+6ld GDI %+6ld USER\n", what, after.PrivateMB - before.PrivateMB,
              static_cast<long>(after.Gdi) - static_cast<long>(before.Gdi),
              static_cast<long>(after.User) - static_cast<long>(before.User));
}

void ReportSoak(TForm1& form, TForm& other) {
  TsButton& button = *form.sButton1;
  std::printf("Soak of the skinned window: growth of private memory, GDI and USER objects\n");
  ReportGrowth(
      "10,000 pointer enter/leave", 10000,
      [&] {
        button.Perform(CM_MOUSEENTER, 0, 0);
        Application().ProcessMessages();
        button.Perform(CM_MOUSELEAVE, 0, 0);
        Application().ProcessMessages();
      },
      [&] {
        // Until the fade has run out, so that no timer is left when counting.
        for (int i = 0; i < 2000 && button.SkinData().AnimTimer(); ++i) {
          MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
          Application().ProcessMessages();
        }
      });
  ReportGrowth("1,000 activations", 1000, [&] {
    SetActiveWindow(other.Handle());
    PaintPending();
    SetActiveWindow(form.Handle());
    PaintPending();
  });

  TsSkinManager& manager = *form.sSkinManager1;
  auto& copy = dynamic_cast<TsStoredSkinItem&>(manager.InternalSkins().Add());
  copy.Skin().Name = "Orvale copy (internal)";
  copy.SetData(ReadFileBytes(std::string(ORVALE_ROOT) + "/Orvale.asz"));
  const std::string first = manager.SkinName();
  // Counted at every quarter, so that heap slack, which levels off, tells
  // itself from a leak, which grows with the count.
  const auto switchTo = [&](const std::string& name) {
    manager.SetSkinName(name);
    PaintPending();
  };
  const auto report = [](const std::string& what, const Holdings& before, const Holdings& after) {
    std::printf("  %-38s %+9.3f MB %+6ld GDI %+6ld USER\n", what.c_str(), after.PrivateMB - before.PrivateMB,
                static_cast<long>(after.Gdi) - static_cast<long>(before.Gdi),
                static_cast<long>(after.User) - static_cast<long>(before.User));
  };
  const Holdings start = Measure();
  for (int i = 0; i < 10; ++i) {
    switchTo(copy.Skin().Name);
    switchTo(first);
  }
  const Holdings before = Measure();
  report("the first 20 skin switches", start, before);
  for (int quarter = 1; quarter <= 4; ++quarter) {
    for (int i = 0; i < 125; ++i) {
      switchTo(copy.Skin().Name);
      switchTo(first);
    }
    report(std::to_string(quarter * 250) + " skin switches after those", before, Measure());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const LONGLONG atMain = Now();
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 4 && mode == "--child") {
      const std::string kind = argv[2];
      return RunChild(kind != "plain", kind == "skinned-gdiplus-apart", argv[3], atMain);
    }
    // "--start-up" runs the start-ups alone, for repeated runs of the
    // noisiest figure; "--gdiplus-apart" the same with GDI+ timed apart.
    ReportStartUp(mode == "--gdiplus-apart");
    if (mode == "--start-up" || mode == "--gdiplus-apart") return 0;
    TForm1 skinned(nullptr);
    skinned.Show();
    const std::unique_ptr<TForm> plain = PlainWindow();
    plain->Show();
    PaintPending();
    ReportRepaints(skinned, *plain, false);
    ReportRepaints(skinned, *plain, true);
    ReportSoak(skinned, *plain);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
