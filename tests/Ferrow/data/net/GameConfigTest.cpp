#include "Ferrow/data/net/GameConfig.h"

#include <gtest/gtest.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/storage/Settings.h"

namespace {

TEST(GameConfig, OnlyAWebAddressIsAServerAndPlainHttpOnlyOnLoopback) {
  const std::pair<const char*, bool> cases[] = {
      {"https://game.example.com/", true},
      {"https://game.example.com:8443/api/", true},
      {"http://127.0.0.1:4000/", true},
      {"http://localhost:4000/", true},
      {"http://[::1]:4000/", true},
      {"http://game.example.com/", false},
      {"http://127.0.0.1.evil.com/", false},
      {"http://localhost.evil.com/", false},
      {"ftp://game.example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://user@game.example.com/", false},
      {"", false},
      {"https:///", false},
  };
  for (const auto& [url, isAllowed] : cases) EXPECT_EQ(GameConfig::IsAllowedServerAddress(url), isAllowed) << url;
}

TEST(GameConfig, TheLiveServerComesFromTheSettingsUnlessStartUpNamesOne) {
  Platform::Settings::Override("serverUrl", "http://127.0.0.1:5000");
  EXPECT_EQ(GameConfig::LIVE_SERVER(), "http://127.0.0.1:5000/");
  Platform::Settings::Override("gameServerUrl", "https://game.example.com/v1");
  EXPECT_EQ(GameConfig::LIVE_SERVER(), "https://game.example.com/v1/");
  GameConfig::SetLiveServer("http://127.0.0.1:6000/");
  EXPECT_EQ(GameConfig::gameServerURL(), "http://127.0.0.1:6000/");
  GameConfig::SetLiveServer("");
  EXPECT_EQ(GameConfig::gameServerURL(), "https://game.example.com/v1/");
}

TEST(GameConfig, OrdinaryRequestsGoToTheStagingServerOnlyWhileTheBuildInfoSaysSo) {
  GameConfig::SetLiveServer("https://live.example.com/");
  const auto info = [](int id, int isStaging, std::optional<std::string> url) {
    ResponsePacket_GetBuildInfo record;
    record.id = id;
    record.is_staging = isStaging;
    record.staging_url = std::move(url);
    return record;
  };
  const struct {
    const char* what;
    std::optional<ResponsePacket_GetBuildInfo> buildInfo;
    const char* server;
  } cases[] = {
      {"before build info", std::nullopt, "https://live.example.com/"},
      {"a live build", info(3, 0, "https://stage.example.com/"), "https://live.example.com/"},
      {"a staging build", info(3, 1, "https://stage.example.com"), "https://stage.example.com/"},
      {"an empty record", info(-1, 1, "https://stage.example.com/"), "https://live.example.com/"},
      // The address comes from the server: only a web address may take the requests and the token.
      {"a staging address that is no web address", info(3, 1, "file:///tmp/x"), "https://live.example.com/"},
      {"plain http to another host", info(3, 1, "http://stage.example.com/"), "https://live.example.com/"},
  };
  for (const auto& [what, buildInfo, server] : cases) {
    PlayerDataManager::state->buildInfo = buildInfo;
    EXPECT_EQ(GameConfig::gameServerURL(), server) << what;
    EXPECT_EQ(GameConfig::LIVE_SERVER(), "https://live.example.com/") << what;
  }
}

}  // namespace
