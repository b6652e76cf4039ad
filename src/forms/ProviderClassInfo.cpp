// The published properties of the skin provider and its parts, as stored
// window definitions set them.
#include "forms/Attachment.h"
#include "forms/SkinProvider.h"
#include "forms/SkinnedForms.h"

// Each class's info is a function-local static, built on first call. Its lambda registers every
// stored property by name with the setter or accessor that takes its value; the third argument,
// null here, is the factory slot.
const TClassInfo& TacAddedTitle::StaticClassInfo() {
  static const TClassInfo info("TacAddedTitle", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.String<TacAddedTitle>("Text", &TacAddedTitle::SetText);
    // Font is registered as an object through its accessor, so a stored font is read into the
    // title's own TFont.
    c.Object<TacAddedTitle, TFont>("Font", &TacAddedTitle::Font);
    c.Boolean<TacAddedTitle>("ShowMainCaption", &TacAddedTitle::SetShowMainCaption);
  });
  return info;
}

// Only AdditionalHeight is stored for the header.
const TClassInfo& TacFormHeader::StaticClassInfo() {
  static const TClassInfo info("TacFormHeader", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Integer<TacFormHeader>("AdditionalHeight", &TacFormHeader::SetAdditionalHeight);
  });
  return info;
}

// Width, Height and Visible are stored; the Glyph bitmap is not registered here.
const TClassInfo& TsTitleIcon::StaticClassInfo() {
  static const TClassInfo info("TsTitleIcon", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Integer<TsTitleIcon>("Width", &TsTitleIcon::SetWidth);
    c.Integer<TsTitleIcon>("Height", &TsTitleIcon::SetHeight);
    c.Boolean<TsTitleIcon>("Visible", &TsTitleIcon::SetVisible);
  });
  return info;
}

// A stored Mode is looked up by the names below, each mapped to its enum value.
const TClassInfo& TacSystemBlur::StaticClassInfo() {
  static const TClassInfo info("TacSystemBlur", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Boolean<TacSystemBlur>("Active", &TacSystemBlur::SetActive);
    c.Enum<TacSystemBlur, TacBlurMode>("Mode", &TacSystemBlur::SetMode,
                                       {{"bmBlurBehind", bmBlurBehind}, {"bmAcrylicBlurBehind", bmAcrylicBlurBehind}});
  });
  return info;
}

const TClassInfo& TacSysSubMenu::StaticClassInfo() {
  static const TClassInfo info("TacSysSubMenu", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.String<TacSysSubMenu>("Caption", &TacSysSubMenu::SetCaption);
    // Position is stored as one of four names. PopupMenu is not registered, so stored definitions
    // cannot set it.
    c.Enum<TacSysSubMenu, TacItemPosition>(
        "Position", &TacSysSubMenu::SetPosition,
        {{"ipBeforeClose", ipBeforeClose}, {"ipAfterClose", ipAfterClose}, {"ipFirst", ipFirst}, {"ipLast", ipLast}});
  });
  return info;
}

// Registered under TCollectionItem, so each button is read as an item of its collection. Glyph,
// the mouse events and Data are not stored properties.
const TClassInfo& TsTitleButton::StaticClassInfo() {
  static const TClassInfo info("TsTitleButton", &TCollectionItem::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Boolean<TsTitleButton>("Enabled", &TsTitleButton::SetEnabled);
    c.String<TsTitleButton>("Hint", &TsTitleButton::SetHint);
    c.String<TsTitleButton>("Name", &TsTitleButton::SetName);
    c.Boolean<TsTitleButton>("UseSkinData", &TsTitleButton::SetUseSkinData);
    c.Boolean<TsTitleButton>("Visible", &TsTitleButton::SetVisible);
  });
  return info;
}

// The collection adds no properties of its own; its items come from TsTitleButtons::CreateItem,
// which makes a TsTitleButton.
const TClassInfo& TsTitleButtons::StaticClassInfo() {
  static const TClassInfo info("TsTitleButtons", &TCollection::StaticClassInfo(), nullptr, nullptr);
  return info;
}

// Takes all its properties from TsCommonData's info and adds none.
const TClassInfo& TsScrollWndData::StaticClassInfo() {
  static const TClassInfo info("TsScrollWndData", &TsCommonData::StaticClassInfo(), nullptr, nullptr);
  return info;
}

