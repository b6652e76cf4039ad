#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ThreadedTimer.h"
#include "core/Transparency.h"
#include "framework/Classes.h"
#include "framework/ComponentWatch.h"
#include "framework/Control.h"
#include "framework/Messages.h"
#include "graphics/Color.h"
#include "graphics/WorkBitmap.h"
#include "messages/SkinCommand.h"
#include "paint/SkinPaint.h"

class TacSkinData;
struct TsGeneralData;
struct TsGenState;
struct TacSkinIndexQuery;
class TPopupMenu;
class TsCommonData;
class TsSkinManager;
class TWinControl;

enum TacOuterVisibility { ovNone, ovAlways, ovFocused, ovMouseHovered };
extern const TIdentTable<TacOuterVisibility> kOuterVisibilityIdents;

// How a control's image treats its parent: omForceOpaque draws it opaque on
// composited desktops, omAlphaChannel keeps an alpha channel.
enum TacOpaqueMode { omAuto, omForceOpaque, omAlphaChannel };
extern const TIdentTable<TacOpaqueMode> kOpaqueModeIdents;

// When a control's outer effect (a shadow or outline around it) is shown.
class TacOuterEffects : public TPersistent {
  DECLARE_CLASS_INFO

 public:
  explicit TacOuterEffects(TsCommonData* Owner) : FOwner(Owner) {}
  TacOuterVisibility Visibility() const { return FVisibility; }
  void SetVisibility(TacOuterVisibility Value);
  bool IsShown() const;
  // Repaints the parent's area under the effect and the owner.
  void Invalidate();

 private:
  TsCommonData* FOwner;
  TacOuterVisibility FVisibility = ovNone;
};

// Which kind of control owns common skin data; the kind sets below are
// process-wide constants indexed by it.
inline constexpr uint8_t ckEdit = 3;
inline constexpr uint8_t ckPanel = 51;
inline constexpr uint8_t ckButton = 93;
inline constexpr uint8_t ckProvider = 224;

bool KindHasNoMouseHotState(uint8_t Kind);
bool KindHotOnlyWhenEditsHover(uint8_t Kind);
bool KindColorsFollowSection(uint8_t Kind);
bool KindResetsLightOnSkinChange(uint8_t Kind);
// Kinds whose window has a frame of the skin's around its client area.
bool KindOwnsNonClientFrame(uint8_t Kind);
bool KindIgnoresMouseForBackground(uint8_t Kind);
// An owner of this kind that is hidden still passes WM_SETREDRAW on.
bool KindTakesRedrawWhileHidden(uint8_t Kind);
// A graphic owner of this kind repaints itself on SK_INVALIDATE.
bool KindInvalidatesThroughSkinCommand(uint8_t Kind);
// The kinds that name their default section themselves (SK_GET_DEFAULT_INDEX).
bool KindNamesDefaultSection(uint8_t Kind);

// BGType bits: which parts of a section's image follow the control's size,
// so that a change of that size changes what lies under its children.
inline constexpr uint16_t bgtTextureAcross = 0x01;  // the texture follows the width
inline constexpr uint16_t bgtTextureDown = 0x02;    // the texture follows the height
inline constexpr uint16_t bgtBorderCentre = 0x04;   // the border image's centre follows both
inline constexpr uint16_t bgtBorderLeft = 0x10;
inline constexpr uint16_t bgtBorderTop = 0x20;
inline constexpr uint16_t bgtBorderRight = 0x40;
inline constexpr uint16_t bgtBorderBottom = 0x80;
inline constexpr uint16_t bgtFollowsWidth = bgtTextureAcross | bgtBorderCentre | bgtBorderTop | bgtBorderBottom;
inline constexpr uint16_t bgtFollowsHeight = bgtTextureDown | bgtBorderCentre | bgtBorderLeft | bgtBorderRight;

