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
