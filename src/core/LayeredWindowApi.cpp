// UpdateLayeredWindow looked up in user32 at run time, behind a seam that tests replace to take
// layered windows away or to read what was shown.
#include "core/LayeredWindowApi.h"

#include "graphics/WorkBitmap.h"

namespace {

// Looks the function up in the already loaded user32. It is null when the module or the export is
// absent.
TUpdateLayeredWindowProc LoadSystemProc() {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  return reinterpret_cast<TUpdateLayeredWindowProc>(
      reinterpret_cast<void*>(GetProcAddress(user32, "UpdateLayeredWindow")));
}

// Loaded once on first use. SetUpdateLayeredWindowProc overwrites it; null makes
// LayeredWindowsAvailable false.
TUpdateLayeredWindowProc& CurrentProc() {
  static TUpdateLayeredWindowProc proc = LoadSystemProc();
  return proc;
}

}  // namespace

TUpdateLayeredWindowProc UpdateLayeredWindowProc() { return CurrentProc(); }

bool LayeredWindowsAvailable() { return CurrentProc() != nullptr; }

void SetUpdateLayeredWindowProc(TUpdateLayeredWindowProc Proc) { CurrentProc() = Proc; }

// Cached apart from CurrentProc, so the system function stays reachable after the seam is
// replaced.
TUpdateLayeredWindowProc SystemUpdateLayeredWindowProc() {
  static const TUpdateLayeredWindowProc proc = LoadSystemProc();
  return proc;
}

// Copies the bitmap selected into Source into Image as 32-bit top-down rows (hence the negative
// height). On failure Image is left empty.
bool ReadLayeredSource(HDC Source, SIZE Size, TacWorkBitmap& Image) {
  const auto bitmap = static_cast<HBITMAP>(GetCurrentObject(Source, OBJ_BITMAP));
  if (!bitmap || Size.cx <= 0 || Size.cy <= 0) return false;
  Image.SetSize(Size.cx, Size.cy);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), Size.cx, -Size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  if (GetDIBits(Source, bitmap, 0, static_cast<UINT>(Size.cy), Image.ScanLine(0), &info, DIB_RGB_COLORS)) return true;
  Image.SetSize(0, 0);
  return false;
}
