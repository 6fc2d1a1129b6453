// A new player's first build, by real input from a fresh data folder: level 1 by hand, the story's opening, the
// lobby's tutorial through the job list, the picker, Oskel and his story, the build and what follows it, and a
// restart that shows the room as built.

#include <fmt/ranges.h>

#include <gtest/gtest.h>
#include <chrono>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/PopupEpisodeAnimation.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Ferrow/episodes/UIIconSelectMenu.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/episodes/page/AreaSlot.h"
#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "journeys/HandPlayer.h"
#include "support/platform/Driver.h"

namespace {

bool IsShowing(E_SCENE scene) {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == scene && !scenes->IsSwitching();
}

E_Popup TopPopup() {
  const PopupManager* popups = PopupManager::Find();
  return popups ? popups->GetCurrentPopupType() : E_Popup::Null;
}

/// Whether the lobby's pager stands on that page: no tab's slide or drag moves it, and it has snapped in place.
bool IsPageAtRest(int page) {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  const ScrollManager* pager = lobby ? lobby->mnScroll.Get() : nullptr;
  return pager && pager->isTargetIndex(page) && !pager->isClickIcon && !pager->isDrag &&
         pager->ScrollValue() == pager->targetPos;
}

/// Whether nothing moves the node now: no tween runs on it or on what holds it.
bool IsStill(const Node& node) {
  for (const Node* at = &node; at; at = at->Parent())
    if (Tweens::IsTweening(*at)) return false;
  return true;
}

/// Whether the popup on top has finished opening and input is on.
bool IsPopupAtRest() {
  const Popup* shown = PopupManager::Find() ? PopupManager::Instance().GetCurrentPopup() : nullptr;
  return shown && !Tweens::IsTweening(shown->GetNode()) && Platform::EventSystem::IsEnabled();
}

/// Whether a tap on the node's centre would reach it.
bool IsReachable(const Node& node) {
  if (!node.IsActiveInHierarchy() || !Platform::EventSystem::IsEnabled()) return false;
  const Node* hit = Platform::EventSystem::Raycast(node.Get<RectTransform>()->ScreenRect().Center());
  return hit && hit->IsWithin(node);
}

/// Waits until a tap on the control would reach it and nothing moves it any more.
void WaitUntilReachable(Driver& driver, std::string_view name, float limitSeconds = 10) {
  driver.WaitUntil(
      [&] {
        const Node* control = driver.Find(name);
        return control && IsStill(*control) && IsReachable(*control);
      },
      limitSeconds);
}

/// Whether the picker takes a look: it has slid in and its tutorial's pause has passed.
bool IsPickerReady(const Driver& driver) {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  const Node* look = lobby && lobby->probMenu && !lobby->probMenu->isTutorialDelay && lobby->trProbMenu
                         ? driver.Find("Variation2")
                         : nullptr;
  return look && !Tweens::IsTweening(lobby->trProbMenu->GetNode()) && IsStill(*look) && IsReachable(*look);
}

/// Whether the lobby's room wears every part of the prop's look.
bool RoomWears(int prop, int variation) {
  const BaseSpineManager* room = BaseSpineManager::Instance();
  const Skin* look = room && room->skeletonGraphic
                         ? room->skeletonGraphic->FindSkin(BaseSpineManager::SkinName(prop, variation))
                         : nullptr;
  if (!look || look->attachments.empty()) return false;
  for (const auto& [bone, attachment] : look->attachments) {
    const Attachment* worn = room->probSkin.attachments.Find(bone);
    if (!worn || !(worn->sprite == attachment.sprite)) return false;
  }
  return true;
}

std::string TutorialText() {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  return lobby && lobby->txtTutorialBox && lobby->pnLevelTutorialBox && lobby->pnLevelTutorialBox->IsActiveInHierarchy()
             ? lobby->txtTutorialBox->Text()
             : std::string();
}

/// Reads a dialogue to its end as a player would: a tap whenever a line has typed, the first answer to a question.
/// Returns the steps of the dialogues read.
std::vector<int> ReadDialogues(Driver& driver, float limitSeconds = 120) {
  std::vector<int> steps;
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupDialog; }, 20);
  const double limit = Time::Now() + limitSeconds;
  while (TopPopup() == E_Popup::PopupDialog) {
    if (Time::Now() > limit) throw std::runtime_error("the dialogue never ended");
    auto* dialog = dynamic_cast<PopupDialog*>(PopupManager::Instance().GetCurrentPopup());
    if (dialog && (steps.empty() || steps.back() != dialog->idx)) steps.push_back(dialog->idx);
    if (const Node* choice = driver.Find("Choice0"); choice && Platform::EventSystem::IsEnabled()) {
      // The answers come in one after the other; the first is taken once they stand.
      if (IsStill(*choice) && IsReachable(*choice))
        driver.Tap("Choice0");
      else
        driver.Step();
    } else if (dialog && !dialog->isSkipDialog && !dialog->isDialogProbInstall && Platform::EventSystem::IsEnabled()) {
      driver.TapAt({360, 400});
      driver.Step(3);
    } else {
      driver.Step();
    }
  }
  return steps;
}

