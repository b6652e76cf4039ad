// The framework's single-line field on the system's EDIT class: its published properties,
// selection and copying, Ctrl+A, and the bevels it draws round the system's border.
#include "framework/Edit.h"

#include <commctrl.h>

#include "base/StrUtils.h"
#include "base/WinHandles.h"
#include "framework/Clipboard.h"
#include "framework/MessageParams.h"

// Built on first call as a function-local static. BorderStyle and BevelKind get name tables of
// their own, the bevel cuts share kBevelIdents, and PasswordChar is read as a string whose first
// character is used.
const TClassInfo& TEdit::StaticClassInfo() {
  static const TClassInfo info("TEdit", &TWinControl::StaticClassInfo(),
                               [](TComponent* owner) { return new TEdit(owner); }, [](TClassInfo& c) {
                                 c.Boolean<TEdit>("ReadOnly", &TEdit::SetReadOnly);
                                 c.Enum<TEdit, TAlignment>("Alignment", &TEdit::SetAlignment, kAlignmentIdents);
                                 c.Integer<TEdit>("MaxLength", &TEdit::SetMaxLength);
                                 c.Event<TEdit>("OnChange", &TEdit::SetOnChange);
                                 c.Enum<TEdit, TBorderStyle>(
                                     "BorderStyle", &TEdit::SetBorderStyle,
                                     {{"bsNone", TBorderStyle::bsNone}, {"bsSingle", TBorderStyle::bsSingle}});
                                 c.Boolean<TEdit>("Ctl3D", &TEdit::SetCtl3D);
                                 c.Enum<TEdit, TBevelKind>("BevelKind", &TEdit::SetBevelKind,
                                                           {{"bkNone", TBevelKind::bkNone},
                                                            {"bkTile", TBevelKind::bkTile},
                                                            {"bkSoft", TBevelKind::bkSoft},
                                                            {"bkFlat", TBevelKind::bkFlat}});
                                 c.Enum<TEdit, TBevelCut>("BevelInner", &TEdit::SetBevelInner, kBevelIdents);
                                 c.Enum<TEdit, TBevelCut>("BevelOuter", &TEdit::SetBevelOuter, kBevelIdents);
                                 c.String<TEdit>("PasswordChar", &TEdit::SetPasswordCharText);
                                 c.String<TEdit>("TextHint", &TEdit::SetTextHint);
                               });
  return info;
}

// The control keeps a fixed height and starts at 121 by 21; ParentColor is turned off after
// SetColor so the edit keeps clWindow.
TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  ControlStyle.Include(TControlStyleItem::csFixedHeight);
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
}

// These style bits are read only when the window is made, which is why their setters recreate it.
// bsSingle gives a sunken client edge with Ctl3D and a plain one-pixel border without it; bsNone
// gives neither.
void TEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.SystemClass = L"EDIT";
  params.Style |= ES_AUTOHSCROLL;
  if (FReadOnly) params.Style |= ES_READONLY;
  if (FAlignment == TAlignment::taCenter) params.Style |= ES_CENTER;
  if (FAlignment == TAlignment::taRightJustify) params.Style |= ES_RIGHT;
  if (FPasswordChar) params.Style |= ES_PASSWORD;
  if (FBorderStyle == TBorderStyle::bsSingle) {
    if (FCtl3D)
      params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      params.Style |= WS_BORDER;
  }
}

// Settings the edit takes by message once its window exists; a limit of 0 leaves the system's own
// maximum. The wide hint string lives until the end of the full expression, so it outlasts the
// SendMessageW call.
void TEdit::CreateHandleContents() {
  TWinControl::CreateHandleContents();
  SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
  if (FPasswordChar) SendMessageW(Handle(), EM_SETPASSWORDCHAR, FPasswordChar, 0);
  if (!FTextHint.empty()) SendMessageW(Handle(), EM_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(Utf8ToWide(FTextHint).c_str()));
}

// Each cut other than bvNone adds one pixel, but only when a kind is set: bkFlat with bvLowered
// inside and bvRaised outside gives 2, while bkNone gives 0 whatever the cuts.
int32_t TEdit::BevelCount() const {
  if (FBevelKind == TBevelKind::bkNone) return 0;
  return (FBevelInner != TBevelCut::bvNone) + (FBevelOuter != TBevelCut::bvNone);
}

// Pixels between the window's edge and the client area on each side: bsSingle with Ctl3D and two
// bevels gives 1 + 1 + 2 = 4; bsNone without bevels gives 0.
int32_t TEdit::FrameWidth() const {
  return (FBorderStyle != TBorderStyle::bsNone ? 1 + (FCtl3D ? 1 : 0) : 0) + BevelCount();
}

void TEdit::SetBorderStyle(TBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  RecreateWnd();
}

void TEdit::SetCtl3D(bool value) {
  if (value == FCtl3D) return;
  FCtl3D = value;
  RecreateWnd();
}

// The three bevel setters have no equality check and recreate the window on every call.
void TEdit::SetBevelKind(TBevelKind kind) {
  FBevelKind = kind;
  RecreateWnd();
}

void TEdit::SetBevelInner(TBevelCut bevel) {
  FBevelInner = bevel;
  RecreateWnd();
}

