#include <gmock/gmock.h>

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Platform/core/Clock.h"
#include "Platform/ui/kit/Compose.h"

namespace {

TEST(MNRes, EveryItemFliesAsOnePooledIconAndAKindWithoutArtGetsNone) {
  MNRes& res = MNRes::Instance();
  Node& layer = Kit::MakeCanvas("Layer");
  RewardItem* coin = res.CreateRewardItem(ItemType::Coin, &layer);
  RewardItem* star = res.CreateRewardItem(ItemType::Star, &layer);
  ASSERT_TRUE(coin && star);
  EXPECT_EQ(coin->GetNode().Parent(), &layer);
  EXPECT_EQ(res.GetRewardData(ItemType::Coin)->rewardItem, res.GetRewardData(ItemType::Star)->rewardItem);
  EXPECT_EQ(res.CreateRewardItem(ItemType::Max, &layer), nullptr);
  EXPECT_EQ(res.GetRewardSprite(ItemType::Max), nullptr);
  EXPECT_EQ(res.GetRewardSprite(ItemType::Coin), &res.GetRewardData(ItemType::Coin)->sprite);
}

TEST(MNRes, ABoxTakesItsSpringLookExactlyWhileTheSpringEventRuns) {
  SpecDataManager& spec = SpecDataManager::Instance();
  spec.specData.event_list = std::vector<SpecEventList>{
      {.id = 1, .event_type = 1, .start_datetime = "05-01", .end_datetime = "05-20", .is_open = 1}};
  MNRes& res = MNRes::Instance();
  const RewardBoxResource* grade3 = nullptr;
  for (const RewardBoxResource& box : res.boxReward)
    if (box.idx == 3 && !grade3) grade3 = &box;
  ASSERT_NE(grade3, nullptr);

  Clock::Set(DateTime(2024, 5, 15, 18, 0, 0));
  EXPECT_EQ(res.GetRewardBoxSprite(3), &grade3->sprSpringBox);
  Clock::Set(DateTime(2024, 5, 22, 18, 0, 0));
  EXPECT_EQ(res.GetRewardBoxSprite(3), &grade3->sprBox) << "asked afresh at every call";
  EXPECT_EQ(res.GetRewardBoxSprite(99), nullptr);
}

}  // namespace
