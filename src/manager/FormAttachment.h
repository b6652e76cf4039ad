#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

class TPopupMenu;
class TsSkinManager;

// What gives forms their skin providers and system dialogs their adapters.
// The form-skinning library connects itself; until it does, the manager
// skins no form automatically.
class TacFormAttachment {
 public:
  virtual ~TacFormAttachment() = default;
  // The thread hook that watches activation and creation, installed for the
  // default manager at the end of its skin broadcast (the manager's own form
  // is attached at once then when it has a window) and removed before its
  // skin goes.
  virtual void InstallHook(TsSkinManager& Manager) = 0;
  virtual void UnInstallHook(TsSkinManager& Manager) = 0;
  // The windows adapted from outside (system dialogs, popup-menu windows):
  // they hold skin data as forms do and hear the manager's announcements.
  virtual std::vector<HWND> AdaptedWindows() const = 0;
  // The manager's SkinnedPopups changed: its menus and the open menu windows
  // are skinned, or given back to the system.
  virtual void PopupsSwitched(TsSkinManager& Manager, bool On) = 0;
  // A control's popup menu is about to show on a form at PPI: the manager's
  // menu painter draws it, as it draws the forms' own menus.
  virtual void HookPopupMenu(TsSkinManager& Manager, TPopupMenu& Menu, int32_t PPI) = 0;
};

// Null disconnects. The object is not owned.
void SetFormAttachment(TacFormAttachment* Attachment);
TacFormAttachment* FormAttachment();

// What the manager's OnSysDlgInit is told about a system dialog before it is skinned.
struct TacSysDlgData {
  HWND WindowHandle = nullptr;
};