void StartFresh() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

TEST(EpisodeJourney, ANewPlayersFirstBuildRunsFromTheOpeningThroughOskelToThePlayButtonAndStaysAfterARestart) {
  Driver driver(StartFresh, Driver::TodayAtNoon());
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) && Pebblegrid::InGameManager::Find(); }, 60);
  HandPlayer hand(driver);
  hand.PlayWhileTheBoardTakesMoves();
  driver.WaitUntil([&] { return driver.Find("ButtonRow/Continue") != nullptr; }, 60);
  driver.Tap("ButtonRow/Continue");
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && UIManagerLobby::Find(); }, 120);
  ASSERT_EQ(PlayerDataManager::Level(), 2);
  UIManagerLobby& lobby = *UIManagerLobby::Find();

  // The star and coins fly home; the player reads the story's opening, which ends on the build button's tutorial.
  std::vector<int> read;
  const double limit = Time::Now() + 180;
  while (!(TopPopup() == E_Popup::Null && TutorialText() == Localization::Get("Tutorial_Lobby_Main_3"))) {
    if (Time::Now() > limit)
      FAIL() << "the build tutorial never showed: " << EnumName(TopPopup()) << ", dialogues " << read.size()
             << ", box \"" << TutorialText() << "\"";
    ASSERT_NE(TopPopup(), E_Popup::PopupSkipLevel) << "the jump ahead is offered after the first build";
    if (TopPopup() == E_Popup::PopupDialog)
      for (const int step : ReadDialogues(driver)) read.push_back(step);
    else
      driver.Step();
  }
  const auto opening = EpisodeJobManager::Find()->GetBuildProbDialog(-1);
  ASSERT_TRUE(opening);
  EXPECT_EQ(read, std::vector<int>{opening->step});
  EXPECT_TRUE(lobby.isOskelStory) << "the first look after the opening is Oskel's choice";
  EXPECT_TRUE(driver.Find("BuildTutorialPanel"));
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 10);
  const Vec2 countersAtRest = lobby.tweenUITopArray[0]->AnchoredPosition();

  // The build button opens the job list on its own tutorial; the card of the first job is paid.
  driver.Tap("BtnBuild");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupJobList && IsPopupAtRest(); }, 5);
  WaitUntilReachable(driver, "BtnPay");
  const auto* list = dynamic_cast<const PopupJobList*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_TRUE(list && list->pnLevelTutorialBox && list->pnLevelTutorialBox->IsActiveInHierarchy());
  EXPECT_EQ(list->txtTutorialBox->Text(), Localization::Get("Tutorial_Lobby_Main_4"));
  ASSERT_EQ(PlayerDataManager::Star(), 1);
  driver.Tap("BtnPay");
  // The HUD slides out and the picker slides in; a look is paid for when it is saved.
  driver.WaitUntil([&] { return driver.Find("Variation2") != nullptr && lobby.isBuilding; }, 5);
  EXPECT_GT(lobby.tweenUITopArray[0]->AnchoredPosition().y, countersAtRest.y + 400) << "the counters are out";
  EXPECT_EQ(PlayerDataManager::Star(), 1);
  driver.WaitUntil([] { return TutorialText() == Localization::Get("Tutorial_Lobby_Main_6"); }, 5);
  driver.Tap("Variation2");
  EXPECT_TRUE(RoomWears(1, 2)) << "a tap shows the look on the room";
  driver.Tap("Variation3");
  EXPECT_TRUE(RoomWears(1, 3));
  const int coins = PlayerDataManager::Coin();
  driver.Tap("BtnSave");
  EXPECT_EQ(PlayerDataManager::Star(), 0);
  ASSERT_TRUE(EpisodeJobManager::Find()->BuiltCount() == 1);

  // Oskel steps in, and after a moment tells his story; the build follows it, then the sofa's own dialogue.
  driver.WaitUntil([&] { return lobby.objOskel && lobby.objOskel->IsActiveSelf(); }, 5);
  ASSERT_TRUE(lobby.skeletonOskel && lobby.skeletonOskel->Current(0));
  EXPECT_EQ(lobby.skeletonOskel->Current(0)->Name(), "normal_start");
  const int oskelStory = EpisodeJobManager::Find()->GetBuildProbDialog(-2)->step;
  EXPECT_EQ(ReadDialogues(driver), std::vector<int>{oskelStory});
  EXPECT_FALSE(lobby.objOskel->IsActiveSelf());
  driver.WaitUntil([] { return BaseSpineManager::Instance()->completedBuild == "LV01_01"; }, 20);
  EXPECT_TRUE(RoomWears(1, 3));
  ReadDialogues(driver);

  // Oskel's bonus flies in and the HUD is back; the jump ahead is offered, the back key declines it, and the play
  // button's tutorial points the way on.
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupSkipLevel; }, 20);
  EXPECT_EQ(TutorialText(), "") << "no step under the offer";
  driver.WaitUntil(IsPopupAtRest, 5);
  driver.PressBack();
  driver.WaitUntil([] { return TutorialText() == Localization::Get("Tutorial_Lobby_Main_5"); }, 20);
  driver.WaitUntil([&] { return !lobby.isBuilding && Platform::EventSystem::IsEnabled(); }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 50);
  EXPECT_EQ(lobby.tweenUITopArray[0]->AnchoredPosition(), countersAtRest);
  EXPECT_EQ(PlayerDataManager::Star(), 0) << "paid once";

  // After a restart the room is as built, and a new look for the sofa costs nothing.
  driver.Restart();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && EpisodeJobManager::Find(); }, 60);
  // The room stands as built and the build button is in reach, with no dialogue over them.
  driver.WaitUntil([] { return RoomWears(1, 3); }, 30);
  WaitUntilReachable(driver, "BtnBuild", 30);
  EXPECT_EQ(TopPopup(), E_Popup::Null) << "the opening plays once";
  driver.Tap("BtnBuild");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupJobList && IsPopupAtRest(); }, 5);
  WaitUntilReachable(driver, "TabRedecorate");
  driver.Tap("TabRedecorate");
  WaitUntilReachable(driver, "Redecorate_1");
  driver.Tap("Redecorate_1");
  driver.WaitUntil([&] { return IsPickerReady(driver); }, 5);
  driver.Tap("Variation2");
  driver.Tap("BtnSave");
  driver.WaitUntil(
      [] { return BaseSpineManager::Instance()->completedBuild == "LV01_01" && TopPopup() == E_Popup::Null; }, 20);
  driver.WaitUntil([&] { return !UIManagerLobby::Find()->isBuilding && Platform::EventSystem::IsEnabled(); }, 10);
  EXPECT_TRUE(RoomWears(1, 2));
  EXPECT_EQ(PlayerDataManager::Star(), 0);
  EXPECT_EQ(EpisodeJobManager::Find()->BuiltCount(), 1);
}

