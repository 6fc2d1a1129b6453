/*
 * Checks how GameConfig chooses the address the game talks to: which URLs it accepts and which
 * source wins. A staging build's own address comes before the one given to SetLiveServer, which
 * comes before the gameServerUrl setting, which in turn comes before serverUrl. The addresses
 * returned end in a slash even where the source had none.
 */
#include "Ferrow/data/net/GameConfig.h"

#include <gtest/gtest.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/storage/Settings.h"

namespace {

TEST(GameConfig, OnlyAWebAddressIsAServerAndPlainHttpOnlyOnLoopback) {
  // Loopback must match the whole host: 127.0.0.1.evil.com merely begins like it, so plain http is
  // refused there. A user part or an empty host is refused even over https.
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
  // An empty address takes back the named server, so the setting counts again.
  GameConfig::SetLiveServer("");
  EXPECT_EQ(GameConfig::gameServerURL(), "https://game.example.com/v1/");
}

TEST(GameConfig, AStagingBuildTalksToTheStagingAddressOfItsBuildInfo) {
  GameConfig::SetLiveServer("http://127.0.0.1:6000/");
  EXPECT_FALSE(GameConfig::IsStagingBuild()) << "no build info yet";
  ResponsePacket_GetBuildInfo info;
  info.id = 3;
  info.is_staging = 1;
  info.staging_url = "https://staging.example.com/api";
  PlayerDataManager::state->buildInfo = info;
  EXPECT_TRUE(GameConfig::IsStagingBuild());
  EXPECT_EQ(GameConfig::gameServerURL(), "https://staging.example.com/api/");
  // A staging address that is not allowed is passed over for the live server, although is_staging
  // is still 1.
  PlayerDataManager::state->buildInfo->staging_url = "file:///etc/passwd";
  EXPECT_EQ(GameConfig::gameServerURL(), "http://127.0.0.1:6000/");
  // The id of -1 outweighs is_staging, which is still 1 here.
  PlayerDataManager::state->buildInfo->id = -1;
  EXPECT_FALSE(GameConfig::IsStagingBuild()) << "a reply that holds no build";
}

}  // namespace
