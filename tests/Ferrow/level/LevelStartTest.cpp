#include <gmock/gmock.h>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/events/PopupLeagueEnter.h"
#include "Ferrow/level/ButtonPlay.h"
#include "Ferrow/level/ContinuousGiftUI.h"
#include "Ferrow/level/GameStartPanel.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Ferrow/lobby/toggle/ItemToggle.h"
#include "Ferrow/lobby/widgets/MissionClearPanel.h"
#include "Ferrow/lobby/widgets/MissionPanel.h"
#include "Ferrow/services/ads/AdNetworkManager.h"
#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Platform/core/Localization.h"
#include "Platform/device/Browser.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/World.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"

namespace {

using Pebblegrid::GameState;

/// Nothing lines up, so the board is still until the player moves.
const Pebblegrid::TestLevel kStillLevel{.rows = {"R G B Y", "G B Y R", "B Y R G"}, .goals = "N:R:10,N:G:4", .moves = 5};
/// Past every pre-booster's unlock level in the shipped tables.
constexpr int kLaterLevel = 20;
constexpr int kNoSuchLevel = 99999;

E_Popup TopPopup() { return PopupManager::Instance().GetCurrentPopupType(); }
PopupGameStart& StartPopup() { return *dynamic_cast<PopupGameStart*>(PopupManager::Instance().GetCurrentPopup()); }
GameStartPanel& Panel() { return *StartPopup().commonPanel; }
bool Shown(const Node& node) { return node.IsActiveSelf(); }
/// Every node there is: in the scene, in the persistent scene and among the templates' prototypes.
int NodeCount() {
  int count = 0;
  const Platform::detail::World& world = Platform::detail::World::Get();
  for (Node* root : {world.active.get(), world.persistent.get(), world.prototypes.get()})
    root->Walk(Include::Inactive, [&count](const Node&) { ++count; });
  return count;
}
int GoalsShown(const Ref<Node>& parent) {
  int shown = 0;
  for (const Node* child : parent->Children()) shown += child->IsActiveSelf() ? 1 : 0;
  return shown;
}
std::vector<std::string> PreBoosterIds() {
  std::vector<std::string> ids;
  for (const Pebblegrid::PreBoosterData& booster : *Pebblegrid::InGameManager::preboosters)
    ids.push_back(Pebblegrid::BlockKey(*booster.block).id);
  return ids;
}

class LevelStart : public LevelFixture {
protected:
  void SetLevel(int level) { PlayerDataManager::LiveRecord().gid = level; }

  /// Gives the level up from the pause, as the player would, and waits for the retry offer.
  void QuitToRetry() {
    PopupManager::Instance().Open(E_Popup::PopupIngamePause);
    driver.Wait(0.5f);
    driver.Tap("QuitLevel");
    driver.Wait(0.5f);
    driver.Tap("GiveUp");
    driver.WaitUntil([] { return TopPopup() == E_Popup::PopupGameStart; }, 5);
    driver.Wait(0.5f);
  }

  /// Wins level 1 and waits in the lobby for the star and coins to come home and for the skip-level offer, which it
  /// declines.
  void GoToLobby() {
    EndLevel(GameState::Success);
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupSkipLevel; }, 20);
    driver.Wait(0.5f);
    driver.PressBack();
    driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup() && Platform::EventSystem::IsEnabled(); });
    driver.Wait(1);
  }

  /// The lobby's own play button, refreshed for what the player has now.
  void RefreshPlayButton() {
    ButtonPlay* button = UIManagerLobby::Instance().buttonPlay;
    ASSERT_NE(button, nullptr);
    button->Refresh();
    driver.Step(2);
  }

  void WaitForGame() {
    driver.WaitUntil([] { return SceneControlManager::Instance().IsSwitching(); }, 5);
    EnterLevel();
  }
};

TEST_F(LevelStart, TheRetryShowsTheGoalsLeftAndItsStartPlaysTheLevelAgainSpendingThePreBoostersOnce) {
  PlayLevel(kStillLevel);
  SetLevel(kLaterLevel);
  PlayerDataManager::SetItemCount(ItemType::PreBoosterHBomb, 3);
  const int lives = PlayerDataManager::Life();
  QuitToRetry();

  EXPECT_EQ(StartPopup().popupName, "popFail");
  EXPECT_FALSE(Shown(Panel().missionPanel->GetNode()));
  ASSERT_TRUE(Shown(Panel().missionFailPanel->GetNode()));
  EXPECT_EQ(GoalsShown(Panel().missionFailPanel->missionParent), 2) << "the goals of the try that failed";
  EXPECT_FALSE(Panel().preboosterToggles[0]->IsOn()) << "every switch starts off away from its unlock level";

  Panel().preboosterToggles[0]->SetIsOn(true);
  driver.Tap("Start");
  driver.Step();
  // The switch is already running: a second press must not spend the pre-booster again.
  Panel().StartGame({});
  WaitForGame();
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterHBomb), 2);
  EXPECT_THAT(PreBoosterIds(), testing::ElementsAre("S1"));
  EXPECT_EQ(PlayerDataManager::Life(), lives - 1) << "only the give-up costs a life";
  ASSERT_TRUE(FerrowIngameManager::gameStartMapData->has_value());
  EXPECT_EQ((*FerrowIngameManager::gameStartMapData)->id, kLaterLevel);
}

