// Building the first episode from the lobby, by taps: the job list, the price in stars, the picker of looks, the save
// record, and what a restart shows.

#include <gmock/gmock.h>

#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/AddressableLoader.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/PopupEpisodeAnimation.h"
#include "Ferrow/episodes/PopupEpisodeClear.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Ferrow/episodes/UIIconSelectMenu.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/GridLayout.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"

namespace {

std::shared_ptr<UserEpisodeData> Row(int episode, int prop) {
  for (const auto& row : PlayerDataManager::GetEpisodeListData())
    if (row && row->episode_id == episode && row->prop_id == prop) return row;
  return nullptr;
}

bool JobListOpen() { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupJobList; }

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

class EpisodeBuildFixture : public LobbyFixture {
protected:
  /// Waits until a tap on the control would reach it and nothing moves it any more.
  void WaitUntilReachable(std::string_view name, float limitSeconds = 10) {
    driver.WaitUntil(
        [&] {
          const Node* control = driver.Find(name);
          if (!control || !control->IsActiveInHierarchy() || !Platform::EventSystem::IsEnabled() || !IsStill(*control))
            return false;
          const Node* hit = Platform::EventSystem::Raycast(driver.PointOf(name));
          return hit && hit->IsWithin(*control);
        },
        limitSeconds);
  }

  /// Waits until the popup of that kind is on top and has finished opening.
  void WaitForPopupAtRest(E_Popup type, float limitSeconds = 10) {
    driver.WaitUntil(
        [type] {
          const Popup* shown = PopupManager::Instance().GetCurrentPopup();
          return shown && shown->type == type && !Tweens::IsTweening(shown->GetNode()) &&
                 Platform::EventSystem::IsEnabled();
        },
        limitSeconds);
  }

  /// Waits until the picker takes a look: it has slid in and its tutorial's pause has passed.
  void WaitForPicker() {
    driver.WaitUntil(
        [] {
          const UIManagerLobby& lobby = *UIManagerLobby::Find();
          return lobby.probMenu && !lobby.probMenu->isTutorialDelay && lobby.trProbMenu &&
                 lobby.trProbMenu->GetNode().IsActiveInHierarchy() && !Tweens::IsTweening(lobby.trProbMenu->GetNode());
        },
        10);
    WaitUntilReachable("Variation2");
  }

  /// The box that a grant shows: a tap opens it, its items fan out, and the next tap sends them home.
  void TakeRewards() {
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupItemReward; }, 10);
    auto& popup = dynamic_cast<PopupItemReward&>(*PopupManager::Instance().GetCurrentPopup());
    EXPECT_EQ(popup.itemType, ItemType::RewardBox);
    WaitForPopupAtRest(E_Popup::PopupItemReward);
    WaitUntilReachable("PopupItemReward/Tap");
    driver.Tap("PopupItemReward/Tap");
    driver.WaitUntil([&popup] { return popup.maxCreateitemCnt > 0 && popup.itemCreateCnt >= popup.maxCreateitemCnt; },
                     5);
    EXPECT_GT(popup.maxCreateitemCnt, 0) << "the box shows what it holds";
    WaitUntilReachable("PopupItemReward/Tap");
    driver.Tap("PopupItemReward/Tap");
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() != E_Popup::PopupItemReward; }, 10);
  }

  /// Pays the next job by taps and, for a prop with looks, saves its second look.
  void BuildNextJob() {
    WaitUntilReachable("BtnBuild");
    driver.Tap("BtnBuild");
    WaitForPopupAtRest(E_Popup::PopupJobList);
    WaitUntilReachable("BtnPay");
    const bool looks = JobList()->nextProbItem->isVariation;
    const bool storyChoice = looks && JobList()->nextProbItem->specEpisodeData.prob_variation_job == 2;
    driver.Tap("BtnPay");
    if (looks) {
      WaitForPicker();
      driver.Tap("Variation2");
      driver.Tap("BtnSave");
      // The story's choice brings Oskel before the build, and at level 2 his story, once.
      if (storyChoice && PlayerDataManager::Level() == 2 && Preferences::GetInt("InitOskel") == 0) SkipDialogue();
    }
  }

  /// The dialogue that follows a build, skipped as a player in a hurry would.
  void SkipDialogue() {
    WaitForPopupAtRest(E_Popup::PopupDialog);
    WaitUntilReachable("BtnSkip");
    driver.Tap("BtnSkip");
  }

  /// Whether the lobby's room wears the look on its prop.
  static bool RoomWears(int prop, int variation) { return RoomWearsWhole(BaseSpineManager::SkinName(prop, variation)); }

  /// Whether the lobby's room wears every part of that skin of its skeleton.
  static bool RoomWearsWhole(std::string_view name) {
    const BaseSpineManager* room = BaseSpineManager::Instance();
    const Skin* skin = room && room->skeletonGraphic ? room->skeletonGraphic->FindSkin(name) : nullptr;
    if (!skin || skin->attachments.empty()) return false;
    for (const auto& [bone, part] : skin->attachments) {
      const Attachment* worn = room->probSkin.attachments.Find(bone);
      if (!worn || !(worn->sprite == part.sprite)) return false;
    }
    return true;
  }

  /// Waits until the lobby's room stands on that episode's skeleton; its set-up runs as the skeleton is set.
  void WaitForRoomOf(int episode) {
    const Task<std::shared_ptr<const SkeletonData>> load = AddressableLoader::LoadEpisodeAsync(episode);
    driver.WaitUntil([&] { return load.IsDone(); }, 10);
    const SkeletonData* expected = load.Result().get();
    ASSERT_NE(expected, nullptr);
    driver.WaitUntil(
        [expected] {
          const BaseSpineManager* room = BaseSpineManager::Instance();
          return room && room->skeletonGraphic && room->skeletonGraphic->Data() == expected;
        },
        10);
  }

  /// Whether every part the lobby's room wears comes from one of these skins of its skeleton, and it wears "BE" whole.
  static bool RoomWearsOnly(std::initializer_list<std::string_view> skins) {
    const BaseSpineManager* room = BaseSpineManager::Instance();
    if (!room || !room->skeletonGraphic || !RoomWearsWhole("BE")) return false;
    for (const auto& [bone, worn] : room->probSkin.attachments) {
      const bool known = std::ranges::any_of(skins, [&](std::string_view name) {
        const Skin* skin = room->skeletonGraphic->FindSkin(name);
        const Attachment* part = skin ? skin->attachments.Find(bone) : nullptr;
        return part && part->sprite == worn.sprite;
      });
      if (!known) return false;
    }
    return true;
  }

  static PopupJobList* JobList() { return dynamic_cast<PopupJobList*>(PopupManager::Instance().GetCurrentPopup()); }

  void WaitForQuiet() {
    driver.WaitUntil(
        [] {
          const UIManagerLobby* lobby = UIManagerLobby::Find();
          return lobby && !lobby->isBuilding && Platform::EventSystem::IsEnabled();
        },
        20);
  }
};

