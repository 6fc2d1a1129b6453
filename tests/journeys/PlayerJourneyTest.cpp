#include <gtest/gtest.h>

#include "Backend/Database.h"
#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupGameContinue.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/core/Time.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "journeys/HandPlayer.h"
#include "support/platform/Driver.h"

namespace {

void StartWithBackend() {
  // The player has seen the story\'s opening, so the first lobby is quiet; a test of the opening starts without it.
  Preferences::SetInt("InitDialog", 1);
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

bool IsShowing(E_SCENE scene) {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == scene && !scenes->IsSwitching();
}

TEST(PlayerJourney, AFreshPlayerClearsLevelOneByHandAndStartsLevelTwoFromTheLobby) {
  Driver driver(StartWithBackend);
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) && Pebblegrid::InGameManager::Find(); });
  HandPlayer hand(driver);
  hand.PlayWhileTheBoardTakesMoves();
  EXPECT_GT(hand.movesMade, 0);
  EXPECT_TRUE(Pebblegrid::InGameManager::Instance().isSuccess);
  driver.WaitUntil([&] { return driver.Find("ButtonRow/Continue") != nullptr; }, 60);
  driver.Tap("ButtonRow/Continue");
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 120);
  EXPECT_EQ(PlayerDataManager::Level(), 2);

  // The star and the coins fly home, and a new player is offered a jump ahead, which this one declines.
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupSkipLevel; }, 30);
  driver.Wait(0.5f);
  driver.PressBack();
  driver.WaitUntil([&] {
    const Node* play = driver.Find("ButtonPlay/Play");
    return play && Platform::EventSystem::Raycast(driver.PointOf("ButtonPlay/Play")) &&
           Platform::EventSystem::Raycast(driver.PointOf("ButtonPlay/Play"))->IsWithin(*play);
  });
  driver.Tap("ButtonPlay/Play");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupGameStart; });
  driver.Wait(0.5f);
  driver.Tap("Start");
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) && Pebblegrid::InGameManager::Find(); }, 30);
  EXPECT_EQ((*FerrowIngameManager::gameStartMapData)->id, 2);
}

/// A player who goes through the whole game by taps and drags alone: the level by hand, then whatever popup comes up,
/// answered as a thrifty player would. It keeps its own books of the coins that it earns and spends.
class ThriftyPlayer {
public:
  explicit ThriftyPlayer(Driver& driver) : driver(driver), hand(driver) {}

  /// Plays on until the player stands at `level`, in the lobby.
  void PlayUntilLevel(int level, float limitSeconds = 1200) {
    const double limit = Time::Now() + limitSeconds;
    while (!(PlayerDataManager::Level() >= level && IsShowing(E_SCENE::Lobby) && IsLobbyQuiet())) {
      if (Time::Now() > limit)
        throw std::runtime_error(fmt::format("stuck at level {} in {}", PlayerDataManager::Level(), Where()));
      Act();
    }
  }

  /// Plays the level that is showing to its end by giving it up: the pause, then the quit question.
  void QuitTheLevel() {
    // A tutorial keeps the options button from the player until its steps are played.
    const double limit = Time::Now() + 60;
    while (!(hand.TakesAMove() && !Pebblegrid::InGameManager::Instance().tutorialAssistant->IsActive() &&
             Reaches("BtnOption"))) {
      if (Time::Now() > limit) throw std::runtime_error("the options button never came within reach");
      if (!hand.PlayMove()) driver.Step();
    }
    driver.Tap("BtnOption");
    driver.WaitUntil([this] { return Reaches("QuitLevel"); });
    driver.Tap("QuitLevel");
    driver.WaitUntil([this] { return Reaches("GiveUp"); });
    driver.Tap("GiveUp");
    ++losses;
  }

  int cleared = 0;
  int losses = 0;
  int continues = 0;
  int refills = 0;
  int earned = 0;
  int spent = 0;
  /// Coins of the daily calendar and the collect event.
  int gifts = 0;
  /// The team tutorials followed to their end.
  int teamTutorials = 0;

private:
  static E_Popup TopPopup() {
    const PopupManager* popups = PopupManager::Find();
    return popups ? popups->GetCurrentPopupType() : E_Popup::Null;
  }
  static bool IsLobbyQuiet() { return TopPopup() == E_Popup::Null && Platform::EventSystem::IsEnabled(); }
  std::string Where() const {
    return fmt::format("{} under {}", EnumName(SceneControlManager::Instance().currentSceneType), EnumName(TopPopup()));
  }

  /// Whether a tap on the control would reach it now.
  bool Reaches(std::string_view name) const {
    const Node* control = driver.Find(name);
    if (!control || !Platform::EventSystem::IsEnabled()) return false;
    const Node* hit = Platform::EventSystem::Raycast(driver.PointOf(name));
    return hit && hit->IsWithin(*control);
  }
  bool TapWhenReachable(std::string_view name) {
    if (!Reaches(name)) return false;
    driver.Tap(name);
    return true;
  }
  /// Taps a control that costs coins, and books what it cost.
  bool PayAt(std::string_view name) {
    const int before = PlayerDataManager::Coin();
    if (!TapWhenReachable(name)) return false;
    driver.Step(2);
    spent += before - PlayerDataManager::Coin();
    return true;
  }

