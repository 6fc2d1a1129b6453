#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <thread>

#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Json.h"
#include "Platform/core/Log.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Text.h"
#include "Platform/device/CommandLine.h"
#include "Platform/scene/Scenes.h"
#include "support/board/RandomLevel.h"
#include "support/tester/AutoPlay.h"

using namespace Pebblegrid;
using Outcome = PlayResult::Outcome;
namespace fs = std::filesystem;

namespace {

constexpr int kUsageExitCode = 2;
constexpr int kMostSeeds = 100'000;
constexpr int kMostRandomLevels = 1'000'000;
constexpr int kMostProcesses = 256;
constexpr std::chrono::milliseconds kProgressInterval(100);

/// Every level with every seed, numbered level by level.
struct Plan {
  size_t LevelCount() const { return randomLevels > 0 ? randomLevels : files.size(); }
  size_t Count() const { return LevelCount() * seeds; }
  size_t LevelOf(size_t play) const { return play / seeds; }
  int SeedOf(size_t play) const { return static_cast<int>(play % seeds) + 1; }
  std::string NameOf(size_t level) const {
    return randomLevels > 0 ? fmt::format("random-{}.json", level + 1) : files[level].filename().string();
  }
  GameJsonData RecordOf(size_t level) const {
    if (randomLevels > 0) return RandomLevel(level + 1);
    std::ifstream file(files[level]);
    const std::string text(std::istreambuf_iterator<char>(file), {});
    return GameJsonData::FromJson(text, NameOf(level));
  }

  std::vector<fs::path> files;
  /// Made up by `RandomLevel` in place of the files, when above 0.
  size_t randomLevels = 0;
  size_t seeds = 1;
  Player player = Player::Smart;
  /// At most this many at once; 0 for one on each core.
  unsigned processes = 0;
};

/// The engine's state is process-wide, so each core gets a process of its own. They share memory made here.
template <class T>
std::span<T> MakeShared(size_t count) {
  void* memory = mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  std::uninitialized_value_construct_n(static_cast<T*>(memory), count);
  return {static_cast<T*>(memory), count};
}

PlayResult PlayOne(const Plan& plan, size_t play) {
  const std::string name = plan.NameOf(plan.LevelOf(play));
  try {
    return AutoPlay(plan.RecordOf(plan.LevelOf(play)), plan.SeedOf(play), plan.player);
  } catch (const FormatError& error) {
    if (plan.SeedOf(play) == 1) fmt::print(stderr, "{} is rejected: {}\n", name, error.what());
    return {.outcome = Outcome::Rejected};
  }
}

/// Apart from the plays, or missing game content would pass for a fault in every level, and the run for a success.
void BuildSceneOrExit() {
  try {
    BoardScene().Build(Scenes::Active());
  } catch (const FormatError& error) {
    fmt::print(stderr, "ferrow-soak: {}\n", error.what());
    _exit(1);
  }
}

/// As many as the cores that this process may run on, and never more than there are plays.
unsigned WorkerCount(size_t plays) {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int allowed = sched_getaffinity(0, sizeof(cores), &cores) == 0 ? CPU_COUNT(&cores) : 1;
  return static_cast<unsigned>(std::clamp<size_t>(plays, 1, static_cast<size_t>(std::max(allowed, 1))));
}

/// A play whose process dies keeps its first result, a hang.
std::span<PlayResult> PlayAll(const Plan& plan) {
  const std::span<PlayResult> results = MakeShared<PlayResult>(plan.Count());
  std::atomic<size_t>& next = MakeShared<std::atomic<size_t>>(1).front();
  const unsigned workers = std::min(WorkerCount(plan.Count()), plan.processes > 0 ? plan.processes : UINT_MAX);
  for (unsigned worker = 0; worker < workers; ++worker) {
    if (fork() != 0) continue;
    BuildSceneOrExit();
    for (size_t play = next++; play < plan.Count(); play = next++) results[play] = PlayOne(plan, play);
    // The results are in shared memory already. Taking the world down is the checked build's to do, where it shows
    // faults in the pieces' and views' destruction; elsewhere the exit gives everything back at once.
#ifndef NDEBUG
    FrameLoop::Shutdown();
#endif
    _exit(0);
  }

  // The workers are reaped as they finish; the count of plays is shown beside, on a thread started after the forks.
  std::atomic<bool> isDone = false;
  std::thread progress;
  if (isatty(STDERR_FILENO)) {
    progress = std::thread([&] {
      for (; !isDone; std::this_thread::sleep_for(kProgressInterval))
        fmt::print(stderr, "\r{} of {} plays", std::min(next.load(), plan.Count()), plan.Count());
      fmt::print(stderr, "\n");
    });
  }
  while (waitpid(-1, nullptr, 0) >= 0 || errno == EINTR) {
  }
  isDone = true;
  if (progress.joinable()) progress.join();
  return results;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == text.npos) return text;
  return '"' + Text::Replace(text, "\"", "\"\"") + '"';
}

