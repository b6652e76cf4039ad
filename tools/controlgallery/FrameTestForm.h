#pragma once
#include "forms/SkinProvider.h"
#include "framework/Form.h"
#include "manager/SkinManager.h"

// A sizeable form with every title button: minimise, maximise, help and a
// user button that keeps the form on top of other windows (also offered in
// the window's menu, for the keyboard). It shows the
// parts of the skinned frame that the main window does not use. Its layout,
// provider and skin manager come from its stored definition (resource
// "TFRAMETESTFORM").
class TFrameTestForm : public TForm {
  DECLARE_CLASS_INFO

 public:
  explicit TFrameTestForm(TComponent* owner);

  TsSkinProvider* sSkinProvider1 = nullptr;
  TsSkinManager* sSkinManager1 = nullptr;

  void WndProc(TMessage& message) override;

 private:
  // The user title button: the form goes into the topmost band and out again.
  void PinClick(TObject* sender);
};
