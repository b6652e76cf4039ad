// The skin manager: selects the skin by name, has the loader load it for each resolution, installs
// its fonts, and announces it to every form and adapted window or takes it away.
#include "manager/SkinManager.h"

#include <shellapi.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <random>

#include "base/ErrorBox.h"
#include "base/FileUtils.h"
#include "base/StrUtils.h"
#include "messages/SkinCommand.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Screen.h"
#include "framework/SystemMetrics.h"
#include "framework/WinControl.h"
#include "manager/PaintSuspension.h"
#include "palette/SysColorHooks.h"
#include "skin/SkinLimits.h"

namespace {

// One process-wide slot for the default manager, made on first use. The constructor fills it when
// it is empty, SetIsDefault replaces it, and the destructor clears it only when it still points at
// the dying manager.
TsSkinManager*& DefaultManagerSlot() {
  static TsSkinManager* manager = nullptr;
  return manager;
}

// Holds what UseLatestCommonDialogs reports. It starts true, and only the default manager rewrites
// it, in UpdateCommonDlgs.
bool& LatestCommonDialogsFlag() {
  static bool flag = true;
  return flag;
}

// The callback stored by SetSkinEffectsReset. It stays empty until one is set.
std::function<void()>& EffectsReset() {
  static std::function<void()> reset;
  return reset;
}

void ClearEffects() {
  // An empty callback is skipped, so clearing effects before any reset is registered does nothing.
  if (EffectsReset()) EffectsReset()();
}

// The skin data handed out while no skin is loaded, one per scale slot.
TacSkinData& DefaultSkinData(size_t Slot, int32_t PPI) {
  // Each slot is built on its first request and kept. The index is clamped to the last slot, so an
  // out-of-range Slot reuses that slot instead of making at() throw. PPI and ScalePercent are
  // rewritten on every call: PPI 144 gives MulDivRounded(144, 100, 96) = 150 percent.
  static std::array<std::unique_ptr<TacSkinData>, acScaleCount> defaults;
  auto& data = defaults.at(std::min<size_t>(Slot, acScaleCount - 1));
  if (!data) data = std::make_unique<TacSkinData>(PPI);
  data->PPI = PPI;
  data->ScalePercent = MulDivRounded(PPI, 100, 96);
  return *data;
}

// True only when the first argument after the program path is /acpreview, compared without case. A
// failed parse counts as false. The argument array is freed with LocalFree before returning.
bool StartedForPreview() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return false;
  const bool preview = count > 1 && lstrcmpiW(arguments[1], L"/acpreview") == 0;
  LocalFree(arguments);
  return preview;
}

// The title-button images follow the program's reading order, not each form's.
bool RightToLeftProgram() {
  // Either the application or its main form reading right to left is enough. With no main form,
  // only the application's mode counts.
  const TCustomForm* main = Application().MainForm();
  return Application().BiDiMode() == TBiDiMode::bdRightToLeft ||
         (main && main->BiDiMode() == TBiDiMode::bdRightToLeft);
}

// The export is looked up at run time rather than linked, so a user32 without it only turns
// extended borders off, through ExtendedBorders().
bool LayeredWindowsSupported() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 && GetProcAddress(user32, "UpdateLayeredWindow");
}

// A failed load's error box, shown by the caller after the handler has
// ended: the box's message loop may meet another exception, and one thrown
// while a handler is still open does not survive Wine's unwinding.
struct TacLoadFailure {
  // Text is the exception's what() string, and Kind picks the box style.
  std::string Text;
  TacBoxKind Kind;
};

// Runs the load and turns any std::exception into a failure record instead of letting it
// propagate. ESkinFormatError gives a plain box and every other exception an error box.
template <class Load>
std::optional<TacLoadFailure> TryLoad(Load load) {
  try {
    load();
    return std::nullopt;
  } catch (const std::exception& error) {
    const bool plain = dynamic_cast<const ESkinFormatError*>(&error) != nullptr;
    return TacLoadFailure{error.what(), plain ? TacBoxKind::bkPlain : TacBoxKind::bkError};
  }
}

// An empty optional shows nothing, so a TryLoad result can be passed straight in.
void ShowLoadingError(const std::optional<TacLoadFailure>& failure) {
  if (failure) ShowErrorBox(failure->Text, failure->Kind);
}

}  // namespace

// Null until a manager is constructed or made default.
TsSkinManager* DefaultManager() { return DefaultManagerSlot(); }

// Only the storage of this process-wide flag lives here; it is read and written by callers
// elsewhere.
bool& SkinDataResetRequested() {
  static bool requested = false;
  return requested;
}

// With no manager given, the default one is used. With neither available, the palette overload
// gets null.
TColor SkinColorToRGB(TColor Value, const TsSkinManager* Manager) {
  if (!Manager) Manager = DefaultManagerSlot();
  return SkinColorToRGB(Value, Manager ? &Manager->Palette() : nullptr);
}
// The value UpdateCommonDlgs last stored, or true if no default manager has stored one.
bool UseLatestCommonDialogs() { return LatestCommonDialogsFlag(); }
void SetSkinEffectsReset(std::function<void()> Reset) { EffectsReset() = std::move(Reset); }

