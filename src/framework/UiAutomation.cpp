// UI Automation providers for parts of a window without windows of their
// own. Each provider names its part by the path of child indices from the
// window's root, so nothing it holds can go stale: every call walks the
// source's current parts along that path.
#include "framework/UiAutomation.h"

#include "framework/ThreadCall.h"

#include <atomic>
#include <memory>
#include <unordered_set>
#include <utility>

namespace {

// uiautomationcore as found at run time: systems without it get no providers.
struct TacUiaCore {
  using ReturnProc = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
  using HostProc = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
  using RaiseProc = HRESULT(WINAPI*)(IRawElementProviderSimple*, EVENTID);
  ReturnProc Return = nullptr;
  HostProc Host = nullptr;
  RaiseProc Raise = nullptr;

  static const TacUiaCore& Get() {
    static const TacUiaCore core = [] {
      TacUiaCore found;
      if (HMODULE module = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        found.Return = Proc<ReturnProc>(module, "UiaReturnRawElementProvider");
        found.Host = Proc<HostProc>(module, "UiaHostProviderFromHwnd");
        found.Raise = Proc<RaiseProc>(module, "UiaRaiseAutomationEvent");
      }
      return found;
    }();
    return core;
  }

 private:
  template <class T>
  static T Proc(HMODULE Module, const char* Name) {
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(Module, Name)));
  }
};

// What every provider of one window shares.
struct TacUiaWindow {
  HWND Window;
  // Where calls from other threads are carried to the window's thread.
  HWND CallWindow;
  TacUiaSource Source;
};

// How long a client's call waits for a busy window's thread.
constexpr DWORD kAnswerTimeout = 5000;
constexpr HRESULT kUiaTimeout = static_cast<HRESULT>(0x80131505);

// One step from a part to one of its children: its place, and what it stands for.
struct TacUiaStep {
  size_t Index;
  uintptr_t Key;
};
using TacUiaPath = std::vector<TacUiaStep>;

