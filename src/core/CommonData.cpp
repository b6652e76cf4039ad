// The per-control skin binding: its published properties, the section bound in the manager's skin
// data at the owner's resolution, the control's state, deferred painting and the window property.
#include "core/CommonData.h"

#include <algorithm>

#include "base/StrUtils.h"
#include "core/LayeredEffects.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Screen.h"
#include "framework/SystemMetrics.h"
#include "framework/WinControl.h"
#include "graphics/Composition.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

// Maps each streamed identifier of the Visibility property to its enum value; the setter
// registered in TacOuterEffects's class info reads and writes names through this table.
const TIdentTable<TacOuterVisibility> kOuterVisibilityIdents{
    {"ovNone", ovNone}, {"ovAlways", ovAlways}, {"ovFocused", ovFocused}, {"ovMouseHovered", ovMouseHovered}};
// Identifier table for the streamed OpaqueMode property, used by TsCommonData's class info.
const TIdentTable<TacOpaqueMode> kOpaqueModeIdents{
    {"omAuto", omAuto}, {"omForceOpaque", omForceOpaque}, {"omAlphaChannel", omAlphaChannel}};

// Each kind test below compares against a single kind, and one kind can pass several tests:
// ckPanel passes this one and KindIgnoresMouseForBackground, and ckEdit passes three.
bool KindHasNoMouseHotState(uint8_t Kind) { return Kind == ckPanel; }
bool KindHotOnlyWhenEditsHover(uint8_t Kind) { return Kind == ckEdit; }
bool KindColorsFollowSection(uint8_t Kind) { return Kind == ckEdit; }
bool KindResetsLightOnSkinChange(uint8_t Kind) { return Kind == ckButton; }
bool KindOwnsNonClientFrame(uint8_t Kind) { return Kind == ckEdit; }
bool KindIgnoresMouseForBackground(uint8_t Kind) { return Kind == ckPanel; }
bool KindTakesRedrawWhileHidden(uint8_t Kind) { return Kind == 10; }
bool KindInvalidatesThroughSkinCommand(uint8_t Kind) { return Kind == 92; }

// A kind is in the set when it lies within one of the inclusive spans below. For example, kind 12
// falls in {12, 14} and gives true, while kind 11 matches no span and gives false. BindSection
// leaves such kinds with an empty section, so UpdateIndexes asks the control for its default index
// instead of looking up a name.
bool KindNamesDefaultSection(uint8_t Kind) {
  struct Span {
    uint8_t From, To;
  };
  // Each span needs From <= To; a span with From greater than To would match nothing.
  static constexpr Span kSpans[] = {{2, 10},    {12, 14},   {32, 34},   {50, 51},   {53, 54},  {57, 59},
                                    {74, 76},   {78, 78},   {81, 85},   {92, 94},   {132, 141}, {143, 143},
                                    {151, 152}, {161, 161}, {165, 165}, {224, 224}, {226, 227}};
  return std::any_of(std::begin(kSpans), std::end(kSpans),
                     [Kind](const Span& s) { return Kind >= s.From && Kind <= s.To; });
}

// The class info is built once, on the first call, as a function-local static. It registers only
// Visibility, with TPersistent as the parent class info.
const TClassInfo& TacOuterEffects::StaticClassInfo() {
  static const TClassInfo info("TacOuterEffects", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Enum<TacOuterEffects, TacOuterVisibility>("Visibility", &TacOuterEffects::SetVisibility,
                                                kOuterVisibilityIdents);
  });
  return info;
}

// OuterEffects is registered as an object reached through its accessor, so its own Visibility is
// streamed as a nested property rather than through a setter here.
const TClassInfo& TsCommonData::StaticClassInfo() {
  static const TClassInfo info("TsCommonData", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Enum<TsCommonData, TacOpaqueMode>("OpaqueMode", &TsCommonData::SetOpaqueMode, kOpaqueModeIdents);
    c.Boolean<TsCommonData>("CustomColor", &TsCommonData::SetCustomColor);
    c.Boolean<TsCommonData>("CustomFont", &TsCommonData::SetCustomFont);
    c.Component<TsCommonData, TsSkinManager>("SkinManager", &TsCommonData::SetSkinManager);
    c.String<TsCommonData>("SkinSection", &TsCommonData::SetSkinSection);
    c.Object<TsCommonData, TacOuterEffects>("OuterEffects", &TsCommonData::OuterEffects);
  });
  return info;
}

