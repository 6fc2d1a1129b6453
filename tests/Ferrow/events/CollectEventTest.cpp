#include "Ferrow/events/CollectEvent.h"

#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/CollectEventPopups.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Text.h"
#include "Platform/scene/Node.h"
#include "Platform/services/StoreReview.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"

namespace {

/// A quiet lobby after level 1, whose collect events all week climb steps of 10, 20 and 30 points; the tulips run
/// from Monday to Wednesday, the boomerangs from Thursday to Sunday. The first step pays 100 coins, the second a box,
/// the last 1000 coins.
class CollectEventFixture : public LobbyFixture {
protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    WinIntoQuietLobby();
    Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
    SpecDataManager& tables = SpecDataManager::Instance();
    tables.specData.collection_event = std::vector<SpecCollectionEvent>{
        {.id = 1, .collection_group_id = 1, .priority = 1, .start_weekday = 1, .end_weekday = 3, .is_on = 1},
        {.id = 2, .collection_group_id = 2, .priority = 2, .start_weekday = 4, .end_weekday = 7, .is_on = 1}};
    std::vector<SpecCollection> steps;
    for (const auto& [group, item] : {std::pair{1, "Tulip"}, std::pair{2, "Boomerang"}})
      for (int i = 0; i < 3; ++i)
        steps.push_back({.id = group * 10 + i,
                         .group_id = group,
                         .goal_value = 10 * (i + 1),
                         .mission_item = item,
                         .reward_group_id = 261101 + (i == 2 ? 4 : i)});
    tables.specData.collection = steps;
  }

  MNCollectEvent& Collect() const { return *MNCollectEvent::Find(); }

  std::string PanelText() const { return std::string(Collect().txtCurrentPoint->Text()); }
};

TEST_F(CollectEventFixture, TheEventIntroducesItselfOncePaysAStepAndStartsAfreshAtItsEnd) {
  for (int level = 1; level < 8; ++level) PlayerDataManager::LevelClear(level);
  std::vector<E_Popup> shown;
  const auto note = [&](Popup& popup) {
    shown.push_back(popup.type);
    TakeOrClose(popup);
  };
  // Winning level 8 reaches the event's level: the introduction shows, and only the first time.
  WinAndSettle(0, note);
  EXPECT_EQ(std::ranges::count(shown, E_Popup::PopupMissionStart), 1);
  ASSERT_TRUE(Collect().IsShown());
  EXPECT_EQ(PanelText(), "0/10");

  shown.clear();
  const int coins = PlayerDataManager::Coin();
  WinAndSettle(12, note);
  EXPECT_EQ(std::ranges::count(shown, E_Popup::PopupMissionStart), 0);
  EXPECT_EQ(std::ranges::count(shown, E_Popup::PopupItemReward), 1) << "step 1's reward shows";
  EXPECT_GE(PlayerDataManager::Coin(), coins + 100);
  EXPECT_EQ(PanelText(), "2/20");
  const auto record = PlayerDataManager::GetCollectData().back();
  EXPECT_EQ(record->collection_mission_id, 2);
  EXPECT_EQ(record->mission_value, 2);

  // The step list ticks step 1 and shines on step 2.
  driver.Tap("CollectEvent/Button");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupMissionRewardInfo; }, 5);
  driver.Wait(1);
  auto& list = *dynamic_cast<PopupMissionRewardInfo*>(PopupManager::Instance().GetCurrentPopup());
  std::map<int, CollectSlot*> slots;
  for (DynamicContent<int>* item : list.dynamicContent->Items())
    if (auto* slot = dynamic_cast<CollectSlot*>(item)) slots[slot->idx] = slot;
  ASSERT_EQ(slots.size(), 3u) << "as many rows as steps";
  EXPECT_TRUE(slots[1]->imgCheck->IsActiveSelf());
  EXPECT_TRUE(slots[2]->uieffectShiny->IsActiveSelf());
  EXPECT_TRUE(slots[3]->imgLock->IsActiveSelf());
  list.OnPopupClose();
  driver.Wait(1);

  // Two seconds before the end the record starts afresh, and once the next event begins the panel shows its item.
  const std::string item = Collect().missionItemName;
  driver.MoveClock(TimeSpan::FromSeconds(MNTimer::GetCollectTimer() - 1.5));
  driver.Step(3);
  EXPECT_FALSE(Collect().IsShown());
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->collection_mission_id, 1);
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->mission_value, 0);
  driver.MoveClock(TimeSpan::FromSeconds(3));
  driver.Step(3);
  EXPECT_TRUE(Collect().IsShown()) << "the lobby shows the next event without being built again";
  EXPECT_NE(Collect().missionItemName, item);
  EXPECT_EQ(PanelText(), "0/10");
}

