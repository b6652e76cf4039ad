// The common data's answers about what lies under a child: its image or
// colour for SK_GET_BG, and the colour for SK_GET_BG_COLOR.
#include <algorithm>

#include "base/WinHandles.h"
#include "core/CommonData.h"
#include "core/ParentBackground.h"
#include "framework/WinControl.h"
#include "graphics/PixelFill.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/SkinManager.h"
#include "skin/SkinData.h"

namespace {

// With DrawNow the asker wants R of DrawDC painted from the cache at Offset.
void CopyCacheRect(const TacWorkBitmap& Cache, const TacBGQuery& Query) {
  if (!Query.DrawDC) return;
  GdiFlush();
  BitBlt(Query.DrawDC, Query.R.Left, Query.R.Top, Query.R.Width(), Query.R.Height(), WorkBitmapDC(Cache),
         Query.R.Left + Query.Offset.X, Query.R.Top + Query.Offset.Y, SRCCOPY);
}

void FillQueryRect(const TacBGQuery& Query) {
  if (!Query.DrawDC) return;
  const TacScopedBrush brush(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Query.Color))));
  const RECT rect{Query.R.Left, Query.R.Top, Query.R.Right, Query.R.Bottom};
  FillRect(Query.DrawDC, &rect, brush.Get());
}

void AnswerWithColor(TacBGQuery& Query, TColor Color) {
  Query.Kind = bgkColor;
  Query.Color = Color;
  if (Query.DrawNow) FillQueryRect(Query);
}

}  // namespace

bool TsCommonData::CacheReady() const {
  if (!FCacheBmp || FCacheBmp->Empty() || BGChanged()) return false;
  // A provider's image is of its form's frame and client, not of the form's bounds.
  if (!FOwnerControl || FKind == ckProvider) return true;
  return FCacheBmp->Width() == FOwnerControl->Width() && FCacheBmp->Height() == FOwnerControl->Height();
}

bool TsCommonData::PrepareCacheNow() {
  if (FOwnerControl) SendSkinCommandToControl(FOwnerControl, SK_PREPARE_CACHE);
  return FCacheBmp && !FCacheBmp->Empty();
}

TacWorkBitmap* TsCommonData::ShownImage() {
  TacWorkBitmap* cache = FCacheBmp.get();
  const TacThreadedTimer* fade = FAnimTimer.get();
  if (!cache || !fade || !fade->Enabled() || fade->State == -1 || !fade->BmpOut) return cache;
  // A frame of another size is left from before a resize: the cache is newer.
  TacWorkBitmap& frame = *fade->BmpOut;
  return frame.Width() == cache->Width() && frame.Height() == cache->Height() ? &frame : cache;
}

// A child that paints during a fade lies over the frame on screen, not over
// the image the fade is heading for.
void TsCommonData::AnswerWithCache(TacBGQuery& Query) {
  Query.Kind = bgkImage;
  TacWorkBitmap* shown = ShownImage();
  if (Query.DrawNow) {
    CopyCacheRect(*shown, Query);
    return;
  }
  Query.Bmp = shown;
  Query.Offset = {0, 0};
}

// Passes the query to the control under this one, which is transparent here.
void TsCommonData::PassBGQueryOn(TacBGQuery& Query) {
  const bool drawNow = Query.DrawNow;
  if (FOwnerControl && FOwnerControl->Parent()) {
    const TPoint position{FOwnerControl->Left(), FOwnerControl->Top()};
    // Drawing at once, the parent copies at the offset: it must hold this control's position already.
    if (drawNow) Query.Offset = {Query.Offset.X + position.X, Query.Offset.Y + position.Y};
    GetParentBG(Query, FOwnerControl->Parent(), drawNow);
    if (drawNow) return;
    Query.Offset = {Query.Offset.X + position.X, Query.Offset.Y + position.Y};
    if (Query.Bmp) {
      Query.FrameWidths.Left -= position.X;
      Query.FrameWidths.Top -= position.Y;
    }
    return;
  }
  if (FSWHandle && GetParent(FSWHandle)) {
    const HWND parent = GetParent(FSWHandle);
    RECT bounds{};
    GetWindowRect(FSWHandle, &bounds);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
    if (drawNow) Query.Offset = {Query.Offset.X + bounds.left, Query.Offset.Y + bounds.top};
    GetParentBGOfWindow(Query, parent, drawNow, this);
    if (!drawNow) Query.Offset = {Query.Offset.X + bounds.left, Query.Offset.Y + bounds.top};
    return;
  }
  const TsSkinManager* manager = GetSkinManager();
  AnswerWithColor(Query, manager ? manager->GetGlobalColor() : ColorToRGB(clBtnFace));
}