TEST_F(LevelStart, ALevelRefusedAfterTheStartPopupGivesBackItsPreBoostersAndCostsNoLife) {
  PlayLevel(kStillLevel);
  SetLevel(kLaterLevel);
  PlayerDataManager::SetItemCount(ItemType::PreBoosterHBomb, 3);
  PlayerDataManager::SetItemCount(ItemType::PreBoosterSimpleBomb, 1);
  QuitToRetry();
  const int lives = PlayerDataManager::Life();
  Panel().preboosterToggles[0]->SetIsOn(true);
  Panel().preboosterToggles[1]->SetIsOn(true);
  // A level number that has no file: the start is refused in the Game scene.
  SetLevel(kNoSuchLevel);
  driver.Tap("Start");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupNotice; }, 10);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterHBomb), 3);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterSimpleBomb), 1);
  EXPECT_EQ(PlayerDataManager::Life(), lives);
  EXPECT_FALSE(PlayerDataManager::LiveRecord().need_life_reduce_on_start) << "nor is one due at the next start";
}

// Every start loads the scene anew, so a level played again must leave the world as the last play of it did: what
// builds a level per play and never lets it go grows with every level a player plays.
TEST_F(LevelStart, ALevelPlayedAgainLeavesNoNodeBehind) {
  PlayLevel(kStillLevel);
  const int nodes = NodeCount();
  for (int play = 0; play < 2; ++play) {
    PlayLevel(kStillLevel);
    EXPECT_EQ(NodeCount(), nodes) << "after play " << play + 2;
  }
}

TEST_F(LevelStart, AStartAfterARewardedAdAddsOneChancePreBoosterThatNeverEntersTheStock) {
  PlayLevel(kStillLevel);
  SetLevel(kLaterLevel);
  PlayerDataManager::SetItemCount(ItemType::PreBoosterHBomb, 3);
  for (const ItemType type : {ItemType::PreBoosterSimpleBomb, ItemType::PreBoosterRainbow})
    PlayerDataManager::SetItemCount(type, 0);
  QuitToRetry();
  ASSERT_TRUE(Shown(Panel().btnStartWithAd->GetNode()));
  Panel().preboosterToggles[0]->SetIsOn(true);
  driver.WaitUntil([] { return AdNetworkManager::Instance().CanViewRewardedAd(true); }, 10);
  driver.Tap("StartWithAd");
  driver.WaitUntil([this] { return driver.Find("SimulatedAd") != nullptr; }, 5);
  // Watched to the end, the ad rewards the start.
  driver.WaitUntil([] { return SceneControlManager::Instance().IsSwitching(); }, 30);
  EnterLevel();
  const std::vector<std::string> ids = PreBoosterIds();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_THAT(ids[0], testing::AnyOf("S1", "S3", "S4")) << "the ad's pick comes first";
  EXPECT_EQ(ids[1], "S1");
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterHBomb), 2) << "only the switched-on one is spent";
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterSimpleBomb), 0);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterRainbow), 0);
}

TEST_F(LevelStart, FromTheLobbyThePlayButtonOpensTheStartPopupWhoseStartPlaysTheNextLevel) {
  GoToLobby();
  *FerrowIngameManager::startRute = StartLevelRute::Popup;
  RefreshPlayButton();
  driver.Tap("Play");
  ASSERT_EQ(TopPopup(), E_Popup::PopupGameStart);
  driver.Wait(0.5f);
  EXPECT_EQ(*FerrowIngameManager::startRute, StartLevelRute::Main);
  EXPECT_EQ(StartPopup().popupName, "popReady");
  EXPECT_FALSE(Shown(Panel().missionFailPanel->GetNode()));
  SpecDataManager& tables = SpecDataManager::Instance();
  EXPECT_EQ(GoalsShown(Panel().missionPanel->missionParent),
            static_cast<int>(tables.GetMapData()->ConvertToData().missions.size()));
  EXPECT_FALSE(Shown(Panel().btnStartWithAd->GetNode())) << "no ad start in the lobby";

  driver.Tap("Start");
  EXPECT_TRUE(PlayerDataManager::state->isLockInteration);
  EXPECT_FALSE(Platform::EventSystem::IsEnabled()) << "the lobby takes no input while the level loads";
  WaitForGame();
  EXPECT_TRUE(Platform::EventSystem::IsEnabled()) << "the level is not left deaf";
  EXPECT_EQ((*FerrowIngameManager::gameStartMapData)->id, PlayerDataManager::Level());
  EXPECT_TRUE(Pebblegrid::InGameManager::preboosters->empty());
}

