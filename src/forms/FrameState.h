#pragma once
#include <cstdint>

#include "core/CommonData.h"
#include "forms/ProviderParts.h"
#include "framework/Control.h"

class TCustomForm;
class TsSkinManager;

enum TsGripMode { gmNone, gmRightBottom };

// What the parts of a form's frame share: the form, its common data (the
// frame bitmap and its dirty flag), the published settings the frame
// follows, the skin sections it is drawn from and whether the form is
// active. The provider owns it and keeps it current; the parts read it.
struct TacFrameState {
  TCustomForm* Form = nullptr;
  TsCommonData* Data = nullptr;

  bool AllowExtBorders = true;
  bool DrawNonClientArea = true;
  bool ShowAppIcon = true;
  bool DrawClientArea = true;
  bool UWPMode = false;
  bool MakeSkinMenu = false;
  TAlignment CaptionAlignment = TAlignment::taLeftJustify;
  TsGripMode GripMode = gmNone;
  // A disabled form keeps this much of itself under its blend colour (255: all).
  uint8_t DisabledBlendValue = 255;
  TColor DisabledBlendColor = 0;
  TacAddedTitle AddedTitle;
  TacFormHeader FormHeader;
  TsTitleIcon TitleIcon;
  TsTitleButtons TitleButtons;
  // The provider's extra submenu of the window menu.
  const TacSysSubMenu* SysSubMenu = nullptr;

  int32_t TitleSkinIndex = -1, CaptionSkinIndex = -1, HeaderIndex = -1;
  int32_t FormActive = 1;
  // The whole window's alpha (SK_SET_ALPHA): the frame and shadow fade with the client.
  uint8_t FormAlpha = 255;

  TsSkinManager* SkinManager() const { return Data ? Data->GetSkinManager() : nullptr; }
  // The provider paints the frame, not the system.
  bool NonClientPainted() const;
  bool HandleAllocated() const;
  // Asks the form to paint its frame now.
  void RedrawFrame() const;
};
