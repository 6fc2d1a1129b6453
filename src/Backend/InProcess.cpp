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
  // In the game's own process the server keeps the game's clock, which a test may have moved.
  options.game.now = [] {
    const auto machine = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(machine).count() +
           Clock::Shift().Ticks() / TimeSpan::kTicksPerSecond;
  };
  Settings::Override(kUrlSetting, server->emplace(options).Url());
}

}  // namespace Backend
