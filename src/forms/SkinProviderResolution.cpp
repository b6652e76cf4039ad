// A new resolution for the form: the system moved it to a monitor of another
// PPI, or the monitor's resolution changed.
#include <vector>

#include "forms/SkinProvider.h"
#include "framework/Form.h"
#include "framework/Menus.h"
#include "framework/MessageParams.h"
#include "framework/SystemMetrics.h"
#include "manager/SkinManager.h"
#include "messages/SkinCommand.h"

namespace {

BOOL CALLBACK CollectChild(HWND Child, LPARAM Children) {
  reinterpret_cast<std::vector<HWND>*>(Children)->push_back(Child);
  return TRUE;
}

// Every window below Window, each before its own children.
std::vector<HWND> ChildTree(HWND Window) {
  std::vector<HWND> children;
  EnumChildWindows(Window, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

}  // namespace

void TsSkinProvider::ResolutionChanged(TMessage& Message) {
  // An open menu was measured at the old resolution: it closes, as when its
  // window moves, and opened again it measures at the new one.
  if (TPopupMenu::ShownMenu()) EndMenu();
  const LPARAM ppi = HIWORD(Message.WParam);
  Message.Result = 0;
  // Minimised, the window's size is its icon's: what the system told the
  // children is told again on restoring.
  if (Form->HandleAllocated() && IsIconic(Form->Handle())) {
    if (AcceptablePPI(ppi)) FMinimisedPPI = static_cast<int32_t>(ppi);
    TakeResolutionToldToChildren(Form->Handle());
    return;
  }
  // Where the system has not told the children, as Windows does for a
  // per-monitor aware window, the form does: from the bottom of the tree up
  // before it rescales, from the top down after.
  const HWND window = Form->HandleAllocated() ? Form->Handle() : nullptr;
  const bool toldBySystem = TakeResolutionToldToChildren(window);
  std::vector<HWND> children;
  if (window && !toldBySystem) {
    children = ChildTree(window);
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      if (IsWindow(*child)) SendMessageW(*child, WM_DPICHANGED_BEFOREPARENT_, 0, 0);
    TakeResolutionToldToChildren(window);
  }
  FCommonData->MarkCacheDirty();
  FFrame.Painter.RgnChanged = true;
  // The form, its controls and its frame take the resolution's skin data,
  // metrics and fonts, as a form started at it has them.
  if (TsSkinManager* manager = SkinManager(); manager && AcceptablePPI(ppi) && ppi != Form->PixelsPerInch())
    manager->UpdateScale(Form, Form->PixelsPerInch(), static_cast<int32_t>(ppi));
  // The place the system suggests keeps the form under the mouse while it is
  // dragged across. Its size scales the whole window by the ratio of the
  // resolutions, the skinned frame too, which is not drawn in proportion: the
  // form keeps the size it has when started at the new resolution.
  if (const RECT* suggested = LParamPointer<const RECT>(Message); suggested && Form->HandleAllocated())
    SetWindowPos(Form->Handle(), nullptr, suggested->left, suggested->top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (const HWND child : children)
    if (IsWindow(child)) SendMessageW(child, WM_DPICHANGED_AFTERPARENT_, 0, 0);
}

void TsSkinProvider::TakeMinimisedResolution() {
  if (!FMinimisedPPI || !Form->HandleAllocated() || IsIconic(Form->Handle())) return;
  TMessage change{WM_DPICHANGED, MAKEWPARAM(FMinimisedPPI, FMinimisedPPI), 0, 0};
  FMinimisedPPI = 0;
  ResolutionChanged(change);
}
