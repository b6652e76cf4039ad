/*
 * Tests the layered glow and ripple effects against real windows. The fixture loads a stored skin
 * once per suite and builds a form with a panel bound to the skin's EDIT section. It also swaps
 * the layered-window update routine for a recorder that logs each call's window, size and constant
 * alpha before forwarding it. Each test shows an effect, then checks the window's styles, its
 * place around the owner, the recorded updates and the alpha of painted pixels. TearDown clears
 * the effects and puts the saved routine back.
 */
#include <gtest/gtest.h>

#include "core/CommonData.h"
#include "core/LayeredEffects.h"
#include "core/LayeredWindowApi.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "loader/OpenedSkin.h"

namespace {

// One recorded call of the layered-window update: the target window, the size passed and the
// blend's constant alpha.
struct LayeredUpdate {
  HWND Window;
  SIZE Size;
  uint8_t Alpha;
};
std::vector<LayeredUpdate> updates;
TUpdateLayeredWindowProc systemUpdate = nullptr;

// Logs the call, then forwards it unchanged to systemUpdate so the window really gets its image;
// systemUpdate must be set before this is installed, as SetUp does.
BOOL WINAPI RecordUpdate(HWND window, HDC screen, POINT* position, SIZE* size, HDC source, POINT* from, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
  updates.push_back({window, *size, blend->SourceConstantAlpha});
  return systemUpdate(window, screen, position, size, source, from, key, blend, flags);
}

// The stored skin at 96 PPI and a form holding an edit-like panel bound to
// the skin's "EDIT" section, whose glow image is 7 pixels wide on each side.
class LayeredEffects : public testing::Test {
 protected:
  // Runs once for the whole suite: the skin is opened at 96 PPI and skin points into the opened
  // skin, so skin stays valid only until TearDownTestSuite resets opened.
  static void SetUpTestSuite() {
    stored.push_back(std::make_unique<TsStoredSkin>());
    stored[0]->Name = "Orvale (internal)";
    stored[0]->PackedData.LoadFromFile(std::string(ORVALE_ROOT) + "/Orvale.asz");
    opened = TacOpenedSkin::FromStored(stored, stored[0]->Name, 96);
    skin = &opened->Data();
  }
  static void TearDownTestSuite() {
    opened.reset();
    stored.clear();
  }

  // updates is cleared and systemUpdate set to the routine saved at construction before the
  // recorder is installed, so each test sees only its own calls. The form's handle is created
  // before the data is bound, so the owner has a window whose screen rectangle can be read.
  void SetUp() override {
    updates.clear();
    systemUpdate = original;
    SetUpdateLayeredWindowProc(RecordUpdate);
    form.SetBounds(100, 100, 300, 200);
    owner = new TPanel(&form);
    owner->SetParent(&form);
    owner->SetBounds(40, 50, 120, 24);
    form.HandleNeeded();
    data.SetCommonSkinData(skin);
    data.SetSkinIndex(skin->GetSkinIndex("EDIT"));
    data.SetOwnerControl(owner);
  }
  // Effects are cleared first, then the saved update routine is restored for the next test.
  void TearDown() override {
    ClearEffects(false);
    SetUpdateLayeredWindowProc(original);
  }

  TRect OwnerScreenRect() {
    RECT r{};
    GetWindowRect(owner->Handle(), &r);
    return {r.left, r.top, r.right, r.bottom};
  }
  // Shows the EDIT glow around the owner's screen rectangle with alpha 200; margin is how far the
  // glow image's margins are pulled in toward the owner.
  int32_t ShowEditGlow(int32_t margin = 2) {
    return ShowGlow(OwnerScreenRect(), "", "GLOW", &data, form.Handle(), 200, margin);
  }
  // Looks up an effect by identifier and treats it as a glow; callers must pass the identifier of
  // a glow that is still shown.
  TacGlowEffect& Glow(int32_t id) { return *dynamic_cast<TacGlowEffect*>(EffectOf(id)); }

  static inline TsStoredSkins stored;
  static inline std::unique_ptr<TacOpenedSkin> opened;
  static inline TacSkinData* skin = nullptr;
  // Captured when the test object is built, before SetUp installs the recorder, so it holds the
  // routine in effect beforehand.
  const TUpdateLayeredWindowProc original = UpdateLayeredWindowProc();
  TForm form{nullptr};
  TPanel* owner = nullptr;
  TsCommonData data;
};

TEST_F(LayeredEffects, GlowSurroundsTheOwnerInAClickThroughLayeredWindow) {
  const int32_t id = ShowEditGlow();
  ASSERT_GE(id, 0);
  TacGlowEffect& glow = Glow(id);
  const HWND window = glow.Wnd->Handle();
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_LAYERED);
  EXPECT_TRUE(exStyle & WS_EX_TRANSPARENT);
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  EXPECT_TRUE(IsWindowVisible(window));

