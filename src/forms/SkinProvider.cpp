// The skin provider's properties, its binding to the skin and the runtime
// initialisation.
#include "forms/SkinProvider.h"

#include <dwmapi.h>

#include <algorithm>
#include <string_view>

#include "forms/CtrlAdapter.h"
#include "forms/IconicThumbnail.h"
#include "framework/Application.h"
#include "graphics/Composition.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

namespace {

// Passed as the attribute id to DwmSetWindowAttribute in TellCompositorFramePainted.
constexpr DWORD kTransitionsForceDisabled = 3;  // DWMWA_TRANSITIONS_FORCEDISABLED

}  // namespace

// The third-party lists are copied even for a provider that goes no further. An empty provider,
// one waiting for its form's first paint, or one at design time prepares nothing here. Otherwise
// PrepareForm runs only when the manager already has a skin loaded.
void TsSkinProvider::AfterConstruction() {
  CopyThirdLists();
  if (RTEmpty || RTInit || Designing()) return;
  if (TsSkinManager* manager = SkinManager(); manager && manager->SkinLoaded()) PrepareForm();
}

void TsSkinProvider::Loaded() {
  TComponent::Loaded();
  CopyThirdLists();
  // Repeats AfterConstruction's list copy after the base class has finished loading, then stops
  // for the same cases and also when there is no form.
  if (RTEmpty || RTInit || Designing() || !Form) return;
  if (Skinned()) RuntimeInit();
}

// On removal, every reference the provider holds to the component is cleared, so none is left
// dangling. On insertion, the first skin manager is adopted when none is bound yet. Any other
// component is offered to the adapter, unless the form is loading or being designed.
void TsSkinProvider::Notification(TComponent* Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  if (!FCommonData || Component == this) return;
  if (Operation == TOperation::opRemove) {
    if (Component == FCommonData->SkinManager()) FCommonData->SetSkinManager(nullptr);
    if (Component == TitleBar) TitleBar = nullptr;
    if (Component == FSysSubMenu.PopupMenu) FSysSubMenu.PopupMenu = nullptr;
    if (FAdapter) FAdapter->Forget(Component);
    return;
  }
  // A manager that arrives while one is already bound fails this test and falls through to the
  // adapter like any other component.
  if (auto* manager = dynamic_cast<TsSkinManager*>(Component); manager && !FCommonData->SkinManager()) {
    FCommonData->SetSkinManager(manager);
    return;
  }
  if (FAdapter && !FormLoading() && !Designing()) FAdapter->AddNewItem(Component);
}

TsSkinManager* TsSkinProvider::SkinManager() const { return FCommonData ? FCommonData->GetSkinManager() : nullptr; }

bool TsSkinProvider::Skinned() { return FCommonData && !RTEmpty && FCommonData->Skinned(); }

// A missing form counts as destroying, so callers stop before they touch it.
bool TsSkinProvider::FormDestroying() const {
  return !Form || Form->ComponentState().Contains(TComponentStateItem::csDestroying) ||
         ComponentState().Contains(TComponentStateItem::csDestroying);
}

bool TsSkinProvider::FormLoading() const {
  return Form && Form->ComponentState().Contains(TComponentStateItem::csLoading);
}

// If any one of the provider's own lists has text, all of them are used, empty ones included. For
// example, own lists {"", "TFoo"} set list 0 to empty even if the manager's list 0 has entries.
// With no own text and no manager, the lists keep what they held. The same index reads both
// sources, so each must have acThirdListCount entries.
void TsSkinProvider::CopyThirdLists() {
  const bool own = std::any_of(FThirdParty.Lists.begin(), FThirdParty.Lists.end(),
                               [](const std::string& list) { return !list.empty(); });
  TsSkinManager* manager = SkinManager();
  for (size_t i = 0; i < acThirdListCount; ++i) {
    if (own)
      FThirdLists[i].SetText(FThirdParty.Lists[i]);
    else if (manager)
      FThirdLists[i].SetText(manager->ThirdLists[i].Text());
  }
}

