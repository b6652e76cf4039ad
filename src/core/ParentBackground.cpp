// What lies under a control, asked of its parent with SK_GET_BG (its image, its colour, or the
// parent painting itself), and cached images copied to the screen round children that draw themselves.
#include "core/ParentBackground.h"

#include "base/WinHandles.h"
#include "core/CommonData.h"
#include "framework/WinControl.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/SkinManager.h"
#include "messages/SkinCommand.h"

namespace {

// The answer fields are cleared, so a parent that ignores the query leaves Kind at bgkNone. R,
// Offset and DrawDC stay as the asker set them.
void ResetAnswer(TacBGQuery& Query, bool DrawNow) {
  Query.Bmp = nullptr;
  Query.Kind = bgkNone;
  Query.FrameWidths = {};
  Query.DrawNow = DrawNow;
}

}  // namespace

// An answered query (Kind not bgkNone) is returned as it stands. Otherwise, with DrawNow, the
// parent paints itself into DrawDC and Kind stays bgkNone. Without DrawNow, the parent's colour is
// the answer.
void GetParentBG(TacBGQuery& Query, TControl* Parent, bool DrawNow) {
  ResetAnswer(Query, DrawNow);
  if (!Parent) return;
  SendSkinQueryToControl<SK_GET_BG>(Parent, Query);
  if (Query.Kind != bgkNone) return;
  if (DrawNow) {
    if (!Query.DrawDC) return;
    // The saved state puts back DrawDC's origin and clip once the parent has painted.
    const TacSavedDC saved(Query.DrawDC);
    // The viewport moves back by Offset, so the parent paints in its own coordinates, and the clip
    // keeps its painting to R shifted by Offset.
    OffsetViewportOrgEx(Query.DrawDC, -Query.Offset.X, -Query.Offset.Y, nullptr);
    IntersectClipRect(Query.DrawDC, Query.R.Left + Query.Offset.X, Query.R.Top + Query.Offset.Y,
                      Query.R.Right + Query.Offset.X, Query.R.Bottom + Query.Offset.Y);
    Parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(Query.DrawDC), 0);
    Parent->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Query.DrawDC), 0);
    return;
  }
  Query.Kind = bgkColor;
  Query.Color = ParentColorOf(Parent);
}

// The window is asked the same way. When it does not answer, the colour comes from Asker's
// manager, or the default one when there is no Asker.
void GetParentBGOfWindow(TacBGQuery& Query, HWND Parent, bool DrawNow, const TsCommonData* Asker) {
  ResetAnswer(Query, DrawNow);
  if (!Parent) return;
  SendSkinQuery<SK_GET_BG>(Parent, Query);
  if (Query.Kind != bgkNone) return;
  if (DrawNow && Query.DrawDC) {
    const TacSavedDC saved(Query.DrawDC);
    OffsetViewportOrgEx(Query.DrawDC, -Query.Offset.X, -Query.Offset.Y, nullptr);
    SendMessageW(Parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(Query.DrawDC), 0);
    SendMessageW(Parent, WM_PAINT, reinterpret_cast<WPARAM>(Query.DrawDC), 0);
    return;
  }
  // The colour is the active manager's global colour, then the colour of the control found for the
  // window, and then the button face.
  const TsSkinManager* manager = Asker ? Asker->GetSkinManager() : DefaultManager();
  if (manager && manager->IsActive())
    Query.Color = manager->GetGlobalColor();
  else if (TWinControl* control = TWinControl::FindControl(Parent))
    Query.Color = ColorToRGB(control->Color());
  else
    Query.Color = ColorToRGB(clBtnFace);
  Query.Kind = bgkColor;
}

// An image answer becomes a parent background through ParentBGFromBitmap at the query's offset.
// Any other kind passes on the bitmap, offset, frame widths and the colour as RGB.
TacParentBG ParentBGOf(const TacBGQuery& Query) {
  if (Query.Kind == bgkImage) return ParentBGFromBitmap(Query.Bmp, Query.Offset.X, Query.Offset.Y);
  return {Query.Bmp, Query.Offset, ColorToRGB(Query.Color), Query.FrameWidths, false};
}

