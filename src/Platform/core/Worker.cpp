#include "Platform/core/Worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Platform/core/FrameLoop.h"
#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

struct Job {
  std::function<void()> work;
  std::function<void(std::exception_ptr)> done;
  std::exception_ptr error;
};

/// Jobs are made and destroyed on the main thread only, since what `done` captured is not safe anywhere else.
class WorkerThread {
public:
  WorkerThread() {
    FrameLoop::On(FrameLoop::Phase::Results).Subscribe([this] { HandBack(); });
  }

  void Post(Job job) {
    const std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
    changed.notify_all();
  }

  void WaitUntilIdle() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return finishedCount == jobs.size(); });
  }

private:
  void Serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (changed.wait(lock, stop, [this] { return finishedCount < jobs.size(); }) && !stop.stop_requested()) {
      // A deque keeps this job in place while others come and go at its ends.
      Job& job = jobs[finishedCount];
      lock.unlock();
      try {
        job.work();
      } catch (...) {
        job.error = std::current_exception();
      }
      lock.lock();
      ++finishedCount;
      changed.notify_all();
    }
  }

  void HandBack() {
    std::vector<Job> finished;
    {
      const std::lock_guard lock(mutex);
      for (; finishedCount > 0; --finishedCount) {
        finished.push_back(std::move(jobs.front()));
        jobs.pop_front();
      }
    }
    for (const Job& job : finished) Contain("worker result", [&] { job.done(job.error); });
  }

  std::mutex mutex;
  std::condition_variable_any changed;
  /// The finished ones come first.
  std::deque<Job> jobs;
  size_t finishedCount = 0;
  /// Last, so that it is joined before the rest goes.
  std::jthread thread{[this](const std::stop_token& stop) { Serve(stop); }};
};

ProcessState<WorkerThread> worker;

}  // namespace

void Worker::Post(std::function<void()> work, std::function<void(std::exception_ptr)> done) {
  worker->Post({.work = std::move(work), .done = std::move(done)});
}

void Worker::WaitUntilIdle() {
  if (worker.Peek()) worker->WaitUntilIdle();
}

}  // namespace Platform