TEST_F(EpisodeBuildFixture, TheFirstJobIsPaidOnceWhenItsLookIsSavedAndTheRoomKeepsItAfterARestart) {
  WinIntoQuietLobby();
  // The first visit gives the episode its start row.
  ASSERT_NE(Row(1, -1), nullptr);
  EXPECT_EQ(PlayerDataManager::Star(), 1);
  EXPECT_EQ(Lobby().txtProb->Text(), "0/3");

  driver.Tap("BtnBuild");
  WaitForPopupAtRest(E_Popup::PopupJobList);
  WaitUntilReachable("BtnPay");
  const Ref<Node> badge = JobList()->nextProbItem->btnTask;
  ASSERT_TRUE(badge);
  EXPECT_FALSE(badge->IsActiveSelf());
  driver.Tap("BtnPay");
  EXPECT_TRUE(badge->IsActiveSelf()) << "the paid card shows its badge";
  // A job with looks pays when a look is saved, not now.
  driver.WaitUntil([] { return UIManagerLobby::Find()->isEdnUi; }, 5);
  EXPECT_EQ(PlayerDataManager::Star(), 1);
  WaitForPicker();
  // The event buttons down both edges and the tab bar leave the room to the build with the counters.
  const auto onScreen = [this](const char* name) {
    const Rect screen{0, 0, static_cast<float>(Screen::Size().x), static_cast<float>(Screen::Size().y)};
    Node* button = Lobby().mnScroll->GetNode().FindDescendant(name);
    return button && screen.Contains(RectTransform::Of(*button).ScreenRect().Center());
  };
  for (const char* side : {"CollectEvent", "BundleBanners", "PumblesCookie", "ButtonTimeLimit", "TabHome", "BuildBar"})
    EXPECT_FALSE(onScreen(side)) << side << " stays over the room";
  EXPECT_NE(driver.Find("Variation3"), nullptr);
  EXPECT_EQ(driver.Find("Variation4"), nullptr) << "the counter has three looks";

  driver.Tap("BtnSave");
  EXPECT_EQ(PlayerDataManager::Star(), 1) << "nothing is paid without a look";
  EXPECT_EQ(Row(1, 1), nullptr);

  driver.Tap("Variation2");
  driver.Tap("BtnSave");
  EXPECT_EQ(PlayerDataManager::Star(), 0);
  ASSERT_NE(Row(1, 1), nullptr);
  EXPECT_EQ(Row(1, 1)->variation, 2);
  // The second look is the sofa's story choice: Oskel steps in and tells his story first.
  driver.WaitUntil([this] { return Lobby().objOskel->IsActiveSelf(); }, 5);
  SkipDialogue();
  // The sofa's build plays; its own dialogue is skipped with the story the player skipped.
  driver.WaitUntil([] { return BaseSpineManager::Instance()->completedBuild == "LV01_01"; }, 10);
  EXPECT_TRUE(RoomWears(1, 2));
  WaitForQuiet();
  EXPECT_FALSE(Lobby().objOskel->IsActiveSelf());
  EXPECT_EQ(PlayerDataManager::Star(), 0) << "paid once";
  EXPECT_EQ(Lobby().txtProb->Text(), "1/3");
  EXPECT_TRUE(driver.Find("TabJobs") == nullptr) << "the job list closed for the build";
  for (const char* side : {"CollectEvent", "BundleBanners", "PumblesCookie", "ButtonTimeLimit", "TabHome", "BuildBar"})
    EXPECT_TRUE(onScreen(side)) << side << " is back";

  driver.Restart();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && EpisodeJobManager::Find(); }, 60);
  WaitForRoomOf(1);
  WaitForQuiet();
  ASSERT_NE(Row(1, 1), nullptr);
  EXPECT_EQ(Row(1, 1)->variation, 2);
  EXPECT_EQ(EpisodeJobManager::Find()->BuiltCount(), 1);
  EXPECT_TRUE(RoomWears(1, 2)) << "the room is dressed from the save";
}

