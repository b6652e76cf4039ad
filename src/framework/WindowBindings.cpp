// The one table of the process from each of our windows to the objects of ours it belongs to, by
// role, in place of window properties that Wine reads slowly and other processes can write.
#include "framework/WindowBindings.h"

#include <unordered_map>

namespace {

using TacWindowObjects = std::array<void*, static_cast<size_t>(TacWindowRole::Count)>;

// Never destroyed: objects bound to windows may go last of all, after the
// statics of this file.
std::unordered_map<HWND, TacWindowObjects>& Table() {
  static auto& table = *new std::unordered_map<HWND, TacWindowObjects>;
  return table;
}

}  // namespace

void TacWindowTable::Bind(HWND Window, TacWindowRole Role, void* Object) {
  Table()[Window][static_cast<size_t>(Role)] = Object;
}

void TacWindowTable::Unbind(HWND Window, TacWindowRole Role) {
  const auto found = Table().find(Window);
  if (found == Table().end()) return;
  found->second[static_cast<size_t>(Role)] = nullptr;
  for (void* object : found->second)
    if (object) return;
  Table().erase(found);
}

void* TacWindowTable::Find(HWND Window, TacWindowRole Role) {
  const auto found = Table().find(Window);
  return found == Table().end() ? nullptr : found->second[static_cast<size_t>(Role)];
}
