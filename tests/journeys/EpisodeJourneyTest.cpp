// A new player's first build, by real input from a fresh data folder: level 1 by hand, the story's opening, the
// lobby's tutorial through the job list, the picker, Oskel and his story, the build and what follows it, and a
// restart that shows the room as built.

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/PopupEpisodeAnimation.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/episodes/page/AreaSlot.h"
#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Time.h"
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
    if (driver.Find("Choice0") && Platform::EventSystem::IsEnabled()) {
      driver.Wait(0.6f);
      driver.Tap("Choice0");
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
  Driver driver(StartFresh);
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
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupJobList; }, 5);
  driver.Wait(1);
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
  driver.Wait(0.5f);
  driver.PressBack();
  driver.WaitUntil([] { return TutorialText() == Localization::Get("Tutorial_Lobby_Main_5"); }, 20);
  driver.WaitUntil([&] { return !lobby.isBuilding && Platform::EventSystem::IsEnabled(); }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 50);
  EXPECT_EQ(lobby.tweenUITopArray[0]->AnchoredPosition(), countersAtRest);
  EXPECT_EQ(PlayerDataManager::Star(), 0) << "paid once";

  // After a restart the room is as built, and a new look for the sofa costs nothing.
  driver.Restart();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && EpisodeJobManager::Find(); }, 60);
  driver.WaitUntil([] { return TopPopup() == E_Popup::Null && Platform::EventSystem::IsEnabled(); }, 30);
  driver.Wait(1);
  EXPECT_TRUE(RoomWears(1, 3));
  EXPECT_EQ(TopPopup(), E_Popup::Null) << "the opening plays once";
  driver.Tap("BtnBuild");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupJobList; }, 5);
  driver.Wait(0.5f);
  driver.Tap("TabRedecorate");
  driver.Tap("Redecorate_1");
  driver.WaitUntil([&] { return driver.Find("Variation2") != nullptr; }, 5);
  driver.Wait(1.2f);
  driver.Tap("Variation2");
  driver.Tap("BtnSave");
  driver.WaitUntil(
      [] { return BaseSpineManager::Instance()->completedBuild == "LV01_01" && TopPopup() == E_Popup::Null; }, 20);
  driver.WaitUntil([&] { return !UIManagerLobby::Find()->isBuilding && Platform::EventSystem::IsEnabled(); }, 10);
  EXPECT_TRUE(RoomWears(1, 2));
  EXPECT_EQ(PlayerDataManager::Star(), 0);
  EXPECT_EQ(EpisodeJobManager::Find()->BuiltCount(), 1);
}

/// A player who builds the room as fast as the stars come, answering by taps whatever the lobby shows: the
/// tutorials, the job list, the picker (its second look), the dialogues (a ringing phone is declined once, then
/// answered; the first answer of a choice; the messenger's send button), the reward lists, the clear and its offer,
/// the unlock. Stars come as won levels bring them, written through the game's own save.
class StoryPlayer {
public:
  explicit StoryPlayer(Driver& driver) : driver(driver) {}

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

  /// Levels won, one star each, saved as a won level saves.
  void WinLevels(int count) {
    for (int i = 0; i < count; ++i) PlayerDataManager::LevelClear(PlayerDataManager::Level());
    PlayerDataManager::SetStar(PlayerDataManager::Star() + count);
    PlayerDataManager::SaveUserData(false);
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetCurrenctText(ItemType::Star);
  }