TEST_F(EpisodeBuildFixture, ReDecoratingABuiltPropIsFreeAndOnlyPropsWithLooksAreOffered) {
  WinIntoQuietLobby();
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  // Props 1 and 2 (with looks) and 4 (without) are built.
  jobs.ChageProbData(1, 1, 0, 1, false);
  jobs.ChageProbData(1, 2, 0, 1, false);
  jobs.ChageProbData(1, 4, 0, 0, false);
  PlayerDataManager::SetStar(5);

  driver.Tap("BtnBuild");
  driver.WaitUntil(JobListOpen, 5);
  // The chosen tab is lit, ticked and labelled in its light colour; the other is not.
  const auto chosen = [](int tab) {
    const PopupJobList& list = *JobList();
    const int other = 1 - tab;
    return list.pnJob[tab]->IsActiveSelf() && list.btnCheckJob[tab]->IsActiveSelf() &&
           !list.pnJob[other]->IsActiveSelf() && !list.btnCheckJob[other]->IsActiveSelf() &&
           list.txtLabel[tab]->Style().color == Color::Hex(0xFFF5E1) &&
           list.txtLabel[other]->Style().color == Color::Hex(0x7D552F);
  };
  EXPECT_TRUE(chosen(1));
  driver.Tap("TabRedecorate");
  EXPECT_TRUE(chosen(0));
  EXPECT_NE(driver.Find("Redecorate_1"), nullptr);
  EXPECT_NE(driver.Find("Redecorate_2"), nullptr);
  EXPECT_EQ(driver.Find("Redecorate_4"), nullptr) << "a prop without looks would open an empty picker";

  driver.Tap("Redecorate_1");
  WaitForPicker();
  driver.Tap("Variation3");
  driver.Tap("BtnSave");
  WaitForQuiet();
  EXPECT_EQ(PlayerDataManager::Star(), 5);
  EXPECT_EQ(Row(1, 1)->variation, 3);
  EXPECT_TRUE(Lobby().mnScroll->scrollView->IsEnabled()) << "swiping is back with the HUD";
}

TEST_F(EpisodeBuildFixture, SwipingComesBackWithTheHudAfterALookIsBuiltWhereTheRoomCannotShowIt) {
  WinIntoQuietLobby();
  EpisodeJobManager::Find()->ChageProbData(1, 1, 0, 1, false);
  PlayerDataManager::SetStar(2);
  ASSERT_TRUE(Lobby().mnScroll->scrollView->IsEnabled());
  WaitUntilReachable("BtnBuild");
  driver.Tap("BtnBuild");
  WaitForPopupAtRest(E_Popup::PopupJobList);
  WaitUntilReachable("BtnPay");
  ASSERT_TRUE(JobList()->nextProbItem->isVariation);
  driver.Tap("BtnPay");
  WaitForPicker();
  EXPECT_FALSE(Lobby().mnScroll->scrollView->IsEnabled()) << "the pages stand still under the picker";
  // The room is gone, so the build has no animation and the pager is never sent home.
  BaseSpineManager::Instance()->skeletonGraphic = nullptr;
  driver.Tap("Variation2");
  driver.Tap("BtnSave");
  WaitForQuiet();
  ASSERT_NE(Row(1, 2), nullptr);
  EXPECT_EQ(Row(1, 2)->variation, 2);
  EXPECT_EQ(PlayerDataManager::Star(), 0);
  EXPECT_TRUE(Lobby().mnScroll->scrollView->IsEnabled()) << "swiping is back with the HUD";
}

