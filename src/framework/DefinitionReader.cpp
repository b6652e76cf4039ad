// Reads a stored window definition into its root: components made and placed in stored order,
// properties set through their class info, Loaded once all is read; from text or a program resource.
#include "framework/DefinitionReader.h"

#include <windows.h>

#include <vector>

#include "base/Exception.h"
#include "base/StrUtils.h"
#include "framework/Classes.h"
#include "framework/WinControl.h"

namespace {

// Every read error passes through here so its message starts with the stored line;
// ReadComponentFromText then puts the source name in front.
[[noreturn]] void FailAt(int line, const std::string& message) {
  throw Exception("Line " + std::to_string(line) + ": " + message);
}

// One reader serves one Read: it remembers each component it began loading and each property
// naming a component, so both can be finished after the whole tree exists.
class DefinitionReader {
 public:
  explicit DefinitionReader(TComponent& root) : FRoot(root) {}

  // Reference resolution, EndReading and Loaded run only after the whole tree is read, in that
  // order and as separate passes, so every component has ended reading before any Loaded runs;
  // root is first in FLoaded, then components in creation order.
  void Read(const TStoredObject& stored) {
    if (!SameText(stored.ClassName, FRoot.ClassName()))
      FailAt(stored.Line, "Definition of " + stored.ClassName + " cannot be read into " + FRoot.ClassName());
    FRoot.BeginLoading();
    FLoaded.push_back(&FRoot);
    ReadObject(FRoot, stored);
    ResolveReferences();
    for (TComponent* component : FLoaded) component->EndReading();
    for (TComponent* component : FLoaded) component->Loaded();
  }

 private:
  // The name is set before the properties and the children are made after them, depth first; a
  // naming error is reported at the object's stored line.
  void ReadObject(TComponent& component, const TStoredObject& stored) {
    try {
      component.SetName(stored.Name);
    } catch (const Exception& e) {
      FailAt(stored.Line, e.what());
    }
    for (const TStoredProperty& property : stored.Properties) AssignProperty(component, property);
    for (const TStoredObject& child : stored.Children) ReadObject(CreateChild(component, child), child);
  }

  // The new component is always owned by root, whatever it is stored in; the container only
  // becomes its parent, and only when it is a control, which needs a windowed container.
  TComponent& CreateChild(TComponent& container, const TStoredObject& stored) {
    const TClassInfo* info = FindClass(stored.ClassName);
    if (!info) FailAt(stored.Line, "Class " + stored.ClassName + " not found");
    if (!info->InheritsFrom(TComponent::StaticClassInfo()) || !info->Creatable())
      FailAt(stored.Line, "Class " + stored.ClassName + " cannot be created from a definition");
    auto* parent = dynamic_cast<TWinControl*>(&container);
    const bool isControl = info->InheritsFrom(TControl::StaticClassInfo());
    if (isControl && !parent)
      FailAt(stored.Line, "Control " + stored.Name + " cannot be placed on " + container.Name());
    TComponent* component = info->Create(&FRoot);
    // Loading begins before SetParent, so the component is already loading when it is placed on
    // the parent.
    component->BeginLoading();
    FLoaded.push_back(component);
    if (isControl) static_cast<TControl*>(component)->SetParent(parent);
    return *component;
  }

  // A dotted name walks object-valued properties: for "Font.Height" the Object getter of Font
  // moves target to the font, then Height is assigned there; a part without an Object getter is
  // reported as a missing property.
  void AssignProperty(TPersistent& object, const TStoredProperty& property) {
    TPersistent* target = &object;
    std::string_view path = property.Name;
    for (size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.')) {
      const std::string_view part = path.substr(0, dot);
      const TPropertyInfo* info = target->ClassInfo().FindProperty(part);
      if (!info || !info->Object) FailAt(property.Line, "Property " + property.Name + " does not exist");
      target = info->Object(*target);
      path.remove_prefix(dot + 1);
    }
    // References are tried before plain properties; the value must be an identifier and is only
    // recorded, since the named component may be stored further down.
    if (const TReferenceInfo* reference = target->ClassInfo().FindReference(path)) {
      if (property.Value.Kind != TValueKind::vkIdent)
        FailAt(property.Line, "Invalid value of property " + property.Name + ": Component name expected");
      FReferences.push_back({target, reference, property.Name, property.Value.Text, property.Line});
      return;
    }
    const TPropertyInfo* info = target->ClassInfo().FindProperty(path);
    if (!info) FailAt(property.Line, "Property " + property.Name + " does not exist");
    // Only EPropertyValue is turned into a line error here; other exceptions pass on unchanged. A
    // property with no assigner is object-valued and is filled by AssignObject.
    try {
      if (info->Assign)
        info->Assign(*target, property.Value, FRoot);
      else
        AssignObject(*info->Object(*target), property);
    } catch (const EPropertyValue& e) {
      FailAt(property.Line, "Invalid value of property " + property.Name + ": " + e.what());
    }
  }