/// A player who plays the levels by hand and builds the room as soon as the stars pay for the next job, answering
/// by taps whatever the game shows: the level start, the clear, the offer to continue a lost level (declined), the
/// lobby's tutorials, the job list, the picker (its second look), the dialogues (a ringing phone is declined once,
/// then answered; the first answer of a choice; the messenger's send button), the reward lists, the clear of the
/// room and its offer, the unlock. With no lives left it comes back when the clock has brought them again.
class StoryPlayer {
public:
  explicit StoryPlayer(Driver& driver) : driver(driver), hand(driver) {}

  bool Reaches(std::string_view name) const {
    const Node* control = driver.Find(name);
    if (!control || !control->IsActiveInHierarchy() || !Platform::EventSystem::IsEnabled()) return false;
    const Node* hit = Platform::EventSystem::Raycast(driver.PointOf(name));
    return hit && hit->IsWithin(*control);
  }
  bool TapWhenReachable(std::string_view name) {
    if (!Reaches(name)) return false;
    driver.Tap(name);
    driver.Step(2);
    return true;
  }
  /// Back on the popup on top once it has come to rest; false while it is still opening.
  bool Decline() {
    Popup* shown = PopupManager::Instance().GetCurrentPopup();
    if (!IsPopupAtRest()) return false;
    driver.PressBack();
    driver.WaitUntil([shown] { return PopupManager::Instance().GetCurrentPopup() != shown || IsPopupAtRest(); }, 10);
    return true;
  }

