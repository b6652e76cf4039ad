#pragma once

#include <utility>

// Sets a flag for the length of a scope and gives it back its earlier value
// however the scope ends, an exception included: a guard left set would stop
// the work it guards for the rest of the process.
class TacFlagScope {
 public:
  explicit TacFlagScope(bool& Flag, bool Value = true) : FFlag(Flag), FSaved(std::exchange(Flag, Value)) {}
  ~TacFlagScope() { FFlag = FSaved; }
  TacFlagScope(const TacFlagScope&) = delete;
  TacFlagScope& operator=(const TacFlagScope&) = delete;

 private:
  bool& FFlag;
  bool FSaved;
};
