#pragma once
#include <string>

#include "base/ErrorBox.h"

// Takes the engine's error boxes as text while it lives, instead of showing them.
class TacErrorRecorder {
 public:
  TacErrorRecorder();
  ~TacErrorRecorder();
  TacErrorRecorder(const TacErrorRecorder&) = delete;
  TacErrorRecorder& operator=(const TacErrorRecorder&) = delete;

  // The texts recorded since the last call, one a line; empty when none.
  std::string Take();

 private:
  std::string FTexts;
  TacErrorBoxProc FPrevious;
};
