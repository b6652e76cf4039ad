#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonData.h"
#include "core/KeyboardCues.h"
#include "forms/CtrlAdapter.h"
#include "forms/FormFrame.h"
#include "forms/ProviderParts.h"
#include "framework/Classes.h"
#include "framework/Form.h"
#include "framework/Strings.h"
#include "manager/ManagerOptions.h"

class TsSkinManager;

// The form's common skin data: a form's own scroll bars are not skinned, so
// it adds nothing to the data of a control yet.
class TsScrollWndData : public TsCommonData {
  DECLARE_CLASS_INFO

 public:
  using TsCommonData::TsCommonData;
};

enum TacAnimEvent { aeShowing, aeHiding, aeSkinChanging };

using TacAfterAnimationEvent = std::function<void(TObject* Sender, TacAnimEvent AnimType)>;

// What a control offered to the form's adapter is skinned with.
struct TacSkinParams {
  std::string SkinSection;  // empty: the control's own kind decides
};
using TacSkinItemExEvent = std::function<void(TObject* Item, bool& CanBeAdded, TacSkinParams& SkinParams)>;

// Skins a form: takes over its window procedure, owns its common skin data
// (section "FORM"), answers its children's background and text questions and
// the skin commands, recolours its plain labels, and hands its frame's
// messages to the form's frame (Frame()), which lays out, paints and
// animates the frame. It is placed on a form in its definition, or created
// at run time by the attachment hook (CreateRT) for a form that has none.
class TsSkinProvider : public TComponent {
  DECLARE_CLASS_INFO

 public:
  // Owner must be a form; anything else is told off and left unskinned.
  explicit TsSkinProvider(TComponent* Owner);
  ~TsSkinProvider() override;
  // A provider for a form that exists already; it prepares itself on the
  // form's first non-client paint or when the form becomes visible.
  static TsSkinProvider* CreateRT(TCustomForm* Form, bool DoInitRT = true);

  void Loaded() override;
  void Notification(TComponent* Component, TOperation Operation) override;

