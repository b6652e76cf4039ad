// How the common skin data follows its manager: a skin loaded or removed, a
// refresh, a new font or a new resolution.
#include "core/CommonData.h"
#include "core/MouseLight.h"
#include "core/PulseTimer.h"
#include "framework/WinControl.h"
#include "manager/SkinManager.h"

bool TsCommonData::RefreshApplies(const TMessage& Message) {
  if (SkinDataResetRequested()) FCommonSkinData = nullptr;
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
  OwnerWindowed()->SetClassBrush(GetSysColorBrush(COLOR_BTNFACE));
  if (KindColorsFollowSection(FKind)) {
    // Unskinned, a field takes the system's standard colours.
    CtrlSkinState |= csFontChanging;
    if (!FCustomColor) FOwnerControl->SetColor(clWindow);
    if (!FCustomFont) FOwnerControl->Font().SetColor(clWindowText);
    CtrlSkinState &= ~csFontChanging;
    RedrawOwner(RDW_FRAME | RDW_INVALIDATE);
  }
}

bool TsCommonData::SkinLoadedBy(const TsSkinManager* Manager) {
  if (Manager != GetSkinManager()) return true;
  FCommonSkinData = nullptr;
  LightSkinLoaded(*this);
  StopAnimation();
  BindSection();
  ClearCache();
  TsSkinManager* manager = GetSkinManager();
  if (manager && manager->Fonts().MainMode == TacFontMode::fmCustom && FOwnerControl)
    FOwnerControl->Font().SetName(manager->Fonts().MainFont);
  return true;
}

bool TsCommonData::SkinRemovedBy(const TsSkinManager* Manager) {
  if (Manager != GetSkinManager()) return true;
  FCommonSkinData = nullptr;
  LightSkinRemoved(*this);
  StopAnimation();
  SkinRemoved();
  return true;
}

// A refresh for another manager or section is passed on: a child may be
// the one it concerns. Argument non-zero: the children's backgrounds moved too.
bool TsCommonData::Refresh(const TMessage& Message, int Argument) {
  TWinControl* windowed = OwnerWindowed();
  if (!RefreshApplies(Message)) {
    BroadcastCopyToChildren(windowed, Message);
    return true;
  }
  LightRefreshed(*this);
  StopAnimation();
  MarkCacheDirty();
  if (Argument != 0 && windowed) BroadcastToChildren(SK_REPAINT_IF_MOVED);
  FUpdating = false;
  UpdateColors(true);
  // The new section may have another frame width.
  if (windowed && windowed->HandleAllocated() && KindOwnsNonClientFrame(FKind))
    SetWindowPos(windowed->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RestartPulse(*this);
  return true;
}

bool TsCommonData::FontChangedBy(const TsSkinManager* Manager, const TMessage& Message) {
  if (Manager != GetSkinManager()) return true;
  MarkCacheDirty();
  // The current name is still the old one while the manager announces the change.
  GetSkinManager()->UpdateFontName(FOwnerControl);
  BroadcastCopyToChildren(OwnerWindowed(), Message);
  return true;
}

// False even when taken: the control scales its own parts after this.
bool TsCommonData::ResolutionChanged(const TMessage& Message) {
  if (!AcceptablePPI(Message.LParam)) return false;
  FCurrentPPI = static_cast<int32_t>(Message.LParam);
  if (TsSkinManager* manager = GetSkinManager(); manager && manager->IsActive())
    FCommonSkinData = &manager->CommonSkinData(FCurrentPPI);
  else
    FCommonSkinData = nullptr;
  BroadcastCopyToChildren(OwnerWindowed(), Message);
  return false;
}
