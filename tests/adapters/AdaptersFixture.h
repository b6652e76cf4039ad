/*
 * Each test gets a new SystemDialog at (10,10), 400 by 300, on top of FormsFixture's setup. Child
 * makes visible child controls in it or in a given parent, AdapterOf asks the adapter registry
 * singleton for a window's adapter, and Printed reads a window's client back through
 * WM_PRINTCLIENT. TearDown expects the registry to be empty once the windows are gone.
 */
#pragma once
// A skinned system dialog with standard controls made in it, and the pixels a
// control prints through its own window procedure.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "../forms/FormsFixture.h"
#include "adapters/StdAdapter.h"
#include "adapters/StdAdapters.h"
#include "graphics/WorkBitmap.h"
#include "graphics/WorkBitmapDib.h"

class AdaptersFixture : public FormsFixture {
 protected:
  void SetUp() override {
    FormsFixture::SetUp();
    dialog = std::make_unique<SystemDialog>();
    SetWindowPos(dialog->Window, nullptr, 10, 10, 400, 300, SWP_NOZORDER);
  }
  void TearDown() override {
    // The dialog and the forms go first, so their controls' adapters can leave with their windows;
    // the emptiness check below relies on that.
    dialog.reset();
    forms.clear();
    EXPECT_TRUE(TacStdAdapters::Instance().Adapters().empty());
    FormsFixture::TearDown();
  }

  HWND Child(const wchar_t* ClassName, const wchar_t* Text, DWORD Style, int X = 10, int Y = 10, int W = 120,
             int H = 30, HWND Parent = nullptr) {
    return CreateWindowExW(0, ClassName, Text, WS_CHILD | WS_VISIBLE | Style, X, Y, W, H,
                           Parent ? Parent : dialog->Window, nullptr, nullptr, nullptr);
  }

  static TacStdAdapter* AdapterOf(HWND Window) { return TacStdAdapters::Instance().AdapterOf(Window); }

  // The client as the window prints it (WM_PRINTCLIENT), opaque pixels.
  static std::vector<uint32_t> Printed(HWND Window) {
    RECT client{};
    GetClientRect(Window, &client);
    TacWorkBitmap image(client.right, client.bottom);
    SendMessageW(Window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(WorkBitmapDC(image)), PRF_CLIENT | PRF_ERASEBKGND);
    // GdiFlush makes the batched drawing reach the bitmap before its pixels are read.
    GdiFlush();
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < image.Height(); ++y)
      for (int32_t x = 0; x < image.Width(); ++x) pixels.push_back(image.Pixel(x, y) & 0xFFFFFF);
    return pixels;
  }

  std::unique_ptr<SystemDialog> dialog;
};
