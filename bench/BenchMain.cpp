#include <benchmark/benchmark.h>

#include "Platform/core/FrameLoop.h"
#include "Platform/core/Log.h"
#include "Platform/storage/DataFolder.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  Platform::Log::SetConsoleLevel(Platform::LogLevel::Warning);
  Platform::DataFolder::UseTemporaryByDefault();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Platform::FrameLoop::Shutdown();
  return 0;
}
