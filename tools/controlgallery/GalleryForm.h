#pragma once
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "manager/SkinManager.h"

// Every skinned control in every variant, side by side: panels, labels in
// each transparency mode, fields and buttons, with right-to-left copies. Its
// layout and skin manager come from its stored definition (resource
// "TGALLERYFORM"); the code adds the buttons' images.
class TGalleryForm : public TForm {
  DECLARE_CLASS_INFO

 public:
  explicit TGalleryForm(TComponent* owner);

  TsSkinManager* sSkinManager1 = nullptr;
  TCustomImageList* Images = nullptr;

  // Gives each label the transparency mode its Tag names (0 none, 1 opaque,
  // 2 alpha); the form's own announcement gives them all the same one.
  void ShowTransparencyModes();
  void FormShow(TObject* sender);
  // Opens the standard controls dialog over the gallery, modal, so that the
  // skinned controls and the plain ones can be seen in the same skin.
  void StandardControlsClick(TObject* sender);

  TNotifyEvent MethodAddress(const std::string& name) override;
  void WndProc(TMessage& message) override;
};
