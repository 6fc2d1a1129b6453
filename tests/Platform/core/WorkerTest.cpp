/*
 * Jobs run on another thread, while their outcome reaches the caller only when a frame is stepped.
 */
#include "Platform/core/Worker.h"

#include <gtest/gtest.h>

#include <thread>

#include "Platform/Prelude.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Task.h"
#include "support/platform/Frames.h"

namespace {

TEST(Worker, HandsResultsAndErrorsBackInAFrame) {
  const Task<std::thread::id> where = Worker::Run([] { return std::this_thread::get_id(); });
  const Task<> failing = Worker::Run([] { throw std::range_error("no"); });
  Worker::WaitUntilIdle();
  // The job has finished, but no frame has delivered its result yet.
  EXPECT_FALSE(where.IsDone());

  StepFrames();
  EXPECT_NE(where.Result(), std::this_thread::get_id());
  EXPECT_THROW(failing.Result(), std::range_error);
}

TEST(Worker, HandsNothingBackAfterShutdown) {
  // With many jobs, some may already have finished when shutdown comes; their callbacks must still
  // stay silent.
  for (int job = 0; job < 100; ++job) Worker::Post([] {}, [](std::exception_ptr) { ADD_FAILURE(); });
  FrameLoop::Shutdown();
  StepFrames();
}

}  // namespace
