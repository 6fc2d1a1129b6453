// The effects that go with the room's big moments: the dust of a cleaning and the burst of a newly opened area.

#include <gtest/gtest.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/ui/EventSystem.h"

namespace {

class EpisodeEffectsFixture : public LobbyFixture {};

TEST_F(EpisodeEffectsFixture, ACleaningRaisesDustUntilItIsDoneAndANewAreaOpensWithABurstThatClearsBeforeItsIntro) {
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
  driver.Tap("BtnUnlock");
  ASSERT_EQ(PlayerDataManager::CurrentEpisode(), 2);
  const Ref<Node> burst = jobs.endEffect;
  ASSERT_TRUE(burst) << "the new area opens with a burst";
  EXPECT_TRUE(burst->IsActiveInHierarchy());
  EXPECT_FALSE(Platform::EventSystem::IsEnabled());
  // Input comes back with the intro, and the burst goes back to the pool then.
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 5);
  EXPECT_FALSE(jobs.endEffect);
  EXPECT_FALSE(burst->IsActiveSelf());
}

}  // namespace
