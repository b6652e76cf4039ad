#pragma once
#include <windows.h>

// While one lives, windows made on this thread get the version 6 common
// controls: the split button, the command link and the link control exist
// only there, and the programs that show the standard controls dialog do not
// all ask for them in a manifest of their own. The first scope also registers
// every common control class and loads the rich edit control's library.
class TacCommonControlsScope {
 public:
  TacCommonControlsScope();
  ~TacCommonControlsScope();
  TacCommonControlsScope(const TacCommonControlsScope&) = delete;
  TacCommonControlsScope& operator=(const TacCommonControlsScope&) = delete;

  // The module that holds the dialog's resources.
  static HINSTANCE ResourceModule();

 private:
  ULONG_PTR FCookie = 0;
  bool FActivated = false;
};
