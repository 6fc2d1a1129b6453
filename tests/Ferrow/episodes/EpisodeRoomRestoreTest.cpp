// The room after a restart stands as the player left it: each prop in its chosen look, its idle loop running, a
// switch still on and a part once clicked in its clicked pose.

#include <gtest/gtest.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/episodes/room/BtnBone.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"

namespace {

class EpisodeRoomRestoreFixture : public LobbyFixture {};

/// What the lobby's room plays on that track now, or "" for nothing.
std::string Playing(int track) {
  const BaseSpineManager* room = BaseSpineManager::Instance();
  const Skeleton* skeleton = room ? room->skeletonGraphic.Get() : nullptr;
  const TrackEntryPtr entry = skeleton ? skeleton->Current(track) : nullptr;
  return entry ? std::string(entry->Name()) : std::string();
}

TEST_F(EpisodeRoomRestoreFixture, ARestartShowsEachPropInItsLookWithItsLoopsASwitchLeftOnAndAClickedPartsPose) {
  WinIntoQuietLobby();
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  // The parlour up to its clock: the lamp (prop 3) has a switch, the clock (prop 7) a loop and a part to click.
  for (const int prop : {1, 2, 3, 50, 4, 5, 6}) jobs.ChageProbData(1, prop, 0, 1, false);
  jobs.ChageProbData(1, 7, 0, 2, false);
  BtnBone::SaveInteraction(1, 3, 1, true);
  BtnBone::SaveInteraction(1, 7, 2, true);

  driver.Restart();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && EpisodeJobManager::Find(); }, 60);
  const int lampSwitch = BaseSpineManager::InteractionTrack(3, 1);
  driver.WaitUntil([&] { return !Playing(lampSwitch).empty(); }, 20);
  EXPECT_EQ(Playing(lampSwitch), "LV03_01_01_on") << "the lamp is still lit";
  const BaseSpineManager& room = *BaseSpineManager::Instance();
  EXPECT_TRUE(room.skeletonGraphic->Current(lampSwitch)->Loops()) << "its row loops its switch";
  EXPECT_EQ(Playing(BaseSpineManager::InteractionTrack(7, 2)), "LV07_01_02_click") << "the clicked pose, in look 2";
  EXPECT_EQ(Playing(BaseSpineManager::InteractionTrack(7, 1)), "LV07_01_01_idle");
  const Attachment* worn = room.probSkin.attachments.Find("LV07");
  const Skin* chosen = room.skeletonGraphic->FindSkin("LV07_02");
  ASSERT_TRUE(worn && chosen && chosen->attachments.Find("LV07"));
  EXPECT_TRUE(worn->sprite == chosen->attachments.Find("LV07")->sprite) << "the clock in its chosen look";
  // A part never used starts at rest.
  EXPECT_EQ(Playing(BaseSpineManager::InteractionTrack(5, 2)), "");
}

}  // namespace
