// Whether the desktop is composed, asked of the system once and remembered; tests and the native
// build put their own answer in.
#include "graphics/Composition.h"

#include <optional>

#include "graphics/SystemDefaults.h"

namespace {
TacCompositionQuery compositionQuery = nullptr;
std::optional<bool> knownComposition;
}  // namespace

bool CompositionEnabled() {
  if (!knownComposition) knownComposition = compositionQuery ? compositionQuery() : DefaultCompositionEnabled();
  return *knownComposition;
}

TacCompositionQuery SetCompositionQuery(TacCompositionQuery query) {
  TacCompositionQuery previous = compositionQuery;
  compositionQuery = query;
  knownComposition.reset();
  return previous;
}
