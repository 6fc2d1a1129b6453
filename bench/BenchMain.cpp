#include <benchmark/benchmark.h>

#include "Platform/core/FrameLoop.h"
#include "Platform/core/Log.h"
#include "Platform/storage/DataFolder.h"

int main(int argc, char** argv) {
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