  // Only a collection takes a value of its own; its stored items replace the present ones, each
  // item added and then filled through AssignProperty, so dotted names and references work inside
  // items too.
  void AssignObject(TPersistent& object, const TStoredProperty& property) {
    auto* collection = dynamic_cast<TCollection*>(&object);
    if (!collection || property.Value.Kind != TValueKind::vkCollection)
      throw EPropertyValue(collection ? "Collection expected" : "Property has no value of its own");
    // Pending references whose target is one of the items about to be cleared are dropped first,
    // so ResolveReferences never writes into them.
    ForgetReferencesInto(*collection);
    collection->Clear();
    for (const TStoredItem& item : property.Value.Items) {
      TCollectionItem& added = collection->Add();
      for (const TStoredProperty& itemProperty : item.Properties) AssignProperty(added, itemProperty);
    }
  }

  // The components named are all created by now, wherever they are stored.
  void ResolveReferences() {
    for (const TReference& reference : FReferences) {
      // The lookup goes through root alone, which is enough because every component read is owned
      // by root.
      TComponent* component = FRoot.FindComponent(reference.Component);
      if (!component)
        FailAt(reference.Line, "Property " + reference.Property + " names " + reference.Component +
                                   ", which is no component of " + FRoot.Name());
      // The named component must be of the class the property refers to, or a subclass.
      if (!component->InheritsFrom(*reference.Info->Referred))
        FailAt(reference.Line, "Property " + reference.Property + " names " + reference.Component + ", which is a " +
                                   component->ClassName() + ", not a " + reference.Info->Referred->Name());
      reference.Info->Refer(*reference.Target, *component);
    }
  }

  // A collection stored twice frees the items the first one made.
  void ForgetReferencesInto(const TCollection& collection) {
    // Each pending reference is checked against every present item of the collection.
    std::erase_if(FReferences, [&collection](const TReference& reference) {
      for (size_t i = 0; i < collection.Count(); ++i)
        if (reference.Target == &collection.Items(i)) return true;
      return false;
    });
  }

  // A property that names a component, set once everything is read.
  struct TReference {
    // The object holding the property, which may be nested (a font, a collection item) rather than
    // a component.
    TPersistent* Target;
    const TReferenceInfo* Info;
    std::string Property;
    std::string Component;
    int Line;
  };

  TComponent& FRoot;
  std::vector<TComponent*> FLoaded;
  std::vector<TReference> FReferences;
};

}  // namespace

void ReadComponentFromText(TComponent& root, std::string_view text, const std::string& source) {
  try {
    DefinitionReader(root).Read(ParseStoredDefinition(text));
  } catch (const Exception& e) {
    throw Exception("Error reading " + source + ": " + e.what());
  }
}

void ReadComponentResource(TComponent& root, const std::wstring& resourceName) {
  // A null module name gives the running executable, whose resources are searched.
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, resourceName.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  // A missing, unloadable or unlockable resource each leaves data null, so all three end in the
  // same "not found" error.
  HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  const std::string source = WideToUtf8(resourceName);
  if (!data) throw Exception("Resource " + source + " not found");
  // The view's length comes from SizeofResource rather than from a terminator in the data.
  ReadComponentFromText(root, std::string_view(static_cast<const char*>(data), SizeofResource(module, resource)),
                        source);
}
