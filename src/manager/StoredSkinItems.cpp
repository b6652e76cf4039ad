// The manager's InternalSkins: packed skins kept in a stored window definition, with their published
// fields, in a list the loader reads without copying.
#include "manager/StoredSkinItems.h"

#include <algorithm>

// The collection's FSkins owns each item's TsStoredSkin; the item keeps only a raw pointer to the
// one it added.
TsStoredSkinItem::TsStoredSkinItem(TsStoredSkinCollection& Collection) : TCollectionItem(Collection) {
  Collection.FSkins.push_back(std::make_unique<TsStoredSkin>());
  FSkin = Collection.FSkins.back().get();
}

// Only the skin this item added is erased, found by pointer, so items and FSkins stay one to one.
TsStoredSkinItem::~TsStoredSkinItem() {
  auto& skins = static_cast<TsStoredSkinCollection&>(Collection()).FSkins;
  std::erase_if(skins, [this](const std::unique_ptr<TsStoredSkin>& skin) { return skin.get() == FSkin; });
}

void TsStoredSkinItem::SetData(const std::vector<uint8_t>& Bytes) {
  // The packed data is replaced by a stream built from the stored bytes.
  FSkin->PackedData = TMemoryStream(Bytes);
}

std::unique_ptr<TCollectionItem> TsStoredSkinCollection::CreateItem() {
  auto item = std::make_unique<TsStoredSkinItem>(*this);
  // The optional callback runs after the item's skin is already in FSkins.
  if (FOnItemCreated) FOnItemCreated();
  return item;
}

namespace {
// The assigner converts the stored value with read and writes it to that member of the item's
// skin; a target that is not a TsStoredSkinItem throws std::bad_cast.
template <class V, class Read>
TPropertyInfo SkinField(V TsStoredSkin::*Member, Read read) {
  return {.Assign = [Member, read](TPersistent& target, const TStoredValue& value,
                                   TComponent&) { dynamic_cast<TsStoredSkinItem&>(target).Skin().*Member = read(value); },
          .Object = nullptr};
}
}  // namespace

const TClassInfo& TsStoredSkinItem::StaticClassInfo() {
  static const TClassInfo info("TsStoredSkin", &TCollectionItem::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Add("Name", SkinField(&TsStoredSkin::Name, StoredString));
    c.Add("Author", SkinField(&TsStoredSkin::Author, StoredString));
    c.Add("Description", SkinField(&TsStoredSkin::Description, StoredString));
    c.Add("Version", SkinField(&TsStoredSkin::Version, StoredFloat));
    c.Add("Shadow1Color", SkinField(&TsStoredSkin::Shadow1Color, StoredColor));
    c.Add("Shadow1Offset", SkinField(&TsStoredSkin::Shadow1Offset, StoredInteger));
    c.Add("Shadow1Blur", SkinField(&TsStoredSkin::Shadow1Blur, StoredInteger));
    c.Add("Shadow1Transparency", SkinField(&TsStoredSkin::Shadow1Transparency, StoredInteger));
    c.Add("BorderColor", SkinField(&TsStoredSkin::BorderColor, StoredColor));
    // The stored name OriginName fills the OrigName member.
    c.Add("OriginName", SkinField(&TsStoredSkin::OrigName, StoredString));
    c.Binary<TsStoredSkinItem>("Data", &TsStoredSkinItem::SetData);
  });
  return info;
}

const TClassInfo& TsStoredSkinCollection::StaticClassInfo() {
  // The collection registers no properties of its own.
  static const TClassInfo info("TsStoredSkins", &TCollection::StaticClassInfo(), nullptr, nullptr);
  return info;
}
