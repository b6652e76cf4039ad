// The adapters of system windows the program did not make: dialogs (message boxes) in the skin's
// DIALOG section, and popup-menu windows whose margins, border and region come from the menu painter.
#include "forms/WindowAdapters.h"

#include <vector>

#include "adapters/StdAdapter.h"
#include "adapters/StdAdapters.h"
#include "core/ParentBackground.h"
#include "forms/SkinableMenus.h"
#include "framework/MessageParams.h"
#include "framework/SystemMetrics.h"
#include "graphics/WorkBitmap.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/SkinManager.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

namespace {

std::unique_ptr<TsCommonData> WindowSkinData(HWND Window, TsSkinManager* Manager, const char* Section,
                                             bool OwnImage = false) {
  auto data = std::make_unique<TsCommonData>(nullptr, OwnImage);
  data->SetSWHandle(Window);
  data->SetSkinManager(Manager);
  data->SetSkinSection(Section);
  data->Loaded(false);
  return data;
}

bool FromOwnManager(const TsCommonData& Data, const TMessage& Message) {
  return SkinCommandManager(Message) == Data.GetSkinManager();
}

// What every adapted system window answers: that it is skinned, and a new
// skin of its manager, to which it binds again (the old one's data is freed
// once every window heard of the new one).
bool AnswerWindowSkinCommand(TsCommonData& Data, TMessage& Message) {
  if (Message.Msg != SM_SKINCOMMAND) return false;
  switch (SkinCommandOf(Message.WParam)) {
    case SK_IS_SKINNED:
      Message.Result = 1;
      return true;
    case SK_SKIN_LOADED:
      if (FromOwnManager(Data, Message)) {
        Data.SetCommonSkinData(nullptr);
        Data.UpdateIndexes();
      }
      Message.Result = 1;
      return true;
    default:
      return false;
  }
}

}  // namespace

TacDialogAdapter::TacDialogAdapter(HWND Dialog, TsSkinManager* Manager) : TacSubclassedWindow(Dialog) {
  FCommonData = WindowSkinData(Dialog, Manager, "DIALOG", true);
  // Skin commands sent straight to the window's common data end here too.
  FCommonData->SetWndProc([this](TMessage& Message) {
    if (!SkinCommand(Message) && Window()) Message.Result = CallOldProc(Message);
  });
  if (Window() && Manager) TacStdAdapters::Instance().AdaptChildren(Dialog, *Manager);
  ApplySkin();
}

TacDialogAdapter::~TacDialogAdapter() {
  const HWND dialog = Window();
  FCommonData.reset();
  if (dialog && IsWindow(dialog)) RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TacDialogAdapter::ApplySkin() {
  FBrush.Reset();
  FCommonData->DiscardCache();
  if (FCommonData->Skinned(true)) {
    const auto color = IsChildDialog() ? static_cast<TColor>(SendSkinCommand(GetParent(Window()), SK_GET_BG_COLOR))
                                       : FCommonData->GetBGColor(0);
    FBrush.Reset(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color))));
  }
  if (Window()) RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool TacDialogAdapter::SkinCommand(TMessage& Message) {
  if (AnswerWindowSkinCommand(*FCommonData, Message)) {
    if (SkinCommandOf(Message.WParam) == SK_SKIN_LOADED && FromOwnManager(*FCommonData, Message)) {
      ApplySkin();
      PassToChildren(Message);
    }
    return true;
  }
  if (Message.Msg != SM_SKINCOMMAND) return false;
  switch (SkinCommandOf(Message.WParam)) {
    case SK_REFRESH:
      if (FCommonData->RefreshApplies(Message)) ApplySkin();
      PassToChildren(Message);
      return true;
    case SK_SKIN_REMOVED:
      FCommonData->CommonSkinCommand(Message);
      FCommonData->SetSkinIndex(-1);
      PassToChildren(Message);
      ApplySkin();
      Message.Result = 1;
      return true;
    case SK_GET_BG_COLOR:
      Message.Result = static_cast<LRESULT>(FCommonData->GetBGColor(0));
      return true;
    case SK_GET_BG:
      if (TacBGQuery* query = SkinCommandRecord<SK_GET_BG>(Message)) AnswerBackground(*query);
      return true;
    case SK_GET_TEXT_SOURCE:
      if (TacTextSourceQuery* query = SkinCommandRecord<SK_GET_TEXT_SOURCE>(Message))
        Message.Result = FCommonData->FindTextSource(*query);
      return true;
    default:
      return false;
  }
}

// The dialog's children take what their dialog takes: a new skin, its removal, a refresh.
void TacDialogAdapter::PassToChildren(const TMessage& Message) {
  std::vector<HWND> children;
  for (const auto& adapter : TacStdAdapters::Instance().Adapters())
    if (adapter->Window() && IsChild(Window(), adapter->Window())) children.push_back(adapter->Window());
  for (const HWND child : children) SendMessageW(child, Message.Msg, Message.WParam, Message.LParam);
}

// Children ask for what lies under them: the dialog's background at its client size.
void TacDialogAdapter::AnswerBackground(TacBGQuery& Query) {
  if (!FBrush) return;
  PrepareImage();
  FCommonData->GetBGInfo(Query, 0);
}