  /// The price of the next job of the room, or 0 when none is open.
  static int NextPrice() {
    EpisodeJobManager* jobs = EpisodeJobManager::Find();
    const auto next = jobs ? jobs->SearchNextBuildIndex() : std::vector<SpecEpisodeJobData>{};
    return next.empty() ? 0 : next.back().star;
  }
  static bool CanPay() { return NextPrice() > 0 && PlayerDataManager::Star() >= NextPrice(); }

  /// One answer to what shows now; false when nothing asked for one.
  bool Answer() {
    const SceneControlManager* scenes = SceneControlManager::Find();
    if (!scenes || scenes->IsSwitching()) return false;
    // The store's own rating sheet, which the first milestone asks for, gets this player's stars.
    if (TapWhenReachable("Succeed")) return true;
    switch (TopPopup()) {
      case E_Popup::PopupDialog: return AnswerDialogue();
      case E_Popup::PopupJobList:
        if (CanPay()) return TapWhenReachable("BtnPay");
        // A list that the lobby opened by itself while the stars do not pay yet is put away.
        return driver.Find("BtnPay") && Decline();
      case E_Popup::PopupItemReward: return TakeRewards();
      case E_Popup::PopupEpisodeClear: isClearSeen = true; return false;
      case E_Popup::PopupEpisodeClearAnimSpeed: isReplaySeen = true; return false;
      case E_Popup::PopupEpisodeUnlock: return TapWhenReachable("BtnUnlock");
      case E_Popup::PopupGameStart: return StartTheLevel();
      case E_Popup::PopupGameClear:
        if (!TapWhenReachable("ButtonRow/Continue")) return false;
        ++levelsWon;
        return true;
      case E_Popup::PopupIngameContinue:
        // No coins go on a lost level: the offer is declined, then the give-up confirmed.
        if (!Decline()) return false;
        if (TopPopup() != E_Popup::PopupIngameContinue) ++levelsLost;
        return true;
      case E_Popup::PopupMoreLives: return WaitForLives();
      case E_Popup::PopupIngamePause:
        if (!isGivingUp) return Decline();
        return IsPopupAtRest() && TapWhenReachable("QuitLevel");
      case E_Popup::PopupIngameQuit:
        if (!isGivingUp) return Decline();
        if (!IsPopupAtRest() || !TapWhenReachable("GiveUp")) return false;
        ++levelsGivenUp;
        return true;
      case E_Popup::PopupPumbleCookie:
      case E_Popup::PopupBalloonCollect:
        // The cookie and balloon weeks' word is put away by its close button; an ended run's confirm takes what it
        // reached.
        return IsPopupAtRest() && (TapWhenReachable("Panel/Close") || TapWhenReachable("Confirm"));
      case E_Popup::PopupIngameNoMove:
        // The banner of a lost level goes by itself.
        return false;
      case E_Popup::PopupDailyEvent:
        // The day's gift is always taken.
        return IsPopupAtRest() && TapWhenReachable("PopupDailyEvent/Dialog/Panel/Content/Receive");
      case E_Popup::PopupSkipLevel:
      case E_Popup::IAP_EpisodeClearBundle:
        // Declined: the jump ahead (this player plays every level) and the clear's bundle.
        return Decline();
      case E_Popup::Null: break;
      default: {
        // Whatever else the game offers on the way is turned down.
        const E_Popup shown = TopPopup();
        if (!Decline()) return false;
        declined.emplace_back(EnumName(shown));
        return true;
      }
    }
    if (IsShowing(E_SCENE::Game)) {
      // A won level's bonus is skipped, as a player who has seen it before does.
      if (TapWhenReachable("TapToSkip")) {
        ++bonusesSkipped;
        return true;
      }
      // A player giving up opens the pause once the board takes moves and no tutorial holds the button.
      if (isGivingUp && HandPlayer::TakesAMove() &&
          !Pebblegrid::InGameManager::Instance().tutorialAssistant->IsActive() && TapWhenReachable("BtnOption"))
        return true;
      return hand.PlayMove();
    }
    if (!IsShowing(E_SCENE::Lobby)) return false;
    if (IsPickerReady(driver)) {
      driver.Tap("Variation2");
      driver.Tap("BtnSave");
      return true;
    }
    if (TapWhenReachable("BtnEpisodeComplete")) return true;
    const UIManagerLobby* lobby = UIManagerLobby::Find();
    if (!lobby || lobby->isBuilding || !Platform::EventSystem::IsEnabled()) return false;
    // At the team level the team tutorial points at its tab, then at its join button; then home again.
    if (driver.Find("TeamTutorialLayer") && TapWhenReachable("TabTeam")) return true;
    if (driver.Find("TeamTutorialBlack")) {
      if (!TapWhenReachable("TeamTutorialJoin")) return false;
      isAwayFromHome = true;
      return true;
    }
    // The first photo ticket (the daily calendar's second day brings one) starts the album's guide: its tab, then
    // its draw button.
    if (const MNAlbum* album = MNAlbum::Find(); album && album->isAlbumTutorial) {
      if (!TapWhenReachable("BtnDraw") && !TapWhenReachable("TabEpisode")) return false;
      isAwayFromHome = true;
      return true;
    }
    if (isAwayFromHome && TapWhenReachable("TabHome")) {
      isAwayFromHome = false;
      return true;
    }
    // Stars are spent as they come: while they pay for the next job, the build comes before any level.
    if (CanPay()) return TapWhenReachable("BtnBuild");
    for (const char* play : {"ButtonPlay/Play", "ButtonPlay/PlayHard", "ButtonPlay/PlaySuperHard"})
      if (TapWhenReachable(play)) {
        mostStarsAtPlay = std::max(mostStarsAtPlay, PlayerDataManager::Star());
        return true;
      }
    return false;
  }