// The internal-skins container calls back on change to mark the skin list stale. The null check
// covers any call made before FSkinListController is created further down.
TsSkinManager::TsSkinManager(TComponent* Owner)
    : TComponent(Owner), FInternalSkins([this] {
        if (FSkinListController) FSkinListController->MarkStale();
      }) {
  // Starts from the empty state that ClearSkinData leaves: nothing loaded, nothing flipped, no
  // fonts.
  ClearSkinData();
  // The scale slot of the screen's resolution at construction. Scaling() later hands it on as the
  // system font scale.
  FSysFontScale = ScaleIndexOfPPI(Screen().PixelsPerInch());
  // Entries in the third-party lists match by exact case.
  for (TStringList& list : ThirdLists) list.SetCaseSensitive(true);
  FSkinListController = std::make_unique<TacSkinListController>(FListOwner);
  // The first manager created becomes the default. Later ones become default only through
  // SetIsDefault.
  if (!DefaultManagerSlot()) DefaultManagerSlot() = this;
  // A skinned form posts the application window an editor's preview to
  // apply; the system tells it, a top-level window, of its settings.
  FApplicationHook = Application().HookMainWindow([this](TMessage& message) {
    // Settings changes are passed on with false, so other hooks of the main window still see them.
    if (message.Msg == WM_SETTINGCHANGE) {
      SystemSettingsChanged();
      return false;
    }
    // Only the default manager applies an editor's preview. Returning true marks that message as
    // consumed.
    if (message.Msg != SM_SKINCOMMAND || SkinCommandOf(message.WParam) != SK_PREVIEW_READY || !IsDefault()) return false;
    ApplyPreview();
    return true;
  });
  // Made now: the system's settings reach only a window that exists.
  Application().Handle();
  // Runs once the members are set up, to fill the lists, the directory and the skin list.
  AfterConstruction();
}

// Destroying comes first, so the list owner's ListFrozen reports csDestroying during teardown.
// Unhooking next keeps the main-window lambda, which captures this, from running on a dead
// manager.
TsSkinManager::~TsSkinManager() {
  Destroying();
  Application().UnhookMainWindow(FApplicationHook);
  // OnDeactivate fires only if a skin was actually showing.
  if (FActive && IsActive() && OnDeactivate) OnDeactivate(this);
  ClearSkinData();
  FSkinListController.reset();
  // Only the default manager takes the global hooks down and empties the slot.
  if (DefaultManagerSlot() == this) {
    UnInstallHook();
    DefaultManagerSlot() = nullptr;
  }
  // The edited lists are written back to their stored text, so the string storage ends up matching
  // the lists.
  for (size_t i = 0; i < acThirdListCount; ++i) FThirdParty.Lists[i] = ThirdLists[i].Text();
}

void TsSkinManager::AfterConstruction() {
  // Fills the lists and the directory before the skin list is built, because the list reads that
  // directory.
  RefillThirdLists();
  if (FSkinDirectory.empty()) FSkinDirectory = acDefaultSkinDirectory;
  if (FSkinListController->NeedsRebuild()) FSkinListController->Refresh(false);
}

// Stored text that is empty is replaced by the default list for that index, and the string list is
// then refilled from the stored text.
void TsSkinManager::RefillThirdLists() {
  for (size_t i = 0; i < acThirdListCount; ++i) {
    if (FThirdParty.Lists[i].empty()) FThirdParty.Lists[i] = DefaultThirdList(static_cast<int>(i));
    ThirdLists[i].SetText(FThirdParty.Lists[i]);
  }
}

void TsSkinManager::Loaded() {
  // IsActive is read before the base Loaded, so OnActivate below fires only when loading itself
  // turned a skin on.
  const bool wasActive = IsActive();
  TComponent::Loaded();
  if (FSkinDirectory.empty()) FSkinDirectory = acDefaultSkinDirectory;
  // An empty menu-line skin name falls back to "ICOLINE".
  if (FMenuSupport.IcoLineSkin.empty()) FMenuSupport.IcoLineSkin = "ICOLINE";
  RefillThirdLists();
  // Before anything is announced: a window that starts in high contrast
  // never hears of the program's skin.
  FollowHighContrast();
  // Sent without a repaint, since no skinned window has painted yet. It is sent only when a skin
  // is both switched on and named.
  if (FActive && !FSkinName.empty()) SendNewSkin(false);
  UpdateCommonDlgs();
  // OnActivate is not raised at design time.
  if (!Designing() && !wasActive && IsActive() && OnActivate) OnActivate(this);
  FSkinListController->MarkStale();
  FSkinListController->Refresh(false);
  // In the framework's scaling mode, the stored resolution follows the screen's.
  if (FOptions.ScaleMode() == smVCL) FOptions.SetPixelsPerInch(CurrentPPI());
}

TacScaling TsSkinManager::Scaling() const {
  // Bundles the scale mode, its stored resolution, the system font slot and the design-time flag
  // for the loader.
  return {FOptions.ScaleMode(), FOptions.PixelsPerInch(), FSysFontScale, Designing()};
}

int32_t TsSkinManager::CurrentPPI() const { return Screen().PixelsPerInch(); }

// Snapshot of everything the loader needs, taken fresh on each load so current settings apply.
TacSkinLoadInputs TsSkinManager::Inputs() const {
  TacSkinLoadInputs inputs;
  inputs.SkinDirectory = FSkinDirectory;
  inputs.AppDir = ApplicationDirectory();
  inputs.InternalSkins = &FInternalSkins.Skins();
  inputs.CommonSections = FCommonSectionsIni.get();
  inputs.Brightness = FBrightness;
  inputs.HueOffset = FHueOffset;
  inputs.Saturation = FSaturation;
  // Zero unless the mode is smCustomPPI, so a resolution stored under another mode does not reach
  // the loader.
  inputs.CustomPPI = FOptions.ScaleMode() == smCustomPPI ? FOptions.PixelsPerInch() : 0;
  inputs.OldScaleMode = FOptions.ScaleMode() == smOldMode;
  inputs.ExtBordersMode = FExtBordersMode;
  // Goes through ExtendedBorders(), which is false where layered windows are missing.
  inputs.ExtendedBorders = ExtendedBorders();
  inputs.SizingFrameWidth = GetSystemMetrics(SM_CXSIZEFRAME);
  inputs.OptionsText = FPreviewOptions;
  return inputs;
}

// Skin selection

void TsSkinManager::SetSkinName(const std::string& Value) {
  // While a high-contrast look is in force, the name is only kept in FUserLook and no skin is
  // loaded.
  if (FHighContrastLook != TacHighContrastLook::hclNone) {
    FUserLook.SkinName = Value;
    return;
  }
  SelectSkin(Value);
  if (!Loading()) FollowHighContrast();
}

