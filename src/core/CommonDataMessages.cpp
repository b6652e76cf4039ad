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
  TWinControl* windowed = OwnerWindowed();
  switch (Message.Msg) {
    case WM_CREATE:
    case WM_NCCREATE:
      InitCommonProp();
      return false;
    case WM_MOVE:
      if (!Skinned()) return false;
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
    case WM_SIZE:
      if (!Skinned()) return false;
      MarkCacheDirty();
      RefreshParentImage();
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
    case WM_WINDOWPOSCHANGING:
      if (const auto* position = LParamPointer<const WINDOWPOS>(Message);
          position && FOwnerControl && !(position->flags & SWP_NOSIZE)) {
        if (position->cx != FOwnerControl->Width()) CtrlSkinState |= csWidthChanged;
        if (position->cy != FOwnerControl->Height()) CtrlSkinState |= csHeightChanged;
      }
      return false;
    case WM_SETFOCUS:
      if (Skinned() && windowed && windowed->CanFocus() && windowed->TabStop()) {
        const TsGeneralData* section = Section();
        if (section && !FullyTransparentWhenIdle(*section)) {
          MarkCacheDirty();
          FFocused = true;
          ApplyFocus(true);
          if (FOuterEffects.Visibility() == ovFocused) FOuterEffects.Invalidate();
        }
      }
      return false;
    case WM_CANCELMODE:
      StopAnimation();
      return false;
    case WM_KILLFOCUS:
      if (Skinned() && windowed && windowed->CanFocus()) {
        StopAnimation();
        FFocused = false;
        ApplyFocus(false);
        MarkCacheDirty();
        if (windowed->Visible() && KindColorsFollowSection(FKind) && windowed->HandleAllocated())
          SendMessageW(windowed->Handle(), WM_NCPAINT, 1, 0);
        if (FOuterEffects.Visibility() == ovFocused) FOuterEffects.Invalidate();
      }
      return false;
    case WM_SETREDRAW:
      if (Message.WParam == 1) {
        if (FRedrawLockCount > 0) --FRedrawLockCount;
        if (FOwnerControl && !FOwnerControl->Visible() && !KindTakesRedrawWhileHidden(FKind)) return true;
      } else {
        ++FRedrawLockCount;
      }
      return false;
    case WM_UPDATEUISTATE:
      // The system's controls would paint themselves over the cache: the
      // cues come with the next paint of the cache.
      if (!Skinned() || !windowed || !windowed->HandleAllocated()) return false;
      UpdateChildrenUIState(windowed->Handle(), Message.WParam);
      MarkCacheDirty();
      RedrawWindow(windowed->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      Message.Result = 0;
      return true;
    case WM_DESTROY:
      // A window handle may be given again to another window: the manager forgets this one.
      if (TsSkinManager* manager = GetSkinManager();
          manager && windowed && windowed->HandleAllocated() && manager->ActiveControl() == windowed->Handle())
        manager->SetActiveControl(nullptr);
      return false;
    case WM_DPICHANGED:
      FCommonSkinData = nullptr;
      return false;
    case WM_PARENTNOTIFY:
      // A child window made at run time is skinned like those that were there.
      if (LOWORD(Message.WParam) == WM_CREATE && windowed)
        if (TCustomForm* form = GetParentForm(windowed))
          SendSkinQueryToControl<SK_ADAPT_CHILDREN>(form, *windowed);
      return false;
    case WM_PRINT:
      if (FOwnerControl && FOwnerControl->Parent() && !FGlassModeInit && !(CtrlSkinState & csPrinting))
        InitTransparency(TransparencyParam(ParentTranspMode(FOwnerControl), 0));
      if (Skinned() || !windowed || !windowed->HandleAllocated() || !MessageDC(Message)) return false;
      PrintUnskinned(*windowed, Message);
      return true;
    case CM_PARENTFONTCHANGED:
      if (FOwnerControl && FOwnerControl->Parent()) {
        if (!(CtrlSkinState & csPrinting) && !FGlassModeInit)
          InitTransparency(TransparencyParam(ParentTranspMode(FOwnerControl), 0));
        if (windowed) BroadcastToChildren(SK_BG_CHANGED, 1);
      } else {
        ResetTransparency();
      }
      return false;
    case CM_VISIBLECHANGED: {
      const bool visible = Message.WParam != 0;
      if (!visible) {
        RemoveEffects();
        if (windowed && windowed->HandleAllocated()) SendToChildWindows(windowed->Handle(), SK_DROP_EFFECTS);
      }
      TsSkinManager* manager = GetSkinManager();
      if (manager && FOwnerControl && !OwnerDestroying() && FCacheBmp) {
        if (manager->Options().OptimizingPriority == TacOptimizingPriority::opMemory) {
          if (visible) {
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
    case CM_ENABLEDCHANGED:
      FMouseAbove = false;
      FFocused = false;
      MarkCacheDirty();
      if (FOwnerControl && !FOwnerControl->Enabled()) RemoveEffects();
      return false;
    case CM_MOUSEENTER:
      if (Skinned() && !FMouseAbove) {
        if (!KindHasNoMouseHotState(FKind)) FMouseAbove = true;
        const TsGeneralData* section = Section();
        TsSkinManager* manager = GetSkinManager();
        if (manager && windowed && windowed->HandleAllocated()) manager->SetActiveControl(windowed->Handle());
        const bool plain = !windowed || (manager && manager->Options().NoMouseHover) ||
                           (section && FullyTransparentWhenIdle(*section)) ||
                           (manager && manager->ComponentState().Contains(TComponentStateItem::csDesigning));
        if (!plain && section && KindColorsFollowSection(FKind) && section->States > 1) {
          bool changed = false;
          SetOwnerColors(1, changed);
          if (changed) Invalidate(false);
        }
      }
      return false;
    case CM_MOUSELEAVE:
      if (Skinned() && FOwnerControl) {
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
      }
      return false;
    case WM_CONTEXTMENU:
      // The framework shows the menu after this.
      if (FOwnerControl && FOwnerControl->PopupMenu()) HookPopupMenu(*FOwnerControl->PopupMenu());
      return false;
    case WM_MOUSEMOVE:
      if (auto* ctrl = dynamic_cast<TsCtrlSkinData*>(this))
        MouseLightMoved(*ctrl, MousePoint(Message));
      return false;
    case CM_SHOWINGCHANGED:
      if (FOwnerControl && FOwnerControl->Visible()) Loaded(true);
      return false;
    case SM_SKINCOMMAND:
      return CommonSkinCommand(Message);
    default:
      return false;
  }
}
