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

// Indexes are answered plus one, so 0 means no manager or no loaded skin. A section at index 5
// answers 6. An explicit skin section wins over the default.
LRESULT TsSkinProvider::DefaultIndexAnswer() {
  TsSkinManager* manager = SkinManager();
  if (!manager || !manager->SkinLoaded()) return 0;
  if (!FCommonData->SkinSection().empty()) return manager->GetSkinIndex(FCommonData->SkinSection()) + 1;
  // A borderless form inside another control shows what lies under it.
  const bool embedded = Form->Parent() && Form->BorderStyle() == TFormBorderStyle::bsNone;
  return manager->GetSkinIndex(embedded ? "TRANSPARENT" : "FORM") + 1;
}

// The skin commands a form answers whether it is skinned or not; false for
// the rest (and for SK_SKIN_LOADED, after its part here).
bool TsSkinProvider::FirstSkinCommand(TMessage& Message) {
  // Non-skin messages return false so the later stages see them.
  if (Message.Msg != SM_SKINCOMMAND) return false;
  const TacSkinCommandId command = SkinCommandOf(Message.WParam);
  switch (command) {
    // Returns false, so the load goes on to the skinned or unskinned handlers after the old skin
    // data is dropped.
    case SK_SKIN_LOADED: return ForgetSkinBeforeLoad();
    case SK_SKIN_REMOVED: return SkinRemovedBy(Message);
    case SK_IS_SKINNED: return AnswerWith(Message, 1);
    case SK_GET_DEFAULT_INDEX: return AnswerWith(Message, DefaultIndexAnswer());
    case SK_GET_BG: return AnswerFormBackground(Message);
    case SK_FONT_CHANGED: return FontChanged(Message);
    case SK_GET_APPLICATION: AnswerPointer<SK_GET_APPLICATION>(Message, &Application()); return true;
    case SK_GET_CLIENT_OFFSET: return AnswerWith(Message, MAKELONG(FFrame.Model.OffsetX(), FFrame.Model.OffsetY()));
    case SK_PPI_CHANGED: return ResolutionCommand(Message);
    // -1 tells the sender that the form opts out of scaling.
    case SK_GET_PPI: return AnswerWith(Message, AllowScale ? Form->PixelsPerInch() : -1);
    case SK_GET_DEFAULT_KIND: return AnswerWith(Message, 13);
    case SK_FRAME_ADAPTER: return RegisterFrameAdapter(Message);
    case SK_STATUS_BAR: return StatusBarChanged(Message);
    // Ext-borders commands go to the form's code. Any other command returns false.
    default: return IsExtBordersCommand(command) && PassToFormCode(Message);
  }
}

bool TsSkinProvider::ForgetSkinBeforeLoad() {
  // The cached skin data and running animations belong to the old skin.
  FCommonData->SetCommonSkinData(nullptr);
  KillAnimations();
  return false;
}

// Another manager's skin went: the form's own data and its children may
// have been skinned by it.
bool TsSkinProvider::SkinRemovedBy(TMessage& Message) {
  TsSkinManager* manager = SkinManager();
  // Only a removal by the form's own manager unskins the form completely. Another manager's
  // removal reaches just the common data and the children.
  if (SkinCommandManager(Message) == manager) {
    RemoveSkin(manager);
  } else {
    FCommonData->CommonSkinCommand(Message);
    BroadcastCopyToChildren(Form, Message);
  }
  return AnswerWith(Message, 1);
}

bool TsSkinProvider::AnswerFormBackground(TMessage& Message) {
  TacBGQuery* query = SkinCommandRecord<SK_GET_BG>(Message);
  // An unskinned form, or a message with no query record, is left to later stages.
  if (!Skinned() || !query) return false;
  AnswerBackground(*query);
  return AnswerWith(Message, 1);
}

