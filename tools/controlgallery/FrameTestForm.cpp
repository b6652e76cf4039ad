/*
 * Builds the frame test form from its stored definition and gives the first title button a pin
 * glyph that it draws itself. Both that button and an added window-menu command toggle the form
 * between the topmost band and the normal one, through the same handler. The constructor registers
 * the skin manager and skinned form classes before reading the resource, so that the definition's
 * components can be created. It then fetches the provider and manager by name and throws if
 * either, or the title button, is absent.
 */
#include "FrameTestForm.h"

#include <cstdint>

#include "base/Exception.h"
#include "forms/SkinnedForms.h"
#include "framework/DefinitionReader.h"

namespace {

// The window-menu command the form adds; outside the system's own range.
constexpr UINT kKeepOnTopCommand = 0x110;

// A white pin on fuchsia, the key colour that the bottom-left pixel names.
void DrawPinGlyph(TBitmap& Glyph) {
  // The glyph is 4 bytes a pixel. Bytes 0 and 2 are 255 everywhere, and byte 1 is 255 only on the
  // pin, which makes the pin white on the key colour.
  constexpr int kSize = 12;
  Glyph.SetSize(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    uint8_t* row = Glyph.ScanLine(y);
    for (int x = 0; x < kSize; ++x) {
      // The pin is built from three rectangles: a head 6 wide, a bar 10 wide across row 6, and a
      // needle 2 wide below it.
      const bool head = y >= 1 && y <= 5 && x >= 3 && x <= 8;
      const bool bar = y == 6 && x >= 1 && x <= 10;
      const bool needle = y >= 7 && y <= 10 && x >= 5 && x <= 6;
      const bool pin = head || bar || needle;
      row[x * 4] = 255;
      row[x * 4 + 1] = pin ? 255 : 0;
      row[x * 4 + 2] = 255;
    }
  }
}

}  // namespace

const TClassInfo& TFrameTestForm::StaticClassInfo() {
  static const TClassInfo info("TFrameTestForm", &TForm::StaticClassInfo(), nullptr, nullptr);
  return info;
}

TFrameTestForm::TFrameTestForm(TComponent* owner) : TForm(owner) {
  RegisterClass(TsSkinManager::StaticClassInfo());
  RegisterSkinnedForms();
  ReadComponentResource(*this, L"TFRAMETESTFORM");
  sSkinProvider1 = dynamic_cast<TsSkinProvider*>(FindComponent("sSkinProvider1"));
  sSkinManager1 = dynamic_cast<TsSkinManager*>(FindComponent("sSkinManager1"));
  if (!sSkinProvider1 || !sSkinManager1 || sSkinProvider1->TitleButtons().Count() == 0)
    throw Exception("The stored definition of TFrameTestForm lacks its provider, manager or title button");
  TsTitleButton& pin = sSkinProvider1->TitleButtons().Button(0);
  DrawPinGlyph(pin.Glyph);
  pin.OnMouseUp = [this](TObject* sender) { PinClick(sender); };
  // The system menu belongs to a real window, so the handle is created before the command is
  // appended.
  HandleNeeded();
  AppendMenuW(GetSystemMenu(Handle(), FALSE), MF_STRING, kKeepOnTopCommand, L"&Keep on top");
}

void TFrameTestForm::WndProc(TMessage& message) {
  // The system uses the low four bits of a WM_SYSCOMMAND's wParam, so they are masked off before
  // comparing.
  if (message.Msg == WM_SYSCOMMAND && (message.WParam & 0xFFF0) == kKeepOnTopCommand) {
    PinClick(this);
    message.Result = 0;
    return;
  }
  TForm::WndProc(message);
}

void TFrameTestForm::PinClick(TObject*) {
  // Reads the current band from the extended style and moves the form to the other one, keeping
  // its position, size and activation.
  const bool topmost = (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  SetWindowPos(Handle(), topmost ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