void TsSkinProvider::TellCompositorFramePainted(bool Painted) {
  // Does nothing without a window or without desktop composition. With Painted true, DWM
  // transitions are forced off and the iconic images come from the provider.
  if (!Form || !Form->HandleAllocated() || !CompositionEnabled()) return;
  const BOOL value = Painted ? TRUE : FALSE;
  DwmSetWindowAttribute(Form->Handle(), kTransitionsForceDisabled, &value, sizeof value);
  SetOwnIconicImages(Form->Handle(), Painted);
}

void TsSkinProvider::SetClassBrush(HBRUSH Brush) {
  if (Form) Form->SetClassBrush(Brush);
}

// The system draws no caption buttons, icon or menu of its own while the
// provider paints the frame; they come back with the system's frame.
void TsSkinProvider::UpdateSysMenuStyle() {
  if (!Form || !Form->HandleAllocated()) return;
  const HWND window = Form->Handle();
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // The menu style is wanted only when the system draws the frame, the form asks for a system
  // menu, and the form has a border. A skinned form with a painted frame always loses WS_SYSMENU.
  const bool wanted = !Skinned() || !NonClientPainted() ? Form->BorderIcons().Contains(TBorderIcon::biSystemMenu) &&
                                                              Form->BorderStyle() != TFormBorderStyle::bsNone
                                                        : false;
  // The window is left alone when its style already matches, so no needless frame change is sent.
  if (((style & WS_SYSMENU) != 0) == wanted) return;
  SetWindowLongPtrW(window, GWL_STYLE, wanted ? style | WS_SYSMENU : style & ~static_cast<LONG_PTR>(WS_SYSMENU));
  if (wanted) {
    // The system draws its icon again only when it is given one.
    const LRESULT icon = SendMessageW(window, WM_GETICON, ICON_SMALL, 0);
    SendMessageW(window, WM_SETICON, ICON_SMALL, icon);
  }
  // SWP_FRAMECHANGED makes the system recompute and repaint the non-client area after the style
  // change, without moving, sizing or activating the window.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void TsSkinProvider::ResolveIndexes() {
  // All three indexes are reset first, so a missing manager, skin or section leaves -1 rather than
  // the indexes of a previous skin.
  FFrame.State.TitleSkinIndex = FFrame.State.CaptionSkinIndex = FFrame.State.HeaderIndex = -1;
  TsSkinManager* manager = SkinManager();
  if (!manager || !manager->SkinLoaded() || !FCommonData->Section()) return;
  TacSkinData& skin = manager->CommonSkinData(FCommonData->CurrentPPI());
  FFrame.State.CaptionSkinIndex = skin.GetSkinIndex("CAPTION");
  FFrame.State.HeaderIndex = skin.GetSkinIndex("FORMHEADER");
  // An empty TitleSkin falls back to the "FORMTITLE" section.
  FFrame.State.TitleSkinIndex = skin.GetSkinIndex(FTitleSkin.empty() ? std::string_view("FORMTITLE") : std::string_view(FTitleSkin));
}

void TsSkinProvider::ApplyGlobalColor() {
  TsSkinManager* manager = SkinManager();
  // Applies only when global colour is wanted, the form has no custom colour, and it is skinned.
  if (FUseGlobalColor && manager && !FCommonData->CustomColor() && Skinned())
    Form->SetColor(manager->GetGlobalColor());
}