  /// The start popup in the lobby, or the retry offer after a lost level. A tutorial over it ends at the first touch.
  bool StartTheLevel() {
    if (!IsPopupAtRest() || !driver.Find("Start")) return false;
    if (!Reaches("Start")) {
      driver.TapAt(driver.PointOf("Start"));
      return true;
    }
    const int level = PlayerDataManager::Level();
    if (!starts.empty() && starts.back().first == level && IsShowing(E_SCENE::Game) && !isRefilled &&
        PlayerDataManager::RemainUnlimitedLifeSecond() == 0)
      EXPECT_LT(PlayerDataManager::Life(), starts.back().second) << "the lost level " << level << " cost a life";
    isRefilled = false;
    starts.emplace_back(level, PlayerDataManager::Life());
    driver.Tap("Start");
    driver.Step(2);
    return true;
  }

  /// Out of lives, the player puts the game away and comes back when the clock has filled them again.
  bool WaitForLives() {
    if (!IsPopupAtRest()) return false;
    EXPECT_EQ(PlayerDataManager::Life(), 0) << "the lives popup came with lives left";
    if (!Decline()) return false;
    ++waitsForLives;
    isGivingUp = false;
    // The Start that brought the popup started nothing; the next start comes with lives the clock brought.
    if (!starts.empty() && PlayerDataManager::Life() == 0) starts.pop_back();
    isRefilled = true;
    driver.MoveClock(TimeSpan::FromSeconds(PlayerDataManager::LifeRecoverTime() * 5.0 + 60));
    driver.WaitUntil([] { return PlayerDataManager::Life() >= 5; }, 30);
    return true;
  }

