#include "Ferrow/data/net/GameConfig.h"

#include <gtest/gtest.h>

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

}  // namespace
