#include "Backend/InProcess.h"

#include "Backend/Server.h"

#include <chrono>
#include <map>
#include <mutex>
#include "Platform/core/Clock.h"
#include "Platform/core/ProcessState.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Settings.h"

namespace Backend {
namespace {

constexpr std::string_view kUrlSetting = "serverUrl";

Platform::ProcessState<std::optional<Server>> server;

/// The paths out of service, with the requests refused on each; the server's thread reads them.
std::mutex outOfServiceMutex;
std::map<std::string, int, std::less<>> outOfService;

std::int64_t GameMilliseconds() {
  using namespace Platform;
  if (const std::optional<DateTime> game = Clock::Shared())
    return (*game - DateTime::UnixEpoch()).Ticks() / TimeSpan::kTicksPerMillisecond;
  const auto machine = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(machine).count();
}

}  // namespace

void StartUnlessNamed(std::string_view serverFlag) {
  using namespace Platform;
  if (!serverFlag.empty()) Settings::Override(kUrlSetting, serverFlag);
  if (!Settings::GetString(kUrlSetting).empty()) return;

  Server::Options options{.dataFolder = DataFolder::Path()};
  // In the game's own process the server keeps the game's clock, which a test may have set: the game's time itself,
  // not the machine's moved by how far the game was ahead at its last look, which a game stalled on a busy machine
  // would turn into a server clock that jumps ahead and back, and a login token that looks issued in the future.
  options.game.now = [] { return GameMilliseconds() / 1000; };
  // The guilds and their chat keep it too, so a life request's cooldown and a chat line's time agree with the game's.
  options.now = GameMilliseconds;
  options.game.isOutOfService = [](std::string_view path) {
    const std::scoped_lock lock(outOfServiceMutex);
    const auto found = outOfService.find(path);
    if (found == outOfService.end()) return false;
    ++found->second;
    return true;
  };
  Settings::Override(kUrlSetting, server->emplace(options).Url());
}

void SetOutOfService(std::string_view path, bool isOut) {
  const std::scoped_lock lock(outOfServiceMutex);
  if (isOut)
    outOfService.insert_or_assign(std::string(path), 0);
  else if (const auto found = outOfService.find(path); found != outOfService.end())
    outOfService.erase(found);
}

int RefusedCount(std::string_view path) {
  const std::scoped_lock lock(outOfServiceMutex);
  const auto found = outOfService.find(path);
  return found == outOfService.end() ? 0 : found->second;
}

}  // namespace Backend
