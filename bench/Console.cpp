#include "Console.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Console {
namespace {

/// The library's warning that it was built without NDEBUG, which is not what its timing depends on.
constexpr std::string_view kDebugWarning = "***WARNING*** Library was built as DEBUG";

class WithoutDebugWarning : public benchmark::BenchmarkReporter {
public:
  explicit WithoutDebugWarning(benchmark::BenchmarkReporter& shown) : shown(shown) {}

  bool ReportContext(const Context& context) override {
    std::ostringstream account;
    std::ostream& errors = shown.GetErrorStream();
    shown.SetErrorStream(&account);
    const bool isRunning = shown.ReportContext(context);
    shown.SetErrorStream(&errors);
    std::istringstream lines(account.str());
    for (std::string line; std::getline(lines, line);)
      if (!line.starts_with(kDebugWarning)) errors << line << '\n';
    return isRunning;
  }
  void ReportRuns(const std::vector<Run>& runs) override { shown.ReportRuns(runs); }
  void Finalize() override { shown.Finalize(); }

private:
  benchmark::BenchmarkReporter& shown;
};

}  // namespace

std::unique_ptr<benchmark::BenchmarkReporter> Reporter() {
  // The library keeps the reporter it makes for its flags for the rest of the run.
  return std::make_unique<WithoutDebugWarning>(*benchmark::CreateDefaultDisplayReporter());
}

}  // namespace Console
