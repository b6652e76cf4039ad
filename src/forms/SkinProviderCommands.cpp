// The skin commands a skin provider answers for its form: those of every
// state first, then those of an unskinned and of a skinned form.
#include <algorithm>

#include "core/ParentBackground.h"
#include "forms/CtrlAdapter.h"
#include "forms/SkinProvider.h"
#include "framework/Application.h"
#include "framework/MessageDelivery.h"
#include "framework/MessageParams.h"
#include "framework/SystemMetrics.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

LRESULT TsSkinProvider::DefaultIndexAnswer() {
  TsSkinManager* manager = SkinManager();
  if (!manager || !manager->SkinLoaded()) return 0;
  if (!FCommonData->SkinSection().empty()) return manager->GetSkinIndex(FCommonData->SkinSection()) + 1;
  // A borderless form inside another control shows what lies under it.
  const bool embedded = Form->Parent() && Form->BorderStyle() == TFormBorderStyle::bsNone;
  return manager->GetSkinIndex(embedded ? "TRANSPARENT" : "FORM") + 1;
}

bool TsSkinProvider::FirstSkinCommand(TMessage& Message) {
  TsSkinManager* manager = SkinManager();
  switch (SkinCommandOf(Message.WParam)) {
    case SK_SKIN_LOADED:
      FCommonData->SetCommonSkinData(nullptr);
      KillAnimations();
      return false;
    case SK_SKIN_REMOVED:
      if (SkinCommandManager(Message) == manager) {
        RemoveSkin(manager);
      } else {
        FCommonData->CommonSkinCommand(Message);
        BroadcastCopyToChildren(Form, Message);
      }
      Message.Result = 1;
      return true;
    case SK_IS_SKINNED:
      Message.Result = 1;
      return true;
    case SK_GET_DEFAULT_INDEX:
      Message.Result = DefaultIndexAnswer();
      return true;
    case SK_GET_BG: {
      TacBGQuery* query = SkinCommandRecord<SK_GET_BG>(Message);
      if (!Skinned() || !query) return false;
      AnswerBackground(*query);
      Message.Result = 1;
      return true;
    }
    case SK_FONT_CHANGED:
      if (manager && FFrame.State.AddedTitle.Font().Name() == manager->CurrentFontName())
        FFrame.State.AddedTitle.Font().SetName(manager->DefFontName());
      FCommonData->MarkCacheDirty();
      FCommonData->CommonSkinCommand(Message);
      RedrawFrame();
      return true;
    case SK_GET_APPLICATION:
      AnswerPointer<SK_GET_APPLICATION>(Message, &Application());
      return true;
    case SK_GET_CLIENT_OFFSET:
      Message.Result = MAKELONG(FFrame.Model.OffsetX(), FFrame.Model.OffsetY());
      return true;
    case SK_PPI_CHANGED:
      KillAnimations();
      // The common handler passes it on to the form's children.
      FCommonData->CommonSkinCommand(Message);
      FCommonData->SetCommonSkinData(nullptr);
      FCommonData->MarkCacheDirty();
      CallOldWndProc(Message);
      return true;
    case SK_GET_PPI:
      Message.Result = Form->PixelsPerInch();
      return true;
    case SK_GET_DEFAULT_KIND:
      Message.Result = 13;
      return true;
    case SK_FRAME_ADAPTER:
      // The adapter travels as a pointer: only one of this thread's is kept.
      if (FormLoading() || Designing() || !DeliveredByOwnThread()) return true;
      if (SkinArgumentOf(Message.WParam) == 1)
        FFrameAdapters.push_back(Message.LParam);
      else
        std::erase(FFrameAdapters, Message.LParam);
      return true;
    case SK_STATUS_BAR:
      FStatusBar = SkinArgumentOf(Message.WParam) ? ChildWindowParam(Message) : nullptr;
      FCommonData->MarkCacheDirty();
      return true;
    default:
      if (IsExtBordersCommand(SkinCommandOf(Message.WParam))) {
        // Meant for the form's own code.
        CallOldWndProc(Message);
        return true;
      }
      return false;
  }
}