// A null control yields an empty background rather than nullopt, so only bgkNotReady means the
// caller should wait.
std::optional<TacParentBG> BackgroundUnder(TControl* Control) {
  if (!Control) return TacParentBG{};
  TacBGQuery query;
  GetParentBG(query, Control->Parent(), false);
  if (query.Kind == bgkNotReady) return std::nullopt;
  // The answered offset places the parent in the image; adding the control's position places the
  // control there. An offset of (5,5) and a control at (10,20) give (15,25).
  if (query.Bmp) query.Offset = {query.Offset.X + Control->Left(), query.Offset.Y + Control->Top()};
  return ParentBGOf(query);
}

// A skinned parent answers black as 0, which would read as "not answered".
TColor ParentColorOf(TControl* Parent) {
  if (!Parent) return ColorToRGB(clBtnFace);
  const LRESULT answer = SendSkinCommandToControl(Parent, SK_GET_BG_COLOR);
  // Any non-zero answer is already the colour.
  if (answer != 0) return static_cast<TColor>(answer);
  const TsCommonData* data = CommonDataOf(Parent);
  // A parent with common data bound to a control is skinned, so its 0 answer means black. Any
  // other parent gives its own Color as RGB.
  return data && data->OwnerControl() ? clBlack : ColorToRGB(Parent->Color());
}

void CopyCacheExcludingChildren(TControl* Owner, TsCommonData& Data, const TRect& Source, TPoint Offset, HDC DC,
                                const TRect& Target) {
  // Without a cache, nothing is copied.
  if (Data.CacheBmp()) CopyImageExcludingChildren(Owner, Data, *Data.CacheBmp(), Source, Offset, DC, Target);
}

void CopyImageExcludingChildren(TControl* Owner, TsCommonData& Data, const TacWorkBitmap& Image, const TRect& Source,
                                TPoint Offset, HDC DC, const TRect& Target) {
  // An empty image or a missing DC does nothing. The saved state undoes the clip changes below
  // after the copy.
  if (Image.Empty() || !DC) return;
  const TacSavedDC saved(DC);
  IntersectClipRect(DC, Target.Left, Target.Top, Target.Right, Target.Bottom);
  TsSkinManager* manager = Data.GetSkinManager();
  // With the manager's StdImgTransparency set, graphic children are not excluded, so the image is
  // copied over them too.
  const bool skipGraphic = manager && manager->Options().StdImgTransparency;
  if (auto* windowed = dynamic_cast<TWinControl*>(Owner))
    for (size_t i = 0; i < windowed->ControlCount(); ++i) {
      TControl* child = windowed->Controls(i);
      const bool graphic = !dynamic_cast<TWinControl*>(child);
      if ((graphic && skipGraphic) || !child->Visible()) continue;
      const RECT bounds = child->BoundsRect();
      // Child bounds are in the owner's coordinates; Offset moves them into DC's. Children outside
      // Target are skipped.
      const RECT shifted{bounds.left + Offset.X, bounds.top + Offset.Y, bounds.right + Offset.X,
                         bounds.bottom + Offset.Y};
      RECT overlap{};
      const RECT target{Target.Left, Target.Top, Target.Right, Target.Bottom};
      if (!IntersectRect(&overlap, &shifted, &target)) continue;
      // A child that draws itself is cut out of the clip so the copy leaves its pixels. That
      // covers opaque and graphic children, and those answering SK_IS_ACTIVE with 1.
      const bool drawsItself = child->ControlStyle.Contains(TControlStyleItem::csOpaque) || graphic ||
                               SendSkinCommandToControl(child, SK_IS_ACTIVE) == 1;
      if (drawsItself) ExcludeClipRect(DC, shifted.left, shifted.top, shifted.right, shifted.bottom);
    }
  // Pending GDI drawing into the image is flushed before it is read.
  GdiFlush();
  BitBlt(DC, Target.Left, Target.Top, Target.Width(), Target.Height(), WorkBitmapDC(Image), Source.Left, Source.Top,
         SRCCOPY);
}
