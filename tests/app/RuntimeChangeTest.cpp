// A change while the main window runs leaves it as a window started in the
// new state: the same frame, border window, control images and client area,
// pixel by pixel. A difference writes NAME.expected.png, NAME.actual.png and
// NAME.diff.png (the differing pixels in red) into the test's folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "PngWrite.h"
#include "WindowSnapshot.h"
#include "app/Unit1.h"
#include "forms/SkinProvider.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "messages/SkinCommand.h"

namespace {

using TacImages = std::map<std::string, std::unique_ptr<TacWorkBitmap>>;

std::unique_ptr<TacWorkBitmap> CopyOf(const TacWorkBitmap& Image) {
  auto copy = NewWorkBitmap(Image.Width(), Image.Height());
  for (int32_t y = 0; y < Image.Height(); ++y)
    for (int32_t x = 0; x < Image.Width(); ++x) copy->SetPixel(x, y, Image.Pixel(x, y));
  return copy;
}

std::unique_ptr<TacWorkBitmap> ImageOf(TBitmap& Bitmap) {
  auto image = NewWorkBitmap(Bitmap.Width(), Bitmap.Height());
  for (int32_t y = 0; y < Bitmap.Height(); ++y)
    if (const uint8_t* row = Bitmap.ScanLine(y))
      for (int32_t x = 0; x < Bitmap.Width(); ++x)
        image->SetPixel(x, y, MakePixel(row[x * 4 + 2], row[x * 4 + 1], row[x * 4], 255));
  return image;
}

void Settle() {
  for (int i = 0; i < 3; ++i) Application().ProcessMessages();
}

TsSkinProvider& ProviderOf(TForm1& Form) {
  auto* provider = reinterpret_cast<TsSkinProvider*>(Form.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_PROVIDER)));
  if (!provider) throw std::runtime_error("the main window has no skin provider");
  return *provider;
}

// A control's image as its next paint shows it.
template <class T>
std::unique_ptr<TacWorkBitmap> CacheOf(T& Control) {
  if (Control.SkinData().BGChanged() || Control.SkinData().FCacheBmp->Empty()) Control.PrepareCache();
  return CopyOf(*Control.SkinData().FCacheBmp);
}

TacImages Capture(TForm1& Form) {
  Settle();
  TacImages images;
  TsSkinProvider& provider = ProviderOf(Form);
  images["border"] = CopyOf(BorderWindowImage(provider));
  images["frame"] = CopyOf(provider.Frame().Painter.FrameBitmap());
  images["panel"] = CacheOf(*Form.sPanel1);
  images["edit"] = CacheOf(*Form.sEdit1);
  images["button"] = CacheOf(*Form.sButton1);
  // The system's print of the client area (under Wine the form's own
  // background alone), and the client area with its controls as the
  // framework paints it.
  TBitmap client(Form.ClientWidth(), Form.ClientHeight());
  PrintWindow(Form.Handle(), client.Canvas().Handle(), PW_CLIENTONLY);
  images["client"] = ImageOf(client);
  RECT window{};
  GetWindowRect(Form.Handle(), &window);
  POINT origin{0, 0};
  ClientToScreen(Form.Handle(), &origin);
  TBitmap painted(Form.ClientWidth(), Form.ClientHeight());
  Form.PaintTo(painted.Canvas().Handle(), window.left - origin.x, window.top - origin.y);
  images["painted"] = ImageOf(painted);
  return images;
}

void ExpectSameImages(const TacImages& Expected, const TacImages& Actual, const std::string& Stem) {
  for (const auto& [name, expected] : Expected) {
    const TacWorkBitmap& actual = *Actual.at(name);
    if (actual.Width() != expected->Width() || actual.Height() != expected->Height()) {
      ADD_FAILURE() << Stem << " " << name << ": " << actual.Width() << " x " << actual.Height() << " instead of "
                    << expected->Width() << " x " << expected->Height();
      continue;
    }
    auto diff = NewWorkBitmap(actual.Width(), actual.Height());
    int32_t differing = 0;
    for (int32_t y = 0; y < actual.Height(); ++y)
      for (int32_t x = 0; x < actual.Width(); ++x) {
        const bool same = actual.Pixel(x, y) == expected->Pixel(x, y);
        differing += same ? 0 : 1;
        const TacPixel faded = expected->Pixel(x, y);
        diff->SetPixel(x, y, same ? MakePixel(Red(faded) / 4 + 191, Green(faded) / 4 + 191, Blue(faded) / 4 + 191, 255)
                                  : MakePixel(255, 0, 0, 255));
      }
    if (differing == 0) continue;
    ADD_FAILURE() << Stem << " " << name << ": " << differing << " pixels differ";
    SaveBitmapAsPng(*expected, Stem + "-" + name + ".expected.png");
    SaveBitmapAsPng(actual, Stem + "-" + name + ".actual.png");
    SaveBitmapAsPng(*diff, Stem + "-" + name + ".diff.png");
  }
}

const std::string kSkinsDir = std::string("Z:") + SKINS_DIR;

struct TacStart {
  const char* Skin;  // a file in skins/, or null for the stored skin
  int32_t PPI;
  TacScaleMode Mode = smVCL;
  int32_t CustomPPI = 96;  // the manager's PixelsPerInch in smCustomPPI
};