void TsSkinProvider::RemoveSkin(TsSkinManager* Manager) {
  TellCompositorFramePainted(false);
  TMessage removed{SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_REMOVED), SkinManagerParam(Manager), 0};
  FCommonData->CommonSkinCommand(removed);
  FFrame.State.TitleSkinIndex = FFrame.State.CaptionSkinIndex = -1;
  FCommonData->ResetTransparency();
  BroadcastCopyToChildren(Form, removed);
  KillAnimations();
  FFrame.FreeBorderWindow();
  if (FormDestroying()) return;
  if (Manager) {
    UpdateSysMenuStyle();
    // Not while a menu loop runs; its end gives the window its whole self back.
    if (Form->HandleAllocated() && Form->BorderStyle() != TFormBorderStyle::bsNone) {
      if (FInMenu)
        FRegionRemovalPending = true;
      else
        SetWindowRgn(Form->Handle(), nullptr, TRUE);
    }
    if (FUseGlobalColor && !FCommonData->CustomColor()) Form->SetColor(clBtnFace);
    // The form itself, never the desktop.
    if (Form->HandleAllocated())
      RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  if (FAdapter) FAdapter->RestoreLabels();
  FCommonData->DiscardCache();
  FFrame.Painter.RgnChanged = true;
  SetClassBrush(GetSysColorBrush(COLOR_BTNFACE));
  TMessage notification{SM_SKINCOMMAND, MakeSkinCommand(ExtBordersCommand(1)), 0, 0};
  CallOldWndProc(notification);
}

// A new skin reaches a form that is not skinned yet (or any more).
void TsSkinProvider::SkinLoadedUnskinned(TsSkinManager* Manager) {
  if (Manager != SkinManager() || FormDestroying()) return;
  FCommonData->SetCommonSkinData(nullptr);
  KillAnimations();
  FCommonData->UpdateIndexes();
  ResolveIndexes();
  if (Manager) {
    UpdateSysMenuStyle();
    FFrame.Model.SetUpTitleButtons();
    if (Form->HandleAllocated() && GetActiveWindow() == Form->Handle()) FFrame.State.FormActive = 1;
    if (FAdapter) FAdapter->RecolourLabels();
    FCommonData->MarkCacheDirty();
    TellCompositorFramePainted(NonClientPainted());
  }
  BroadcastCopyToChildren(Form, TMessage{SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_LOADED), SkinManagerParam(Manager), 0});
  ScanChildren();
}

bool TsSkinProvider::UnskinnedSkinCommand(TMessage& Message) {
  switch (SkinCommandOf(Message.WParam)) {
    case SK_SKIN_LOADED:
      SkinLoadedUnskinned(SkinCommandManager(Message));
      Message.Result = 1;
      return true;
    case SK_GET_PROVIDER:
      AnswerPointer<SK_GET_PROVIDER>(Message, this);
      return true;
    case SK_PREPARE_CACHE:
      FCommonData->MarkCacheValid();
      Message.Result = 1;
      return true;
    default:
      return false;
  }
}

void TsSkinProvider::SkinLoadedSkinned(TsSkinManager* Manager) {
  if (Manager != SkinManager()) return;
  FCommonData->UpdateIndexes();
  ResolveIndexes();
  FFrame.Model.SetUpTitleButtons();
  UpdateSysMenuStyle();
  if (FAdapter) FAdapter->RecolourLabels();
  FCommonData->MarkCacheDirty();
  FFrame.Painter.RgnChanged = true;
  BroadcastCopyToChildren(Form, TMessage{SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_LOADED), SkinManagerParam(Manager), 0});
}

void TsSkinProvider::RefreshForm(TMessage& Message) {
  if (!FCommonData->CommonSkinCommand(Message)) return;
  BroadcastCopyToChildren(Form, Message);
  ScanChildren();
  FFrame.Painter.RgnChanged = Form->BorderStyle() != TFormBorderStyle::bsNone;
  TsSkinManager* manager = SkinManager();
  if (Form->HandleAllocated() && IsWindowVisible(Form->Handle())) {
    FCommonData->MarkCacheDirty();
    RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ApplyGlobalColor();
    FCommonData->SetUpdating(false);
    TMessage notification{SM_SKINCOMMAND, MakeSkinCommand(ExtBordersCommand(1)), 0, 0};
    CallOldWndProc(notification);
  }
  if (Form->HandleAllocated() && manager && manager->SkinLoaded()) SetClassBrush(manager->Brushes(0));
}

