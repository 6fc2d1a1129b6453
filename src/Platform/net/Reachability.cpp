/*
 * Keeps one process-wide flag and tells listeners only when it flips.
 */
#include "Platform/net/Reachability.h"

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

ProcessState<bool> isCut;
ProcessState<Event<bool>> changed;

}  // namespace

bool Reachability::IsReachable() { return !*isCut; }

void Reachability::Set(bool isReachable) {
  if (isReachable == IsReachable()) return;
  *isCut = !isReachable;
  // Raised after the flag is stored, so listeners already read the new value.
  changed->Raise(isReachable);
}

Event<bool>& Reachability::OnChanged() { return *changed; }

}  // namespace Platform
