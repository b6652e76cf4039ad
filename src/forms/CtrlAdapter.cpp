// Skins what on a form does not skin itself: plain labels take the text colour of their skinned
// parent, and controls of the foreign-class lists are collected for their adapters.
#include "forms/CtrlAdapter.h"

#include <algorithm>

#include "adapters/StdAdapter.h"
#include "adapters/StdAdapters.h"
#include "core/CommonData.h"
#include "framework/Form.h"
#include "framework/Label.h"
#include "framework/WinControl.h"
#include "manager/SkinManager.h"

namespace {

// Components and controls whose Tag carries this flag are never adapted.
constexpr int32_t kNoAdaptTag = 0x100;

// A skinned label has its own colours; only a plain one is recoloured. The
// skinned controls live beside this library, so their class is known by name.
bool IsPlainLabel(const TComponent* Item) {
  if (!dynamic_cast<const TCustomLabel*>(Item)) return false;
  // Walks from the item's own class up through every ancestor, so a class derived from the skinned
  // label is rejected too, not only the skinned label class itself.
  for (const TClassInfo* info = &Item->ClassInfo(); info; info = info->Parent())
    if (info->Name() == "TsCustomLabel") return false;
  return true;
}

}  // namespace

TacCtrlAdapter::~TacCtrlAdapter() = default;

void TacCtrlAdapter::AdaptControls(TWinControl* From) {
  TsSkinManager* manager = Manager();
  // Nothing is scanned unless the manager's rules include third-party skinning; FScanning makes a
  // nested call return at once while a scan is running.
  if (!From || FScanning || !manager || !manager->SkinningRules().Contains(TacSkinningRule::srThirdParty)) return;
  FScanning = true;
  // A component can be both owned and a child control and so be offered twice; Offer then ignores
  // the repeat through FItems or the saved label list.
  for (size_t i = 0; i < From->ComponentCount(); ++i) Offer(From->Components(i));
  for (size_t i = 0; i < From->ControlCount(); ++i) {
    TControl* child = From->Controls(i);
    Offer(child);
    if (auto* windowed = dynamic_cast<TWinControl*>(child); windowed && windowed->HandleAllocated() && windowed->Parent()) {
      // The guard is lowered around the recursive call so the nested scan can run, and raised
      // again so Offers made from this level stay guarded.
      FScanning = false;
      AdaptControls(windowed);
      FScanning = true;
    }
  }
  FScanning = false;
}

void TacCtrlAdapter::AddNewItem(TComponent* Item) {
  TsSkinManager* manager = Manager();
  if (!Item || !manager || !manager->SkinningRules().Contains(TacSkinningRule::srThirdParty)) return;
  Offer(Item);
}

bool TacCtrlAdapter::IsCandidate(TComponent* Item, size_t& ListIndex) const {
  // Checks run cheapest first: the no-adapt tag and destruction state rule an item out before any
  // class test or handle check.
  if (Item->Tag() & kNoAdaptTag) return false;
  if (Item->ComponentState().Contains(TComponentStateItem::csDestroying)) return false;
  auto* control = dynamic_cast<TControl*>(Item);
  if (!control) return false;
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed) return IsPlainLabel(Item);
  if (!windowed->HandleAllocated() || IsSkinAwareWindow(windowed->Handle())) return false;
  // A form inside the form is skinned as a form; a top-level one is the hook's.
  if (dynamic_cast<TCustomForm*>(windowed)) return windowed->Parent() != nullptr;
  // The first list that holds the class name wins; ListIndex is written only on this path, so
  // labels and embedded forms keep the caller's 0.
  for (size_t i = 0; i < acThirdListCount; ++i)
    if (FLink.ThirdLists && (*FLink.ThirdLists)[i].IndexOf(Item->ClassName()) >= 0) {
      ListIndex = i;
      return true;
    }
  return false;
}