int Refuse(std::string_view fault) {
  fmt::print(stderr, "ferrow-soak: {}\n", fault);
  return kUsageExitCode;
}

/// So that a level made up for a play can be looked at and played again.
void WriteRandomLevels(const Plan& plan, const fs::path& folder) {
  fs::create_directories(folder);
  for (size_t level = 0; level < plan.randomLevels; ++level)
    std::ofstream(folder / plan.NameOf(level)) << plan.RecordOf(level).ToJson() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  std::string randomLevels = "0";
  std::string writeFolder;
  std::string seeds = "1";
  std::string player = "smart";
  CommandLine flags("ferrow-soak", "Plays every level record in a folder with no display, and prints CSV.");
  flags.Add("--levels", folder, "The folder of *.json level records");
  flags.Add("--random", randomLevels, "Plays this many levels of random shape and content instead");
  flags.Add("--write", writeFolder, "Also writes the random levels into this folder");
  flags.Add("--seeds", seeds, "Plays each level with the seeds 1 to this");
  flags.Add("--player", player, "smart, default or multi");
  std::string jobs;
  flags.Add("--jobs", jobs, "Plays on at most this many processes at once; by default one for each core it may use");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;

  Plan plan;
  const int seedCount = Text::ParseInt(seeds).value_or(0);
  if (seedCount < 1 || seedCount > kMostSeeds) return Refuse(fmt::format("--seeds: expected 1 to {}", kMostSeeds));
  plan.seeds = seedCount;
  const OrderedMap<std::string, Player> players{
      {"smart", Player::Smart}, {"default", Player::Default}, {"multi", Player::Multi}};
  if (!players.contains(player)) return Refuse("--player: expected smart, default or multi");
  plan.player = players.at(player);
  if (!jobs.empty()) {
    const int processes = Text::ParseInt(jobs).value_or(0);
    if (processes < 1 || processes > kMostProcesses)
      return Refuse(fmt::format("--jobs: expected 1 to {}", kMostProcesses));
    plan.processes = processes;
  }
  const int randomCount = Text::ParseInt(randomLevels).value_or(-1);
  if (randomCount < 0 || randomCount > kMostRandomLevels)
    return Refuse(fmt::format("--random: expected 0 to {}", kMostRandomLevels));
  plan.randomLevels = randomCount;
  if (plan.randomLevels > 0) {
    if (!folder.empty()) return Refuse("--random: plays no folder; leave out --levels");
    if (!writeFolder.empty()) WriteRandomLevels(plan, writeFolder);
  } else {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
      if (entry.is_regular_file() && entry.path().extension() == ".json") plan.files.push_back(entry.path());
    if (plan.files.empty()) return Refuse("--levels: expected a folder with *.json files");
    std::ranges::sort(plan.files);
  }

  Log::SetConsoleLevel(LogLevel::Warning);
  const std::span<PlayResult> results = PlayAll(plan);
  fmt::print("file,seed,result,frames,moves_left,errors,board_hash\n");
  for (size_t play = 0; const PlayResult& result : results) {
    fmt::print("{},{},{},{},{},{},{:016x}\n", CsvField(plan.NameOf(plan.LevelOf(play))), plan.SeedOf(play),
               Text::ToLower(EnumName(result.outcome)), result.frames, result.movesLeft, result.errors,
               result.boardHash);
    ++play;
  }
  // A made-up level that the check refuses is a fault of the generator or of the check.
  const bool mayBeRejected = plan.randomLevels == 0;
  const auto isFaulty = [&](const PlayResult& result) {
    return result.outcome == Outcome::Hang || result.errors > 0 ||
           (result.outcome == Outcome::Rejected && !mayBeRejected);
  };
  return std::ranges::any_of(results, isFaulty) ? 1 : 0;
}