// The parent class info is TsCommonData's, so these three colour-shift properties add to the ones
// above. All three setters are the base class's and go through SetColorShift.
const TClassInfo& TsCtrlSkinData::StaticClassInfo() {
  static const TClassInfo info("TsCtrlSkinData", &TsCommonData::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Integer<TsCtrlSkinData>("HUEOffset", &TsCommonData::SetHUEOffset);
    c.Integer<TsCtrlSkinData>("Saturation", &TsCommonData::SetSaturation);
    c.Color<TsCtrlSkinData>("ColorTone", &TsCommonData::SetColorTone);
  });
  return info;
}

// Owner may be any TObject. FOwnerControl stays null when Owner is not a TControl, and a windowed
// owner's WindowProc is kept at once. CacheBmp() stays null unless CreateCacheBmp is set.
// InitCommonProp does nothing until the owner has a handle, so Loaded calls it again.
TsCommonData::TsCommonData(TObject* Owner, bool CreateCacheBmp, uint8_t Kind)
    : FOuterEffects(this), FKind(Kind), FOwnerObject(Owner) {
  FOwnerControl = dynamic_cast<TControl*>(Owner);
  if (auto* windowed = dynamic_cast<TWinControl*>(Owner)) SetWndProc(windowed->WindowProc);
  if (CreateCacheBmp) FCacheBmp = std::make_unique<TacWorkBitmap>();
  InitCommonProp();
}

// The timers are released before anything else is torn down.
TsCommonData::~TsCommonData() {
  FAnimTimer.reset();
  FPulsTimer.reset();
  RemoveCommonProp();
  // With the index at -1 and the manager cleared, Skinned() answers false to any call made during
  // the rest of teardown.
  FSkinIndex = -1;
  FSkinManager = nullptr;
  RemoveEffects();
  ClearLinks();
}

// Ownership and the window property

bool TsCommonData::OwnerLoading() const {
  // Gives false for owners that are not components, and also once ClearLinks has nulled the owner.
  if (const auto* component = dynamic_cast<const TComponent*>(FOwnerObject))
    return component->ComponentState().Contains(TComponentStateItem::csLoading);
  return false;
}

bool TsCommonData::OwnerDestroying() const {
  if (const auto* component = dynamic_cast<const TComponent*>(FOwnerObject))
    return component->ComponentState().Contains(TComponentStateItem::csDestroying);
  return false;
}

// Null for graphic controls and for data that has no owner control.
TWinControl* TsCommonData::OwnerWindowed() const { return dynamic_cast<TWinControl*>(FOwnerControl); }

// A windowed owner yields its handle only when one is allocated and the owner is not being
// destroyed. Any other owner falls through to FSWHandle, which stays null unless SetSWHandle was
// called.
HWND TsCommonData::OwnerHandle() const {
  if (TWinControl* windowed = OwnerWindowed()) {
    if (OwnerDestroying()) return nullptr;
    return windowed->HandleAllocated() ? windowed->Handle() : nullptr;
  }
  return FSWHandle;
}

void TsCommonData::InitCommonProp() {
  const HWND handle = OwnerHandle();
  if (!handle) return;
  // Picks up the window procedure here when the constructor could not, for example when the owner
  // became windowed later.
  if (!HasWndProc() && OwnerWindowed()) SetWndProc(OwnerWindowed()->WindowProc);
  SetPropertyWindow(handle);
}

// The property goes whenever the data goes, even while the owner is being
// destroyed or the application ends: a window left with it would hand a
// freed object to the next skin command.
void TsCommonData::RemoveCommonProp() { SetPropertyWindow(nullptr); }

// After this call, OwnerHandle returns null and OwnerLoading and OwnerDestroying both report
// false.
void TsCommonData::ClearLinks() {
  FOwnerControl = nullptr;
  FOwnerObject = nullptr;
  FSWHandle = nullptr;
}

void TsCommonData::HideGlowEffect() { HideGlow(FGlowID); }
void TsCommonData::HideRipple() { HideGlow(FCircleID); }

// Both links are compared. For example, with FGlowID 5 and Identifier 5, the glow link drops to -1
// and the ripple link is left as it was.
void TsCommonData::ForgetEffect(int32_t Identifier) {
  if (FGlowID == Identifier) FGlowID = -1;
  if (FCircleID == Identifier) FCircleID = -1;
}

