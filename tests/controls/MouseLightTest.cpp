// The mouse light of a hot button: a spot of the section's light colour at
// the pointer, which follows it, and which goes when the pointer leaves or
// the skin changes.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedPanel.h"
#include "core/MouseLight.h"
#include "framework/MessageParams.h"
#include "graphics/BlockCopy.h"

namespace {

// Blue is the low byte; RedGreen is the green and red bytes above it, so 0 means no red or green
// at all.
uint32_t Blue(TacPixel Pixel) { return Pixel & 0xFF; }
uint32_t RedGreen(TacPixel Pixel) { return (Pixel >> 8) & 0xFFFF; }

class MouseLightTest : public ControlsFixture {
 protected:
  // Lighting is among the manager's button events and the button's section has a light colour;
  // only the light is among the button's own animated events.
  void SetUp() override {
    ControlsFixture::SetUp();
    manager->AnimEffects().Buttons.Events.Include(TacBtnEvent::beLighting);
    panel = Place<TsPanel>(form.get(), {0, 0, 300, 100});
    button = Place<TsButton>(panel, {10, 10, 250, 50});
    button->SkinData().SetSkinSection(kLit);
    // The light animates, entering and leaving do not: no fades in between.
    button->SetAnimatEvents({TacAnimatEvent::aeLighting});
    form->Show();
    Pump();
  }

  // Dispatches only what is already queued, without translating keys.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // MousePointParam packs the client point as a mouse message carries it.
  void MoveTo(POINT Point) { button->Perform(WM_MOUSEMOVE, 0, MousePointParam(Point)); }
  void EnterAt(POINT Point) {
    button->Perform(CM_MOUSEENTER, 0, 0);
    MoveTo(Point);
  }
  TsCtrlSkinData& Data() { return button->SkinData(); }
  TacPixel CachePixel(int32_t X, int32_t Y) { return Data().CacheBmp()->Pixel(X, Y); }