  /// A tap opens a box, and once its items have fanned out the next sends them home; a list goes home at a tap.
  bool TakeRewards() {
    auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
    if (!popup || !IsPopupAtRest() || !TapWhenReachable("PopupItemReward/Tap")) return false;
    if (popup->itemType == ItemType::RewardBox && IsShowing(E_SCENE::Lobby)) {
      // A live event's goal, reached on the way, brings its own box; only the room's are counted.
      if (popup->earnedBy != EarnedBy::Collection) boxesAt.push_back(EpisodeJobManager::Find()->BuiltCount());
      driver.WaitUntil(
          [&] { return popup->itemCreateCnt >= popup->maxCreateitemCnt && Reaches("PopupItemReward/Tap"); }, 10);
      driver.Tap("PopupItemReward/Tap");
    }
    driver.WaitUntil([popup] { return PopupManager::Instance().GetCurrentPopup() != popup; }, 10);
    return true;
  }

  bool AnswerDialogue() {
    auto* dialog = dynamic_cast<PopupDialog*>(PopupManager::Instance().GetCurrentPopup());
    if (!dialog || !Platform::EventSystem::IsEnabled()) return false;
    if (read.empty() || read.back() != std::pair{PlayerDataManager::CurrentEpisode(), dialog->idx})
      read.emplace_back(PlayerDataManager::CurrentEpisode(), dialog->idx);
    // A ringing phone (which shakes as it rings): its buttons are taken once the screen has slid in.
    if (dialog->isPhone && driver.Find("Answer")) {
      if (dialog->isPhoneSliding) return false;
      if (!isCallDeclined && TapWhenReachable("Decline")) {
        isCallDeclined = true;
        return true;
      }
      if (TapWhenReachable("Answer")) {
        isCallAnswered = true;
        return true;
      }
      return false;
    }
    // The answers of a question sit in slots of their panel; whichever panel shows, its first answer is taken once
    // the answers have come in (with auto play on it may have been taken already).
    if (const Node* choice = driver.Find("Choice0")) {
      if (!IsStill(*choice) || !TapWhenReachable("Choice0")) return false;
      ++choices;
      return true;
    }
    if (TapWhenReachable("Send")) return true;
    if (dialog->isSkipDialog || dialog->isDialogProbInstall || dialog->isPhone) return false;
    driver.TapAt({360, 400});
    driver.Step(3);
    return true;
  }

  /// Answers until `done` holds.
  void PlayUntil(const std::function<bool()>& done, float limitSeconds, const char* what) {
    // The wall clock: the game's own stands still while a request is in flight or the time scale is 0.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<float>(limitSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit)
        throw std::runtime_error(fmt::format(
            "still not {}; top {}, {}, level {}, {} stars, episode {}, built {}, box "
            "\"{}\", {} lost, {} waits for lives, scene {}, game {}, declined {}",
            what, EnumName(TopPopup()), Platform::EventSystem::IsEnabled() ? "input on" : "input off",
            PlayerDataManager::Level(), PlayerDataManager::Star(), PlayerDataManager::CurrentEpisode(),
            EpisodeJobManager::Find() ? EpisodeJobManager::Find()->BuiltCount() : -1, TutorialText(), levelsLost,
            waitsForLives, EnumName(SceneControlManager::Instance().currentSceneType),
            Pebblegrid::InGameManager::Find() ? static_cast<int>(Pebblegrid::InGameManager::Find()->state) : -1,
            fmt::join(declined, ", ")));
      if (!Answer()) driver.Step();
    }
  }

  Driver& driver;
  HandPlayer hand;
  std::vector<std::pair<int, int>> read;
  std::vector<std::string> declined;
  /// The level of each start, with the lives held before it.
  std::vector<std::pair<int, int>> starts;
  /// The room's built count at each reward box opened in the lobby.
  std::vector<int> boxesAt;
  int levelsWon = 0;
  int levelsLost = 0;
  int waitsForLives = 0;
  int levelsGivenUp = 0;
  int bonusesSkipped = 0;
  int mostStarsAtPlay = 0;
  int choices = 0;
  bool isCallDeclined = false;
  bool isCallAnswered = false;
  bool isClearSeen = false;
  bool isReplaySeen = false;
  /// Whether a tutorial has taken the lobby to another page than home.
  bool isAwayFromHome = false;
  /// Gives up every level it starts, by the pause and its quit question, until the lives are gone.
  bool isGivingUp = false;
  /// Lives came back by the clock since the last start.
  bool isRefilled = false;
};

