// The answer of the common skin data to the skin command message.
#include <algorithm>

#include "core/CommonData.h"
#include "core/MouseLight.h"
#include "core/PulseTimer.h"
#include "core/ParentBackground.h"
#include "framework/Application.h"
#include "framework/MessageParams.h"
#include "framework/WinControl.h"
#include "graphics/Composition.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

// BroadcastToChildControls takes a mutable message, so a copy is sent. The caller's message,
// including its Result, stays unchanged. A null parent sends nothing.
void BroadcastCopyToChildren(TWinControl* Parent, const TMessage& Message) {
  if (!Parent) return;
  TMessage passed = Message;
  BroadcastToChildControls(Parent, passed);
}

// FGlassModeInit makes any nested call during the pass answer 0 at once, for example a child that
// sends the command back.
LRESULT TsCommonData::InitTransparency(LPARAM Param) {
  if (FGlassModeInit) return 0;
  FGlassModeInit = true;
  MarkCacheDirty();
  const uint8_t mode = TranspModeOf(Param);
  // With composition on, tmOpaque becomes tmNone. With composition off, tmOpaque is kept.
  FTranspMode = mode == tmOpaque && CompositionEnabled() ? uint8_t{tmNone} : mode;
  if (FOwnerControl) {
    if (FTranspMode != tmNone && CompositionEnabled())
      FOwnerControl->ControlState.Include(TControlStateItem::csGlassPaint);
    else
      FOwnerControl->ControlState.Exclude(TControlStateItem::csGlassPaint);
  }
  const LPARAM passOn = TransparencyPassOnOf(Param);
  if (passOn == 1 && OwnerWindowed()) {
    TWinControl* windowed = OwnerWindowed();
    // A control that forces opaque passes tmNone to its children, whatever its own mode is.
    LPARAM argument = TransparencyParam(DoForceOpaque() ? uint8_t{tmNone} : FTranspMode, 1);
    for (size_t i = 0; i < windowed->ControlCount(); ++i) {
      const LRESULT answer = SendSkinCommandToControl(windowed->Controls(i), SK_INIT_TRANSPARENCY, argument);
      // Each child's non-zero answer replaces the argument for the next child, so a result travels
      // down the list of children.
      if (answer != 0) argument = answer;
    }
  }
  // The guard is cleared before returning, so later calls are handled again.
  FGlassModeInit = false;
  return TransparencyParam(FTranspMode, passOn);
}

