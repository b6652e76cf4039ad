#include "GalleryForm.h"

#include <algorithm>

#include "GalleryImages.h"
#include "StandardControls.h"
#include "controls/SkinnedButton.h"
#include "controls/SkinnedControls.h"
#include "controls/SkinnedEdit.h"
#include "controls/SkinnedLabel.h"
#include "core/Transparency.h"
#include "forms/SkinnedForms.h"
#include "framework/DefinitionReader.h"
#include "framework/Menus.h"
#include "framework/MessageParams.h"
#include "messages/SkinCommand.h"

const TClassInfo& TGalleryForm::StaticClassInfo() {
  static const TClassInfo info("TGalleryForm", &TForm::StaticClassInfo(), nullptr, nullptr);
  return info;
}

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
  RegisterClass(TsSkinManager::StaticClassInfo());
  RegisterSkinnedControls();
  RegisterSkinnedForms();
  ReadComponentResource(*this, L"TGALLERYFORM");
  sSkinManager1 = dynamic_cast<TsSkinManager*>(FindComponent("sSkinManager1"));
  Images = dynamic_cast<TCustomImageList*>(FindComponent("Images"));
  if (!sSkinManager1 || !Images) throw Exception("The gallery's stored definition lacks its manager or images");
  FillGalleryImages(*Images);
  // The split button's menu, which is also the back panel's context menu:
  // the skin's menu painter draws it.
  auto* menu = new TPopupMenu(this);
  menu->Items().Add("Open");
  menu->Items().Add("Open with...").SetDefault(true);
  menu->Items().Add("-");
  TMenuItem& recent = menu->Items().Add("Recent");
  recent.Add("Gallery.vdf");
  recent.Add("Velmora.exe");
  menu->Items().Add("Disabled").SetEnabled(false);
  if (auto* split = dynamic_cast<TsButton*>(FindComponent("btnSplit"))) split->SetDropDownMenu(menu);
  if (auto* back = dynamic_cast<TControl*>(FindComponent("pnlBack"))) back->SetPopupMenu(menu);
  // A button or field given an image index in the definition shows the gallery's images.
  for (size_t i = 0; i < ComponentCount(); ++i) {
    if (auto* button = dynamic_cast<TsButton*>(Components(i)); button && button->ImageIndex() >= 0)
      button->SetImages(Images);
    if (auto* edit = dynamic_cast<TsEdit*>(Components(i)); edit && edit->AddedGlyph().ImageIndex() >= 0)
      edit->AddedGlyph().SetImages(Images);
  }
}

void TGalleryForm::ShowTransparencyModes() {
  for (size_t i = 0; i < ComponentCount(); ++i)
    if (auto* label = dynamic_cast<TsLabel*>(Components(i))) {
      const auto mode = static_cast<uint8_t>(label->Tag() & 3);
      SendSkinCommandToControl(label, SM_SKINCOMMAND, MakeSkinCommand(SK_INIT_TRANSPARENCY), TransparencyParam(mode, 0));
      label->Invalidate();
    }
}

namespace {

// Posted from OnShow: the modes are given once the skin provider, which
// announces one mode to the whole window when it takes the form over, is done.
constexpr UINT kApplyTransparencyModes = WM_APP + 1;

}  // namespace

void TGalleryForm::FormShow(TObject*) { PostMessageW(Handle(), kApplyTransparencyModes, 0, 0); }

void TGalleryForm::StandardControlsClick(TObject*) { RunStandardControls(Handle()); }

void TGalleryForm::WndProc(TMessage& message) {
  if (message.Msg == kApplyTransparencyModes) {
    ShowTransparencyModes();
    return;
  }
  TForm::WndProc(message);
  // The gallery is there to be seen whole: its scaled window may be wider
  // than a small screen (the 1024 x 768 desktop the pictures are taken on),
  // which the system would otherwise clip it to.
  if (message.Msg == WM_GETMINMAXINFO)
    if (auto* info = LParamPointer<MINMAXINFO>(message)) {
      info->ptMaxTrackSize.x = std::max<LONG>(info->ptMaxTrackSize.x, 2 * GetSystemMetrics(SM_CXVIRTUALSCREEN));
      info->ptMaxTrackSize.y = std::max<LONG>(info->ptMaxTrackSize.y, 2 * GetSystemMetrics(SM_CYVIRTUALSCREEN));
    }
}

TNotifyEvent TGalleryForm::MethodAddress(const std::string& name) {
  if (name == "FormShow") return [this](TObject* sender) { FormShow(sender); };
  if (name == "StandardControlsClick") return [this](TObject* sender) { StandardControlsClick(sender); };
  return nullptr;
}