  TsPanel* panel = nullptr;
  TsButton* button = nullptr;
};

TEST_F(MouseLightTest, TheSpotOfTheLightColourFollowsThePointer) {
  EnterAt({30, 20});
  ASSERT_TRUE(Data().DoLighting());
  // The button spans 240 by 40, so half is 120 by 20: the pointer at 30,20 gives a light position
  // of -90,0.
  EXPECT_EQ(Data().LightPos(), (TPoint{30 - 120, 20 - 20})) << "the pointer minus half the button";
  const TacPixel centre = CachePixel(30, 20);
  EXPECT_GT(Blue(centre), 100u);
  EXPECT_EQ(RedGreen(centre), 0u) << "the section's blue light on its black face";
  EXPECT_LT(Blue(CachePixel(45, 20)), Blue(centre)) << "the spot fades toward its edge";
  EXPECT_EQ(CachePixel(200, 20) & 0xFFFFFF, 0u) << "far from the pointer the face is unlit";

  // After the move, the pixel under the pointer equals the old centre exactly, and the old place
  // is black again.
  MoveTo({200, 20});
  EXPECT_EQ(CachePixel(200, 20), centre);
  EXPECT_EQ(CachePixel(30, 20) & 0xFFFFFF, 0u) << "the old spot is gone";
}

// Moving the light in the cache gives what painting the button afresh with
// the light there gives.
TEST_F(MouseLightTest, AMovedLightLooksLikeAFreshlyPaintedOne) {
  EnterAt({30, 20});
  MoveTo({180, 33});
  ASSERT_FALSE(Data().BGChanged()) << "the move was not made by painting again";
  const TacWorkBitmap& cache = *Data().CacheBmp();
  // The moved image is kept aside before the cache is marked dirty and painted again with the
  // light at the pointer; the two must match pixel for pixel.
  auto moved = NewWorkBitmap(cache);
  CopyPixels(*moved, {0, 0}, cache, cache.BoundsRect());

  Data().MarkCacheDirty();
  ASSERT_TRUE(button->PrepareCache());
  int32_t differing = 0;
  for (int32_t y = 0; y < cache.Height(); ++y)
    for (int32_t x = 0; x < cache.Width(); ++x) differing += cache.Pixel(x, y) != moved->Pixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(Blue(cache.Pixel(180, 33)), 100u);
}

struct GateCase {
  const char* Name;
  void (*Arrange)(TsSkinManager& Manager, TsButton& Button);
};

class MouseLightGate : public MouseLightTest, public testing::WithParamInterface<GateCase> {};

// Each case arranges one reason for no light, then enters. If entering changed the background, the
// cache is painted first. With no light, the face under the pointer must match a far point.
TEST_P(MouseLightGate, NoLightShows) {
  GetParam().Arrange(*manager, *button);
  EnterAt({30, 20});
  if (Data().BGChanged()) {
    ASSERT_TRUE(button->PrepareCache());
  }
  EXPECT_FALSE(Data().DoLighting());
  EXPECT_FALSE(Data().HotCache());
  // The face comparison is made only for the lit section, whose unlit face is uniform black.
  if (button->SkinData().SkinSection() == kLit) {
    EXPECT_EQ(CachePixel(30, 20), CachePixel(200, 20)) << "the face is lit under the pointer";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseLightGate,
    testing::Values(
        GateCase{"LightingNotAmongTheManagersEvents",
                 [](TsSkinManager& m, TsButton& b) {
                   m.AnimEffects().Buttons.Events.Exclude(TacBtnEvent::beLighting);
                   // Lighting is taken out of the manager's events, and the button defers to them
                   // with aeGlobalDef.
                   b.SetAnimatEvents({TacAnimatEvent::aeGlobalDef});
                 }},
        GateCase{"LightingNotAmongTheButtonsEvents",
                 [](TsSkinManager&, TsButton& b) { b.SetAnimatEvents({TacAnimatEvent::aeMouseEnter}); }},
        GateCase{"AnimationsOff", [](TsSkinManager& m, TsButton&) { m.Effects().AllowAnimation = false; }},
        GateCase{"ASectionWithoutLightColour",
                 [](TsSkinManager&, TsButton& b) { b.SkinData().SetSkinSection(kFourStates); }},
        GateCase{"DisabledButton", [](TsSkinManager&, TsButton& b) { b.SetEnabled(false); }}),
    [](const testing::TestParamInfo<GateCase>& param) { return param.param.Name; });

// The framework reports the entering while it handles the move.
TEST_F(MouseLightTest, TheFirstMoveOverTheButtonLightsIt) {
  // Sent through the window's procedure rather than Perform, so the framework's own move handling
  // runs.
  SendMessageW(button->Handle(), WM_MOUSEMOVE, 0, MousePointParam({30, 20}));
  ASSERT_TRUE(Data().MouseAbove());
  EXPECT_TRUE(Data().DoLighting());
  EXPECT_GT(Blue(CachePixel(30, 20)), 100u);
}

// Entering changes the state before the pointer's first move: the new image
// already has the light where the pointer is.
TEST_F(MouseLightTest, AStateChangeUnderThePointerLightsTheNewImage) {
  // The pointer rests at 60,25 before entering, so the light is placed at 60 - 120, 25 - 20 =
  // -60,5 without any move message.
  const POINT screen = button->ClientToScreen({60, 25});
  ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
  button->Perform(CM_MOUSEENTER, 0, 0);
  ASSERT_TRUE(Data().MouseAbove());
  EXPECT_TRUE(Data().DoLighting());
  EXPECT_EQ(Data().LightPos(), (TPoint{60 - 120, 25 - 20}));
  if (Data().BGChanged()) {
    ASSERT_TRUE(button->PrepareCache());
  }
  EXPECT_GT(Blue(CachePixel(60, 25)), 100u);
  EXPECT_EQ(CachePixel(200, 20) & 0xFFFFFF, 0u);
}

struct ClearCase {
  const char* Name;
  void (*Act)(TsButton& Button, TsSkinManager& Manager);
};

class MouseLightCleared : public MouseLightTest, public testing::WithParamInterface<ClearCase> {};

// After the action and a pump, the light, its hot cache and its mask are gone and the position is
// back to 0,0. Without a skin, no cache is checked. Otherwise it is painted again if needed, and
// the face under the old pointer must match a far point.
TEST_P(MouseLightCleared, TheLightAndItsImagesGo) {
  EnterAt({30, 20});
  ASSERT_TRUE(Data().DoLighting() && Data().HotCache() && Data().LightMask());
  GetParam().Act(*button, *manager);
  Pump();
  EXPECT_FALSE(Data().DoLighting());
  EXPECT_FALSE(Data().HotCache());
  EXPECT_FALSE(Data().LightMask());
  EXPECT_EQ(Data().LightPos(), (TPoint{0, 0}));
  if (Data().SkinIndex() < 0) return;
  if (Data().BGChanged() || Data().CacheBmp()->Empty()) {
    ASSERT_TRUE(button->PrepareCache());
  }
  EXPECT_EQ(CachePixel(30, 20), CachePixel(200, 20)) << "the cache still shows the light";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseLightCleared,
    testing::Values(ClearCase{"WhenThePointerLeaves", [](TsButton& b, TsSkinManager&) { b.Perform(CM_MOUSELEAVE, 0, 0); }},
                    ClearCase{"OnARefresh",
                              [](TsButton& b, TsSkinManager& m) {
                                b.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_REFRESH), SkinManagerParam(&m));
                              }},
                    ClearCase{"OnANewSkin",
                              [](TsButton& b, TsSkinManager& m) {
                                b.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_LOADED), SkinManagerParam(&m));
                              }},
                    ClearCase{"WhenTheSkinIsRemoved",
                              [](TsButton& b, TsSkinManager& m) {
                                b.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_REMOVED), SkinManagerParam(&m));
                              }},
                    ClearCase{"WhenTheButtonIsDisabled", [](TsButton& b, TsSkinManager&) { b.SetEnabled(false); }}),
    [](const testing::TestParamInfo<ClearCase>& param) { return param.param.Name; });

