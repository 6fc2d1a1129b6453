// ferrow-crashsoak: kills the game's data layer at random moments of its saves, uploads and design-table downloads,
// and checks that every next start works and has everything up to the last save that completed.

#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "ChildProcess.h"
#include "CrashReport.h"
#include "CrashWorker.h"
#include "Platform/core/Text.h"
#include "Platform/device/CommandLine.h"
#include "Platform/storage/Content.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = ChildProcess::Clock;

constexpr int kUsageExitCode = 2;
/// A kill strikes this long after its worker was started, at most: long enough for the start-up and a good many
/// rounds of work under the sanitizers.
constexpr auto kLongestLife = 4000ms;
/// One kill in four strikes this soon, so that the start-up's own writes are struck too.
constexpr auto kShortLife = 400ms;
/// How long the backend, or the last check, may take to answer.
constexpr auto kStartLimit = 60s;

struct Plan {
  int kills = 200;
  std::uint32_t seed = 1;
  fs::path root;
};

int Refuse(std::string_view fault) {
  fmt::print(stderr, "ferrow-crashsoak: {}\n", fault);
  return kUsageExitCode;
}

/// Reads the worker's lines into the report until the deadline, or until its output ends.
void ReadUntil(ChildProcess& worker, CrashReport& report, Clock::time_point deadline) {
  while (const std::optional<std::string> line = worker.ReadLine(deadline)) report.Take(*line);
}

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return fmt::format("exit status {}", WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return fmt::format("signal {}", WTERMSIG(status));
  return fmt::format("wait status {}", status);
}

int RunSoak(const Plan& plan) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const fs::path content = plan.root / "content";
  const fs::path game = plan.root / "game";
  const fs::path errors = plan.root / "stderr.log";
  fs::create_directories(plan.root / "backend");
  fs::create_directories(game);
  fs::create_directories(content);
  // The backend serves a copy of the tables, so that the workers can raise their versions.
  for (const char* folder : {"tables", "backend"})
    fs::copy(Platform::Content::Folder() / folder, content / folder, fs::copy_options::recursive);

  ChildProcess backend(self.parent_path() / "ferrow-backend",
                       {"--data-dir", (plan.root / "backend").string(), "--content", content.string()}, errors);
  const std::optional<std::string> url = backend.ReadLine(Clock::now() + kStartLimit);
  if (!url || !url->starts_with("http")) {
    fmt::print(stderr, "ferrow-crashsoak: the backend did not start; see {}\n", errors.string());
    return EXIT_FAILURE;
  }

  const auto workerArguments = [&](std::string_view mode, std::uint32_t seed) {
    return std::vector<std::string>{
        "--worker", std::string(mode),   "--data-dir",     game.string(), "--server",
        *url,       "--backend-content", content.string(), "--seed",      std::to_string(seed)};
  };

  CrashReport report;
  std::mt19937 random(plan.seed);
  std::uniform_int_distribution<long> longLifeMs(0, kLongestLife.count());
  std::uniform_int_distribution<long> shortLifeMs(0, kShortLife.count());
  for (int kill = 1; kill <= plan.kills; ++kill) {
    report.BeginWorker(fmt::format("worker {}", kill));
    // Kept to 31 bits, as --seed reads an int.
    ChildProcess worker(self, workerArguments("work", random() >> 1), errors);
    const bool isShort = random() % 4 == 0;
    const long lifeMs = isShort ? shortLifeMs(random) : longLifeMs(random);
    ReadUntil(worker, report, Clock::now() + std::chrono::milliseconds(lifeMs));
    if (worker.HasExited()) {
      report.Fail(fmt::format("ended by itself with {}; see {}", DescribeStatus(*worker.exitStatus), errors.string()));
      continue;
    }
    worker.Kill(SIGKILL);
    worker.Wait();
    // What it printed before it died is still in the pipe.
    ReadUntil(worker, report, Clock::now() + kStartLimit);
    report.CountKill();
  }

  report.BeginWorker("the last start");
  ChildProcess check(self, workerArguments("check", 0), errors);
  ReadUntil(check, report, Clock::now() + kStartLimit);
  if (!check.IsAtEnd()) report.Fail("did not end");
  if (const int status = check.Wait(); !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    report.Fail(fmt::format("ended with {}; see {}", DescribeStatus(status), errors.string()));

  backend.Kill(SIGTERM);
  backend.Wait();
  return report.PrintSummary(plan.kills) ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  std::string kills = "200";
  std::string seed = "1";
  std::string folder;
  std::string mode;
  std::string dataFolder;
  std::string server;
  std::string backendContent;
  Platform::CommandLine flags(
      "ferrow-crashsoak",
      "Kills the game's data layer with SIGKILL at random moments of its saves, uploads and design-table "
      "downloads, and checks that each next start works and has everything up to the last completed "
      "save. Prints a summary and exits non-zero on any failure.");
  flags.Add("--kills", kills, "How many kills; 200 by default");
  flags.Add("--seed", seed, "Seeds the kill moments and the work; 1 by default");
  flags.Add("--folder", folder, "Where the backend and the game keep their data; a new temporary folder by default");
  flags.Add("--worker", mode, "Internal: run as a worker, \"work\" until killed or \"check\" a start and exit");
  flags.Add("--data-dir", dataFolder, "Internal: the worker's data folder");
  flags.Add("--server", server, "Internal: the worker's game server");
  flags.Add("--backend-content", backendContent, "Internal: the content folder that the backend serves");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;

  const std::optional<int> seedValue = Platform::Text::ParseInt(seed);
  if (!seedValue || *seedValue < 0) return Refuse("--seed: expected a number from 0");
  if (!mode.empty()) {
    if (mode != "work" && mode != "check") return Refuse("--worker: expected work or check");
    if (dataFolder.empty() || server.empty() || backendContent.empty())
      return Refuse("--worker: needs --data-dir, --server and --backend-content");
    return CrashWorker({.dataFolder = dataFolder,
                        .serverUrl = server,
                        .backendContent = backendContent,
                        .seed = static_cast<std::uint32_t>(*seedValue),
                        .isCheckOnly = mode == "check"})
        .Run();
  }

  Plan plan;
  const std::optional<int> killCount = Platform::Text::ParseInt(kills);
  if (!killCount || *killCount < 1) return Refuse("--kills: expected a number from 1");
  plan.kills = *killCount;
  plan.seed = static_cast<std::uint32_t>(*seedValue);
  const bool isTemporary = folder.empty();
  plan.root = isTemporary ? fs::temp_directory_path() / fmt::format("ferrow-crashsoak-{}", getpid()) : fs::path(folder);
  if (!isTemporary && fs::exists(plan.root) && !fs::is_empty(plan.root))
    return Refuse("--folder: expected a new or empty folder");
  int result = EXIT_FAILURE;
  try {
    result = RunSoak(plan);
  } catch (const std::exception& error) {
    fmt::print(stderr, "ferrow-crashsoak: {}\n", error.what());
  }
  // A failure keeps the folder, for its logs and data.
  if (isTemporary && result == EXIT_SUCCESS)
    fs::remove_all(plan.root);
  else if (isTemporary)
    fmt::print("data kept in {}\n", plan.root.string());
  return result;
}
