#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/core/ProcessState.h"

struct ResponsePacket_GetBuildInfo;

/// The build's fixed configuration: where the game server is and which store the build sells through.
class GameConfig {
public:
  GameConfig() = delete;

  enum class StoreMarket { Unknown = 0, GooglePlay = 1, AppStore = 2, AmazonStore = 3, OneStore = 4, Canvas = 5 };
  static constexpr StoreMarket storeMarket = StoreMarket::GooglePlay;

  /// The live server's base address, ending in a slash: the setting "gameServerUrl", or the game's own backend
  /// ("serverUrl") while that is empty, unless start-up has named one.
  static std::string LIVE_SERVER();
  /// Start-up names the server it started or was told of. An empty address returns to the settings.
  static void SetLiveServer(std::string_view url);

  /// The base address of ordinary requests: the staging server while the build info says so, else the live one. It is
  /// chosen anew for every request, so requests sent before build info arrives go to the live server.
  static std::string gameServerURL();

  /// The build info of this run, when it has arrived and is a record.
  static const ResponsePacket_GetBuildInfo* BuildInfo();
  /// Whether the build info says this build talks to its staging server.
  static bool IsStagingBuild();

  /// Whether a server may be reached at this address: https, or plain http on the loopback address.
  static bool IsAllowedServerAddress(std::string_view url);
  /// The address with a slash at its end.
  static std::string WithTrailingSlash(std::string url);

private:
  struct State {
    std::optional<std::string> liveServer;
  };
  static inline Platform::ProcessState<State> state;
};
