// Reads UI Automation elements as a client does, through the system's own
// client functions (found at run time: mingw has neither their
// declarations in C++ nor an import library).
#pragma once
#include <windows.h>

#include <ole2.h>

#include <string>
#include <utility>
#include <vector>

#include "base/WinHandles.h"
#include "framework/UiAutomation.h"

namespace uia_client {

using Node = void*;
// Mirrors the client functions' condition argument; only type 0, the always-true condition, is
// built here.
struct Condition {
  int ConditionType;  // 0: true
};
// Passed to UiaNavigate by Navigate below; it asks for the element only, with no properties or
// patterns cached.
struct CacheRequest {
  Condition* ViewCondition;
  int Scope;  // 1: the element
  PROPERTYID* Properties;
  int PropertyCount;
  PATTERNID* Patterns;
  int PatternCount;
  int ElementMode;
};

// Entry points looked up by name in uiautomationcore.dll once, on the first Get. When the library
// or any function is missing, Available is false and UiaNode makes no node, so the pointers are
// never called.
struct Api {
  HRESULT(WINAPI* FromHandle)(HWND, Node*) = nullptr;
  HRESULT(WINAPI* Property)(Node, PROPERTYID, VARIANT*) = nullptr;
  HRESULT(WINAPI* Navigate)(Node, int, Condition*, CacheRequest*, SAFEARRAY**, BSTR*) = nullptr;
  HRESULT(WINAPI* FromVariant)(VARIANT*, Node*) = nullptr;
  BOOL(WINAPI* Release)(Node) = nullptr;

  static const Api& Get() {
    // A static local, so the lookup runs once even with several threads; the library is never
    // freed, which keeps the pointers valid.
    static const Api api = [] {
      Api found;
      if (HMODULE module = LoadLibraryW(L"uiautomationcore.dll")) {
        Find(module, "UiaNodeFromHandle", found.FromHandle);
        Find(module, "UiaGetPropertyValue", found.Property);
        Find(module, "UiaNavigate", found.Navigate);
        Find(module, "UiaHUiaNodeFromVariant", found.FromVariant);
        Find(module, "UiaNodeRelease", found.Release);
      }
      return found;
    }();
    return api;
  }
  bool Available() const { return FromHandle && Property && Navigate && FromVariant && Release; }

 private:
  template <class T>
  static void Find(HMODULE module, const char* name, T& proc) {
    // GetProcAddress gives a generic function pointer; the pass through void* turns it into the
    // typed one, which is null when the name is absent.
    proc = reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
};

}  // namespace uia_client

// ---- Providers called directly, in this process.

// A provider reference, released when done.
inline void ReleaseComObject(IUnknown* object) { object->Release(); }

// Owns one provider reference and releases it when destroyed. As asks QueryInterface for another
// interface and returns it as a new owned reference, empty when this one is empty or the query
// fails.
template <class T>
class UiaRef {
 public:
  explicit UiaRef(T* object = nullptr) : FObject(object) {}
  T* operator->() const { return FObject.Get(); }
  T* get() const { return FObject.Get(); }
  explicit operator bool() const { return static_cast<bool>(FObject); }
  template <class U>
  UiaRef<U> As(const IID& id) const {
    U* other = nullptr;
    if (FObject) FObject.Get()->QueryInterface(id, reinterpret_cast<void**>(&other));
    return UiaRef<U>(other);
  }

 private:
  TacScopedHandle<T*, ReleaseComObject> FObject;
};

using UiaFragment = UiaRef<IRawElementProviderFragment>;

// An empty input gives an empty output, and a Navigate that fails or finds nothing leaves next
// null, so chains of steps need no checks between them.
inline UiaFragment UiaStep(const UiaFragment& from, NavigateDirection direction) {
  IRawElementProviderFragment* next = nullptr;
  if (from) from->Navigate(direction, &next);
  return UiaFragment(next);
}

inline std::wstring UiaNameOf(const UiaFragment& part) {
  auto simple = part.As<IRawElementProviderSimple>(acIID_IRawElementProviderSimple);
  VARIANT v;
  VariantInit(&v);
  // An empty name, a missing provider and a failed or non-string read all come back as an empty
  // string.
  if (!simple || simple->GetPropertyValue(UIA_NamePropertyId, &v) != S_OK || v.vt != VT_BSTR) return L"";
  std::wstring name(v.bstrVal, SysStringLen(v.bstrVal));
  VariantClear(&v);
  return name;
}

// ---- The system's client.

// One element of the client's tree, released when done; empty when there was none.
class UiaNode {
 public:
  UiaNode() = default;
  explicit UiaNode(uia_client::Node node) : FNode(node) {}

  static UiaNode OfWindow(HWND window) {
    uia_client::Node node = nullptr;
    const auto& api = uia_client::Api::Get();
    // Empty when the client functions were not found or the window gives no element.
    if (!api.Available() || FAILED(api.FromHandle(window, &node))) return {};
    return UiaNode(node);
  }
  explicit operator bool() const { return static_cast<bool>(FNode); }

  std::wstring Name() const {
    VARIANT v = Property(UIA_NamePropertyId);
    std::wstring name = v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"";
    VariantClear(&v);
    return name;
  }
  int ControlType() const {
    VARIANT v = Property(UIA_ControlTypePropertyId);
    return v.vt == VT_I4 ? v.lVal : -1;
  }
  // -1 when the element does not say.
  int Flag(PROPERTYID id) const {
    VARIANT v = Property(id);
    return v.vt == VT_BOOL ? v.boolVal != VARIANT_FALSE : -1;
  }
  UiaNode Navigate(int direction) const {
    if (!FNode) return {};
    uia_client::Condition always{0};
    uia_client::CacheRequest request{&always, 1, nullptr, 0, nullptr, 0, 0};
    SAFEARRAY* found = nullptr;
    BSTR tree = nullptr;
    const auto& api = uia_client::Api::Get();
    if (FAILED(api.Navigate(FNode.Get(), direction, &always, &request, &found, &tree))) return {};
    SysFreeString(tree);
    if (!found) return {};
    // The tree description was freed unused. The result is a two-dimensional array whose element
    // {0, 0} holds the found node as a VARIANT, which FromVariant turns back into a node.
    LONG at[2] = {0, 0};
    VARIANT v;
    VariantInit(&v);
    uia_client::Node node = nullptr;
    if (SUCCEEDED(SafeArrayGetElement(found, at, &v))) api.FromVariant(&v, &node);
    VariantClear(&v);
    SafeArrayDestroy(found);
    return UiaNode(node);
  }
  // The children, first to last, as a client walks them.
  std::vector<UiaNode> Children() const {
    std::vector<UiaNode> children;
    // Stops after 64 children, so even a sibling chain that never ends gives a bounded list.
    for (UiaNode child = Navigate(NavigateDirection_FirstChild); child && children.size() < 64;) {
      // The next sibling is read before child is moved into the list, while child still holds its
      // node.
      UiaNode next = child.Navigate(NavigateDirection_NextSibling);
      children.push_back(std::move(child));
      child = std::move(next);
    }
    return children;
  }

 private:
  VARIANT Property(PROPERTYID id) const {
    VARIANT v;
    VariantInit(&v);
    // Without a node, the VARIANT stays VT_EMPTY from VariantInit, which the readers above turn
    // into their empty results.
    if (FNode) uia_client::Api::Get().Property(FNode.Get(), id, &v);
    return v;
  }
  static void ReleaseNode(uia_client::Node node) { uia_client::Api::Get().Release(node); }
  TacScopedHandle<uia_client::Node, ReleaseNode> FNode;
};