// Selecting a name notifies, asks OnSkinChanging, loads, and then announces the skin or removes
// it. When the manager is switched off, only the name is stored, the skin list may be told, and
// the dialog flag is updated.
void TsSkinManager::SelectSkin(const std::string& Value) {
  const std::string oldName = FSkinName;
  FSkinName = Value;
  const bool wasActive = IsActive();
  if (FActive) {
    if (OnBeforeChange) OnBeforeChange(this);
    // New images start unflipped, so the flipped mark is dropped. msSkinChanging lets
    // CommonSkinData serve the loader's data while loading runs.
    ManagerState.Exclude(TacManagerStateValue::msRTLFlipped).Include(TacManagerStateValue::msSkinChanging);
    bool allow = true;
    if (OnSkinChanging) OnSkinChanging(this, FSkinName, allow);
    if (!allow) {
      // A refused change leaves the old skin loaded and the manager ready for the next one.
      ManagerState.Exclude(TacManagerStateValue::msSkinChanging);
      return;
    }
    // OnSkinChanging sees the name as given; the loader gets it with the extension stripped.
    FSkinName = StripAszExtension(FSkinName);
    const auto load = [this] {
      ClearSkinData();
      LoadForScaleMode();
    };
    // On failure, the old name is restored and loaded again with the same lambda.
    if (const std::optional<TacLoadFailure> failure = TryLoad(load)) {
      FSkinName = oldName;
      // The skin the restored name stands for comes from its own options,
      // not from an editor's preview that failed.
      FPreviewOptions = nullptr;
      ShowLoadingError(failure);
      // Retried only when a skin was showing before. A failure on the retry is shown too.
      if (wasActive) ShowLoadingError(TryLoad(load));
    }
    // FollowUpLoading clears FActive when no skin was found, and then every window is told that
    // the skin is gone.
    if (!FActive)
      SendRemoveSkin();
    else if (!NoAutoUpdate)
      SendNewSkin(true);
    // OnActivate fires only when this selection turned a skin on.
    if (!Designing() && !wasActive && FLoader.HasSections() && OnActivate) OnActivate(this);
    ManagerState.Exclude(TacManagerStateValue::msSkinChanging);
    // The loader counts as active only when it holds sections, so a failed load leaves it
    // inactive.
    FLoader.SetActive(FLoader.HasSections());
    if (!NoAutoUpdate && OnAfterChange) OnAfterChange(this);
  }
  // The skin list hears only of a finished change that altered the name.
  if (!ManagerState.Contains(TacManagerStateValue::msSkinChanging) && FSkinName != oldName)
    FSkinListController->SkinChanged();
  UpdateCommonDlgs();
}

// Selecting a skin: the loader loads every resolution the scale mode needs,
// then the manager follows up on what it keeps beside the skin data.
void TsSkinManager::LoadForScaleMode() {
  // The callback counts each resolution loaded. A found selection is passed as having loaded the
  // common data too, so fonts, version and brushes follow.
  if (!FActive) return;
  int32_t loaded = 0;
  const bool found = FLoader.LoadSelection(FSkinName, Inputs(), Scaling(), CurrentPPI(),
                                           [&loaded](TacSkinData&) { ++loaded; });
  FollowUpLoading(found, found, loaded);
  // Title images are mirrored after loading, because freshly loaded ones are unflipped.
  if (found && RightToLeftProgram()) FlipImages(true);
}

void TsSkinManager::FlipImages(bool Flip) {
  // Nothing happens when RTL system buttons are not allowed or when the state already matches, so
  // a repeated call never mirrors the images back.
  if (!FButtonsOptions.AllowRTLSysButtons || Flip == ManagerState.Contains(TacManagerStateValue::msRTLFlipped)) return;
  if (Flip)
    ManagerState.Include(TacManagerStateValue::msRTLFlipped);
  else
    ManagerState.Exclude(TacManagerStateValue::msRTLFlipped);
  FLoader.SetTitleImagesMirrored(Flip);
}

TacSkinData& TsSkinManager::CommonSkinData(int32_t PPI) {
  // At design time every request uses 96 PPI.
  if (Designing()) PPI = 96;
  const TacScaling scaling = Scaling();
  const bool changing = ManagerState.Contains(TacManagerStateValue::msSkinChanging);
  // With no skin showing, and no change or broadcast under way, windows get the built-in defaults
  // for their slot.
  if (!IsActive() && !changing && !ManagerState.Contains(TacManagerStateValue::msBroadCasting))
    return DefaultSkinData(static_cast<size_t>(scaling.SlotOfPPI(PPI)), PPI);
  const bool hadCommonData = FLoader.CommonDataLoaded();
  // mayLoad starts as FActive. After one failed reload it turns false, so no later slot in the
  // same call is tried. found stays true when no slot needed loading.
  bool mayLoad = FActive, found = true;
  int32_t loaded = 0;
  TacSkinData* data = nullptr;
  // Windows ask while they paint: a resolution that fails to load is shown
  // without the skin, and no exception leaves a paint.
  const std::optional<TacLoadFailure> failure = TryLoad([&] {
    data = &FLoader.SkinDataFor(PPI, scaling, changing, [&](TacSkinData& slot) {
      if (!mayLoad) return;
      found = mayLoad = FLoader.Reload(slot, FSkinName, Inputs(), {});
      if (found) ++loaded;
    });
  });
  // CommonDataLoaded is true only when this call was the first to load the common data.
  FollowUpLoading(found, !hadCommonData && FLoader.CommonDataLoaded(), loaded);
  ShowLoadingError(failure);
  // When SkinDataFor threw, data is still null, and the slot for this resolution is returned
  // unfilled.
  return data ? *data : FLoader.SlotOf(PPI, scaling);
}

