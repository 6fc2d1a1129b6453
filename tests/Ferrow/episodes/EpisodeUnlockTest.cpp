// The room's big moments: the dust of a cleaning, and the opening of the next area with its burst, once however
// often its button is tapped.

#include <gtest/gtest.h>

#include <algorithm>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/PopupEpisodeClear.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/EventSystem.h"

namespace {

class EpisodeUnlockFixture : public LobbyFixture {};

TEST_F(EpisodeUnlockFixture, ACleaningRaisesDustAndANewAreaOpensOnceWithABurstThatClearsBeforeItsIntro) {
  WinIntoQuietLobby();
  BaseSpineManager& room = *BaseSpineManager::Instance();
  // Prop 0 is the room's cleaning, as a line of the story builds it.
  room.StartRoutine(room.SetCharAnimation(0, 0, false, false, false, 1));
  driver.WaitUntil([&] { return static_cast<bool>(room.cleanEffect); }, 2);
  const Ref<Node> dust = room.cleanEffect.Get();
  ASSERT_TRUE(dust);
  EXPECT_TRUE(dust->IsActiveInHierarchy());
  driver.WaitUntil([&] { return !room.cleanEffect; }, 10);
  EXPECT_FALSE(dust->IsActiveSelf()) << "the dust goes back to the pool once the room is clean";

  // Every job of the area built, the player opens the next one.
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  for (const SpecEpisodeJobData& job : std::vector(jobs.listCurrentEpisodeJob))
    jobs.ChageProbData(1, job.prob_id, 0, 1, false);
  ASSERT_TRUE(jobs.IsCheckCompleteEpisode());
  Lobby().OnClickNewEpisode();
  driver.WaitUntil(
      [] {
        const Popup* shown = PopupManager::Instance().GetCurrentPopup();
        return shown && shown->type == E_Popup::PopupEpisodeUnlock && !Tweens::IsTweening(shown->GetNode()) &&
               Platform::EventSystem::IsEnabled();
      },
      10);
  auto& unlock = dynamic_cast<PopupEpisodeUnlock&>(*PopupManager::Instance().GetCurrentPopup());
  driver.Tap("BtnUnlock");
  ASSERT_EQ(PlayerDataManager::CurrentEpisode(), 2);
  // A second tap, as the popup goes, opens nothing more.
  unlock.OnClickUnLock();
  EXPECT_EQ(PlayerDataManager::CurrentEpisode(), 2);
  EXPECT_EQ(std::ranges::count_if(PlayerDataManager::GetEpisodeListData(),
                                  [](const auto& row) { return row && row->episode_id == 2; }),
            1)
      << "one start row";
  const Ref<Node> burst = jobs.endEffect;
  ASSERT_TRUE(burst) << "the new area opens with a burst";
  EXPECT_TRUE(burst->IsActiveInHierarchy());
  EXPECT_FALSE(Platform::EventSystem::IsEnabled());
  // Input comes back with the intro, and the burst goes back to the pool then.
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 5);
  EXPECT_FALSE(jobs.endEffect);
  EXPECT_FALSE(burst->IsActiveSelf());

  // The finished area watched again starts at the replay speed the player left it at.
  PlayerDataManager::state->episodeClearAutoStep = 1;
  Lobby().OnClickShowEpisode(1);
  ASSERT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupEpisodeAnimation);
  EXPECT_GT(Platform::Time::Scale(), 1);
  PopupManager::Instance().GetCurrentPopup()->OnPopupClose();
  EXPECT_EQ(Platform::Time::Scale(), 1);
}

}  // namespace
