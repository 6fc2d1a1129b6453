/*
 * Checks a clock that follows the device until a server stamp is set, then runs on from that stamp
 * in real seconds. The stamp holds the server's wall time, and the zone name given with it turns
 * it into UTC. Every expected second depends on the order of setting, stepping and reading.
 */
#include "Ferrow/common/utils/ServerTime.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Time.h"
#include "support/platform/Frames.h"

namespace {

using Platform::DateTime;

TEST(ServerTime, RunsFromTheDeviceUntilTheFirstLogin) {
  Clock::Set(DateTime(2024, 5, 1, 12));
  DateTime time;
  // False says that no server time has come yet, though the out value is still filled with the
  // device's time.
  EXPECT_FALSE(ServerTime::TryGetServerTime(time));
  EXPECT_EQ(time, DateTime(2024, 5, 1, 12));
  StepSeconds(2);
  EXPECT_EQ(ServerTime::GetServerTime(), DateTime(2024, 5, 1, 12, 0, 2));

  ServerTime::SetServerTime(1'700'000'000, "");
  EXPECT_TRUE(ServerTime::TryGetServerTime(time));
  EXPECT_EQ(time, DateTime::FromUnixSeconds(1'700'000'000));
}

TEST(ServerTime, MovesOnWithRealTimeWhateverTheTimeScale) {
  ServerTime::SetServerTime(1'700'000'000, "UTC");
  Time::SetScale(0);
  StepSeconds(3);
  EXPECT_EQ(ServerTime::GetServerTime(), DateTime::FromUnixSeconds(1'700'000'003));
  EXPECT_TRUE(ServerTime::IsValidServerTime());
}

TEST(ServerTime, TheStampIsTheWallTimeOfTheServersZone) {
  // 2024-01-15 09:00 read as Seoul's wall time is 00:00 UTC; Los Angeles in July is seven hours behind.
  const int seoulNine = static_cast<int>(DateTime(2024, 1, 15, 9).ToUnixSeconds());
  const std::pair<std::string_view, DateTime> cases[] = {
      {"", DateTime(2024, 1, 15, 9)},
      {"  ", DateTime(2024, 1, 15, 9)},
      {"UTC", DateTime(2024, 1, 15, 9)},
      {"Asia/Seoul", DateTime(2024, 1, 15, 0)},
      {"Nowhere/Atlantis", DateTime(2024, 1, 15, 9)},
  };
  for (const auto& [zone, utc] : cases) {
    // An empty, blank or unknown zone leaves 09:00 as it is; Seoul's nine hours are taken off.
    ServerTime::SetServerTime(seoulNine, zone);
    EXPECT_EQ(ServerTime::GetServerTime(), utc) << zone;
  }
  ServerTime::SetServerTime(static_cast<int>(DateTime(2024, 7, 1, 5).ToUnixSeconds()), "America/Los_Angeles");
  EXPECT_EQ(ServerTime::GetServerTime(), DateTime(2024, 7, 1, 12));
}

}  // namespace