TEST_F(EpisodeBuildFixture, TheLastJobGrantsTheEpisodesRewardClearsItAndTheUnlockOpensTheNextWithItsStartRow) {
  WinIntoQuietLobby();
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  for (int prop : {1, 2, 3, 50, 4, 5, 6, 7, 51, 8, 9}) jobs.ChageProbData(1, prop, 0, 1, false);
  PlayerDataManager::SetStar(4);
  const int coins = PlayerDataManager::Coin();
  BuildNextJob();
  // The episode's end dialogue plays, though the painting has no dialogue of its own.
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupDialog; }, 20);
  EXPECT_EQ(dynamic_cast<PopupDialog*>(PopupManager::Instance().GetCurrentPopup())->idx,
            jobs.GetBuildProbDialog(100)->step);
  SkipDialogue();
  // The list opens in its complete mode by itself, takes no taps while it fills its bar, and grants the episode's box:
  // 500 coins among its rows, and 50 more because the second look of the painting is the story's choice.
  driver.WaitUntil(JobListOpen, 10);
  EXPECT_FALSE(Platform::EventSystem::IsEnabled()) << "a tap on its close would lose the reward and the clear";
  TakeRewards();
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 550);
  EXPECT_EQ(PlayerDataManager::Star(), 0);
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupEpisodeClear; }, 10);
  {
    const auto& clear = dynamic_cast<PopupEpisodeClear&>(*PopupManager::Instance().GetCurrentPopup());
    ASSERT_TRUE(clear.skeletonGraphic);
    const Skeleton& burst = clear.skeletonGraphic->GetSkeleton();
    ASSERT_TRUE(burst.Current(0));
    EXPECT_EQ(burst.Current(0)->Name(), "start");
    EXPECT_GT(burst.Duration("start"), 0) << "the banner's burst moves";
  }
  // The room empties and plays every build again; the player speeds the replay up.
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupEpisodeClearAnimSpeed; },
                   10);
  EXPECT_TRUE(RoomWears(0, 1)) << "the room is empty again, its mess back";
  EXPECT_FALSE(RoomWears(1, 1));
  WaitUntilReachable("BtnSpeed");
  driver.Tap("BtnSpeed");
  EXPECT_GT(Platform::Time::Scale(), 1);
  // After the replay the shop offers the episode-clear bundle; the player turns it down.
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::IAP_EpisodeClearBundle; },
                   20);
  driver.PressBack();
  driver.WaitUntil(
      [] {
        return !PopupManager::Instance().IsOpendedPopup() && !PlayerDataManager::state->isLockInteration &&
               Platform::EventSystem::IsEnabled() && !UIManagerLobby::Find()->isBuilding;
      },
      20);
  EXPECT_EQ(Platform::Time::Scale(), 1);
  EXPECT_TRUE(RoomWears(10, 2)) << "the replay ends on the room as built";
  EXPECT_EQ(PlayerDataManager::CurrentEpisode(), 1) << "the clear alone opens nothing";
  EXPECT_NE(driver.Find("BtnEpisodeComplete"), nullptr);
  EXPECT_EQ(driver.Find("BtnBuild"), nullptr);

  WaitUntilReachable("BtnEpisodeComplete");
  driver.Tap("BtnEpisodeComplete");
  WaitForPopupAtRest(E_Popup::PopupEpisodeUnlock, 5);
  WaitUntilReachable("BtnUnlock");
  driver.Tap("BtnUnlock");
  EXPECT_EQ(PlayerDataManager::CurrentEpisode(), 2);
  EXPECT_FALSE(PlayerDataManager::state->isDialogSkip) << "the skipped ending would cut the next intro's sweep";
  EXPECT_FALSE(Lobby().isOskelSelect) << "the story choice was paid with the box";
  ASSERT_NE(Row(2, -1), nullptr) << "saved before the intro";
  EXPECT_EQ(jobs.listCurrentEpisodeJob.front().episode_id, 2);
  EXPECT_EQ(jobs.BuiltCount(), 0);
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 5);
  EXPECT_NE(driver.Find("BtnBuild"), nullptr);
  EXPECT_EQ(Lobby().txtProb->Text(), "0/3");
  // The room is episode 2's empty room, none of episode 1's props left in it.
  WaitForRoomOf(2);
  EXPECT_TRUE(RoomWearsOnly({"BE", "LV00_01"}));
}