// Does nothing while switched off. A successful reload counts as one resolution and, unless
// updates are held, is announced with a repaint.
void TsSkinManager::ReloadSkin(int32_t PPI) {
  if (!FActive) return;
  const bool hadCommonData = FLoader.CommonDataLoaded();
  // Windows paint with the old object until they hear of the new one.
  const bool found = FLoader.Reload(FLoader.RenewSlot(PPI, Scaling()), FSkinName, Inputs(), {});
  FollowUpLoading(found, found && !hadCommonData, found ? 1 : 0);
  if (found && !NoAutoUpdate) SendNewSkin(true);
}

// Example: a selection that found the skin and loaded two resolutions reads the fonts and version,
// builds the brushes, takes the resolved name, and raises OnSkinLoading twice. A found load with
// Loaded 0 stops after the fonts and version.
void TsSkinManager::FollowUpLoading(bool Found, bool CommonDataLoaded, int32_t Loaded) {
  if (!Found) {
    // No folder, no file and no stored skin: nothing can be shown.
    FActive = false;
    return;
  }
  if (CommonDataLoaded) {
    // A skin is packed when its source has a convertor. LoadFonts reads the font files from that
    // convertor.
    FSkinIsPacked = FLoader.Source()->Convertor != nullptr;
    LoadFonts();
    CheckVersion();
  }
  if (Loaded == 0) return;
  // Only a new selection builds a palette or may have fallen back to another
  // skin. A resolution loaded later keeps the name shown, a refused one
  // included, and the brushes, which a form's window class may paint with.
  if (CommonDataLoaded) {
    RecreateBrushes();
    // The resolved name can differ from the one asked for when the loader fell back to another
    // skin.
    FSkinName = FLoader.ResolvedName();
  }
  for (int32_t i = 0; i < Loaded; ++i)
    if (OnSkinLoading) OnSkinLoading(this);
}

void TsSkinManager::RecreateBrushes() {
  // One brush per palette colour index. The mask keeps only the red, green and blue bytes of each
  // colour.
  for (size_t i = 0; i < FBrushes.size(); ++i)
    FBrushes[i].Reset(
        CreateSolidBrush(static_cast<COLORREF>(FLoader.Palette()[static_cast<TacPaletteColors>(i)]) & 0xFFFFFF));
}

void TsSkinManager::CheckVersion() {
  const double version = FLoader.SkinCommonInfo().Version;
  if (!NeedsVersionWarning(version) || StartedForPreview()) return;
  // Standard-dialog skinning is turned off while the warning box is up and restored afterwards.
  // The warning is never shown when the program was started for a preview.
  const TacSkinningRules rules = FSkinningRules;
  FSkinningRules.Exclude(TacSkinningRule::srStdDialogs);
  ShowErrorBox(VersionWarningText(version), TacBoxKind::bkPlain);
  FSkinningRules = rules;
}

void TsSkinManager::LoadFonts() {
  // The font count is clamped by LimitSkinValue. A packed skin installs every font file in its
  // archive, and an unpacked one installs the files listed as FontFile0 up to the count.
  FEmbeddedFonts.Clear();
  const TMemIniFile& ini = FLoader.SkinCommonInfo().OptionsDat;
  const int32_t count = LimitSkinValue("FontCount", ini.ReadInteger(s_GlobalInfo, "FontCount", 0));
  const TacSkinSource& source = *FLoader.Source();
  if (source.Convertor) {
    for (const TacFileItem& file : source.Convertor->Files) {
      if (file.FileType != ftFont) continue;
      TacEmbeddedFont& font = FEmbeddedFonts.Add();
      font.Data = file.Stream->Data();
      for (int32_t i = 0; i < count; ++i)
        if (ini.ReadString(s_GlobalInfo, "FontFile" + std::to_string(i), "") == file.Name) {
          font.FontName = ini.ReadString(s_GlobalInfo, "FontName" + std::to_string(i), "");
          break;
        }
      // Only the part after the last slash or backslash is kept, so "fonts\a.ttf" becomes "a.ttf".
      const size_t slash = file.Name.find_last_of("\\/");
      font.FileName = slash == std::string::npos ? file.Name : file.Name.substr(slash + 1);
      FEmbeddedFonts.Install(font);
    }
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    TacEmbeddedFont& font = FEmbeddedFonts.Add();
    const std::string fileName = ini.ReadString(s_GlobalInfo, "FontFile" + std::to_string(i), "");
    auto bytes = source.ReadSkinFile(fileName);
    // A file the source cannot read is skipped and is not installed.
    if (!bytes) continue;
    font.FileName = fileName;
    font.FontName = ini.ReadString(s_GlobalInfo, "FontName" + std::to_string(i), "");
    font.Data = std::move(*bytes);
    FEmbeddedFonts.Install(font);
  }
}

void TsSkinManager::ClearSkinData() {
  // Effects are reset only by the default manager.
  if (IsDefault()) ClearEffects();
  // Sets the current skin data aside; FreeRetired frees it once windows have been told of the
  // change.
  FLoader.Retire();
  ManagerState.Exclude(TacManagerStateValue::msRTLFlipped);
  FEmbeddedFonts.Clear();
}

// What the option groups and the skin list may ask of the manager

TacManagerLink TsSkinManager::MakeOptionsLink() {
  // Every callback captures this, so the link is valid only while the manager lives.
  return {.IsLoading = [this] { return Loading(); },
          .HoldsUpdates = [this] { return NoAutoUpdate; },
          .HasActiveSkin = [this] { return IsActive(); },
          .IsDefaultManager = [this] { return IsDefault(); },
          .Repaint = [this](bool DoLockForms) { RepaintForms(DoLockForms); },
          .Broadcast = [this](TacSkinCommandId Command, LPARAM lParam) { BroadcastToForms(Command, lParam); },
          .Reskin = [this](bool Repaint) { UpdateSkin(Repaint); },
          .SwitchSystemColors = [this](bool On) { SwitchSysColors(On); },
          .Rescale = [this](bool ModeChanged) { ScaleOptionChanged(ModeChanged); }};
}