void TsCommonData::RemoveEffects() {
  HideGlowEffect();
  HideRipple();
}

// Resizing to 0x0 frees the pixels but keeps the bitmap object, and this does not mark the cache
// dirty; DiscardCache does both. Nothing happens for data made without a cache.
void TsCommonData::ClearCache() {
  if (FCacheBmp) FCacheBmp->SetSize(0, 0);
}

void TsCommonData::DiscardCache() {
  ClearCache();
  MarkCacheDirty();
}

void TsCommonData::BroadcastToChildren(TacSkinCommandId Command, int Argument, LPARAM lParam) {
  TWinControl* windowed = OwnerWindowed();
  if (!windowed) return;
  // MakeSkinCommand packs the sub-command and Argument into wParam. A graphic owner has no child
  // windows, so nothing is sent for it.
  TMessage message{SM_SKINCOMMAND, MakeSkinCommand(Command, Argument), lParam, 0};
  BroadcastToChildControls(windowed, message);
}

// Loading and binding

void TsCommonData::Loaded(bool UpdateColors) {
  // FLoading is cleared first because Invalidate, SetCustomColor and SetCustomFont return early
  // while it is set.
  FLoading = false;
  // Dropping the cached skin data makes GetCommonSkinData choose it again at the resolution that
  // applies now.
  FCommonSkinData = nullptr;
  BindSection();
  // Children are adapted, transparency set up and colours applied only for a skinned owner that
  // has a parent and has finished loading. Otherwise only the binding and the window property are
  // refreshed.
  if (Skinned() && FOwnerControl && FOwnerControl->Parent() && !OwnerLoading()) {
    if (TWinControl* windowed = OwnerWindowed())
      if (TCustomForm* form = GetParentForm(FOwnerControl))
        SendSkinQueryToControl<SK_ADAPT_CHILDREN>(form, *windowed);
    // The transparency mode comes from the parent's common data; a parent without data gives
    // tmNone.
    if (!FGlassModeInit)
      SendSkinCommandToControl(FOwnerControl, SK_INIT_TRANSPARENCY,
                               TransparencyParam(ParentTranspMode(FOwnerControl), 1));
    if (UpdateColors) this->UpdateColors(false);
  }
  // Runs last, so the window property is attached once the handle exists.
  InitCommonProp();
}

void TsCommonData::BindSection() {
  // An explicit section, or a kind that names its own default, is indexed as it stands.
  if (!FSkinSection.empty() || KindNamesDefaultSection(FKind)) return UpdateIndexes(true);
  // These kinds get fixed names when no section was given. SetSkinSection upper-cases the name and
  // indexes it itself when a manager exists; without a manager, it sets the index to -1.
  switch (FKind) {
    case 18: return SetSkinSection("COMBOBOX");
    case 19: return SetSkinSection("BAR");
    case 20: return SetSkinSection("BARTITLE");
    case 56: return SetSkinSection("DRAGBAR");
    case 98: return SetSkinSection("TOOLBUTTON");
    case 230: return SetSkinSection("EDIT");
    default: break;
  }
  // Any other kind falls back to the owner's class name, upper-cased. With no owner, the section
  // stays empty and only the default-index query below can bind it.
  if (FOwnerObject) SetSkinSection(FOwnerObject->ClassName());
  UpdateIndexes(true);
}

void TsCommonData::UpdateIndexes(bool UpdateMain) {
  // The cache is marked dirty and BGType is recomputed even when UpdateMain is false and the index
  // is kept.
  MarkCacheDirty();
  if (UpdateMain) {
    FCommonSkinData = nullptr;
    int32_t index = -1;
    TsSkinManager* manager = GetSkinManager();
    // Controls bind while a new skin is announced, before it counts as active.
    if (manager && manager->SkinLoaded()) {
      // The answer to SK_GET_DEFAULT_INDEX is one-based, with 0 meaning none. For example, 5 binds
      // index 4, 0 gives -1, and -7 clamps to -1.
      if (!FSkinSection.empty()) {
        index = manager->GetSkinIndex(FSkinSection);
      } else if (FOwnerControl) {
        TWinControl* windowed = OwnerWindowed();
        // A windowed owner with a handle is asked through its window; otherwise the control
        // handles the command directly through Perform.
        const LRESULT answer = windowed && windowed->HandleAllocated()
                                   ? SendSkinCommand(windowed->Handle(), SK_GET_DEFAULT_INDEX)
                                   : FOwnerControl->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_DEFAULT_INDEX));
        index = static_cast<int32_t>(std::clamp<LRESULT>(answer - 1, -1, INT32_MAX));
      }
    }
    // Ends at -1 when there is no manager, no loaded skin, or no owner to ask.
    FSkinIndex = index;
  }
  UpdateBGType();
}

