// The skinned label: its text in the colour of the skin section it stands on, found through its
// parents, written by its parent's paint with no cache of its own.
#include "controls/SkinnedLabel.h"

#include <algorithm>
#include <string_view>

#include "base/FlagScope.h"
#include "base/StrUtils.h"
#include "core/CommonData.h"
#include "core/KeyboardCues.h"
#include "core/ParentBackground.h"
#include "core/SkinText.h"
#include "framework/MessageParams.h"
#include "framework/WinControl.h"
#include "graphics/AlphaOps.h"
#include "graphics/DisabledLook.h"
#include "graphics/PixelFill.h"
#include "graphics/WorkBitmapDib.h"
#include "manager/PaintSuspension.h"
#include "manager/SkinManager.h"
#include "paint/SkinPaint.h"
#include "skin/SkinData.h"

namespace {

constexpr char kEllipsis[] = "...";

}  // namespace

// Registers the published properties with their setters; the third argument is nullptr here, where
// TsLabel's class info passes a function that creates a TsLabel.
const TClassInfo& TsCustomLabel::StaticClassInfo() {
  static const TClassInfo info("TsCustomLabel", &TCustomLabel::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Component<TsCustomLabel, TsSkinManager>("SkinManager", &TsCustomLabel::SetSkinManager);
    c.String<TsCustomLabel>("SkinSection", &TsCustomLabel::SetSkinSection);
    c.Boolean<TsCustomLabel>("TransparentForMouse", &TsCustomLabel::SetTransparentForMouse);
  });
  return info;
}

const TClassInfo& TsLabel::StaticClassInfo() {
  static const TClassInfo info("TsLabel", &TsCustomLabel::StaticClassInfo(),
                               [](TComponent* owner) -> TComponent* { return new TsLabel(owner); },
                               [](TClassInfo& c) { c.Boolean<TsLabel>("UseSkinColor", &TsLabel::SetUseSkinColor); });
  return info;
}

// Labels start transparent, so Paint fills no background of their own unless Transparent is
// cleared or a skin section is set.
TsCustomLabel::TsCustomLabel(TComponent* Owner) : TCustomLabel(Owner) {
  SetShowAccelChar(true);
  SetTransparent(true);
}

void TsCustomLabel::Loaded() {
  TCustomLabel::Loaded();
  // Asking the parent to set itself up would reset its own mode.
  if (Parent()) Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_INIT_TRANSPARENCY), TransparencyParam(ParentTranspMode(this), 0));
  // Once the properties are loaded, the manager in use sets the label's font name.
  if (TsSkinManager* manager = Manager()) manager->UpdateFontName(this);
}

// Resetting FSkinIndex to -1 makes SkinIndex look the section up again in the new manager.
void TsCustomLabel::SetSkinManager(TsSkinManager* Value) {
  if (Value == FSkinManager) return;
  FollowInstead(FSkinManager, Value);
  FSkinManager = Value;
  FSkinIndex = -1;
  Invalidate();
}

// Clearing the pointer when the manager goes makes Manager() fall back to the default manager.
void TsCustomLabel::Notification(TComponent* Component, TOperation Operation) {
  TCustomLabel::Notification(Component, Operation);
  if (Operation == TOperation::opRemove && Component == FSkinManager) {
    FSkinManager = nullptr;
    FSkinIndex = -1;
  }
}

TsSkinManager* TsCustomLabel::Manager() const { return FSkinManager ? FSkinManager : DefaultManager(); }

bool TsCustomLabel::ManagerActive() const {
  TsSkinManager* manager = Manager();
  return manager && manager->IsActive();
}

void TsCustomLabel::SetSkinSection(const std::string& Value) {
  if (Value == FSkinSection) return;
  FSkinSection = Value;
  FSkinIndex = -1;
  Invalidate();
}

// A cached index of -1 means it has not been looked up. A section the manager cannot resolve is
// asked for again on every call. Paint resets the cache after each paint.
int32_t TsCustomLabel::SkinIndex() {
  if (!ManagerActive() || FSkinSection.empty()) return -1;
  if (FSkinIndex < 0) FSkinIndex = Manager()->GetSkinIndex(FSkinSection);
  return FSkinIndex;
}

