#include "Backend/InProcess.h"

#include "Backend/Server.h"

#include <chrono>
#include "Platform/core/Clock.h"
#include "Platform/core/ProcessState.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Settings.h"

namespace Backend {
namespace {

constexpr std::string_view kUrlSetting = "serverUrl";

Platform::ProcessState<std::optional<Server>> server;

}  // namespace

void StartUnlessNamed(std::string_view serverFlag) {
  using namespace Platform;
  if (!serverFlag.empty()) Settings::Override(kUrlSetting, serverFlag);
  if (!Settings::GetString(kUrlSetting).empty()) return;

  Server::Options options{.dataFolder = DataFolder::Path()};
  // In the game's own process the server keeps the game's clock, which a test may have set: the game's time itself,
  // not the machine's moved by how far the game was ahead at its last look, which a game stalled on a busy machine
  // would turn into a server clock that jumps ahead and back, and a login token that looks issued in the future.
  options.game.now = []() -> std::int64_t {
    if (const std::optional<DateTime> game = Clock::Shared())
      return (*game - DateTime::UnixEpoch()).Ticks() / TimeSpan::kTicksPerSecond;
    const auto machine = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(machine).count();
  };
  Settings::Override(kUrlSetting, server->emplace(options).Url());
}

}  // namespace Backend
