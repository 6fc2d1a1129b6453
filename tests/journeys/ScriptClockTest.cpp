/*
 * Checks that one clock, moved by script commands, stays shared by the game, its logins, the
 * server time and the in-process backend, and that a launch resumes from the clock kept in a
 * folder. The first test runs the whole game and moves the clock both while it is open and across
 * a restart; the other two call ScriptClock's functions directly, without a Driver.
 */
#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/storage/Preferences.h"
#include "Tamblin.Auth/TmblAuth.h"
#include "Tamblin.Guild/TamblinGuild.h"
#include "support/platform/Driver.h"
#include "window/ScriptClock.h"

namespace {

using Platform::DateTime;
using Platform::TimeSpan;

void StartWithBackend() {
  Preferences::SetInt("InitDialog", 1);
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

// Leaving the title is not enough, because an offline start does that too; the server time must
// also be valid and the user id set.
bool IsLoggedIn() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching() &&
         ServerTime::IsValidServerTime() && PlayerDataManager::UserID() != 0;
}

/// How far the server time that the game keeps is from its own clock.
TimeSpan ServerTimeOff() { return ServerTime::GetServerTime() - Platform::Clock::UtcNow(); }

void ExpectTogether(std::string_view when) { EXPECT_LT(std::abs(ServerTimeOff().TotalSeconds()), 2) << when; }

/// Whether the guild service takes the access token that the authentication service signed: both keep the clock.
bool IsTokenTaken(Driver& driver) {
  // The search needs a token, so wait for one first; any result other than SUCCESS counts as a
  // refusal.
  driver.WaitUntil([] { return Tamblin::Auth::TmblAuth::Token().has_value(); });
  const auto search = Tamblin::Guild::TamblinGuild::SearchGuild({PlayerDataManager::UserID(), "Sunny"});
  driver.WaitUntil([&search] { return search.IsDone(); });
  return search.Result().second == Tamblin::Guild::TamblinGuild::EnumErrorCode::SUCCESS;
}

TEST(ScriptClock, AMoveKeepsTheGameItsLoginsServerTimeAndItsBackendTogether) {
  const DateTime sundayNight(2027, 1, 3, 14, 58, 0);
  // Set before the Driver exists, so that the backend and the first login already start on this
  // time.
  Platform::Clock::Set(sundayNight);
  Driver driver(StartWithBackend);
  driver.WaitUntil(IsLoggedIn, 60);
  ExpectTogether("the first login");
  EXPECT_TRUE(IsTokenTaken(driver)) << "the access token of the first login";

  std::string zone;
  ScriptClock::Carry("advance 1d2h", zone);
  // 1d2h is 26 hours; the difference is strictly greater because the clock also ran on during the
  // login.
  EXPECT_GT(Platform::Clock::UtcNow() - sundayNight, TimeSpan::FromHours(26));
  ExpectTogether("the game stayed open while the clock moved");
  ScriptClock::Carry("set 2027-01-08T00:00:00Z", zone);
  ScriptClock::Carry("zone Asia/Tokyo", zone);
  EXPECT_EQ(zone, "Asia/Tokyo");
  // Midnight UTC is 09:00 in Tokyo, nine hours ahead.
  EXPECT_EQ(Platform::Clock::LocalNow().Hour(), 9);

  driver.Restart();
  driver.WaitUntil(IsLoggedIn, 60);
  ExpectTogether("the login after the move");
  EXPECT_GE(ServerTime::GetServerTime(), DateTime(2027, 1, 8));
  EXPECT_TRUE(IsTokenTaken(driver)) << "the access token of the login after the move";

  // The clock now stands past 8 January, so setting 1 January would move it back; the others are a
  // negative span, an unreadable span and an unknown command.
  for (const std::string_view refused : {"set 2027-01-01T00:00:00Z", "advance -1h", "advance soon", "rewind 1h"})
    EXPECT_THROW(ScriptClock::Carry(refused, zone), std::runtime_error) << refused;
}

TEST(ScriptClock, ALaunchGoesOnFromTheFoldersClockAndNeverBack) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "script-clock-test";
  // Clears what an aborted earlier run may have left, which would otherwise be taken as the kept
  // clock.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Thirty seconds before London changes to summer time at 01:00 UTC.
  ScriptClock::Write(folder, {DateTime(2027, 3, 28, 0, 59, 30), "Europe/London"});

  const ScriptClock::Kept resumed = ScriptClock::StartOf(folder, "", "", "3d");
  // Three days are added in UTC, so 28 March 00:59:30 becomes 31 March 00:59:30 despite the change
  // of local time.
  EXPECT_EQ(resumed.utc, DateTime(2027, 3, 31, 0, 59, 30));
  EXPECT_EQ(resumed.zone, "Europe/London");
  // A given start and zone replace the kept ones; the start is read as UTC, not shifted by +09:30.
  EXPECT_EQ(ScriptClock::StartOf(folder, "2027-04-01T10:00:00Z", "+09:30", "").utc, DateTime(2027, 4, 1, 10, 0, 0));
  // Almost two hours before the kept 28 March 00:59:30, so it is refused.
  EXPECT_THROW(ScriptClock::StartOf(folder, "2027-03-27T23:00:00Z", "", ""), std::runtime_error);
  EXPECT_THROW(ScriptClock::StartOf(folder, "", "Mars/Olympus", ""), std::runtime_error);
  std::filesystem::remove_all(folder);
}

TEST(ScriptClock, SpansAndZonesAreReadOrRefused) {
  const struct {
    std::string_view text;
    // Empty where the text must be refused, such as a number without a unit or a unit without a
    // number.
    std::optional<TimeSpan> span;
  } spans[] = {
      {"90s", TimeSpan::FromSeconds(90)},
      {"1d2h30m", TimeSpan::FromMinutes(26 * 60 + 30)},
      {" 7d ", TimeSpan::FromDays(7)},
      {"", std::nullopt},
      {"3", std::nullopt},
      {"2w", std::nullopt},
      {"-1h", std::nullopt},
      {"h", std::nullopt},
  };
  for (const auto& [text, span] : spans) EXPECT_EQ(ScriptClock::ParseSpan(text), span) << text;

  const DateTime noon(2027, 7, 1, 12, 0, 0);
  // The sign covers the minutes as well: 12:00 less 3 h 30 min is 08:30.
  EXPECT_EQ(ScriptClock::ParseZone("-03:30")->ToLocal(noon), DateTime(2027, 7, 1, 8, 30, 0));
  EXPECT_EQ(ScriptClock::ParseZone("Asia/Tokyo")->ToLocal(noon), DateTime(2027, 7, 1, 21, 0, 0));
  for (const std::string_view refused : {"+25:00", "+09:75", "+9x", "Nowhere/At_All"})
    EXPECT_FALSE(ScriptClock::ParseZone(refused).has_value()) << refused;
}

}  // namespace