// Returns true when the command was handled. Unknown or refused commands return false, leaving
// them to the caller.
bool TsCommonData::CommonSkinCommand(TMessage& Message) {
  const TacSkinCommandId command = SkinCommandOf(Message.WParam);
  // SK_IS_SKINNED is answered before MayAnswerSkinCommand, so it works even when the other
  // commands are refused.
  if (command == SK_IS_SKINNED) return AnswerIsSkinned(Message);
  if (!MayAnswerSkinCommand(Message)) return false;
  const int argument = SkinArgumentOf(Message.WParam);
  const TsSkinManager* manager = SkinCommandManager(Message);
  switch (command) {
    case SK_SKIN_LOADED: return SkinLoadedBy(manager);
    case SK_SKIN_REMOVED: return SkinRemovedBy(manager);
    case SK_REFRESH: return Refresh(Message, argument);
    case SK_FONT_CHANGED: return FontChangedBy(manager, Message);
    case SK_PPI_CHANGED: return ResolutionChanged(Message);
    case SK_END_PARENT_UPDATE: return ParentUpdateEnded();
    // Argument 1 sets updating; any other value clears it.
    case SK_SET_UPDATING: return SetUpdatingByParent(argument == 1);
    case SK_IS_UPDATING: return AnswerWith(Message, IsUpdatingAnswer());
    case SK_IS_HALF_VISIBLE: return AnswerWith(Message, FHalfVisible ? 1 : 0);
    case SK_SET_HALF_VISIBLE: return SetHalfVisibleByParent();
    case SK_SECTION_CHANGED: return SectionChanged(SkinCommandRecord<SK_SECTION_CHANGED>(Message));
    case SK_SET_SECTION: return AnswerWith(Message, SetSectionByName(SkinCommandRecord<SK_SET_SECTION>(Message)));
    case SK_BG_CHANGED: return BackgroundChanged(Message);
    case SK_INVALIDATE: return InvalidateByCommand(argument != 0);
    // The answer is always 1 for SK_BG_VARIES.
    case SK_BG_VARIES: return AnswerWith(Message, 1);
    case SK_STOP_ANIMATION: return StopAnimationByCommand();
    case SK_REPAINT_IF_MOVED: return RepaintIfMovedByCommand(argument == 1);
    case SK_PREPARE_CACHE: return PrepareCacheByCommand(Message);
    case SK_CLEAR_CACHE: return ClearCacheWithChildren();
    case SK_GET_BG_COLOR: return AnswerBackgroundColor(Message);
    case SK_GET_INDEX: return AnswerSkinIndex(SkinCommandRecord<SK_GET_INDEX>(Message));
    case SK_GET_BG: return AnswerBackground(SkinCommandRecord<SK_GET_BG>(Message));
    case SK_PAINT_OUTER: return PaintOuterByCommand(SkinCommandRecord<SK_PAINT_OUTER>(Message));
    case SK_GET_TEXT_SOURCE: return AnswerTextSource(Message);
    case SK_GET_BOUNDS: return AnswerBounds(SkinCommandRecord<SK_GET_BOUNDS>(Message));
    case SK_GET_SKIN_DATA: return AnswerSkinData(Message);
    case SK_GET_APPLICATION: return AnswerApplication(Message);
    case SK_GET_COMMON_SKIN_DATA: return AnswerCommonSkinData(Message);
    case SK_GET_PPI: return AnswerWith(Message, FCurrentPPI);
    case SK_IS_ACTIVE: return AnswerWith(Message, IsActiveAnswer());
    case SK_PRINT_MODE: return SetPrintMode(argument != 0, SkinCommandDC(Message));
    case SK_LIGHT: return UpdateLight(argument);
    case SK_INIT_TRANSPARENCY: return AnswerWith(Message, InitTransparency(Message.LParam));
    case SK_FORCE_OPAQUE: return ForceOpaqueByCommand(Message);
    case SK_SCROLLS_CHANGED: return ScrollsChanged(Message);
    case SK_DROP_EFFECTS: return DropEffects(Message);
    default: return false;
  }
}

bool TsCommonData::AnswerIsSkinned(TMessage& Message) const {
  // The record, when present, gets whether a skin index is set. The result is 1 either way.
  if (BOOL* skinned = SkinCommandRecord<SK_IS_SKINNED>(Message)) *skinned = FSkinIndex >= 0;
  return AnswerWith(Message, 1);
}