bool TsSkinProvider::SkinnedSkinCommand(TMessage& Message) {
  const int argument = SkinArgumentOf(Message.WParam);
  switch (SkinCommandOf(Message.WParam)) {
    case SK_SKIN_LOADED:
      SkinLoadedSkinned(SkinCommandManager(Message));
      Message.Result = 1;
      return true;
    case SK_REFRESH:
      RefreshForm(Message);
      return true;
    case SK_GET_PROVIDER:
      AnswerPointer<SK_GET_PROVIDER>(Message, this);
      return true;
    case SK_END_PARENT_UPDATE:
      if (FCommonData->Updating() && !FCommonData->CheckUpdating(true)) {
        RedrawFrame();
        BroadcastCopyToChildren(Form, Message);
        Message.Result = 1;
      }
      return true;
    case SK_SET_UPDATING:
      FCommonData->SetUpdating(argument == 1);
      if (FCommonData->GetUpdating()) FCommonData->MarkCacheDirty();
      return true;
    case SK_IS_UPDATING:
      Message.Result = FCommonData->Updating() ? 1 : 0;
      return true;
    case SK_BG_CHANGED:
      FCommonData->MarkCacheDirty();
      return true;
    case SK_INVALIDATE:
      FCommonData->MarkCacheDirty();
      if (Form->HandleAllocated())
        RedrawWindow(Form->Handle(), nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | (argument ? RDW_UPDATENOW : 0));
      return true;
    case SK_BG_VARIES:
      Message.Result = BackgroundVaries() ? 1 : 0;
      return true;
    case SK_GET_BG_COLOR:
      Message.Result = static_cast<LRESULT>(FCommonData->GetBGColor(FFrame.State.FormActive));
      return true;
    case SK_PREPARE_CACHE:
      if (!FCommonData->BGChanged() || FCommonData->Updating() || !FFrame.Painter.PaintAll()) {
        Message.Result = -2;
        return true;
      }
      Message.Result = 0;
      return true;
    case SK_ADAPT_CHILDREN:
      if (!FormLoading()) ScanChildren(SkinCommandRecord<SK_ADAPT_CHILDREN>(Message));
      return true;
    case SK_MOUSE_LEAVE:
      FFrame.Buttons.MouseLeft();
      return true;
    case SK_FLUENT_HANDLE:
    case SK_GLUED_STATE:
    case SK_GET_FRAME_FLAG:
    case SK_TITLE_ITEM:
      return true;
    case SK_BEGIN_SCROLL:
    case SK_END_SCROLL:
      if (BackgroundVaries() && Form->HandleAllocated()) {
        const bool end = SkinCommandOf(Message.WParam) == SK_END_SCROLL;
        SendMessageW(Form->Handle(), WM_SETREDRAW, end ? TRUE : FALSE, 0);
        if (end)
          RedrawWindow(Form->Handle(), nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      }
      return true;
    case SK_REPAINT_FRAME:
      if (Message.LParam == 1) FCommonData->MarkCacheDirty();
      RedrawFrame();
      return true;
    case SK_SET_ALPHA:
      if (Form->HandleAllocated() && IsWindowVisible(Form->Handle())) {
        const HWND window = Form->Handle();
        const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
        const BYTE alpha = static_cast<BYTE>(std::clamp<LPARAM>(Message.LParam, 0, 255));
        if (alpha < 255) {
          if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
          SetLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA);
        } else if (exStyle & WS_EX_LAYERED) {
          SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
        }
      }
      return true;
    case SK_GET_TEXT_SOURCE:
      if (TacTextSourceQuery* query = SkinCommandRecord<SK_GET_TEXT_SOURCE>(Message))
        Message.Result = TextSourceAnswer(*query);
      return true;
    case SK_GET_FRAME_WIDTH:
      Message.Result = FrameWidthAnswer(Message.LParam);
      return true;
    case SK_DROP_EFFECTS:
      CallOldWndProc(Message);
      BroadcastCopyToChildren(Form, Message);
      Message.Result = 1;
      return true;
    case SK_CLIENT_AREA:
      UpdateSysMenuStyle();
      FCommonData->MarkCacheDirty();
      if (!NonClientPainted() && Form->HandleAllocated() && Form->BorderStyle() != TFormBorderStyle::bsNone)
        SetWindowRgn(Form->Handle(), nullptr, TRUE);
      RedrawFrame();
      return true;
    default:
      return false;
  }
}