// Without an active manager, a disabled label uses clGrayText. With one, it blends the manager's
// global font colour toward its global colour by the disabled look's blend value.
TColor TsCustomLabel::TextColor() {
  TsSkinManager* manager = Manager();
  if (!ManagerActive()) return Enabled() ? Font().Color() : clGrayText;
  const TColor color = manager->GetGlobalFontColor();
  return Enabled() ? color : MixColors(color, manager->GetGlobalColor(), DisabledLookSettings().BlendValue);
}

void TsLabel::SetUseSkinColor(bool Value) {
  FUseSkinColor = Value;
  if (!ComponentState().Contains(TComponentStateItem::csLoading)) Invalidate();
}

// The query starts as the label's own rectangle (0, 0, Width, Height) and goes to
// AnswerTextSource, which shifts it into the parent's coordinates and asks the parent. An answer
// of 0 falls back to the parent's font colour. Otherwise the answering manager and section give
// the first state's font colour.
TColor TsLabel::TextColor() {
  TColor color = ColorToRGB(Font().Color());
  if (FUseSkinColor && ManagerActive()) {
    TsSkinManager* manager = Manager();
    TacTextSourceQuery query{.State = 0, .SkinIndex = SkinIndex(), .Right = Width(), .Bottom = Height(),
                             .Manager = manager};
    const LRESULT answer = PerformSkinCommand(*this, SK_GET_TEXT_SOURCE, SkinRecordParam<SK_GET_TEXT_SOURCE>(query));
    if (answer == 0) {
      color = ColorToRGB(Parent() ? Parent()->Font().Color() : Font().Color());
    } else {
      TsSkinManager* source = query.Manager ? query.Manager : manager;
      const TacSkinData& skin = source->CommonSkinData();
      const TsGeneralData* section = skin.Section(query.SkinIndex);
      color = section ? section->Props[0].FontColor.Color : source->GetGlobalFontColor();
    }
  }
  // A disabled label blends toward its parent's colour whether or not a skin is in use.
  if (!Enabled()) color = MixColors(color, ParentColorOf(Parent()), DisabledLookSettings().BlendValue);
  return color;
}

std::string TsCustomLabel::CutToHeight(const std::string& Text, int32_t MaxHeight, int32_t LineHeight,
                                       const std::function<int32_t(const std::string&)>& Measure) {
  // However small MaxHeight is, at least one line of text is kept.
  const int32_t limit = std::max(MaxHeight, LineHeight);
  std::string_view kept = Text;
  std::string shown = Text;
  // Each pass drops the last word of the kept text. For "aa bb cc", the cut at index 5 gives "aa
  // bb...", and the next pass gives "aa...". The kept text always ends where the last cut was, so
  // the ellipsis is never cut.
  while (Measure(shown) > limit) {
    const size_t cut = kept.find_last_of(" \t");
    // Nothing left to cut: the system's ellipsis has the last word.
    if (cut == std::string_view::npos || cut == 0) break;
    kept = kept.substr(0, cut);
    shown.clear();
    shown.append(kept);
    shown.append(kEllipsis, sizeof(kEllipsis) - 1);
  }
  return shown;
}