TEST_F(EpisodeBuildFixture, AnAreaFinishedByAStoryJobPlaysItsEndingBeforeTheCompleteList) {
  WinIntoQuietLobby();
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  for (int prop : {1, 2, 3, 50, 4, 5, 6, 7, 8, 9, 10, 51}) jobs.ChageProbData(1, prop, 0, 1, false);
  ASSERT_TRUE(jobs.IsCheckCompleteEpisode());
  // What follows a story job's dialogue, had that job been the area's last.
  jobs.CheckText();
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupDialog; }, 10);
  EXPECT_EQ(dynamic_cast<PopupDialog*>(PopupManager::Instance().GetCurrentPopup())->idx,
            jobs.GetBuildProbDialog(100)->step);
  SkipDialogue();
  driver.WaitUntil(JobListOpen, 10);
  EXPECT_TRUE(JobList()->isCompleteEpisode);
}

TEST_F(EpisodeBuildFixture, AMilestoneGrantsItsBoxAndAGroupWithoutCoinsGetsFiftyMore) {
  WinIntoQuietLobby();
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  jobs.ChageProbData(1, 1, 0, 1, false);
  jobs.ChageProbData(1, 2, 0, 1, false);
  PlayerDataManager::SetStar(2);
  const int coins = PlayerDataManager::Coin();
  // The third job carries a milestone whose box holds a hammer and no coins.
  BuildNextJob();
  TakeRewards();
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 50);
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup() && Platform::EventSystem::IsEnabled(); }, 10);
  EXPECT_EQ(Lobby().txtProb->Text(), "3/6");
  EXPECT_TRUE(Lobby().mnScroll->scrollView->IsEnabled()) << "swiping is back with the HUD";
}

TEST_F(EpisodeBuildFixture, AMilestoneBoxOnTheJobListShowsWhatItHoldsUntilTheListCloses) {
  WinIntoQuietLobby();
  driver.Tap("BtnBuild");
  WaitForPopupAtRest(E_Popup::PopupJobList);
  WaitUntilReachable("Milestone_3");
  const Ref<PopupJobList> list = JobList();
  ASSERT_TRUE(list->rewardBubble);
  // A box of one reward shows it on its face; a box of two lists them in a bubble over it.
  driver.Tap("Milestone_3");
  driver.Step(2);
  EXPECT_FALSE(list->rewardBubble->GetNode().IsActiveSelf());
  driver.Tap("Milestone_6");
  driver.WaitUntil([&] { return list->rewardBubble->GetNode().IsActiveSelf(); }, 2);
  EXPECT_TRUE(list->rewardBubble->IsOpen());
  const Node& grid = list->rewardBubble->gridLayoutGroup->GetNode();
  int shown = 0;
  for (int i = 0; i < grid.ChildCount(); ++i) shown += grid.Child(i).IsActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2);
  driver.PressBack();
  driver.WaitUntil([] { return !JobListOpen(); }, 5);
  EXPECT_FALSE(list->rewardBubble->IsOpen());
}

TEST_F(EpisodeBuildFixture, TheStoryChoicesBonusPaidWithAMilestonesCoinsIsNotPaidAgainByTheNextBuild) {
  WinIntoQuietLobby();
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  // The bookshelf after the plant is made a prop without looks: its build ends on the story character's bonus.
  for (auto* list : {&*SpecDataManager::Instance().specData.job, &jobs.listCurrentEpisodeJob})
    for (SpecEpisodeJobData& row : *list)
      if (row.episode_id == 1 && row.prob_id == 6) row.prob_variation = 0;
  for (int prop : {1, 2, 3, 50, 4}) jobs.ChageProbData(1, prop, 0, 1, false);
  PlayerDataManager::SetStar(5);
  const int coins = PlayerDataManager::Coin();
  // The plant's second look is the story's choice; its milestone box holds 100 coins, and 50 more for the choice.
  BuildNextJob();
  TakeRewards();
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 150);
  WaitForQuiet();
  BuildNextJob();
  driver.WaitUntil([] { return Row(1, 6) != nullptr; }, 10);
  WaitForQuiet();
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 150) << "the bonus once for one choice";
}

TEST_F(EpisodeBuildFixture, AJobWhoseRowOffersLooksTheRoomCannotShowIsPaidSavedAndBuiltAsAPlainProp) {
  WinIntoQuietLobby();
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  // The table's row of the table (prop 4) offers two looks; the room has only its one skin.
  for (auto* list : {&*SpecDataManager::Instance().specData.job, &jobs.listCurrentEpisodeJob})
    for (SpecEpisodeJobData& row : *list)
      if (row.episode_id == 1 && row.prob_id == 4) {
        row.prob_variation = 2;
        row.prob_variation_color = "1,2";
      }
  ASSERT_FALSE(BaseSpineManager::Instance()->CheckVariation(4));
  for (int prop : {1, 2, 3, 50}) jobs.ChageProbData(1, prop, 0, 1, false);
  PlayerDataManager::SetStar(2);
  BuildNextJob();
  WaitForQuiet();
  EXPECT_NE(Row(1, 4), nullptr) << "saved";
  EXPECT_EQ(PlayerDataManager::Star(), 0) << "paid";
  EXPECT_TRUE(RoomWears(4, 1));
}