void TsSkinProvider::PrepareForm() {
  TsSkinManager* manager = SkinManager();
  // Does nothing until a manager with a loaded skin exists and the form's window is allocated. A
  // runtime provider still waiting for its start, and an empty one, are skipped too.
  if (RTInit || RTEmpty || !manager || !Form || !Form->HandleAllocated() || !manager->SkinLoaded()) return;
  FCommonData->Loaded(false);
  ResolveIndexes();
  UpdateSysMenuStyle();
  FCommonData->UpdateIndexes();
  FFrame.Model.SetUpTitleButtons();
  FFrame.Buttons.MakeSystemMenu();
  // The global colour is not applied while the form is loading or reading its stream.
  if (!FormLoading() && !Form->ComponentState().Contains(TComponentStateItem::csReading)) ApplyGlobalColor();
  // Flags the window region to be rebuilt on the next frame paint.
  FFrame.Painter.RgnChanged = true;
}

void TsSkinProvider::RuntimeInit() {
  // The compositor is told first, so the frame mode is set before PrepareForm builds the rest.
  TellCompositorFramePainted(NonClientPainted());
  PrepareForm();
  // The adapter is made once and scans the children at creation; later calls reuse it.
  if (!FAdapter && !Designing()) {
    FAdapter = std::make_unique<TacCtrlAdapter>(AdapterLink());
    ScanChildren();
  }
  for (size_t i = 0; i < FFrame.State.TitleButtons.Count(); ++i) {
    TsTitleButton& button = FFrame.State.TitleButtons.Button(i);
    button.Data.cpGlyphType = button.UseSkinData() ? tgUser : tgNone;
  }
  // Sizeable tool windows always get the global colour and no blending while moving, whatever was
  // set before.
  if (Form && Form->BorderStyle() == TFormBorderStyle::bsSizeToolWin) {
    AllowBlendOnMoving = false;
    FUseGlobalColor = true;
  }
  if (TsSkinManager* manager = SkinManager(); manager && manager->SkinLoaded()) SetClassBrush(manager->Brushes(0));
}

