#pragma once
#include <string>
#include <string_view>

#include "framework/WinControl.h"

// True when caption marks key as its accelerator ("&Copy" and Alt+C).
bool IsAccel(wchar_t key, std::string_view caption);

enum class TButtonStyle { bsPushButton, bsCommandLink, bsSplitButton };
// Where a button's image sits against its caption.
enum class TImageAlignment { iaLeft, iaRight, iaTop, iaBottom, iaCenter };

class TCustomImageList;
class TPopupMenu;

// Space kept around a button's image.
struct TImageMargins {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// What a button's click tells the modal form that shows it.
using TModalResult = int32_t;
inline constexpr TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrYes = IDYES, mrNo = IDNO;

// A push button (the system's BUTTON class). Clicks arrive reflected from the
// parent as CN_COMMAND. A descendant may add BS_OWNERDRAW in CreateParams and
// paint on CN_DRAWITEM. The default button takes Enter, the cancel button
// Escape.
class TButton : public TWinControl {
  DECLARE_CLASS_INFO

 public:
  explicit TButton(TComponent* owner);
  void WndProc(TMessage& message) override;

  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  TButtonStyle Style() const { return FStyle; }
  void SetStyle(TButtonStyle value);

  // The glyphs: Images and the index for each state, -1 for none.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t value) { SetIndex(FImageIndex, value); }
  int32_t HotImageIndex() const { return FHotImageIndex; }
  void SetHotImageIndex(int32_t value) { SetIndex(FHotImageIndex, value); }
  int32_t PressedImageIndex() const { return FPressedImageIndex; }
  void SetPressedImageIndex(int32_t value) { SetIndex(FPressedImageIndex, value); }
  int32_t SelectedImageIndex() const { return FSelectedImageIndex; }
  void SetSelectedImageIndex(int32_t value) { SetIndex(FSelectedImageIndex, value); }
  int32_t DisabledImageIndex() const { return FDisabledImageIndex; }
  void SetDisabledImageIndex(int32_t value) { SetIndex(FDisabledImageIndex, value); }
  TImageAlignment ImageAlignment() const { return FImageAlignment; }
  void SetImageAlignment(TImageAlignment value);
  const TImageMargins& ImageMargins() const { return FImageMargins; }
  void SetImageMargins(TImageMargins value);
  // Shows the system's shield instead of the image.
  bool ElevationRequired() const { return FElevationRequired; }
  void SetElevationRequired(bool value);
  // The second line of a command link.
  const std::string& CommandLinkHint() const { return FCommandLinkHint; }
  void SetCommandLinkHint(const std::string& value);
  // The menu a split button drops down; forgotten when it goes.
  TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TPopupMenu* value);

 protected:
  void CreateParams(TCreateParams& params) override;
  void Notification(TComponent* component, TOperation operation) override;
  // A property that changes the look: descendants that paint themselves redraw.
  virtual void LookChanged() { Invalidate(); }

 private:
  bool TakeDialogKey(UINT key);
  void SetIndex(int32_t& field, int32_t value);

  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
  bool FWordWrap = false;
  TButtonStyle FStyle = TButtonStyle::bsPushButton;
  TCustomImageList* FImages = nullptr;
  int32_t FImageIndex = -1;
  int32_t FHotImageIndex = -1;
  int32_t FPressedImageIndex = -1;
  int32_t FSelectedImageIndex = -1;
  int32_t FDisabledImageIndex = -1;
  TImageAlignment FImageAlignment = TImageAlignment::iaLeft;
  TImageMargins FImageMargins;
  bool FElevationRequired = false;
  std::string FCommandLinkHint;
  TPopupMenu* FDropDownMenu = nullptr;
};
