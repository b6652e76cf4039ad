// The portable half of the skin manager: opens the selected skin, reads what the whole skin shares
// and fills the skin data of each resolution slot, palette and recolouring on the way.
#include "loader/SkinLoader.h"

#include <algorithm>
#include <cstdio>

#include "palette/SkinTransforms.h"
#include "skin/SkinLimits.h"
#include "skin/SkinMasks.h"

TacSkinLoader::TacSkinLoader() { FSkinCommonInfo.SysInactiveBorderColor = ColorToRGB(clInactiveBorder); }

bool TacSkinLoader::InitSkinFile(const std::string& SkinName, const TacSkinLoadInputs& Inputs) {
  // With a source already open, SkinName is ignored and true is returned; a different skin is only
  // picked up after Clear or Retire.
  if (FSource) return true;
  // An empty list is passed when the inputs name no stored skins, so LoadSkinSource always gets a
  // reference.
  static const TsStoredSkins kNoStoredSkins;
  auto source = std::make_unique<TacSkinSource>(LoadSkinSource(
      SkinName, Inputs.SkinDirectory, Inputs.AppDir, Inputs.InternalSkins ? *Inputs.InternalSkins : kNoStoredSkins));
  // SkinPath is recorded even when no source exists.
  FSkinCommonInfo.SkinPath = source->SkinPath;
  if (source->Kind == sskNone) return false;
  Open(std::move(source), Inputs);
  return true;
}

void TacSkinLoader::Open(std::unique_ptr<TacSkinSource> Source, const TacSkinLoadInputs& Inputs) {
  if (FSource) return;
  FSkinCommonInfo.SkinPath = Source->SkinPath;
  // Editor options replace the skin's own before CheckSkinOptions, so they are checked the same
  // way.
  if (Inputs.OptionsText) {
    Source->Options.SetText(*Inputs.OptionsText);
    Source->OptionsName = "the skin editor's options";
  }
  CheckSkinOptions(*Source);
  // The options move into the common info; from here on every reader uses
  // FSkinCommonInfo.OptionsDat.
  FSkinCommonInfo.OptionsDat = std::move(Source->Options);
  FSource = std::move(Source);
}

void TacSkinLoader::EnsureCommonData() {
  if (FCommonDataLoaded) return;
  // The flag is set before loading, so if LoadCommonData throws, later calls do not try again
  // until Clear resets it.
  FCommonDataLoaded = true;
  LoadCommonData();
}

void TacSkinLoader::LoadCommonData() {
  const TMemIniFile& ini = FSkinCommonInfo.OptionsDat;
  FMasterBitmap = LoadMasterBitmap(ini, *FSource);
  // A master read again while the title images are mirrored shows them mirrored too.
  for (TacTitleImageRow& row : FMirroredMasterRows) {
    // Held rows are pointed at the new master and mirrored again only when their rectangle still
    // lies inside it.
    row.Image = FMasterBitmap.get();
    if (IsInsideImage(row.Rect, *row.Image)) MirrorFrames(row);
  }
  TacSkinCommonInfo& info = FSkinCommonInfo;
  info.Author = ini.ReadString(s_GlobalInfo, "AUTHOR", "");
  info.Description = ini.ReadString(s_GlobalInfo, "DESCRIPTION", "");
  info.MainFont = ini.ReadString(s_GlobalInfo, "MainFont", "");
  info.UseAeroBluring = ini.ReadInteger(s_GlobalInfo, "AEROBLUR", 0) != 0;
  // Values read through number are passed through LimitSkinValue by key; SHADOW1COLOR, DEFLIGHT
  // and VERSION are taken as read.
  const auto number = [&](const char* key, int32_t def) {
    return LimitSkinValue(key, ini.ReadInteger(s_GlobalInfo, key, def));
  };
  info.BrightMin = number("BRIGHTMIN", -50);
  info.BrightMax = number("BRIGHTMAX", 50);
  info.BIVAlign = number("BIVALIGN", 0);
  info.BIKeepHUE = number("BIKEEPHUE", 0);
  info.Shadow1Color = ini.ReadInteger(s_GlobalInfo, "SHADOW1COLOR", 0);
  info.DefLightColor = ini.ReadInteger(s_GlobalInfo, "DEFLIGHT", -1);
  info.ArrowStyle = number("ARROWSTYLE", 0);
  info.Version = ini.ReadFloat(s_GlobalInfo, "VERSION", 0);
}

bool TacSkinLoader::Reload(TacSkinData& Data, const std::string& SkinName, const TacSkinLoadInputs& Inputs,
                           const TAfterPalette& AfterPalette) {
  if (!InitSkinFile(SkinName, Inputs)) return false;
  EnsureCommonData();
  LoadSkinData(Data, Inputs, AfterPalette);
  return true;
}