void TsCommonData::UpdateBGType() {
  // BGType is rebuilt from zero and stays 0 when no section is bound.
  BGType = 0;
  const TsGeneralData* section = Section();
  if (!section) return;
  const TacSkinData& skin = *GetCommonSkinData();
  // The border mask's draw mode selects the parts that stretch with the size. For example, mode 1
  // sets all five border bits, mode 10 sets the four edges without the centre, and mode 3 sets
  // only the left edge.
  if (const TsMaskData* border = skin.Mask(section->BorderIndex)) {
    const int32_t mode = border->DrawMode;
    auto in = [mode](std::initializer_list<int32_t> modes) { return std::find(modes.begin(), modes.end(), mode) != modes.end(); };
    if (in({1, 4, 5, 8, 9, 11, 12})) BGType |= bgtBorderCentre;
    if (in({0, 1, 3, 5, 10, 12})) BGType |= bgtBorderLeft;
    if (in({0, 1, 7, 9, 10, 12})) BGType |= bgtBorderRight;
    if (in({0, 1, 2, 4, 10, 11})) BGType |= bgtBorderTop;
    if (in({0, 1, 6, 8, 10, 11})) BGType |= bgtBorderBottom;
  }
  const TsGenState& normal = section->Props[0];
  // Only the normal state's texture counts, and only when its ImagePercent is above 0. Mode 2
  // follows both directions, and other modes add nothing.
  if (const TsMaskData* texture = skin.Mask(normal.TextureIndex); texture && normal.ImagePercent > 0) {
    switch (texture->DrawMode) {
      case 0: BGType |= bgtTextureDown; break;
      case 1: BGType |= bgtTextureAcross; break;
      case 2: BGType |= bgtTextureAcross | bgtTextureDown; break;
      default: break;
    }
  }
}

// Properties

void TsCommonData::SetSkinSection(const std::string& Value) {
  // Names are compared after upper-casing, so "button" and "BUTTON" are the same section and a
  // repeated name returns without doing any work.
  const std::string name = UpperCase(Value);
  if (name == FSkinSection) return;
  // The glow and ripple made for the old section are hidden before the new section is bound.
  RemoveEffects();
  FSkinSection = name;
  if (!GetSkinManager())
    FSkinIndex = -1;
  else
    UpdateIndexes(true);
  // While there is no owner control or parent, or the owner is loading, reading or being
  // destroyed, only the binding changes. Loaded notifies the control later.
  const bool reading = FOwnerControl && FOwnerControl->ComponentState().Contains(TComponentStateItem::csReading);
  if (!FOwnerControl || !FOwnerControl->Parent() || OwnerLoading() || reading || OwnerDestroying()) {
    // With a manager, UpdateIndexes has already marked the cache dirty; this covers data without a
    // manager.
    if (!FOwnerControl) MarkCacheDirty();
    return;
  }
  // A windowed owner's children are told, with argument 1, that the background under them has
  // changed.
  if (OwnerWindowed()) {
    ClearCache();
    BroadcastToChildren(SK_BG_CHANGED, 1);
  }
  // During an update, the state colours are applied and the refresh is left until the update ends.
  // While loading, nothing is applied at all.
  if (FUpdating || FLoading) {
    if (!FLoading) ApplyStateColors(false);
    return;
  }
  TsSkinManager* manager = GetSkinManager();
  // An index that resolves to a section produces a refresh for that index; otherwise the control
  // is told its skin was removed. Either message carries the manager.
  const bool valid = Section() != nullptr;
  SendSkinCommandToControl(FOwnerControl, SM_SKINCOMMAND,
                           valid ? MakeSkinCommand(SK_REFRESH, FSkinIndex) : MakeSkinCommand(SK_SKIN_REMOVED),
                           SkinManagerParam(manager));
}

