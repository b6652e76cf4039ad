// The floor every standard-control adapter stands on: the takeover of the control's procedure, its
// binding to a skin section, the skin commands it answers, hover, and painting the client from the skin.
#include "adapters/StdAdapter.h"

#include <algorithm>
#include <vector>

#include "base/StrUtils.h"
#include "core/ParentBackground.h"
#include "framework/MessageParams.h"
#include "framework/SystemMetrics.h"
#include "graphics/WorkBitmap.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/SkinManager.h"
#include "messages/SkinCommandParams.h"
#include "skin/SkinData.h"

namespace {
// A control's caption longer than this is cut: drawing takes far less anyway.
constexpr int kMaxCaptionUnits = 65536;
}  // namespace

// When the base class holds no window, nothing is bound. The property is set last, once the common
// data has its handle, manager, section and procedure.
TacStdAdapter::TacStdAdapter(HWND Window, TsSkinManager* Manager, const std::string& Section)
    : TacSubclassedWindow(Window), FCommonData(std::make_unique<TsCommonData>(nullptr, true)) {
  if (!this->Window()) return;
  FCommonData->SetSWHandle(Window);
  FCommonData->SetSkinManager(Manager);
  FCommonData->SetSkinSection(Section);
  // Skin commands sent straight to the window's common data end here too.
  FCommonData->SetWndProc([this](TMessage& Message) {
    // A message the adapter leaves unanswered goes on to the control's own procedure, as long as
    // the window is still there.
    if (!WndProc(Message) && this->Window()) Message.Result = CallOldProc(Message);
  });
  FCommonData->Loaded(false);
  SetPropW(Window, kAcsAdapterProperty, this);
}

