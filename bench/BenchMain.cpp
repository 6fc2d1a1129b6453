#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string_view>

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
  // The system's benchmark library is built optimised but calls itself a debug build. It only runs the iterations:
  // frames, loads and memory are measured by the benchmarks themselves.
  benchmark::AddCustomContext("frame_timing", "each frame whole, by the benchmark's own clock");
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  Platform::Log::SetConsoleLevel(Platform::LogLevel::Warning);
  Platform::DataFolder::UseTemporaryByDefault();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Platform::FrameLoop::Shutdown();
  return 0;
}
