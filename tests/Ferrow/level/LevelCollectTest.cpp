/*
 * Tests how a running level gathers items for the weekly collect event, both as petals riding on
 * pieces and as markers shown where something was collected. RunCollectEvent writes the event, its
 * steps, the petal chance and the player's progress, and must come before PlayLevel. The tests
 * then remove pieces or report collects by hand and read outGameCollectCount. That count is the
 * shared state: it grows within a level and starts again with the next one.
 */
#include <gmock/gmock.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/Effect_OutGameCollect.h"
#include "Ferrow/level/Effect_PetalCollect.h"
#include "Ferrow/level/LevelFixture.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/EventInfo.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/goals/CollectInfo.h"
#include "Pebblegrid_InGame/match/MatchResult.h"
#include "Platform/net/Reachability.h"
#include "Platform/render/TextRenderer.h"
#include "Platform/scene/Scenes.h"

namespace {

/// Nothing lines up and nothing refills: twelve coloured pieces that stay until something takes them.
const Pebblegrid::TestLevel kStillLevel{.rows = {"R G B Y", "G B Y R", "B Y R G"}, .goals = "N:R:10", .moves = 5};

class LevelCollect : public LevelFixture {
protected:
  /// The collect event of that group runs all week, with two steps, and the player is on its first.
  void RunCollectEvent(int group, int petalPercent = 10) {
    // The event and its steps replace what was there, but the petal option is appended. A second
    // call leaves two entries with the same id, and the later one counts once the index is
    // rebuilt, which the test with 0 and 100 percent relies on. The record is also put on level
    // 12, so a test that wants another level must set it afterwards.
    SpecDataManager& spec = SpecDataManager::Instance();
    spec.specData.collection_event = std::vector{
        SpecCollectionEvent{.id = 1, .collection_group_id = group, .start_weekday = 1, .end_weekday = 7, .is_on = 1}};
    spec.specData.collection =
        std::vector{SpecCollection{.id = 1, .group_id = group, .goal_value = 10, .mission_item = "N:R"},
                    SpecCollection{.id = 2, .group_id = group, .goal_value = 20, .mission_item = "N:R"}};
    if (!spec.specData.option) spec.specData.option.emplace();
    spec.specData.option->push_back(
        {.option_id = "PETAL_BLOCK_CREATE_PROB", .option_value = std::to_string(petalPercent)});
    spec.RebuildOptionIndex();
    auto mission = std::make_shared<UserCollectMissionData>();
    mission->collection_event_id = 1;
    mission->collection_group_id = group;
    mission->collection_mission_id = 1;
    PlayerDataManager::LiveRecord().user_collect_list = {mission};
    PlayerDataManager::LiveRecord().gid = 12;
  }

  /// A collect that the board reports at that place, of the piece in the top left cell.
  static Pebblegrid::CollectInfo CollectAt(Vec3 place) {
    // Takes the info from the piece in that cell without checking, so the cell must still hold
    // one.
    return {Pebblegrid::BoardManager::Instance().GetSlot({0, 0})->Blocks[Pebblegrid::Layer::Block]->info, place};
  }