TEST_F(LevelStart, FromTheGiftsLevelItsGaugeTakesTheGoalsPlaceExceptOnARetryThatShowsTheFailedGoals) {
  PlayLevel(kStillLevel);
  SetLevel(OptionDataManager::PumbleGiftStartLevel());
  QuitToRetry();
  EXPECT_FALSE(Shown(Panel().pumbleGiftUI->GetNode()));
  EXPECT_TRUE(Shown(Panel().missionFailPanel->GetNode()));
  EXPECT_TRUE(Shown(Panel().btnStartWithAd->GetNode()));

  StartPopup().OnPopupClose();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && !PopupManager::Instance().IsOpendedPopup(); }, 20);
  driver.Wait(1);
  for (const int level : {OptionDataManager::PumbleGiftStartLevel() - 1, OptionDataManager::PumbleGiftStartLevel()}) {
    SetLevel(level);
    PopupManager::Instance().Open<PopupGameStart>(E_Popup::PopupGameStart)->InitGameStartData(level);
    driver.Wait(0.5f);
    const bool isGiftLevel = level == OptionDataManager::PumbleGiftStartLevel();
    EXPECT_EQ(Shown(Panel().pumbleGiftUI->GetNode()), isGiftLevel) << level;
    EXPECT_EQ(Shown(Panel().missionPanel->GetNode()), !isGiftLevel) << level;
    EXPECT_FALSE(Shown(Panel().missionFailPanel->GetNode())) << level;
    StartPopup().OnPopupClose();
    driver.Wait(0.5f);
  }
}

TEST_F(LevelStart, OnTheGiftsLevelTheGaugeStandsOverTheDimmerAndItsInfoButtonEndsTheTutorialForGood) {
  GoToLobby();
  SetLevel(OptionDataManager::PumbleGiftStartLevel());
  RefreshPlayButton();
  driver.Tap("Play");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupGameStart; }, 5);
  driver.Wait(0.5f);
  GameStartPanel& panel = Panel();
  ASSERT_TRUE(Shown(panel.pumbleGiftUI->GetNode()));
  EXPECT_TRUE(Shown(*panel.pnTutorial));
  const auto isArrowOnInfo = [this] {
    const Node* arrow = UIManagerLobby::Instance().arrowDummy.Get();
    return arrow && arrow->IsActiveSelf() && arrow->Parent() == driver.Find("GiftInfo");
  };
  EXPECT_TRUE(isArrowOnInfo());
  // The tap reaches the info button through the tutorial's dimmer.
  driver.Tap("GiftInfo");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupPumbleGiftInfo; }, 5);
  EXPECT_FALSE(isArrowOnInfo());
  EXPECT_FALSE(Shown(*panel.pnTutorial));
  driver.Wait(0.5f);
  driver.Tap("Ok");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupGameStart; }, 5);
  StartPopup().OnPopupClose();
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup() && Platform::EventSystem::IsEnabled(); }, 5);

  driver.Wait(1);

  // The next opening on the same level shows the gauge without the tutorial.
  driver.Tap("Play");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupGameStart; }, 5);
  driver.Wait(0.5f);
  EXPECT_TRUE(Shown(panel.pumbleGiftUI->GetNode()));
  EXPECT_FALSE(isArrowOnInfo());
  EXPECT_FALSE(Shown(*panel.pnTutorial));
}

