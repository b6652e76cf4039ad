#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ErrorRecorder.h"
#include "SkinWatcher.h"

class TForm1;
class TGalleryForm;
class TCustomForm;
class TsSkinManager;

// The interactive viewer: the main window's definition and the gallery
// window side by side, with a window of its own whose menu switches skin,
// resolution (the run-time change), hue, saturation, brightness, and the main
// window active or inactive, and opens the standard controls dialog. It
// watches the skin's folder and loads a saved change again. Its status line shows the state, or the error text of a
// change or a save that failed; the forms keep the last good skin.
class TacSkinViewer {
 public:
  TacSkinViewer(std::vector<std::string> Skins, int32_t PPI);
  ~TacSkinViewer();
  TacSkinViewer(const TacSkinViewer&) = delete;
  TacSkinViewer& operator=(const TacSkinViewer&) = delete;

  HWND Handle() const { return FWindow; }
  // Menu commands; each updates the status line.
  void SelectSkin(size_t Index);
  void SetResolution(int32_t PPI);
  void SetHue(int32_t Value);
  void SetSaturation(int32_t Value);
  void SetBrightness(int32_t Value);
  void SetMainActive(bool Active);
  // Opens the standard controls dialog, or brings the open one forward.
  void ShowStandardControls();
  // Loads the shown skin again from its files, when they load.
  void ReloadSkin();
  const std::string& Status() const { return FStatus; }
  TForm1& MainForm() const { return *FMain; }

 private:
  static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L);
  void Command(UINT Id);
  HMENU BuildMenu() const;
  void CheckMenu();
  // Runs Change on both managers; answers the errors it met, empty when none.
  template <class Change>
  std::string ForEachManager(Change change);
  // Failure, else what is wrong with the shown skin's files, else the state.
  void ShowStatus(const std::string& Failure);
  void PlaceForms();

  std::vector<std::string> FSkins;
  size_t FSkin = 0;
  int32_t FPPI, FHue = 0, FSaturation = 0, FBrightness = 0;
  bool FMainActive = true;
  std::string FStatus;
  std::string FSkinProblem;  // until the skin's files load cleanly again
  TacErrorRecorder FErrors;
  std::unique_ptr<TForm1> FMain;
  std::unique_ptr<TGalleryForm> FGallery;
  std::unique_ptr<TacSkinWatcher> FWatcher;
  HWND FWindow = nullptr, FStatusLine = nullptr;
  HWND FStandardControls = nullptr;  // owned by FWindow, which destroys it
};