TacSkinListOwner TsSkinManager::MakeListOwner() {
  // The list stays frozen while properties stream in and while the manager is destroyed.
  return {.ListFrozen = [this] { return Loading() || ComponentState().Contains(TComponentStateItem::csDestroying); },
          .StoredSkins = [this]() -> const TsStoredSkins& { return FInternalSkins.Skins(); },
          .SkinListDirectory = [this] { return GetFullSkinDirectory(); },
          .ListFilter = [this] { return FSkinsFilter; },
          .ListToShare = [this]() -> TacSkinListController* {
            TsSkinManager* main = DefaultManagerSlot();
            // The list is shared only from another manager that is the default and uses the same
            // directory, compared without case.
            if (!main || main == this || !SameText(main->SkinDirectory(), FSkinDirectory)) return nullptr;
            return main->FSkinListController.get();
          },
          .Broadcast = [this](TacSkinCommandId Command, LPARAM lParam) { BroadcastToForms(Command, lParam); },
          .ListChanged =
              [this] {
                if (OnSkinListChanged) OnSkinListChanged(this);
              },
          .NotificationParam = SkinManagerParam(this)};
}

// Announcing

void TsSkinManager::BroadcastToForms(TacSkinCommandId Command, LPARAM lParam, int Argument) {
  // The command and its argument are packed into wParam for every receiver.
  const WPARAM wParam = MakeSkinCommand(Command, Argument);
  SendToEveryForm(SM_SKINCOMMAND, wParam, lParam);
  // The windows the hook adapted hold skin data as forms do.
  for (HWND window : AdaptedWindows())
    if (IsWindow(window)) DirectSendMessage(window, SM_SKINCOMMAND, wParam, lParam);
}

void TsSkinManager::SetActiveControl(HWND Control) {
  // The new control is stored before the check, so a repeated call still records it. The previous
  // control gets leave before the new one gets enter, and neither is sent when the control is
  // unchanged.
  const HWND previous = ActiveControl();
  FActiveControl = Control;
  if (previous == Control) return;
  if (previous) DirectSendMessage(previous, SM_SKINCOMMAND, MakeSkinCommand(SK_MOUSE_LEAVE), 0);
  if (Control) DirectSendMessage(Control, SM_SKINCOMMAND, MakeSkinCommand(SK_MOUSE_ENTER), 0);
}

std::vector<HWND> TsSkinManager::AdaptedWindows() const {
  // Empty when there is no form attachment.
  const TacFormAttachment* attachment = FormAttachment();
  return attachment ? attachment->AdaptedWindows() : std::vector<HWND>{};
}

std::vector<HWND> TsSkinManager::LockForms() {
  std::vector<HWND> locked;
  // Nothing is locked while loading or at design time. The returned handles are what UnlockForms
  // expects.
  if (Loading() || Designing()) return locked;
  for (size_t i = 0; i < Screen().CustomFormCount(); ++i) {
    TCustomForm* form = Screen().CustomForms(i);
    // Unlocking shows a window: only visible ones are locked.
    if (!form->HandleAllocated() || !IsWindowVisible(form->Handle())) continue;
    SendMessageW(form->Handle(), WM_SETREDRAW, FALSE, 0);
    locked.push_back(form->Handle());
  }
  // Painting is suspended only when something was locked. UnlockForms resumes under the same test,
  // so the two balance when they are given the same vector.
  if (!locked.empty()) SuspendPainting();
  return locked;
}

void TsSkinManager::UnlockForms(const std::vector<HWND>& Locked) {
  // Redraw is turned back on even while updates are held; only the forced repaint below is
  // skipped. IsWindow covers windows destroyed in between.
  if (!Locked.empty()) ResumePainting();
  for (HWND window : Locked)
    if (IsWindow(window)) SendMessageW(window, WM_SETREDRAW, TRUE, 0);
  if (NoAutoUpdate) return;
  constexpr UINT kRedraw = RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW;
  for (HWND window : Locked)
    if (IsWindow(window)) RedrawWindow(window, nullptr, nullptr, kRedraw);
  for (HWND window : AdaptedWindows())
    if (IsWindow(window) && IsWindowVisible(window)) RedrawWindow(window, nullptr, nullptr, kRedraw);
}

void TsSkinManager::RepaintForms(bool DoLockForms) {
  // Animations are stopped before the refresh, except at design time.
  if (!Designing()) BroadcastToForms(SK_STOP_ANIMATION, 0);
  // Locked, every window takes the new skin before any of them paints: each paints once.
  const std::vector<HWND> locked = DoLockForms && !NoAutoUpdate ? LockForms() : std::vector<HWND>{};
  BroadcastToForms(SK_REFRESH, SkinManagerParam(this), FUpdatedSectionNdx);
  // Forms are unlocked only under the same test that locked them, and not while loading.
  if (DoLockForms && !NoAutoUpdate && !Loading()) UnlockForms(locked);
}

void TsSkinManager::UpdateSkinSection(const std::string& SectionName) {
  // The section name is upper-cased before it is sent to every window.
  const std::string name = UpperCase(SectionName);
  BroadcastToForms(SK_SECTION_CHANGED, SkinRecordParam<SK_SECTION_CHANGED>(name));
}