// CtrlSkinState bits.
inline constexpr uint32_t csPrinting = 0x200;
inline constexpr uint32_t csNotifyPending = 0x400;
inline constexpr uint32_t csInUpdate = 0x800;
inline constexpr uint32_t csFontChanging = 0x2000;
inline constexpr uint32_t csWidthChanged = 0x8000;
inline constexpr uint32_t csHeightChanged = 0x10000;

// The per-control skin binding, reachable from a window through its "ACSDATA"
// property: which section of which manager's skin the control is drawn
// with, its cached image and whether that image is still valid, its state,
// and the handling of skin commands and standard messages that every skinned
// control shares. The controls paint; this decides when they must.
class TsCommonData : public TacSkinCommandTarget {
  DECLARE_CLASS_INFO

 public:
  // Owner is the control (or the form's skin provider) the data belongs to.
  explicit TsCommonData(TObject* Owner = nullptr, bool CreateCacheBmp = false, uint8_t Kind = 0);
  ~TsCommonData() override;
  TsCommonData(const TsCommonData&) = delete;
  TsCommonData& operator=(const TsCommonData&) = delete;

  // Binds the section once the owner has loaded, sets up transparency and
  // applies the section's colours.
  virtual void Loaded(bool UpdateColors = true);

  // Published properties.
  TacOpaqueMode OpaqueMode() const { return FOpaqueMode; }
  void SetOpaqueMode(TacOpaqueMode Value);
  bool CustomColor() const { return FCustomColor; }
  void SetCustomColor(bool Value);
  bool CustomFont() const { return FCustomFont; }
  void SetCustomFont(bool Value);
  // Null: the default manager.
  TsSkinManager* SkinManager() const { return FSkinManager; }
  void SetSkinManager(TsSkinManager* Value);
  const std::string& SkinSection() const { return FSkinSection; }
  void SetSkinSection(const std::string& Value);
  TacOuterEffects& OuterEffects() { return FOuterEffects; }
  const TacOuterEffects& OuterEffects() const { return FOuterEffects; }
  TacPaintBorderData& CustomBorder() { return FCustomBorder; }
  const TacPaintBorderData& CustomBorder() const { return FCustomBorder; }
  int32_t HUEOffset() const { return FHUEOffset; }
  void SetHUEOffset(int32_t Value);
  int32_t Saturation() const { return FSaturation; }
  void SetSaturation(int32_t Value);
  TColor ColorTone() const { return FColorTone; }
  void SetColorTone(TColor Value);
  // The tone alone, with nothing applied again nor repainted: a painter that
  // tints one image with another tone puts the control's own back after it.
  void SetColorToneQuietly(TColor Value) { FColorTone = Value; }
  // Stored only when it is not the control's default section.
  bool IsSkinSectionStored();

  TsSkinManager* GetSkinManager() const;
  // The skin data to paint with (cached for the owner's resolution).
  TacSkinData* GetCommonSkinData();
  // What GetCommonSkinData found last, without looking again.
  TacSkinData* CachedSkinData() const { return FCommonSkinData; }
  // Null: looked up again when next asked. Without a manager the data
  // paints with whatever skin data it was given here.
  void SetCommonSkinData(TacSkinData* Data) { FCommonSkinData = Data; }
  bool Skinned(bool CheckSkinActive = false);
  // The section record of SkinIndex in the skin data, or null.
  const TsGeneralData* Section();

  void BindSection();
  void UpdateIndexes(bool UpdateMain = true);

  // 0 normal, 1 hot (mouse over or focused); the state to paint now.
  int32_t CtrlState() const;
  void UpdateColors(bool Repaint);
  void ApplyStateColors(bool NoLock);
  TColor TextColor(int32_t State, bool ForBackground);
  // Whether text on this control at State shows the section under it: the
  // control's section is too transparent there.
  bool IsTextTransparent(int32_t State);
  // Answers a text source query for this control (SK_GET_TEXT_SOURCE): 1
  // with the section found, -1 or 0 when there is none.
  LRESULT FindTextSource(TacTextSourceQuery& Query);