  // A gathered petal stays in the scene while it despawns, so those are left out and the result
  // counts petals still on a piece.
  static std::vector<Pebblegrid::Effect_PetalCollect*> Petals() {
    std::vector<Pebblegrid::Effect_PetalCollect*> riding;
    for (auto* petal : Scenes::FindAll<Pebblegrid::Effect_PetalCollect>())
      if (!petal->isDespawning) riding.push_back(petal);
    return riding;
  }
};

TEST_F(LevelCollect, PetalsRideOnColouredPiecesPresentOrSpawnedByTheOptionsChance) {
  // The two ends of the chance make the outcome certain: 0 percent gives no petal and 100 percent
  // gives one on each of the 3 x 4 = 12 pieces.
  const std::pair<int, size_t> cases[]{{0, 0}, {100, 12}};
  for (const auto& [percent, expected] : cases) {
    RunCollectEvent(4, percent);
    PlayLevel(kStillLevel);
    EXPECT_EQ(Game().outGameCollectKey, "PetalWhite");
    EXPECT_EQ(Petals().size(), expected) << percent;
  }

  // Every piece that comes onto the board later may carry one too.
  Pebblegrid::BoardManager& board = Pebblegrid::BoardManager::Instance();
  // Nothing refills on this board, so taking one piece leaves 11 petals, and the piece created by
  // hand brings the count back to 12.
  board.GetSlot({0, 0})->Blocks[Pebblegrid::Layer::Block]->Delete(true);
  driver.Step(2);
  ASSERT_EQ(Petals().size(), 11u);
  ASSERT_NE(board.CreateBlock({0, 0}, "N", "R"), nullptr);
  driver.Step(1);
  EXPECT_EQ(Petals().size(), 12u);
}

TEST_F(LevelCollect, APetalIsGatheredOnceWhetherItsPieceIsMatchedOrBlasted) {
  RunCollectEvent(5, 100);
  PlayLevel(kStillLevel);
  Pebblegrid::BoardManager& board = Pebblegrid::BoardManager::Instance();

  // Blasted: the petal goes at once, with no wait for a match to be seen.
  Pebblegrid::BlockObject* blasted = board.GetSlot({0, 0})->Blocks[Pebblegrid::Layer::Block];
  Pebblegrid::Effect_PetalCollect* first = nullptr;
  // The petal is matched to the piece by its target's address, because the order in which petals
  // are found says nothing about their cells.
  for (auto* petal : Petals())
    if (petal->target.Get() == blasted) first = petal;
  ASSERT_NE(first, nullptr);
  blasted->Delete(true);
  driver.Step(2);
  EXPECT_EQ(Game().outGameCollectCount, 1);
  EXPECT_TRUE(first->isDespawning);
  // No delay for a blast, in contrast to the matched petal below, which uses its own longer
  // setting.
  EXPECT_EQ(first->despawnAnimationDelay, 0);

  // Matched: it waits a moment, and the loss of its piece in the same frame does not count it again.
  Pebblegrid::Effect_PetalCollect& second = *Petals().front();
  Pebblegrid::BlockObject* matched = second.target.Get();
  auto match = std::make_shared<Pebblegrid::MatchResult>();
  // The match result has to name the petal's own piece for the petal to take the match as its own.
  match->targetBlocks.emplace_back(matched);
  second.OnMatch({.match = match});
  // The petal now hears of its piece twice in one frame, by the match and by the deletion. The
  // count must go from 1 to 2, not to 3.
  matched->Delete(true);
  driver.Step(2);
  EXPECT_EQ(Game().outGameCollectCount, 2);
  EXPECT_EQ(second.despawnAnimationDelay, second.despawnAnimationDelayWhenMatch);
  // Waits past the delay to make sure the despawn itself adds nothing.
  driver.Wait(1);
  EXPECT_EQ(Game().outGameCollectCount, 2);
}

TEST_F(LevelCollect, CollectsAtOnePlaceInOneFrameShowAsOneMarker) {
  RunCollectEvent(1);
  PlayLevel(kStillLevel);
  EXPECT_EQ(Game().outGameCollectKey, "NB");
  const Vec3 place{120, -40, 0};
  // Two collects at the same place before a frame has passed are merged into one marker reading
  // +2. The third, elsewhere, gets its own +1, and the level's count is still 3.
  for (int i = 0; i < 2; ++i) Game().ShowOutGameCollectEffect(CollectAt(place));
  Game().ShowOutGameCollectEffect(CollectAt({-200, 80, 0}));
  driver.Step(2);
  EXPECT_EQ(Game().outGameCollectCount, 3);
  std::vector<std::string> labels;
  for (auto* marker : Scenes::FindAll<Pebblegrid::Effect_OutGameCollect>()) labels.push_back(marker->text->text);
  // The scene search promises no order between the markers, so the labels are compared without
  // one.
  EXPECT_THAT(labels, testing::UnorderedElementsAre("+2", "+1"));
}

TEST_F(LevelCollect, NothingIsCountedBelowTheStartLevelOfflineOrOnceTheCollectionIsComplete) {
  RunCollectEvent(2);
  // Comes after RunCollectEvent, which has just set level 12.
  PlayerDataManager::LiveRecord().gid = 8;
  PlayLevel(kStillLevel);
  Game().ShowOutGameCollectEffect(CollectAt({}));
  EXPECT_EQ(Game().outGameCollectCount, 0) << "below the collect event's start level";

  PlayerDataManager::LiveRecord().gid = 12;
  Game().ShowOutGameCollectEffect(CollectAt({}));
  EXPECT_EQ(Game().outGameCollectCount, 1);
  // The steps have ids 1 and 2, so 3 stands for a finished collection. The level is not reopened,
  // which shows that progress is looked at with each collect and not just at the start.
  PlayerDataManager::LiveRecord().user_collect_list.back()->collection_mission_id = 3;
  Game().ShowOutGameCollectEffect(CollectAt({}));
  EXPECT_EQ(Game().outGameCollectCount, 1) << "past the last of the two steps";

  PlayerDataManager::LiveRecord().user_collect_list.back()->collection_mission_id = 1;
  Reachability::Set(false);
  Game().ShowOutGameCollectEffect(CollectAt({}));
  // The connection is a global setting, so it is put back before the check and doesn't reach later
  // tests.
  Reachability::Set(true);
  EXPECT_EQ(Game().outGameCollectCount, 1) << "offline";
  Game().ShowOutGameCollectEffect(CollectAt({}));
  EXPECT_EQ(Game().outGameCollectCount, 2) << "back online";

  // A ladder finished for last week's event is not this week's: the level gathers for the new one.
  PlayerDataManager::LiveRecord().user_collect_list.back()->collection_mission_id = 3;
  // Progress belongs to event 2 while event 1 is running, so the finished step 3 must not block
  // it. Opening the level again also resets the count, hence 1 and not 3.
  PlayerDataManager::LiveRecord().user_collect_list.back()->collection_event_id = 2;
  PlayLevel(kStillLevel);
  Game().ShowOutGameCollectEffect(CollectAt({}));
  EXPECT_EQ(Game().outGameCollectCount, 1) << "the finished ladder was another event's";
}

}  // namespace