TEST_F(EpisodeBuildFixture, AnEmptyRewardGroupGrantsNothingGivesInputBackAndTheEpisodeStillClears) {
  WinIntoQuietLobby();
  SpecDataManager& tables = SpecDataManager::Instance();
  const int milestone = tables.GetEpisodeJobSpecList(1).at(2).reward_group_id;
  const int episodeBox = tables.GetEpisodeSpec(1)->reward_group_id;
  ASSERT_NE(milestone, 0);
  ASSERT_NE(episodeBox, 0);
  std::erase_if(*tables.specData.reward,
                [&](const SpecReward& row) { return row.group_id == milestone || row.group_id == episodeBox; });
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  jobs.ChageProbData(1, 1, 0, 1, false);
  jobs.ChageProbData(1, 2, 0, 1, false);
  PlayerDataManager::SetStar(2);
  const int coins = PlayerDataManager::Coin();

  // The third job's milestone has no rows: nothing is granted, and the lobby answers taps again.
  BuildNextJob();
  driver.WaitUntil(
      [] {
        return !PopupManager::Instance().IsOpendedPopup() && Platform::EventSystem::IsEnabled() &&
               !UIManagerLobby::Find()->isBuilding;
      },
      20);
  EXPECT_EQ(PlayerDataManager::Coin(), coins);
  EXPECT_EQ(Lobby().txtProb->Text(), "3/6");

  // The last job of an episode whose box is empty goes straight on to the clear.
  for (int prop : {50, 4, 5, 6, 7, 51, 8, 9}) jobs.ChageProbData(1, prop, 0, 1, false);
  PlayerDataManager::SetStar(4);
  BuildNextJob();
  SkipDialogue();
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupEpisodeClear; }, 20);
  EXPECT_EQ(PlayerDataManager::Coin(), coins) << "an empty box grants nothing";
}

TEST_F(EpisodeBuildFixture, AStoryJobWhoseDialogueIsMissingIsSavedAndTheLobbyComesBack) {
  WinIntoQuietLobby();
  std::erase_if(*SpecDataManager::Instance().specData.dialog,
                [](const SpecDialogData& row) { return row.group_id == 1 && row.prob_id == 50; });
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  for (int prop : {1, 2, 3}) jobs.ChageProbData(1, prop, 0, 1, false);
  PlayerDataManager::SetStar(2);

  // The telephone's story job: paid, with nothing to play.
  BuildNextJob();
  WaitForQuiet();
  EXPECT_FALSE(Lobby().isBuilding) << "the HUD stays slid out";
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
  EXPECT_NE(Row(1, 50), nullptr);
  EXPECT_EQ(PlayerDataManager::Star(), 0);
}

// The debug switch to another episode brings the lobby again, on that episode's room as an unlock leaves it: empty
// but for its mess.
TEST_F(EpisodeBuildFixture, TheDebugSwitchToAnotherEpisodeBringsTheLobbyOnThatRoomEmpty) {
  WinIntoQuietLobby();
  const Ref<EpisodeJobManager> before = EpisodeJobManager::Find();
  PlayerDataManager::ChagneEpisode(2);
  driver.WaitUntil(
      [&] {
        const EpisodeJobManager* jobs = EpisodeJobManager::Find();
        return jobs && jobs != before.Get() && UIManagerLobby::Find() && !SceneControlManager::Instance().IsSwitching();
      },
      30);
  WaitForRoomOf(2);
  driver.WaitUntil([] { return EpisodeJobManager::Find()->IsRoomSetUp(); }, 10);
  EXPECT_TRUE(RoomWearsOnly({"BE", "LV00_01"}));
  EXPECT_TRUE(RoomWearsWhole("LV00_01")) << "the kitchen's mess";
}

/// The card of an episode on the episode page.
AreaSlot* Card(int episode) {
  const MNEpisode* page = MNEpisode::Find();
  return page ? page->FindSlot(episode) : nullptr;
}

