/*
 * Starts the main window in a chosen skin, colouring, scale mode and resolution, and captures its
 * images into a map keyed by name. The images come from the border window, the frame bitmap, three
 * control caches, the system's print of the client area and the framework's paint of it.
 * ExpectSameImages looks up each expected name in the actual map with at(), so both maps should
 * come from Capture. Capture settles the message queue first, so its images reflect every pending
 * change.
 */
#include "MainWindowStates.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>

#include "PngWrite.h"
#include "WindowSnapshot.h"
#include "forms/SkinProvider.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "messages/SkinCommand.h"

// The drive prefix is joined to the skins folder that the build gives as SKINS_DIR.
const std::string kSkinsDir = std::string("Z:") + SKINS_DIR;
const char kStoredSkin[] = "Orvale (internal)";

namespace {

// Copies pixel by pixel, so later repaints of the source do not alter the copy.
std::unique_ptr<TacWorkBitmap> CopyOf(const TacWorkBitmap& Image) {
  auto copy = NewWorkBitmap(Image.Width(), Image.Height());
  for (int32_t y = 0; y < Image.Height(); ++y)
    for (int32_t x = 0; x < Image.Width(); ++x) copy->SetPixel(x, y, Image.Pixel(x, y));
  return copy;
}

// Reads four bytes per pixel in blue, green, red order and sets alpha to 255. A row whose ScanLine
// is null keeps the new bitmap's initial pixels.
std::unique_ptr<TacWorkBitmap> ImageOf(TBitmap& Bitmap) {
  auto image = NewWorkBitmap(Bitmap.Width(), Bitmap.Height());
  for (int32_t y = 0; y < Bitmap.Height(); ++y)
    if (const uint8_t* row = Bitmap.ScanLine(y))
      for (int32_t x = 0; x < Bitmap.Width(); ++x)
        image->SetPixel(x, y, MakePixel(row[x * 4 + 2], row[x * 4 + 1], row[x * 4], 255));
  return image;
}

// A control's image as its next paint shows it.
template <class T>
std::unique_ptr<TacWorkBitmap> CacheOf(T& Control) {
  // The cache is rebuilt only when the background changed or the cache is empty, so the copy
  // matches what the next paint would draw without forcing a redraw.
  if (Control.SkinData().BGChanged() || Control.SkinData().CacheBmp()->Empty()) Control.PrepareCache();
  return CopyOf(*Control.SkinData().CacheBmp());
}

}  // namespace

void Settle() {
  // Three passes, so messages posted while handling earlier ones are handled too.
  for (int i = 0; i < 3; ++i) Application().ProcessMessages();
}

TsSkinProvider& ProviderOf(TForm1& Form) {
  auto* provider = AskPointer<SK_GET_PROVIDER>(Form);
  // Fails loudly instead of returning a null reference.
  if (!provider) throw std::runtime_error("the main window has no skin provider");
  return *provider;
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
  // PW_CLIENTONLY limits the print to the client area, which matches the bitmap's size.
  PrintWindow(Form.Handle(), client.Canvas().Handle(), PW_CLIENTONLY);
  images["client"] = ImageOf(client);
  RECT window{};
  GetWindowRect(Form.Handle(), &window);
  POINT origin{0, 0};
  ClientToScreen(Form.Handle(), &origin);
  TBitmap painted(Form.ClientWidth(), Form.ClientHeight());
  // The offset is the window's top-left relative to the client origin, which is negative, so the
  // client area lands at the bitmap's origin.
  Form.PaintTo(painted.Canvas().Handle(), window.left - origin.x, window.top - origin.y);
  images["painted"] = ImageOf(painted);
  return images;
}

void ExpectSameImages(const TacImages& Expected, const TacImages& Actual, const std::string& Stem) {
  for (const auto& [name, expected] : Expected) {
    const TacWorkBitmap& actual = *Actual.at(name);
    // A size mismatch is reported and that image is skipped with no PNGs, because pixels cannot be
    // paired.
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
        // Matching pixels are faded toward white by channel / 4 + 191, so 0 becomes 191 and 255
        // becomes 254. Differing pixels are pure red.
        diff->SetPixel(x, y, same ? MakePixel(Red(faded) / 4 + 191, Green(faded) / 4 + 191, Blue(faded) / 4 + 191, 255)
                                  : MakePixel(255, 0, 0, 255));
      }
    // Files are written only when at least one pixel differs.
    if (differing == 0) continue;
    ADD_FAILURE() << Stem << " " << name << ": " << differing << " pixels differ";
    SaveBitmapAsPng(*expected, Stem + "-" + name + ".expected.png");
    SaveBitmapAsPng(actual, Stem + "-" + name + ".actual.png");
    SaveBitmapAsPng(*diff, Stem + "-" + name + ".diff.png");
  }
}

std::unique_ptr<TForm1> Start(const TacStart& State) {
  auto form = std::make_unique<TForm1>(nullptr);
  TsSkinManager& manager = *form->sSkinManager1;
  // With no skin file named, the directory and skin name from the definition are kept.
  if (State.Skin) {
    manager.SetSkinDirectory(kSkinsDir);
    manager.SetSkinName(State.Skin);
  }
  // Options and colouring are set before Show, so the first paint already uses them.
  manager.Options().SetPixelsPerInch(State.CustomPPI);
  manager.Options().SetScaleMode(State.Mode);
  manager.SetHueOffset(State.Hue);
  manager.SetSaturation(State.Saturation);
  form->Show();
  SetForegroundWindow(form->Handle());
  Settle();
  // Scaling starts from the definition's 96 PPI only when another resolution is asked for, and the
  // queue is settled again afterwards.
  if (State.PPI != 96) manager.UpdateScale(form.get(), 96, State.PPI);
  Settle();
  return form;
}

void SelectSkin(TForm1& Form, const char* Skin) {
  TsSkinManager& manager = *Form.sSkinManager1;
  if (Skin) manager.SetSkinDirectory(kSkinsDir);
  // Null selects kStoredSkin and leaves the skin directory unchanged.
  manager.SetSkinName(Skin ? Skin : kStoredSkin);
}

