#include <gtest/gtest.h>

#include "Backend/Database.h"
#include "Backend/InProcess.h"
#include "Ferrow/common/alert/UIAlert.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/events/PopupTalentShowRank.h"
#include "Ferrow/events/PopupWinningRank.h"
#include "Ferrow/events/TalentShowButton.h"
#include "Ferrow/events/WinStreakStartPopupBottom.h"
#include "Ferrow/events/WinningButton.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupGameContinue.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "journeys/HandPlayer.h"
#include "journeys/Holdings.h"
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
  Driver driver(StartWithBackend, Driver::TodayAtNoon());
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

  /// Plays on until the player stands at `level`, in the lobby. Stuck is a level that is still not cleared after
  /// `limitSeconds`: a hard level lost again and again by the luck of its boards is slow, not stuck, so the time
  /// starts again at each level cleared.
  void PlayUntilLevel(int level, float limitSeconds = 1200) {
    double limit = Time::Now() + limitSeconds;
    int at = PlayerDataManager::Level();
    while (!(PlayerDataManager::Level() >= level && IsShowing(E_SCENE::Lobby) && IsLobbyQuiet())) {
      if (PlayerDataManager::Level() != at) {
        at = PlayerDataManager::Level();
        limit = Time::Now() + limitSeconds;
      }
      if (Time::Now() > limit)
        throw std::runtime_error(fmt::format("stuck at level {} for {} s in {}", at, limitSeconds, Where()));
      Act();
    }
  }

  /// Acts on what the lobby shows until `condition` holds.
  void ActUntil(const std::function<bool()>& condition, float limitSeconds = 120) {
    const double limit = Time::Now() + limitSeconds;
    while (!condition()) {
      if (Time::Now() > limit) throw std::runtime_error(fmt::format("waited in vain in {}", Where()));
      Act();
    }
  }

  void ActUntilQuiet() {
    ActUntil([] { return IsLobbyQuiet(); });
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
    std::string controls;
    for (const char* name : {"Panel/Close", "Confirm", "Start", "Continue", "Succeed"})
      if (const Node* control = driver.Find(name)) {
        const Node* hit = Platform::EventSystem::Raycast(driver.PointOf(name));
        controls += fmt::format(
            ", {} shows{}", name,
            hit && hit->IsWithin(*control) ? "" : fmt::format(" under {}", hit ? hit->Path() : std::string("nothing")));
      }
    return fmt::format("{} under {}{}{}", EnumName(SceneControlManager::Instance().currentSceneType),
                       EnumName(TopPopup()), Platform::EventSystem::IsEnabled() ? "" : ", input off", controls);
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
    // The store's own rating sheet may come up over a popup too; this player gives its stars.
    if (TapWhenReachable("Succeed")) return;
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
      case E_Popup::PopupTalentShowStart:
      case E_Popup::PopupWinningStart:
      case E_Popup::PopupWinningRank:
      case E_Popup::PopupTalentShowRank:
      case E_Popup::PopupEnterName:
      case E_Popup::PopupVIPPassStart:
        // The weekly contests' and the season pass's word and a running ranking are read and put away.
        driver.Wait(0.5f);
        driver.PressBack();
        return;
      case E_Popup::PopupVIPPassEnd:
        // The season pass ends at the turn of the month, which a long journey can cross; its close pays out what
        // the season reached.
        {
          const int before = PlayerDataManager::Coin();
          driver.Wait(0.5f);
          if (!TapWhenReachable("Panel/Close")) return driver.Step();
          driver.WaitUntil([] { return TopPopup() != E_Popup::PopupVIPPassEnd; });
          gifts += PlayerDataManager::Coin() - before;
        }
        return;
      case E_Popup::PopupPumbleCookie:
      case E_Popup::PopupBalloonCollect:
        // The cookie and balloon weeks' word is read and put away by its close button; an ended run has none, and
        // its confirm takes what it reached.
        driver.Wait(0.5f);
        if (!TapWhenReachable("Panel/Close") && !TapWhenReachable("Confirm")) driver.Step();
        return;
      case E_Popup::PopupPhotoAlbumInfo:
        // The album guide's draw ends on its how-to: a tap shows all its steps, and the close puts it away.
        driver.Wait(0.5f);
        if (!TapWhenReachable("Steps")) return driver.Step();
        driver.Wait(0.3f);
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
      // The page slides in under the arrow, and the player waits for its join button.
      if (driver.Find("TeamTutorialBlack")) {
        if (!TapWhenReachable("TeamTutorialJoin")) return driver.Step();
        ++teamTutorials;
        isAwayFromHome = true;
        return;
      }
      // The first photo ticket (the daily calendar's second day brings one) starts the album's guide: its tab, then
      // its draw button.
      if (const MNAlbum* album = MNAlbum::Find(); album && album->isAlbumTutorial) {
        if (!TapWhenReachable("BtnDraw") && !TapWhenReachable("TabEpisode")) return driver.Step();
        isAwayFromHome = true;
        return;
      }
      if (isAwayFromHome && TapWhenReachable("TabHome")) {
        isAwayFromHome = false;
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
    // The free continue first; a paid one while the purse is full, or once the level has beaten the player twice
    // and the purse holds its price; else the level is given up.
    if (PlayerDataManager::Level() != lossLevel) {
      lossLevel = PlayerDataManager::Level();
      lossesHere = 0;
    }
    const bool canPay = offer && offer->textCoinPrice && offer->textCoinPrice->GetNode().IsActiveInHierarchy() &&
                        PlayerDataManager::Coin() >= std::atoi(std::string(offer->textCoinPrice->Text()).c_str());
    const bool isWorthIt = offer && offer->step == 0 &&
                           (continues == 0 || PlayerDataManager::Coin() >= 3000 || (lossesHere >= 2 && canPay));
    if (isWorthIt && Reaches("Continue")) {
      PayAt("Continue");
      ++continues;
      return;
    }
    if (!isWorthIt && offer && Platform::EventSystem::IsEnabled()) {
      driver.Wait(0.5f);
      driver.PressBack();
      if (offer->step != 0) {
        ++losses;
        ++lossesHere;
      }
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
  /// Whether a tutorial has taken the lobby to another page than home.
  bool isAwayFromHome = false;
  /// How long something has covered the start popup's button.
  int framesCovered = 0;
  /// The levels lost in a row at the level that is played.
  int lossLevel = 0;
  int lossesHere = 0;
};

TEST(PlayerJourney, AScriptedPlayerGoesFromLevelOneToThirtyWithLossesARestartAndASpellOffline) {
  Driver driver(StartWithBackend, Driver::TodayAtNoon());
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
  EXPECT_EQ(player.teamTutorials, 1) << "the team tutorial comes at the team level, and never again";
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

/// The weekly contests by the clock: the week of the first Monday from now on that holds a talent show, and the next.
std::int64_t ContestWeekStart(bool isTalentShow) {
  constexpr std::int64_t kDay = 24 * 3600;
  constexpr std::int64_t kWeek = 7 * kDay;
  // The contests take turns by the weeks since the first Monday of the Unix clock.
  constexpr std::int64_t kFirstMonday = 4 * kDay;
  const std::int64_t now = Clock::UtcNow().ToUnixSeconds();
  std::int64_t week = (now - kFirstMonday) / kWeek + 1;
  if ((week % 2 == 0) != isTalentShow) ++week;
  return kFirstMonday + week * kWeek;
}

bool IsToastShown(std::string_view term) {
  const std::string text = Localization::Get(term);
  for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
    if (node && node->IsActiveInHierarchy())
      if (const UIAlert* alert = node->Get<UIAlert>(); alert && alert->txtDesc->Text() == text) return true;
  return false;
}

void MoveClockTo(Driver& driver, std::int64_t unixSeconds) {
  driver.MoveClock(TimeSpan::FromSeconds(static_cast<double>(unixSeconds - Clock::UtcNow().ToUnixSeconds())));
}

void ReachLevel(Driver& driver, int level) {
  for (int won = PlayerDataManager::Level(); won < level; ++won) PlayerDataManager::LevelClear(won);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  // The store's rating sheet, which a restart brings back, is answered at once.
  Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
}

/// The player comes back after the clock moved on: the game starts again and the lobby's welcome is put away.
void Return(Driver& driver, ThriftyPlayer& player) {
  driver.Restart();
  Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && UIManagerLobby::Find(); }, 60);
  player.ActUntilQuiet();
}

/// The rows that the level start's ranking strip shows, or none while it hides.
std::vector<WinStreakBottomSlot*> StripRows() {
  const auto* start = dynamic_cast<const PopupGameStart*>(PopupManager::Instance().GetCurrentPopup());
  if (!start || !start->winStreakBottom || !start->winStreakBottom->GetNode().IsActiveInHierarchy()) return {};
  std::vector<WinStreakBottomSlot*> rows;
  for (const Ref<Node>& row : start->winStreakBottom->objRankList)
    if (row && row->IsActiveSelf()) rows.push_back(row->Get<WinStreakBottomSlot>());
  return rows;
}

int ClaimedEntries(Driver& driver, int kind) {
  Backend::Database backend(driver.Folder() / "backend.db");
  return std::stoi(backend
                       .Run("SELECT COUNT(*) FROM contest_entries WHERE uid = ? AND kind = ? AND claimed = 1",
                            {std::int64_t{PlayerDataManager::UserID()}, std::int64_t{kind}})
                       .at(0)
                       .at(0));
}

/// Opens the start popup from the lobby's play button and looks at its strip; leaves it by Back.
std::vector<WinStreakBottomSlot*> LookAtTheStrip(Driver& driver) {
  for (const char* play : {"ButtonPlay/Play", "ButtonPlay/PlayHard", "ButtonPlay/PlaySuperHard"})
    if (driver.Find(play) && driver.Find(play)->IsActiveInHierarchy()) {
      driver.Tap(play);
      break;
    }
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupGameStart; });
  driver.Wait(0.5f);
  return StripRows();
}