// The manager getter holds a raw pointer to the common data. FAdapter is declared after
// FCommonData, so it is destroyed first and never calls it on freed data.
TacCtrlAdapterLink TsSkinProvider::AdapterLink() {
  return {.Manager = [data = FCommonData.get()] { return data->GetSkinManager(); },
          .ThirdLists = &FThirdLists,
          .OnSkinItem = &FItemOffered,
          .Watcher = this,
          .SkinEmbeddedForm = [](TCustomForm& Embedded, const std::string& Section) {
            // Owned by the embedded form, it goes with it.
            auto* provider = new TsSkinProvider(&Embedded);
            // A provider that gave way, or that found no form, is left as it is, still owned by
            // the embedded form.
            if (provider->RTEmpty || !provider->Form) return;
            provider->SkinData().SetSkinSection(Section);
            // Loaded is called by hand because a provider made at run time is not streamed.
            provider->Loaded();
            if (Embedded.HandleAllocated())
              RedrawWindow(Embedded.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
          }};
}

void TsSkinProvider::ScanChildren(TWinControl* From) {
  // Does nothing while the form is loading or designed. From null adapts the whole form.
  if (!Form || FormLoading() || Designing()) return;
  if (!FAdapter) FAdapter = std::make_unique<TacCtrlAdapter>(AdapterLink());
  FAdapter->AdaptControls(From ? From : Form);
}

void TsSkinProvider::KillAnimations() { FFrame.Buttons.KillAnimations(); }

void TsSkinProvider::CallOldWndProc(TMessage& Message) {
  if (OldWndProc) OldWndProc(Message);
}

// Properties whose change shows at once.

void TsSkinProvider::SetAllowExtBorders(bool Value) {
  // Each setter here stores the value even while the form is loading or designed, but applies it
  // only later. An unchanged value returns at once.
  if (FFrame.State.AllowExtBorders == Value) return;
  FFrame.State.AllowExtBorders = Value;
  if (FormLoading() || Designing() || !FCommonData) return;
  FCommonData->MarkCacheDirty();
  FFrame.Painter.RgnChanged = true;
  if (Form && Form->HandleAllocated()) RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TsSkinProvider::SetDrawNonClientArea(bool Value) {
  if (FFrame.State.DrawNonClientArea == Value) return;
  FFrame.State.DrawNonClientArea = Value;
  if (FormLoading() || Designing() || !FCommonData) return;
  FramePainterChanged();
}

// The frame goes from the provider to the system or back. The border window,
// its shadow and the region that shows the client alone belong to the
// painted frame: they go with it, and the painted frame makes them anew.
void TsSkinProvider::FramePainterChanged() {
  // The menu style is updated first because it depends on whether the frame is painted. This
  // method expects Form to be set.
  UpdateSysMenuStyle();
  FCommonData->MarkCacheDirty();
  FFrame.Painter.RgnChanged = true;
  if (!NonClientPainted()) {
    FFrame.FreeBorderWindow();
    if (Form->HandleAllocated() && Form->BorderStyle() != TFormBorderStyle::bsNone)
      SetWindowRgn(Form->Handle(), nullptr, TRUE);
  }
  TellCompositorFramePainted(NonClientPainted());
  RedrawFrame();
}

void TsSkinProvider::SetShowAppIcon(bool Value) {
  if (FFrame.State.ShowAppIcon == Value) return;
  FFrame.State.ShowAppIcon = Value;
  if (FormLoading() || Designing() || !FCommonData) return;
  FCommonData->MarkCacheDirty();
  // A hidden or unskinned form only gets its cache marked dirty, for its next paint.
  if (Skinned() && Form->Showing()) RedrawFrame();
}

void TsSkinProvider::SetCaptionAlignment(TAlignment Value) {
  if (FFrame.State.CaptionAlignment == Value) return;
  FFrame.State.CaptionAlignment = Value;
  if (FormLoading() || Designing() || !FCommonData) return;
  FCommonData->MarkCacheDirty();
  if (Skinned() && Form->Showing()) RedrawFrame();
}

void TsSkinProvider::SetUseGlobalColor(bool Value) {
  // Has no equality check. Switching global colour off leaves the form's current colour in place.
  FUseGlobalColor = Value;
  if (Value && !FormLoading() && !Designing() && FCommonData) ApplyGlobalColor();
}

void TsSkinProvider::SetDrawClientArea(bool Value) {
  if (FFrame.State.DrawClientArea == Value) return;
  FFrame.State.DrawClientArea = Value;
  if (FormLoading() || Designing() || !Form) return;
  // Children are told the background changed, since theirs may come from the form's.
  TMessage message{SM_SKINCOMMAND, MakeSkinCommand(SK_BG_CHANGED), 1, 0};
  BroadcastToChildControls(Form, message);
  // The frame bitmap holds the client's background too.
  if (FCommonData) FCommonData->MarkCacheDirty();
  // A skinned, visible form repaints its whole frame. Otherwise only the client is invalidated.
  if (Skinned() && Form->Showing()) return RedrawFrame();
  Form->Invalidate();
}

void TsSkinProvider::SetTitleSkin(const std::string& Value) {
  if (FTitleSkin == Value) return;
  FTitleSkin = Value;
  if (FormLoading() || Designing() || !FCommonData) return;
  // Indexes are resolved again because the title index depends on this name.
  ResolveIndexes();
  FCommonData->MarkCacheDirty();
  if (Form->Showing()) RedrawFrame();
}

void TsSkinProvider::SetDisabledBlendValue(int32_t Value) {
  // The value is clamped to a byte: 300 stores 255, and -5 stores 0.
  FFrame.State.DisabledBlendValue = static_cast<uint8_t>(std::clamp(Value, 0, 255));
  ShowDisabledLook();
}

void TsSkinProvider::SetDisabledBlendColor(TColor Value) {
  FFrame.State.DisabledBlendColor = Value;
  ShowDisabledLook();
}

void TsSkinProvider::ShowDisabledLook() {
  // The disabled look shows only on a disabled form, so an enabled one needs no redraw.
  if (FormLoading() || !FCommonData || !Form || Form->Enabled()) return;
  FCommonData->MarkCacheDirty();
  RedrawFrame();
}