void TsSkinManager::SendNewSkin(bool Repaint) {
  if (Designing() || Loading()) return;
  // msBroadCasting lets CommonSkinData hand out the loader's data while the loader is marked
  // inactive during the announcement.
  ManagerState.Include(TacManagerStateValue::msBroadCasting);
  if (IsDefault()) ClearEffects();
  const std::vector<HWND> locked = Repaint ? LockForms() : std::vector<HWND>{};
  FLoader.SetActive(false);
  // First the forms shown before any skin get their providers: the
  // announcement then reaches them and, through them, their controls.
  if (DefaultManagerSlot() == this) InstallHook();
  BroadcastToForms(SK_SKIN_LOADED, SkinManagerParam(this));
  // Every window has let go of the skin data it painted with.
  FLoader.FreeRetired();
  FLoader.SetActive(FLoader.HasSections());
  // fmFromSkin uses the skin's main font, and fmCustom the chosen font. Either falls back to the
  // stored default name when its font is empty.
  if (FFonts.MainMode == TacFontMode::fmFromSkin) {
    StoreDefFont();
    const std::string& skinFont = FLoader.SkinCommonInfo().MainFont;
    ChangeAppFont(skinFont.empty() ? FDefFontName : skinFont, false);
  } else if (FFonts.MainMode == TacFontMode::fmCustom) {
    StoreDefFont();
    ChangeAppFont(FFonts.MainFont.empty() ? FDefFontName : FFonts.MainFont, false);
  }
  // Repainted once, after the fonts change, and only then unlocked.
  if (Repaint) {
    RepaintForms(false);
    UnlockForms(locked);
  }
  ManagerState.Exclude(TacManagerStateValue::msBroadCasting);
}

void TsSkinManager::SendRemoveSkin() {
  // Removal runs in this order: restore the font, reset effects, drop hooks, set the data aside,
  // tell the windows, free the old data.
  ManagerState.Include(TacManagerStateValue::msSkinRemoving);
  // The default font comes back only in fmFromSkin mode, while the application runs, and once a
  // default name is known.
  if (FFonts.MainMode == TacFontMode::fmFromSkin && !Application().Terminated() && !FDefFontName.empty())
    ChangeAppFont(FDefFontName, false);
  ClearEffects();
  UnInstallHook();
  ClearSkinData();
  BroadcastToForms(SK_SKIN_REMOVED, SkinManagerParam(this));
  FLoader.FreeRetired();
  ManagerState.Exclude(TacManagerStateValue::msSkinRemoving);
}

void TsSkinManager::UpdateSkin(bool Repaint) {
  if (FActive) SendNewSkin(Repaint);
}

void TsSkinManager::EndUpdate(bool Repaint, bool AllowAnimation) {
  NoAutoUpdate = false;
  // With AllowAnimation false, the skin-change animation is off for this update only; the old
  // setting is restored afterwards. OnAfterChange fires even when the manager is switched off.
  const bool animation = FAnimEffects.SkinChanging.Active;
  if (!AllowAnimation) FAnimEffects.SkinChanging.Active = false;
  UpdateSkin(Repaint);
  FAnimEffects.SkinChanging.Active = animation;
  if (OnAfterChange) OnAfterChange(this);
}

// The application font

void TsSkinManager::StoreDefFont() {
  // Records the default font once: the main form's font, or a fresh TFont's when there is no main
  // form. FDefOldFontName is seeded only if empty.
  if (!FDefFontName.empty()) return;
  TCustomForm* main = Application().MainForm();
  FDefFontName = main ? main->Font().Name() : TFont().Name();
  if (FDefOldFontName.empty()) FDefOldFontName = FDefFontName;
}

void TsSkinManager::ChangeAppFont(const std::string& FontName, bool DoLockForms) {
  StoreDefFont();
  // No broadcast at design time, or when the name equals the last font applied, so repeating a
  // font does nothing.
  if (Designing() || FontName == FDefOldFontName) return;
  ManagerState.Include(TacManagerStateValue::msFontChanging);
  FNewFontName = FontName;
  BroadcastToForms(SK_FONT_CHANGED, SkinManagerParam(this));
  // The handler gets the old and new names before the old one is updated.
  if (OnFontChanged) OnFontChanged(this, FDefOldFontName, FontName);
  FDefOldFontName = FontName;
  if (DoLockForms) RepaintForms(false);
  ManagerState.Exclude(TacManagerStateValue::msFontChanging);
}

void TsSkinManager::UpdateFontName(TControl* Ctrl) {
  // Controls that take their parent's font are left alone.
  if (!Ctrl || Ctrl->ParentFont()) return;
  StoreDefFont();
  // Also left alone: a control already on the default font, when the default is also the last
  // applied font.
  if (Ctrl->Font().Name() == FDefFontName && FDefOldFontName == FDefFontName) return;
  // A windowed control needs a handle, and any other control needs a parent.
  if (auto* windowed = dynamic_cast<TWinControl*>(Ctrl)) {
    if (!windowed->HandleAllocated()) return;
  } else if (!Ctrl->Parent()) {
    return;
  }
  // The skin's new font is used while a skin shows and one is set; otherwise the stored default.
  const std::string& name = IsActive() && !FNewFontName.empty() ? FNewFontName : FDefFontName;
  if (Ctrl->Font().Name() != name) Ctrl->Font().SetName(name);
}

// Setters

void TsSkinManager::SetActive(bool Value) {
  // While a high-contrast look is in force, the switch is only kept in FUserLook.
  if (FHighContrastLook != TacHighContrastLook::hclNone) {
    FUserLook.Active = Value;
    return;
  }
  ChangeActive(Value);
  if (!Loading()) FollowHighContrast();
}

void TsSkinManager::ChangeActive(bool Value) {
  // Switching on runs a full selection. Switching off with no skin name only tells the skin list.
  if (FActive == Value) return;
  FActive = Value;
  if (Value) {
    SelectSkin(FSkinName);
  } else if (!FSkinName.empty()) {
    // While loading, windows have heard of no skin, so removal is not broadcast.
    if (!Loading()) SendRemoveSkin();
    ClearSkinData();
    UpdateCommonDlgs();
    if (!Designing() && OnDeactivate) OnDeactivate(this);
  }
  FSkinListController->SkinChanged();
}

void TsSkinManager::SetSkinDirectory(const std::string& Value) {
  // Paths compared without case count as unchanged.
  if (SameText(FSkinDirectory, Value)) return;
  FSkinDirectory = Value;
  FLoader.SetSkinPath(GetFullSkinDirectory());
  FSkinListController->MarkStale();
  // The list is marked stale at once, but rebuilt only outside loading.
  if (!Loading()) FSkinListController->Refresh(false);
  if (OnSkinListChanged) OnSkinListChanged(this);
  if (!Loading()) FollowHighContrast();
}

