#include "CommonControlsScope.h"

#include <commctrl.h>

#include "StandardControlIds.h"

namespace {

// Made once for the process and kept: every dialog opened later activates it again.
HANDLE VersionSixContext() {
  static const HANDLE context = [] {
    ACTCTXW request{};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.hModule = TacCommonControlsScope::ResourceModule();
    request.lpResourceName = MAKEINTRESOURCEW(IDR_STANDARD_CONTROLS_MANIFEST);
    return CreateActCtxW(&request);
  }();
  return context;
}

// The classes are registered by the library the active context names, so it
// is loaded and asked while that context is active, not through the program's
// own import, which may be the older library.
bool RegisterControlClasses() {
  LoadLibraryW(L"riched20.dll");
  const HMODULE library = LoadLibraryW(L"comctl32.dll");
  using TInit = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  const auto init = library ? reinterpret_cast<TInit>(
                                  reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControlsEx")))
                            : nullptr;
  INITCOMMONCONTROLSEX classes{sizeof(classes),
                               ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES |
                                   ICC_INTERNET_CLASSES | ICC_PAGESCROLLER_CLASS | ICC_NATIVEFNTCTL_CLASS |
                                   ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
  return init && init(&classes);
}

}  // namespace

TacCommonControlsScope::TacCommonControlsScope() {
  const HANDLE context = VersionSixContext();
  if (context != INVALID_HANDLE_VALUE) FActivated = ActivateActCtx(context, &FCookie);
  [[maybe_unused]] static const bool registered = RegisterControlClasses();
}

TacCommonControlsScope::~TacCommonControlsScope() {
  if (FActivated) DeactivateActCtx(0, FCookie);
}

HINSTANCE TacCommonControlsScope::ResourceModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&TacCommonControlsScope::ResourceModule), &module);
  return module;
}