void TsCommonData::GetBGInfo(TacBGQuery& Query, int32_t State) {
  if (Query.DrawNow) {
    if (BGChanged() && FOwnerControl) PrepareCacheNow();
    if (CacheReady()) return AnswerWithCache(Query);
  }
  const TsGeneralData* section = Skinned() && !FCustomColor ? Section() : nullptr;
  if (!section) {
    Query.Bmp = nullptr;
    return AnswerWithColor(Query, FOwnerControl ? ColorToRGB(FOwnerControl->Color()) : ColorToRGB(clBtnFace));
  }
  const TsGenState& props = section->Props[static_cast<size_t>(PropsState(*section, State))];
  if (props.Transparency == 100) return AnswerSeeThrough(Query);
  if (props.Transparency > 0) return AnswerTranslucent(Query, State);
  if (HasPlainBackground(*section, props)) return AnswerPlain(Query, *section, State);
  TsSkinManager* manager = GetSkinManager();
  Query.Color = manager ? manager->GetGlobalColor() : ColorToRGB(clBtnFace);
  if (!CacheReady()) {
    MarkCacheDirty();
    ClearCache();
    PrepareCacheNow();
    if (!FCacheBmp || FCacheBmp->Empty()) {
      Query.Kind = bgkNotReady;
      return;
    }
  }
  AnswerWithCache(Query);
}

// Fully transparent here: the control's own image holds what lies under it,
// or the query goes on to the control under this one.
void TsCommonData::AnswerSeeThrough(TacBGQuery& Query) {
  if (!FCacheBmp) return PassBGQueryOn(Query);
  if (BGChanged()) PrepareCacheNow();
  if (BGChanged() || !FCacheBmp || FCacheBmp->Empty()) {
    Query.Bmp = nullptr;
    Query.Offset = {0, 0};
    return AnswerWithColor(Query, GetBGColor(0));
  }
  AnswerWithCache(Query);
}

void TsCommonData::AnswerTranslucent(TacBGQuery& Query, int32_t State) {
  // Without a cache the nearest plain answer is the mixed colour, not a key colour.
  if (!FCacheBmp) return AnswerWithColor(Query, GetBGColor(State));
  if (BGChanged() || FCacheBmp->Empty()) PrepareCacheNow();
  if (!FCacheBmp || FCacheBmp->Empty()) {
    FUpdating = true;
    Query.Kind = bgkNotReady;
    return;
  }
  AnswerWithCache(Query);
}

// No gradient, image, corner or outer effect: the background is one colour.
bool TsCommonData::HasPlainBackground(const TsGeneralData& Section, const TsGenState& Props) const {
  TsSkinManager* manager = GetSkinManager();
  const bool outerAllowed = manager && manager->Effects().AllowOuterEffects();
  return Props.GradientPercent == 0 && Props.ImagePercent == 0 && Section.ImgTL < 0 && Section.ImgTR < 0 &&
         Section.ImgBL < 0 && Section.ImgBR < 0 && !outerAllowed;
}

// A plain colour inside a border that is not stretched: the child also gets
// the cache with the border's widths, to draw the border's parts it covers.
void TsCommonData::AnswerPlain(TacBGQuery& Query, const TsGeneralData& Section, int32_t State) {
  Query.Bmp = nullptr;
  const TsMaskData* border = GetCommonSkinData()->Mask(Section.BorderIndex);
  if (border && !(border->DrawMode & dmStretch) && FCacheBmp) {
    if (BGChanged() || FCacheBmp->Empty()) PrepareCacheNow();
    if (FCacheBmp && !FCacheBmp->Empty()) {
      Query.FrameWidths = {border->WL, border->WT, border->WR, border->WB};
      Query.Bmp = FCacheBmp.get();
      Query.Offset = {0, 0};
    }
  }
  AnswerWithColor(Query, GetBGColor(State));
}

TColor TsCommonData::GetBGColor(int32_t State) {
  if (!Skinned()) return FOwnerControl ? ColorToRGB(FOwnerControl->Color()) : ColorToRGB(clBtnFace);
  const TsGeneralData& section = *Section();
  const size_t k = State > 0 && section.States > 1 ? 1 : 0;
  const TColor own = ColorToRGB(section.Props[k].Color);
  const int32_t transparency = section.Props[k].Transparency;
  if (transparency <= 0) return FCustomColor && FOwnerControl ? ColorToRGB(FOwnerControl->Color()) : own;
  TColor parent = own;
  if (FOwnerControl && FOwnerControl->Parent())
    parent = ParentColorOf(FOwnerControl->Parent());
  else if (FSWHandle && GetParent(FSWHandle))
    parent = static_cast<TColor>(SendSkinCommand(GetParent(FSWHandle), SK_GET_BG_COLOR));
  else if (transparency < 100)
    parent = ColorToRGB(clBtnFace);
  if (transparency >= 100) return parent;
  return MixColors(parent, own, transparency * 255 / 100);
}

TColor TsCommonData::BackgroundColorAnswer() {
  if (!Skinned()) return ColorToRGB(FOwnerControl->Color());
  const TsGenState& normal = Section()->Props[0];
  const TColor own = ColorToRGB(normal.Color);
  if (normal.Transparency <= 0) return own;
  TWinControl* parent = FOwnerControl->Parent();
  TColor under = ColorToRGB(FOwnerControl->Color());
  if (parent) {
    const bool skinAware = parent->HandleAllocated() && IsSkinAwareWindow(parent->Handle());
    under = normal.Transparency >= 100 && !skinAware ? ColorToRGB(parent->Color()) : ParentColorOf(parent);
  }
  if (normal.Transparency >= 100) return under;
  return MixColors(under, own, normal.Transparency * 255 / 100);
}
