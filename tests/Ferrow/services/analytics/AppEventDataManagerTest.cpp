/*
 * Pins the player history kept for analytics: registration, visits, sessions, play time, payments,
 * last clear and the funnel steps already sent. Logins, ticks and clears change one shared record,
 * which is saved to the preferences as text and read back from there. The funnel sender in
 * AppEventManager uses the same record to decide whether a step still has to be reported. Tests
 * write its fields directly to set a starting point, and set the clock where the code takes the
 * time itself.
 */
#include "Ferrow/services/analytics/AppEventDataManager.h"

#include <gmock/gmock.h>

#include "Platform/core/Clock.h"
#include "Platform/storage/Preferences.h"

using testing::ElementsAre;
using testing::SizeIs;
using Step = AppEventManager::FunnelStep;

namespace {

// The text must be a valid date, as the parse result is dereferenced without a check.
DateTime At(std::string_view text) { return *DateTime::Parse(text); }

TEST(AppEventDataManagerTest, AFirstOfflineStartRegistersNowAndCountsOneVisitAndSession) {
  Clock::Set(At("2025-05-01 10:00:00"));
  AppEventDataManager::LoadData();
  EXPECT_EQ(AppEventDataManager::GetSinceJoinDate(), 0) << "no registration yet counts no days";
  // Takes no date, so both the registration and the login date come from the clock set above.
  AppEventDataManager::LocalLoginSuccess();
  const AppEventUserData& data = AppEventDataManager::Data();
  EXPECT_EQ(data.register_date, At("2025-05-01 10:00:00"));
  EXPECT_EQ(data.daily_visit_count, 1);
  EXPECT_EQ(data.total_session_count, 1);
  EXPECT_EQ(data.last_login_date, At("2025-05-01 10:00:00"));
}

TEST(AppEventDataManagerTest, AServerLoginCountsANewVisitOnlyOnALaterCalendarDay) {
  struct Case {
    std::string_view lastLogin, access;
    int visits;
  };
  // The day decides, not the time between: 13 hours within one day keep 4 visits, while 40 minutes
  // across midnight make 5. The session count rises from 9 to 10 in both cases.
  for (const Case& c :
       {Case{"2025-05-01 08:00:00", "2025-05-01 21:00:00", 4}, Case{"2025-05-01 23:50:00", "2025-05-02 00:30:00", 5}}) {
    AppEventUserData& data = AppEventDataManager::Data();
    data = {};
    data.daily_visit_count = 4;
    data.total_session_count = 9;
    data.last_login_date = At(c.lastLogin);
    AppEventDataManager::LoginSuccess(At("2024-12-24 12:00:00"), At(c.access));
    EXPECT_EQ(data.daily_visit_count, c.visits) << c.access;
    EXPECT_EQ(data.total_session_count, 10);
    EXPECT_EQ(data.register_date, At("2024-12-24 12:00:00"));
    EXPECT_EQ(data.last_login_date, At(c.access));
  }
}

TEST(AppEventDataManagerTest, TicksCountWholeMinutesFromTheSixtyFirst) {
  // Sixty ticks fill the minute but do not yet count it; the next one does.
  for (int tick = 0; tick < 60; ++tick) AppEventDataManager::Tick();
  EXPECT_EQ(AppEventDataManager::Data().total_play_time, 0);
  // Of 125 ticks in total, 120 make up the two minutes and 5 remain on the second counter.
  for (int tick = 60; tick < 125; ++tick) AppEventDataManager::Tick();
  EXPECT_EQ(AppEventDataManager::Data().total_play_time, 2);
  EXPECT_EQ(AppEventDataManager::TickSecond(), 5);
}

TEST(AppEventDataManagerTest, ALocalClearNeverMovesTheClearDateBack) {
  Clock::Set(At("2025-05-01 10:00:00"));
  AppEventDataManager::LevelClear(At("2025-05-03 09:00:00"));
  AppEventDataManager::LevelLocalClear();
  EXPECT_EQ(AppEventDataManager::Data().offline_last_level_clear_Date, At("2025-05-03 09:00:00"));
  // A clear with a given date is stored even when it is earlier. Had 3 May been kept, the local
  // clear below could not end at 1 May.
  AppEventDataManager::LevelClear(At("2025-04-01 09:00:00"));
  AppEventDataManager::LevelLocalClear();
  EXPECT_EQ(AppEventDataManager::Data().offline_last_level_clear_Date, At("2025-05-01 10:00:00"));
}

TEST(AppEventDataManagerTest, TheRecordSurvivesARestartWithItsStepsByNumber) {
  AppEventUserData& data = AppEventDataManager::Data();
  data.pay_count = 3;
  data.pay_amount = 9.99f;
  data.register_date = At("2024-12-24 12:00:00");
  AppEventDataManager::AddSenededStep(Step::Level1Cleared);
  AppEventDataManager::AddSenededStep(Step::AppLaunched);
  // A repeated step is dropped and the first position stays, so adding 3, 0, 3 stores [3,0].
  // Renumbering the steps would change what saved records mean.
  AppEventDataManager::AddSenededStep(Step::Level1Cleared);
  AppEventDataManager::SaveData();
  EXPECT_THAT(Preferences::GetString(AppEventDataManager::kPreferenceKey), testing::HasSubstr(R"("sendedStep":[3,0])"));

  // Emptying the record in memory proves that the values below come from the preferences.
  data = {};
  AppEventDataManager::LoadData();
  EXPECT_EQ(AppEventDataManager::Data().pay_count, 3);
  // Compared exactly, so the stored text has to carry enough digits to restore the same float.
  EXPECT_EQ(AppEventDataManager::Data().pay_amount, 9.99f);
  EXPECT_EQ(AppEventDataManager::Data().register_date, At("2024-12-24 12:00:00"));
  EXPECT_THAT(AppEventDataManager::Data().sendedStep, ElementsAre(Step::Level1Cleared, Step::AppLaunched));
}

TEST(AppEventDataManagerTest, AnUnreadableEntryGivesAFreshRecordAndIsKeptAside) {
  // Covers broken JSON, valid JSON that is not an object, a field of the wrong type and a step
  // number the loader rejects.
  for (const std::string_view stored : {"{not json", "[1,2]", R"({"pay_count":"many"})", R"({"sendedStep":[99]})"}) {
    Preferences::SetString(AppEventDataManager::kPreferenceKey, std::string(stored));
    // Starts from a non-zero count, so the 0 below shows that the old record was replaced and not
    // left standing.
    AppEventDataManager::Data().pay_count = 5;
    AppEventDataManager::LoadData();
    EXPECT_EQ(AppEventDataManager::Data().pay_count, 0) << stored;
    EXPECT_EQ(Preferences::GetString("AppEventUserData.unreadable"), stored);
  }
}

TEST(AppEventDataManagerTest, EachFunnelStepIsReportedOncePerInstall) {
  std::vector<std::string> steps;
  AppEventManager::OnReport().Subscribe([&](const std::string& name, const AppEventCustomParams& params) {
    EXPECT_EQ(name, "LAUNCH_FUNNEL");
    EXPECT_FALSE(params.contains("winning")) << "no common entries before the server login";
    steps.push_back(std::get<std::string>(params.at("step")) + " " + std::get<std::string>(params.at("step_desc")));
  });
  AppEventManager::SendAppEventFunnel(Step::Level1Cleared);
  AppEventManager::SendAppEventFunnel(Step::Level1Cleared);
  // The number sent is the step's own, 12, and not the level's, 50.
  AppEventManager::SendAppEventFunnel(Step::LevelCleared50);
  EXPECT_THAT(steps, ElementsAre("3 1-1. Level 1 Cleared", "12 1-10. Level 50 Cleared"));
  // These stored steps are what stops a repeat, so the second Level1Cleared above adds neither a
  // report nor an entry.
  EXPECT_THAT(AppEventDataManager::Data().sendedStep, SizeIs(2));
}

}  // namespace
