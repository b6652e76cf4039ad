// The answer of the common skin data to the skin command message.
#include <algorithm>

#include "core/CommonData.h"
#include "core/MouseLight.h"
#include "core/PulseTimer.h"
#include "core/ParentBackground.h"
#include "framework/Application.h"
#include "framework/WinControl.h"
#include "graphics/Composition.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

void BroadcastCopyToChildren(TWinControl* Parent, const TMessage& Message) {
  if (!Parent) return;
  TMessage passed = Message;
  BroadcastToChildControls(Parent, passed);
}

bool TsCommonData::RefreshApplies(const TMessage& Message) const {
  if (SkinCommandManager(Message) != GetSkinManager()) return false;
  const int argument = SkinArgumentOf(Message.WParam) & 0xFF;
  return argument == 0 || argument == (FSkinIndex & 0xFF);
}

void TsCommonData::SkinRemoved() {
  if (FSkinIndex < 0) return;
  FSkinIndex = -1;
  TsSkinManager* manager = GetSkinManager();
  if (manager && manager->ComponentState().Contains(TComponentStateItem::csDestroying)) FSkinManager = nullptr;
  ClearCache();
  if (!FOwnerControl || !OwnerWindowed()) return;
  if (KindColorsFollowSection(FKind)) {
    // Unskinned, a field takes the system's standard colours.
    CtrlSkinState |= csFontChanging;
    if (!FCustomColor) FOwnerControl->SetColor(clWindow);
    if (!FCustomFont) FOwnerControl->Font().SetColor(clWindowText);
    CtrlSkinState &= ~csFontChanging;
    RedrawOwner(RDW_FRAME | RDW_INVALIDATE);
  }
}

LRESULT TsCommonData::InitTransparency(LPARAM Param) {
  if (FGlassModeInit) return 0;
  FGlassModeInit = true;
  MarkCacheDirty();
  const uint8_t mode = TranspModeOf(Param);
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
    LPARAM argument = TransparencyParam(DoForceOpaque() ? uint8_t{tmNone} : FTranspMode, 1);
    for (size_t i = 0; i < windowed->ControlCount(); ++i) {
      const LRESULT answer = SendSkinCommandToControl(windowed->Controls(i), SK_INIT_TRANSPARENCY, argument);
      if (answer != 0) argument = answer;
    }
  }
  FGlassModeInit = false;
  return TransparencyParam(FTranspMode, passOn);
}