// A parent that ends its update paints its children once, after itself.
bool TsCommonData::ParentUpdateEnded() {
  TWinControl* windowed = OwnerWindowed();
  // A control that is not updating, or has no window, has nothing to finish.
  if (!FUpdating || !windowed) return true;
  if (!CheckUpdating(true))
    RedrawOwner(RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  for (size_t i = 0; i < windowed->ControlCount(); ++i) {
    TControl* child = windowed->Controls(i);
    auto* windowedChild = dynamic_cast<TWinControl*>(child);
    // Controls without a window are always told. Windowed children are told only while showing.
    if (!windowedChild || windowedChild->Showing()) SendSkinCommandToControl(child, SK_END_PARENT_UPDATE);
  }
  return true;
}

bool TsCommonData::SetUpdatingByParent(bool Updating) {
  FUpdating = Updating;
  return true;
}

bool TsCommonData::SetHalfVisibleByParent() {
  FHalfVisible = true;
  return true;
}

bool TsCommonData::SectionChanged(const std::string* Section) {
  // Only this control's own, non-empty section name triggers the repaint, and without children.
  if (Section && *Section == FSkinSection && !FSkinSection.empty()) Invalidate(false);
  return true;
}

LRESULT TsCommonData::SetSectionByName(const std::string* Section) {
  // A missing name answers 0 and leaves the section unchanged.
  if (!Section) return 0;
  SetSkinSection(*Section);
  return 1;
}

bool TsCommonData::BackgroundChanged(const TMessage& Message) {
  // The cache goes stale and any fade stops before the children get the same command, so the whole
  // subtree redraws from fresh backgrounds.
  MarkCacheDirty();
  StopAnimation();
  BroadcastCopyToChildren(OwnerWindowed(), Message);
  return true;
}

bool TsCommonData::InvalidateByCommand(bool WithChildren) {
  Invalidate(WithChildren);
  return true;
}

bool TsCommonData::StopAnimationByCommand() {
  StopAnimation();
  return true;
}

// Argument 1 also repaints the window at once; children that moved with it
// are told in turn, since their backgrounds moved too.
bool TsCommonData::RepaintIfMovedByCommand(bool RedrawNow) {
  // Animation stops first, so that no fade frame made at the old position is shown.
  StopAnimation();
  const bool moved = RepaintIfMoved();
  if (moved) MarkCacheDirty();
  TWinControl* windowed = OwnerWindowed();
  if (!windowed || !windowed->HandleAllocated()) return true;
  // RDW_NOERASE invalidates without erasing, so the old pixels stay until the new paint.
  if (RedrawNow) RedrawWindow(windowed->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
  if (!moved) return true;
  for (size_t i = 0; i < windowed->ControlCount(); ++i) {
    TControl* child = windowed->Controls(i);
    // Children being destroyed are skipped.
    if (!child->ComponentState().Contains(TComponentStateItem::csDestroying))
      SendSkinCommandToControl(child, SM_SKINCOMMAND, MakeSkinCommand(SK_REPAINT_IF_MOVED, 1), 0);
  }
  return true;
}

// A control without a painter of its own has nothing to prepare: its cache
// counts as made.
bool TsCommonData::PrepareCacheByCommand(TMessage& Message) {
  MarkCacheValid();
  return AnswerWith(Message, 0);
}

bool TsCommonData::ClearCacheWithChildren() {
  // Without its own cache the control returns at once, so its children are not told either.
  if (!FCacheBmp) return true;
  if (TWinControl* windowed = OwnerWindowed())
    for (size_t i = 0; i < windowed->ControlCount(); ++i) {
      auto* child = dynamic_cast<TWinControl*>(windowed->Controls(i));
      if (child && child->HandleAllocated()) SendSkinCommand(child->Handle(), SK_CLEAR_CACHE);
    }
  // Children's caches are cleared before this control's own cache is dropped.
  DiscardCache();
  return true;
}

bool TsCommonData::AnswerBackgroundColor(TMessage& Message) {
  // Without an owner the message is left unanswered. The colour is passed as an unsigned 32-bit
  // value.
  if (!FOwnerControl) return false;
  return AnswerWith(Message, static_cast<LRESULT>(static_cast<uint32_t>(BackgroundColorAnswer())));
}

bool TsCommonData::AnswerSkinIndex(TacSkinIndexQuery* Query) const {
  if (Query) Query->SkinIndex = FSkinIndex;
  return true;
}

bool TsCommonData::AnswerBackground(TacBGQuery* Query) {
  // The state is 1 when focused, or when the mouse is above and the kind does not ignore it;
  // otherwise it is 0.
  if (Query) GetBGInfo(*Query, BackgroundQueryState());
  return true;
}

bool TsCommonData::PaintOuterByCommand(const TacBGQuery* Query) {
  if (Query) PaintOuterEffect(*Query);
  return true;
}

bool TsCommonData::AnswerTextSource(TMessage& Message) {
  if (TacTextSourceQuery* query = SkinCommandRecord<SK_GET_TEXT_SOURCE>(Message))
    Message.Result = FindTextSource(*query);
  return true;
}

bool TsCommonData::AnswerBounds(RECT* Bounds) const {
  // Without an owner an empty rectangle is written.
  if (Bounds) *Bounds = FOwnerControl ? FOwnerControl->BoundsRect() : RECT{};
  return true;
}

bool TsCommonData::AnswerSkinData(TMessage& Message) {
  AnswerPointer<SK_GET_SKIN_DATA>(Message, this);
  return true;
}

bool TsCommonData::AnswerApplication(TMessage& Message) {
  AnswerPointer<SK_GET_APPLICATION>(Message, &Application());
  return true;
}

// A sender that handed over its own TMessage reads the skin data in use
// from LParam; Result holds it looked up for the owner's resolution.
bool TsCommonData::AnswerCommonSkinData(TMessage& Message) {
  AnswerPointer<SK_GET_COMMON_SKIN_DATA>(Message, GetCommonSkinData());
  AnswerPointerInLParam<SK_GET_COMMON_SKIN_DATA>(Message, FCommonSkinData);
  return true;
}

// An opaque control without an active manager paints its own background:
// only then is the answer no.
LRESULT TsCommonData::IsActiveAnswer() const {
  const TsSkinManager* manager = GetSkinManager();
  const bool active = manager && manager->IsActive();
  return active || !FOwnerControl || !FOwnerControl->ControlStyle.Contains(TControlStyleItem::csOpaque);
}

bool TsCommonData::SetPrintMode(bool Printing, HDC DC) {
  if (Printing) {
    // The print DC is kept only while printing and is reset to null when printing ends.
    CtrlSkinState |= csPrinting;
    FPrintDC = DC;
  } else {
    CtrlSkinState &= ~csPrinting;
    FPrintDC = nullptr;
  }
  return true;
}

bool TsCommonData::UpdateLight(int Argument) {
  // Only a TsCtrlSkinData updates its light. Other data still report the command as handled.
  if (auto* ctrl = dynamic_cast<TsCtrlSkinData*>(this)) ctrl->CallOnUpdateLight(Argument);
  return true;
}

bool TsCommonData::ForceOpaqueByCommand(TMessage& Message) {
  // A control that does not force opaque leaves the message unanswered. One that does redraws
  // fully and answers 1.
  if (!DoForceOpaque()) return true;
  RedrawOwner(RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return AnswerWith(Message, 1);
}

// Scroll bars that came or went change the frame the system computes.
bool TsCommonData::ScrollsChanged(const TMessage& Message) {
  TWinControl* windowed = OwnerWindowed();
  // SWP_FRAMECHANGED with no move, size or z-order change makes the system recompute the frame
  // only.
  if (windowed && windowed->HandleAllocated())
    SetWindowPos(windowed->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  BroadcastCopyToChildren(windowed, Message);
  return true;
}

// The manager forgets a hot control whose effects go, so that the next
// pointer move starts them afresh.
bool TsCommonData::DropEffects(const TMessage& Message) {
  // The active control is cleared only when the mouse is over this control and it is the one the
  // manager holds.
  if (TsSkinManager* manager = GetSkinManager();
      manager && FMouseAbove && OwnerHandle() && manager->ActiveControl() == OwnerHandle())
    manager->SetActiveControl(nullptr);
  RemoveEffects();
  BroadcastCopyToChildren(OwnerWindowed(), Message);
  return true;
}

LRESULT TsCommonData::IsUpdatingAnswer() {
  // Answers 1 while updating. A custom colour answers 0 without checking the cache.
  if (CheckUpdating(false)) return 1;
  if (FCustomColor) return 0;
  TWinControl* windowed = OwnerWindowed();
  if (!windowed) return 0;
  const bool stale = !FCacheBmp || FCacheBmp->Empty() || BGChanged();
  if (stale) {
    // A missing or stale cache is rebuilt first. The answer is 1 only if it is still empty.
    if (windowed->HandleAllocated()) SendSkinCommand(windowed->Handle(), SK_PREPARE_CACHE);
    return !FCacheBmp || FCacheBmp->Empty() ? 1 : 0;
  }
  // A cache of 100 by 20 under a window of 120 by 20 answers 1.
  return FCacheBmp->Width() != windowed->Width() || FCacheBmp->Height() != windowed->Height() ? 1 : 0;
}

int32_t TsCommonData::BackgroundQueryState() const {
  // Focus decides first: a focused control is in state 1 wherever the mouse is.
  if (FFocused) return 1;
  return FMouseAbove && !KindIgnoresMouseForBackground(FKind) ? 1 : 0;
}