// FAlive is cleared first, so a PassHoldingSystemPaint further up the stack touches nothing of
// this object. The redraw includes the frame so that the system's own look replaces the skin's.
TacStdAdapter::~TacStdAdapter() {
  *FAlive = false;
  const HWND window = Window();
  FCommonData.reset();
  if (!window || !IsWindow(window)) return;
  RemovePropW(window, kAcsAdapterProperty);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

bool TacStdAdapter::Skinned() const { return FCommonData->Skinned(true); }

HBRUSH TacStdAdapter::ChildColors(HDC) { return nullptr; }

// A class that renders nothing makes PrepareCache fail, so PaintClient draws nothing.
bool TacStdAdapter::RenderClient(TacWorkBitmap&) { return false; }

// The cache is marked dirty before the redraw; RDW_UPDATENOW paints at once rather than waiting
// for the queue.
void TacStdAdapter::Repaint() {
  FCommonData->MarkCacheDirty();
  if (Window()) RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Unlike Repaint, this discards the cache and erases the window and its frame as well.
void TacStdAdapter::SkinChanged() {
  FCommonData->DiscardCache();
  if (Window()) RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// Only a visible window is held and painted again afterwards. The copy of FAlive keeps the flag
// readable even if the control's procedure destroyed this adapter; in that case the result is
// returned without touching any member.
LRESULT TacStdAdapter::PassHoldingSystemPaint(const TMessage& Message) {
  const HWND window = Window();
  const bool shown = IsWindowVisible(window) != FALSE;
  // The default procedure's own switch, not a message: the program's procedures see nothing of it.
  if (shown) DefWindowProcW(window, WM_SETREDRAW, FALSE, 0);
  const std::shared_ptr<bool> alive = FAlive;
  const LRESULT result = CallOldProc(Message);
  if (!*alive || !shown || !IsWindow(window)) return result;
  DefWindowProcW(window, WM_SETREDRAW, TRUE, 0);
  Repaint();
  return result;
}

// Returns false for an empty client. The cache is kept as it is while the background is unchanged
// and its size matches; for example, a 100x20 client with a 100x20 cache is not rendered again.
// Otherwise the cache is resized and RenderClient draws it.
bool TacStdAdapter::PrepareCache() {
  RECT client{};
  if (!GetClientRect(Window(), &client) || client.right <= 0 || client.bottom <= 0) return false;
  TacWorkBitmap& cache = *FCommonData->CacheBmp();
  if (!FCommonData->BGChanged() && cache.Width() == client.right && cache.Height() == client.bottom) return true;
  cache.EnsureSize(client.right, client.bottom);
  if (cache.Empty() || !RenderClient(cache)) return false;
  FCommonData->MarkCacheValid();
  return true;
}

void TacStdAdapter::PaintClient(HDC DC) {
  if (!DC || !PrepareCache()) return;
  const TacWorkBitmap& shown = *FCommonData->ShownImage();
  GdiFlush();
  // The image is painted as the reader sees it; a mirrored window must not mirror it again.
  const DWORD mirror = (GetLayout(DC) & LAYOUT_RTL) ? NOMIRRORBITMAP : 0;
  BitBlt(DC, 0, 0, shown.Width(), shown.Height(), WorkBitmapDC(shown), 0, 0, SRCCOPY | mirror);
}

// A WM_PAINT that carries a DC in WParam is drawn into it without BeginPaint. WM_ERASEBKGND
// answered with 1 tells the system the background is done, because the image already contains it.
bool TacStdAdapter::AnswerPaint(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      if (HDC given = MessageDC(Message)) {
        PaintClient(given);
      } else {
        PAINTSTRUCT paint{};
        PaintClient(BeginPaint(Window(), &paint));
        EndPaint(Window(), &paint);
      }
      Message.Result = 0;
      return true;
    case WM_PRINTCLIENT:
      PaintClient(MessageDC(Message));
      Message.Result = 0;
      return true;
    case WM_ERASEBKGND:
      Message.Result = 1;
      return true;
    default:
      return false;
  }
}

// The control's origin in its parent's client coordinates shifts the query's offset so the
// parent's picture lines up. For example, a control at (10,5) with offset (0,0) gets (10,5). A
// parent that is not ready gives its plain background colour instead.
TacParentBG TacStdAdapter::Background(TacBGQuery& Query) {
  const HWND parent = GetParent(Window());
  POINT origin{0, 0};
  ClientToScreen(Window(), &origin);
  ScreenToClient(parent, &origin);
  GetParentBGOfWindow(Query, parent, false, FCommonData.get());
  if (Query.Kind == bgkNotReady) {
    Query.Kind = bgkColor;
    Query.Color = static_cast<TColor>(SendSkinCommand(parent, SK_GET_BG_COLOR));
  }
  Query.Offset = {Query.Offset.X + origin.x, Query.Offset.Y + origin.y};
  return ParentBGOf(Query);
}

// A control that has no font set gets the stock default GUI font.
HFONT TacStdAdapter::WindowFont() const {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(Window(), WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The text is capped and returned as UTF-8; it is empty when the control has no text.
std::string TacStdAdapter::WindowText() const {
  const int length = std::min(GetWindowTextLengthW(Window()), kMaxCaptionUnits);
  if (length <= 0) return {};
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
  const int copied = GetWindowTextW(Window(), text.data(), length + 1);
  return WideToUtf8(std::wstring(text.data(), static_cast<size_t>(std::max(copied, 0))));
}

// Clamps the state into the section's rows: with 2 states, 2 becomes 1. A missing section, or one
// with fewer than 1 state, counts as 1 state, so the result is 0.
int32_t TacStdAdapter::SectionState(int32_t State) {
  const TsGeneralData* section = FCommonData->Section();
  const int32_t states = section ? std::max(section->States, 1) : 1;
  return std::clamp(State, 0, states - 1);
}

bool TacStdAdapter::Focused() const { return GetFocus() == Window(); }

// Nothing is repainted when the hot state is unchanged.
void TacStdAdapter::SetHot(bool Hot) {
  if (FCommonData->MouseAbove() == Hot) return;
  FCommonData->SetMouseAbove(Hot);
  HotChanged();
}

void TacStdAdapter::HotChanged() { Repaint(); }

// Leave tracking is requested once per entry, since WM_MOUSELEAVE ends it. If TrackMouseEvent
// fails, the flag stays false and the next move tries again.
void TacStdAdapter::PointerMoved() {
  if (!FTrackingLeave) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Window(), 0};
    FTrackingLeave = TrackMouseEvent(&track) != FALSE;
  }
  SetHot(true);
}

void TacStdAdapter::PointerLeft() {
  FTrackingLeave = false;
  SetHot(false);
}

// A command from another manager returns false and is not answered here. A skin that is loaded
// re-reads the common skin data and the indexes; a skin that is removed sets the index to -1.
bool TacStdAdapter::SkinOfOwnManager(TMessage& Message, bool Loaded) {
  if (SkinCommandManager(Message) != FCommonData->GetSkinManager()) return false;
  if (Loaded) {
    FCommonData->SetCommonSkinData(nullptr);
    FCommonData->UpdateIndexes();
  } else {
    FCommonData->SetSkinIndex(-1);
  }
  SkinChanged();
  Message.Result = 1;
  return true;
}

// A command this adapter may not answer is still consumed, with 0.
bool TacStdAdapter::SkinCommand(TMessage& Message) {
  if (!MayAnswerSkinCommand(Message)) {
    Message.Result = 0;
    return true;
  }
  switch (SkinCommandOf(Message.WParam)) {
    case SK_IS_SKINNED:
      if (BOOL* skinned = SkinCommandRecord<SK_IS_SKINNED>(Message)) *skinned = FCommonData->SkinIndex() >= 0;
      Message.Result = 1;
      return true;
    case SK_GET_ADAPTER:
      AnswerPointer<SK_GET_ADAPTER>(Message, this);
      return true;
    case SK_GET_SKIN_DATA:
      AnswerPointer<SK_GET_SKIN_DATA>(Message, FCommonData.get());
      return true;
    case SK_SKIN_LOADED:
      return SkinOfOwnManager(Message, true);
    case SK_SKIN_REMOVED:
      return SkinOfOwnManager(Message, false);
    case SK_REFRESH:
      // SK_REFRESH is answered with 1 whether or not the refresh applied.
      if (FCommonData->RefreshApplies(Message)) SkinOfOwnManager(Message, true);
      Message.Result = 1;
      return true;
    case SK_GET_BG_COLOR:
      Message.Result = static_cast<LRESULT>(FCommonData->GetBGColor(0));
      return true;
    case SK_GET_INDEX:
      if (TacSkinIndexQuery* query = SkinCommandRecord<SK_GET_INDEX>(Message)) query->SkinIndex = FCommonData->SkinIndex();
      return true;
    case SK_MOUSE_ENTER:
    case SK_MOUSE_LEAVE:
      SetHot(SkinCommandOf(Message.WParam) == SK_MOUSE_ENTER && Skinned());
      return true;
    case SK_INVALIDATE:
    case SK_BG_CHANGED:
      Repaint();
      return true;
    // The result is inverted: 0 means the cache is ready, 1 means it is not.
    case SK_PREPARE_CACHE:
      Message.Result = PrepareCache() ? 0 : 1;
      return true;
    default:
      return false;
  }
}

// Skin commands are handled even while unskinned; other messages reach the class only while
// skinned. The steps in the switch consume nothing, and every message still goes on to
// ControlMessage.
bool TacStdAdapter::WndProc(TMessage& Message) {
  if (Message.Msg == SM_SKINCOMMAND) return SkinCommand(Message);
  if (!Skinned()) return false;
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      PointerMoved();
      break;
    case WM_MOUSELEAVE:
      PointerLeft();
      break;
    case WM_SIZE:
    case WM_SETTINGCHANGE:
      FCommonData->MarkCacheDirty();
      break;
    case WM_DPICHANGED_AFTERPARENT_:
      // The skin's images for the window's new resolution.
      FCommonData->SetCommonSkinData(nullptr);
      SkinChanged();
      break;
    default:
      break;
  }
  return ControlMessage(Message);
}