HRESULT BoolValue(VARIANT* Out, bool Value) {
  Out->vt = VT_BOOL;
  Out->boolVal = Value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

class TacUiaElement final : public IRawElementProviderSimple,
                            public IRawElementProviderFragment,
                            public IRawElementProviderFragmentRoot,
                            public IInvokeProvider {
 public:
  TacUiaElement(std::shared_ptr<const TacUiaWindow> Window, TacUiaPath Path)
      : FWindow(std::move(Window)), FPath(std::move(Path)) {}
  TacUiaElement(const TacUiaElement&) = delete;
  TacUiaElement& operator=(const TacUiaElement&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override {
    if (!Object) return E_POINTER;
    *Object = nullptr;
    if (IsEqualIID(Id, IID_IUnknown) || IsEqualIID(Id, acIID_IRawElementProviderSimple))
      *Object = static_cast<IRawElementProviderSimple*>(this);
    else if (IsEqualIID(Id, acIID_IRawElementProviderFragment))
      *Object = static_cast<IRawElementProviderFragment*>(this);
    else if (IsEqualIID(Id, acIID_IRawElementProviderFragmentRoot) && FPath.empty())
      *Object = static_cast<IRawElementProviderFragmentRoot*>(this);
    else if (IsEqualIID(Id, acIID_IInvokeProvider))
      *Object = static_cast<IInvokeProvider*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --FReferences;
    if (left == 0) delete this;
    return left;
  }

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(enum ProviderOptions* Options) override {
    if (!Options) return E_POINTER;
    // Without COM threading: Wine's provider thread then calls back into a
    // window thread that waits for it, and both hang. Each call is carried
    // to the window's thread here instead.
    *Options = ProviderOptions_ServerSideProvider;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID Pattern, IUnknown** Provider) override {
    if (!Provider) return E_POINTER;
    *Provider = nullptr;
    HRESULT missing = S_OK;
    const auto part = Find(missing);
    if (!part) return missing;
    if (Pattern == acUiaInvokePatternId && part->Item.Act) {
      *Provider = static_cast<IInvokeProvider*>(this);
      AddRef();
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID Property, VARIANT* Value) override {
    if (!Value) return E_POINTER;
    VariantInit(Value);
    HRESULT missing = S_OK;
    const auto part = Find(missing);
    if (!part) return missing;
    const TacAccessibleItem& item = part->Item;
    // The window's own states are the system's to tell: disabled behind a dialog, minimised.
    if (FPath.empty() && Property != UIA_NamePropertyId && Property != UIA_ControlTypePropertyId) return S_OK;
    switch (Property) {
      case UIA_NamePropertyId:
        if (item.Name.empty()) return S_OK;
        Value->vt = VT_BSTR;
        Value->bstrVal = SysAllocStringLen(item.Name.data(), static_cast<UINT>(item.Name.size()));
        return Value->bstrVal ? S_OK : E_OUTOFMEMORY;
      case UIA_ControlTypePropertyId:
        Value->vt = VT_I4;
        Value->lVal = UiaControlTypeOf(item.Role);
        return S_OK;
      case UIA_IsEnabledPropertyId:
        return BoolValue(Value, !(item.State & STATE_SYSTEM_UNAVAILABLE));
      case UIA_IsKeyboardFocusablePropertyId:
        return BoolValue(Value, item.State & STATE_SYSTEM_FOCUSABLE);
      case UIA_HasKeyboardFocusPropertyId:
        return BoolValue(Value, item.State & STATE_SYSTEM_FOCUSED);
      case UIA_IsOffscreenPropertyId:
        return BoolValue(Value, item.State & STATE_SYSTEM_INVISIBLE);
      case UIA_IsInvokePatternAvailablePropertyId:
        return BoolValue(Value, static_cast<bool>(item.Act));
      default:
        return S_OK;
    }
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** Host) override {
    if (!Host) return E_POINTER;
    *Host = nullptr;
    // The window's own provider adds what the system knows of it; parts inside have none.
    if (!FPath.empty()) return S_OK;
    const TacUiaCore& core = TacUiaCore::Get();
    return core.Host ? core.Host(FWindow->Window, Host) : S_OK;
  }

  // IRawElementProviderFragment
  HRESULT STDMETHODCALLTYPE Navigate(enum NavigateDirection Direction, IRawElementProviderFragment** Next) override {
    if (!Next) return E_POINTER;
    *Next = nullptr;
    HRESULT missing = S_OK;
    const auto part = Find(missing);
    if (!part) return missing;
    TacUiaPath path = FPath;
    switch (Direction) {
      case NavigateDirection_Parent:
        if (path.empty()) return S_OK;
        path.pop_back();
        break;
      case NavigateDirection_NextSibling:
      case NavigateDirection_PreviousSibling: {
        if (path.empty()) return S_OK;
        const size_t index = path.back().Index;
        const bool next = Direction == NavigateDirection_NextSibling;
        if (!next && index == 0) return S_OK;
        path.pop_back();
        // The siblings as they are now.
        const auto parent = At(path, missing);
        if (!parent) return missing;
        const size_t sibling = next ? index + 1 : index - 1;
        if (sibling >= parent->Children.size()) return S_OK;
        path.push_back({sibling, parent->Children[sibling].Item.Key});
        break;
      }
      case NavigateDirection_FirstChild:
      case NavigateDirection_LastChild: {
        if (part->Children.empty()) return S_OK;
        const size_t child = Direction == NavigateDirection_FirstChild ? 0 : part->Children.size() - 1;
        path.push_back({child, part->Children[child].Item.Key});
        break;
      }
      default:
        return E_INVALIDARG;
    }
    *Next = new TacUiaElement(FWindow, std::move(path));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** Id) override {
    if (!Id) return E_POINTER;
    *Id = nullptr;
    HRESULT missing = S_OK;
    if (!Find(missing)) return missing;
    // The window's root takes its id from its window; parts append their path to it.
    if (FPath.empty()) return S_OK;
    SAFEARRAY* id = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(FPath.size() + 1));
    if (!id) return E_OUTOFMEMORY;
    LONG index = 0;
    LONG value = acUiaAppendRuntimeId;
    SafeArrayPutElement(id, &index, &value);
    for (const TacUiaStep& step : FPath) {
      ++index;
      value = static_cast<LONG>(step.Index + 1);
      SafeArrayPutElement(id, &index, &value);
    }
    *Id = id;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(struct UiaRect* Bounds) override {
    if (!Bounds) return E_POINTER;
    *Bounds = {};
    HRESULT missing = S_OK;
    const auto part = Find(missing);
    if (!part) return missing;
    // The window's own rectangle comes from its window.
    if (FPath.empty()) return S_OK;
    const RECT& r = part->Item.Screen;
    *Bounds = {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.right - r.left),
               static_cast<double>(r.bottom - r.top)};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** Roots) override {
    if (!Roots) return E_POINTER;
    *Roots = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetFocus() override {
    HRESULT missing = S_OK;
    if (!Find(missing)) return missing;
    // Only the window itself takes the focus; its windowless parts cannot.
    if (!FPath.empty()) return acUiaNotSupported;
    const HWND window = FWindow->Window;
    return RunOnThreadOf(FWindow->CallWindow, [window] { ::SetFocus(window); }, kAnswerTimeout) == TacThreadCall::Done
               ? S_OK
               : acUiaElementNotAvailable;
  }
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** Root) override {
    if (!Root) return E_POINTER;
    *Root = nullptr;
    HRESULT missing = S_OK;
    if (!Find(missing)) return missing;
    *Root = new TacUiaElement(FWindow, {});
    return S_OK;
  }

  // IRawElementProviderFragmentRoot
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double X, double Y, IRawElementProviderFragment** Found) override {
    if (!Found) return E_POINTER;
    *Found = nullptr;
    HRESULT missing = S_OK;
    const auto root = Find(missing);
    if (!root) return missing;
    const POINT p{static_cast<LONG>(X), static_cast<LONG>(Y)};
    const auto under = [p](const TacUiaPart& part) { return PtInRect(&part.Item.Screen, p) != FALSE; };
    Deepest(*root, under, Found);
    // On the window but on none of its parts: the window itself.
    if (!*Found && under(*root)) *Found = new TacUiaElement(FWindow, {});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** Found) override {
    if (!Found) return E_POINTER;
    *Found = nullptr;
    HRESULT missing = S_OK;
    const auto root = Find(missing);
    if (!root) return missing;
    Deepest(*root, [](const TacUiaPart& part) { return (part.Item.State & STATE_SYSTEM_FOCUSED) != 0; }, Found);
    return S_OK;
  }

  // IInvokeProvider
  HRESULT STDMETHODCALLTYPE Invoke() override {
    HRESULT missing = S_OK;
    const auto part = Find(missing);
    if (!part) return missing;
    if (!part->Item.Act) return acUiaNotSupported;
    if (part->Item.State & STATE_SYSTEM_UNAVAILABLE) return acUiaElementNotEnabled;
    // Raised while the element is still there to be found: the action may end the window.
    if (const TacUiaCore& core = TacUiaCore::Get(); core.Raise)
      core.Raise(static_cast<IRawElementProviderSimple*>(this), acUiaInvokedEventId);
    // Queued: Invoke returns at once, whatever the action opens or waits for.
    return PostToThreadOf(FWindow->CallWindow, part->Item.Act) ? S_OK : acUiaElementNotAvailable;
  }

 private:
  ~TacUiaElement() = default;

  // The part this provider names, as the source gives it now; empty, with
  // the reason in Missing, when it is gone or the window's thread is busy.
  std::optional<TacUiaPart> Find(HRESULT& Missing) const { return At(FPath, Missing); }
  std::optional<TacUiaPart> At(const TacUiaPath& Path, HRESULT& Missing) const {
    std::optional<TacUiaPart> part;
    // The source reads controls of the window's thread: it runs there.
    const TacThreadCall call = RunOnThreadOf(FWindow->CallWindow, [&] {
      part = FWindow->Source();
      for (const TacUiaStep& step : Path) {
        // Another part in the same place is not this one.
        if (!part || step.Index >= part->Children.size() || part->Children[step.Index].Item.Key != step.Key) {
          part.reset();
          return;
        }
        part = TacUiaPart(std::move(part->Children[step.Index]));
      }
    }, kAnswerTimeout);
    Missing = call == TacThreadCall::TimedOut ? kUiaTimeout : acUiaElementNotAvailable;
    return part;
  }
  // The deepest part below Root that Match takes, children later in the list first.
  template <class Match>
  void Deepest(const TacUiaPart& Root, Match&& match, IRawElementProviderFragment** Found) {
    TacUiaPath path;
    const TacUiaPart* at = &Root;
    for (bool deeper = true; deeper;) {
      deeper = false;
      for (size_t i = at->Children.size(); i-- > 0;) {
        if (!match(at->Children[i])) continue;
        path.push_back({i, at->Children[i].Item.Key});
        at = &at->Children[i];
        deeper = true;
        break;
      }
    }
    if (!path.empty()) *Found = new TacUiaElement(FWindow, std::move(path));
  }

  std::atomic<ULONG> FReferences{1};
  std::shared_ptr<const TacUiaWindow> FWindow;
  TacUiaPath FPath;
};

}  // namespace

