#include "Console.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace Console {
namespace {

/// The library's warning that it was built without NDEBUG, which is not what its timing depends on.
constexpr std::string_view kDebugWarning = "***WARNING*** Library was built as DEBUG";

class Reporter : public benchmark::ConsoleReporter {
public:
  using ConsoleReporter::ConsoleReporter;

  bool ReportContext(const Context& context) override {
    std::ostringstream account;
    std::ostream& errors = GetErrorStream();
    SetErrorStream(&account);
    const bool isRunning = ConsoleReporter::ReportContext(context);
    SetErrorStream(&errors);
    std::istringstream lines(account.str());
    for (std::string line; std::getline(lines, line);)
      if (!line.starts_with(kDebugWarning)) errors << line << '\n';
    return isRunning;
  }
};

/// The value of `--name=value` in the flags, `--name` alone being "true"; else that of the environment's
/// variable of the name in capitals, as the library reads it, or `fallback`.
std::string_view Flag(int argc, char** argv, std::string_view name, std::string_view fallback) {
  std::string variable(name);
  for (char& letter : variable) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (const char* value = std::getenv(variable.c_str())) fallback = value;
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if (!argument.starts_with("--") || !argument.substr(2).starts_with(name)) continue;
    const std::string_view rest = argument.substr(2 + name.size());
    if (rest.empty()) fallback = "true";
    if (rest.starts_with('=')) fallback = rest.substr(1);
  }
  return fallback;
}

bool IsTrue(std::string_view value) {
  return value == "true" || value == "yes" || value == "on" || value == "1" || value == "t" || value == "y";
}

}  // namespace

std::unique_ptr<benchmark::BenchmarkReporter> ReporterFor(int argc, char** argv) {
  if (Flag(argc, argv, "benchmark_format", "console") != "console") return nullptr;
  const std::string_view colour = Flag(argc, argv, "benchmark_color", "auto");
  int options = benchmark::ConsoleReporter::OO_None;
  if (colour == "auto" ? isatty(fileno(stdout)) != 0 : IsTrue(colour)) options |= benchmark::ConsoleReporter::OO_Color;
  if (IsTrue(Flag(argc, argv, "benchmark_counters_tabular", "false")))
    options |= benchmark::ConsoleReporter::OO_Tabular;
  return std::make_unique<Reporter>(static_cast<benchmark::ConsoleReporter::OutputOptions>(options));
}

}  // namespace Console