// A title added by the form keeps the default font when it had the skin's.
bool TsSkinProvider::FontChanged(TMessage& Message) {
  // The added title's font follows the default only while it has the skin's current font name. A
  // font the program chose is kept.
  if (TsSkinManager* manager = SkinManager(); manager && FFrame.State.AddedTitle.Font().Name() == manager->CurrentFontName())
    FFrame.State.AddedTitle.Font().SetName(manager->DefFontName());
  FCommonData->MarkCacheDirty();
  FCommonData->CommonSkinCommand(Message);
  RedrawFrame();
  return true;
}

bool TsSkinProvider::ResolutionCommand(TMessage& Message) {
  // Animations and the hot title button are dropped before the data changes under them.
  KillAnimations();
  FFrame.Buttons.ForgetHot();
  // The common handler passes it on to the form's children.
  FCommonData->CommonSkinCommand(Message);
  // The skin data is dropped after the children are told, so it is fetched again for the new
  // resolution.
  FCommonData->SetCommonSkinData(nullptr);
  FCommonData->MarkCacheDirty();
  CallOldWndProc(Message);
  return true;
}

// The adapter travels as a pointer: only one of this thread's is kept.
bool TsSkinProvider::RegisterFrameAdapter(TMessage& Message) {
  // Ignored, yet still answered, while loading or designing, or when the message comes from
  // another thread.
  if (FormLoading() || Designing() || !DeliveredByOwnThread()) return true;
  // An argument of 1 adds the adapter; any other value removes it. push_back can add duplicates,
  // and std::erase removes every equal entry.
  if (SkinArgumentOf(Message.WParam) == 1)
    FFrameAdapters.push_back(Message.LParam);
  else
    std::erase(FFrameAdapters, Message.LParam);
  return true;
}

bool TsSkinProvider::StatusBarChanged(TMessage& Message) {
  // A non-zero argument takes the status bar's window from the message; zero clears it.
  FStatusBar = SkinArgumentOf(Message.WParam) ? ChildWindowParam(Message) : nullptr;
  FCommonData->MarkCacheDirty();
  return true;
}

// The form's own range of commands: meant for the form's code.
bool TsSkinProvider::PassToFormCode(TMessage& Message) {
  CallOldWndProc(Message);
  return true;
}

void TsSkinProvider::RemoveSkin(TsSkinManager* Manager) {
  // The system frame is handed back to the compositor before anything else is torn down.
  TellCompositorFramePainted(false);
  TMessage removed{SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_REMOVED), SkinManagerParam(Manager), 0};
  FCommonData->CommonSkinCommand(removed);
  FFrame.State.TitleSkinIndex = FFrame.State.CaptionSkinIndex = -1;
  FCommonData->ResetTransparency();
  BroadcastCopyToChildren(Form, removed);
  KillAnimations();
  FFrame.FreeBorderWindow();
  // On a form being destroyed, everything below is skipped: region, colour, labels, cache and
  // brush.
  if (FormDestroying()) return;
  // With no manager, the region, colour and redraw are skipped, but labels, cache and the class
  // brush are still reset.
  if (Manager) {
    UpdateSysMenuStyle();
    // Not while a menu loop runs; its end gives the window its whole self back.
    if (Form->HandleAllocated() && Form->BorderStyle() != TFormBorderStyle::bsNone) {
      // The menu loop's end drops the region instead, through the pending flag.
      if (FInMenu)
        FRegionRemovalPending = true;
      else
        SetWindowRgn(Form->Handle(), nullptr, TRUE);
    }
    // The colour goes back to clBtnFace only if the global colour was in use and the form has no
    // custom colour.
    if (FUseGlobalColor && !FCommonData->CustomColor()) Form->SetColor(clBtnFace);
    // The form itself, never the desktop.
    if (Form->HandleAllocated())
      RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  if (FAdapter) FAdapter->RestoreLabels();
  FCommonData->DiscardCache();
  FFrame.Painter.RgnChanged = true;
  SetClassBrush(GetSysColorBrush(COLOR_BTNFACE));
  // Ends by telling the form's own code through an ext-borders command with argument 1.
  TMessage notification{SM_SKINCOMMAND, MakeSkinCommand(ExtBordersCommand(1)), 0, 0};
  CallOldWndProc(notification);
}