  // Deferred painting: Updating() means paint when SK_END_PARENT_UPDATE
  // comes; GetUpdating() also asks the parent.
  bool Updating() const { return FUpdating; }
  void SetUpdating(bool Value) { FUpdating = Value; }
  bool GetUpdating();
  bool CheckUpdating(bool Reset = false);
  void BeginUpdate();
  void EndUpdate(bool Repaint = false);
  void Invalidate(bool UpdateNow = false);
  // Ends a running state fade where it stands; the next paint shows the cache.
  void StopAnimation();
  bool IsAnimating() const;
  // The cursor is over the visible owner: in its client area and visible
  // part, on the owner itself or on one of its descendants.
  bool IsMouseInside() const;
  // Set by CM_MOUSEENTER, cleared when the mouse leaves; the hot state follows it.
  bool MouseAbove() const { return FMouseAbove; }
  void SetMouseAbove(bool Value) { FMouseAbove = Value; }
  bool Focused() const { return FFocused; }
  void SetFocused(bool Value) { FFocused = Value; }
  // Part of the control lies outside its parent's client area (SK_SET_HALF_VISIBLE).
  bool HalfVisible() const { return FHalfVisible; }
  void SetHalfVisible(bool Value) { FHalfVisible = Value; }
  // Until the first Loaded.
  bool Loading() const { return FLoading; }
  uint8_t Kind() const { return FKind; }
  TObject* OwnerObject() const { return FOwnerObject; }
  // The system window a data without an owner control stands for.
  void SetSWHandle(HWND Window) { FSWHandle = Window; }
  // CtrlSkinState bits (csPrinting ...).
  bool HasSkinState(uint32_t Bits) const { return (CtrlSkinState & Bits) != 0; }
  void SetSkinState(uint32_t Bits) { CtrlSkinState |= Bits; }
  void ClearSkinState(uint32_t Bits) { CtrlSkinState &= ~Bits; }
  // The device context SK_PRINT_MODE prints to, while csPrinting is set.
  HDC PrintDC() const { return FPrintDC; }
  bool RepaintIfMoved();
  bool DoForceOpaque() const;

  // The answer to a child's SK_GET_BG for this control in State.
  void GetBGInfo(TacBGQuery& Query, int32_t State);
  // What the window shows now: a running fade's frame, else the cache.
  TacWorkBitmap* ShownImage();
  // The control's finished image at its full size; null for a control
  // made without one.
  TacWorkBitmap* CacheBmp() const { return FCacheBmp.get(); }
  // Frees the cache's pixels and marks it dirty: the next paint makes it again.
  void DiscardCache();
  // The parent's pixels under the outer effect, kept by PaintOuterEffect.
  const TacWorkBitmap* OuterCache() const { return FOuterCache.get(); }
  // The colour a child sees behind it, as RGB.
  TColor GetBGColor(int32_t State);
  // The child's side of SK_PAINT_OUTER: its outer effect into the parent's cache.
  void PaintOuterEffect(const TacBGQuery& Query);

  HWND OwnerHandle() const;
  TWinControl* OwnerWindowed() const;
  void InitCommonProp();
  void RemoveCommonProp();
  void ClearLinks();

  // The shared answer to SM_SKINCOMMAND; false for sub-commands it does not
  // handle (and for SK_PPI_CHANGED after its part, so the control scales too).
  bool CommonSkinCommand(TMessage& Message);
  // SK_REFRESH concerns this control: its manager, and everybody or its
  // section. While SkinDataResetRequested is set, the skin data it holds is
  // dropped first, whichever section the refresh is for.
  bool RefreshApplies(const TMessage& Message);
  // The shared handling of standard messages; true where it answers the message.
  bool CommonMessage(TMessage& Message);
  // The skin's menu painter draws Menu, shown next over this control, while
  // the manager is active; the system draws it otherwise.
  void HookPopupMenu(TPopupMenu& Menu);