// Only bound buttons are lit, and the list never holds a freed one.
TEST_F(MouseLightTest, TheLightKnowsTheButtonsFromBindingToRemovalOrDestruction) {
  // The light knows the button while its skin is loaded. Removing the skin takes it off the list,
  // so entering gives no light, and loading the skin puts it back. Deleting the button removes it
  // too.
  TsCtrlSkinData* data = &Data();
  EXPECT_TRUE(MouseLight().Registered(data));
  button->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_REMOVED), SkinManagerParam(manager.get()));
  EXPECT_FALSE(MouseLight().Registered(data));
  EnterAt({30, 20});
  EXPECT_FALSE(data->DoLighting());
  button->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_LOADED), SkinManagerParam(manager.get()));
  EXPECT_TRUE(MouseLight().Registered(data));

  // The panel's skin data is never on the list.
  EXPECT_FALSE(MouseLight().Registered(&panel->SkinData())) << "panels have no light";
  delete button;
  button = nullptr;
  EXPECT_FALSE(MouseLight().Registered(data));
}

// The spot keeps its size on the screen: at 144 PPI it is half as wide again.
TEST_F(MouseLightTest, TheSpotScalesWithTheResolution) {
  EnterAt({120, 20});
  const int32_t at96 = Data().LightMask()->Width();
  // At 96 PPI the mask is one pixel wider than the light size.
  EXPECT_EQ(at96, MouseLight().MouseLightSize() + 1);
  button->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_PPI_CHANGED), 144);
  // The move rebuilds the mask at the new resolution: 144 / 96 = 3/2 of the size, plus one.
  MoveTo({121, 20});
  ASSERT_TRUE(Data().LightMask());
  EXPECT_EQ(Data().LightMask()->Width(), MouseLight().MouseLightSize() * 3 / 2 + 1);
}

// The spot keeps to the control's shape: on a rounded corner the parent's
// pixels stay as they were, the face beside them is lit.
struct ShapeCase {
  const char* Name;
  const char* Section;
};

class MouseLightShape : public MouseLightTest, public testing::WithParamInterface<ShapeCase> {};

