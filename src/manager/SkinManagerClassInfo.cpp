// The skin manager's published properties, option groups and events, as stored window definitions
// set them.
#include "manager/SkinManager.h"

namespace {
// Group makes an entry with no assigner and only an Object accessor, which hands the reader the
// manager's own option group through the getter, so the nested stored values are read into that
// object in place. The dynamic_cast to a reference throws std::bad_cast when the target is not a
// TsSkinManager.
template <class T>
TPropertyInfo Group(T& (TsSkinManager::*get)()) {
  return {.Assign = nullptr,
          .Object = [get](TPersistent& target) -> TPersistent* { return &(dynamic_cast<TsSkinManager&>(target).*get)(); }};
}
}  // namespace

// The class info is built once, on the first call, as a function-local static; its factory creates
// a TsSkinManager for the given owner, and its parent is TComponent's info.
const TClassInfo& TsSkinManager::StaticClassInfo() {
  static const TClassInfo info(
      "TsSkinManager", &TComponent::StaticClassInfo(), [](TComponent* owner) { return new TsSkinManager(owner); },
      [](TClassInfo& c) {
        // Each Boolean, String or Integer entry passes the stored value of that name to the listed
        // setter, so the setter's own rules apply while a definition loads.
        c.Boolean<TsSkinManager>("Active", &TsSkinManager::SetActive);
        c.String<TsSkinManager>("SkinDirectory", &TsSkinManager::SetSkinDirectory);
        c.String<TsSkinManager>("SkinName", &TsSkinManager::SetSkinName);
        // The stored SkinInfo is converted and then dropped, so a definition that holds it loads
        // without changing the manager; SkinInfo() has no setter.
        c.Add("SkinInfo", {.Assign = [](TPersistent&, const TStoredValue& value, TComponent&) { StoredString(value); },
                           .Object = nullptr});
        c.Add("InternalSkins", Group(&TsSkinManager::InternalSkins));
        c.Boolean<TsSkinManager>("ExtendedBorders", &TsSkinManager::SetExtendedBorders);
        // A stored ExtBordersMode may use only the two identifiers listed here.
        c.Enum<TsSkinManager, TacExtBordersMode>("ExtBordersMode", &TsSkinManager::SetExtBordersMode,
                                                 {{"ebmFull", ebmFull}, {"ebmShadow", ebmShadow}});
        c.Integer<TsSkinManager>("Brightness", &TsSkinManager::SetBrightness);
        c.Integer<TsSkinManager>("HueOffset", &TsSkinManager::SetHueOffset);
        c.Integer<TsSkinManager>("Saturation", &TsSkinManager::SetSaturation);
        c.Boolean<TsSkinManager>("IsDefault", &TsSkinManager::SetIsDefault);
        c.Boolean<TsSkinManager>("SkinnedPopups", &TsSkinManager::SetSkinnedPopups);
        // Set entries list every identifier a stored set may hold, each mapped to its enum value.
        c.Set<TsSkinManager, TacSkinningRule>("SkinningRules", &TsSkinManager::SetSkinningRules,
                                              {{"srStdForms", TacSkinningRule::srStdForms},
                                               {"srStdDialogs", TacSkinningRule::srStdDialogs},
                                               {"srThirdParty", TacSkinningRule::srThirdParty}});
        c.Set<TsSkinManager, TacSkinsFilterItem>("SkinsFilter", &TsSkinManager::SetSkinsFilter,
                                                 {{"sfiInternal", TacSkinsFilterItem::sfiInternal},
                                                  {"sfiExternal", TacSkinsFilterItem::sfiExternal}});
        c.String<TsSkinManager>("CommonSections", &TsSkinManager::SetCommonSections);
        // The option groups below all go through Group, so they are filled in place and never
        // replaced.
        c.Add("Effects", Group(&TsSkinManager::Effects));
        c.Add("AnimEffects", Group(&TsSkinManager::AnimEffects));
        c.Add("ButtonsOptions", Group(&TsSkinManager::ButtonsOptions));
        c.Add("LabelsOptions", Group(&TsSkinManager::LabelsOptions));
        c.Add("ScrollsOptions", Group(&TsSkinManager::ScrollsOptions));
        c.Add("Options", Group(&TsSkinManager::Options));
        c.Add("Fonts", Group(&TsSkinManager::Fonts));
        c.Add("MenuSupport", Group(&TsSkinManager::MenuSupport));
        c.Add("ThirdParty", Group(&TsSkinManager::ThirdParty));
        // SetEvent<&Member> gives each event its own setter through a member pointer; six of the
        // eight TNotifyEvent members are listed, and no event of another type is.
        c.Event<TsSkinManager>("OnActivate", &TsSkinManager::SetEvent<&TsSkinManager::OnActivate>);
        c.Event<TsSkinManager>("OnDeactivate", &TsSkinManager::SetEvent<&TsSkinManager::OnDeactivate>);
        c.Event<TsSkinManager>("OnBeforeChange", &TsSkinManager::SetEvent<&TsSkinManager::OnBeforeChange>);
        c.Event<TsSkinManager>("OnAfterChange", &TsSkinManager::SetEvent<&TsSkinManager::OnAfterChange>);
        c.Event<TsSkinManager>("OnSkinLoading", &TsSkinManager::SetEvent<&TsSkinManager::OnSkinLoading>);
        c.Event<TsSkinManager>("OnSkinListChanged", &TsSkinManager::SetEvent<&TsSkinManager::OnSkinListChanged>);
      });
  return info;
}