TacSkinData& TacSkinLoader::SkinDataFor(int32_t PPI, const TacScaling& Scaling, bool Changing,
                                        const std::function<void(TacSkinData&)>& Load) {
  const size_t slot = static_cast<size_t>(Scaling.SlotOfPPI(PPI));
  // In smVCL a first request for another resolution fills slot 0 at 96 PPI first. Example: empty
  // array, PPI 144, Changing: the inner call makes slot 0 and fills it; back here slot 0 may now
  // have sections, so the new 144 slot is filled too.
  if (Scaling.Mode == smVCL && PPI != 96 && FSkinDataArray.empty()) SkinDataFor(96, Scaling, Changing, Load);
  if (FSkinDataArray.size() <= slot) FSkinDataArray.resize(slot + 1);
  // Taken after the slot 0 recursion but before this call's own fill, so filling slot 0 here
  // cannot change which branch below runs.
  const bool firstHasSections = HasSections();
  const auto fill = [&] {
    try {
      Load(*FSkinDataArray[slot]);
    } catch (...) {
      // A half-filled object is never painted with: the slot starts empty again.
      if (FPalette.SkinData == FSkinDataArray[slot].get()) FPalette.Clear();
      RenewSlot(PPI, Scaling);
      throw;
    }
  };
  if (FSkinDataArray[slot]) {
    if (Changing && !FSkinDataArray[slot]->Initializing && !firstHasSections) fill();
  } else {
    FSkinDataArray[slot] = std::make_unique<TacSkinData>(PPI);
    // A new slot 0 is filled only while Changing and before any sections exist; a new 96 PPI slot
    // other than that stays empty.
    if ((PPI != 96 && firstHasSections) || (Changing && slot == 0 && !firstHasSections)) fill();
  }
  return *FSkinDataArray[slot];
}

TacSkinData& TacSkinLoader::RenewSlot(int32_t PPI, const TacScaling& Scaling) {
  const size_t index = static_cast<size_t>(Scaling.SlotOfPPI(PPI));
  if (FSkinDataArray.size() <= index) FSkinDataArray.resize(index + 1);
  std::unique_ptr<TacSkinData>& slot = FSkinDataArray[index];
  // The replaced object moves to FRetired instead of being freed, so windows still painting with
  // it keep valid pointers until FreeRetired.
  if (slot) {
    TacRetiredSkin retired;
    retired.SkinData.push_back(std::move(slot));
    FRetired.push_back(std::move(retired));
  }
  slot = std::make_unique<TacSkinData>(PPI);
  return *slot;
}

TacSkinData& TacSkinLoader::SlotOf(int32_t PPI, const TacScaling& Scaling) {
  const size_t slot = static_cast<size_t>(Scaling.SlotOfPPI(PPI));
  if (FSkinDataArray.size() <= slot) FSkinDataArray.resize(slot + 1);
  if (!FSkinDataArray[slot]) FSkinDataArray[slot] = std::make_unique<TacSkinData>(PPI);
  return *FSkinDataArray[slot];
}

bool TacSkinLoader::LoadSelection(const std::string& SkinName, const TacSkinLoadInputs& Inputs,
                                  const TacScaling& Scaling, int32_t CurrentPPI,
                                  const TAfterPalette& AfterPalette) {
  // Clear drops the open source, so the first Reload opens SkinName afresh.
  Clear();
  bool found = true;
  for (const int32_t ppi : Scaling.SelectionPPIs(CurrentPPI))
    SkinDataFor(ppi, Scaling, true, [&](TacSkinData& data) {
      // After one Reload returns false the later slots are still made, but none of them is loaded.
      if (found) found = Reload(data, SkinName, Inputs, AfterPalette);
    });
  return found;
}

TacSkinLoadContext TacSkinLoader::Context(const TacSkinLoadInputs& Inputs) const {
  // FSource and FMasterBitmap are dereferenced, so a skin must be open and its common data loaded
  // first.
  return TacSkinLoadContext{FSkinCommonInfo.OptionsDat,
                            *FSource,
                            *FMasterBitmap,
                            Inputs.CommonSections,
                            Inputs.Brightness,
                            Inputs.CustomPPI,
                            Inputs.OldScaleMode,
                            Inputs.ExtBordersMode,
                            Inputs.ExtendedBorders,
                            true,
                            Inputs.SizingFrameWidth};
}