// Entering at 3,3 puts the spot over the corner. Pixel 0,0 of the unlit hot image shows the
// parent, and it must stay the same in the lit cache. The face at 10,10 must change.
TEST_P(MouseLightShape, TheSpotKeepsToTheRoundedCorners) {
  button->SkinData().SetSkinSection(GetParam().Section);
  Pump();
  EnterAt({3, 3});
  ASSERT_TRUE(Data().DoLighting());
  ASSERT_TRUE(Data().HotCache());
  const TacWorkBitmap& unlit = *Data().HotCache();
  ASSERT_NE(unlit.Pixel(0, 0) & 0xFFFFFF, 0u) << "the parent shows in the corner";
  EXPECT_EQ(CachePixel(0, 0), unlit.Pixel(0, 0)) << "the light spills onto the parent";
  EXPECT_NE(CachePixel(10, 10), unlit.Pixel(10, 10)) << "the face by the corner is lit";
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseLightShape,
                         testing::Values(ShapeCase{"CornerRadius", kLitRound}, ShapeCase{"BorderImage", kLitFramed}),
                         [](const testing::TestParamInfo<ShapeCase>& param) { return param.param.Name; });

// lmAffectNearest: the buttons near the pointer show the part of the spot
// that falls on them, hot or not; the others show none.
class NearestLight : public MouseLightTest {
 protected:
  void SetUp() override {
    MouseLightTest::SetUp();
    manager->AnimEffects().Buttons.LightingMode = TacLightingMode::lmAffectNearest;
    neighbour = Place<TsButton>(panel, {10, 56, 250, 96});
    neighbour->SkinData().SetSkinSection(kLit);
    Pump();
  }
  // Paints the button's cache first if its background changed, then returns it.
  static TacWorkBitmap& Painted(TsButton& Button) {
    if (Button.SkinData().BGChanged()) {
      EXPECT_TRUE(Button.PrepareCache());
    }
    return *Button.SkinData().CacheBmp();
  }

  TsButton* neighbour = nullptr;
};

TEST_F(NearestLight, ButtonsNearThePointerShowTheirPartOfTheSpot) {
  // The pointer at the button's 120,35 is panel y 45, 11 pixels above the neighbour's top at 56,
  // so the spot's lower part reaches the neighbour.
  ASSERT_TRUE(LightNearest(button->ClientToScreen({120, 35})));
  TsCtrlSkinData& nearby = neighbour->SkinData();
  EXPECT_TRUE(Data().DoLighting());
  EXPECT_GT(Blue(Painted(*button).Pixel(120, 35)), 100u) << "the spot's centre under the pointer";
  EXPECT_TRUE(nearby.DoLighting()) << "the neighbour 11 pixels away";
  EXPECT_FALSE(nearby.MouseAbove());
  EXPECT_GT(Blue(Painted(*neighbour).Pixel(120, 1)), 50u) << "its top edge shows the spot's lower part";
  EXPECT_EQ(Painted(*neighbour).Pixel(120, 36) & 0xFFFFFF, 0u) << "beyond the spot it is unlit";

  // The panel's far corner at 295,98 is beyond the spot's reach of either button, so both go
  // unlit.
  ASSERT_TRUE(LightNearest(panel->ClientToScreen({295, 98})));
  EXPECT_FALSE(Data().DoLighting()) << "the pointer went beyond the reach of the spot";
  EXPECT_FALSE(nearby.DoLighting());
  EXPECT_EQ(Painted(*neighbour).Pixel(120, 1) & 0xFFFFFF, 0u);
}

TEST_F(NearestLight, ItsTimerRunsOnlyWhileAManagerAsksForTheMode) {
  panel->Perform(WM_MOUSEMOVE, 0, MousePointParam({295, 98}));
  // A move over the skinned panel starts the light timer in the lmAffectNearest mode.
  EXPECT_NE(MouseLight().LightTimer, 0u) << "a move over a skinned control starts it";
  manager->AnimEffects().Buttons.LightingMode = TacLightingMode::lmActiveControl;
  const DWORD start = GetTickCount();
  // With no manager asking for the mode, the timer must stop by itself. The loop waits in 20 ms
  // steps for at most 3 s.
  while (MouseLight().LightTimer && GetTickCount() - start < 3000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
  EXPECT_EQ(MouseLight().LightTimer, 0u);
}

}  // namespace