  /// One answer to what shows now; false when nothing asked for one.
  bool Answer() {
    switch (TopPopup()) {
      case E_Popup::PopupDialog: return AnswerDialogue();
      case E_Popup::PopupJobList: return TapWhenReachable("BtnPay");
      case E_Popup::PopupItemReward: {
        auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
        if (!popup || !TapWhenReachable("PopupItemReward/Tap")) return false;
        if (popup->itemType == ItemType::RewardBox) {
          // The first tap opened the box; once its items have fanned out the next sends them home.
          driver.WaitUntil([popup] { return popup->itemCreateCnt >= popup->maxCreateitemCnt; }, 10);
          driver.Wait(0.5f);
          driver.Tap("PopupItemReward/Tap");
        }
        ++rewardLists;
        driver.WaitUntil([] { return TopPopup() != E_Popup::PopupItemReward; }, 10);
        return true;
      }
      case E_Popup::PopupEpisodeClear: isClearSeen = true; return false;
      case E_Popup::PopupEpisodeClearAnimSpeed: isReplaySeen = true; return false;
      case E_Popup::PopupEpisodeUnlock: return TapWhenReachable("BtnUnlock");
      case E_Popup::PopupSkipLevel:
      case E_Popup::IAP_EpisodeClearBundle:
      case E_Popup::PopupGameStart:
        // Declined: the jump ahead, the clear's bundle, and the level that the play button's step opens.
        if (!Platform::EventSystem::IsEnabled()) return false;
        driver.Wait(0.5f);
        driver.PressBack();
        driver.Wait(0.5f);
        return true;
      case E_Popup::Null: break;
      default:
        // Whatever else the lobby offers on the way is turned down.
        if (!Platform::EventSystem::IsEnabled()) return false;
        driver.Wait(0.5f);
        if (TopPopup() == E_Popup::Null) return true;
        declined.emplace_back(EnumName(TopPopup()));
        driver.PressBack();
        driver.Wait(0.5f);
        return true;
    }
    if (Reaches("Variation2")) {
      driver.Wait(1.2f);
      driver.Tap("Variation2");
      driver.Tap("BtnSave");
      return true;
    }
    if (TapWhenReachable("BtnEpisodeComplete")) return true;
    const UIManagerLobby* lobby = UIManagerLobby::Find();
    if (!lobby || lobby->isBuilding || !Reaches("BtnBuild")) return false;
    const auto next = EpisodeJobManager::Find()->SearchNextBuildIndex();
    if (!next.empty() && PlayerDataManager::Star() < next.back().star)
      WinLevels(next.back().star - PlayerDataManager::Star());
    return TapWhenReachable("BtnBuild");
  }