void TacSkinLoader::LoadSkinData(TacSkinData& Data, const TacSkinLoadInputs& Inputs,
                                 const TAfterPalette& AfterPalette) {
  const TacSkinLoadContext context = Context(Inputs);
  // Images scaled from the master bitmap start from its own pixels, not from mirrored ones.
  if (FTitleImagesMirrored) ToggleMirroredMasterRows();
  // Initializing marks the object as half-filled: SetTitleImagesMirrored skips it and SkinDataFor
  // does not refill it.
  Data.Initializing = true;
  Data.LoadParams();
  Data.LoadAllMasks(context);
  Data.LoadAllGeneralData(context);
  Data.InitConstantIndexes(context);
  Data.InitMaskIndexes(context);
  Data.InitMaskParams(context);
  FPalette.SkinActive = true;
  const TacColorChange change{Inputs.HueOffset, Inputs.Saturation, Inputs.Brightness, FSkinCommonInfo.BIKeepHUE};
  InitSkinParams(FPalette, Data, FSkinCommonInfo.OptionsDat, *FMasterBitmap, FSkinCommonInfo.Shadow1Color, change);
  if (AfterPalette) AfterPalette(Data);
  Data.CheckShadows(context);
  Data.Initializing = false;
  // The held master rows are flipped back to mirrored, then this object's own rows are mirrored to
  // match the others.
  if (FTitleImagesMirrored) {
    ToggleMirroredMasterRows();
    MirrorTitleImages(Data);
  }
  // Only slot 0 publishes its sections and global-info index to the common info.
  if (&Data == Slot(0)) {
    FSkinCommonInfo.Sections = Data.Sections;
    FSkinCommonInfo.IndexGlobalInfo = Data.IndexGlobalInfo;
    // A renewed first slot stands in for the object the palette was built from, which is retired.
    FPalette.SkinData = &Data;
  }
}

void TacSkinLoader::SetTitleImagesMirrored(bool Mirrored) {
  if (Mirrored == FTitleImagesMirrored) return;
  FTitleImagesMirrored = Mirrored;
  // Objects still loading are skipped; LoadSkinData mirrors them when it finishes.
  for (const std::unique_ptr<TacSkinData>& data : FSkinDataArray)
    if (data && !data->Initializing) MirrorTitleImages(*data);
}

void TacSkinLoader::MirrorTitleImages(TacSkinData& Data) {
  // The stretched pieces are cleared before the frames they come from change.
  Data.StretchedPieces.Clear();
  for (const TacTitleImageRow& row : Data.TitleImageRows(FMasterBitmap.get())) {
    if (row.Image == FMasterBitmap.get()) {
      // A master row is matched by rectangle, so it is flipped only once across all resolutions.
      // Example: slot 0 finds the row missing, adds it and mirrors it; slot 2 then finds it held,
      // already in the wanted state, and skips it.
      const auto held = std::find_if(FMirroredMasterRows.begin(), FMirroredMasterRows.end(),
                                     [&](const TacTitleImageRow& h) { return h.Rect == row.Rect; });
      const bool mirrored = held != FMirroredMasterRows.end();
      if (mirrored == FTitleImagesMirrored) continue;
      if (mirrored)
        FMirroredMasterRows.erase(held);
      else
        FMirroredMasterRows.push_back(row);
    }
    MirrorFrames(row);
  }
}

void TacSkinLoader::ToggleMirroredMasterRows() {
  // MirrorFrames flips, so two calls put the rows back as they were.
  for (const TacTitleImageRow& row : FMirroredMasterRows) MirrorFrames(row);
}

void TacSkinLoader::Retire() {
  // Only pieces that exist are kept; Clear then resets everything else.
  if (FSource || FMasterBitmap || !FSkinDataArray.empty())
    FRetired.push_back({std::move(FSource), std::move(FMasterBitmap), std::move(FSkinDataArray)});
  Clear();
}

void TacSkinLoader::Clear() {
  FSkinCommonInfo.Active = false;
  FSkinCommonInfo.Sections.fill(-1);
  FSkinCommonInfo.IndexGlobalInfo = -1;
  FSkinDataArray.clear();
  FPalette.Clear();
  FPalette.SkinActive = false;
  FMasterBitmap.reset();
  FSource.reset();
  FCommonDataLoaded = false;
  FTitleImagesMirrored = false;
  FMirroredMasterRows.clear();
}

bool TacSkinLoader::HasSections() const {
  // An empty or missing slot 0 counts as having no sections.
  const TacSkinData* first = Slot(0);
  return first && !first->SectionRecords().empty();
}

bool NeedsVersionWarning(double Version) { return Version >= 10.26 && Version > 16.99; }

std::string VersionWarningText(double Version) {
  char version[32];
  // Two decimals are shown: 17.5 becomes "17.50".
  std::snprintf(version, sizeof version, "%.2f", Version);
  return std::string("This version of the skin (v") + version +
         ") has not complete support by used Quorvane package release (v" + acEngineVersion +
         ").\r\nComponents must be updated to latest version for using this skin.";
}

// Each line is kept with its newline; blanks go from lines not starting with ";". Example: "a b\n;
// c d" becomes "ab\n; c d", and an empty text gives "".
std::string CompactCommonSections(const std::string& Text) {
  std::string result;
  size_t start = 0;
  while (start <= Text.size()) {
    size_t end = Text.find('\n', start);
    if (end == std::string::npos) end = Text.size();
    std::string line = Text.substr(start, end - start);
    if (!line.starts_with(';')) std::erase(line, ' ');
    result += line;
    if (end < Text.size()) result += '\n';
    start = end + 1;
  }
  return result;
}