// A new skin reaches a form that is not skinned yet (or any more).
void TsSkinProvider::SkinLoadedUnskinned(TsSkinManager* Manager) {
  // Loads by another manager, or during destruction, are ignored.
  if (Manager != SkinManager() || FormDestroying()) return;
  FCommonData->SetCommonSkinData(nullptr);
  KillAnimations();
  FCommonData->UpdateIndexes();
  ResolveIndexes();
  if (Manager) {
    UpdateSysMenuStyle();
    FFrame.Model.SetUpTitleButtons();
    // The frame starts active when the form already holds activation, since no activation message
    // will come.
    if (Form->HandleAllocated() && GetActiveWindow() == Form->Handle()) FFrame.State.FormActive = 1;
    if (FAdapter) FAdapter->RecolourLabels();
    FCommonData->MarkCacheDirty();
    TellCompositorFramePainted(NonClientPainted());
  }
  // Children are told and scanned even when no manager is given.
  BroadcastCopyToChildren(Form, TMessage{SM_SKINCOMMAND, MakeSkinCommand(SK_SKIN_LOADED), SkinManagerParam(Manager), 0});
  ScanChildren();
}

bool TsSkinProvider::UnskinnedSkinCommand(TMessage& Message) {
  switch (SkinCommandOf(Message.WParam)) {
    case SK_SKIN_LOADED: SkinLoadedUnskinned(SkinCommandManager(Message)); return AnswerWith(Message, 1);
    case SK_GET_PROVIDER: AnswerPointer<SK_GET_PROVIDER>(Message, this); return true;
    // Nothing is painted for an unskinned form; the cache is simply marked valid.
    case SK_PREPARE_CACHE: FCommonData->MarkCacheValid(); return AnswerWith(Message, 1);
    default: return false;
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
  // Stops when the common handler does not accept the refresh.
  if (!FCommonData->CommonSkinCommand(Message)) return;
  BroadcastCopyToChildren(Form, Message);
  ScanChildren();
  // Only a bordered form gets its region rebuilt.
  FFrame.Painter.RgnChanged = Form->BorderStyle() != TFormBorderStyle::bsNone;
  TsSkinManager* manager = SkinManager();
  // A hidden form skips the repaint, colour, updating reset and notification; its class brush is
  // still updated below.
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

// The skin commands of a skinned form; those it does not answer go on to
// the form's own procedure.
bool TsSkinProvider::SkinCommandWhileSkinned(TMessage& Message) {
  if (Message.Msg != SM_SKINCOMMAND) return false;
  // Every skin command ends here: what the skinned handler does not take goes to the form's old
  // procedure, and the stage always reports it handled.
  if (!SkinnedSkinCommand(Message)) CallOldWndProc(Message);
  return true;
}

bool TsSkinProvider::SkinnedSkinCommand(TMessage& Message) {
  const TacSkinCommandId command = SkinCommandOf(Message.WParam);
  // The argument is carried in WParam beside the command id.
  const int argument = SkinArgumentOf(Message.WParam);
  switch (command) {
    case SK_SKIN_LOADED: SkinLoadedSkinned(SkinCommandManager(Message)); return AnswerWith(Message, 1);
    case SK_REFRESH: RefreshForm(Message); return true;
    case SK_GET_PROVIDER: AnswerPointer<SK_GET_PROVIDER>(Message, this); return true;
    case SK_END_PARENT_UPDATE: return EndFormUpdate(Message);
    case SK_SET_UPDATING: return SetFormUpdating(argument == 1);
    case SK_IS_UPDATING: return AnswerWith(Message, FCommonData->Updating() ? 1 : 0);
    case SK_BG_CHANGED: FCommonData->MarkCacheDirty(); return true;
    case SK_INVALIDATE: return InvalidateForm(argument != 0);
    case SK_BG_VARIES: return AnswerWith(Message, BackgroundVaries() ? 1 : 0);
    case SK_GET_BG_COLOR:
      return AnswerWith(Message, static_cast<LRESULT>(FCommonData->GetBGColor(FFrame.State.FormActive)));
    case SK_PREPARE_CACHE: return AnswerWith(Message, PrepareFormCache());
    case SK_ADAPT_CHILDREN: return AdaptChildren(SkinCommandRecord<SK_ADAPT_CHILDREN>(Message));
    case SK_MOUSE_LEAVE: FFrame.Buttons.MouseLeft(); return true;
    case SK_FLUENT_HANDLE:
    case SK_GLUED_STATE:
    case SK_GET_FRAME_FLAG:
    // Answered as handled with no action; Result is left as it was.
    case SK_TITLE_ITEM: return true;
    case SK_BEGIN_SCROLL: return HoldRedrawWhileScrolling(true);
    case SK_END_SCROLL: return HoldRedrawWhileScrolling(false);
    case SK_REPAINT_FRAME: return RepaintFrame(Message.LParam == 1);
    case SK_SET_ALPHA: return SetFormAlpha(Message.LParam);
    case SK_GET_TEXT_SOURCE: return AnswerTextSource(Message);
    case SK_GET_FRAME_WIDTH: return AnswerWith(Message, FrameWidthAnswer(Message.LParam));
    case SK_DROP_EFFECTS: return DropEffects(Message);
    case SK_CLIENT_AREA: return ClientAreaChanged();
    default: return false;
  }
}

bool TsSkinProvider::EndFormUpdate(TMessage& Message) {
  // Nothing is redrawn when the form is not updating or when CheckUpdating(true) returns true.
  if (!FCommonData->Updating() || FCommonData->CheckUpdating(true)) return true;
  RedrawFrame();
  BroadcastCopyToChildren(Form, Message);
  return AnswerWith(Message, 1);
}

bool TsSkinProvider::SetFormUpdating(bool Updating) {
  FCommonData->SetUpdating(Updating);
  // The cache is dirtied according to the common data's state after the call, not the argument
  // passed.
  if (FCommonData->GetUpdating()) FCommonData->MarkCacheDirty();
  return true;
}

bool TsSkinProvider::InvalidateForm(bool Now) {
  FCommonData->MarkCacheDirty();
  if (Form->HandleAllocated())
    RedrawWindow(Form->Handle(), nullptr, nullptr,
                 RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | (Now ? RDW_UPDATENOW : 0));
  return true;
}

// -2: the cache was not made (nothing changed, an update runs, or painting failed).
LRESULT TsSkinProvider::PrepareFormCache() {
  if (!FCommonData->BGChanged() || FCommonData->Updating() || !FFrame.Painter.PaintAll()) return -2;
  // 0: the frame bitmap was painted anew.
  return 0;
}

bool TsSkinProvider::AdaptChildren(TWinControl* From) {
  if (!FormLoading()) ScanChildren(From);
  return true;
}

// A background that varies would be painted again at every step of a
// scroll: the form paints once, when the scroll ends.
bool TsSkinProvider::HoldRedrawWhileScrolling(bool Begins) {
  // A plain background is never held. The scroll's end re-enables redrawing and then repaints
  // everything at once, since the painting held back left the form stale.
  if (!BackgroundVaries() || !Form->HandleAllocated()) return true;
  SendMessageW(Form->Handle(), WM_SETREDRAW, Begins ? FALSE : TRUE, 0);
  if (!Begins)
    RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return true;
}

bool TsSkinProvider::RepaintFrame(bool Anew) {
  // Anew dirties the cache so the bitmap is rebuilt; otherwise the frame is redrawn from what is
  // cached.
  if (Anew) FCommonData->MarkCacheDirty();
  RedrawFrame();
  return true;
}

// The alpha comes from any sender: it is clamped to a byte. The frame and
// shadow on the border window fade with the client. Back at 255 the layered
// style goes only if it was added here: the form's program may need it.
bool TsSkinProvider::SetFormAlpha(LPARAM Alpha) {
  // A hidden form or one without a window keeps its stored alpha unchanged.
  if (!Form->HandleAllocated() || !IsWindowVisible(Form->Handle())) return true;
  const HWND window = Form->Handle();
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  const BYTE alpha = static_cast<BYTE>(std::clamp<LPARAM>(Alpha, 0, 255));
  const bool layered = (exStyle & WS_EX_LAYERED) != 0;
  // At 255 with the style added here, the layered style is removed. At 255 with the program's own
  // layered style, the window is kept at alpha 255. At 255 on a non-layered window, only the value
  // is stored. A value of -10 clamps to 0, which makes the window fully transparent.
  if (alpha == 255 && FLayeredForAlpha) {
    SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    FLayeredForAlpha = false;
  } else if (alpha < 255 || layered) {
    if (!layered) {
      SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
      FLayeredForAlpha = true;
    }
    SetLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA);
  }
  FFrame.State.FormAlpha = alpha;
  if (FFrame.BorderForm()) FFrame.BorderForm()->Update(true);
  return true;
}

bool TsSkinProvider::AnswerTextSource(TMessage& Message) {
  // With no query record, Result is left unchanged, but the command still counts as handled.
  if (TacTextSourceQuery* query = SkinCommandRecord<SK_GET_TEXT_SOURCE>(Message))
    Message.Result = TextSourceAnswer(*query);
  return true;
}

bool TsSkinProvider::DropEffects(TMessage& Message) {
  // The form's own code sees the command before the children do.
  CallOldWndProc(Message);
  BroadcastCopyToChildren(Form, Message);
  return AnswerWith(Message, 1);
}

bool TsSkinProvider::ClientAreaChanged() {
  FramePainterChanged();
  return true;
}

// Only the normal state, Props[0], is checked. Any image or gradient percent makes the background
// vary. Otherwise the bit of value 4 in the border mask's DrawMode decides, and no skin data or
// mask means the background does not vary.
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
  // A dirty cache is repainted first, unless an update is running.
  if (FCommonData->BGChanged() && !FCommonData->Updating()) FFrame.Painter.PaintAll();
  // The program's own painting lies under the children, and only the frame bitmap has it.
  if (Form->OnPaint && !FCommonData->CacheBmp()->Empty()) {
    Query.Kind = bgkImage;
    Query.Bmp = FCommonData->CacheBmp();
    Query.Offset = {FFrame.Model.OffsetX(), FFrame.Model.OffsetY()};
    return;
  }
  if (!FFrame.State.DrawClientArea) {
    Query.Kind = bgkColor;
    Query.Color = ColorToRGB(clBtnFace);
    Query.Bmp = nullptr;
  } else {
    const TsGeneralData* section = FCommonData->Section();
    const int32_t states = section ? section->States : 1;
    // The state is capped to the section's last state and kept at or above zero. For example,
    // FormActive 1 with one state reads state 0.
    FCommonData->GetBGInfo(Query, std::min(FFrame.State.FormActive, std::max(states - 1, 0)));
    // An image with no bitmap of its own, and not drawn on demand, is taken from the frame bitmap.
    if (Query.Kind == bgkImage && !Query.DrawNow && !Query.Bmp) {
      if (FCommonData->BGChanged()) FFrame.Painter.PaintAll();
      Query.Bmp = FCommonData->CacheBmp();
    }
  }
  // The client offset is added, and the frame widths shrink by it without going below zero. A left
  // width of 8 with OffsetX 3 gives 5.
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
  // The form header answers for queries above its height: with a header 30 high, a Top of 10 gets
  // the header's skin index.
  if (manager && header > 0 && Query.Top < header && FFrame.State.HeaderIndex >= 0) {
    Query.SkinIndex = FFrame.State.HeaderIndex;
    Query.Manager = manager;
    return 1;
  }
  const TsGeneralData* section = FCommonData->Section();
  // The form's own section answers only when the client area is drawn and the state exists in the
  // section. Otherwise the answer is -1.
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
  // Kind 1 is the sizing frame plus padding, kind 2 the fixed frame plus padding, and any other
  // kind the padding alone.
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
    // The measured side is half the difference between window and client width: a window 816 wide
    // with a client 800 wide gives 8. A result of zero or less falls back to the high word's kind.
    if (const int side = (window.right - window.left - client.right) / 2; side > 0) return side;
  }
  return frame(words.High);
}
