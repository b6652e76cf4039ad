// The framework's push button on the system's BUTTON class: its published properties, clicks
// reflected from the parent, Enter and Escape for the default and cancel buttons, access keys.
#include "framework/Button.h"

#include <commctrl.h>

#include <algorithm>

#include "base/StrUtils.h"
#include "framework/ImageList.h"
#include "framework/Menus.h"
#include "framework/MessageParams.h"

const TClassInfo& TButton::StaticClassInfo() {
  // The enum tables map the names stored in form data to values; the factory makes a button owned
  // by the given component.
  static const TClassInfo info("TButton", &TWinControl::StaticClassInfo(),
                               [](TComponent* owner) { return new TButton(owner); }, [](TClassInfo& c) {
                                 c.Boolean<TButton>("Default", &TButton::SetDefault);
                                 c.Boolean<TButton>("Cancel", &TButton::SetCancel);
                                 c.Enum<TButton, TModalResult>("ModalResult", &TButton::SetModalResult,
                                                               {{"mrNone", mrNone},
                                                                {"mrOk", mrOk},
                                                                {"mrCancel", mrCancel},
                                                                {"mrYes", mrYes},
                                                                {"mrNo", mrNo}});
                                 c.Boolean<TButton>("WordWrap", &TButton::SetWordWrap);
                                 c.Enum<TButton, TButtonStyle>("Style", &TButton::SetStyle,
                                                               {{"bsPushButton", TButtonStyle::bsPushButton},
                                                                {"bsCommandLink", TButtonStyle::bsCommandLink},
                                                                {"bsSplitButton", TButtonStyle::bsSplitButton}});
                                 c.Component<TButton, TCustomImageList>("Images", &TButton::SetImages);
                                 c.Component<TButton, TPopupMenu>("DropDownMenu", &TButton::SetDropDownMenu);
                                 c.Integer<TButton>("ImageIndex", &TButton::SetImageIndex);
                                 c.Integer<TButton>("HotImageIndex", &TButton::SetHotImageIndex);
                                 c.Integer<TButton>("PressedImageIndex", &TButton::SetPressedImageIndex);
                                 c.Integer<TButton>("SelectedImageIndex", &TButton::SetSelectedImageIndex);
                                 c.Integer<TButton>("DisabledImageIndex", &TButton::SetDisabledImageIndex);
                                 c.Enum<TButton, TImageAlignment>("ImageAlignment", &TButton::SetImageAlignment,
                                                                  {{"iaLeft", TImageAlignment::iaLeft},
                                                                   {"iaRight", TImageAlignment::iaRight},
                                                                   {"iaTop", TImageAlignment::iaTop},
                                                                   {"iaBottom", TImageAlignment::iaBottom},
                                                                   {"iaCenter", TImageAlignment::iaCenter}});
                                 c.Boolean<TButton>("ElevationRequired", &TButton::SetElevationRequired);
                                 c.String<TButton>("CommandLinkHint", &TButton::SetCommandLinkHint);
                               });
  return info;
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  // Defaults: 75x25, tab stop, caption as the window text, double clicks passed on.
  ControlStyle = {TControlStyleItem::csSetCaption, TControlStyleItem::csDoubleClicks};
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.SystemClass = L"BUTTON";
  // The default flag picks the DEF variant of whichever style is set, e.g. bsSplitButton with
  // Default gives BS_DEFSPLITBUTTON. Any other style is a plain push button.
  switch (FStyle) {
    case TButtonStyle::bsCommandLink:
      params.Style |= FDefault ? BS_DEFCOMMANDLINK : BS_COMMANDLINK;
      break;
    case TButtonStyle::bsSplitButton:
      params.Style |= FDefault ? BS_DEFSPLITBUTTON : BS_SPLITBUTTON;
      break;
    default:
      params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      break;
  }
  if (FWordWrap) params.Style |= BS_MULTILINE;
}