TEST_F(CollectEventFixture, TheLastStepAloneHidesThePanelAndTheChainGoesOnWithInput) {
  for (int level = 1; level < 12; ++level) PlayerDataManager::LevelClear(level);
  Collect().Init();
  const SpecCollectionEvent event = *SpecDataManager::Instance().GetCurrentCollectEvent();
  PlayerDataManager::UpdateCollectData(event.id, event.collection_group_id, 3, 25, 2, PlayerDataManager::Level(), 1,
                                       false);
  Collect().Init();
  ASSERT_EQ(PanelText(), "25/30");
  const int coins = PlayerDataManager::Coin();
  WinAndSettle(10, [this](Popup& popup) { TakeOrClose(popup); });
  EXPECT_GE(PlayerDataManager::Coin(), coins + 1000);
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->collection_mission_id, 4);
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->mission_value, 35) << "the last step keeps its points";
  EXPECT_FALSE(Collect().IsShown());
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
}

TEST_F(CollectEventFixture, AFinishedLadderHiddenInTheLobbyStillStartsAfreshAtTheEventsEnd) {
  for (int level = 1; level < 12; ++level) PlayerDataManager::LevelClear(level);
  Collect().Init();
  const SpecCollectionEvent event = *SpecDataManager::Instance().GetCurrentCollectEvent();
  PlayerDataManager::UpdateCollectData(event.id, event.collection_group_id, 4, 35, 2, PlayerDataManager::Level(), 1,
                                       false);
  Collect().Init();
  ASSERT_FALSE(Collect().IsShown());
  driver.MoveClock(TimeSpan::FromSeconds(MNTimer::GetCollectTimer() - 1.5));
  driver.Step(3);
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->collection_mission_id, 1);
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->mission_value, 0);
  // The next event's first level counts its pieces.
  driver.MoveClock(TimeSpan::FromSeconds(3));
  WinAndSettle(4, [this](Popup& popup) { TakeOrClose(popup); });
  const SpecCollectionEvent next = *SpecDataManager::Instance().GetCurrentCollectEvent();
  ASSERT_NE(next.id, event.id);
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->collection_event_id, next.id);
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->mission_value, 4);
  EXPECT_TRUE(Collect().IsShown());
  // The count rises while the chain goes on.
  driver.WaitUntil([this] { return PanelText() == "4/10"; }, 5);
  EXPECT_EQ(PanelText(), "4/10");
}

TEST_F(CollectEventFixture, TheEventsEndWaitsForAWonLevelsPointsToLandBeforeThePanelStartsAfresh) {
  for (int level = 1; level < 12; ++level) PlayerDataManager::LevelClear(level);
  Collect().Init();
  ASSERT_TRUE(Collect().IsShown());
  // Four pieces of a level won in the event's last seconds set off on their way to the panel as the end comes.
  driver.MoveClock(TimeSpan::FromSeconds(MNTimer::GetCollectTimer() - 3));
  FerrowIngameManager::gameEndInfo->eventCoinCount[GameEndInfo::EventType::BlockCollect] = 4;
  bool isChainOn = false;
  Collect().GetCollectPoint([&] { isChainOn = true; });
  ASSERT_TRUE(Collect().IsFlying());
  driver.MoveClock(TimeSpan::FromSeconds(1.5));
  bool isRedrawnUnderThem = false;
  driver.WaitUntil(
      [&] {
        if (Collect().IsFlying() &&
            (!Collect().IsShown() || PlayerDataManager::GetCollectData().back()->mission_value != 4))
          isRedrawnUnderThem = true;
        return !Collect().IsFlying();
      },
      10);
  EXPECT_FALSE(isRedrawnUnderThem) << "the panel kept the step that the points fly into";
  EXPECT_TRUE(isChainOn);
  EXPECT_EQ(PanelText(), "4/10");
  // Once they have landed, the record starts afresh.
  driver.WaitUntil([] { return PlayerDataManager::GetCollectData().back()->mission_value == 0; }, 5);
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->collection_mission_id, 1);
}

