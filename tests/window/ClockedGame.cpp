// The game as a player gets it, with its clock and time zone set from the command line, for the real-window scripts.
// The clock starts where the flags say and runs with the frames; a script moves it while the window is open by
// writing one command to the data folder's clock-move file, which the game carries out and deletes. Where the clock
// stands is kept in the data folder, so a later launch there goes on from it, with its in-process backend.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Backend/InProcess.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Platform/core/Clock.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"
#include "Platform/device/Application.h"
#include "Platform/device/CommandLine.h"
#include "Platform/storage/DataFolder.h"
#include "window/ScriptClock.h"

using namespace Platform;

namespace {

/// Looked at about four times a second.
constexpr int kFramesBetweenLooks = 15;

void Keep(const std::string& zone) { ScriptClock::Write(DataFolder::Path(), {Clock::UtcNow(), zone}); }

void LookForMove(std::string& zone) {
  const std::filesystem::path move = DataFolder::Path() / ScriptClock::kMoveFile;
  if (!std::filesystem::exists(move)) return;
  std::stringstream command;
  command << std::ifstream(move).rdbuf();
  std::error_code ignored;
  std::filesystem::remove(move, ignored);
  try {
    ScriptClock::Carry(command.str(), zone);
    Log::Info("clock moved: clock {}", ScriptClock::Iso(Clock::UtcNow()));
  } catch (const std::exception& error) {
    Log::Error("clock-move: {}", error.what());
  }
  Keep(zone);
}

/// Once a launch has logged in, says what the server's time was and where the clock stood, for a script to compare.
void ReportLogin(bool& isReported) {
  if (isReported || !ServerTime::IsValidServerTime()) return;
  isReported = true;
  Log::Info("logged in: server time {}, clock {}", ScriptClock::Iso(ServerTime::GetServerTime()),
            ScriptClock::Iso(Clock::UtcNow()));
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataFolder;
  std::string server;
  std::string clock;
  std::string zone;
  std::string after;
  Application::Options window;
  CommandLine flags("ferrow-clocked",
                    "The game, with its clock and time zone set. Write \"advance 2d\", \"set 2027-01-04T10:00:00Z\" "
                    "or \"zone Asia/Tokyo\" to the data folder's clock-move file to move it while it runs; the game "
                    "deletes the file once it has.");
  flags.Add("--data-dir", dataFolder, "Where the player's data is kept; $XDG_DATA_HOME/ferrow by default");
  flags.Add("--server", server, "The game's backend; by default one runs inside this program");
  flags.Add("--size", window.size, "The window's size in pixels");
  flags.Add("--clock", clock,
            "The UTC time to start at, such as 2027-01-04T09:59:30Z; by default where the data folder's clock was "
            "left, or else the machine's time");
  flags.Add("--zone", zone, "The player's time zone, such as Asia/Tokyo or +09:00; by default the last one given");
  flags.Add("--after", after, "Starts that much later, such as 3d or 1h30m: a player who was away that long");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;

  if (!dataFolder.empty()) DataFolder::Set(dataFolder);
  ScriptClock::Kept start;
  try {
    start = ScriptClock::StartOf(DataFolder::Path(), clock, zone, after);
  } catch (const std::exception& error) {
    fmt::print(stderr, "ferrow-clocked: {}\n", error.what());
    return 2;
  }
  ScriptClock::Write(DataFolder::Path(), start);
  std::string zoneName = start.zone;
  return Application::Run(window, [server, &zoneName] {
    // A restart from inside the game goes on from where the clock was at its quit.
    if (const std::optional<ScriptClock::Kept> kept = ScriptClock::Read(DataFolder::Path())) ScriptClock::Apply(*kept);
    FrameLoop::On(FrameLoop::Phase::Input).Subscribe([&zoneName, isReported = false]() mutable {
      ReportLogin(isReported);
      if (Time::Frame() % kFramesBetweenLooks == 0) LookForMove(zoneName);
    });
    FrameLoop::On(FrameLoop::Phase::Done).Subscribe([&zoneName] {
      if (Time::Frame() % Time::kFramesPerSecond == 0) Keep(zoneName);
    });
    Application::OnQuit().Subscribe([&zoneName] { Keep(zoneName); });
    Backend::StartUnlessNamed(server);
    GameStart::Begin();
  });
}