void TsSkinManager::SetSkinsFilter(TacSkinsFilter Value) {
  if (FSkinsFilter == Value) return;
  FSkinsFilter = Value;
  FSkinListController->MarkStale();
  if (OnSkinListChanged) OnSkinListChanged(this);
}

void TsSkinManager::SetCommonSections(const std::string& Text) {
  // Empty text drops the ini, so Inputs passes null for the common sections. Any named skin is
  // selected again to apply the change.
  FCommonSections.SetText(CompactCommonSections(Text));
  if (FCommonSections.Count() == 0) {
    FCommonSectionsIni.reset();
  } else {
    FCommonSectionsIni = std::make_unique<TMemIniFile>(true);
    FCommonSectionsIni->SetText(FCommonSections.Text());
  }
  if (!FSkinName.empty()) SelectSkin(FSkinName);
}

bool TsSkinManager::ExtendedBorders() const { return FExtendedBorders && LayeredWindowsSupported(); }

void TsSkinManager::SetExtendedBorders(bool Value) {
  if (FExtendedBorders == Value) return;
  FExtendedBorders = Value;
  RerunShadows(false);
}

void TsSkinManager::SetExtBordersMode(TacExtBordersMode Value) {
  if (FExtBordersMode == Value) return;
  FExtBordersMode = Value;
  RerunShadows(true);
}

void TsSkinManager::RerunShadows(bool Indexes) {
  // Needs a showing skin with its source and master bitmap.
  if (!IsActive() || !FLoader.Source() || !FLoader.MasterBitmap()) return;
  ManagerState.Include(TacManagerStateValue::msSkinChanging);
  const TacSkinLoadContext context = FLoader.Context(Inputs());
  for (const auto& data : FLoader.SkinDataArray()) {
    if (!data) continue;
    // A border-mode change rebuilds indexes and mask parameters; a plain on/off change only
    // rechecks shadows.
    if (Indexes) data->InitConstantIndexes(context);
    if (Indexes) data->InitMaskParams(context);
    data->CheckShadows(context);
  }
  ManagerState.Exclude(TacManagerStateValue::msSkinChanging);
  if (!Loading() && !Designing()) RepaintForms(true);
}

void TsSkinManager::SetBrightness(int32_t Value) {
  // Clamped first, so 150 is stored as 100 even while a high-contrast look holds the value.
  Value = std::clamp(Value, -100, 100);
  if (FHighContrastLook != TacHighContrastLook::hclNone) {
    FUserLook.Brightness = Value;
    return;
  }
  if (FBrightness == Value) return;
  FBrightness = Value;
  ReloadRecoloured();
}

void TsSkinManager::SetHueOffset(int32_t Value) {
  if (FHighContrastLook != TacHighContrastLook::hclNone) {
    FUserLook.HueOffset = Value;
    return;
  }
  if (FHueOffset == Value) return;
  FHueOffset = Value;
  ReloadRecoloured();
}

void TsSkinManager::SetSaturation(int32_t Value) {
  if (FHighContrastLook != TacHighContrastLook::hclNone) {
    FUserLook.Saturation = Value;
    return;
  }
  if (FSaturation == Value) return;
  FSaturation = Value;
  ReloadRecoloured();
}

void TsSkinManager::ReloadRecoloured() {
  // msSkinChanging guards against re-entry. During a scale change, ScaleOptionChanged makes the
  // announcement, so it is skipped here.
  if (!FActive || !IsActive() || Loading() || ManagerState.Contains(TacManagerStateValue::msSkinChanging)) return;
  ManagerState.Include(TacManagerStateValue::msSkinChanging);
  ShowLoadingError(TryLoad([this] {
    ClearSkinData();
    LoadForScaleMode();
  }));
  if (!ManagerState.Contains(TacManagerStateValue::msScaleChanging)) SendNewSkin(false);
  ManagerState.Exclude(TacManagerStateValue::msSkinChanging);
  FLoader.SetActive(FLoader.HasSections());
  if (NoAutoUpdate) return;
  if (OnAfterChange) OnAfterChange(this);
  RepaintForms(true);
}

void TsSkinManager::ScaleOptionChanged(bool ModeChanged) {
  // A second scale change that starts while one is running is ignored.
  if (Loading() || Designing() || ManagerState.Contains(TacManagerStateValue::msScaleChanging)) return;
  ManagerState.Include(TacManagerStateValue::msScaleChanging);
  const std::vector<HWND> locked = LockForms();
  // The skin data of the new scale: every window takes it before it is
  // rescaled, and the old data goes once none of them holds it.
  if (FActive && IsActive()) {
    ManagerState.Include(TacManagerStateValue::msSkinChanging);
    ShowLoadingError(TryLoad([this] {
      ClearSkinData();
      LoadForScaleMode();
    }));
    ManagerState.Exclude(TacManagerStateValue::msSkinChanging);
    SendNewSkin(false);
  }
  std::vector<TCustomForm*> forms;
  // The forms are copied into a list before any of them is rescaled, and the loop walks that fixed
  // list.
  for (size_t i = 0; i < Screen().CustomFormCount(); ++i) forms.push_back(Screen().CustomForms(i));
  for (TCustomForm* form : forms) {
    // Forms that answer -1 to the resolution query are not rescaled.
    if (SendSkinCommandToControl(form, SK_GET_PPI) == -1) continue;
    // With the framework's scaling, the resolution of the form's monitor.
    const int32_t ppi = FOptions.ScaleMode() == smVCL
                            ? WindowPPI(form->HandleAllocated() ? form->Handle() : nullptr)
                            : ScaleModePPI();
    UpdateScale(form, form->PixelsPerInch(), ppi);
  }
  ManagerState.Exclude(TacManagerStateValue::msScaleChanging);
  RepaintForms(false);
  UnlockForms(locked);
  if (ModeChanged && OnScaleModeChange) OnScaleModeChange(this);
  if (OnScaleChanged) OnScaleChanged(this);
}

