// The slot the form-skinning library connects itself to, so that the manager can attach providers
// to forms and adapters to system dialogs without depending on that library.
#include "manager/FormAttachment.h"

namespace {
TacFormAttachment*& AttachmentSlot() {
  static TacFormAttachment* attachment = nullptr;
  return attachment;
}
}  // namespace

void SetFormAttachment(TacFormAttachment* Attachment) { AttachmentSlot() = Attachment; }
TacFormAttachment* FormAttachment() { return AttachmentSlot(); }