bool Read(const StoryPlayer& player, int episode, int prop) {
  const auto row = SpecDataManager::Instance().GetDialogSpec(episode, prop);
  return row && std::ranges::find(player.read, std::pair{episode, row->step}) != player.read.end();
}

TEST(EpisodeJourney, APlayerWhoseLivesAreGoneClosesTheLivesPopupComesBackWhenTheClockHasRefilledThemAndPlaysOn) {
  Driver driver(StartFresh, Driver::TodayAtNoon());
  Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) && Pebblegrid::InGameManager::Find(); }, 60);
  StoryPlayer player(driver);
  // Level 1 and the first build, up to the lobby's play button for level 2.
  player.PlayUntil(
      [&] {
        return PlayerDataManager::Level() == 2 && IsShowing(E_SCENE::Lobby) && TopPopup() == E_Popup::Null &&
               !UIManagerLobby::Find()->isBuilding && !StoryPlayer::CanPay() && player.Reaches("ButtonPlay/Play");
      },
      300, "at level 2's play button");
  ASSERT_EQ(PlayerDataManager::RemainUnlimitedLifeSecond(), 0) << "lives that run out";
  const int lives = PlayerDataManager::Life();
  ASSERT_GT(lives, 0);

  // Each give-up costs a life; the retry's Start with none left brings the lives popup, which the player closes.
  player.isGivingUp = true;
  player.PlayUntil([&] { return player.waitsForLives == 1; }, 300, "waiting for lives");
  EXPECT_EQ(player.levelsGivenUp, lives);
  EXPECT_GE(PlayerDataManager::Life(), 5);

  // Back with the lives the clock brought, the player starts level 2 again from the retry and wins it.
  const int won = player.levelsWon;
  player.PlayUntil([&] { return player.levelsWon == won + 1; }, 300, "past level 2");
  EXPECT_EQ(player.waitsForLives, 1);
  EXPECT_EQ(PlayerDataManager::Level(), 3);
  ASSERT_FALSE(player.starts.empty());
  EXPECT_EQ(player.starts.back(), (std::pair{2, 5})) << "level 2 started again on the refilled lives";
}

