/*
 * Shows a skinned form and composes pictures of it as the screen would: the image the skin
 * provider's border window hands to UpdateLayeredWindow, caught by a replaced procedure, is
 * blended over a gray backdrop with a margin, the form's printed client area goes on top, and each
 * skinned edit's cached frame goes over that. ShowForSnapshot must come first, since it turns
 * recording on, selects the skin, applies the PPI and marks the frame active. The caught image
 * lives in one function-local static that the hook writes and BorderWindowImage clears and
 * returns. SnapshotMainWindow drives one form through five looks by changing frame and button
 * state between ComposeWindow calls.
 */
#include "WindowSnapshot.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "app/Unit1.h"
#include "base/FileUtils.h"
#include "core/LayeredWindowApi.h"
#include "forms/SkinProvider.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "manager/SkinManager.h"
#include "messages/SkinCommand.h"

namespace {

// Backdrop on every side of the frame: a 300×200 frame image gives a 332×232 picture.
constexpr int32_t kMargin = 16;
// Fills the margin and is what the frame's translucent pixels, such as the shadow, are blended
// onto.
constexpr TacPixel kBackdrop = 0xFFC8C8C8u;

// Pixels outside the picture are dropped.
void PutInside(TacWorkBitmap& image, int32_t x, int32_t y, TacPixel pixel) {
  if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height()) image.SetPixel(x, y, pixel);
}

// A premultiplied pixel over an opaque one, as the desktop composes a layered window.
TacPixel Over(TacPixel top, TacPixel under) {
  // Premultiplied source plus the rest of the under pixel, rounded to nearest and clamped: with
  // alpha 128, top red 100 and under red 200, 100 + (200·127 + 127) / 255 gives 100 + 100 = 200.
  // The result is opaque.
  const uint32_t a = Alpha(top);
  const auto mix = [a](uint32_t t, uint32_t u) { return std::min<uint32_t>(255, t + (u * (255 - a) + 127) / 255); };
  return MakePixel(mix(Red(top), Red(under)), mix(Green(top), Green(under)), mix(Blue(top), Blue(under)), 255);
}

// The last image given to a layered window, as the system got it.
TacWorkBitmap& ShownImage() {
  // One image shared by the hook, which writes it, and BorderWindowImage, which clears and returns
  // it; it lasts for the process.
  static TacWorkBitmap image;
  return image;
}

BOOL WINAPI RecordLayeredImage(HWND window, HDC screen, POINT* at, SIZE* size, HDC source, POINT* from, COLORREF key,
                               BLENDFUNCTION* blend, DWORD flags) {
  // A failed read empties the image, so that an earlier picture is not taken for this call's; a
  // call without a size leaves the image as it was.
  if (size && !ReadLayeredSource(source, *size, ShownImage())) ShownImage().SetSize(0, 0);
  const TUpdateLayeredWindowProc system = SystemUpdateLayeredWindowProc();
  // Forwarded so the window still updates on screen; with no system procedure the call reports
  // success.
  return system ? system(window, screen, at, size, source, from, key, blend, flags) : TRUE;
}

// Each field's skinned frame as the screen shows it: a print draws the
// system's edge there instead.
void PasteFields(TacWorkBitmap& image, TWinControl& parent, TPoint origin) {
  // Walks the control tree, adding each control's Left and Top to the origin so nested fields land
  // at their place in the picture; an edit's own children are not visited.
  for (size_t i = 0; i < parent.ControlCount(); ++i) {
    TControl* control = parent.Controls(i);
    const TPoint at{origin.X + control->Left(), origin.Y + control->Top()};
    if (auto* edit = dynamic_cast<TsEdit*>(control)) {
      const TacWorkBitmap& field = *edit->SkinData().CacheBmp();
      for (int32_t y = 0; y < field.Height(); ++y)
        for (int32_t x = 0; x < field.Width(); ++x)
          PutInside(image, at.X + x, at.Y + y, WithAlpha(field.Pixel(x, y), 255));
    } else if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
      PasteFields(image, *windowed, at);
    }
  }
}

}  // namespace

void SelectSkin(TsSkinManager& manager, const std::string& skinPath) {
  // Made absolute so the parent and last component below name real folders.
  std::filesystem::path path = std::filesystem::absolute(ToPath(skinPath));
  // A folder given with a closing separator names the folder.
  if (!path.has_filename()) path = path.parent_path();
  // The manager keeps its skin when the name finds none, which would picture the wrong skin.
  if (!std::filesystem::exists(path)) throw std::runtime_error("there is no skin folder or file " + skinPath);
  // The parent becomes the directory and the last component the name: "C:/skins/Blue/" loses its
  // separator above, then gives directory "C:/skins" and name "Blue".
  manager.SetSkinDirectory(FromPath(path.parent_path()));
  manager.SetSkinName(FromPath(path.filename()));
  if (!manager.Active()) throw std::runtime_error("the skin " + skinPath + " could not be selected");
}

void RecordLayeredImages(bool on) { SetUpdateLayeredWindowProc(on ? RecordLayeredImage : nullptr); }

const TacWorkBitmap& BorderWindowImage(TsSkinProvider& provider) {
  // Cleared first so that an empty result means the redraw gave no image, not that an older one
  // was left.
  ShownImage().SetSize(0, 0);
  provider.Frame().UpdateBorderWindow(true);
  return ShownImage();
}

