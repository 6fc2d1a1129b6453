#include "Backend/Database.h"
#include "Ferrow/common/ui/SpeechBubble.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Clock.h"
#include "Platform/scene/Node.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/RectTransform.h"

namespace {

constexpr int kSpring = PopupDailyEvent_20230302::kSpringId;

/// A quiet lobby of a player at level 12 and the shipped spring calendar: five slots a cycle, day 2 paying 150 coins
/// and day 6 paying 300.
class SpringCalendarFixture : public LobbyFixture {
protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    WinIntoQuietLobby();
    Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
    for (int level = 1; level < 12; ++level) PlayerDataManager::LevelClear(level);
    row = *SpecDataManager::Instance().GetAttendanceData(kSpring);
  }

  /// Moves the clock to noon of the calendar's `day`-th day (0 its first) and logs in again at that time; what the
  /// new month brings in the lobby (the season's end) is taken or closed.
  void MoveToDay(int day) {
    const DateTime noon = Modules::GameUtils::ConvertToDateTime(row.begin).Date().AddDays(day).AddHours(12);
    driver.MoveClock(noon - Platform::Clock::UtcNow());
    ServerTime::SetServerTime(Modules::GameUtils::ConvertToTimestamp(Platform::Clock::UtcNow()), "UTC");
    for (int quiet = 0; quiet < 3;) {
      driver.Wait(1);
      Popup* shown = PopupManager::Instance().GetCurrentPopup();
      if (!shown) {
        ++quiet;
        continue;
      }
      quiet = 0;
      if (Platform::EventSystem::IsEnabled()) TakeOrClose(*shown);
    }
  }

  /// The lobby's step that offers the spring calendar; the calendar when it opened.
  PopupDailyEvent_20230302* OpenFromLobby() {
    Lobby().OpenEventAttendancePopup();
    driver.Wait(0.8f);
    return dynamic_cast<PopupDailyEvent_20230302*>(PopupManager::Instance().GetCurrentPopup());
  }

  /// Starts the game again at the present time and takes or closes what the lobby brings until the spring calendar
  /// shows; none when the lobby's chain ends without it.
  PopupDailyEvent_20230302* RestartUntilSpring() {
    driver.Restart();
    // The store's review sheet, which the first calendar brings once, answers by itself.
    Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
    driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && UIManagerLobby::Find(); }, 60);
    for (int frame = 0; frame < 60 * 90; ++frame) {
      driver.Step();
      Popup* shown = PopupManager::Instance().GetCurrentPopup();
      if (!shown || !Platform::EventSystem::IsEnabled()) continue;
      driver.Wait(0.8f);
      if (PopupManager::Instance().GetCurrentPopup() != shown) continue;
      if (auto* spring = dynamic_cast<PopupDailyEvent_20230302*>(shown)) return spring;
      TakeOrClose(*shown);
    }
    return nullptr;
  }

  /// The player's progress as "day/total".
  static std::string Stored() {
    const LocalAttendanceState stored = LocalUserDataManager::GetAttendanceData(kSpring);
    return std::to_string(stored.dayCount) + "/" + std::to_string(stored.totalDayCount);
  }

  /// The backend's record of the last spring claim, as "day/reward group".
  std::string ServerClaim() {
    const auto rows = Backend::Database(driver.Folder() / "backend.db")
                          .Run("SELECT day, reward_id FROM game_attendance WHERE attendance_id = 2");
    return rows.empty() ? "" : rows[0][0] + "/" + rows[0][1];
  }

  void Receive(PopupDailyEvent_20230302& calendar) {
    driver.Tap("PopupDailyEvent_2023Spring/Overlay/Dialog/Panel/Content/Receive");
    driver.WaitUntil([&calendar] { return PopupManager::Instance().GetCurrentPopup() != &calendar; }, 5);
    driver.Wait(1.5f);
  }

  SpecAttendanceReward row;
};