void TsCommonData::SetSkinManager(TsSkinManager* Value) {
  // Passing the default manager stores null, so the binding keeps following whichever manager
  // GetSkinManager falls back to.
  TsSkinManager* stored = Value == DefaultManager() ? nullptr : Value;
  if (stored == FSkinManager) return;
  FCommonSkinData = nullptr;
  FSkinManager = stored;
  // When the watched manager is freed, ForgetManager drops it, its skin data and the index.
  FManagerWatch.Watch(stored);
  if (OwnerLoading()) return;
  // Value is tested, not the stored pointer. A null Value gives false here, so the index drops to
  // -1 even though GetSkinManager then falls back to the default manager.
  const bool hasSections = Value && Value->IsActive();
  if (hasSections)
    UpdateIndexes(true);
  else
    FSkinIndex = -1;
  // Without a parent, or while the owner is being destroyed, the control is not told about the
  // change.
  if (!FOwnerControl || !FOwnerControl->Parent() || OwnerDestroying()) return;
  const bool valid = hasSections && Value->IsValidSkinIndex(FSkinIndex);
  SendSkinCommandToControl(FOwnerControl, valid ? SK_REFRESH : SK_SKIN_REMOVED, SkinManagerParam(Value));
}

void TsCommonData::ForgetManager() {
  FSkinManager = nullptr;
  FCommonSkinData = nullptr;
  FSkinIndex = -1;
}

void TsCommonData::SetCustomColor(bool Value) {
  if (Value == FCustomColor) return;
  FCustomColor = Value;
  if (!FOwnerControl || OwnerLoading() || FLoading) return;
  // Turning the flag on restores the colour saved when it was last turned off, unless nothing was
  // saved (clNone). Turning it off saves the control's current colour first. The flag itself is
  // stored even while loading.
  if (Value) {
    if (SavedColor != clNone) FOwnerControl->SetColor(SavedColor);
  } else {
    SavedColor = FOwnerControl->Color();
  }
  UpdateColors(true);
}

// The same save and restore as SetCustomColor, applied to the font colour.
void TsCommonData::SetCustomFont(bool Value) {
  if (Value == FCustomFont) return;
  FCustomFont = Value;
  if (!FOwnerControl || OwnerLoading() || FLoading) return;
  if (Value) {
    if (SavedFontColor != clNone) FOwnerControl->Font().SetColor(SavedFontColor);
  } else {
    SavedFontColor = FOwnerControl->Font().Color();
  }
  UpdateColors(true);
}

// A colour shift of the finished image: the colours are applied again and
// the control repainted.
void TsCommonData::SetColorShift(int32_t& Field, int32_t Value) {
  // Only a changed value triggers work. Loaded binds the section again and reapplies colours, and
  // the invalidation then repaints without forcing an immediate update.
  if (Value == Field) return;
  Field = Value;
  Loaded(true);
  Invalidate(false);
}

void TsCommonData::SetHUEOffset(int32_t Value) { SetColorShift(FHUEOffset, Value); }
void TsCommonData::SetSaturation(int32_t Value) { SetColorShift(FSaturation, Value); }
void TsCommonData::SetColorTone(TColor Value) { SetColorShift(FColorTone, Value); }

// Forced opacity applies only while desktop composition is enabled.
bool TsCommonData::DoForceOpaque() const { return FOpaqueMode == omForceOpaque && CompositionEnabled(); }

void TsCommonData::SetOpaqueMode(TacOpaqueMode Value) {
  // The mode is always stored. A live windowed owner receives CM_RECREATEWND only when it is not
  // designing and composition is enabled.
  FOpaqueMode = Value;
  TWinControl* windowed = OwnerWindowed();
  const bool designing =
      windowed && windowed->ComponentState().Contains(TComponentStateItem::csDesigning);
  if (windowed && !OwnerLoading() && !OwnerDestroying() && !designing && CompositionEnabled())
    windowed->Perform(CM_RECREATEWND);
}

bool TsCommonData::IsSkinSectionStored() {
  // An empty section is never stored, because empty already means the default.
  if (FSkinSection.empty()) return false;
  static const char* const kDefaultSections[] = {"EDIT",     "BUTTON",      "TRANSPARENT", "TOOLBAR",   "CHECKBOX",
                                                 "COMBOBOX", "GAUGE",       "SLIDER_ON",   "GROUPBOX",  "PAGECONTROL",
                                                 "TABSHEET", "PANEL",       "FORM",        "PANEL_LOW", "SPEEDBUTTON",
                                                 "SPLITTER", "STATUSBAR",   "TRACKBAR",    "COMBONOEDIT"};
  // The control's default kind is one-based into the table. For example, kind 12 is "PANEL", so a
  // section named "PANEL" is not stored.
  const LRESULT kind = FOwnerControl ? FOwnerControl->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_DEFAULT_KIND)) : 0;
  // A kind outside 1..19, or 0 for data without an owner control, leaves no default to compare
  // with, so any non-empty section is stored.
  if (kind < 1 || kind > static_cast<LRESULT>(std::size(kDefaultSections))) return true;
  return FSkinSection != kDefaultSections[kind - 1];
}