TEST(PlayerJourney, ATalentShowFromItsLevelAndAWinStreakTheWeekAfterEachRankThePlayerAndPayOnce) {
  Driver driver(StartWithBackend, Driver::TodayAtNoon());
  ThriftyPlayer player(driver);
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) || IsShowing(E_SCENE::Lobby); }, 60);
  Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
  MoveClockTo(driver, ContestWeekStart(true) + 3600);
  ReachLevel(driver, OptionDataManager::TalentShowStartLevel());

  // The first cups of the week: the show's first entry brings half an hour of unlimited lives.
  const std::int64_t livesBefore = PlayerDataManager::RemainUnlimitedLifeSecond();
  player.PlayUntilLevel(OptionDataManager::TalentShowStartLevel() + 1);
  // The lobby's chain after the win brings the lives once the cups have flown home.
  player.ActUntil([&] { return PlayerDataManager::RemainUnlimitedLifeSecond() - livesBefore > 1000; });
  player.ActUntilQuiet();
  const auto show = PlayerDataManager::rankedEvents->talentEventData;
  ASSERT_TRUE(show) << "the won level entered the show";
  EXPECT_GT(show->goods, 0);
  EXPECT_GT(show->rank, 0);
  EXPECT_NEAR(PlayerDataManager::RemainUnlimitedLifeSecond() - livesBefore, 1800, 120) << "given once";
  auto* talent = UIManagerLobby::Find()->iconTalentShow.Get();
  ASSERT_TRUE(talent && talent->GetNode().IsActiveInHierarchy());
  EXPECT_EQ(talent->state, TalentShowButton::State::Continue);
  EXPECT_EQ(talent->txtRank->Text(), fmt::format("#{}", show->rank));

  // The start popup shows the group in place of the offers.
  driver.WaitUntil([] { return !PlayerDataManager::state->talentRankingList.empty(); });
  const auto talentRows = LookAtTheStrip(driver);
  EXPECT_EQ(talentRows.size(), PlayerDataManager::state->talentRankingList.size());
  driver.PressBack();
  driver.Wait(0.5f);

  // The show ends; the game keeps the server's clock from its login, so the player comes back later. The results
  // are asked for only after the server has settled them.
  MoveClockTo(driver, show->end_timestamp + 30);
  Return(driver, player);
  driver.WaitUntil([] { return PlayerDataManager::rankedEvents->RewardAbleTalentEventData != nullptr; });
  EXPECT_FALSE(PlayerDataManager::rankedEvents->RewardAbleTalentEventData->rankList) << "not set before 120 s";
  driver.Tap("TalentShowButton");
  driver.WaitUntil([] { return IsToastShown("Popup_TalentShow_ServerWait"); });
  EXPECT_NE(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupTalentShowRank);
  driver.MoveClock(TimeSpan::FromSeconds(120));
  Return(driver, player);
  driver.Tap("TalentShowButton");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupTalentShowRank; });
  driver.Wait(0.5f);
  // The claim pays the row of the final rank for the show's week, once; a rank without a row pays nothing.
  const int finalRank = dynamic_cast<PopupTalentShowRank&>(*PopupManager::Instance().GetCurrentPopup()).myRankIdx;
  ASSERT_GT(finalRank, 0);
  const auto& ended = *PlayerDataManager::rankedEvents->RewardAbleTalentEventData;
  const std::vector<SpecReward> talentPay = SpecDataManager::Instance().GetRankingEventReward(
      RankingEvent::TalentShow, finalRank, ended.year, ended.week_number);
  const Holdings beforeTalentClaim(talentPay);
  const int coins = PlayerDataManager::Coin();
  driver.Tap("Bottom");
  driver.WaitUntil([] { return !PlayerDataManager::rankedEvents->RewardAbleTalentEventData; }, 30);
  driver.Wait(1);
  EXPECT_EQ(ClaimedEntries(driver, 1), 1);
  EXPECT_TRUE(beforeTalentClaim.GainedExactly(talentPay)) << "rank " << finalRank;
  RecordProperty("talent_show", fmt::format("rank {} of {} rows, {} coins paid", finalRank, talentRows.size(),
                                            PlayerDataManager::Coin() - coins));

  // The next week is the win streak's, from its own level on. The claimed show does not come back.
  ReachLevel(driver, OptionDataManager::Default_Winning_Start_Level());
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && UIManagerLobby::Find(); }, 60);
  player.ActUntilQuiet();
  EXPECT_FALSE(PlayerDataManager::rankedEvents->RewardAbleTalentEventData);
  EXPECT_EQ(ClaimedEntries(driver, 1), 1);
  player.PlayUntilLevel(OptionDataManager::Default_Winning_Start_Level() + 2);
  const auto streak = PlayerDataManager::state->winningEventData;
  ASSERT_TRUE(streak && streak->user_win_streak);
  const int wins = streak->user_win_streak->curr_win_streak;
  EXPECT_GE(wins, 1);
  EXPECT_EQ(PlayerDataManager::state->winningStreakValue, wins);
  auto* button = UIManagerLobby::Find()->iconWinning.Get();
  ASSERT_TRUE(button && button->GetNode().IsActiveInHierarchy());
  EXPECT_EQ(button->state, WinningButton::State::Continue);
  EXPECT_EQ(button->txtRank->Text(), fmt::format("#{}", streak->my_group_ranking));
  driver.WaitUntil([] { return !PlayerDataManager::state->winRankingList.empty(); });
  const auto rows = LookAtTheStrip(driver);
  ASSERT_FALSE(rows.empty());
  const auto mine = std::ranges::find_if(rows, [](WinStreakBottomSlot* row) {
    return row && row->txtName && row->txtName->Text() == PlayerDataManager::NickName();
  });
  ASSERT_NE(mine, rows.end());
  EXPECT_EQ((*mine)->txtCnt->Text(), std::to_string(wins)) << "the strip shows the streak";

  // A level given up reports a loss, and the streak starts again.
  driver.Tap("Start");
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game); }, 30);
  player.QuitTheLevel();
  driver.WaitUntil([] {
    const auto& state = PlayerDataManager::state->winningEventData;
    return state && state->user_win_streak && state->user_win_streak->curr_win_streak == 0;
  });
  EXPECT_EQ(PlayerDataManager::state->winningStreakValue, 0);

  // After the week the button counts, then pays the week's rank, once.
  driver.PressBack();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 60);
  MoveClockTo(driver, streak->expire_timestamp + 150);
  Return(driver, player);
  // The lobby may show the week's ranking by itself; else its button asks for it, then shows it.
  const auto isRankShown = [] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupWinningRank; };
  if (!isRankShown()) driver.Tap("WinningButton");
  driver.WaitUntil(
      [&] { return isRankShown() || PlayerDataManager::GetWinningState() == WinningButton::State::RewardAble; }, 30);
  driver.Wait(0.5f);
  if (!isRankShown()) driver.Tap("WinningButton");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupWinningRank; });
  driver.Wait(0.5f);
  // The week's rank pays its row, for the week of the player's row in the final list, once.
  const int streakRank = dynamic_cast<PopupWinningRank&>(*PopupManager::Instance().GetCurrentPopup()).myRankIdx;
  ASSERT_GT(streakRank, 0);
  const auto& finalRows = PlayerDataManager::state->winningEventData->not_reward_ranking_list;
  ASSERT_TRUE(finalRows);
  const auto myFinalRow = std::ranges::find(*finalRows, PlayerDataManager::UserID(), &RankInfo::uid);
  ASSERT_NE(myFinalRow, finalRows->end());
  const std::vector<SpecReward> streakPay = SpecDataManager::Instance().GetRankingEventReward(
      RankingEvent::WinStreak, streakRank, myFinalRow->year, myFinalRow->week_number);
  const Holdings beforeStreakClaim(streakPay);
  driver.Tap("Bottom");
  driver.WaitUntil([] { return !PlayerDataManager::state->winningEventData; }, 30);
  driver.Wait(1);
  EXPECT_EQ(ClaimedEntries(driver, 3), 1);
  EXPECT_TRUE(beforeStreakClaim.GainedExactly(streakPay)) << "rank " << streakRank;
  Return(driver, player);
  EXPECT_NE(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupWinningRank);
  EXPECT_NE(PlayerDataManager::GetWinningState(), WinningButton::State::RewardAble)
      << "a claimed week does not come back";
  EXPECT_EQ(ClaimedEntries(driver, 3), 1);
}

}  // namespace
