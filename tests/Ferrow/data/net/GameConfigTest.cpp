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

TEST(GameConfig, TheBuildInfoSendsRequestsToAStagingServerOnlyAtAWebAddress) {
  GameConfig::SetLiveServer("http://127.0.0.1:6000/");
  const std::pair<ResponsePacket_GetBuildInfo, const char*> cases[] = {
      {{.id = 3, .is_staging = 1, .staging_url = "https://staging.example.com"}, "https://staging.example.com/"},
      {{.id = 3, .is_staging = 0, .staging_url = "https://staging.example.com"}, "http://127.0.0.1:6000/"},
      // A record with id -1 stands for a reply without one, whatever else it says.
      {{.id = -1, .is_staging = 1, .staging_url = "https://staging.example.com"}, "http://127.0.0.1:6000/"},
      {{.id = 3, .is_staging = 1, .staging_url = "file:///etc/passwd"}, "http://127.0.0.1:6000/"},
      {{.id = 3, .is_staging = 1, .staging_url = "http://staging.example.com"}, "http://127.0.0.1:6000/"},
  };
  for (const auto& [info, server] : cases) {
    PlayerDataManager::state->buildInfo = info;
    EXPECT_EQ(GameConfig::gameServerURL(), server) << info.staging_url.value_or("");
  }
  PlayerDataManager::state->buildInfo.reset();
  EXPECT_EQ(GameConfig::gameServerURL(), "http://127.0.0.1:6000/");
}

}  // namespace
