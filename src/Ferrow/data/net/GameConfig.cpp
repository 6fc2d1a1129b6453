/*
 * Picks the base address for game requests. When the build info held by PlayerDataManager says
 * staging, its address is used if it passes the address check; otherwise the live server is, named
 * by SetLiveServer or read from the settings on each call. Non-empty results end in a slash.
 */
#include "Ferrow/data/net/GameConfig.h"

#include <algorithm>

#include "Ferrow/data/net/LoginPackets.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/core/Log.h"
#include "Platform/storage/Settings.h"

namespace {

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.x.y.z written as numbers only: "127.0.0.1.example.com" is somebody else's host.
  return host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string_view::npos &&
         std::ranges::count(host, '.') == 3;
}

}  // namespace

std::string GameConfig::LIVE_SERVER() {
  if (state->liveServer) return *state->liveServer;
  std::string url = Platform::Settings::GetString("gameServerUrl");
  if (url.empty()) url = Platform::Settings::GetString("serverUrl");
  return WithTrailingSlash(std::move(url));
}

void GameConfig::SetLiveServer(std::string_view url) {
  if (url.empty())
    state->liveServer.reset();
  else
    state->liveServer = WithTrailingSlash(std::string(url));
}

std::string GameConfig::gameServerURL() {
  const ResponsePacket_GetBuildInfo* info = BuildInfo();
  if (!info || !info->IsStaging()) return LIVE_SERVER();
  // A missing address becomes empty text, which fails the check below and so falls back to the
  // live server.
  const std::string staging = info->staging_url.value_or("");
  // The address comes from the server: anything but a web address stays with the live server.
  if (!IsAllowedServerAddress(staging)) {
    Platform::Log::WriteWarningOnce(
        "game server: the build info names a staging address that is not allowed; using the live one");
    return LIVE_SERVER();
  }
  return WithTrailingSlash(staging);
}

const ResponsePacket_GetBuildInfo* GameConfig::BuildInfo() {
  const std::optional<ResponsePacket_GetBuildInfo>& info = PlayerDataManager::state->buildInfo;
  return info ? &*info : nullptr;
}

bool GameConfig::IsStagingBuild() {
  const ResponsePacket_GetBuildInfo* info = BuildInfo();
  return info && info->IsStaging();
}

bool GameConfig::IsAllowedServerAddress(std::string_view url) {
  const bool isPlain = url.starts_with("http://");
  if (!isPlain && !url.starts_with("https://")) return false;
  std::string_view rest = url.substr(isPlain ? 7 : 8);
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty() || host.find_first_of("@ \\") != std::string_view::npos) return false;
  if (!isPlain) return true;
  // The port is dropped: "localhost:80" gives "localhost". An IPv6 host has colons of its own, so
  // it is cut after "]"; without one, npos + 1 wraps to 0 and the empty name is refused.
  const std::string_view name =
      host.starts_with('[') ? host.substr(0, host.find(']') + 1) : host.substr(0, host.find(':'));
  return IsLoopbackHost(name);
}

std::string GameConfig::WithTrailingSlash(std::string url) {
  // Empty stays empty, so an unset address does not turn into "/".
  if (!url.empty() && !url.ends_with('/')) url += '/';
  return url;
}