TEST_F(CollectEventFixture, StepsPassedInOneGoArePaidTogetherAndShownMergedInOneList) {
  for (int level = 1; level < 12; ++level) PlayerDataManager::LevelClear(level);
  Collect().Init();
  const SpecCollectionEvent event = *SpecDataManager::Instance().GetCurrentCollectEvent();
  PlayerDataManager::UpdateCollectData(event.id, event.collection_group_id, 1, 5, 2, PlayerDataManager::Level(), 1,
                                       false);
  Collect().Init();
  const std::int64_t hammers = PlayerDataManager::GetItemCount(ItemType::BoosterHammer);
  int lists = 0;
  bool isTapTakenInFlight = false;
  WinAndSettle(30, [&](Popup& popup) {
    if (popup.type != E_Popup::PopupItemReward) return TakeOrClose(popup);
    ++lists;
    driver.Tap("PopupItemReward/Tap");
    driver.Step(2);
    // The list's rewards fly home with the chain still running: the lobby takes no tap until they land.
    isTapTakenInFlight = !PopupManager::Instance().IsOpendedPopup() && Platform::EventSystem::IsEnabled();
    driver.Wait(1.5f);
  });
  EXPECT_EQ(lists, 1);
  EXPECT_FALSE(isTapTakenInFlight);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterHammer), hammers + 1) << "step 2's box is paid";
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->collection_mission_id, 3);
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->mission_value, 5);
  EXPECT_EQ(PanelText(), "5/30");
}

/// Moves the clock on to the next `weekday` (Monday 1 to Sunday 7) at 10:00 Pacific time.
void MoveToPacific(Driver& driver, int weekday) {
  const DateTime now = MNTimer::CurrentTimePST();
  const int today = MNTimer::DayWeekToSpecWeek(now.Weekday());
  const int ahead = (weekday - today + 6) % 7 + 1;
  driver.MoveClock(now.Date().AddDays(ahead).AddHours(10) - now);
}

TEST_F(CollectEventFixture, LastWeeksRecordStartsAfreshWhateverTheNumberOfItsEventsRow) {
  for (int level = 1; level < 12; ++level) PlayerDataManager::LevelClear(level);
  auto& events = *SpecDataManager::Instance().specData.collection_event;
  events[0].id = 7;
  events[1].id = 8;
  MoveToPacific(driver, 2);
  Collect().Init();
  ASSERT_EQ(PlayerDataManager::GetCollectData().back()->collection_event_id, 7);
  PlayerDataManager::UpdateCollectData(7, 1, 3, 5, 2, PlayerDataManager::Level(), 1, false);

  // The tulips come back the next Monday: last week's step and points are not this week's.
  MoveToPacific(driver, 1);
  Collect().Init();
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->collection_mission_id, 1);
  EXPECT_EQ(PlayerDataManager::GetCollectData().back()->mission_value, 0);
  EXPECT_EQ(PanelText(), "0/10");
}

TEST_F(CollectEventFixture, WithNoEventRunningThePanelHidesAndAWonLevelsChainGoesOn) {
  for (int level = 1; level < 12; ++level) PlayerDataManager::LevelClear(level);
  SpecDataManager::Instance().specData.collection_event = std::vector<SpecCollectionEvent>{};
  const std::size_t records = PlayerDataManager::GetCollectData().size();
  Collect().Init();
  EXPECT_FALSE(Collect().IsShown());
  WinAndSettle(5, [this](Popup& popup) { TakeOrClose(popup); });
  EXPECT_FALSE(Collect().IsShown());
  EXPECT_EQ(PlayerDataManager::GetCollectData().size(), records) << "no record for an event that does not run";
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
}

TEST_F(CollectEventFixture, ALevelPlayedAfterTheWeekTurnedInTheLobbyCountsForTheNewEvent) {
  for (int level = 1; level < 12; ++level) PlayerDataManager::LevelClear(level);
  MoveToPacific(driver, 3);
  Collect().Init();
  ASSERT_EQ(PlayerDataManager::GetCollectData().back()->collection_event_id, 1);
  // The lobby stays open over the tulips' end; the boomerangs start, and the next level gathers four.
  driver.MoveClock(TimeSpan::FromSeconds(MNTimer::GetCollectTimer() - 1.5));
  driver.Step(3);
  ASSERT_FALSE(Collect().IsShown());
  driver.MoveClock(TimeSpan::FromMinutes(5));
  WinAndSettle(4, [this](Popup& popup) { TakeOrClose(popup); });
  const auto record = PlayerDataManager::GetCollectData().back();
  EXPECT_EQ(record->collection_event_id, 2);
  EXPECT_EQ(record->mission_value, 4);
  ASSERT_TRUE(Collect().IsShown());
  EXPECT_EQ(Collect().missionItemName, "Boomerang");
  // The chain goes on while the panel still counts up.
  driver.WaitUntil([this] { return PanelText() == "4/10"; }, 5);
}

