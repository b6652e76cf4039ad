#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Classes.h"
#include "framework/Strings.h"
#include "graphics/Color.h"
#include "manager/ManagerOptions.h"

class TControl;
class TCustomForm;
class TCustomLabel;
class TsSkinManager;
class TWinControl;

// Asked for every component the adapter would take: it may refuse it or name its skin section.
using TacSkinItemEvent = std::function<void(TObject* Item, bool& CanBeAdded, std::string& SkinSection)>;

// What the adapter asks of the form's provider.
struct TacCtrlAdapterLink {
  std::function<TsSkinManager*()> Manager;
  // The foreign-class lists in force for the form.
  const std::array<TStringList, acThirdListCount>* ThirdLists = nullptr;
  // The provider's OnSkinItem.
  const TacSkinItemEvent* OnSkinItem = nullptr;
  // Tells when a component the adapter keeps is freed (through Forget).
  TComponent* Watcher = nullptr;
  // Gives a form placed inside the form a provider of its own, in Section.
  std::function<void(TCustomForm& Embedded, const std::string& Section)> SkinEmbeddedForm;
};

// A foreign windowed control of a form that one of the foreign-class lists
// names; the standard-control adapter of its list paints it.
struct TacAdapterItem {
  TWinControl* Control = nullptr;
  size_t ListIndex = 0;
  std::string SkinSection;
};

// Skins what on a form does not skin itself: plain labels take the colour
// the skin gives their parent, foreign controls of the foreign-class lists
// get the standard-control adapter of their list. Components freed later leave it through
// Forget; removing the skin gives every label its own colour back.
class TacCtrlAdapter {
 public:
  explicit TacCtrlAdapter(TacCtrlAdapterLink Link) : FLink(std::move(Link)) {}
  ~TacCtrlAdapter();
  TacCtrlAdapter(const TacCtrlAdapter&) = delete;
  TacCtrlAdapter& operator=(const TacCtrlAdapter&) = delete;

  // Visits the components owned by From and its child controls, recursing
  // into windowed children with a window. Does nothing without the
  // manager's srThirdParty rule; guarded against re-entry.
  void AdaptControls(TWinControl* From);
  // Offers one component (inserted later, or met by a scan).
  void AddNewItem(TComponent* Item);
  // A component that is being freed.
  void Forget(TComponent* Item);
  // Every recoloured label gets the colour it had before.
  void RestoreLabels();
  // Recolours the labels again (a new skin).
  void RecolourLabels();

  struct TacSavedLabel {
    TCustomLabel* Label;
    TColor FontColor;
    bool ParentFont;
  };
  const std::vector<TacSavedLabel>& SavedLabelColors() const { return FSavedLabelColors; }
  const std::vector<TacAdapterItem>& Items() const { return FItems; }

 private:
  void Offer(TComponent* Item);
  bool IsCandidate(TComponent* Item, size_t& ListIndex) const;
  void RecolourLabel(TCustomLabel& Label);

  TsSkinManager* Manager() const { return FLink.Manager ? FLink.Manager() : nullptr; }

  TacCtrlAdapterLink FLink;
  std::vector<TacSavedLabel> FSavedLabelColors;
  std::vector<TacAdapterItem> FItems;
  bool FScanning = false;
};
