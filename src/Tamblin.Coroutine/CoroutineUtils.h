#pragma once

#include <functional>

#include "Platform/Prelude.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"
#include "Tamblin.Coroutine/CoroutineBehaviour.h"

namespace Tamblin::Coroutine {

/// Runs routines for the static service clients on one host node, "CoroutineBehaviour", that is made on first use in
/// the persistent scene. If something destroys the host, its routines stop for good and the next start makes a new
/// one. Main thread only.
class CoroutineUtils {
public:
  /// Whether the host exists and is not about to be destroyed.
  static bool IsValid();

  /// Runs the routine's first step inside this call, making the host first when needed.
  static RoutineHandle StartCoroutine(Routine routine);

  /// Makes a new host, whether or not one exists.
  static void Init();

  /// Calls `callback` after `seconds` of game time, or at once when `seconds` is 0 or less.
  static void CallWaitForSeconds(float seconds, std::function<void()> callback);

  /// Calls `callback` on the first frame that `condition` holds, at once when it holds already.
  static void CallWaitForCondition(std::function<bool()> condition, std::function<void()> callback);

private:
  static Routine WaitForSeconds(float seconds, std::function<void()> callback);
  static Routine WaitForCondition(std::function<bool()> condition, std::function<void()> callback);

  static inline ProcessState<Ref<CoroutineBehaviour>> host;
};

}  // namespace Tamblin::Coroutine
