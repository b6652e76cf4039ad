// A new resolution for the form: the system moved it to a monitor of another
// PPI, or the monitor's resolution changed.
#include "forms/SkinProvider.h"
#include "framework/Form.h"
#include "framework/MessageParams.h"
#include "manager/SkinManager.h"
#include "messages/SkinCommand.h"

void TsSkinProvider::ResolutionChanged(TMessage& Message) {
  FCommonData->MarkCacheDirty();
  FFrame.Painter.RgnChanged = true;
  // The form, its controls and its frame take the resolution's skin data,
  // metrics and fonts, as a form started at it has them.
  const LPARAM ppi = HIWORD(Message.WParam);
  if (TsSkinManager* manager = SkinManager(); manager && AcceptablePPI(ppi) && ppi != Form->PixelsPerInch())
    manager->UpdateScale(Form, Form->PixelsPerInch(), static_cast<int32_t>(ppi));
  // The place the system suggests keeps the form under the mouse while it is
  // dragged across. Its size scales the whole window by the ratio of the
  // resolutions, the skinned frame too, which is not drawn in proportion: the
  // form keeps the size it has when started at the new resolution.
  if (const RECT* suggested = LParamPointer<const RECT>(Message); suggested && Form->HandleAllocated())
    SetWindowPos(Form->Handle(), nullptr, suggested->left, suggested->top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Message.Result = 0;
}