bool TsSkinProvider::BackgroundVaries() {
  const TsGeneralData* section = FCommonData->Section();
  if (!section) return false;
  const TsGenState& normal = section->Props[0];
  if (normal.ImagePercent + normal.GradientPercent >= 1) return true;
  const TacSkinData* skin = FCommonData->GetCommonSkinData();
  const TsMaskData* border = skin ? skin->Mask(section->BorderIndex) : nullptr;
  return border && (border->DrawMode & 4) != 0;
}

void TsSkinProvider::AnswerBackground(TacBGQuery& Query) {
  Query.Offset = {0, 0};
  if (FCommonData->BGChanged() && !FCommonData->Updating()) FFrame.Painter.PaintAll();
  if (!FFrame.State.DrawClientArea) {
    Query.Kind = bgkColor;
    Query.Color = ColorToRGB(clBtnFace);
    Query.Bmp = nullptr;
  } else {
    const TsGeneralData* section = FCommonData->Section();
    const int32_t states = section ? section->States : 1;
    FCommonData->GetBGInfo(Query, std::min(FFrame.State.FormActive, std::max(states - 1, 0)));
    if (Query.Kind == bgkImage && !Query.DrawNow && !Query.Bmp) {
      if (FCommonData->BGChanged()) FFrame.Painter.PaintAll();
      Query.Bmp = FCommonData->CacheBmp();
    }
  }
  if (FFrame.Model.OffsetX() != 0) {
    Query.Offset.X += FFrame.Model.OffsetX();
    Query.FrameWidths.Left = std::max(Query.FrameWidths.Left - FFrame.Model.OffsetX(), 0);
  }
  if (FFrame.Model.OffsetY() != 0) {
    Query.Offset.Y += FFrame.Model.OffsetY();
    Query.FrameWidths.Top = std::max(Query.FrameWidths.Top - FFrame.Model.OffsetY(), 0);
  }
}

LRESULT TsSkinProvider::TextSourceAnswer(TacTextSourceQuery& Query) {
  TsSkinManager* manager = SkinManager();
  const int32_t header = FFrame.State.FormHeader.AdditionalHeight();
  if (manager && header > 0 && Query.Top < header && FFrame.State.HeaderIndex >= 0) {
    Query.SkinIndex = FFrame.State.HeaderIndex;
    Query.Manager = manager;
    return 1;
  }
  const TsGeneralData* section = FCommonData->Section();
  if (FFrame.State.DrawClientArea && section && Query.State < section->States) {
    Query.SkinIndex = FCommonData->SkinIndex();
    Query.Manager = manager;
    return 1;
  }
  return -1;
}

// The frame widths are the system's at the window's resolution.
LRESULT TsSkinProvider::FrameWidthAnswer(LPARAM Param) {
  const HWND own = Form->HandleAllocated() ? Form->Handle() : nullptr;
  const auto frame = [own](int which) {
    const int padded = SystemMetricForWindow(SM_CXPADDEDBORDER, own);
    return which == 1 ? SystemMetricForWindow(SM_CXSIZEFRAME, own) + padded
           : which == 2 ? SystemMetricForWindow(SM_CXFIXEDFRAME, own) + padded
                        : padded;
  };
  const TacWordPair words = WordPair(Param);
  if (const int asked = words.Low; asked == 1 || asked == 2) return frame(asked);
  if (Form->HandleAllocated()) {
    RECT window{};
    GetWindowRect(Form->Handle(), &window);
    const RECT client = Form->ClientRect();
    if (const int side = (window.right - window.left - client.right) / 2; side > 0) return side;
  }
  return frame(words.High);
}
