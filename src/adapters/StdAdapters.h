#pragma once
#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

#include "framework/Messages.h"

class TacStdAdapter;
class TsSkinManager;

// The adapters of this thread's standard controls: one per window, each gone
// with its window. A window that carries the engine's property already, or
// whose class no adapter paints, is left alone.
class TacStdAdapters {
 public:
  static TacStdAdapters& Instance();

  // The new adapter of Window, or null.
  TacStdAdapter* Adapt(HWND Window, TsSkinManager* Manager);
  // Every descendant of Parent that an adapter paints.
  void AdaptChildren(HWND Parent, TsSkinManager* Manager);
  TacStdAdapter* AdapterOf(HWND Window) const;
  // The parent's side of WM_CTLCOLOR*: the colours of an adapted child
  // (LParam); false when the child has no adapter or leaves them to the parent.
  bool AnswerChildColors(TMessage& Message) const;
  // Every adapter gives its window back to the system's painting.
  void ReleaseAll();
  const std::vector<std::unique_ptr<TacStdAdapter>>& Adapters() const { return FAdapters; }
  // The system classes an adapter paints (compared without case).
  static bool IsAdaptedClass(std::string_view ClassName);

 private:
  TacStdAdapters() = default;
  std::vector<std::unique_ptr<TacStdAdapter>> FAdapters;
};