  // Published properties whose change shows at once.
  bool AllowExtBorders() const { return FFrame.State.AllowExtBorders; }
  void SetAllowExtBorders(bool Value);
  bool DrawNonClientArea() const { return FFrame.State.DrawNonClientArea; }
  void SetDrawNonClientArea(bool Value);
  bool ShowAppIcon() const { return FFrame.State.ShowAppIcon; }
  void SetShowAppIcon(bool Value);
  bool UseGlobalColor() const { return FUseGlobalColor; }
  void SetUseGlobalColor(bool Value);
  bool DrawClientArea() const { return FFrame.State.DrawClientArea; }
  void SetDrawClientArea(bool Value);
  const std::string& TitleSkin() const { return FTitleSkin; }
  void SetTitleSkin(const std::string& Value);
  TAlignment CaptionAlignment() const { return FFrame.State.CaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  uint8_t DisabledBlendValue() const { return FFrame.State.DisabledBlendValue; }
  void SetDisabledBlendValue(int32_t Value);
  TColor DisabledBlendColor() const { return FFrame.State.DisabledBlendColor; }
  void SetDisabledBlendColor(TColor Value);
  // Published properties that the frame follows as they are.
  bool UWPMode() const { return FFrame.State.UWPMode; }
  void SetUWPMode(bool Value) { FFrame.State.UWPMode = Value; }
  bool MakeSkinMenu() const { return FFrame.State.MakeSkinMenu; }
  void SetMakeSkinMenu(bool Value) { FFrame.State.MakeSkinMenu = Value; }
  TsGripMode GripMode() const { return FFrame.State.GripMode; }
  void SetGripMode(TsGripMode Value) { FFrame.State.GripMode = Value; }
  // Published values kept for the program, which nothing here acts on.
  bool AllowAnimation = true;
  // False: the manager leaves the form at its resolution when it rescales forms.
  bool AllowScale = true;
  bool AllowBlendOnMoving = true;
  bool AllowSkin3rdParty = true;
  bool ScreenSnap = false;
  int32_t SnapBuffer = 10;
  bool DisabledBlured = false;
  std::string MenuLineSkin;
  // Published objects.
  TacAddedTitle& AddedTitle() { return FFrame.State.AddedTitle; }
  TacFormHeader& FormHeader() { return FFrame.State.FormHeader; }
  TStringList& GluedForms() { return FGluedForms; }
  TsScrollWndData& SkinData() { return *FCommonData; }
  TacSysSubMenu& SysSubMenu() { return FSysSubMenu; }
  TsTitleButtons& TitleButtons() { return FFrame.State.TitleButtons; }
  TsTitleIcon& TitleIcon() { return FFrame.State.TitleIcon; }
  TsThirdPartyList& ThirdParty() { return FThirdParty; }
  // The foreign-class lists in force for the form: its own, or else the manager's.
  const std::array<TStringList, acThirdListCount>& ThirdLists() const { return FThirdLists; }
  TacSystemBlur& SystemBlur() { return FSystemBlur; }
  // The title-bar items component (not part of this engine yet); not owned.
  TComponent* TitleBar = nullptr;
  TacAfterAnimationEvent OnAfterAnimation;
  // Asked first by the border window's hit test; a non-zero Result is the answer.
  std::function<void(TMessage& Message)> OnExtHitTest;
  TacSkinItemEvent OnSkinItem;
  // Asked after OnSkinItem, with what that decided: the last word on a control.
  TacSkinItemExEvent OnSkinItemEx;

  TCustomForm* Form = nullptr;
  // A runtime provider waiting for the form's first paint.
  bool RTInit = false;
  // A provider that gave way to the form's provider of another kind and does nothing.
  bool RTEmpty = false;

  // The form's frame: its layout and hit test, its bitmap, its title buttons and its border window.
  TacFormFrame& Frame() { return FFrame; }
  // The frame adapters registered with SK_FRAME_ADAPTER.
  const std::vector<LPARAM>& FrameAdapters() const { return FFrameAdapters; }
  TsSkinManager* SkinManager() const;
  // The form is skinned through this provider now.
  bool Skinned();
  // Binds the provider to the current skin; does nothing until it can.
  void PrepareForm();
  // Runs a message through the provider's window procedure.
  LRESULT ProcessMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
  TacCtrlAdapter* Adapter() const { return FAdapter.get(); }

 private:
  // The provider's place in the form's chain of window procedures.
  struct TacTakeover {
    TsSkinProvider* Provider;
    TWndMethod Saved;
  };
  friend struct TacProviderWndProc;

  TsSkinProvider(TComponent* Owner, bool Runtime);
  void AfterConstruction();
  bool OwnsWindowProc() const;
  void KillAnimations();
  void NewWndProc(TMessage& Message);
  void CallOldWndProc(TMessage& Message);
  bool FirstSkinCommand(TMessage& Message);
  // FirstSkinCommand's handlers (SkinProviderCommands.cpp).
  bool ForgetSkinBeforeLoad();
  bool SkinRemovedBy(TMessage& Message);
  bool AnswerFormBackground(TMessage& Message);
  bool FontChanged(TMessage& Message);
  bool ResolutionCommand(TMessage& Message);
  bool RegisterFrameAdapter(TMessage& Message);
  bool StatusBarChanged(TMessage& Message);
  bool PassToFormCode(TMessage& Message);
  bool UnskinnedSkinCommand(TMessage& Message);
  bool SkinnedSkinCommand(TMessage& Message);
  // NewWndProc's stages, in their order: true where the message is answered.
  bool RefuseForeignPointers(TMessage& Message);
  bool StartWhenDue(TMessage& Message);
  bool UnskinnedMessage(TMessage& Message);
  bool SkinCommandWhileSkinned(TMessage& Message);
  bool FormMouse(TMessage& Message);
  bool SkinnedMessage(TMessage& Message);
  void AnswerUnskinned(TMessage& Message);

  // SkinnedMessage's handlers, one per message (SkinProviderSkinnedMessages.cpp).
  bool Created(TMessage& Message);
  bool NonClientCreated(TMessage& Message);
  bool Resized(TMessage& Message);
  bool PaintFrame(TMessage& Message);
  bool FrameActivated(TMessage& Message);
  bool CaptionChanged(TMessage& Message);
  bool CountRedrawLock(bool TurnedOn);
  bool FocusTaken(TMessage& Message);
  bool EraseClient(TMessage& Message);
  bool PaintClient(TMessage& Message);
  bool PrintClient(TMessage& Message);
  bool SettingChanged(UINT Setting);
  bool ContextMenuComing();
  bool SessionEnding(TMessage& Message);
  bool ChildNotified(TMessage& Message);
  bool ChildNotifiedTip(TMessage& Message);
  bool StyleChanged(TMessage& Message);
  bool VisibilityChanged(TMessage& Message);
  bool ShowingChanged(TMessage& Message);
  bool EnabledChanged(TMessage& Message);
  bool PositionChanged(TMessage& Message);
  bool PositionChanging(WINDOWPOS* Position);
  bool DropTaskbarMenu(TMessage& Message);
  bool Sizing(TMessage& Message);
  bool AnswerMinMaxInfo(TMessage& Message);
  bool ColorChanged(TMessage& Message);
  bool ControlListChanged(TMessage& Message);
  bool Moved();
  bool AppActivated(TMessage& Message);
  bool BiDiModeChanged(TMessage& Message);

  // SkinnedSkinCommand's handlers (SkinProviderCommands.cpp).
  bool EndFormUpdate(TMessage& Message);
  bool SetFormUpdating(bool Updating);
  bool InvalidateForm(bool Now);
  LRESULT PrepareFormCache();
  bool AdaptChildren(TWinControl* From);
  bool HoldRedrawWhileScrolling(bool Begins);
  bool RepaintFrame(bool Anew);
  bool SetFormAlpha(LPARAM Alpha);
  bool AnswerTextSource(TMessage& Message);
  bool DropEffects(TMessage& Message);
  bool ClientAreaChanged();
  // Activation, showing, system colours and fonts, menu loops, the end of a
  // move or size, the task bar's pictures; true when done here.
  bool StateMessage(TMessage& Message);
  // StateMessage's handlers; the skinned-only ones run while PaintsForm().
  bool PaintsForm();
  bool MenuLoopEntered(TMessage& Message);
  bool MenuLoopExited(TMessage& Message);
  bool UIStateChangeAsked(TMessage& Message);
  bool UIStateUpdated(TMessage& Message);
  bool SystemFontChanged(TMessage& Message);
  bool Activated(TMessage& Message);
  bool ShownOrHidden(TMessage& Message);
  bool SystemColorsChanged(TMessage& Message);
  bool SizeMoveEnded(TMessage& Message);
  bool IconicImageAsked(TMessage& Message);
  void ActivatedFrame();
  bool AnswerIconicImage(TMessage& Message);
  bool FrameSysCommand(TMessage& Message);
  void RemoveSkin(TsSkinManager* Manager);
  void SkinLoadedUnskinned(TsSkinManager* Manager);
  void SkinLoadedSkinned(TsSkinManager* Manager);
  void RefreshForm(TMessage& Message);
  void ResolutionChanged(TMessage& Message);
  void TakeMinimisedResolution();
  void AnswerBackground(TacBGQuery& Query);
  LRESULT TextSourceAnswer(TacTextSourceQuery& Query);
  LRESULT FrameWidthAnswer(LPARAM Param);
  LRESULT DefaultIndexAnswer();
  bool BackgroundVaries();
  void RuntimeInit();
  void ResolveIndexes();
  void UpdateSysMenuStyle();
  void ApplyGlobalColor();
  void SetClassBrush(HBRUSH Brush);
  // While the provider paints the frame the compositor neither animates the
  // system's frame nor pictures the window itself for the task bar.
  void TellCompositorFramePainted(bool Painted);
  bool NonClientPainted() const { return FFrame.State.NonClientPainted(); }
  TacCtrlAdapterLink AdapterLink();
  void ScanChildren(TWinControl* From = nullptr);
  void CopyThirdLists();
  bool FormDestroying() const;
  bool Designing() const { return ComponentState().Contains(TComponentStateItem::csDesigning); }
  bool FormLoading() const;
  void RedrawFrame() { FFrame.State.RedrawFrame(); }
  void ReceivePreview(TMessage& Message);
  void ForwardMouseWheel(TMessage& Message);
  void ShowDisabledLook();
  void FramePainterChanged();

  bool FUseGlobalColor = true;
  std::string FTitleSkin;
  TStringList FGluedForms;
  TacSysSubMenu FSysSubMenu;
  TsThirdPartyList FThirdParty;
  TacSystemBlur FSystemBlur;
  // The foreign-class lists in force: the provider's own, or else the manager's.
  std::array<TStringList, acThirdListCount> FThirdLists;

  std::unique_ptr<TsScrollWndData> FCommonData;
  TacFormFrame FFrame{OnExtHitTest};
  // What the adapter asks of every control it is offered: both events in turn.
  const TacSkinItemEvent FItemOffered = [this](TObject* Item, bool& CanBeAdded, std::string& SkinSection) {
    if (OnSkinItem) OnSkinItem(Item, CanBeAdded, SkinSection);
    if (!OnSkinItemEx) return;
    TacSkinParams params{SkinSection};
    OnSkinItemEx(Item, CanBeAdded, params);
    SkinSection = std::move(params.SkinSection);
  };
  TWndMethod OldWndProc;
  std::shared_ptr<TacTakeover> FTakeover;
  bool FPreviewMode = false;
  std::unique_ptr<TacCtrlAdapter> FAdapter;
  HWND FStatusBar = nullptr;
  int32_t FLockCount = 0;
  // Desktop composition was on when the provider was made.
  bool FInAero = false;
  // A menu loop of the form runs; the skin's removal leaves the region to its end.
  bool FInMenu = false;
  bool FRegionRemovalPending = false;
  // WS_EX_LAYERED was added for SK_SET_ALPHA, not by the form's program.
  bool FLayeredForAlpha = false;
  TacUIState FUIState;
  SIZE FWindowSize{};
  // A resolution that came while the form was minimised, when its window's
  // size is its icon's: the form takes it when restored.
  int32_t FMinimisedPPI = 0;
  // Frame adapters of the form's frames, as they announced themselves.
  std::vector<LPARAM> FFrameAdapters;
};
