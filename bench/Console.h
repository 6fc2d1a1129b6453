#pragma once

#include <benchmark/benchmark.h>

#include <memory>

/// The table on the console as the benchmark library prints it, under the library's account of the machine without its
/// warning that it is a debug build: the system's library is built optimised, only not with NDEBUG, which is what the
/// warning goes by, and the figures that matter here are timed by the benchmarks themselves.
namespace Console {

/// The reporter for the flags in `argv`, which must not have been read yet: none for another format than the table,
/// which the library then prints as it would.
std::unique_ptr<benchmark::BenchmarkReporter> ReporterFor(int argc, char** argv);

}  // namespace Console
