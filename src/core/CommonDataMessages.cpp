// The handling of standard messages that every skinned control shares.
#include <algorithm>

#include "core/CommonData.h"
#include "core/KeyboardCues.h"
#include "core/LayeredEffects.h"
#include "core/MouseLight.h"
#include "framework/Form.h"
#include "framework/MessageParams.h"
#include "framework/WinControl.h"
#include "manager/FormAttachment.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

namespace {

bool FullyTransparentWhenIdle(const TsGeneralData& Section) {
  return Section.Props[0].Transparency == 100 && Section.Props[1].Transparency == 100;
}

void SendToChildWindows(HWND Window, TacSkinCommandId Command) {
  TMessage message{SM_SKINCOMMAND, MakeSkinCommand(Command), 0, 0};
  BroadcastToChildWindows(Window, message);
}

// The system's print of a window leaves out the framework's graphic children
// and, under some systems, the child windows: the window prints itself, then
// every visible child window is painted at its place.
void PrintUnskinned(TWinControl& Owner, TMessage& Message) {
  const HDC dc = MessageDC(Message);
  TMessage own = Message;
  own.LParam &= ~static_cast<LPARAM>(PRF_CHILDREN);
  Owner.DefaultHandler(own);
  if (Message.LParam & PRF_CHILDREN) {
    // With the frame printed too, the children stand inside its client edge.
    const RECT client = Message.LParam & PRF_NONCLIENT ? Owner.ClientRectInWindow() : RECT{};
    for (size_t i = 0; i < Owner.ControlCount(); ++i) {
      auto* child = dynamic_cast<TWinControl*>(Owner.Controls(i));
      if (child && child->HandleAllocated() && IsWindowVisible(child->Handle()))
        child->PaintTo(dc, client.left + child->Left(), client.top + child->Top());
    }
  }
  Message.Result = 0;
}

}  // namespace

// A control that moved or changed size shows a new part of its parent's
// image under its outer effect: the parent repaints it.
void TsCommonData::RefreshParentImage() {
  TWinControl* windowed = OwnerWindowed();
  TsSkinManager* manager = GetSkinManager();
  if (!windowed || !manager || !manager->Effects().AllowOuterEffects() || !windowed->HandleAllocated() ||
      !IsWindowVisible(windowed->Handle()))
    return;
  TWinControl* parent = windowed->Parent();
  if (!parent || !parent->HandleAllocated() || GetUpdating()) return;
  DirectSendMessage(parent->Handle(), SM_SKINCOMMAND, MakeSkinCommand(SK_BG_CHANGED, 1), 0);
  if (IsWindowVisible(parent->Handle())) SendSkinCommand(parent->Handle(), SK_PREPARE_CACHE);
}

void TsCommonData::ApplyFocus(bool Focused) {
  const TsGeneralData* section = Section();
  if (!section || !KindColorsFollowSection(FKind)) return;
  if (Focused && section->States <= 1) return;
  if (!Focused && CtrlState() != 0) return;
  bool changed = false;
  CtrlSkinState |= csFontChanging;
  SetOwnerColors(Focused ? 1 : 0, changed);
  CtrlSkinState &= ~csFontChanging;
  if (changed && !FUpdating) RedrawOwner(RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TsCommonData::HookPopupMenu(TPopupMenu& Menu) {
  TsSkinManager* manager = GetSkinManager();
  TacFormAttachment* attachment = FormAttachment();
  // Hooked through an inactive manager, a menu hooked before is given back to the system.
  if (manager && attachment) attachment->HookPopupMenu(*manager, Menu, CurrentPPI());
}

bool TsCommonData::CommonMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CREATE:
    case WM_NCCREATE: return Created();
    case WM_MOVE: return Moved();
    case WM_SIZE: return Resized();
    case WM_WINDOWPOSCHANGING: return NoteSizeChange(LParamPointer<const WINDOWPOS>(Message));
    case WM_SETFOCUS: return GotFocus();
    case WM_KILLFOCUS: return LostFocus();
    case WM_CANCELMODE: return ModeCancelled();
    case WM_SETREDRAW: return RedrawSwitched(RedrawTurnedOn(Message));
    case WM_UPDATEUISTATE: return KeyboardCuesChanged(Message);
    case WM_DESTROY: return WindowDestroyed();
    case WM_DPICHANGED: return WindowResolutionChanged();
    case WM_PARENTNOTIFY: return ChildNotified(ParentNotifyEvent(Message));
    case WM_PRINT: return Print(Message);
    case WM_CONTEXTMENU: return ContextMenuComing();
    case WM_MOUSEMOVE: return PointerMoved(MousePoint(Message));
    case CM_PARENTFONTCHANGED: return ParentChanged();
    case CM_VISIBLECHANGED: return VisibilityChanged(BecameVisible(Message));
    case CM_ENABLEDCHANGED: return EnabledChanged();
    case CM_MOUSEENTER: return PointerEntered();
    case CM_MOUSELEAVE: return PointerLeft();
    case CM_SHOWINGCHANGED: return ShowingChanged();
    case SM_SKINCOMMAND: return CommonSkinCommand(Message);
    default: return false;
  }
}

