/*
 * Installs an error-box handler that collects texts for the recorder's lifetime and restores the
 * previous handler on destruction.
 */
#include "ErrorRecorder.h"

#include <utility>

TacErrorRecorder::TacErrorRecorder()
    : FPrevious(SetErrorBoxProc([this](const std::string& text, TacBoxKind) {
        FTexts += (FTexts.empty() ? "" : "\n") + text;
      })) {}

TacErrorRecorder::~TacErrorRecorder() { SetErrorBoxProc(FPrevious); }

std::string TacErrorRecorder::Take() { return std::exchange(FTexts, {}); }