void TButton::SetDefault(bool value) {
  if (value == FDefault) return;
  FDefault = value;
  // These style bits are fixed when the window is created, so a change recreates an existing
  // window. Without a window, CreateParams picks the change up later.
  if (HandleAllocated()) RecreateWnd();
}

void TButton::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  if (HandleAllocated()) RecreateWnd();
}

void TButton::SetStyle(TButtonStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  if (HandleAllocated()) RecreateWnd();
}

void TButton::SetIndex(int32_t& field, int32_t value) {
  // Values below -1 become -1 (e.g. -5 gives -1). Only a real change repaints.
  const int32_t index = std::max(value, -1);
  if (index == field) return;
  field = index;
  LookChanged();
}

void TButton::SetImages(TCustomImageList* value) {
  if (value == FImages) return;
  // Notification clears these pointers when the component is removed, so neither is left dangling.
  FollowInstead(FImages, value);
  FImages = value;
  LookChanged();
}

void TButton::SetDropDownMenu(TPopupMenu* value) {
  if (value == FDropDownMenu) return;
  FollowInstead(FDropDownMenu, value);
  FDropDownMenu = value;
}

void TButton::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == FImages) {
    FImages = nullptr;
    // Losing the images changes the look; losing the menu does not.
    LookChanged();
  }
  if (component == FDropDownMenu) FDropDownMenu = nullptr;
}

void TButton::SetImageAlignment(TImageAlignment value) {
  if (value == FImageAlignment) return;
  FImageAlignment = value;
  LookChanged();
}

void TButton::SetImageMargins(TImageMargins value) {
  // Each margin is clamped to 0..1000, e.g. {-4,2000,3,3} becomes {0,1000,3,3}. The look is
  // refreshed even when nothing changed.
  const auto clampMargin = [](int32_t margin) { return std::clamp(margin, 0, 1000); };
  FImageMargins = {clampMargin(value.Left), clampMargin(value.Top), clampMargin(value.Right), clampMargin(value.Bottom)};
  LookChanged();
}

void TButton::SetElevationRequired(bool value) {
  if (value == FElevationRequired) return;
  FElevationRequired = value;
  LookChanged();
}

void TButton::SetCommandLinkHint(const std::string& value) {
  if (value == FCommandLinkHint) return;
  FCommandLinkHint = value;
  LookChanged();
}

bool IsAccel(wchar_t key, std::string_view caption) {
  const std::wstring text = Utf8ToWide(caption);
  // The loop stops one short of the end, so a trailing '&' names nothing. Only the first single
  // '&' decides the result.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    // CharUpperW with a value in the pointer's low word converts that one character. This makes
    // the match case-insensitive: "Save && E&xit" matches 'x' and 'X'.
    if (text[i + 1] != L'&') return CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(text[i + 1]))) ==
                                    CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(key)));
    // "&&" is a literal ampersand: both characters are skipped.
    ++i;
  }
  return false;
}

void TButton::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_DIALOGCHAR:
      // A match clicks and sets Result 1 so the form stops looking. A miss goes on to the base
      // class.
      if (!IsAccel(CharCode(message), Caption())) break;
      Click();
      message.Result = 1;
      return;
    case CM_DIALOGKEY:
      // Dialog keys never reach the base class; Result stays as it came in when the key is not
      // taken.
      if (TakeDialogKey(KeyCode(message))) message.Result = 1;
      return;
    case CN_COMMAND:
      // Clicks reflected from the parent: a disabled button ignores them. Other notifications go
      // to the base class.
      if (CommandCode(message) != BN_CLICKED) break;
      if (Enabled()) Click();
      message.Result = 0;
      return;
    default:
      break;
  }
  TWinControl::WndProc(message);
}

// The default button takes Enter, the cancel button Escape.
bool TButton::TakeDialogKey(UINT key) {
  // Enter needs Default, Escape needs Cancel. A disabled or hidden button declines, so the key can
  // go to another control.
  const bool mine = (key == VK_RETURN && FDefault) || (key == VK_ESCAPE && FCancel);
  if (!mine || !Enabled() || !Visible()) return false;
  Click();
  return true;
}