TEST(EpisodeJourney, AScriptedPlayerPlaysLevelsAndSpendsEachStarAsItComesUntilTheFirstRoomIsDoneAndTheNextBegins) {
  Driver driver(StartFresh, Driver::TodayAtNoon());
  // The rating sheet that the lobby asks for on the way is answered as the store would.
  Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) && Pebblegrid::InGameManager::Find(); }, 60);

  // From level 1, every level played by hand, every star spent as soon as it pays for the next job, until the
  // room's clear has played and the unlock has opened episode 2.
  StoryPlayer player(driver);
  player.PlayUntil([] { return PlayerDataManager::CurrentEpisode() == 2; }, 1000, "in episode 2");
  int episodeOneStars = 0;
  for (const SpecEpisodeJobData& job : SpecDataManager::Instance().GetEpisodeJobSpecList(1))
    episodeOneStars += job.star;
  RecordProperty("episode_1",
                 fmt::format("{} stars, done at level {}: {} levels won, {} lost, {} waits for lives", episodeOneStars,
                             PlayerDataManager::Level(), player.levelsWon, player.levelsLost, player.waitsForLives));
  EXPECT_EQ(player.levelsWon, episodeOneStars) << "one star a level, each spent on the room";
  EXPECT_EQ(PlayerDataManager::Star(), 0);
  EXPECT_LT(player.mostStarsAtPlay, 4) << "no stars held back while a job could be paid";
  EXPECT_EQ(player.starts.size() + 1, static_cast<std::size_t>(player.levelsWon + player.levelsLost))
      << "a lost level is started again; level 1 opens by itself";
  EXPECT_TRUE(player.isClearSeen && player.isReplaySeen) << "the clear and its replay";
  EXPECT_EQ(player.boxesAt, (std::vector<int>{3, 6, 9, 12})) << "three milestones and the episode's box";
  EXPECT_TRUE(player.isCallDeclined) << "the phone call, declined once";
  EXPECT_TRUE(player.isCallAnswered) << "and answered";
  EXPECT_GE(player.choices, 1);
  for (const int prop : {-1, -2, 1, 50, 7, 9, 51, 100})
    EXPECT_TRUE(Read(player, 1, prop)) << "episode 1's story for " << prop;
  RecordProperty("declined", fmt::format("{}", fmt::join(player.declined, ", ")));

  // Episode 2 opens with its intro; the player reads it, setting auto play through its three steps and back to x1.
  player.PlayUntil([&] { return TopPopup() == E_Popup::PopupDialog; }, 30, "in episode 2's intro");
  WaitUntilReachable(driver, "BtnAuto");
  for (const int step : {1, 2, 0, 1}) {
    driver.Tap("BtnAuto");
    driver.Step(2);
    EXPECT_EQ(PlayerDataManager::state->dialogAutoStep, step);
  }
  player.PlayUntil([] { return TopPopup() == E_Popup::Null && Platform::EventSystem::IsEnabled(); }, 120,
                   "past episode 2's intro");
  EXPECT_TRUE(Read(player, 2, -1));
  EXPECT_EQ(Time::Scale(), 1);

  // The episode page: episode 1 done with its Watch, 2 the current one, 3 locked.
  WaitUntilReachable(driver, "TabEpisode");
  driver.Tap("TabEpisode");
  driver.WaitUntil(
      [] { return MNEpisode::Find() && MNEpisode::Find()->FindSlot(2) && IsPageAtRest(ScrollManager::kEpisodeTab); },
      5);
  const MNEpisode& page = *MNEpisode::Find();
  EXPECT_EQ(page.FindSlot(1)->state, chapterState::NotSelect);
  EXPECT_EQ(page.FindSlot(2)->state, chapterState::Select);
  const Node& watch = *page.FindSlot(1)->showEpisodeBtn;
  driver.WaitUntil([&] { return IsStill(watch) && IsReachable(watch); }, 10);
  driver.TapAt(watch.Get<RectTransform>()->ScreenRect().Center());
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupEpisodeAnimation; }, 5);
  WaitUntilReachable(driver, "BtnSpeed");
  driver.Tap("BtnSpeed");
  ASSERT_GT(Time::Scale(), 1);
  driver.WaitUntil([] { return Time::Scale() == 1; }, 120);
  WaitUntilReachable(driver, "BtnClose");
  driver.Tap("BtnClose");
  driver.WaitUntil([] { return TopPopup() == E_Popup::Null; }, 5);
  WaitUntilReachable(driver, "ChapterNext");
  driver.Tap("ChapterNext");
  driver.WaitUntil([] { return MNEpisode::Find()->FindSlot(3) != nullptr; }, 5);
  EXPECT_EQ(MNEpisode::Find()->FindSlot(3)->state, chapterState::Lock);
  WaitUntilReachable(driver, "ChapterBack");
  driver.Tap("ChapterBack");
  WaitUntilReachable(driver, "BtnGo");
  driver.Tap("BtnGo");
  driver.WaitUntil([] { return IsPageAtRest(ScrollManager::kHomeTab); }, 5);

  // After a restart auto play is still x1.
  driver.Restart();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && EpisodeJobManager::Find(); }, 60);
  StoryPlayer after(driver);
  after.PlayUntil([] { return TopPopup() == E_Popup::Null && Platform::EventSystem::IsEnabled(); }, 60,
                  "in a quiet lobby");
  EXPECT_EQ(PlayerDataManager::state->dialogAutoStep, 1);
  EXPECT_EQ(Preferences::GetInt("DialogAuto"), 1);
}

}  // namespace