  bool AnswerDialogue() {
    auto* dialog = dynamic_cast<PopupDialog*>(PopupManager::Instance().GetCurrentPopup());
    if (!dialog || !Platform::EventSystem::IsEnabled()) return false;
    if (read.empty() || read.back() != std::pair{PlayerDataManager::CurrentEpisode(), dialog->idx})
      read.emplace_back(PlayerDataManager::CurrentEpisode(), dialog->idx);
    if (dialog->isMessage) isMessengerSeen = true;
    // A ringing phone: its buttons are looked at once the screen has come to rest.
    if (dialog->isPhone && driver.Find("Answer")) {
      driver.Wait(0.5f);
      if (!isCallDeclined && Reaches("Decline")) {
        driver.Tap("Decline");
        isCallDeclined = true;
        return true;
      }
      if (Reaches("Answer")) {
        driver.Tap("Answer");
        isCallAnswered = true;
        return true;
      }
    }
    // The answers of a question sit in slots of their panel; whichever panel shows, its first answer is taken.
    if (driver.Find("Choice0")) {
      driver.Wait(0.6f);
      // With auto play on, the first answer may have been taken meanwhile.
      if (!Reaches("Choice0")) return true;
      driver.Tap("Choice0");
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
    const double limit = Time::Now() + limitSeconds;
    while (!done()) {
      if (Time::Now() > limit)
        throw std::runtime_error(std::string("still not ") + what + "; top " + std::string(EnumName(TopPopup())) +
                                 ", episode " + std::to_string(PlayerDataManager::CurrentEpisode()) + ", built " +
                                 std::to_string(EpisodeJobManager::Find()->BuiltCount()) + ", box \"" + TutorialText() +
                                 "\"");
      if (!Answer()) driver.Step();
    }
  }

  Driver& driver;
  std::vector<std::pair<int, int>> read;
  std::vector<std::string> declined;
  int rewardLists = 0;
  int choices = 0;
  bool isCallDeclined = false;
  bool isCallAnswered = false;
  bool isMessengerSeen = false;
  bool isClearSeen = false;
  bool isReplaySeen = false;
};

bool Read(const StoryPlayer& player, int episode, int prop) {
  const auto row = SpecDataManager::Instance().GetDialogSpec(episode, prop);
  return row && std::ranges::find(player.read, std::pair{episode, row->step}) != player.read.end();
}

/// A player past the lobby's tutorials who has built the sofa, the rug and the lamp of the first room.
void StartWithThreeBuilds() {
  for (const char* seen : {"InitDialog", "InitTutorial", "InitOskel", "InitTutorialOskel"})
    Preferences::SetInt(seen, 1);
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

void BuildTheFirstThree() {
  UserData& record = PlayerDataManager::LiveRecord();
  record.gid = 12;
  record.nickname = "Robin";
  record.episode_id = 1;
  auto& rows = PlayerDataManager::GetEpisodeListData();
  rows.clear();
  for (const int prop : {-1, 1, 2, 3}) {
    auto row = std::make_shared<UserEpisodeData>();
    row->episode_id = 1;
    row->prop_id = prop;
    row->build_state = 1;
    row->variation = prop > 0 ? 1 : 0;
    rows.push_back(row);
  }
  PlayerDataManager::UploadUserData();
}

TEST(EpisodeJourney, AScriptedPlayerBuildsTheFirstEpisodeToItsClearAndTheStoryGoesOnInTheNext) {
  Driver driver(StartWithThreeBuilds);
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) || IsShowing(E_SCENE::Lobby); }, 60);
  BuildTheFirstThree();
  driver.Step(2);
  driver.Restart();
  // The rating sheet that the lobby asks for on the way is answered as the store would.
  Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && EpisodeJobManager::Find(); }, 60);
  ASSERT_EQ(EpisodeJobManager::Find()->BuiltCount(), 3);
  const int coins = PlayerDataManager::Coin();

  // The rest of episode 1, job by job, until its clear has played and the unlock has opened episode 2.
  StoryPlayer player(driver);
  player.PlayUntil([] { return PlayerDataManager::CurrentEpisode() == 2; }, 900, "in episode 2");
  EXPECT_TRUE(player.isClearSeen && player.isReplaySeen) << "the clear and its replay";
  EXPECT_EQ(player.rewardLists, 3) << "two milestones and the episode's box";
  EXPECT_TRUE(player.isCallDeclined) << "the phone call, declined once";
  EXPECT_TRUE(player.isCallAnswered) << "and answered";
  EXPECT_GE(player.choices, 1);
  for (const int prop : {50, 7, 9, 51, 100}) EXPECT_TRUE(Read(player, 1, prop)) << "episode 1's story for " << prop;
  EXPECT_GT(PlayerDataManager::Coin(), coins);
  RecordProperty("declined", fmt::format("{}", fmt::join(player.declined, ", ")));

  // Episode 2 opens with its intro; the player reads it, setting auto play through its three steps and back to x1.
  player.PlayUntil([&] { return TopPopup() == E_Popup::PopupDialog; }, 30, "in episode 2's intro");
  driver.WaitUntil([&] { return player.Reaches("BtnAuto"); }, 10);
  driver.Wait(1);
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
  driver.Wait(1);
  driver.Tap("TabEpisode");
  driver.WaitUntil([] { return MNEpisode::Find() && MNEpisode::Find()->FindSlot(2); }, 5);
  driver.Wait(1.5f);
  const MNEpisode& page = *MNEpisode::Find();
  EXPECT_EQ(page.FindSlot(1)->state, chapterState::NotSelect);
  EXPECT_EQ(page.FindSlot(2)->state, chapterState::Select);
  driver.TapAt(page.FindSlot(1)->showEpisodeBtn->Get<RectTransform>()->ScreenRect().Center());
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupEpisodeAnimation; }, 5);
  driver.Wait(0.8f);
  driver.Tap("BtnSpeed");
  ASSERT_GT(Time::Scale(), 1);
  driver.WaitUntil([] { return Time::Scale() == 1; }, 120);
  driver.Tap("BtnClose");
  driver.WaitUntil([] { return TopPopup() == E_Popup::Null; }, 5);
  driver.Wait(1);
  driver.Tap("ChapterNext");
  driver.Wait(0.5f);
  EXPECT_EQ(MNEpisode::Find()->FindSlot(3)->state, chapterState::Lock);
  driver.Tap("ChapterBack");
  driver.Wait(0.5f);
  driver.Tap("BtnGo");
  driver.Wait(1.5f);

  // After a restart auto play is still x1: the next dialogue goes on by itself. It is the messenger chat.
  driver.Restart();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && EpisodeJobManager::Find(); }, 60);
  StoryPlayer after(driver);
  after.PlayUntil([] { return TopPopup() == E_Popup::Null && Platform::EventSystem::IsEnabled(); }, 60,
                  "in a quiet lobby");
  EXPECT_EQ(PlayerDataManager::state->dialogAutoStep, 1);
  EXPECT_EQ(Preferences::GetInt("DialogAuto"), 1);
  after.PlayUntil([] { return TopPopup() == E_Popup::PopupDialog; }, 600, "in a dialogue of episode 2");
  auto* dialog = dynamic_cast<PopupDialog*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_TRUE(dialog && dialog->isAuto);
  after.PlayUntil([&] { return after.isMessengerSeen && TopPopup() == E_Popup::Null; }, 600, "past the messenger");
  EXPECT_TRUE(Read(after, 2, 50));
}

}  // namespace