TEST_F(CollectEventFixture, AStepAloneSendsThePanelsRewardOnWingsToItsPopupHomeAndTheNextStepsRewardIn) {
  for (int level = 1; level < 12; ++level) PlayerDataManager::LevelClear(level);
  Collect().Init();
  struct Case {
    int step, points, pieces;
    ItemType paid, next;
  };
  // Step 1 pays 100 coins and step 2 comes with a box; step 2 pays the box and step 3 comes with 1000 coins.
  for (const Case& c :
       {Case{1, 0, 12, ItemType::Coin, ItemType::RewardBox}, Case{2, 15, 5, ItemType::RewardBox, ItemType::Coin}}) {
    SCOPED_TRACE(c.step);
    const SpecCollectionEvent event = *SpecDataManager::Instance().GetCurrentCollectEvent();
    PlayerDataManager::UpdateCollectData(event.id, event.collection_group_id, c.step, c.points, 2,
                                         PlayerDataManager::Level(), 1, false);
    Collect().Init();
    const std::int64_t hammers = PlayerDataManager::GetItemCount(ItemType::BoosterHammer);
    int popups = 0;
    WinAndSettle(c.pieces, [&](Popup& popup) {
      if (auto* reward = dynamic_cast<PopupItemReward*>(&popup)) {
        ++popups;
        // The popup opens on the panel's own icon, which has flown off the panel into the middle.
        ASSERT_TRUE(reward->rewardBox);
        EXPECT_EQ(reward->itemType, c.paid);
        EXPECT_EQ(reward->rewardBox->Parent(), ItemGetTween::Instance().trParentPos.Get());
        EXPECT_TRUE(Collect().rewardItemParent->Children().empty());
      }
      TakeOrClose(popup);
    });
    EXPECT_EQ(popups, 1);
    driver.WaitUntil([this] { return PanelText() == "2/20" || PanelText() == "0/30"; }, 5);
    // The next step's reward has landed on the panel and sits there at the panel's scale.
    const std::vector<Node*> icons = Collect().rewardItemParent->Children();
    ASSERT_EQ(icons.size(), 1u);
    const RewardItem* next = icons.front()->Get<RewardItem>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->rewardType, c.next);
    EXPECT_FLOAT_EQ(icons.front()->LocalScale().x, c.next == ItemType::RewardBox ? 0.4f : 0.6f);
    // Coins counted into the counter as they landed; the box's hammer went home.
    driver.WaitUntil(
        [this] {
          return std::string(Lobby().coinPanel->textCoin->Text()) == Text::Number(PlayerDataManager::Coin(), "N0");
        },
        5);
    if (c.paid == ItemType::RewardBox) EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterHammer), hammers + 1);
    EXPECT_TRUE(Platform::EventSystem::IsEnabled());
  }
}

TEST_F(CollectEventFixture, TheStepListShowsTheLadderOfTheEventRunningWhenItOpens) {
  for (int level = 1; level < 12; ++level) PlayerDataManager::LevelClear(level);
  Collect().Init();
  const SpecCollectionEvent event = *SpecDataManager::Instance().GetCurrentCollectEvent();
  PlayerDataManager::UpdateCollectData(event.id, event.collection_group_id, 2, 3, 2, PlayerDataManager::Level(), 1,
                                       false);
  Collect().Init();
  const auto openList = [this] {
    // The panel takes its tap once the lobby has come to rest.
    driver.Wait(1.5f);
    driver.Tap("CollectEvent/Button");
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupMissionRewardInfo; },
                     5);
    driver.Wait(1);
    auto& list = *dynamic_cast<PopupMissionRewardInfo*>(PopupManager::Instance().GetCurrentPopup());
    std::map<int, CollectSlot*> slots;
    for (DynamicContent<int>* item : list.dynamicContent->Items())
      if (auto* slot = dynamic_cast<CollectSlot*>(item)) slots[slot->idx] = slot;
    return std::pair{&list, slots};
  };
  auto [list, slots] = openList();
  EXPECT_EQ(slots.size(), 3u);
  list->OnPopupClose();
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 5);

  // The designers change this event's ladder to five steps whose fourth is a box; the pooled list shows it.
  std::vector<SpecCollection> steps;
  for (int i = 0; i < 5; ++i)
    steps.push_back({.id = 100 + i,
                     .group_id = event.collection_group_id,
                     .goal_value = 5,
                     .mission_item = "Tulip",
                     .reward_group_id = i == 3 ? 261102 : 261101});
  SpecDataManager::Instance().specData.collection = steps;
  Collect().Init();
  std::tie(list, slots) = openList();
  ASSERT_EQ(slots.size(), 5u);
  ASSERT_TRUE(slots[4]->specData.has_value());
  EXPECT_EQ(static_cast<ItemType>(slots[4]->specData->reward_item), ItemType::RewardBox);
  // A real tap on the box's row opens its bubble.
  driver.TapAt(slots[4]->GetNode().Get<RectTransform>()->ScreenRect().Center());
  driver.Wait(0.5f);
  EXPECT_TRUE(list->bubble->IsOpen());
}

}  // namespace
