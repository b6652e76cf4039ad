#pragma once
// The skinned controls on a form of their own, with the fixture's manager.
#include <gtest/gtest.h>

#include <memory>

#include "../core/TestSkinned.h"
#include "../skin/SkinTestFiles.h"
#include "framework/Form.h"
#include "framework/GraphicControl.h"

// A graphic control that is a block of one colour.
class ColorBlock : public TGraphicControl {
 public:
  ColorBlock(TComponent* Owner, TColor Color) : TGraphicControl(Owner), FBlockColor(Color) {}

 protected:
  void Paint() override {
    Canvas().Brush.Color = FBlockColor;
    Canvas().FillRect({0, 0, Width(), Height()});
  }

 private:
  TColor FBlockColor;
};

class ControlsFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts a control made in code on Parent at Bounds; it binds itself.
  template <class T>
  T* Place(TWinControl* Parent, RECT Bounds) {
    auto* control = new T(form.get());
    control->SetParent(Parent);
    control->SetBounds(Bounds.left, Bounds.top, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top);
    return control;
  }

  ErrorBoxRecorder errors;
  std::unique_ptr<TsSkinManager> manager;
  std::unique_ptr<TForm> form;
};
