#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/Control.h"
#include "framework/Font.h"
#include "forms/MenuShadow.h"
#include "framework/Menus.h"
#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/WorkBitmap.h"

class TsSkinManager;

// Item kinds by caption: "-" is a divider, "-text-" a caption item.
enum class TacMenuItemKind { Normal, Divider, Caption };
TacMenuItemKind MenuItemKind(const TMenuItem& Item);

// The manager's menu painter: measures and draws the items of the popup
// menus hooked into it with the skin's menu sections ("MAINMENU" behind
// everything, "MENUITEM" for the item under the pointer, "DIVIDER",
// "ICOLINE" for the icon column). Lengths are those of 96 pixels per inch,
// scaled to the resolution of the form that shows the menu.
class TsSkinableMenus : public TComponent {
 public:
  // Owned by the manager, and gone with it.
  explicit TsSkinableMenus(TsSkinManager& Manager);

  int32_t BevelWidth = 0;
  int32_t BorderWidth = 3;
  int32_t Margin = 2;
  int32_t Spacing = 8;
  // Of the captions in their items.
  TAlignment Alignment = TAlignment::taLeftJustify;
  // Of the caption items ("-text-"): the system's caption font until changed;
  // its height is for its PixelsPerInch, scaled to each menu's resolution.
  TFont CaptionFont;
  // Draws over a painted item (Rect is the whole item in Canvas) before a
  // disabled item is blended into the menu's background.
  std::function<void(const TMenuItem& Item, TCanvas& Canvas, const RECT& Rect, UINT State)> OnDrawItem;

  // Gives every item of the menu the painter's measuring and drawing, or
  // takes them away again (only its own: items keep handlers they had).
  // Hooking again gives the painter's items the new resolution.
  void HookPopupMenu(TPopupMenu& Menu, bool Active, int32_t PPI);
  // The item (compared by address, never followed) is measured and drawn by the painter.
  bool DrawsItem(const TMenuItem* Item) const { return FHooked.contains(Item); }
  void HookItem(TMenuItem& Item, bool Active, int32_t PPI);
  // The manager's SkinnedPopups changed: the menus hooked into the painter
  // are given back to the system, or skinned again.
  void SwitchPopups(bool On);
  void Notification(TComponent* Component, TOperation Operation) override;

  void Measure(const TMenuItem& Item, TCanvas& Canvas, int32_t PPI, int32_t& Width, int32_t& Height);
  void Draw(const TMenuItem& Item, TCanvas& Canvas, const RECT& Rect, UINT State, int32_t PPI);
  // The font items are measured and drawn with.
  void UseItemFont(const TMenuItem& Item, TCanvas& Canvas, int32_t PPI);
  // The glyph of an item: its Bitmap's size, else the image size of its
  // parent's SubMenuImages, else of the menu's Images, else 16 x 16 scaled.
  static TSize GlyphSize(const TMenuItem& Item, int32_t PPI);

  // The band down the left edge of a menu's own popup (not of its
  // sub-menus) while the manager's MenuSupport.UseExtraLine is set; its
  // OnGetMenuExtraLineData may rename its section, change its text or
  // leave it out.
  struct TacExtraLine {
    std::string Section = "EXTRALINE";
    std::string Caption = "Use OnGetExtraLineData event";
  };
  bool ExtraLineOf(const TMenuItem& Item, TacExtraLine& Line);
  // Its width at PPI.
  int32_t ExtraLineWidth(int32_t PPI);

  // The picture of a whole popup window, made on its first drawn item:
  // "MAINMENU" with its border and the icon column. Items are cut from it,
  // its border is the window's border.
  const TacWorkBitmap* PopupBackground(HWND Popup) const;
  // Gives the popup the region of its background without transparent
  // corner pixels and paints its non-client area from the background.
  void DrawWndBorder(HWND Popup, const TacWorkBitmap& MenuBmp);
  // Paints the popup's non-client area from its background again, if it has one.
  void PaintPopupNonClient(HWND Popup);
  // The system draws a popup's client into a memory context (the menu
  // window's adapter asks it to, to paint without flicker); between these,
  // items drawn into any context belong to that popup.
  void BeginPopupPaint(HWND Popup) { FPainting = Popup; }
  void EndPopupPaint() { FPainting = nullptr; }
  // Paints what the items of a popup drawn by the painter leave of its client
  // (the margins the system draws in its own colours) from the background.
  // False for a popup without such items: its menu is not the painter's.
  bool PaintPopupMargins(HWND Popup, HDC ClientDC);
  void ForgetPopup(HWND Popup) { FPopups.erase(Popup); }

 private:
  struct TacPopupInfo {
    std::unique_ptr<TacWorkBitmap> Background;
    POINT ClientOrigin{};  // the client's top-left corner in the window
    int32_t ColumnLeft = 0, ColumnRight = 0;  // the icon column, in the window
    int32_t LineRight = 0;  // where the extra line ends, in the window (0: none)
    std::vector<RECT> Items;
    int32_t MirrorEnd = 0;  // right to left, the picture is mirrored up to here
    std::vector<int32_t> LaterColumns;  // where the columns after the first start, in the window
    std::unique_ptr<TacMenuShadow> Shadow;  // with the manager's MenuSupport.SkinnedShadows
  };
  TacPopupInfo* PopupFor(HWND Popup, const TMenuItem& Item, const RECT& Rect, int32_t PPI);
  void PaintPopupBackground(TacPopupInfo& Info, const TMenuItem& Item, int32_t FirstItemLeft, int32_t PPI);
  std::optional<LOGFONTW> ExtraLineFontAt(int32_t PPI);
  void PaintExtraLine(TacWorkBitmap& Bitmap, const TacExtraLine& Line, const TRect& Rect, bool WithCaption,
                      int32_t PPI);
  void StartColumn(TacPopupInfo& Info, const TMenuItem& Item, int32_t Left, int32_t Width, int32_t PPI);
  void PaintLoneItemBackground(const TMenuItem& Item, TacWorkBitmap& Bitmap, TRect& Column, int32_t& LineRight,
                               int32_t PPI);
  int32_t UseItemLook(const TMenuItem& Item, TCanvas& Canvas, UINT State, int32_t PPI);
  void DrawCaption(const TMenuItem& Item, TCanvas& Canvas, const TRect& All, const TRect& Column, UINT State,
                   int32_t TextIndex, int32_t PPI);
  void PaintNonClient(HWND Popup, const TacWorkBitmap& MenuBmp);
  bool MenuSectionHasBorder();
  void DrawMark(const TMenuItem& Item, TacWorkBitmap& Bitmap, const TRect& Column, TColor Color, bool Enabled,
                int32_t PPI);

  void DrawGlyph(const TMenuItem& Item, TacWorkBitmap& Bitmap, const TRect& Column, int32_t PPI);
  void SetHooks(TPopupMenu& Menu, bool On, int32_t PPI);

  TsSkinManager& FManager;
  std::unordered_set<const TMenuItem*> FHooked;
  // The menus hooked while active, with the resolution they were hooked for.
  std::map<TPopupMenu*, int32_t> FMenus;
  std::map<HWND, TacPopupInfo> FPopups;
  HWND FPainting = nullptr;
};

// The painter of a manager, made on first use.
TsSkinableMenus& SkinableMenusOf(TsSkinManager& Manager);
