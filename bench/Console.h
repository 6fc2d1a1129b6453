#pragma once

#include <benchmark/benchmark.h>

#include <memory>

/// The output as the benchmark library prints it for its flags, under the library's account of the machine without
/// its warning that it is a debug build: the system's library is built optimised, only not with NDEBUG, which is what
/// the warning goes by, and the figures that matter here are timed by the benchmarks themselves.
namespace Console {

/// The reporter for the flags, once `benchmark::Initialize` has read them: the library's own for the format it was
/// asked for, with its colours and columns, which this one prints through.
std::unique_ptr<benchmark::BenchmarkReporter> Reporter();

}  // namespace Console