  // The element's 7-pixel margins, pulled in by 2, lie outside the owner.
  const TRect owned = OwnerScreenRect();
  RECT r{};
  GetWindowRect(window, &r);
  // The 7-pixel margins minus the margin of 2 leave 5 pixels on each side, so the window is the
  // owner's rectangle grown by 5 all round, 10 wider in total, as the recorded size checks.
  EXPECT_EQ(TRect(r.left, r.top, r.right, r.bottom), TRect(owned.Left - 5, owned.Top - 5, owned.Right + 5, owned.Bottom + 5));
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].Window, window);
  EXPECT_EQ(updates[0].Size.cx, owned.Width() + 10);
  EXPECT_EQ(updates[0].Alpha, 200);

  // The glow lies in the band around the owner; its far corners stay clear.
  const TacWorkBitmap& image = *glow.AlphaBmp;
  // Row 4 at mid width lies in the top band above the owner; pixel 0,0 is the window's far corner.
  EXPECT_GT(Alpha(image.Pixel(image.Width() / 2, 4)), 0);
  EXPECT_EQ(Alpha(image.Pixel(0, 0)), 0);
}

TEST_F(LayeredEffects, HidingFreesTheWindowAndTheIdentifier) {
  int32_t id = ShowEditGlow();
  ASSERT_GE(id, 0);
  data.SetGlowID(id);
  const HWND window = Glow(id).Wnd->Handle();
  // HideGlow takes the identifier by reference and resets it to -1, and the owner's stored GlowID
  // is reset as well; hiding -1 again leaves it at -1.
  HideGlow(id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(data.GlowID(), -1);
  EXPECT_FALSE(IsWindow(window));

  int32_t none = -1;
  HideGlow(none);
  EXPECT_EQ(none, -1);
}

TEST_F(LayeredEffects, NothingIsShownWhenItCannotOrNeedNot) {
  // No glow image and no outer effect on hover.
  data.SetSkinIndex(skin->GetSkinIndex("BUTTON"));
  // BUTTON has no glow image, so nothing is shown; then no common data, held mouse capture and no
  // update routine at all must each give -1 as well.
  EXPECT_EQ(ShowEditGlow(), -1);
  data.SetSkinIndex(skin->GetSkinIndex("EDIT"));

  EXPECT_EQ(ShowGlow(OwnerScreenRect(), "", "GLOW", nullptr, form.Handle(), 255, 0), -1);

  SetCapture(form.Handle());
  EXPECT_EQ(ShowEditGlow(), -1);
  ReleaseCapture();

  SetUpdateLayeredWindowProc(nullptr);
  EXPECT_EQ(ShowEditGlow(), -1);
  // With no update routine set, no update is ever recorded.
  EXPECT_TRUE(updates.empty());
}

TEST_F(LayeredEffects, ASiblingAboveTheOwnerIsNotCovered) {
  auto* sibling = new TPanel(&form);
  sibling->SetParent(&form);
  sibling->SetBounds(150, 40, 60, 30);  // over the owner's right end
  form.HandleNeeded();
  // Brings the sibling to the top of the z-order so it lies above the owner where the two overlap.
  SetWindowPos(sibling->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  const int32_t id = ShowEditGlow();
  ASSERT_GE(id, 0);
  const TacWorkBitmap& image = *Glow(id).AlphaBmp;
  RECT window{}, covered{};
  GetWindowRect(Glow(id).Wnd->Handle(), &window);
  GetWindowRect(sibling->Handle(), &covered);
  // The glow band above the owner, once left of the sibling and once under it.
  const int32_t y = 3;
  // Ten pixels left of the sibling's left edge the band is painted; five pixels inside the sibling
  // it is left clear.
  EXPECT_GT(Alpha(image.Pixel(covered.left - window.left - 10, y)), 0);
  EXPECT_EQ(Alpha(image.Pixel(covered.left - window.left + 5, y)), 0);
}

TEST_F(LayeredEffects, ClearingForgetsTheOwnersIdentifiers) {
  data.SetGlowID(ShowEditGlow());
  ASSERT_GE(data.GlowID(), 0);
  ClearEffects(false);
  EXPECT_EQ(data.GlowID(), -1);
  EXPECT_EQ(EffectOf(0), nullptr);
}

TEST_F(LayeredEffects, ARippleGrowsThenShrinksBackAndGoesAway) {
  TacRippleParams params;
  params.Center = {200, 200};
  params.RadiusStart = 4;
  params.RadiusFinish = 30;
  params.AlphaFinish = 180;
  params.Color = 0x3366CC;
  const int32_t id = ShowRipple(params, &data);
  ASSERT_GE(id, 0);
  auto* ripple = dynamic_cast<TacCircleEffect*>(EffectOf(id));
  ASSERT_NE(ripple, nullptr);
  const HWND window = ripple->Wnd->Handle();
  double largest = ripple->RealRadius;
  // Drives the ripple's timer by hand, up to 200 ticks, dispatching any messages it posts, until
  // the effect is removed; the largest radius seen must pass 28 of the finish radius of 30, and
  // the window must be gone at the end.
  for (int tick = 0; tick < 200 && EffectOf(id); ++tick) {
    SendMessageW(window, WM_TIMER, 1, 0);
    MSG msg;
    while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (EffectOf(id)) largest = std::max(largest, ripple->RealRadius);
  }
  EXPECT_GT(largest, 28);
  EXPECT_EQ(EffectOf(id), nullptr);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