  /// Books the coins of the collect event's steps that the record has passed since the last look.
  void BookCollectSteps() {
    const auto records = PlayerDataManager::GetCollectData();
    if (records.empty() || !records.back()) return;
    const UserCollectMissionData& record = *records.back();
    if (record.collection_event_id != collectEvent) {
      collectEvent = record.collection_event_id;
      collectStep = record.collection_mission_id;
      return;
    }
    const std::vector<SpecCollectData> steps = SpecDataManager::Instance().GetCollectDataList();
    for (; collectStep < record.collection_mission_id; ++collectStep) {
      if (collectStep < 1 || collectStep > static_cast<int>(steps.size())) continue;
      const SpecCollectData& step = steps[static_cast<std::size_t>(collectStep - 1)];
      if (static_cast<ItemType>(step.reward_item) == ItemType::Coin) gifts += step.reward_count;
      if (static_cast<ItemType>(step.reward_item) == ItemType::RewardBox)
        for (const SpecReward& reward : SpecDataManager::Instance().GetRewardDataList(step.reward_count))
          if (reward.Item() == ItemType::Coin) gifts += reward.reward_count;
    }
    collectStep = record.collection_mission_id;
  }

  void Act() {
    BookCollectSteps();
    const SceneControlManager* scenes = SceneControlManager::Find();
    if (!scenes || scenes->IsSwitching()) return driver.Step();
    switch (TopPopup()) {
      case E_Popup::Null: return ActWithoutPopup();
      case E_Popup::PopupGameClear:
        if (!booked) {
          booked = true;
          ++cleared;
          earned += FerrowIngameManager::gameEndInfo->coinCount;
        }
        if (!TapWhenReachable("ButtonRow/Continue")) driver.Step();
        return;
      case E_Popup::PopupIngameContinue: return AnswerTheContinueOffer();
      case E_Popup::PopupGameStart:
        // The start popup in the lobby, or the retry offer after a give-up. A tutorial over it ends at the first touch.
        if (TapWhenReachable("Start")) return;
        if (driver.Find("Start") && Platform::EventSystem::IsEnabled() && ++framesCovered > 60) {
          framesCovered = 0;
          driver.TapAt(driver.PointOf("Start"));
          return;
        }
        driver.Step();
        return;
      case E_Popup::PopupMoreLives: return RefillOrWait();
      case E_Popup::IAP_WarmWelcomeBundle:
      case E_Popup::IAP_WonderfulWeekendBundle:
      case E_Popup::IAP_EpisodeClearBundle:
      case E_Popup::IAP_EasterEggBundle:
        // This player buys nothing for money.
        driver.Wait(0.5f);
        driver.PressBack();
        return;
      case E_Popup::PopupSkipLevel:
        // This player wants to see every level.
        driver.Wait(0.5f);
        driver.PressBack();
        return;
      case E_Popup::PopupDailyEvent:
        // The day's gift is always taken.
        {
          const int before = PlayerDataManager::Coin();
          if (!TapWhenReachable("PopupDailyEvent/Dialog/Panel/Content/Receive")) return driver.Step();
          gifts += PlayerDataManager::Coin() - before;
        }
        return;
      case E_Popup::PopupMissionStart:
      case E_Popup::PopupMissionRewardInfo:
        // The collect event's word is read and put away.
        driver.Wait(0.5f);
        driver.PressBack();
        return;
      case E_Popup::PopupPumbleCookie:
      case E_Popup::PopupBalloonCollect:
        // The cookie and balloon weeks' word is read and put away by its close button.
        driver.Wait(0.5f);
        if (!TapWhenReachable("Panel/Close")) driver.Step();
        return;
      case E_Popup::PopupItemReward:
        // Rewards are taken as they come: a box opens at the first tap, and the next sends its items home.
        if (!TapWhenReachable("PopupItemReward/Tap")) driver.Step();
        driver.Wait(0.3f);
        return;
      default: driver.Step(); return;
    }
  }

