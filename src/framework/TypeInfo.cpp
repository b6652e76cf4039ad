// The published interface of classes: stored values read as integers, colours, cursors and events,
// properties found through the parent classes, and the classes a definition may create.
#include "framework/TypeInfo.h"

#include <algorithm>
#include <limits>

#include "base/StrUtils.h"
#include "framework/Classes.h"
#include "framework/Colors.h"
#include "framework/Cursors.h"

// Seeds the registry on its first use.
std::vector<const TClassInfo*> FrameworkClasses();

// The stored integer is range-checked before narrowing. For example, 3000000000 exceeds the int32
// maximum and throws "Integer out of range".
int32_t StoredInteger(const TStoredValue& value) {
  if (value.Kind != TValueKind::vkInteger) throw EPropertyValue("Integer expected");
  if (value.Integer < std::numeric_limits<int32_t>::min() || value.Integer > std::numeric_limits<int32_t>::max())
    throw EPropertyValue("Integer out of range");
  return static_cast<int32_t>(value.Integer);
}

// Only the identifiers True and False, with that exact case, are accepted; "true" or the integer 1
// throw.
bool StoredBoolean(const TStoredValue& value) {
  if (value.Kind == TValueKind::vkIdent) {
    if (value.Text == "True") return true;
    if (value.Text == "False") return false;
  }
  throw EPropertyValue("True or False expected");
}

// Integers are accepted and widened, so a stored 2 gives 2.0.
double StoredFloat(const TStoredValue& value) {
  if (value.Kind == TValueKind::vkFloat) return value.Float;
  if (value.Kind == TValueKind::vkInteger) return static_cast<double>(value.Integer);
  throw EPropertyValue("Number expected");
}

const std::string& StoredString(const TStoredValue& value) {
  if (value.Kind != TValueKind::vkString) throw EPropertyValue("String expected");
  return value.Text;
}

// The integer form goes through StoredInteger and so gets its range check. Identifiers are looked
// up by IdentToColor, and any other kind throws "Colour expected".
int32_t StoredColor(const TStoredValue& value) {
  if (value.Kind == TValueKind::vkInteger) return StoredInteger(value);
  TColor color = 0;
  if (value.Kind == TValueKind::vkIdent && IdentToColor(value.Text, color)) return color;
  throw EPropertyValue(value.Kind == TValueKind::vkIdent ? "Invalid colour " + value.Text
                                                         : std::string("Colour expected"));
}

int32_t StoredCursor(const TStoredValue& value) {
  if (value.Kind == TValueKind::vkInteger) return StoredInteger(value);
  TCursor cursor = 0;
  if (value.Kind == TValueKind::vkIdent && IdentToCursor(value.Text, cursor)) return cursor;
  throw EPropertyValue(value.Kind == TValueKind::vkIdent ? "Invalid cursor " + value.Text
                                                         : std::string("Cursor expected"));
}

// The walk starts at this class itself, so every class inherits from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* info = this; info; info = info->FParent)
    if (info == &other) return true;
  return false;
}

// The name is upper-cased once to match the stored keys. The nearest class wins, so a class's own
// entry hides a parent's entry of the same name.
const TPropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
  const std::string key = UpperCase(name);
  for (const TClassInfo* info = this; info; info = info->FParent) {
    auto it = info->FProperties.find(key);
    if (it != info->FProperties.end()) return &it->second;
  }
  return nullptr;
}

const TReferenceInfo* TClassInfo::FindReference(std::string_view name) const {
  const std::string key = UpperCase(name);
  for (const TClassInfo* info = this; info; info = info->FParent) {
    auto it = info->FReferences.find(key);
    if (it != info->FReferences.end()) return &it->second;
  }
  return nullptr;
}

// An entry of the same name, in any case, is replaced.
void TClassInfo::Add(const std::string& name, TPropertyInfo info) { FProperties[UpperCase(name)] = std::move(info); }

void TClassInfo::AddReference(const std::string& name, TReferenceInfo info) {
  FReferences[UpperCase(name)] = std::move(info);
}

// Events resolve against the root component's methods by name. An empty result throws, naming both
// the method and the root's class.
TNotifyEvent TClassInfo::ResolveMethod(TComponent& root, const TStoredValue& value) {
  if (value.Kind != TValueKind::vkIdent) throw EPropertyValue("Method name expected");
  TNotifyEvent method = root.MethodAddress(value.Text);
  if (!method) throw EPropertyValue("Method " + value.Text + " not found in " + root.ClassName());
  return method;
}

namespace {
std::vector<const TClassInfo*>& RegisteredClasses() {
  static std::vector<const TClassInfo*> classes = FrameworkClasses();
  return classes;
}
}  // namespace

// A registered class of the same name in any case is replaced. For example, registering "tbutton"
// removes "TButton", so FindClass finds at most one class per name.
void RegisterClass(const TClassInfo& info) {
  auto& classes = RegisteredClasses();
  std::erase_if(classes, [&info](const TClassInfo* known) { return SameText(known->Name(), info.Name()); });
  classes.push_back(&info);
}

// Removal goes by address only, so a different class info with the same name stays registered.
void UnregisterClass(const TClassInfo& info) { std::erase(RegisteredClasses(), &info); }

const TClassInfo* FindClass(std::string_view name) {
  for (const TClassInfo* info : RegisteredClasses())
    if (SameText(info->Name(), name)) return info;
  return nullptr;
}