TacUiaPart UiaPartOf(const TacAccessibleTree& Tree) {
  TacUiaPart part{Tree.Self, {}};
  for (const TacAccessibleItem& child : Tree.Children)
    if (!child.Window) part.Children.push_back({child, {}});
  return part;
}

int UiaControlTypeOf(long Role) {
  switch (Role) {
    case ROLE_SYSTEM_PUSHBUTTON: return acUiaButtonControlTypeId;
    case ROLE_SYSTEM_LINK: return acUiaHyperlinkControlTypeId;
    case ROLE_SYSTEM_STATICTEXT: return acUiaTextControlTypeId;
    case ROLE_SYSTEM_TITLEBAR: return acUiaTitleBarControlTypeId;
    case ROLE_SYSTEM_WINDOW: return acUiaWindowControlTypeId;
    default: return acUiaPaneControlTypeId;
  }
}

bool UiAutomationAvailable() { return TacUiaCore::Get().Return != nullptr; }

namespace {

// The windows of this thread whose providers UI Automation holds.
std::unordered_set<HWND>& AnsweredWindows() {
  static thread_local std::unordered_set<HWND> windows;
  return windows;
}

}  // namespace

IRawElementProviderSimple* MakeUiaRoot(HWND Window, TacUiaSource Source) {
  auto window = std::make_shared<const TacUiaWindow>(TacUiaWindow{Window, ThreadCallWindow(), std::move(Source)});
  return static_cast<IRawElementProviderSimple*>(new TacUiaElement(std::move(window), {}));
}

LRESULT UiaRootAnswer(HWND Window, WPARAM WParam, LPARAM LParam, TacUiaSource Source) {
  const TacUiaCore& core = TacUiaCore::Get();
  if (!core.Return) return 0;
  InitComForAnswers();
  IRawElementProviderSimple* root = MakeUiaRoot(Window, std::move(Source));
  const LRESULT answer = core.Return(Window, WParam, LParam, root);
  root->Release();
  AnsweredWindows().insert(Window);
  return answer;
}

void ReleaseUiaRoot(HWND Window) {
  if (AnsweredWindows().erase(Window) == 0) return;
  if (const TacUiaCore& core = TacUiaCore::Get(); core.Return) core.Return(Window, 0, 0, nullptr);
}