void TsCustomLabel::DoDrawText(RECT& Rect, UINT Flags) {
  std::string caption = Caption();
  // An empty caption, or a lone "&" that would become an underline marker, is measured as a single
  // space so it gets a line's height.
  const bool measureBlank = (Flags & DT_CALCRECT) && (caption.empty() || (ShowAccelChar() && caption == "&"));
  if (!ShowAccelChar()) {
    Flags |= DT_NOPREFIX;
  } else if (AccelCueHidden(this)) {
    caption = WithoutAccessKeys(caption);
    Flags |= DT_NOPREFIX;
  }
  std::string text = measureBlank ? std::string(1, ' ') : caption;
  if (TranspMode == tmAlpha && Transparent()) Flags |= acAlphaTextFlag;
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  // Cutting applies only when drawing (not measuring) word-wrapped text of fixed size that asks
  // for an end or word ellipsis, not a path ellipsis.
  if (EllipsisPosition() != TEllipsisPosition::epNone && !AutoSize() && WordWrap() &&
      EllipsisPosition() != TEllipsisPosition::epPathEllipsis && !(Flags & DT_CALCRECT)) {
    const int32_t dotsWidth = canvas.TextWidth(kEllipsis);
    const int32_t lineHeight = canvas.TextExtent("Wg").cy;
    // Each candidate is measured in a width narrowed by the ellipsis, without the alpha flag, so
    // the appended dots fit on the last line.
    text = CutToHeight(text, Height(), lineHeight, [&](const std::string& candidate) {
      RECT measured{Rect.left, Rect.top, Rect.right - dotsWidth, Rect.top};
      canvas.DrawText(candidate, measured, (Flags & ~acAlphaTextFlag) | DT_CALCRECT);
      return static_cast<int32_t>(measured.bottom - measured.top);
    });
  }
  canvas.Font().SetColor(TextColor());
  canvas.Brush.Style = TBrushStyle::bsClear;
  // The alpha flag routes the text through a drawing call that keeps the alpha channel of the
  // surface below.
  if (Flags & acAlphaTextFlag)
    DrawCanvasTextKeepingAlpha(canvas, text, {Rect.left, Rect.top, Rect.right, Rect.bottom}, Flags);
  else
    canvas.DrawText(text, Rect, Flags);
}

void TsCustomLabel::Paint() {
  if (ComponentState().Contains(TComponentStateItem::csDestroying)) return;
  HDC dc = Canvas().Handle();
  // The label's own skin section is painted over the background it inherits from its parent into a
  // work bitmap. GdiFlush completes the queued drawing before the copy to the canvas.
  const int32_t index = SkinIndex();
  if (index >= 0 && Parent()) {
    if (const std::optional<TacParentBG> background = BackgroundUnder(this)) {
      TacWorkBitmap image(Width(), Height());
      PaintSectionBackground(index, *background, 0, image.BoundsRect(), {0, 0}, image, Manager()->CommonSkinData(), -1,
                             -1, clFuchsia);
      GdiFlush();
      BitBlt(dc, 0, 0, Width(), Height(), WorkBitmapDC(image), 0, 0, SRCCOPY);
    }
  } else if (!Transparent()) {
    Canvas().Brush.Color = Color();
    Canvas().FillRect(ClientRect());
  }
  RECT rect = ClientRect();
  // A centred or bottom layout measures first and shifts the top. With a client height of 40 and a
  // measured bottom of 16, 24 is free: the centred layout moves the text down 12 and the bottom
  // layout 24.
  if (Layout() != TTextLayout::tlTop) {
    RECT measured = rect;
    DoDrawText(measured, DrawTextFlags() | DT_CALCRECT);
    const int32_t free = rect.bottom - measured.bottom;
    rect.top += Layout() == TTextLayout::tlCenter ? free / 2 : free;
  }
  DoDrawText(rect, DrawTextFlags());
  // The index is looked up again on the next paint, so a skin change between paints is picked up.
  FSkinIndex = -1;
}

void TsCustomLabel::Invalidate() {
  // While FQuietBounds is set, a bounds change invalidates nothing.
  if (!FQuietBounds) TCustomLabel::Invalidate();
}

void TsCustomLabel::TextShapeChanged(TMessage& Message) {
  // Process-wide: a label whose adjusting changes another's text leaves that one as it is.
  static bool handling = false;
  const TComponentState state = ComponentState();
  if (handling || !Parent() || state.Contains(TComponentStateItem::csLoading) ||
      state.Contains(TComponentStateItem::csDestroying))
    return;
  const TacFlagScope busy(handling);
  const TacFlagScope quiet(FQuietBounds, PaintingSuspended());
  AdjustBoundsFor(Message);
  if (!PaintingSuspended()) Invalidate();
}

