/*
 * Checks the helper that calls back after a time or once a condition holds. A wait that is already
 * over calls back at once, and any other runs as a routine on a hidden host object, made on first
 * need and again after it was destroyed. HostCount shows that no more than one host exists at a
 * time.
 */
#include "Tamblin.Coroutine/CoroutineUtils.h"

#include <gtest/gtest.h>

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Scenes.h"
#include "support/platform/Frames.h"

namespace {

using Tamblin::Coroutine::CoroutineUtils;

int HostCount() { return static_cast<int>(Scenes::FindAll<Tamblin::Coroutine::CoroutineBehaviour>().size()); }

// Never ends by itself, so a counter that stands still means the host stopped the routine.
Routine CountFrames(int* steps) {
  for (;;) {
    ++*steps;
    co_await NextFrame();
  }
}

TEST(CoroutineUtils, ImmediateCallsNeedNoHostAndANullCallbackIsSkipped) {
  int calls = 0;
  CoroutineUtils::CallWaitForSeconds(0, [&] { ++calls; });
  CoroutineUtils::CallWaitForSeconds(-1, [&] { ++calls; });
  CoroutineUtils::CallWaitForCondition([] { return true; }, [&] { ++calls; });
  CoroutineUtils::CallWaitForSeconds(0, nullptr);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(CoroutineUtils::IsValid());
  EXPECT_EQ(HostCount(), 0);
}

TEST(CoroutineUtils, WaitsForGameTimeAndForAConditionOnAHiddenHost) {
  int afterSeconds = 0;
  CoroutineUtils::CallWaitForSeconds(0.5f, [&] { ++afterSeconds; });
  ASSERT_TRUE(CoroutineUtils::IsValid());
  EXPECT_TRUE(Scenes::IsPersistent(*Scenes::FindNamed("CoroutineBehaviour")));
  StepSeconds(0.4f);
  EXPECT_EQ(afterSeconds, 0);
  StepSeconds(0.2f);
  // 0.4 and 0.2 seconds make 0.6, past the 0.5 asked for.
  EXPECT_EQ(afterSeconds, 1);

  bool ready = false;
  int asked = 0, called = 0;
  CoroutineUtils::CallWaitForCondition(
      [&] {
        ++asked;
        return ready;
      },
      [&] { ++called; });
  EXPECT_EQ(asked, 2) << "asked once by the call and once by the routine's first step";
  StepFrames(2);
  ready = true;
  StepFrames(3);
  // Two questions at the start and two in the waiting frames make four. The fifth gets true and
  // calls back, and the last two frames ask nothing more.
  EXPECT_EQ(std::pair(asked, called), std::pair(5, 1));
  CoroutineUtils::CallWaitForSeconds(0.1f, nullptr);
  StepSeconds(0.2f);
  EXPECT_EQ(HostCount(), 1);
}

TEST(CoroutineUtils, ADestroyedHostStopsItsRoutinesAndANewOneIsMade) {
  int steps = 0;
  CoroutineUtils::StartCoroutine(CountFrames(&steps));
  EXPECT_EQ(steps, 1);
  Scenes::FindNamed("CoroutineBehaviour")->Destroy();
  EXPECT_FALSE(CoroutineUtils::IsValid());
  StepFrames(3);
  const int stepsWhenDestroyed = steps;

  int fresh = 0;
  CoroutineUtils::StartCoroutine(CountFrames(&fresh));
  StepFrames(2);
  EXPECT_EQ(steps, stepsWhenDestroyed);
  // One step runs inside StartCoroutine and one in each of the two frames.
  EXPECT_EQ(fresh, 3);
  EXPECT_EQ(HostCount(), 1);
  EXPECT_TRUE(CoroutineUtils::IsValid());
}

}  // namespace