bool TsCommonData::Created() {
  InitCommonProp();
  return false;
}

// A moved window shows another part of its parent under it: the children
// that lie on its image repaint, and effects drawn at the old place go.
bool TsCommonData::Moved() {
  if (!Skinned()) return false;
  TWinControl* windowed = OwnerWindowed();
  if (!windowed) {
    MarkCacheDirty();
  } else {
    RefreshParentImage();
    if (RepaintIfMoved()) {
      MarkCacheDirty();
      TsSkinManager* manager = GetSkinManager();
      if (windowed->HandleAllocated() &&
          !(manager && manager->ManagerState.Contains(TacManagerStateValue::msSkinChanging))) {
        DirectSendMessage(windowed->Handle(), SM_SKINCOMMAND, MakeSkinCommand(SK_REPAINT_IF_MOVED, 1), 0);
        SendToChildWindows(windowed->Handle(), SK_DROP_EFFECTS);
      }
    }
  }
  RemoveEffects();
  return false;
}

// Children repaint only when the background stretches along the side that changed.
bool TsCommonData::Resized() {
  if (!Skinned()) return false;
  MarkCacheDirty();
  RefreshParentImage();
  TWinControl* windowed = OwnerWindowed();
  if (windowed && (((CtrlSkinState & csWidthChanged) && (BGType & bgtFollowsWidth)) ||
                   ((CtrlSkinState & csHeightChanged) && (BGType & bgtFollowsHeight)))) {
    for (size_t i = 0; i < windowed->ControlCount(); ++i) {
      TControl* child = windowed->Controls(i);
      if (!child->ComponentState().Contains(TComponentStateItem::csDestroying))
        SendSkinCommandToControl(child, SM_SKINCOMMAND, MakeSkinCommand(SK_REPAINT_IF_MOVED, 1), 0);
    }
  }
  CtrlSkinState &= ~(csWidthChanged | csHeightChanged);
  RemoveEffects();
  return false;
}

// WM_SIZE does not say which side changed: the coming position does.
bool TsCommonData::NoteSizeChange(const WINDOWPOS* Position) {
  if (!Position || !FOwnerControl || (Position->flags & SWP_NOSIZE)) return false;
  if (Position->cx != FOwnerControl->Width()) CtrlSkinState |= csWidthChanged;
  if (Position->cy != FOwnerControl->Height()) CtrlSkinState |= csHeightChanged;
  return false;
}

bool TsCommonData::GotFocus() {
  TWinControl* windowed = OwnerWindowed();
  if (!Skinned() || !windowed || !windowed->CanFocus() || !windowed->TabStop()) return false;
  const TsGeneralData* section = Section();
  if (!section || FullyTransparentWhenIdle(*section)) return false;
  MarkCacheDirty();
  FFocused = true;
  ApplyFocus(true);
  if (FOuterEffects.Visibility() == ovFocused) FOuterEffects.Invalidate();
  return false;
}

bool TsCommonData::LostFocus() {
  TWinControl* windowed = OwnerWindowed();
  if (!Skinned() || !windowed || !windowed->CanFocus()) return false;
  StopAnimation();
  FFocused = false;
  ApplyFocus(false);
  MarkCacheDirty();
  // A field's frame shows the focus: it is painted again in the unfocused colours.
  if (windowed->Visible() && KindColorsFollowSection(FKind) && windowed->HandleAllocated())
    SendMessageW(windowed->Handle(), WM_NCPAINT, 1, 0);
  if (FOuterEffects.Visibility() == ovFocused) FOuterEffects.Invalidate();
  return false;
}

bool TsCommonData::ModeCancelled() {
  StopAnimation();
  return false;
}

// A hidden control that gets painting back would paint while nobody sees it.
bool TsCommonData::RedrawSwitched(bool TurnedOn) {
  if (!TurnedOn) {
    ++FRedrawLockCount;
    return false;
  }
  if (FRedrawLockCount > 0) --FRedrawLockCount;
  return FOwnerControl && !FOwnerControl->Visible() && !KindTakesRedrawWhileHidden(FKind);
}

