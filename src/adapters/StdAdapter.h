#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/CommonData.h"
#include "framework/SubclassedWindow.h"
#include "graphics/ParentBG.h"

class TacWorkBitmap;
class TsSkinManager;

// A standard control of the system's classes painted from its skin section.
// Our procedure stands in front of the control's own, and everything it does
// not paint goes on to it: the program keeps the styles, answers and
// notifications of the control it made. Without a skin it passes everything
// on, so the system's pixels come back.
class TacStdAdapter : public TacSubclassedWindow {
 public:
  TacStdAdapter(HWND Window, TsSkinManager* Manager, const std::string& Section);
  ~TacStdAdapter() override;

  TsCommonData& SkinData() { return *FCommonData; }
  bool Skinned() const;
  // The adapter's answer to the parent's WM_CTLCOLOR* for this control: the
  // colours set into DC and the brush, or null to leave the parent's own.
  virtual HBRUSH ChildColors(HDC DC);
  // What the control looks like has changed: painted again from the skin.
  virtual void Repaint();
  // The whole client image the adapter paints now (empty where the system
  // paints the client itself).
  virtual bool RenderClient(TacWorkBitmap& Image);

 protected:
  // The class's own messages while skinned; true where answered.
  virtual bool ControlMessage(TMessage& Message) = 0;
  // A skin came, went or changed: caches are gone and the window is painted again.
  virtual void SkinChanged();
  // The pointer came or went: painted again, or faded where the class fades.
  virtual void HotChanged();

  // The control's own procedure with its drawing held: a control that draws
  // a state change at once (a button pressed, checked, focused) leaves the
  // screen to the skin's picture of that state, painted right after.
  LRESULT PassHoldingSystemPaint(const TMessage& Message);
  // Paints the client from RenderClient: WM_PAINT, WM_PRINTCLIENT.
  void PaintClient(HDC DC);
  bool AnswerPaint(TMessage& Message);
  // What lies under the control in its parent, at the control's place.
  TacParentBG Background(TacBGQuery& Query);
  HFONT WindowFont() const;
  std::string WindowText() const;
  // 0 normal, 1 hot or focused, 2 pressed: the row of the section to paint.
  int32_t SectionState(int32_t State);
  bool Focused() const;

 private:
  bool WndProc(TMessage& Message) final;
  bool SkinCommand(TMessage& Message);
  // Paints the cache for the state as it stands now (a fade's target); false when it cannot.
  bool PrepareCache();
  bool SkinOfOwnManager(TMessage& Message, bool Loaded);
  void PointerMoved();
  void PointerLeft();
  void SetHot(bool Hot);

  std::unique_ptr<TsCommonData> FCommonData;
  // Tells a call into the control's procedure whether this object outlived it.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
  bool FTrackingLeave = false;
};
