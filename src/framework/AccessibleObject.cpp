// A screen reader's view of parts of a window that have no window of their
// own (painted title buttons, windowless labels): an IAccessible that asks
// its source on every call, so that a reader holding it reads what is there
// now, and nothing once the window is gone.
#include "framework/AccessibleObject.h"

#include <atomic>
#include <utility>

namespace {

// Every question a reader asks calls FSource afresh, so answers follow the window as it is at that
// moment. Child id CHILDID_SELF (0) means Self, and id n means Children[n-1]. COM reference
// counting owns the object, starting at one reference.
class TacAccessibleObject final : public IAccessible {
 public:
  TacAccessibleObject(HWND Window, TacAccessibleSource Source) : FWindow(Window), FSource(std::move(Source)) {}
  TacAccessibleObject(const TacAccessibleObject&) = delete;
  TacAccessibleObject& operator=(const TacAccessibleObject&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override {
    if (!Object) return E_POINTER;
    // IAccessible derives from IDispatch, so one pointer answers all three identifiers, each with
    // a reference added.
    if (IsEqualIID(Id, IID_IUnknown) || IsEqualIID(Id, IID_IDispatch) || IsEqualIID(Id, acIID_IAccessible)) {
      *Object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
  // Returns the local count because the members are gone after delete. The atomic counter keeps
  // AddRef and Release from different threads from racing.
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --FReferences;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: readers call the interface's methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override {
    // A count of 0 tells clients there is no type information. The other IDispatch methods refuse
    // with E_NOTIMPL.
    if (!Count) return E_POINTER;
    *Count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override {
    if (!Parent) return E_POINTER;
    *Parent = nullptr;
    // Once the window is destroyed, the object reports itself disconnected. Otherwise its parent
    // is the system's standard window object for FWindow.
    if (!IsWindow(FWindow)) return CO_E_OBJNOTCONNECTED;
    return CreateStdAccessibleObject(FWindow, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(Parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* Count) override {
    if (!Count) return E_POINTER;
    // An empty tree means the source is gone, which is reported the same way as a destroyed
    // window.
    const auto tree = FSource();
    if (!tree) return CO_E_OBJNOTCONNECTED;
    *Count = static_cast<long>(tree->Children.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Object) override {
    if (!Object) return E_POINTER;
    *Object = nullptr;
    // Asking for Self as a child is invalid. S_FALSE for a windowless child tells the reader to
    // address it by child id on this object.
    return WithItem(Child, [Object](const TacAccessibleItem& item, bool self) -> HRESULT {
      if (self) return E_INVALIDARG;
      if (!item.Window) return S_FALSE;
      // The child window's client object: the system's window object does not
      // lead a reader on to it from another process.
      return AccessibleObjectFromWindow(item.Window, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                        reinterpret_cast<void**>(Object));
    });
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override {
    return Text(Child, Name, [](const TacAccessibleItem& item) { return item.Name; });
  }
  // Value, description, help and shortcut are always empty: Nothing checks the child id, then
  // returns S_FALSE with a null string.
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override { return Nothing(Child, Value); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Text) override { return Nothing(Child, Text); }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override {
    return Integer(Child, Role, [](const TacAccessibleItem& item) { return item.Role; });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override {
    return Integer(Child, State, [](const TacAccessibleItem& item) { return item.State; });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Help) override { return Nothing(Child, Help); }
  // No help file exists: any given outs are cleared and S_FALSE returned.
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT, long* Topic) override {
    if (File) *File = nullptr;
    if (Topic) *Topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Keys) override { return Nothing(Child, Keys); }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Focus) override {
    if (!Focus) return E_POINTER;
    VariantInit(Focus);
    const auto tree = FSource();
    if (!tree) return CO_E_OBJNOTCONNECTED;
    // Self wins over children. Otherwise the first focused child is reported. With none, S_FALSE
    // leaves the VARIANT VT_EMPTY from VariantInit.
    if (tree->Self.State & STATE_SYSTEM_FOCUSED) return SelfId(Focus);
    for (size_t i = 0; i < tree->Children.size(); ++i)
      if (tree->Children[i].State & STATE_SYSTEM_FOCUSED) return ChildId(Focus, i);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Selection) override {
    // Selection is never reported: S_FALSE with an empty VARIANT.
    if (!Selection) return E_POINTER;
    VariantInit(Selection);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override {
    return Text(Child, Action, [](const TacAccessibleItem& item) { return item.DefaultAction; });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* Left, long* Top, long* Width, long* Height, VARIANT Child) override {
    // The outs are zeroed first so they read 0 on any error. The rectangle becomes origin and
    // size, e.g. Screen {10,20,110,45} gives 10, 20, 100, 25.
    if (!Left || !Top || !Width || !Height) return E_POINTER;
    *Left = *Top = *Width = *Height = 0;
    return WithItem(Child, [=](const TacAccessibleItem& item, bool) {
      *Left = item.Screen.left;
      *Top = item.Screen.top;
      *Width = item.Screen.right - item.Screen.left;
      *Height = item.Screen.bottom - item.Screen.top;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long Direction, VARIANT Start, VARIANT* End) override {
    if (!End) return E_POINTER;
    VariantInit(End);
    const auto tree = FSource();
    if (!tree) return CO_E_OBJNOTCONNECTED;
    if (Start.vt != VT_I4) return E_INVALIDARG;
    // Spatial directions follow list order. First and last child exist only from Self, next and
    // previous only from a child. With three children and Start 2, NEXT gives target 3 and End 3.
    // From Start 3 it gives 4, past count, so the answer is S_FALSE.
    const long count = static_cast<long>(tree->Children.size());
    long target = 0;
    switch (Direction) {
      case NAVDIR_FIRSTCHILD: target = Start.lVal == CHILDID_SELF ? 1 : 0; break;
      case NAVDIR_LASTCHILD: target = Start.lVal == CHILDID_SELF ? count : 0; break;
      case NAVDIR_NEXT: case NAVDIR_RIGHT: case NAVDIR_DOWN: target = Start.lVal > 0 ? Start.lVal + 1 : 0; break;
      case NAVDIR_PREVIOUS: case NAVDIR_LEFT: case NAVDIR_UP: target = Start.lVal > 0 ? Start.lVal - 1 : 0; break;
      default: return E_INVALIDARG;
    }
    // This check comes after the switch, so an unknown direction is reported first. A start beyond
    // the list is invalid even when the target would be.
    if (Start.lVal < 0 || Start.lVal > count) return E_INVALIDARG;
    if (target < 1 || target > count) return S_FALSE;
    return ChildId(End, static_cast<size_t>(target - 1));
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long X, long Y, VARIANT* Child) override {
    if (!Child) return E_POINTER;
    VariantInit(Child);
    const auto tree = FSource();
    if (!tree) return CO_E_OBJNOTCONNECTED;
    const POINT p{X, Y};
    // The points are screen coordinates. Scanning from the end means the last listed child wins
    // where rectangles overlap. Outside every child, Self is answered if it holds the point, else
    // S_FALSE.
    for (size_t i = tree->Children.size(); i-- > 0;)
      if (PtInRect(&tree->Children[i].Screen, p)) return ChildId(Child, i);
    return PtInRect(&tree->Self.Screen, p) ? SelfId(Child) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override {
    // Act runs on the thread that received the call; Self can have one too. Without Act, the call
    // answers DISP_E_MEMBERNOTFOUND.
    return WithItem(Child, [](const TacAccessibleItem& item, bool) {
      if (!item.Act) return DISP_E_MEMBERNOTFOUND;
      item.Act();
      return S_OK;
    });
  }
  // Names and values are read-only.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private, so only Release can destroy the object.
  ~TacAccessibleObject() = default;

  // Runs Use on the item a child id names, as the source gives it now.
  template <class Use>
  HRESULT WithItem(const VARIANT& Child, Use&& use) {
    // Only VT_I4 ids are accepted. The range check is made against the tree fetched for this call,
    // so an id that was valid before can fail once the source's children change.
    if (Child.vt != VT_I4) return E_INVALIDARG;
    const auto tree = FSource();
    if (!tree) return CO_E_OBJNOTCONNECTED;
    if (Child.lVal == CHILDID_SELF) return use(tree->Self, true);
    if (Child.lVal < 1 || static_cast<size_t>(Child.lVal) > tree->Children.size()) return E_INVALIDARG;
    return use(tree->Children[static_cast<size_t>(Child.lVal - 1)], false);
  }
  template <class Field>
  HRESULT Text(const VARIANT& Child, BSTR* Out, Field&& field) {
    // An empty field gives S_FALSE with a null BSTR. Otherwise the caller owns and frees the BSTR.
    if (!Out) return E_POINTER;
    *Out = nullptr;
    return WithItem(Child, [&](const TacAccessibleItem& item, bool) -> HRESULT {
      const std::wstring text = field(item);
      if (text.empty()) return S_FALSE;
      *Out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
      return *Out ? S_OK : E_OUTOFMEMORY;
    });
  }
  template <class Field>
  HRESULT Integer(const VARIANT& Child, VARIANT* Out, Field&& field) {
    if (!Out) return E_POINTER;
    VariantInit(Out);
    // Role and state are both returned as VT_I4.
    return WithItem(Child, [&](const TacAccessibleItem& item, bool) {
      Out->vt = VT_I4;
      Out->lVal = field(item);
      return S_OK;
    });
  }
  HRESULT Nothing(const VARIANT& Child, BSTR* Out) {
    return Text(Child, Out, [](const TacAccessibleItem&) { return std::wstring(); });
  }
  static HRESULT SelfId(VARIANT* Out) {
    Out->vt = VT_I4;
    Out->lVal = CHILDID_SELF;
    return S_OK;
  }
  static HRESULT ChildId(VARIANT* Out, size_t Index) {
    Out->vt = VT_I4;
    // The index is 0-based and the id 1-based: index 0 becomes id 1.
    Out->lVal = static_cast<long>(Index + 1);
    return S_OK;
  }

  // The creator holds the first reference.
  std::atomic<ULONG> FReferences{1};
  // Not owned: FWindow is only checked with IsWindow and passed to the parent lookup.
  HWND FWindow;
  TacAccessibleSource FSource;
};

}  // namespace

IAccessible* MakeAccessibleObject(HWND Window, TacAccessibleSource Source) {
  // The object comes back with one reference, which the caller must Release.
  return new TacAccessibleObject(Window, std::move(Source));
}

void InitComForAnswers() {
  // The thread_local static makes the CoInitializeEx call happen once per thread, on its first
  // answer. The stored result is never read, which the cast below acknowledges.
  static thread_local const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  static_cast<void>(com);
}

LRESULT AccessibleObjectAnswer(HWND Window, WPARAM WParam, TacAccessibleSource Source) {
  InitComForAnswers();
  IAccessible* object = MakeAccessibleObject(Window, std::move(Source));
  // LresultFromObject takes its own reference when it succeeds. Releasing ours afterwards leaves
  // the marshalled answer as the only holder, and a failure frees the object here.
  const LRESULT answer = LresultFromObject(acIID_IAccessible, WParam, object);
  object->Release();
  // A failure is a negative HRESULT; the caller then gets no object at all.
  return answer < 0 ? 0 : answer;
}