  // The layered effects the control shows (core/LayeredEffects.h): its glow
  // and its click ripple, -1 when none.
  int32_t GlowID() const { return FGlowID; }
  void SetGlowID(int32_t Identifier) { FGlowID = Identifier; }
  int32_t CircleID() const { return FCircleID; }
  void SetCircleID(int32_t Identifier) { FCircleID = Identifier; }
  void HideGlowEffect();
  void HideRipple();
  // The effect Identifier is gone: the link that names it is cleared.
  void ForgetEffect(int32_t Identifier);

  // The state fade, made by the first fade and kept with its progress.
  TacThreadedTimer* AnimTimer() const { return FAnimTimer.get(); }
  void SetAnimTimer(std::unique_ptr<TacThreadedTimer> Timer) { FAnimTimer = std::move(Timer); }
  // The pulse (core/PulseTimer.h) while it runs.
  TacThreadedTimer* PulsTimer() const { return FPulsTimer.get(); }
  void SetPulsTimer(std::unique_ptr<TacThreadedTimer> Timer) { FPulsTimer = std::move(Timer); }
  // The ticks of the control's click ripple (CircleID), made by its first ripple.
  TacThreadedTimer* CircleTimer() const { return FCircleTimer.get(); }
  void SetCircleTimer(std::unique_ptr<TacThreadedTimer> Timer) { FCircleTimer = std::move(Timer); }
  // Fades leave the client alone while the control has the focus: the
  // system paints it then (an edit with its caret).
  bool FadeSparesFocusedClient() const { return FFadeSparesFocusedClient; }
  void SetFadeSparesFocusedClient(bool Value) { FFadeSparesFocusedClient = Value; }

  // The cache's dirty flag: set when what the control shows no longer
  // matches CacheBmp(), cleared only once the cache has been painted again.
  bool BGChanged() const { return FBGChanged; }
  void MarkCacheDirty() { FBGChanged = true; }
  void MarkCacheValid() { FBGChanged = false; }

  // Set by binding and by skin commands; controls read them.
  int32_t SkinIndex() const { return FSkinIndex; }
  // Binds to a section of the skin data in use as it stands, without asking
  // the manager (-1: unskinned until the next binding).
  void SetSkinIndex(int32_t Index) { FSkinIndex = Index; }
  uint8_t TranspMode() const { return FTranspMode; }
  // Back to no transparency, as for a control that has lost its parent.
  void ResetTransparency() { FTranspMode = tmNone; }
  int32_t CurrentPPI() const { return FCurrentPPI; }
  bool GlassModeInit() const { return FGlassModeInit; }
  int32_t RedrawLockCount() const { return FRedrawLockCount; }

 protected:
  bool OwnerLoading() const;
  bool OwnerDestroying() const;