// The skin

TsSkinManager* TsCommonData::GetSkinManager() const { return FSkinManager ? FSkinManager : DefaultManager(); }

TacSkinData* TsCommonData::GetCommonSkinData() {
  TsSkinManager* manager = GetSkinManager();
  // Without a manager the data paints with whatever skin data it was given.
  if (!manager) return FCommonSkinData;
  const bool designing = manager->ComponentState().Contains(TComponentStateItem::csDesigning);
  // Unbound, inactive or empty managers give the manager's shared data without caching it: at 96
  // PPI while designing, at the manager's own PPI in custom mode, and otherwise at the default.
  if (FSkinIndex < 0 || !manager->IsActive() || manager->SkinDataArray().empty()) {
    FCommonSkinData = nullptr;
    if (designing) return &manager->CommonSkinData(96);
    if (manager->Options().ScaleMode() == smCustomPPI) return &manager->CommonSkinData(manager->Options().PixelsPerInch());
    return &manager->CommonSkinData();
  }
  // The cached pointer is reused until something sets it to null again.
  if (FCommonSkinData) return FCommonSkinData;
  const bool parentShowing = FOwnerControl && FOwnerControl->Parent() && FOwnerControl->Parent()->HandleAllocated() &&
                             FOwnerControl->Parent()->Showing();
  // A window we did not create is painted at its own resolution.
  const bool foreignWindow = !FOwnerControl && FSWHandle && IsWindow(FSWHandle);
  // Until the parent is showing, the screen resolution is used and nothing is cached, so the real
  // resolution is picked up once the control is shown.
  if (!parentShowing && !foreignWindow) return &manager->CommonSkinData(Screen().PixelsPerInch());
  int32_t ppi = 96;
  // While the manager is scaling a form, the control's current PPI takes precedence over the scale
  // mode.
  if (manager->ManagerState.Contains(TacManagerStateValue::msFormScaling)) {
    ppi = FCurrentPPI;
  } else {
    switch (manager->Options().ScaleMode()) {
      case smAuto:
      case smVCL: {
        const TCustomForm* form = foreignWindow ? nullptr : GetParentForm(FOwnerControl);
        // A foreign window uses its own PPI. A control uses its parent form's PPI, or its own
        // current PPI when it has no form.
        ppi = foreignWindow ? WindowPPI(FSWHandle) : form ? form->PixelsPerInch() : FCurrentPPI;
        break;
      }
      case smOldMode: ppi = 96; break;
      case smCustomPPI: ppi = manager->Options().PixelsPerInch(); break;
      case sm100: ppi = 96; break;
      // The fixed modes are the percentage times 96: 125% gives 120 and 150% gives 144.
      case sm125: ppi = 120; break;
      case sm150: ppi = 144; break;
      case sm200: ppi = 192; break;
    }
  }
  // Caches the data and records the manager's slot for this PPI.
  FCommonSkinData = &manager->CommonSkinData(ppi);
  PPIIndex = manager->Scaling().SlotOfPPI(ppi);
  return FCommonSkinData;
}

// Any exception thrown while checking is answered as not skinned.
bool TsCommonData::Skinned(bool CheckSkinActive) {
  try {
    TsSkinManager* manager = GetSkinManager();
    // The checks run from cheapest to costliest. GetCommonSkinData is only reached once the
    // manager and the index are known to exist.
    if (!manager || manager->ComponentState().Contains(TComponentStateItem::csDestroying) || FSkinIndex < 0)
      return false;
    if (OwnerDestroying()) return false;
    const TacSkinData* skin = GetCommonSkinData();
    if (!skin || !skin->IsValidSkinIndex(FSkinIndex)) return false;
    return !CheckSkinActive || manager->IsActive();
  } catch (...) {
    return false;
  }
}

// Null when there is no skin data; otherwise whatever the skin data gives for FSkinIndex,
// including -1.
const TsGeneralData* TsCommonData::Section() {
  const TacSkinData* skin = GetCommonSkinData();
  return skin ? skin->Section(FSkinIndex) : nullptr;
}

