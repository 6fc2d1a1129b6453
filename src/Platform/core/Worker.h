#pragma once

#include <functional>
#include <memory>

#include "Platform/core/Task.h"

namespace Platform {

/// Runs slow work off the main thread, one job at a time in the order given, and hands each result back in the Results
/// phase of a later frame. The work must keep to what it captured by value: no nodes, handles, log or facades.
/// Shutdown waits for the job under way and drops the rest.
namespace Worker {

/// `work` runs on the worker; `done` runs on the main thread, with what `work` threw, if anything.
void Post(std::function<void()> work, std::function<void(std::exception_ptr)> done);

/// A task that ends with what `work` returns or throws: `const Table table = co_await Worker::Run([text] { ... });`
template <class Work, class Result = std::invoke_result_t<Work&>>
Task<Result> Run(Work work) {
  const TaskSource<Result> source;
  if constexpr (std::is_void_v<Result>) {
    Post(std::move(work), [source](std::exception_ptr error) { error ? source.Fail(error) : source.Complete(); });
  } else {
    const auto result = std::make_shared<std::optional<Result>>();
    Post([result, work = std::move(work)]() mutable { result->emplace(work()); },
         [result, source](std::exception_ptr error) {
           error ? source.Fail(error) : source.Complete(std::move(**result));
         });
  }
  return source.GetTask();
}

/// Blocks until every job has run, so that the next frame hands back all results. For tests.
void WaitUntilIdle();

}  // namespace Worker
}  // namespace Platform
