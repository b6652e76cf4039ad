// The glows around hot title buttons: one layered window per glowing
// button, shown, faded and moved with the button it belongs to.
#include "forms/TitleGlow.h"

#include <algorithm>

#include "core/LayeredWindowApi.h"
#include "framework/Form.h"
#include "manager/SkinManager.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

// The effect is made with no window; ShowAt gives it its OnGone callback, which resets the
// button's cpGlowID to -1.
TacTitleGlowEffect::TacTitleGlowEffect(std::function<void()> OnGone)
    : TacLayeredEffect(nullptr, nullptr), FOnGone(std::move(OnGone)) {}

// OnGone runs however the effect is destroyed, whether by Hide or by a skin change clearing the
// effect list, so the button never keeps the id of a removed effect.
TacTitleGlowEffect::~TacTitleGlowEffect() {
  if (FOnGone) FOnGone();
}

// Right above the frame's window, or in the topmost band with a topmost form.
HWND TacTitleGlowEffect::Anchor() const {
  // With no frame window known, or one already destroyed, the glow goes to the top of the normal
  // band.
  if (!FWndHandle || !IsWindow(FWndHandle)) return HWND_TOP;
  if (GetWindowLongPtrW(FWndHandle, GWL_EXSTYLE) & WS_EX_TOPMOST) return HWND_TOPMOST;
  const HWND self = Window();
  // The anchor is the window right above the frame's window, skipping the glow's own window. With
  // none above, the frame is frontmost and HWND_TOP is used.
  HWND before = GetWindow(FWndHandle, GW_HWNDPREV);
  while (before && before == self) before = GetWindow(before, GW_HWNDPREV);
  return before ? before : HWND_TOP;
}

TRect TacTitleGlowEffect::Bounds() const {
  // The size comes from the bitmap that Show last sized, so it is only meaningful after a Show
  // that got past its early returns.
  return {FPosition.x, FPosition.y, FPosition.x + AlphaBmp->Width(), FPosition.y + AlphaBmp->Height()};
}

void TacTitleGlowEffect::Show(const TacSkinData& Skin, int32_t MaskIndex, int32_t Margin, const TRect& Button,
                              uint8_t Alpha, HWND FrameWindow) {
  // An invalid mask or an empty button leaves the previous image, position and window unchanged.
  if (!Skin.IsValidImgIndex(MaskIndex) || Button.IsEmpty()) return;
  FWndHandle = FrameWindow;
  const TsMaskData& glow = *Skin.Mask(MaskIndex);
  // The skin's margins may be anything: the window never reaches inside the button.
  const auto outside = [Margin](int32_t Width) { return std::clamp(Width - Margin, 0, 4096); };
  // Each side reaches out by the skin's width minus the margin, clamped to 0..4096. For example,
  // WL 10 with margin 3 reaches 7 px left of the button, and WL 2 with margin 3 reaches 0.
  const TRect m{outside(glow.WL), outside(glow.WT), outside(glow.WR), outside(glow.WB)};
  AlphaBmp->SetSize(Button.Width() + m.Left + m.Right, Button.Height() + m.Top + m.Bottom);
  // A zero-sized bitmap makes no window; ShowAt then finds no window and hides the glow.
  if (AlphaBmp->Empty()) return;
  PaintBorderImage(*AlphaBmp, AlphaBmp->BoundsRect(), TacParentBG{}, false, 0, glow, Skin);
  FPosition = {Button.Left - m.Left, Button.Top - m.Top};
  FAlpha = Alpha;
  // The window must exist before ShowLayered can place it.
  WindowNeeded();
  ShowLayered(FPosition, Anchor(), FAlpha);
}

void TacTitleGlowEffect::SetAlpha(uint8_t Alpha) {
  // An unchanged alpha skips the layered update.
  if (Alpha == FAlpha) return;
  FAlpha = Alpha;
  Repaint();
}

void TacTitleGlowEffect::Repaint() {
  if (Window()) ShowLayered(FPosition, Anchor(), FAlpha);
}

TacTitleGlows::TacTitleGlows(const TacFrameState& State, TacFrameModel& Model) : FState(State), FModel(Model) {}

TacTitleGlows::~TacTitleGlows() { HideAll(); }

TacTitleGlowEffect* TacTitleGlows::Effect(const TsCaptionButton& Button) const {
  return dynamic_cast<TacTitleGlowEffect*>(EffectOf(Button.cpGlowID));
}

const TacTitleGlowEffect* TacTitleGlows::GlowOf(const TsCaptionButton& Button) const { return Effect(Button); }

bool TacTitleGlows::MayGlow() const {
  TsSkinManager* manager = FState.SkinManager();
  // A glow needs all of the following: a manager that allows glowing, layered windows, an
  // allocated handle on a top-level form, and a window that is visible and not minimised.
  if (!manager || !manager->Effects().AllowGlowing || !LayeredWindowsAvailable()) return false;
  if (!FState.HandleAllocated() || FState.Form->Parent()) return false;
  const HWND window = FState.Form->Handle();
  return IsWindowVisible(window) && !IsIconic(window);
}

int32_t TacTitleGlows::GlowMask(const TsCaptionButton& Button, int32_t& Margin) const {
  const TacSkinData* skin = FModel.FrameSkin();
  const TacTitleGlyph glyph = FModel.ShownGlyph(Button);
  // Only glyphs up to tgNormal have glows, and only the first image listed for the glyph is used.
  if (!skin || glyph > tgNormal) return -1;
  const auto& glows = skin->TitleGlows[static_cast<size_t>(glyph)];
  if (glows.empty() || !skin->IsValidImgIndex(glows.front())) return -1;
  Margin = skin->GlowMargins[static_cast<size_t>(glyph)];
  return glows.front();
}