TacWindowPicture ComposeWindow(const char* look, TCustomForm& form, TsSkinProvider& provider) {
  // Drops the cached frame so it is drawn from the current active state and button state.
  provider.SkinData().MarkCacheDirty();
  const TacWorkBitmap& frame = BorderWindowImage(provider);
  if (frame.Empty()) throw std::runtime_error("the window's border window showed no image");
  TacWindowPicture picture{look, NewWorkBitmap(frame.Width() + 2 * kMargin, frame.Height() + 2 * kMargin), {}, {}};
  TacWorkBitmap& image = *picture.Image;
  image.Fill(kBackdrop);
  for (int32_t y = 0; y < frame.Height(); ++y)
    for (int32_t x = 0; x < frame.Width(); ++x)
      PutInside(image, x + kMargin, y + kMargin, Over(frame.Pixel(x, y), kBackdrop));
  TBitmap client(form.ClientWidth(), form.ClientHeight());
  RECT window{};
  GetWindowRect(form.Handle(), &window);
  POINT origin{0, 0};
  ClientToScreen(form.Handle(), &origin);
  // The offset is the window's corner less the client's, so the frame's borders and title are
  // painted outside the bitmap and the client lands at 0,0: a left border of 8 and a title of 31
  // give -8, -31.
  form.PaintTo(client.Canvas().Handle(), window.left - origin.x, window.top - origin.y);
  // Each metric asks the system; they are read once.
  const int32_t offsetX = kMargin + provider.Frame().Model.OffsetX(), offsetY = kMargin + provider.Frame().Model.OffsetY();
  const TRect shadow = provider.Frame().Model.ShadowSize();
  picture.Frame = {kMargin + shadow.Left, kMargin + shadow.Top, kMargin + frame.Width() - shadow.Right,
                   kMargin + frame.Height() - shadow.Bottom};
  // The client is placed by the frame model's offsets, not by the print, so it sits where the
  // border window image leaves room for it.
  picture.Client = Bounds(offsetX, offsetY, client.Width(), client.Height());
  for (int32_t y = 0; y < client.Height(); ++y) {
    const uint8_t* row = client.ScanLine(y);
    // Rows without a scan line are skipped rather than read; the rest are read as four bytes per
    // pixel in blue, green, red order.
    if (!row) continue;
    for (int32_t x = 0; x < client.Width(); ++x)
      PutInside(image, x + offsetX, y + offsetY, MakePixel(row[x * 4 + 2], row[x * 4 + 1], row[x * 4], 255));
  }
  // Pasted last so each skinned field's frame covers what the print drew there.
  PasteFields(image, form, {offsetX, offsetY});
  return picture;
}

TsSkinProvider& ShowForSnapshot(TCustomForm& form, TsSkinManager& manager, int32_t ppi, const std::string& skinPath) {
  // Turned on before the form shows, so its first border images are caught.
  RecordLayeredImages(true);
  if (!skinPath.empty()) SelectSkin(manager, skinPath);
  form.Show();
  SetForegroundWindow(form.Handle());
  // The show and activation are handled before anything is read.
  Application().ProcessMessages();
  // Scaled from 96 only when asked for another resolution; the messages are then handled so the
  // new scale is laid out.
  if (ppi != 96) {
    manager.UpdateScale(&form, 96, ppi);
    SendSkinCommandToControl(&form, SK_PPI_CHANGED, ppi);
    Application().ProcessMessages();
  }
  TsSkinProvider* provider = AskPointer<SK_GET_PROVIDER>(form);
  if (!provider) throw std::runtime_error("the window has no skin provider");
  // Forced active, whatever the foreground state turned out to be.
  provider->Frame().State.FormActive = 1;
  return *provider;
}

namespace {

void Repaint(TsButton& button) {
  // Marked dirty and drawn again at once, so the next ComposeWindow sees the new state.
  button.SkinData().MarkCacheDirty();
  button.PrepareCache();
}


}  // namespace

std::vector<TacWindowPicture> SnapshotMainWindow(int32_t ppi, const std::string& skinPath) {
  TForm1 form(nullptr);
  TsSkinProvider& provider = ShowForSnapshot(form, *form.sSkinManager1, ppi, skinPath);
  TsButton& button = *form.sButton1;
  std::vector<TacWindowPicture> pictures;
  pictures.push_back(ComposeWindow("active", form, provider));
  // Each state is undone before the next is set: inactive back to active, hover cleared before
  // pressing, pressing cleared before disabling; disabled comes last and is left so.
  provider.Frame().State.FormActive = 0;
  pictures.push_back(ComposeWindow("inactive", form, provider));
  provider.Frame().State.FormActive = 1;
  button.SkinData().SetMouseAbove(true);
  Repaint(button);
  pictures.push_back(ComposeWindow("button-hot", form, provider));
  button.SkinData().SetMouseAbove(false);
  button.SetDown(true);
  Repaint(button);
  pictures.push_back(ComposeWindow("button-pressed", form, provider));
  button.SetDown(false);
  button.SetEnabled(false);
  Repaint(button);
  pictures.push_back(ComposeWindow("button-disabled", form, provider));
  return pictures;
}