TEST_F(EpisodeBuildFixture, TheEpisodePageShowsEachChapterAndACardInALaterChapterFollowsItsBuilds) {
  WinIntoQuietLobby();
  driver.Tap("TabEpisode");
  driver.WaitUntil([this] { return driver.Find("AreaSlot_2") != nullptr && IsPageAtRest(ScrollManager::kEpisodeTab); },
                   5);
  EXPECT_EQ(Card(1)->state, chapterState::Select);
  EXPECT_EQ(Card(2)->state, chapterState::Lock);
  EXPECT_EQ(Card(1)->txtProb->Text(), "0/12");
  EXPECT_EQ(driver.Find("ChapterBack"), nullptr) << "chapter 1 has nothing before it";
  driver.Tap("ChapterNext");
  EXPECT_EQ(MNEpisode::Find()->currentChapter, 2);
  ASSERT_NE(Card(3), nullptr);
  EXPECT_EQ(Card(3)->state, chapterState::Lock);
  EXPECT_EQ(Card(1), nullptr) << "the cards of chapter 1 are put away";
  driver.Tap("Face");  // the locked card shakes its lock
  WaitUntilReachable("ChapterBack");
  driver.Tap("ChapterBack");
  WaitUntilReachable("BtnGo");
  driver.Tap("BtnGo");
  driver.WaitUntil([this] { return Lobby().mnScroll->isTargetIndex(ScrollManager::kHomeTab); }, 5);

  // A player in the second chapter: its first card is episode 3's, and a build there moves that card.
  PlayerDataManager::EpisodeClear(1);
  PlayerDataManager::EpisodeClear(2);
  PlayerDataManager::SaveUserData(false);
  driver.Restart();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && Card(3) != nullptr; }, 60);
  WaitForQuiet();
  EXPECT_EQ(MNEpisode::Find()->currentChapter, 2);
  EXPECT_EQ(Card(3)->state, chapterState::Select);
  EXPECT_EQ(Card(3)->txtProb->Text(), "0/11");
  EpisodeJobManager::Find()->ChageProbData(3, 1, 0, 1, false);
  EXPECT_EQ(Card(3)->txtProb->Text(), "1/11");
  driver.Tap("TabEpisode");
  driver.WaitUntil([] { return IsPageAtRest(ScrollManager::kEpisodeTab); }, 5);
  driver.Tap("ChapterBack");
  EXPECT_EQ(Card(1)->state, chapterState::NotSelect);
  EXPECT_EQ(Card(2)->txtProb->Text(), "10/10") << "a finished area is whole";
}

// The page scrolls the list so that the card before the current one heads it: at every shape that card stands whole
// between the chapter's plate and the list's foot, and the current card, with its button, whole under it.
TEST_F(EpisodeBuildFixture, TheEpisodePageShowsTheCardItScrollsToWholeUnderTheChapterPlateAtEveryShape) {
  WinIntoQuietLobby();
  PlayerDataManager::EpisodeClear(1);
  PlayerDataManager::SaveUserData(false);
  driver.Restart();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && Card(2) != nullptr; }, 60);
  WaitForQuiet();
  driver.Tap("TabEpisode");
  driver.WaitUntil([] { return IsPageAtRest(ScrollManager::kEpisodeTab); }, 5);
  const ScrollView& list = *MNEpisode::Find()->scroll;
  for (const Vec2& size : {Vec2{540, 960}, Vec2{720, 1280}, Vec2{1080, 2400}}) {
    Screen::SetSize(size);
    driver.Step();
    // Coming back to the areas tab scrolls the list again, at the new shape.
    driver.Tap("TabAlbum");
    driver.Tap("TabAreas");
    driver.WaitUntil(
        [&list] {
          const float at = list.NormalizedPosition(Axis::Vertical);
          return list.velocity == Vec2{0} && at >= 0 && at <= 1;
        },
        5);
    driver.Step();
    const Rect plate = RectTransform::Of(*driver.Find("ChapterPlate")).ScreenRect();
    const Rect view = list.Viewport().ScreenRect();
    const Rect before = RectTransform::Of(Card(1)->GetNode()).ScreenRect();
    const Rect current = RectTransform::Of(Card(2)->GetNode()).ScreenRect();
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << ": plate " << plate.y << ".."
                                    << plate.y + plate.height << ", list " << view.y << ".." << view.y + view.height
                                    << ", card 1 " << before.y << ".." << before.y + before.height << ", card 2 "
                                    << current.y << ".." << current.y + current.height);
    // On the screen y runs up.
    EXPECT_LE(before.y + before.height, plate.y) << "the card runs under the chapter's plate";
    EXPECT_LE(before.y + before.height, view.y + view.height) << "the card's top is cut by the list";
    EXPECT_GE(before.y, view.y) << "the card's foot is cut by the list";
    EXPECT_LT(current.y + current.height, before.y) << "the current card follows";
    EXPECT_GE(current.y, view.y) << "the current card's foot, with its button, is cut by the list";
  }
}

/// Whether a skeleton's worn skin holds every part of the prop's look.
bool Wears(const Skeleton& skeleton, const Skin& worn, int prop, int variation) {
  const Skin* look = skeleton.FindSkin(BaseSpineManager::SkinName(prop, variation));
  if (!look || look->attachments.empty()) return false;
  for (const auto& [bone, attachment] : look->attachments) {
    const Attachment* part = worn.attachments.Find(bone);
    if (!part || !(part->sprite == attachment.sprite)) return false;
  }
  return true;
}

