/*
 * Keeps one list of providers shared by the three functions: adding appends a provider only if it
 * is not already there, removing erases it by address, and listing gathers the handles of the
 * forms that have one.
 */
#include "forms/SkinnedFormList.h"

#include <algorithm>

#include "forms/SkinProvider.h"
#include "framework/Form.h"

namespace {

// A function-local static, so the list exists on first use whatever order static objects start in.
std::vector<TsSkinProvider*>& Providers() {
  static std::vector<TsSkinProvider*> providers;
  return providers;
}

}  // namespace

void AddSkinnedForm(TsSkinProvider& Provider) {
  std::vector<TsSkinProvider*>& providers = Providers();
  if (std::find(providers.begin(), providers.end(), &Provider) == providers.end()) providers.push_back(&Provider);
}

void RemoveSkinnedForm(TsSkinProvider& Provider) { std::erase(Providers(), &Provider); }

std::vector<HWND> SkinnedFormWindows() {
  std::vector<HWND> windows;
  for (const TsSkinProvider* provider : Providers())
    if (provider->Form && provider->Form->HandleAllocated()) windows.push_back(provider->Form->Handle());
  return windows;
}