bool TsCommonData::CommonSkinCommand(TMessage& Message) {
  const TacSkinCommandId command = SkinCommandOf(Message.WParam);
  const int argument = SkinArgumentOf(Message.WParam);
  if (command == SK_IS_SKINNED) {
    Message.Result = 1;
    if (BOOL* skinned = SkinCommandRecord<SK_IS_SKINNED>(Message)) *skinned = FSkinIndex >= 0;
    return true;
  }
  if (!MayAnswerSkinCommand(Message)) return false;
  TWinControl* windowed = OwnerWindowed();
  switch (command) {
    case SK_SKIN_LOADED:
      if (SkinCommandManager(Message) == GetSkinManager()) {
        FCommonSkinData = nullptr;
        LightSkinLoaded(*this);
        StopAnimation();
        BindSection();
        ClearCache();
        TsSkinManager* manager = GetSkinManager();
        if (manager && manager->Fonts().MainMode == TacFontMode::fmCustom && FOwnerControl)
          FOwnerControl->Font().SetName(manager->Fonts().MainFont);
      }
      return true;
    case SK_SKIN_REMOVED:
      if (SkinCommandManager(Message) == GetSkinManager()) {
        FCommonSkinData = nullptr;
        LightSkinRemoved(*this);
        StopAnimation();
        SkinRemoved();
      }
      return true;
    case SK_REFRESH:
      if (RefreshApplies(Message)) {
        if (SkinDataResetRequested()) FCommonSkinData = nullptr;
        LightRefreshed(*this);
        StopAnimation();
        MarkCacheDirty();
        if (argument != 0 && windowed) BroadcastToChildren(SK_REPAINT_IF_MOVED);
        FUpdating = false;
        UpdateColors(true);
        // The new section may have another frame width.
        if (windowed && windowed->HandleAllocated() && KindOwnsNonClientFrame(FKind))
          SetWindowPos(windowed->Handle(), nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RestartPulse(*this);
      } else {
        BroadcastCopyToChildren(windowed, Message);
      }
      return true;
    case SK_END_PARENT_UPDATE:
      if (FUpdating && windowed) {
        if (!CheckUpdating(true))
          RedrawOwner(RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        for (size_t i = 0; i < windowed->ControlCount(); ++i) {
          TControl* child = windowed->Controls(i);
          auto* windowedChild = dynamic_cast<TWinControl*>(child);
          if (!windowedChild || windowedChild->Showing()) SendSkinCommandToControl(child, SK_END_PARENT_UPDATE);
        }
      }
      return true;
    case SK_SET_UPDATING:
      FUpdating = argument == 1;
      return true;
    case SK_IS_UPDATING:
      Message.Result = IsUpdatingAnswer();
      return true;
    case SK_IS_HALF_VISIBLE:
      Message.Result = FHalfVisible ? 1 : 0;
      return true;
    case SK_SECTION_CHANGED:
      if (const std::string* section = SkinCommandRecord<SK_SECTION_CHANGED>(Message);
          section && *section == FSkinSection && !FSkinSection.empty())
        Invalidate(false);
      return true;
    case SK_SET_SECTION: {
      const std::string* section = SkinCommandRecord<SK_SET_SECTION>(Message);
      if (!section) {
        Message.Result = 0;
        return true;
      }
      SetSkinSection(*section);
      Message.Result = 1;
      return true;
    }
    case SK_BG_CHANGED:
      MarkCacheDirty();
      StopAnimation();
      BroadcastCopyToChildren(windowed, Message);
      return true;
    case SK_INVALIDATE:
      Invalidate(argument != 0);
      return true;
    case SK_BG_VARIES:
      Message.Result = 1;
      return true;
    case SK_STOP_ANIMATION:
      StopAnimation();
      return true;
    case SK_REPAINT_IF_MOVED: {
      StopAnimation();
      const bool moved = RepaintIfMoved();
      if (moved) MarkCacheDirty();
      if (windowed && windowed->HandleAllocated()) {
        if (argument == 1)
          RedrawWindow(windowed->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
        if (moved)
          for (size_t i = 0; i < windowed->ControlCount(); ++i) {
            TControl* child = windowed->Controls(i);
            if (!child->ComponentState().Contains(TComponentStateItem::csDestroying))
              SendSkinCommandToControl(child, SM_SKINCOMMAND, MakeSkinCommand(SK_REPAINT_IF_MOVED, 1), 0);
          }
      }
      return true;
    }
    case SK_GET_BG_COLOR:
      if (!FOwnerControl) return false;
      Message.Result = static_cast<LRESULT>(static_cast<uint32_t>(BackgroundColorAnswer()));
      return true;
    case SK_SET_HALF_VISIBLE:
      FHalfVisible = true;
      return true;
    case SK_PREPARE_CACHE:
      MarkCacheValid();
      Message.Result = 0;
      return true;
    case SK_GET_INDEX:
      if (TacSkinIndexQuery* query = SkinCommandRecord<SK_GET_INDEX>(Message)) query->SkinIndex = FSkinIndex;
      return true;
    case SK_CLEAR_CACHE:
      if (FCacheBmp) {
        if (windowed)
          for (size_t i = 0; i < windowed->ControlCount(); ++i) {
            auto* child = dynamic_cast<TWinControl*>(windowed->Controls(i));
            if (child && child->HandleAllocated()) SendSkinCommand(child->Handle(), SK_CLEAR_CACHE);
          }
        DiscardCache();
      }
      return true;
    case SK_GET_BG:
      if (TacBGQuery* query = SkinCommandRecord<SK_GET_BG>(Message)) GetBGInfo(*query, BackgroundQueryState());
      return true;
    case SK_FONT_CHANGED:
      if (SkinCommandManager(Message) == GetSkinManager()) {
        MarkCacheDirty();
        // The current name is still the old one while the manager announces the change.
        GetSkinManager()->UpdateFontName(FOwnerControl);
        BroadcastCopyToChildren(windowed, Message);
      }
      return true;
    case SK_GET_SKIN_DATA:
      AnswerPointer<SK_GET_SKIN_DATA>(Message, this);
      return true;
    case SK_PRINT_MODE:
      if (argument != 0) {
        CtrlSkinState |= csPrinting;
        FPrintDC = SkinCommandDC(Message);
      } else {
        CtrlSkinState &= ~csPrinting;
        FPrintDC = nullptr;
      }
      return true;
    case SK_LIGHT:
      if (auto* ctrl = dynamic_cast<TsCtrlSkinData*>(this)) ctrl->CallOnUpdateLight(argument);
      return true;
    case SK_PAINT_OUTER:
      if (TacBGQuery* query = SkinCommandRecord<SK_PAINT_OUTER>(Message)) PaintOuterEffect(*query);
      return true;
    case SK_INIT_TRANSPARENCY:
      Message.Result = InitTransparency(Message.LParam);
      return true;
    case SK_FORCE_OPAQUE:
      if (DoForceOpaque()) {
        RedrawOwner(RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Message.Result = 1;
      }
      return true;
    case SK_SCROLLS_CHANGED:
      if (windowed && windowed->HandleAllocated())
        SetWindowPos(windowed->Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      BroadcastCopyToChildren(windowed, Message);
      return true;
    case SK_GET_APPLICATION:
      AnswerPointer<SK_GET_APPLICATION>(Message, &Application());
      return true;
    case SK_GET_TEXT_SOURCE:
      if (TacTextSourceQuery* query = SkinCommandRecord<SK_GET_TEXT_SOURCE>(Message))
        Message.Result = FindTextSource(*query);
      return true;
    case SK_PPI_CHANGED:
      if (!AcceptablePPI(Message.LParam)) return false;
      FCurrentPPI = static_cast<int32_t>(Message.LParam);
      if (TsSkinManager* manager = GetSkinManager(); manager && manager->IsActive())
        FCommonSkinData = &manager->CommonSkinData(FCurrentPPI);
      else
        FCommonSkinData = nullptr;
      BroadcastCopyToChildren(windowed, Message);
      return false;
    case SK_GET_PPI:
      Message.Result = FCurrentPPI;
      return true;
    case SK_GET_BOUNDS:
      if (RECT* bounds = SkinCommandRecord<SK_GET_BOUNDS>(Message))
        *bounds = FOwnerControl ? FOwnerControl->BoundsRect() : RECT{};
      return true;
    case SK_DROP_EFFECTS:
      if (TsSkinManager* manager = GetSkinManager(); manager && FMouseAbove && OwnerHandle() &&
                                                     manager->ActiveControl() == OwnerHandle())
        manager->SetActiveControl(nullptr);
      RemoveEffects();
      BroadcastCopyToChildren(windowed, Message);
      return true;
    case SK_IS_ACTIVE: {
      TsSkinManager* manager = GetSkinManager();
      const bool active = manager && manager->IsActive();
      Message.Result = active || !FOwnerControl || !FOwnerControl->ControlStyle.Contains(TControlStyleItem::csOpaque);
      return true;
    }
    case SK_GET_COMMON_SKIN_DATA:
      AnswerPointer<SK_GET_COMMON_SKIN_DATA>(Message, GetCommonSkinData());
      AnswerPointerInLParam<SK_GET_COMMON_SKIN_DATA>(Message, FCommonSkinData);
      return true;
    default:
      return false;
  }
}

LRESULT TsCommonData::IsUpdatingAnswer() {
  if (CheckUpdating(false)) return 1;
  if (FCustomColor) return 0;
  TWinControl* windowed = OwnerWindowed();
  if (!windowed) return 0;
  const bool stale = !FCacheBmp || FCacheBmp->Empty() || BGChanged();
  if (stale) {
    if (windowed->HandleAllocated()) SendSkinCommand(windowed->Handle(), SK_PREPARE_CACHE);
    return !FCacheBmp || FCacheBmp->Empty() ? 1 : 0;
  }
  return FCacheBmp->Width() != windowed->Width() || FCacheBmp->Height() != windowed->Height() ? 1 : 0;
}

int32_t TsCommonData::BackgroundQueryState() const {
  if (FFocused) return 1;
  return FMouseAbove && !KindIgnoresMouseForBackground(FKind) ? 1 : 0;
}
