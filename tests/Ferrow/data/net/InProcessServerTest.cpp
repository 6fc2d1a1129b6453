#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "Backend/InProcess.h"
#include "Ferrow/data/net/GameConfig.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/core/Clock.h"
#include "Platform/net/Http.h"
#include "Platform/storage/Settings.h"
#include "support/platform/Frames.h"

namespace {

// The server started in the game's own process keeps the game's clock. A busy machine may leave the game without a
// frame for seconds; the server's clock must stand still with it, or the login token it hands out then is dated
// after the game's next look at its clock and every later request is refused as carrying a token from the future.
TEST(InProcessServer, KeepsTheGamesClockThroughAStallOfTheGame) {
  IRVManager::Instance();
  const DateTime set(2027, 3, 1, 12, 0, 0);
  Platform::Clock::Set(set);
  Backend::StartUnlessNamed();
  GameConfig::SetLiveServer(Platform::Settings::GetString("serverUrl"));
  StepFrames();

  // No frame for longer than a second of the machine's time.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  std::optional<ResponsePacket_Login> login;
  bool failed = false;
  NetworkRequest::RequestLogin(
      "guest", "", "Pip", [&](ResponsePacket_Login reply) { login = std::move(reply); }, [&] { failed = true; });
  ASSERT_TRUE(StepUntilReplied([&] { return login || failed; }));
  ASSERT_TRUE(login && login->user_info);
  EXPECT_EQ(login->server_time, (Platform::Clock::UtcNow() - DateTime::UnixEpoch()).Ticks() / TimeSpan::kTicksPerSecond)
      << "the server's time is the game's";
  PlayerDataManager::state->userData = login->user_info;
  NetworkManager::SetNetworkInfo(login->token, "guest");

  // The game runs on, and the token is good for its next request.
  StepFrames(10);
  std::optional<bool> saved;
  NetworkRequest::RequestSave(
      RawJson{fmt::format(R"({{"uid":{},"sync_version":1,"coin":1200}})", login->user_info->uid)},
      [&] { saved = true; }, [&] { saved = false; });
  ASSERT_TRUE(StepUntilReplied([&] { return saved.has_value(); }));
  EXPECT_TRUE(*saved) << "the login's token was refused";
}

}  // namespace
