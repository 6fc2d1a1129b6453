/*
 * Tests the start panel in two parts: the lookup from a pre-booster to the special piece it
 * places, and the balloon indicator for failed tries. The indicator tests go through a fixture
 * that fixes the clock, the option and the event specs, then builds a new panel from a player
 * record. Played animations are remembered in Preferences, which outlive a panel, so within a test
 * the order in which panels are built matters.
 */
#include "Ferrow/level/GameStartPanel.h"

#include "Ferrow/data/player/PlayerEconomyFixture.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Platform/animation/TweenAnimation.h"
#include "Platform/core/Clock.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

TEST(GameStartPanelTest, EachPreBoosterPlacesItsSpecialPieceAndAnythingElseIsAnError) {
  const std::pair<ItemType, const char*> cases[] = {
      {ItemType::PreBoosterHBomb, "S1"},      {ItemType::PreBoosterHBombUnlimitedSec, "S1"},
      {ItemType::PreBoosterSimpleBomb, "S3"}, {ItemType::PreBoosterSimpleBombUnlimitedSec, "S3"},
      {ItemType::PreBoosterRainbow, "S4"},    {ItemType::PreBoosterRainbowUnlimitedSec, "S4"},
  };
  // The counted and the time-limited form of a booster must give the same piece. The type's name
  // is added to the message because the loop would otherwise not say which row failed.
  for (const auto& [type, id] : cases) EXPECT_EQ(GameStartPanel::GetPreBoosterBlockID(type), id) << EnumName(type);
  EXPECT_THROW(GameStartPanel::GetPreBoosterBlockID(ItemType::BoosterHammer), std::invalid_argument);
}

/// A balloon week running from Monday to Sunday, on a Wednesday of it, with the event switched on from level 26.
class BalloonIndicatorTest : public PlayerEconomyTest {
protected:
  BalloonIndicatorTest() {
    // The clock takes UTC, so the local time is converted first: 10:00 in Los Angeles in June is
    // 17:00 UTC, still the same Wednesday in both zones.
    Clock::Set(TimeZone::Find("America/Los_Angeles")->ToUtc(DateTime(2024, 6, 12, 10)));
    SetOptions({{"BALLOON_COLLECT_ON", "1"}});
    SpecDataManager& spec = SpecDataManager::Instance();
    spec.specData.collection_misc = std::vector{SpecCollectionMiscEvent{
        .id = 60, .collection_group_id = 6, .start_weekday = 1, .end_weekday = 7, .is_active = 1}};
    spec.specData.collection_balloon_set =
        std::vector{SpecCollectionBalloonEventSet{.id = 1, .goal_count_1 = 5, .goal_count_2 = 10, .goal_count_3 = 20}};
  }

  // Replaces the player's record and builds a separate panel under its own canvas, so earlier
  // panels stay valid for comparison. Frames are stepped before SetBalloonCollect, which then
  // reads the installed level and try count.
  GameStartPanel& PanelAfterTries(int level, int failedTries) {
    UserData record;
    record.gid = level;
    record.try_count = failedTries;
    Install(std::move(record));
    Node& node = Kit::TemplateOf<GameStartPanel>("GameStartPanel").Instantiate(&Kit::MakeCanvas("Canvas"));
    StepFrames();
    GameStartPanel& panel = *node.Get<GameStartPanel>();
    panel.SetBalloonCollect();
    return panel;
  }
  static std::vector<bool> BalloonsShown(const GameStartPanel& panel) {
    std::vector<bool> shown;
    for (const Ref<Node>& balloon : panel.objBalloons) shown.push_back(balloon->IsActiveSelf());
    return shown;
  }
};

TEST_F(BalloonIndicatorTest, EachFailedTryPopsABalloonUpToThreeAndThePopPlaysOnce) {
  GameStartPanel& fresh = PanelAfterTries(30, 0);
  ASSERT_TRUE(fresh.aniBalloonCollect->GetNode().IsActiveSelf());
  EXPECT_EQ(BalloonsShown(fresh), (std::vector{true, true, true}));
  EXPECT_EQ(Preferences::GetInt("BalloonCollect_start_ani"), 1);

  // Five tries are capped at the three balloons, and the key carries the capped number. Coming
  // straight from zero, the key for the first pop is not written.
  GameStartPanel& fifth = PanelAfterTries(30, 5);
  EXPECT_EQ(BalloonsShown(fifth), (std::vector{false, false, false}));
  EXPECT_TRUE(fifth.aniBalloonCollect->IsPlaying());
  EXPECT_EQ(Preferences::GetInt("BalloonCollect_ani_3"), 1);
  EXPECT_FALSE(Preferences::HasKey("BalloonCollect_ani_1"));

  GameStartPanel& again = PanelAfterTries(30, 5);
  EXPECT_EQ(BalloonsShown(again), (std::vector{false, false, false}));
  EXPECT_FALSE(again.aniBalloonCollect->IsPlaying()) << "played already";

  // One try pops the first balloon in the list. The two others show again although the third pop
  // is already remembered, so the balloons follow the record and not Preferences.
  GameStartPanel& first = PanelAfterTries(30, 1);
  EXPECT_EQ(BalloonsShown(first), (std::vector{false, true, true}));
}

// Level 25 is the last one below the start at 26. The second case uses a level and try count that
// would show the balloons, which leaves the option as the sole cause.
TEST_F(BalloonIndicatorTest, StaysHiddenBelowItsLevelOrWithTheEventOff) {
  EXPECT_FALSE(PanelAfterTries(25, 1).aniBalloonCollect->GetNode().IsActiveSelf());
  SetOptions({{"BALLOON_COLLECT_ON", "0"}});
  EXPECT_FALSE(PanelAfterTries(30, 1).aniBalloonCollect->GetNode().IsActiveSelf());
}

}  // namespace