TEST_F(SpringCalendarFixture, OpensOnlyInItsDatesAndPaysEachTotalDayOnce) {
  PopupDailyEvent_20230302* none = nullptr;
  MoveToDay(-1);
  EXPECT_FALSE(PopupDailyEvent_20230302::IsEventActivated());
  EXPECT_FALSE(PopupDailyEvent_20230302::PopupOpen(none)) << "the day before its first";

  // Its fifth day: the day's regular calendar is claimed first, then the spring calendar offers its first day.
  MoveToDay(4);
  PopupDailyEvent_20230302* calendar = RestartUntilSpring();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->slots[0]->CurrentLook(), DailyEventSlot::Look::Today);
  const std::int64_t tickets = PlayerDataManager::GetItemCount(ItemType::photo_album_ticket);
  Receive(*calendar);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::photo_album_ticket), tickets + 1);
  EXPECT_EQ(Stored(), "2/2");
  driver.WaitUntil([this] { return !ServerClaim().empty(); }, 10);
  EXPECT_EQ(ServerClaim(), "1/260201") << "the claim is posted with the total day and its group";

  // Later the same day nothing more is due.
  driver.MoveClock(TimeSpan::FromHours(6));
  ServerTime::SetServerTime(Modules::GameUtils::ConvertToTimestamp(Platform::Clock::UtcNow()), "UTC");
  EXPECT_FALSE(PopupDailyEvent_20230302::PopupOpen(none));

  // Three days away: a missed day changes nothing, the next claim pays total day 2.
  MoveToDay(7);
  calendar = RestartUntilSpring();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->slots[0]->CurrentLook(), DailyEventSlot::Look::Stamped);
  EXPECT_EQ(calendar->slots[1]->CurrentLook(), DailyEventSlot::Look::Today);
  EXPECT_EQ(calendar->slots[0]->CurrentLookName(), "Stamp_Event");
  EXPECT_EQ(calendar->slots[0]->stamp->GetSprite().Id(), "events/calendar_stamp_event") << "the event's own stamp";
  // The stamp leaves the day's title to be read, and the five days stand inside the popup's frame.
  const auto rectOf = [](const Node& node) { return node.Get<RectTransform>()->WorldRect(); };
  const Rect stamp = rectOf(calendar->slots[0]->stamp->GetNode());
  EXPECT_FALSE(stamp.Overlaps(rectOf(calendar->slots[0]->title->GetNode())));
  for (const Ref<Label>& count : calendar->slots[0]->rewardCounts)
    if (count->GetNode().IsActiveInHierarchy()) {
      const Rect amount = rectOf(count->GetNode());
      EXPECT_LT(stamp.Intersection(amount).height, amount.height / 4) << "the amount stays readable";
    }
  const Rect frame = rectOf(*calendar->GetNode().FindDescendant("Content"));
  for (const Ref<DailyEventSlot>& slot : calendar->slots) {
    const Rect day = rectOf(slot->GetNode());
    EXPECT_GE(day.x, frame.x) << slot->GetNode().name;
    EXPECT_LE(day.x + day.width, frame.x + frame.width) << slot->GetNode().name;
  }
  const int coins = PlayerDataManager::Coin();
  Receive(*calendar);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 150);
  EXPECT_EQ(Stored(), "3/3");
  driver.WaitUntil([this] { return ServerClaim() == "2/260202"; }, 10);

  // After the calendar's end it never opens again.
  MoveToDay(static_cast<int>((row.end - row.begin) / 86400) + 1);
  EXPECT_FALSE(PopupDailyEvent_20230302::PopupOpen(none));
}

TEST_F(SpringCalendarFixture, ASecondCycleShowsItsOwnDaysAndItsOwnFirstHint) {
  Preferences::DeleteKey("PopupDailyEvent_2023Spring_FirstOpen_1");
  Preferences::DeleteKey("PopupDailyEvent_2023Spring_FirstOpen_2");
  MoveToDay(8);
  LocalUserDataManager::SetAttendanceData(kSpring, 1, 6,
                                          Attendance::LocalDayStart(Platform::Clock::UtcNow()) - TimeSpan::FromDays(1));
  PopupDailyEvent_20230302* calendar = OpenFromLobby();
  ASSERT_NE(calendar, nullptr);
  // Total day 6 is the first slot of the second cycle; its last slot pays day 10's two spring tokens and coins.
  EXPECT_EQ(calendar->slots[0]->CurrentLook(), DailyEventSlot::Look::Today);
  EXPECT_EQ(calendar->slots[0]->rewardCounts[0]->Text(), "x300");
  EXPECT_TRUE(calendar->slots[4]->rewardItems[1]->IsActiveSelf());
  EXPECT_EQ(Preferences::GetInt("PopupDailyEvent_2023Spring_FirstOpen_2", 1), 0) << "the second cycle's hint shows";
  EXPECT_EQ(Preferences::GetInt("PopupDailyEvent_2023Spring_FirstOpen_1", 1), 1) << "the first cycle's waits";
  // The hint leaves every day's title and rewards in sight.
  driver.WaitUntil([calendar] { return calendar->speechBubble->IsOpen(); }, 5);
  driver.Wait(1);
  const auto rectOf = [](const Node& node) { return node.Get<RectTransform>()->WorldRect(); };
  const Rect hint = rectOf(calendar->speechBubble->GetNode());
  for (const Ref<DailyEventSlot>& slot : calendar->slots) {
    EXPECT_FALSE(hint.Overlaps(rectOf(slot->title->GetNode()))) << slot->GetNode().name;
    for (const Ref<Node>& reward : slot->rewardItems)
      if (reward->IsActiveSelf()) EXPECT_FALSE(hint.Overlaps(rectOf(*reward))) << slot->GetNode().name;
  }
  const int coins = PlayerDataManager::Coin();
  Receive(*calendar);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 300);
  EXPECT_EQ(Stored(), "2/7");
}

}  // namespace
