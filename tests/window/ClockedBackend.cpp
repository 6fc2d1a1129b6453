// The game's local backend with its clock set, for several windows on one server that share a set time: each game
// runs ferrow-clocked --server with the same --clock. Its clock runs with the machine's from where it starts, and a
// script moves it by writing one command to its data folder's clock-move file, as for the game; where it stands is
// kept in the folder, so a later start there goes on from it.
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>

#include "Backend/Server.h"
#include "Platform/core/DateTime.h"
#include "Platform/device/CommandLine.h"
#include "Platform/storage/DataFolder.h"
#include "window/ScriptClock.h"

namespace {

using namespace Platform;
using Steady = std::chrono::steady_clock;

/// The set time at `since`, in milliseconds since the epoch; the server's thread reads them.
std::atomic<std::int64_t> startMilliseconds{0};
std::atomic<Steady::rep> since{0};

std::int64_t NowMilliseconds() {
  const auto elapsed = Steady::now().time_since_epoch() - Steady::duration(since.load());
  return startMilliseconds + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

DateTime Now() { return DateTime::FromUnixMilliseconds(NowMilliseconds()); }

void SetNow(DateTime utc) {
  since = Steady::now().time_since_epoch().count();
  startMilliseconds = utc.ToUnixMilliseconds();
}

/// "advance SPAN" or "set UTC-TIME", never back; anything else is refused with a line on stderr.
void LookForMove(const std::filesystem::path& folder, const std::string& zone) {
  const std::filesystem::path move = folder / ScriptClock::kMoveFile;
  if (!std::filesystem::exists(move)) return;
  std::stringstream command;
  command << std::ifstream(move).rdbuf();
  std::error_code ignored;
  std::filesystem::remove(move, ignored);
  const std::string text = command.str();
  const size_t gap = text.find(' ');
  const std::string verb = text.substr(0, gap);
  const std::string value = gap == std::string::npos ? std::string() : text.substr(gap + 1);
  if (verb == "advance") {
    if (const std::optional<TimeSpan> span = ScriptClock::ParseSpan(value))
      SetNow(Now() + *span);
    else
      fmt::print(stderr, "ferrow-clocked-backend: clock-move: \"{}\" is not a span\n", value);
  } else if (verb == "set") {
    const std::optional<DateTime> set = ScriptClock::ParseUtc(value);
    if (set && *set >= Now())
      SetNow(*set);
    else
      fmt::print(stderr, "ferrow-clocked-backend: clock-move: \"{}\" is not a later time\n", value);
  } else {
    fmt::print(stderr, "ferrow-clocked-backend: clock-move: \"{}\": expected advance or set\n", text);
  }
  ScriptClock::Write(folder, {Now(), zone});
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataFolder, port = "0", clock, after;
  CommandLine flags("ferrow-clocked-backend",
                    "Ferrow's local backend with its clock set. It prints its address when it is ready. Write "
                    "\"advance 2d\" or \"set 2027-01-04T10:00:00Z\" to its data folder's clock-move file to move it.");
  flags.Add("--data-dir", dataFolder, "Where its data is kept");
  flags.Add("--port", port, "The loopback port to listen on; any free one by default");
  flags.Add("--clock", clock, "The UTC time to start at; by default where its data folder's clock was left");
  flags.Add("--after", after, "Starts that much later, such as 3d");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;

  try {
    if (dataFolder.empty()) throw std::runtime_error("--data-dir is needed");
    DataFolder::Set(dataFolder);
    const std::filesystem::path folder = DataFolder::Path();
    const ScriptClock::Kept start = ScriptClock::StartOf(folder, clock, "", after);
    SetNow(start.utc);
    ScriptClock::Write(folder, start);

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Backend::Server::Options options{.dataFolder = folder, .port = static_cast<std::uint16_t>(std::stoi(port))};
    options.game.now = [] { return NowMilliseconds() / 1000; };
    options.now = NowMilliseconds;
    const Backend::Server server(options);
    fmt::print("{}\n", server.Url());
    std::fflush(stdout);
    const timespec quarterSecond{.tv_sec = 0, .tv_nsec = 250'000'000};
    while (sigtimedwait(&stopSignals, nullptr, &quarterSecond) < 0) {
      LookForMove(folder, start.zone);
      ScriptClock::Write(folder, {Now(), start.zone});
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "ferrow-clocked-backend: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