  void ActWithoutPopup() {
    booked = SceneControlManager::Instance().currentSceneType == E_SCENE::Game && booked;
    if (IsShowing(E_SCENE::Game)) {
      if (!hand.PlayMove()) driver.Step();
      booked = booked && Pebblegrid::InGameManager::Instance().state != Pebblegrid::GameState::Play;
      return;
    }
    // The store's own rating sheet, which the day's first calendar brings once, gets this player's stars.
    if (TapWhenReachable("Succeed")) return;
    if (IsShowing(E_SCENE::Lobby) && IsLobbyQuiet()) {
      // At the team level the team tutorial points at its tab, then at its join button; then home again.
      if (driver.Find("TeamTutorialLayer") && TapWhenReachable("TabTeam")) return;
      if (TapWhenReachable("TeamTutorialJoin")) {
        ++teamTutorials;
        isOnTeamPage = true;
        return;
      }
      if (isOnTeamPage && TapWhenReachable("TabHome")) {
        isOnTeamPage = false;
        return;
      }
      // One of the three play buttons shows, by the next level's difficulty.
      for (const char* play : {"ButtonPlay/Play", "ButtonPlay/PlayHard", "ButtonPlay/PlaySuperHard"})
        if (TapWhenReachable(play)) return;
    }
    driver.Step();
  }

  void AnswerTheContinueOffer() {
    const auto* offer = dynamic_cast<const PopupGameContinue*>(PopupManager::Instance().GetCurrentPopup());
    // The free continue first; a paid one while the purse is full; else the level is given up.
    const bool isWorthIt = offer && offer->step == 0 && (continues == 0 || PlayerDataManager::Coin() >= 3000);
    if (isWorthIt && Reaches("Continue")) {
      PayAt("Continue");
      ++continues;
      return;
    }
    if (!isWorthIt && offer && Platform::EventSystem::IsEnabled()) {
      driver.Wait(0.5f);
      driver.PressBack();
      if (offer->step != 0) ++losses;
      return;
    }
    driver.Step();
  }

  void RefillOrWait() {
    if (PlayerDataManager::Coin() >= 900 && PayAt("Refill")) {
      ++refills;
      return;
    }
    // Lives come back by the clock: this player comes back two hours later.
    driver.Wait(0.5f);
    driver.PressBack();
    driver.MoveClock(TimeSpan::FromHours(2));
    driver.Step(90);
  }

  Driver& driver;
  HandPlayer hand;
  /// Whether the clear of the level on show has been booked.
  bool booked = false;
  int collectEvent = 0;
  int collectStep = 1;
  bool isOnTeamPage = false;
  /// How long something has covered the start popup's button.
  int framesCovered = 0;
};

TEST(PlayerJourney, AScriptedPlayerGoesFromLevelOneToThirtyWithLossesARestartAndASpellOffline) {
  Driver driver(StartWithBackend);
  // Asked for a review once, after the first calendar, this player leaves one.
  Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
  const int startCoins = 1000;
  ThriftyPlayer player(driver);

  player.PlayUntilLevel(5);
  // A level given up costs a life, and its retry offer starts it again.
  driver.WaitUntil([&] { return !SceneControlManager::Instance().IsSwitching(); });
  player.PlayUntilLevel(5);
  ASSERT_TRUE(IsShowing(E_SCENE::Lobby));
  const int livesBefore = PlayerDataManager::Life();
  driver.Tap("ButtonPlay/Play");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupGameStart; });
  driver.Wait(0.5f);
  driver.Tap("Start");
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game); }, 30);
  player.QuitTheLevel();
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupGameStart; }, 30);
  EXPECT_EQ(PlayerDataManager::Life(), livesBefore - 1);

  player.PlayUntilLevel(10);
  // The player closes the game and opens it again.
  driver.Restart();
  EXPECT_EQ(PlayerDataManager::Level(), 10);
  player.PlayUntilLevel(15);
  driver.SetOnline(false);
  player.PlayUntilLevel(18);
  driver.SetOnline(true);
  player.PlayUntilLevel(31);

  EXPECT_EQ(PlayerDataManager::Level(), 31);
  EXPECT_GE(player.losses, 1);
  EXPECT_LE(player.teamTutorials, 1) << "the team tutorial never comes again";
  RecordProperty(
      "books", fmt::format("{} cleared, {} lost, {} continues, {} refills, {} coins earned, {} as gifts, {} spent",
                           player.cleared, player.losses, player.continues, player.refills, player.earned, player.gifts,
                           player.spent));
  EXPECT_EQ(PlayerDataManager::Star(), player.cleared);
  EXPECT_EQ(PlayerDataManager::Coin(), startCoins + player.earned + player.gifts - player.spent);
  EXPECT_GE(PlayerDataManager::Life(), 0);
  EXPECT_LE(PlayerDataManager::Life(), PlayerDataManager::SeasonPassMoreLife());

  // The server holds what the device holds.
  PlayerDataManager::SaveUserData(true);
  driver.Wait(2);
  Backend::Database backend(driver.Folder() / "backend.db");
  const auto saves = backend.Run(
      "SELECT json_extract(record, '$.coin'), json_extract(record, '$.star'), json_extract(record, '$.gid') FROM "
      "game_saves WHERE uid = ?",
      {std::int64_t{PlayerDataManager::UserID()}});
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0], (std::vector<std::string>{std::to_string(PlayerDataManager::Coin()),
                                                std::to_string(PlayerDataManager::Star()), "31"}));
}

}  // namespace