// The system's controls would paint themselves over the cache: the cues
// come with the next paint of the cache.
bool TsCommonData::KeyboardCuesChanged(TMessage& Message) {
  TWinControl* windowed = OwnerWindowed();
  if (!Skinned() || !windowed || !windowed->HandleAllocated()) return false;
  UpdateChildrenUIState(windowed->Handle(), Message.WParam);
  MarkCacheDirty();
  RedrawWindow(windowed->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  Message.Result = 0;
  return true;
}

// A window handle may be given again to another window: the manager forgets this one.
bool TsCommonData::WindowDestroyed() {
  TWinControl* windowed = OwnerWindowed();
  if (TsSkinManager* manager = GetSkinManager();
      manager && windowed && windowed->HandleAllocated() && manager->ActiveControl() == windowed->Handle())
    manager->SetActiveControl(nullptr);
  return false;
}

bool TsCommonData::WindowResolutionChanged() {
  FCommonSkinData = nullptr;
  return false;
}

// A child window made at run time is skinned like those that were there.
bool TsCommonData::ChildNotified(UINT Event) {
  TWinControl* windowed = OwnerWindowed();
  if (Event == WM_CREATE && windowed)
    if (TCustomForm* form = GetParentForm(windowed)) SendSkinQueryToControl<SK_ADAPT_CHILDREN>(form, *windowed);
  return false;
}

bool TsCommonData::Print(TMessage& Message) {
  if (FOwnerControl && FOwnerControl->Parent() && !FGlassModeInit && !(CtrlSkinState & csPrinting))
    InitTransparency(TransparencyParam(ParentTranspMode(FOwnerControl), 0));
  TWinControl* windowed = OwnerWindowed();
  if (Skinned() || !windowed || !windowed->HandleAllocated() || !MessageDC(Message)) return false;
  PrintUnskinned(*windowed, Message);
  return true;
}

// The framework shows the menu after this.
bool TsCommonData::ContextMenuComing() {
  if (FOwnerControl && FOwnerControl->PopupMenu()) HookPopupMenu(*FOwnerControl->PopupMenu());
  return false;
}

bool TsCommonData::PointerMoved(POINT Point) {
  if (auto* ctrl = dynamic_cast<TsCtrlSkinData*>(this)) MouseLightMoved(*ctrl, Point);
  return false;
}

// A control that lost its parent loses the transparency it took from it.
bool TsCommonData::ParentChanged() {
  if (!FOwnerControl || !FOwnerControl->Parent()) {
    ResetTransparency();
    return false;
  }
  if (!(CtrlSkinState & csPrinting) && !FGlassModeInit)
    InitTransparency(TransparencyParam(ParentTranspMode(FOwnerControl), 0));
  if (OwnerWindowed()) BroadcastToChildren(SK_BG_CHANGED, 1);
  return false;
}

// Optimizing for memory, a hidden control and its children give their caches back.
bool TsCommonData::VisibilityChanged(bool Visible) {
  TWinControl* windowed = OwnerWindowed();
  if (!Visible) {
    RemoveEffects();
    if (windowed && windowed->HandleAllocated()) SendToChildWindows(windowed->Handle(), SK_DROP_EFFECTS);
  }
  TsSkinManager* manager = GetSkinManager();
  if (manager && FOwnerControl && !OwnerDestroying() && FCacheBmp) {
    if (manager->Options().OptimizingPriority == TacOptimizingPriority::opMemory) {
      if (Visible) {
        FUpdating = false;
      } else {
        ClearCache();
        if (windowed)
          for (size_t i = 0; i < windowed->ControlCount(); ++i)
            SendSkinCommandToControl(windowed->Controls(i), SK_CLEAR_CACHE);
      }
    }
    MarkCacheDirty();
  }
  if (FOuterEffects.IsShown()) FOuterEffects.Invalidate();
  return false;
}

bool TsCommonData::EnabledChanged() {
  FMouseAbove = false;
  FFocused = false;
  MarkCacheDirty();
  if (FOwnerControl && !FOwnerControl->Enabled()) RemoveEffects();
  return false;
}

bool TsCommonData::PointerEntered() {
  if (!Skinned() || FMouseAbove) return false;
  if (!KindHasNoMouseHotState(FKind)) FMouseAbove = true;
  const TsGeneralData* section = Section();
  TsSkinManager* manager = GetSkinManager();
  TWinControl* windowed = OwnerWindowed();
  if (manager && windowed && windowed->HandleAllocated()) manager->SetActiveControl(windowed->Handle());
  const bool plain = !windowed || (manager && manager->Options().NoMouseHover) ||
                     (section && FullyTransparentWhenIdle(*section)) ||
                     (manager && manager->ComponentState().Contains(TComponentStateItem::csDesigning));
  if (!plain && section && KindColorsFollowSection(FKind) && section->States > 1) {
    bool changed = false;
    SetOwnerColors(1, changed);
    if (changed) Invalidate(false);
  }
  return false;
}

bool TsCommonData::PointerLeft() {
  if (!Skinned() || !FOwnerControl) return false;
  TsSkinManager* manager = GetSkinManager();
  if (manager && manager->Options().NoMouseHover) return false;
  // Leaving for a child: the mouse is still over the control.
  if (IsMouseInside()) return false;
  if (!KindHasNoMouseHotState(FKind)) FMouseAbove = false;
  RemoveEffects();
  const TsGeneralData* section = Section();
  if (section && KindColorsFollowSection(FKind) && CtrlState() == 0 && !FullyTransparentWhenIdle(*section)) {
    bool changed = false;
    SetOwnerColors(0, changed);
    if (changed) Invalidate(false);
  }
  MarkCacheDirty();
  return false;
}

bool TsCommonData::ShowingChanged() {
  if (FOwnerControl && FOwnerControl->Visible()) Loaded(true);
  return false;
}