// Unlike the parts above, the provider gets a factory that makes a TsSkinProvider for the given
// owner, so a stored definition can create it by class name.
const TClassInfo& TsSkinProvider::StaticClassInfo() {
  static const TClassInfo info(
      "TsSkinProvider", &TComponent::StaticClassInfo(), [](TComponent* owner) { return new TsSkinProvider(owner); },
      [](TClassInfo& c) {
        c.Boolean<TsSkinProvider>("AllowAnimation", &TsSkinProvider::AllowAnimation);
        c.Boolean<TsSkinProvider>("AllowScale", &TsSkinProvider::AllowScale);
        c.Boolean<TsSkinProvider>("AllowBlendOnMoving", &TsSkinProvider::AllowBlendOnMoving);
        c.Boolean<TsSkinProvider>("AllowSkin3rdParty", &TsSkinProvider::AllowSkin3rdParty);
        c.Boolean<TsSkinProvider>("MakeSkinMenu", &TsSkinProvider::SetMakeSkinMenu);
        c.Boolean<TsSkinProvider>("ScreenSnap", &TsSkinProvider::ScreenSnap);
        c.Integer<TsSkinProvider>("SnapBuffer", &TsSkinProvider::SnapBuffer);
        c.Boolean<TsSkinProvider>("DisabledBlured", &TsSkinProvider::DisabledBlured);
        c.Boolean<TsSkinProvider>("AllowExtBorders", &TsSkinProvider::SetAllowExtBorders);
        c.Boolean<TsSkinProvider>("DrawNonClientArea", &TsSkinProvider::SetDrawNonClientArea);
        c.Boolean<TsSkinProvider>("ShowAppIcon", &TsSkinProvider::SetShowAppIcon);
        c.Boolean<TsSkinProvider>("UseGlobalColor", &TsSkinProvider::SetUseGlobalColor);
        c.Boolean<TsSkinProvider>("UWPMode", &TsSkinProvider::SetUWPMode);
        c.Boolean<TsSkinProvider>("DrawClientArea", &TsSkinProvider::SetDrawClientArea);
        c.String<TsSkinProvider>("TitleSkin", &TsSkinProvider::SetTitleSkin);
        c.String<TsSkinProvider>("MenuLineSkin", &TsSkinProvider::MenuLineSkin);
        // Alignment names come from the shared kAlignmentIdents table, not from a local list.
        c.Enum<TsSkinProvider, TAlignment>("CaptionAlignment", &TsSkinProvider::SetCaptionAlignment, kAlignmentIdents);
        c.Integer<TsSkinProvider>("DisabledBlendValue", &TsSkinProvider::SetDisabledBlendValue);
        c.Color<TsSkinProvider>("DisabledBlendColor", &TsSkinProvider::SetDisabledBlendColor);
        // GripMode is read from one of two names.
        c.Enum<TsSkinProvider, TsGripMode>("GripMode", &TsSkinProvider::SetGripMode,
                                           {{"gmNone", gmNone}, {"gmRightBottom", gmRightBottom}});
        // Object properties read their stored values into the sub-objects that the provider's
        // accessors return.
        c.Object<TsSkinProvider, TacAddedTitle>("AddedTitle", &TsSkinProvider::AddedTitle);
        c.Object<TsSkinProvider, TacFormHeader>("FormHeader", &TsSkinProvider::FormHeader);
        c.Object<TsSkinProvider, TStringList>("GluedForms", &TsSkinProvider::GluedForms);
        c.Object<TsSkinProvider, TsScrollWndData>("SkinData", &TsSkinProvider::SkinData);
        c.Object<TsSkinProvider, TacSysSubMenu>("SysSubMenu", &TsSkinProvider::SysSubMenu);
        c.Object<TsSkinProvider, TsTitleButtons>("TitleButtons", &TsSkinProvider::TitleButtons);
        c.Object<TsSkinProvider, TsTitleIcon>("TitleIcon", &TsSkinProvider::TitleIcon);
        c.Object<TsSkinProvider, TsThirdPartyList>("ThirdParty", &TsSkinProvider::ThirdParty);
        c.Object<TsSkinProvider, TacSystemBlur>("SystemBlur", &TsSkinProvider::SystemBlur);
      });
  return info;
}

// The provider's class is registered first, and the form attachment is connected after it.
void RegisterSkinnedForms() {
  RegisterClass(TsSkinProvider::StaticClassInfo());
  ConnectFormAttachment();
}