// State

int32_t TsCommonData::CtrlState() const {
  // Disabled, designing, destroying or ownerless data always paints the normal state.
  if (!FOwnerControl || OwnerDestroying() || !FOwnerControl->Enabled() ||
      FOwnerControl->ComponentState().Contains(TComponentStateItem::csDesigning))
    return 0;
  if (FFocused) return 1;
  // A windowed owner's real focus makes it hot, except for panels. A panel whose FFocused flag is
  // set is still hot.
  if (TWinControl* windowed = OwnerWindowed(); windowed && windowed->Focused() && FKind != ckPanel) return 1;
  TsSkinManager* manager = GetSkinManager();
  if (!FMouseAbove || (manager && manager->Options().NoMouseHover)) return 0;
  if (KindHasNoMouseHotState(FKind)) return 0;
  // With no hover option blocking it, a hovered button is 1, a hovered panel is 0, and an edit is
  // 0 because acEditsMayHover is false.
  return !KindHotOnlyWhenEditsHover(FKind) || acEditsMayHover ? 1 : 0;
}

// Deferred painting

bool TsCommonData::GetUpdating() {
  // With no manager, or while the manager is being designed, painting is never deferred.
  TsSkinManager* manager = GetSkinManager();
  if (!manager || manager->ComponentState().Contains(TComponentStateItem::csDesigning)) return false;
  if (FUpdating) return true;
  if (OwnerDestroying() || !FOwnerControl || !FOwnerControl->Parent()) return false;
  // Beyond its own flag, the control defers while its parent answers SK_IS_UPDATING with a nonzero
  // value.
  return SendSkinCommandToControl(FOwnerControl->Parent(), SK_IS_UPDATING) != 0;
}

bool TsCommonData::CheckUpdating(bool Reset) {
  // Reset drops the control's own flag, so only the parent's answer can set it again.
  if (Reset) FUpdating = false;
  if (!GetUpdating()) return false;
  FUpdating = true;
  return true;
}

void TsCommonData::BeginUpdate() {
  // Each call raises the count and sends SK_BEGIN_UPDATE to the owner, including nested calls.
  ++FUpdateCount;
  FUpdating = true;
  CtrlSkinState |= csInUpdate;
  if (FOwnerControl) FOwnerControl->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_BEGIN_UPDATE));
}

// Deferral ends with the outermost update only: an inner EndUpdate must not
// let the control paint in the middle of the outer one.
void TsCommonData::EndUpdate(bool Repaint) {
  // An EndUpdate without a matching BeginUpdate does nothing. For example, after two BeginUpdates,
  // the first EndUpdate leaves the count at 1 and returns, and the second clears the state.
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  FUpdating = false;
  CtrlSkinState &= ~csInUpdate;
  if (FOwnerControl) FOwnerControl->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_END_UPDATE));
  if (Repaint) Invalidate(true);
}

void TsCommonData::RedrawOwner(UINT Flags) {
  if (const HWND handle = OwnerHandle()) RedrawWindow(handle, nullptr, nullptr, Flags);
}

void TsCommonData::StopAnimation() {
  // Does nothing when there is no timer or its thread has been destroyed.
  if (!FAnimTimer || FAnimTimer->Destroyed) return;
  TacThreadedTimer& timer = *FAnimTimer;
  timer.DisableTimer();
  // The glow is reset only when the fade was still in its first state. State -1 is what
  // IsAnimating treats as idle.
  if (timer.State == 0) timer.Glow = 0;
  timer.State = -1;
  timer.ThreadType = ttStateFade;
  timer.ClickReleased = false;
  timer.BmpTo.reset();
  timer.BmpFrom.reset();
  timer.BmpOut.reset();
}

bool TsCommonData::IsAnimating() const {
  // A fade counts as running only while its timer is live and enabled, has a state other than -1,
  // and holds an output frame.
  return FAnimTimer && !FAnimTimer->Destroyed && FAnimTimer->Enabled() && FAnimTimer->State != -1 && FAnimTimer->BmpOut;
}