TEST_F(LevelStart, PastTheLastLevelThePlayButtonInvitesToTheLeagueWhileAnEpisodeIsUnfinishedElseSaysMoreIsComing) {
  std::vector<std::string> opened;
  Browser::SetStandIn([&opened](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  GoToLobby();
  SetLevel(SpecDataManager::Instance().GetVersionSpec()->max_level + 1);
  RefreshPlayButton();
  driver.Tap("Play");
  ASSERT_EQ(TopPopup(), E_Popup::PopupLeagueStart) << "the league asks for every episode first";
  EXPECT_EQ(dynamic_cast<PopupLeagueStart&>(*PopupManager::Instance().GetCurrentPopup()).textDesc->Text(),
            Localization::Get("Popup_League_Start_Desc"));
  PopupManager::Instance().DeleteAllPopup();
  driver.Step(2);

  // Every episode built and no league season in the design data's window: nothing more to play.
  const int last = SpecDataManager::Instance().GetVersionSpec()->max_episode;
  PlayerDataManager::LiveRecord().episode_id = last;
  for (const SpecEpisodeJobData& job : SpecDataManager::Instance().GetEpisodeJobSpecList(last)) {
    auto row = std::make_shared<UserEpisodeData>();
    row->episode_id = last;
    row->prop_id = job.prob_id;
    row->build_state = 1;
    PlayerDataManager::GetEpisodeListData().push_back(row);
  }
  EpisodeJobManager::Instance().Init();
  EpisodeJobManager::Instance().GetEpisodeData(PlayerDataManager::GetEpisodeListData());
  ASSERT_TRUE(EpisodeJobManager::Instance().IsCompleteAllEpisode());
  driver.MoveClock(TimeSpan::FromDays(3 * 365));
  // The season pass's month-end notice that the years bring is not this test's.
  driver.Wait(0.5f);
  PopupManager::Instance().DeleteAllPopup();
  driver.Step(2);
  driver.Tap("Play");
  ASSERT_EQ(TopPopup(), E_Popup::PopupNotice);
  EXPECT_EQ(dynamic_cast<PopupNotice&>(*PopupManager::Instance().GetCurrentPopup()).textTitle->Text(),
            Localization::Get("Popup_ForceUpdate_Title"));
  driver.Wait(0.5f);
  driver.Tap("Ok");
  driver.Step(5);
  EXPECT_EQ(opened.size(), 1u) << "its close opens the store page";
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
}

TEST_F(LevelStart, WithNoLifeLeftNeitherButtonStartsALevel) {
  GoToLobby();
  PlayerDataManager::SetLife(0);
  RefreshPlayButton();
  driver.Tap("Play");
  EXPECT_NE(TopPopup(), E_Popup::PopupGameStart);

  SetLevel(kLaterLevel);
  PlayerDataManager::SetItemCount(ItemType::PreBoosterHBomb, 1);
  PopupManager::Instance().Open<PopupGameStart>(E_Popup::PopupGameStart)->InitGameStartData(kLaterLevel);
  driver.Wait(0.5f);
  Panel().preboosterToggles[0]->SetIsOn(true);
  driver.Tap("Start");
  driver.Step(5);
  EXPECT_FALSE(SceneControlManager::Instance().IsSwitching());
  EXPECT_EQ(CurrentScene(), E_SCENE::Lobby);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterHBomb), 1) << "nothing is spent";
}

TEST_F(LevelStart, OnAPreBoostersUnlockLevelItsGiftStaysOnAndCostsNothingOnceTheTutorialIsDismissed) {
  GoToLobby();
  const int unlockLevel = SpecDataManager::Instance().GetItemData(ItemType::PreBoosterHBomb)->unlock_level;
  SetLevel(unlockLevel);
  PlayerDataManager::SetItemCount(ItemType::PreBoosterHBomb, 0);
  PopupManager::Instance().Open<PopupGameStart>(E_Popup::PopupGameStart)->InitGameStartData(unlockLevel);
  driver.Wait(0.2f);
  ASSERT_TRUE(Shown(*Panel().pnTutorial));
  EXPECT_TRUE(Panel().preboosterToggles[0]->IsOn());
  EXPECT_FALSE(Panel().preboosterToggles[1]->IsOn());
  // A touch before the tutorial is armed is not taken as its dismissal.
  driver.TapAt({10, 10});
  EXPECT_TRUE(Shown(*Panel().pnTutorial));
  driver.Wait(0.5f);
  driver.TapAt({10, 10});
  EXPECT_FALSE(Shown(*Panel().pnTutorial));
  EXPECT_EQ(Preferences::GetInt("PreBoosetTutorial"), 1);

  driver.Tap("Start");
  WaitForGame();
  EXPECT_THAT(PreBoosterIds(), testing::ElementsAre("S1"));
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterHBomb), 0);
}

TEST_F(LevelStart, ALockedPreBoostersLockOpensItsInfoBubbleUntilTheNextTouch) {
  GoToLobby();
  SetLevel(kLaterLevel - 12);
  PopupManager::Instance().Open<PopupGameStart>(E_Popup::PopupGameStart)->InitGameStartData(kLaterLevel - 12);
  driver.Wait(0.5f);
  driver.Tap("DiscoBall/Toggle");
  driver.Step(2);
  ASSERT_TRUE(StartPopup().isShowBubble);
  EXPECT_TRUE(Shown(*StartPopup().objBubble));
  driver.TapAt(driver.PointOf("GoalsWell"));
  EXPECT_FALSE(StartPopup().isShowBubble);
  EXPECT_FALSE(Shown(*StartPopup().objBubble));
}

}  // namespace