bool TacDialogAdapter::PrepareImage() {
  RECT client{};
  GetClientRect(Window(), &client);
  TacWorkBitmap& image = *FCommonData->CacheBmp();
  if (!FCommonData->BGChanged() && image.Width() == client.right && image.Height() == client.bottom) return true;
  image.EnsureSize(client.right, client.bottom);
  if (image.Empty()) return false;
  if (IsChildDialog()) {
    // A page of a dialog (a property sheet's, a tab's) shows what its parent shows there.
    TacBGQuery query;
    POINT origin{0, 0};
    MapWindowPoints(Window(), GetParent(Window()), &origin, 1);
    GetParentBGOfWindow(query, GetParent(Window()), false, FCommonData.get());
    query.Offset = {query.Offset.X + origin.x, query.Offset.Y + origin.y};
    ShowParentUnder(image, image.BoundsRect(), ParentBGOf(query));
  } else {
    TacParentBG desktop;
    desktop.Color = ColorToRGB(clBtnFace);
    PaintSectionBackground(FCommonData->SkinIndex(), desktop, 0, image.BoundsRect(), {0, 0}, image,
                           *FCommonData->GetCommonSkinData(), -1, -1, clFuchsia);
  }
  FCommonData->MarkCacheValid();
  return true;
}

bool TacDialogAdapter::IsChildDialog() const { return (GetWindowLongPtrW(Window(), GWL_STYLE) & WS_CHILD) != 0; }

void TacDialogAdapter::PaintBackground(HDC DC) {
  if (!PrepareImage()) return;
  const TacWorkBitmap& image = *FCommonData->CacheBmp();
  GdiFlush();
  BitBlt(DC, 0, 0, image.Width(), image.Height(), WorkBitmapDC(image), 0, 0, SRCCOPY);
}

bool TacDialogAdapter::WndProc(TMessage& Message) {
  if (SkinCommand(Message)) return true;
  if (!FBrush) return false;
  switch (Message.Msg) {
    case WM_DPICHANGED:
      // Wine tells no child of a new resolution: the dialog tells its adapted controls itself.
      Message.Result = CallOldProc(Message);
      FCommonData->SetCommonSkinData(nullptr);
      ApplySkin();
      PassToChildren({WM_DPICHANGED_AFTERPARENT_, 0, 0, 0});
      return true;
    case WM_SIZE:
      FCommonData->MarkCacheDirty();
      return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return TacStdAdapters::Instance().AnswerChildColors(Message);
    case WM_ERASEBKGND:
      if (HDC dc = MessageDC(Message)) PaintBackground(dc);
      Message.Result = 1;
      return true;
    case WM_CTLCOLORDLG:
      Message.Result = reinterpret_cast<LRESULT>(FBrush.Get());
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      if (TacStdAdapters::Instance().AnswerChildColors(Message)) return true;
      HDC dc = MessageDC(Message);
      SetTextColor(dc, static_cast<COLORREF>(FCommonData->TextColor(0, true)));
      SetBkMode(dc, TRANSPARENT);
      Message.Result = reinterpret_cast<LRESULT>(FBrush.Get());
      return true;
    }
    default:
      return false;
  }
}

TacMenuWindowAdapter::TacMenuWindowAdapter(HWND Menu, TsSkinManager* Manager) : TacSubclassedWindow(Menu) {
  FCommonData = WindowSkinData(Menu, Manager, "MAINMENU");
  FCommonData->SetWndProc([this](TMessage& Message) {
    if (!WndProc(Message) && Window()) Message.Result = CallOldProc(Message);
  });
}

TacMenuWindowAdapter::~TacMenuWindowAdapter() = default;

// The system draws the menu into a buffer; the painter's items go in as they
// are drawn and the margins the system filled in its own colours are painted
// over from the menu's background before anything reaches the screen.
void TacMenuWindowAdapter::Paint(TsSkinableMenus& Painter) {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(Window(), &paint);
  RECT client{};
  GetClientRect(Window(), &client);
  TacWorkBitmap buffer(client.right, client.bottom);
  if (dc && !buffer.Empty()) {
    const HDC bufferDC = WorkBitmapDC(buffer);
    Painter.BeginPopupPaint(Window());
    CallOldProc({WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bufferDC), PRF_CLIENT | PRF_ERASEBKGND, 0});
    Painter.EndPopupPaint();
    Painter.PaintPopupMargins(Window(), bufferDC);
    GdiFlush();
    BitBlt(dc, 0, 0, buffer.Width(), buffer.Height(), bufferDC, 0, 0, SRCCOPY);
  }
  EndPaint(Window(), &paint);
}

bool TacMenuWindowAdapter::WndProc(TMessage& Message) {
  if (AnswerWindowSkinCommand(*FCommonData, Message)) return true;
  if (Message.Msg == SM_SKINCOMMAND && SkinCommandOf(Message.WParam) == SK_REFRESH) {
    if (FCommonData->RefreshApplies(Message) && Window())
      RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return true;
  }
  if (Message.Msg != WM_PAINT && Message.Msg != WM_NCPAINT && Message.Msg != WM_NCDESTROY) return false;
  TsSkinManager* manager = FCommonData->GetSkinManager();
  if (!manager || !manager->IsActive()) return false;
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  switch (Message.Msg) {
    case WM_PAINT:
      Paint(painter);
      Message.Result = 0;
      return true;
    case WM_NCPAINT:
      Message.Result = CallOldProc(Message);
      painter.PaintPopupNonClient(Window());
      return true;
    case WM_NCDESTROY:
      painter.ForgetPopup(Window());
      return false;
    default:
      return false;
  }
}