 private:
  TacSkinData* FCommonSkinData = nullptr;  // not owned; null: look up again
  TacOpaqueMode FOpaqueMode = omAuto;
  TacPaintBorderData FCustomBorder;
  bool FCustomFont = false;
  bool FCustomColor = false;
  std::string FSkinSection;  // upper-cased; empty: the default section
  TsSkinManager* FSkinManager = nullptr;
  TComponentWatch FManagerWatch{[this] { ForgetManager(); }};
  TacOuterEffects FOuterEffects;
  TColor FColorTone = clNone;
  TColor SavedColor = clNone;
  TColor SavedFontColor = clNone;
  bool FFocused = false;
  bool FUpdating = false;
  bool FHalfVisible = false;
  bool FLoading = true;
  uint8_t FKind = 0;
  int32_t FGlowID = -1;
  int32_t FCircleID = -1;
  int32_t PPIIndex = -1;
  int32_t FHUEOffset = 0;
  int32_t FSaturation = 0;
  int32_t FUpdateCount = 0;
  HDC FPrintDC = nullptr;
  std::unique_ptr<TacWorkBitmap> FCacheBmp;
  // Restored before the outer effect is painted again.
  std::unique_ptr<TacWorkBitmap> FOuterCache;
  HWND FSWHandle = nullptr;
  TObject* FOwnerObject = nullptr;
  uint16_t BGType = 0;
  uint32_t CtrlSkinState = 0;
  bool FMouseAbove = false;
  std::unique_ptr<TacThreadedTimer> FAnimTimer;
  std::unique_ptr<TacThreadedTimer> FPulsTimer;
  std::unique_ptr<TacThreadedTimer> FCircleTimer;
  bool FFadeSparesFocusedClient = false;
  bool FBGChanged = true;
  int32_t FSkinIndex = -1;
  uint8_t FTranspMode = tmNone;
  int32_t FCurrentPPI = 96;
  bool FGlassModeInit = false;
  int32_t FRedrawLockCount = 0;
  void SetColorShift(int32_t& Field, int32_t Value);
  void UpdateBGType();
  void RemoveEffects();
  void ClearCache();
  void BroadcastToChildren(TacSkinCommandId Command, int Argument = 0, LPARAM lParam = 0);
  LRESULT InitTransparency(LPARAM Param);
  void SkinRemoved();
  // The bound manager is being freed: its skin data goes with it.
  void ForgetManager();
  void SetOwnerColors(int32_t State, bool& Changed);
  TColor BackgroundColorForText();
  void RedrawOwner(UINT Flags);
  void RefreshParentImage();
  void ApplyFocus(bool Focused);
  bool CacheReady() const;
  bool PrepareCacheNow();
  void AnswerWithCache(TacBGQuery& Query);
  void PassBGQueryOn(TacBGQuery& Query);
  void AnswerSeeThrough(TacBGQuery& Query);
  void AnswerTranslucent(TacBGQuery& Query, int32_t State);
  bool HasPlainBackground(const TsGeneralData& Section, const TsGenState& Props) const;
  void AnswerPlain(TacBGQuery& Query, const TsGeneralData& Section, int32_t State);
  TColor BackgroundColorAnswer();
  LRESULT IsUpdatingAnswer();
  int32_t BackgroundQueryState() const;
  LRESULT IsActiveAnswer() const;

  // CommonMessage's handlers: true where the message is answered.
  bool Created();
  bool Moved();
  bool Resized();
  bool NoteSizeChange(const WINDOWPOS* Position);
  bool GotFocus();
  bool LostFocus();
  bool ModeCancelled();
  bool RedrawSwitched(bool TurnedOn);
  bool KeyboardCuesChanged(TMessage& Message);
  bool WindowDestroyed();
  bool WindowResolutionChanged();
  bool ChildNotified(UINT Event);
  bool Print(TMessage& Message);
  bool ContextMenuComing();
  bool PointerMoved(POINT Point);
  bool ParentChanged();
  bool VisibilityChanged(bool Visible);
  bool EnabledChanged();
  bool PointerEntered();
  bool PointerLeft();
  bool ShowingChanged();

