// The framework's object model: components with owners that destroy what they own, names,
// loading state and free notifications, and collections of items.
#include "framework/Classes.h"

#include <algorithm>
#include <cctype>

#include "base/StrUtils.h"

const TClassInfo& TObject::StaticClassInfo() {
  static const TClassInfo info("TObject", nullptr, nullptr, nullptr);
  return info;
}

const TClassInfo& TPersistent::StaticClassInfo() {
  static const TClassInfo info("TPersistent", &TObject::StaticClassInfo(), nullptr, nullptr);
  return info;
}

const TClassInfo& TComponent::StaticClassInfo() {
  // Registers Tag as the one stored property TComponent adds, set through SetTag.
  static const TClassInfo info("TComponent", &TPersistent::StaticClassInfo(), nullptr, [](TClassInfo& c) {
    c.Integer<TComponent>("Tag", &TComponent::SetTag);
  });
  return info;
}

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
  // Registration runs from the base constructor, so the owner lists the component, and hears
  // opInsert, before any descendant part of it is built.
  if (FOwner) FOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Marks the whole owned tree as csDestroying first, so every notification sent below can see the
  // state.
  Destroying();
  // Iterates over a copy because RemoveFreeNotification erases from FFreeNotifies; each linked
  // component is unlinked both ways before it is told, so it never calls back into this
  // half-destroyed object.
  for (TComponent* other : std::vector<TComponent*>(FFreeNotifies)) {
    RemoveFreeNotification(other);
    other->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  if (FOwner) {
    // The owner's list held this component; whoever deletes it takes it back out.
    FOwner->RemoveComponent(this).release();
    FOwner->Notification(this, TOperation::opRemove);
  }
}

namespace {
// A letter or underscore first, then only letters, digits or underscores: "Button1" and "_x" pass,
// "1Button" and "My Button" fail.
bool IsValidIdent(std::string_view name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}
}  // namespace

void TComponent::SetName(const std::string& name) {
  if (name == FName) return;
  // An empty name is always accepted; it cannot clash, because FindComponent returns null for an
  // empty name.
  if (!name.empty() && !IsValidIdent(name)) throw Exception("\"" + name + "\" is not a valid component name");
  // The check runs among the owner's components and uses SameText, so "button1" clashes with an
  // existing "Button1".
  if (!name.empty() && FOwner && FOwner->FindComponent(name))
    throw Exception("A component named " + name + " already exists");
  FName = name;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& component : FComponents)
    if (SameText(component->FName, name)) return component.get();
  return nullptr;
}

void TComponent::Destroying() {
  // The guard ends the recursion at a subtree that is already marked, as when DestroyComponents
  // marks a child whose own destructor marks it again.
  if (FComponentState.Contains(TComponentStateItem::csDestroying)) return;
  FComponentState.Include(TComponentStateItem::csDestroying);
  for (const auto& component : FComponents) component->Destroying();
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    // Takes the last one first, so components go in the reverse order of creation; popping it
    // before reset means the child's destructor finds itself gone, and RemoveComponent returns
    // null there.
    std::unique_ptr<TComponent> last = std::move(FComponents.back());
    FComponents.pop_back();
    last->Destroying();
    last.reset();
  }
}

void TComponent::BeginLoading() {
  FComponentState.Include(TComponentStateItem::csLoading);
  // The two flags are cleared separately: csReading by EndReading, csLoading by Loaded.
  FComponentState.Include(TComponentStateItem::csReading);
}

void TComponent::Loaded() { FComponentState.Exclude(TComponentStateItem::csLoading); }

void TComponent::FreeNotification(TComponent* other) {
  if (!other || other == this) return;
  // The link is mutual: A->FreeNotification(B) adds B to A's list and calls
  // B->FreeNotification(A), which adds A and calls back once more, and that call finds B already
  // listed and stops.
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), other) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(other);
    other->FreeNotification(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  // Unlinks both sides; a pointer that is not listed is simply left alone.
  std::erase(FFreeNotifies, other);
  if (other) std::erase(other->FFreeNotifies, this);
}

void TComponent::FollowInstead(TComponent* old, TComponent* value) {
  if (old) RemoveFreeNotification(old);
  if (value) FreeNotification(value);
}

// The base offers no handlers: every name yields null.
TNotifyEvent TComponent::MethodAddress(const std::string&) { return nullptr; }

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Every component of an owner hears about the others coming and going; the
  // list is copied because a receiver may free components.
  std::vector<TComponent*> receivers;
  receivers.reserve(FComponents.size());
  // The component itself is left out, so it is never told about its own insertion or removal.
  for (const auto& owned : FComponents)
    if (owned.get() != component) receivers.push_back(owned.get());
  for (TComponent* receiver : receivers)
    if (std::any_of(FComponents.begin(), FComponents.end(), [receiver](const auto& c) { return c.get() == receiver; }))
      receiver->Notification(component, operation);
}

void TComponent::InsertComponent(TComponent* component) {
  // Takes ownership of the raw pointer, so from here the owner deletes it.
  FComponents.emplace_back(component);
  Notification(component, TOperation::opInsert);
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find_if(FComponents.begin(), FComponents.end(),
                         [component](const auto& owned) { return owned.get() == component; });
  // Returns null when component is not owned here, which is the case for a child that
  // DestroyComponents has already popped.
  if (it == FComponents.end()) return nullptr;
  std::unique_ptr<TComponent> result = std::move(*it);
  FComponents.erase(it);
  return result;
}

const TClassInfo& TCollectionItem::StaticClassInfo() {
  static const TClassInfo info("TCollectionItem", &TPersistent::StaticClassInfo(), nullptr, nullptr);
  return info;
}

const TClassInfo& TCollection::StaticClassInfo() {
  static const TClassInfo info("TCollection", &TPersistent::StaticClassInfo(), nullptr, nullptr);
  return info;
}

TCollectionItem& TCollection::Add() {
  // The descendant's CreateItem decides the item class; the reference stays valid until Clear,
  // since each item lives in its own unique_ptr.
  FItems.push_back(CreateItem());
  return *FItems.back();
}
