/*
 * Runs the registered benchmarks and prints their results through a reporter of the program's own.
 * The flags are read first, since the reporter is built from them, and the log level and data
 * folder are set before any benchmark runs. The frame loop is shut down last, after the library.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string_view>

#include "Console.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Log.h"
#include "Platform/device/CommandLine.h"
#include "Platform/storage/DataFolder.h"

int main(int argc, char** argv) {
  // The benchmark library reads the other flags.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    fmt::print("ferrow-bench {}\n", Platform::CommandLine::Version());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("frame_timing", "each frame whole, by the benchmark's own clock");
  benchmark::AddCustomContext("library",
                              "the system's benchmark library, built optimised without NDEBUG (its own account calls "
                              "that a debug build); it runs the iterations and keeps Time and CPU");
  benchmark::AddCustomContext(
      "clocks",
      "Time: the wall clock, a whole iteration (a play, a load; FloorSpread's: the spread alone, on the thread's CPU "
      "clock); CPU: the thread's CPU clock, a whole iteration; the board rows' *_frame_ms: the thread's CPU clock, "
      "each frame, by the benchmark; LevelLoad's *_ms: the wall clock; heap figures: this program's own count; rss_*: "
      "the resident memory that the system reports");
  // Initialize has taken the flags it knows out of argv, so anything left besides the program's
  // name is unknown and ends the run before a benchmark starts.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  const std::unique_ptr<benchmark::BenchmarkReporter> reporter = Console::Reporter();
  Platform::Log::SetConsoleLevel(Platform::LogLevel::Warning);
  Platform::DataFolder::UseTemporaryByDefault();
  // The library gets a plain pointer; main keeps ownership, so the reporter must outlive this
  // call.
  benchmark::RunSpecifiedBenchmarks(reporter.get());
  benchmark::Shutdown();
  Platform::FrameLoop::Shutdown();
  return 0;
}