void TsCommonData::Invalidate(bool UpdateNow) {
  // The cache is marked dirty even while loading, so the first paint after Loaded rebuilds it.
  MarkCacheDirty();
  // While loading, marking the cache dirty is the whole effect.
  if (FLoading) return;
  const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | (UpdateNow ? RDW_UPDATENOW : 0);
  if (!FOwnerControl) {
    if (FSWHandle) RedrawWindow(FSWHandle, nullptr, nullptr, flags);
    return;
  }
  const TComponentState& state = FOwnerControl->ComponentState();
  TWinControl* windowed = OwnerWindowed();
  if (OwnerLoading() || OwnerDestroying() || state.Contains(TComponentStateItem::csReading) ||
      !FOwnerControl->Parent() || (windowed && !windowed->HandleAllocated()) ||
      FOwnerControl->ControlState.Contains(TControlStateItem::csCreating))
    return;
  // A glow fade keeps running through the invalidation; any other fade is stopped so the repaint
  // shows the new cache.
  if (FAnimTimer && FAnimTimer->ThreadType != ttGlowFade) StopAnimation();
  if (windowed) {
    RedrawWindow(windowed->Handle(), nullptr, nullptr, flags);
  } else if (KindInvalidatesThroughSkinCommand(FKind)) {
    FOwnerControl->Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_INVALIDATE), UpdateNow ? 1 : 0);
  } else {
    FOwnerControl->Repaint();
  }
}

bool TsCommonData::RepaintIfMoved() {
  // Unskinned or disabled controls, and any control during a skin change, answer true without
  // checking the section.
  if (!Skinned() || !FOwnerControl || !FOwnerControl->Enabled()) return true;
  TsSkinManager* manager = GetSkinManager();
  if (manager && manager->ManagerState.Contains(TacManagerStateValue::msSkinChanging)) return true;
  const TsGeneralData* section = Section();
  // Only a partly transparent normal state can show a change in what lies beneath it. Otherwise
  // the answer is false.
  if (!section || section->Props[0].Transparency <= 0) return false;
  TWinControl* parent = FOwnerControl->Parent();
  if (!parent || !parent->HandleAllocated()) return false;
  // The parent decides, through SK_BG_VARIES, whether its background differs from place to place.
  return SendSkinCommandToControl(parent, SK_BG_VARIES) != 0;
}

// The common data of a window or control

TsCommonData* CommonDataOf(HWND window) {
  // Null when the window's target is missing or is not common skin data.
  return dynamic_cast<TsCommonData*>(SkinCommandTargetOf(window));
}

TsCommonData* CommonDataOf(TControl* control) {
  if (!control) return nullptr;
  // A windowed control's window property is tried first.
  if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && windowed->HandleAllocated())
    if (TsCommonData* data = CommonDataOf(windowed->Handle())) return data;
  // Graphic controls, and windows without the property, are asked directly through
  // SK_GET_SKIN_DATA.
  return AskPointer<SK_GET_SKIN_DATA>(*control);
}

bool TsCommonData::IsMouseInside() const {
  TWinControl* windowed = OwnerWindowed();
  // Graphic owners have no window here and always answer false. Data without an owner control uses
  // its system window.
  const HWND window = windowed ? (windowed->HandleAllocated() ? windowed->Handle() : nullptr)
                               : (FOwnerControl ? nullptr : FSWHandle);
  POINT cursor{};
  if (!window || !IsWindowVisible(window) || !GetCursorPos(&cursor)) return false;
  // A system window is tested against its whole window rectangle, frame included.
  if (!windowed) {
    RECT bounds{};
    return GetWindowRect(window, &bounds) && PtInRect(&bounds, cursor);
  }
  POINT point = cursor;
  ScreenToClient(window, &point);
  RECT client{};
  GetClientRect(window, &client);
  if (!PtInRect(&client, point)) return false;
  RECT visible{};
  // The clip box of the window's DC gives its visible part. A NULLREGION result means nothing of
  // it is visible, so the answer is false.
  const HDC dc = GetDC(window);
  const int region = dc ? GetClipBox(dc, &visible) : ERROR;
  if (dc) ReleaseDC(window, dc);
  if (region == ERROR || region == NULLREGION || !PtInRect(&visible, point)) return false;
  // Rejects a cursor over some other window that covers this one, while accepting the window's own
  // descendants.
  const HWND under = WindowFromPoint(cursor);
  return under == window || IsChild(window, under);
}

uint8_t ParentTranspMode(TControl* control) {
  // A null control, or a parent without common data, gives tmNone.
  const TsCommonData* parentData = control ? CommonDataOf(control->Parent()) : nullptr;
  return parentData ? parentData->TranspMode() : uint8_t{tmNone};
}
