// What the frame's parts ask of the state they share: whether the provider
// paints the frame, and a repaint of it on request.
#include "forms/FrameState.h"

#include "framework/Form.h"
#include "manager/SkinManager.h"

bool TacFrameState::NonClientPainted() const {
  TsSkinManager* manager = SkinManager();
  return DrawNonClientArea && manager && manager->Options().DrawNonClientArea();
}

bool TacFrameState::HandleAllocated() const { return Form && Form->HandleAllocated(); }

void TacFrameState::RedrawFrame() const {
  if (HandleAllocated())
    RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