void TEdit::SetBevelOuter(TBevelCut bevel) {
  FBevelOuter = bevel;
  RecreateWnd();
}

void TEdit::SetPasswordChar(wchar_t value) {
  if (value == FPasswordChar) return;
  FPasswordChar = value;
  RecreateWnd();
}

// Only the first UTF-16 unit is used; an empty string gives 0, which clears ES_PASSWORD when the
// window is made again.
void TEdit::SetPasswordCharText(const std::string& value) {
  const std::wstring wide = Utf8ToWide(value);
  SetPasswordChar(wide.empty() ? 0 : wide.front());
}

// Kept for CreateHandleContents when no window exists yet; sent at once otherwise.
void TEdit::SetTextHint(const std::string& value) {
  FTextHint = value;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(Utf8ToWide(value).c_str()));
}

// The message changes a live window, and FReadOnly keeps ES_READONLY for the next time the window
// is made.
void TEdit::SetReadOnly(bool value) {
  FReadOnly = value;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, value, 0);
}

void TEdit::SetAlignment(TAlignment alignment) {
  if (alignment == FAlignment) return;
  FAlignment = alignment;
  RecreateWnd();
}

// Negative lengths become 0, which leaves the limit at the system's maximum.
void TEdit::SetMaxLength(int32_t length) {
  FMaxLength = length < 0 ? 0 : length;
  if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

// Positions come from the window as UTF-16 units, so Handle() is needed.
std::pair<DWORD, DWORD> TEdit::Selection() {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

int32_t TEdit::SelStart() { return static_cast<int32_t>(Selection().first); }

int32_t TEdit::SelLength() {
  const auto [start, end] = Selection();
  return static_cast<int32_t>(end - start);
}

// The text is turned into UTF-16 so the positions fit; an empty or out-of-range selection gives an
// empty string, and substr cuts an end past the text back to its length.
std::string TEdit::SelText() {
  const auto [start, end] = Selection();
  const std::wstring text = Utf8ToWide(Text());
  if (start >= end || start >= text.size()) return {};
  return WideToUtf8(std::wstring_view(text).substr(start, end - start));
}

// Start 0 with end -1 selects the whole text.
void TEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

void TEdit::CopyToClipboard() { SetClipboardText(SelText()); }

// The Ctrl+A key is swallowed here, and so is the WM_CHAR with code 1 that follows it, so the edit
// never gets that character. The non-client messages run the default first and are then adjusted;
// EN_CHANGE raises OnChange and is still passed on.
void TEdit::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_KEYDOWN:
      if (!SelectAllOnCtrlA(KeyCode(message))) break;
      message.Result = 0;
      return;
    case WM_CHAR:
      // Ctrl+A's own character, after SelectAllOnCtrlA took the key.
      if (CharCode(message) != 1) break;
      message.Result = 0;
      return;
    case WM_NCCALCSIZE:
      TWinControl::WndProc(message);
      return MakeRoomForBevels(LParamPointer<RECT>(message));
    case WM_NCPAINT:
      TWinControl::WndProc(message);
      return PaintBevels();
    case CN_COMMAND:
      if (CommandCode(message) == EN_CHANGE) RaiseChange();
      break;
    default:
      break;
  }
  TWinControl::WndProc(message);
}

// Ctrl+A selects everything, as in every other field of the system; the
// system edit itself does not always.
bool TEdit::SelectAllOnCtrlA(UINT key) {
  // A negative GetKeyState means the key is down. Alt must be up, so Ctrl+Alt combinations such as
  // AltGr are not taken as Ctrl+A.
  const bool control = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
  if (!control || key != 'A') return false;
  SelectAll();
  return true;
}

// Bevels take room round the system's own border.
void TEdit::MakeRoomForBevels(RECT* client) {
  // Runs after the system has fitted the client inside its own border, shrinking it one pixel per
  // bevel on each side.
  const int32_t bevels = BevelCount();
  if (bevels > 0 && client) InflateRect(client, -bevels, -bevels);
}

// Right inside the system's border, round the client area.
void TEdit::PaintBevels() {
  const int32_t bevels = BevelCount();
  if (bevels == 0) return;
  const TacWindowDC dc(Handle(), true);
  // Starts at the client area in window coordinates and grows by the bevel count to reach the
  // outer bevel; the outer cut is drawn first and each drawn cut steps one pixel inwards, so with
  // two bevels the outer sits 2 pixels outside the client and the inner 1 pixel outside it.
  RECT rect = ClientRectInWindow();
  InflateRect(&rect, bevels, bevels);
  for (const TBevelCut bevel : {FBevelOuter, FBevelInner}) {
    if (bevel == TBevelCut::bvNone) continue;
    const bool lowered = bevel == TBevelCut::bvLowered;
    // Only bvLowered draws sunken; every other cut drawn here is raised. bkFlat adds BF_FLAT.
    DrawEdge(dc.Get(), &rect, lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | (FBevelKind == TBevelKind::bkFlat ? BF_FLAT : 0));
    InflateRect(&rect, -1, -1);
  }
}

// Nothing happens when no handler is set.
void TEdit::RaiseChange() {
  if (OnChange) OnChange(this);
}