  // CommonSkinCommand's handlers, one per sub-command: true where it is answered.
  bool AnswerIsSkinned(TMessage& Message) const;
  bool SkinLoadedBy(const TsSkinManager* Manager);
  bool SkinRemovedBy(const TsSkinManager* Manager);
  bool Refresh(const TMessage& Message, int Argument);
  bool FontChangedBy(const TsSkinManager* Manager, const TMessage& Message);
  bool ResolutionChanged(const TMessage& Message);
  bool ParentUpdateEnded();
  bool SetUpdatingByParent(bool Updating);
  bool SetHalfVisibleByParent();
  bool SectionChanged(const std::string* Section);
  LRESULT SetSectionByName(const std::string* Section);
  bool BackgroundChanged(const TMessage& Message);
  bool InvalidateByCommand(bool WithChildren);
  bool StopAnimationByCommand();
  bool RepaintIfMovedByCommand(bool RedrawNow);
  bool PrepareCacheByCommand(TMessage& Message);
  bool ClearCacheWithChildren();
  bool AnswerBackgroundColor(TMessage& Message);
  bool AnswerSkinIndex(TacSkinIndexQuery* Query) const;
  bool AnswerBackground(TacBGQuery* Query);
  bool PaintOuterByCommand(const TacBGQuery* Query);
  bool AnswerTextSource(TMessage& Message);
  bool AnswerBounds(RECT* Bounds) const;
  bool AnswerSkinData(TMessage& Message);
  bool AnswerApplication(TMessage& Message);
  bool AnswerCommonSkinData(TMessage& Message);
  bool SetPrintMode(bool Printing, HDC DC);
  bool UpdateLight(int Argument);
  bool ForceOpaqueByCommand(TMessage& Message);
  bool ScrollsChanged(const TMessage& Message);
  bool DropEffects(const TMessage& Message);
};

// Common data of the skinned controls (panel, edit, button).
class TsCtrlSkinData : public TsCommonData {
  DECLARE_CLASS_INFO

 public:
  using TsCommonData::TsCommonData;
  ~TsCtrlSkinData() override;
  // Also registers a control of a kind with the mouse light.
  void Loaded(bool UpdateColors = true) override;
  // SK_LIGHT: lets the control repaint its mouse light itself.
  void SetOnUpdateLight(std::function<void(TObject* Sender, int32_t Argument)> Handler) {
    FOnUpdateLight = std::move(Handler);
  }
  // Hands Argument to that handler; false without one.
  bool CallOnUpdateLight(int32_t Argument);

  // The mouse light (core/MouseLight.h): whether the control shows it, and
  // where: the pointer minus half the control's size.
  bool DoLighting() const { return FDoLighting; }
  void SetDoLighting(bool Value) { FDoLighting = Value; }
  TPoint LightPos() const { return FLightPos; }
  void SetLightPos(TPoint Value) { FLightPos = Value; }
  // Where the pointer was when the light last moved.
  TPoint OldMousePos() const { return FOldMousePos; }
  void SetOldMousePos(TPoint Value) { FOldMousePos = Value; }
  // The finished image without the light.
  TacWorkBitmap* HotCache() const { return FHotCache.get(); }
  void KeepHotCache(const TacWorkBitmap& Cache);
  void FreeHotCache() { FHotCache.reset(); }
  // The spot at the control's resolution.
  const TacWorkBitmap* LightMask() const { return FLightMask.get(); }
  void SetLightMask(std::unique_ptr<TacWorkBitmap> Mask) { FLightMask = std::move(Mask); }
  void FreeLightMask() { FLightMask.reset(); }

 private:
  std::function<void(TObject* Sender, int32_t Argument)> FOnUpdateLight;
  std::unique_ptr<TacWorkBitmap> FHotCache;
  std::unique_ptr<TacWorkBitmap> FLightMask;
  bool FDoLighting = false;
  TPoint FLightPos;
  TPoint FOldMousePos{-1, -1};
};

// The common skin data behind a window's "ACSDATA" property, or null.
TsCommonData* CommonDataOf(HWND window);
// The common data of a control: what its window's property names, or what it
// answers to SK_GET_SKIN_DATA; null for a control without one.
TsCommonData* CommonDataOf(TControl* control);
// The transparency mode a control inherits: its parent's (none without one).
uint8_t ParentTranspMode(TControl* control);

// Hands a copy of Message to every child control of Parent (none without Parent).
void BroadcastCopyToChildren(TWinControl* Parent, const TMessage& Message);

// Process-wide switches of the common data.
// Edits take the hot state from the mouse only when this is set; it never is.
inline constexpr bool acEditsMayHover = false;