TEST_F(EpisodeBuildFixture, AFinishedAreasWatchReplaysItsBuildsWithThePlayersLooksAndLeavesTheRoomAsItWas) {
  WinIntoQuietLobby();
  EpisodeJobManager::Find()->ChageProbData(1, 1, 0, 3, false);
  PlayerDataManager::EpisodeClear(1);
  PlayerDataManager::SaveUserData(false);
  driver.Restart();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && Card(1) != nullptr; }, 60);
  WaitForQuiet();
  WaitUntilReachable("TabEpisode");
  driver.Tap("TabEpisode");
  driver.WaitUntil([] { return IsPageAtRest(ScrollManager::kEpisodeTab); }, 5);
  ASSERT_EQ(Card(1)->state, chapterState::NotSelect);
  const Node& watch = *Card(1)->showEpisodeBtn;
  driver.TapAt(watch.Get<RectTransform>()->ScreenRect().Center());
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupEpisodeAnimation; }, 5);
  auto& view = *dynamic_cast<PopupEpisodeAnimation*>(PopupManager::Instance().GetCurrentPopup());
  WaitUntilReachable("BtnSpeed");
  driver.Tap("BtnSpeed");
  EXPECT_GT(Platform::Time::Scale(), 1);
  // The replay ends with the time scale back at 1, the area as the player built it: the sofa in its third look.
  driver.WaitUntil([] { return Platform::Time::Scale() == 1; }, 60);
  EXPECT_TRUE(Wears(*view.skeletonGraphic, view.skin, 1, 3));
  EXPECT_TRUE(Wears(*view.skeletonGraphic, view.skin, 10, 1));
  EXPECT_FALSE(RoomWears(1, 3)) << "the lobby's room is episode 2's, untouched";
  driver.Tap("BtnClose");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 5);
  EXPECT_EQ(Preferences::GetInt("EpisodeClearAnimAuto"), 1) << "the speed is remembered for the next replay";
}

TEST_F(EpisodeBuildFixture, AnAreaViewWhoseRoomDoesNotLoadStillLiftsItsFadeAndCloses) {
  WinIntoQuietLobby();
  // No room ships for this area: the view gets no skeleton.
  Lobby().OnClickShowEpisode(99);
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupEpisodeAnimation; }, 5);
  auto& view = *dynamic_cast<PopupEpisodeAnimation*>(PopupManager::Instance().GetCurrentPopup());
  driver.WaitUntil([&] { return !view.loading->IsActiveSelf() && !view.imgFade->GetNode().IsActiveSelf(); }, 5);
  driver.Tap("BtnClose");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 5);
  EXPECT_EQ(Platform::Time::Scale(), 1);
}

TEST_F(EpisodeBuildFixture, SkippingTheOpeningClearsTheMessThatItsLanguageTextWouldHaveSwept) {
  WinIntoQuietLobby();
  ASSERT_EQ(PlayerDataManager::GetEpisodeListData().size(), 1u);
  BaseSpineManager& room = *BaseSpineManager::Instance();
  room.ChangeProbSkin(room.skeletonGraphic.Get(), "LV00_01", 1, 0);
  ASSERT_TRUE(RoomWears(0, 1));
  auto* dialog = PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog);
  dialog->Init(EpisodeJobManager::Find()->GetBuildProbDialog(-1)->step, {});
  SkipDialogue();
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 10);
  EXPECT_FALSE(RoomWears(0, 1)) << "the sweep is written in the lines' language text";
}

TEST_F(EpisodeBuildFixture, ALaterAreasIntroSweepsItsMessForGoodAndARestartBeforeTheFirstBuildKeepsItSwept) {
  WinIntoQuietLobby();
  PlayerDataManager::EpisodeClear(1);
  PlayerDataManager::SaveUserData(false);
  driver.Restart();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && UIManagerLobby::Find() != nullptr; }, 60);
  WaitForQuiet();
  ASSERT_EQ(PlayerDataManager::CurrentEpisode(), 2);
  driver.WaitUntil([] { return RoomWears(0, 1); }, 10);
  EXPECT_TRUE(RoomWears(0, 1)) << "a save from before the intro played keeps its mess";
  // The intro the unlock plays, skipped: the sweep its lines would have played takes the mess away at once.
  Lobby().InitEpisodeDialog();
  SkipDialogue();
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 10);
  WaitForQuiet();
  EXPECT_FALSE(RoomWears(0, 1));
  driver.Restart();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && UIManagerLobby::Find() != nullptr; }, 60);
  WaitForQuiet();
  WaitForRoomOf(2);
  EXPECT_EQ(EpisodeJobManager::Find()->BuiltCount(), 0);
  EXPECT_FALSE(RoomWears(0, 1)) << "the room as the intro left it";
}

}  // namespace