// The main window started in a state: its skin and scale mode set before it
// shows, then scaled from the 96 PPI of its definition, as the program does.
std::unique_ptr<TForm1> Start(const TacStart& State) {
  auto form = std::make_unique<TForm1>(nullptr);
  TsSkinManager& manager = *form->sSkinManager1;
  if (State.Skin) {
    manager.SetSkinDirectory(kSkinsDir);
    manager.SetSkinName(State.Skin);
  }
  manager.Options().SetPixelsPerInch(State.CustomPPI);
  manager.Options().SetScaleMode(State.Mode);
  form->Show();
  SetForegroundWindow(form->Handle());
  Settle();
  if (State.PPI != 96) manager.UpdateScale(form.get(), 96, State.PPI);
  Settle();
  return form;
}

// What the system sends when the window reaches a monitor of PPI.
void MoveToResolution(TForm1& Form, int32_t PPI) {
  RECT bounds{};
  GetWindowRect(Form.Handle(), &bounds);
  const int32_t current = Form.PixelsPerInch();
  RECT suggested{bounds.left, bounds.top, bounds.left + MulDiv(bounds.right - bounds.left, PPI, current),
                 bounds.top + MulDiv(bounds.bottom - bounds.top, PPI, current)};
  SendMessageW(Form.Handle(), WM_DPICHANGED, MAKEWPARAM(PPI, PPI), reinterpret_cast<LPARAM>(&suggested));
}

// The skin of the window's definition, found among its stored skins.
constexpr char kStoredSkin[] = "Orvale (internal)";

void SelectSkin(TForm1& Form, const char* Skin) {
  TsSkinManager& manager = *Form.sSkinManager1;
  if (Skin) manager.SetSkinDirectory(kSkinsDir);
  manager.SetSkinName(Skin ? Skin : kStoredSkin);
}

struct TacChangeCase {
  std::string Name;
  TacStart From;
  TacStart To;
  // Brings a window started in From to To.
  std::function<void(TForm1& Form)> Change;
};

void PrintTo(const TacChangeCase& Case, std::ostream* Out) { *Out << Case.Name; }

class RuntimeChange : public testing::TestWithParam<TacChangeCase> {
 protected:
  void SetUp() override { RecordLayeredImages(true); }
  void TearDown() override { RecordLayeredImages(false); }
};

TEST_P(RuntimeChange, LeavesTheWindowAsAFreshStartInTheNewState) {
  const TacChangeCase& change = GetParam();
  TacImages fresh;
  {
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

const TacSkinRow kSkins[] = {{"Orvale", nullptr}, {"Nocturne", "Nocturne.asz"}, {"HighContrast", "HighContrast.asz"}};

std::vector<TacChangeCase> Cases() {
  std::vector<TacChangeCase> cases;
  for (const int32_t ppi : {96, 120, 144, 192, 240, 288}) {
    const std::string at = std::to_string(ppi);
    for (const TacSkinRow& skin : kSkins) {
      const char* file = skin.File;
      if (file) {
        cases.push_back({"OrvaleThen" + std::string(skin.Name) + at, {nullptr, ppi}, {file, ppi},
                         [file](TForm1& form) { SelectSkin(form, file); }});
        cases.push_back({std::string(skin.Name) + "ThenBack" + at, {file, ppi}, {nullptr, ppi},
                         [](TForm1& form) { SelectSkin(form, nullptr); }});
      }
      cases.push_back({"Hue30Then0" + std::string(skin.Name) + at, {file, ppi}, {file, ppi}, [](TForm1& form) {
                         form.sSkinManager1->SetHueOffset(30);
                         form.sSkinManager1->SetHueOffset(0);
                       }});
    }
  }
  for (const TacSkinRow& skin : kSkins) {
    cases.push_back({"From96To144AndBack" + std::string(skin.Name), {skin.File, 96}, {skin.File, 96}, [](TForm1& form) {
                       MoveToResolution(form, 144);
                       MoveToResolution(form, 96);
                     }});
    cases.push_back({"From120To192" + std::string(skin.Name), {skin.File, 120}, {skin.File, 192},
                     [](TForm1& form) { MoveToResolution(form, 192); }});
    cases.push_back({"From192To288To240" + std::string(skin.Name), {skin.File, 192}, {skin.File, 240},
                     [](TForm1& form) {
                       MoveToResolution(form, 288);
                       MoveToResolution(form, 240);
                     }});
    cases.push_back({"ScaleModeSm150" + std::string(skin.Name), {skin.File, 96}, {skin.File, 96, sm150},
                     [](TForm1& form) { form.sSkinManager1->Options().SetScaleMode(sm150); }});
    cases.push_back({"ScaleModeSm200ThenBack" + std::string(skin.Name), {skin.File, 96, sm200}, {skin.File, 96},
                     [](TForm1& form) { form.sSkinManager1->Options().SetScaleMode(smVCL); }});
    cases.push_back({"CustomPPI120Then168" + std::string(skin.Name), {skin.File, 96, smCustomPPI, 120},
                     {skin.File, 96, smCustomPPI, 168},
                     [](TForm1& form) { form.sSkinManager1->Options().SetPixelsPerInch(168); }});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, RuntimeChange, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TacChangeCase>& c) { return c.param.Name; });

}  // namespace
