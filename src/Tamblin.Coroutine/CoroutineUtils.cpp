/*
 * Lets code without a node run delayed or conditional callbacks as routines on one shared host.
 * Starting a routine first makes sure that the host is usable, and the two Call methods start a
 * routine only when there is something to wait for.
 */
#include "Tamblin.Coroutine/CoroutineUtils.h"

#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"

namespace Tamblin::Coroutine {

namespace {
constexpr const char* kHostName = "CoroutineBehaviour";
}

bool CoroutineUtils::IsValid() {
  const CoroutineBehaviour* behaviour = host->Get();
  return behaviour && !behaviour->GetNode().IsDestroyPending();
}

RoutineHandle CoroutineUtils::StartCoroutine(Routine routine) {
  if (!IsValid()) Init();
  return (*host)->StartRoutine(std::move(routine));
}

void CoroutineUtils::Init() {
  Node& node = Node::Create(kHostName, &Scenes::Persistent());
  *host = node.Add<CoroutineBehaviour>();
}

void CoroutineUtils::CallWaitForSeconds(float seconds, std::function<void()> callback) {
  if (seconds <= 0) {
    if (callback) callback();
    return;
  }
  StartCoroutine(WaitForSeconds(seconds, std::move(callback)));
}

void CoroutineUtils::CallWaitForCondition(std::function<bool()> condition, std::function<void()> callback) {
  // A condition that fails here is tested again within the same call, by the routine's first step,
  // so it should have no side effects.
  if (condition()) {
    if (callback) callback();
    return;
  }
  StartCoroutine(WaitForCondition(std::move(condition), std::move(callback)));
}

// Both routines take their functions by value, since they outlive the call that started them.
Routine CoroutineUtils::WaitForSeconds(float seconds, std::function<void()> callback) {
  co_await Seconds(seconds);
  if (callback) callback();
}

Routine CoroutineUtils::WaitForCondition(std::function<bool()> condition, std::function<void()> callback) {
  while (!condition()) co_await NextFrame();
  if (callback) callback();
}

}  // namespace Tamblin::Coroutine