void TsCustomLabel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_HITTEST:
      // A label that is transparent for the mouse answers 0 to the hit test. Mouse messages then
      // pass to what lies beneath.
      if (!FTransparentForMouse) break;
      Message.Result = 0;
      return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_BIDIMODECHANGED: return TextShapeChanged(Message);
    case SM_SKINCOMMAND:
      if (HandleSkinCommand(Message)) return;
      break;
    default: break;
  }
  // Messages not answered here, including unanswered skin commands, go to the framework's label.
  TCustomLabel::WndProc(Message);
}

// The label has no common data: it answers the few commands that concern
// it and passes the rest on to the framework.
bool TsCustomLabel::HandleSkinCommand(TMessage& Message) {
  // A label being destroyed acknowledges removal and refresh without acting on them.
  const bool destroying = ComponentState().Contains(TComponentStateItem::csDestroying);
  switch (SkinCommandOf(Message.WParam)) {
    case SK_SKIN_REMOVED: return destroying || SkinRemovedBy(SkinCommandManager(Message));
    case SK_REFRESH: return destroying || Refresh(SkinArgumentOf(Message.WParam));
    case SK_FONT_CHANGED: return FollowSkinFont();
    case SK_INIT_TRANSPARENCY: return AnswerWith(Message, InitTransparency(Message.LParam));
    case SK_GET_TEXT_SOURCE: return AnswerTextSource(Message);
    // The label reports itself active when a manager is active or when it is not opaque.
    case SK_IS_ACTIVE: return AnswerWith(Message, ManagerActive() || !ControlStyle.Contains(TControlStyleItem::csOpaque) ? 1 : 0);
    default: return false;
  }
}

// A manager that is going is forgotten; the label takes its parent's font back.
bool TsCustomLabel::SkinRemovedBy(const TsSkinManager* Manager) {
  // The label forgets its manager only when the command comes from that manager while it is being
  // destroyed. Any removal still restores the parent font.
  if (FSkinManager && Manager == FSkinManager && FSkinManager->ComponentState().Contains(TComponentStateItem::csDestroying))
    SetSkinManager(nullptr);
  if (FSavedParentFont) SetParentFont(true);
  FSkinIndex = -1;
  Invalidate();
  return true;
}

bool TsCustomLabel::Refresh(int Argument) {
  // An argument of 0 refreshes every label; any other value refreshes only a label whose cached
  // index matches it. A refresh also records whether the label follows its parent's font, for
  // SkinRemovedBy to restore it.
  if (Argument != 0 && Argument != FSkinIndex) return true;
  if (ParentFont()) FSavedParentFont = true;
  FSkinIndex = -1;
  Invalidate();
  return true;
}

bool TsCustomLabel::FollowSkinFont() {
  if (TsSkinManager* manager = Manager()) manager->UpdateFontName(this);
  return true;
}

// A see-through label that sizes itself measures again with the new mode.
LRESULT TsCustomLabel::InitTransparency(LPARAM Param) {
  // The answer carries the new mode and the pass-on part of the parameter back to the sender.
  TranspMode = TranspModeOf(Param);
  const LRESULT answer = TransparencyParam(TranspMode, TransparencyPassOnOf(Param));
  if (TranspMode == tmAlpha && Transparent() && AutoSize()) AdjustBounds();
  return answer;
}

// The label stands on its parent: the parent answers for the label's rectangle in its own coordinates.
bool TsCustomLabel::AnswerTextSource(TMessage& Message) {
  TacTextSourceQuery* query = SkinCommandRecord<SK_GET_TEXT_SOURCE>(Message);
  // Without a manager, a parent or a record, the command counts as handled and nothing is
  // answered.
  if (!ManagerActive() || !Parent() || !query) return true;
  query->Left += Left();
  query->Top += Top();
  query->Right += Left();
  query->Bottom += Top();
  return AnswerWith(Message, SendSkinQueryToControl<SK_GET_TEXT_SOURCE>(Parent(), *query));
}