void TacCtrlAdapter::Offer(TComponent* Item) {
  size_t list = 0;
  if (!IsCandidate(Item, list)) return;
  std::string section;
  bool canBeAdded = true;
  // The callback can veto the item or name a skin section for it; both start out as "allowed" and
  // "no section".
  if (FLink.OnSkinItem && *FLink.OnSkinItem) (*FLink.OnSkinItem)(Item, canBeAdded, section);
  if (!canBeAdded) return;
  if (auto* label = dynamic_cast<TCustomLabel*>(Item)) return RecolourLabel(*label);
  if (auto* form = dynamic_cast<TCustomForm*>(Item)) {
    if (FLink.SkinEmbeddedForm) FLink.SkinEmbeddedForm(*form, section.empty() ? "FORM" : section);
    return;
  }
  // IsCandidate accepts nothing else by now, so every item reaching here is a windowed control
  // that is not a form.
  auto* windowed = static_cast<TWinControl*>(Item);
  if (std::any_of(FItems.begin(), FItems.end(), [windowed](const TacAdapterItem& i) { return i.Control == windowed; }))
    return;
  if (FLink.Watcher) FLink.Watcher->FreeNotification(windowed);
  FItems.push_back({windowed, list, section});
  // The section is applied only when an adapter came back and the callback named one; otherwise
  // the adapter keeps its default section.
  if (TacStdAdapter* adapter = TacStdAdapters::Instance().Adapt(windowed->Handle(), AdapterKindOfList(list), Manager());
      adapter && !section.empty()) {
    adapter->SkinData().SetSkinSection(section);
    adapter->SkinData().UpdateIndexes();
  }
}

// The colour of the text the skin puts on the label's parent.
void TacCtrlAdapter::RecolourLabel(TCustomLabel& Label) {
  TWinControl* parent = Label.Parent();
  TsSkinManager* manager = Manager();
  if (!parent || !manager || !manager->SkinLoaded()) return;
  TsCommonData* parentData = CommonDataOf(parent);
  if (!parentData || !parentData->Skinned()) return;
  const auto saved = std::find_if(FSavedLabelColors.begin(), FSavedLabelColors.end(),
                                  [&Label](const TacSavedLabel& s) { return s.Label == &Label; });
  // Only the first recolouring stores the label's colour and ParentFont, so later calls never
  // overwrite what RestoreLabels gives back.
  if (saved == FSavedLabelColors.end()) {
    FSavedLabelColors.push_back({&Label, Label.Font().Color(), Label.ParentFont()});
    if (FLink.Watcher) FLink.Watcher->FreeNotification(&Label);
  }
  // Transparency is only ever switched on here, never off.
  if (Label.Transparent() || manager->LabelsOptions().TransparentAlways) Label.SetTransparent(true);
  Label.Font().SetColor(parentData->TextColor(0, true));
}

void TacCtrlAdapter::RecolourLabels() {
  // Loops over a copy, so a change RecolourLabel makes to the saved list cannot disturb the
  // iteration.
  for (const TacSavedLabel& saved : std::vector<TacSavedLabel>(FSavedLabelColors)) RecolourLabel(*saved.Label);
}

void TacCtrlAdapter::RestoreLabels() {
  for (const TacSavedLabel& saved : FSavedLabelColors) {
    TCustomLabel& label = *saved.Label;
    // A label that followed its parent's font takes the parent's colour and is set to follow it
    // again; any other label gets its stored colour back.
    if (saved.ParentFont && label.Parent()) {
      label.Font().SetColor(label.Parent()->Font().Color());
      label.SetParentFont(true);
    } else {
      label.Font().SetColor(saved.FontColor);
    }
    label.Invalidate();
  }
  // Emptied so that the next recolouring stores fresh original colours.
  FSavedLabelColors.clear();
}

void TacCtrlAdapter::Forget(TComponent* Item) {
  // Drops the item from both lists, whether it was a recoloured label or an adapted control.
  std::erase_if(FSavedLabelColors, [Item](const TacSavedLabel& s) { return s.Label == Item; });
  std::erase_if(FItems, [Item](const TacAdapterItem& i) { return i.Control == Item; });
}