bool TsSkinManager::IsDefault() const { return DefaultManagerSlot() == this; }

void TsSkinManager::SetIsDefault(bool Value) {
  // Only claiming the default role does anything. The previous default drops its hooks before the
  // slot changes.
  if (!Value || DefaultManagerSlot() == this) return;
  if (TsSkinManager* previous = DefaultManagerSlot()) previous->UnInstallHook();
  DefaultManagerSlot() = this;
  if (Loading()) return;
  if (IsActive())
    SendNewSkin(true);
  else
    SendRemoveSkin();
}

void TsSkinManager::SetSkinnedPopups(bool Value) {
  if (FSkinnedPopups == Value) return;
  FSkinnedPopups = Value;
  // Popups switch only for the default manager, outside loading and design time.
  if (Loading() || Designing() || !IsDefault()) return;
  if (TacFormAttachment* attachment = FormAttachment()) attachment->PopupsSwitched(*this, Value);
}

void TsSkinManager::SetSkinningRules(TacSkinningRules Value) {
  FSkinningRules = Value;
  UpdateCommonDlgs();
}

void TsSkinManager::UpdateCommonDlgs() {
  if (DefaultManagerSlot() != this) return;
  // False only when standard-dialog skinning is set and a skin is switched on.
  LatestCommonDialogsFlag() = !(FSkinningRules.Contains(TacSkinningRule::srStdDialogs) && FActive);
}

std::string TsSkinManager::SkinInfo() const {
  // "N/A" with no skin. Otherwise the version is written in to_chars' shortest form, so 13.5
  // becomes "13.5".
  if (!IsActive()) return "N/A";
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, FLoader.SkinCommonInfo().Version);
  return std::string(text, result.ptr);
}

namespace {

const TacSkinPalette* DefaultPalette() {
  const TsSkinManager* manager = DefaultManagerSlot();
  return manager ? &manager->Palette() : nullptr;
}

bool ActiveFormIsVisible() {
  // The system colour hooks call these two: the default manager's palette, and whether the active
  // form is visible.
  const TCustomForm* form = Screen().ActiveCustomForm();
  return form && form->Visible();
}

}  // namespace

void TsSkinManager::InstallHook() {
  // GlobalHookInstalled keeps this to one install. Only the default manager installs, and never at
  // design time.
  if (GlobalHookInstalled || Designing() || !IsDefault()) return;
  GlobalHookInstalled = true;
  if (TacFormAttachment* attachment = FormAttachment()) attachment->InstallHook(*this);
  if (FOptions.ChangeSysColors()) SwitchSysColors(true);
}

void TsSkinManager::UnInstallHook() {
  if (GlobalHookInstalled) {
    GlobalHookInstalled = false;
    if (TacFormAttachment* attachment = FormAttachment()) attachment->UnInstallHook(*this);
  }
  // The substitution is the default manager's alone: another one leaves it be.
  if (IsDefault()) SwitchSysColors(false);
}

void TsSkinManager::SwitchSysColors(bool On) {
  // Substitution turns on only for the default manager outside design time. Turning it off needs
  // the hooks to be installed.
  if (On && IsDefault() && !Designing())
    InstallSysColorHooks(DefaultPalette, ActiveFormIsVisible);
  else if (!On && SysColorHooksInstalled())
    UninstallSysColorHooks();
}

// The skin list

std::string TsSkinManager::GetFullSkinDirectory() const {
  return ::GetFullSkinDirectory(FSkinDirectory, ApplicationDirectory());
}

namespace {
std::string FillNames(const TacSkinList& List, TStrings& Names, std::vector<int>* ImageIndexes, TacSkinType SkinType,
                      bool ExternalOnly) {
  Names.Clear();
  if (ImageIndexes) ImageIndexes->clear();
  for (const TacSkinListData& entry : List.Entries(SkinType, ExternalOnly)) {
    Names.Add(entry.skName);
    if (ImageIndexes) ImageIndexes->push_back(entry.skImageIndex);
  }
  return Names.Count() ? Names[0] : std::string();
}
}  // namespace

std::string TsSkinManager::GetSkinNames(TStrings& List, std::vector<int>* ImageIndexes, TacSkinType SkinType) {
  // The list is refreshed before it is read.
  FSkinListController->Refresh(true);
  return FillNames(FSkinListController->List(), List, ImageIndexes, SkinType, false);
}

std::string TsSkinManager::GetExternalSkinNames(TStrings& List, std::vector<int>* ImageIndexes, TacSkinType SkinType) {
  FSkinListController->Refresh(true);
  return FillNames(FSkinListController->List(), List, ImageIndexes, SkinType, true);
}

std::string TsSkinManager::GetRandomSkin() {
  TStringList names;
  GetSkinNames(names);
  if (names.Count() == 0) return {};
  // The current skin is removed only when it is not the sole name. Three names with the current
  // one at index 1 leave two to pick from, while a single name is always returned.
  const int current = names.IndexOf(FSkinName);
  if (current >= 0 && names.Count() > 1) names.Delete(static_cast<size_t>(current));
  // One generator, seeded once, serves every call.
  static std::mt19937 random{std::random_device{}()};
  return names[std::uniform_int_distribution<size_t>(0, names.Count() - 1)(random)];
}

// Extracts from this manager's stored internal skins.
void TsSkinManager::ExtractInternalSkin(const std::string& NameOfSkin, const std::string& DestDir) {
  ::ExtractInternalSkin(FInternalSkins.Skins(), NameOfSkin, DestDir);
}

// Picks the stored skin at Index in the same stored skins.
void TsSkinManager::ExtractByIndex(int Index, const std::string& DestDir) {
  ::ExtractByIndex(FInternalSkins.Skins(), Index, DestDir);
}
