#include "Ferrow/data/startup/BuildInfoFetch.h"

#include <gmock/gmock.h>

#include "Ferrow/data/net/GameServerStub.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/core/Task.h"
#include "Platform/device/DeviceInfo.h"
#include "support/platform/Frames.h"

namespace {

const std::optional<ResponsePacket_GetBuildInfo>& Fetched(GameServerStub::Script script) {
  GameServerStub server(std::move(script));
  const Task<> fetch = BuildInfoFetch::Fetch();
  EXPECT_TRUE(StepUntilReplied([&fetch] { return fetch.IsDone(); })) << "waited for the build info's reply";
  EXPECT_THAT(server.heard(),
              testing::ElementsAre(testing::Field(&GameServerStub::Heard::path, "version/getBuildInfo")));
  return PlayerDataManager::state->buildInfo;
}

TEST(BuildInfoFetch, KeepsTheServersAnswerAndTakesARecordWithoutAnIdAsThisBuildsOwn) {
  Platform::DeviceInfo::Current().appVersion = "2.4.0";

  const auto& forced = Fetched(GameServerStub::Enciphered(R"({"id":3,"android":"2.5.0","is_force_update":1})"));
  ASSERT_TRUE(forced);
  EXPECT_EQ(forced->android, "2.5.0");
  EXPECT_TRUE(BuildInfoFetch::IsForceUpdate());

  // A record without an id neither forces an update nor moves the game to staging, whatever else it says.
  const auto& anonymous = Fetched(GameServerStub::Enciphered(
      R"({"id":-1,"android":"9.9.9","is_force_update":1,"is_staging":1,"staging_url":"https://staging.test/"})"));
  ASSERT_TRUE(anonymous);
  EXPECT_EQ(anonymous->id, -1);
  EXPECT_EQ(anonymous->android, "2.4.0");
  EXPECT_EQ(anonymous->ios, "2.4.0");
  EXPECT_EQ(anonymous->is_staging, 0);
  EXPECT_EQ(anonymous->staging_url.value_or(""), "");
  EXPECT_FALSE(BuildInfoFetch::IsForceUpdate());

  // A failed fetch leaves no build info at all, so that the login goes on offline.
  EXPECT_FALSE(Fetched(GameServerStub::Plain("{}", 500)));
  EXPECT_FALSE(BuildInfoFetch::IsForceUpdate());
}

}  // namespace
