// The process-wide count that suspends painting and animation while the manager holds the visible
// forms locked for a change.
#include "manager/PaintSuspension.h"

namespace {

int& SuspendCount() {
  static int count = 0;
  return count;
}

}  // namespace

bool PaintingSuspended() { return SuspendCount() > 0; }

void SuspendPainting() { ++SuspendCount(); }

void ResumePainting() {
  if (SuspendCount() > 0) --SuspendCount();
}