TRect TacTitleGlows::ScreenRect(const TsCaptionButton& Button) const {
  RECT window{};
  GetWindowRect(FState.Form->Handle(), &window);
  // With a border window, cpRect is relative to that window, which lies BorderWindowOffset outside
  // the form's. For example, a form at left 100 with offset X 8 and cpRect.Left 50 gives screen x
  // 142.
  const TPoint inside = FModel.BorderWindowLayout() ? FModel.BorderWindowOffset() : TPoint{0, 0};
  const TRect& r = Button.cpRect;
  const int32_t x = window.left - inside.X, y = window.top - inside.Y;
  return {x + r.Left, y + r.Top, x + r.Right, y + r.Bottom};
}

void TacTitleGlows::ShowAt(TsCaptionButton& Button, uint8_t Opacity) {
  int32_t margin = 0;
  const int32_t mask = MayGlow() ? GlowMask(Button, margin) : -1;
  if (mask < 0 || Button.cpRect.IsEmpty()) return Hide(Button);
  TacTitleGlowEffect* glow = Effect(Button);
  // A glow that still stands where its button does only changes its opacity.
  if (glow && glow->Window() && !Moved(Button)) return glow->SetAlpha(Opacity);
  if (!glow) {
    auto effect = std::make_unique<TacTitleGlowEffect>([&Button] { Button.cpGlowID = -1; });
    glow = effect.get();
    Button.cpGlowID = AppendEffect(std::move(effect));
  }
  RECT window{};
  GetWindowRect(FState.Form->Handle(), &window);
  // FollowForm compares against this size to tell a resize from a move.
  FFormSize = {window.right - window.left, window.bottom - window.top};
  glow->Show(*FModel.FrameSkin(), mask, margin, ScreenRect(Button), Opacity,
             FrameWindow ? FrameWindow() : FState.Form->Handle());
  // When Show made no window, the effect is removed rather than kept empty.
  if (!glow->Window()) Hide(Button);
}

// The glow no longer stands where the button does.
bool TacTitleGlows::Moved(const TsCaptionButton& Button) const {
  const TacTitleGlowEffect* glow = Effect(Button);
  int32_t margin = 0;
  const int32_t mask = GlowMask(Button, margin);
  const TacSkinData* skin = FModel.FrameSkin();
  const TsMaskData* found = skin ? skin->Mask(mask) : nullptr;
  // A missing glow or mask counts as moved, so ShowAt builds it anew.
  if (!glow || !found) return true;
  const TsMaskData& image = *found;
  const TRect now = ScreenRect(Button);
  const TRect shown = glow->Bounds();
  // Only the top-left corner is compared, using the same clamped margins as Show. A change of size
  // alone goes unnoticed here; FollowForm hides every glow on a resize.
  return shown.Left != now.Left - std::clamp(image.WL - margin, 0, 4096) ||
         shown.Top != now.Top - std::clamp(image.WT - margin, 0, 4096);
}

void TacTitleGlows::Follow(TsCaptionButton& Button, TacTitleButtonState ButtonState, uint8_t Opacity, bool Ended) {
  // A fade back to normal takes the glow down with the button's hot image.
  const bool lit = ButtonState == TacTitleButtonState::Hot ||
                   (ButtonState == TacTitleButtonState::Normal && !Ended && Effect(Button));
  // Pressed or Hidden states, a normal state once its fade has ended, and zero opacity all take
  // the glow away.
  if (!lit || Opacity == 0) return Hide(Button);
  ShowAt(Button, Opacity);
}

void TacTitleGlows::Hide(TsCaptionButton& Button) { HideGlow(Button.cpGlowID); }

void TacTitleGlows::HideAll() {
  for (TsCaptionButton* button : {&FModel.ButtonClose, &FModel.ButtonMax, &FModel.ButtonMin}) Hide(*button);
}

void TacTitleGlows::Settle() {
  for (TsCaptionButton* button : {&FModel.ButtonClose, &FModel.ButtonMax, &FModel.ButtonMin}) {
    // Buttons without a glow are left without one.
    if (!Effect(*button)) continue;
    if (button->cpState == TacTitleButtonState::Hot && MayGlow())
      ShowAt(*button, 255);
    else
      Hide(*button);
  }
}

void TacTitleGlows::FollowForm(const WINDOWPOS& Position) {
  // A new size lays the title out anew: a button may stand elsewhere or not at all.
  const bool sized = !(Position.flags & SWP_NOSIZE) && (Position.cx != FFormSize.cx || Position.cy != FFormSize.cy);
  // Hiding, resizing, or losing the right to glow removes every glow.
  if ((Position.flags & SWP_HIDEWINDOW) || sized || !MayGlow()) return HideAll();
  // A move goes through Settle, where ShowAt sees Moved and re-places each hot button's glow.
  if (!(Position.flags & SWP_NOMOVE)) return Settle();
  if (Position.flags & SWP_NOZORDER) return;
  // A restack alone keeps every glow where it is and only puts it back above the frame's window.
  for (TsCaptionButton* button : {&FModel.ButtonClose, &FModel.ButtonMax, &FModel.ButtonMin})
    if (TacTitleGlowEffect* glow = Effect(*button)) glow->Repaint();
}
