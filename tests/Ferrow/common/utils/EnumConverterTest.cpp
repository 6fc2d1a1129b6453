/*
 * Pins the tables that translate between boosters, item types and log names, in both directions
 * where there are two. It also fixes what happens to values outside them: one converter answers
 * None, the others throw.
 */
#include "Ferrow/common/utils/EnumConverter.h"

#include <gmock/gmock.h>

namespace {

using Pebblegrid::BoosterType;

TEST(EnumConverter, BoostersAndTheirItems) {
  // The names do not line up by themselves: Darts pairs with the HBomb item and Roller with the
  // VBomb item.
  const std::pair<BoosterType, ItemType> cases[] = {
      {BoosterType::Hammer, ItemType::BoosterHammer},
      {BoosterType::Darts, ItemType::BoosterHBomb},
      {BoosterType::Roller, ItemType::BoosterVBomb},
      {BoosterType::Shuffler, ItemType::BoosterShuffle},
  };
  for (const auto& [booster, item] : cases) {
    EXPECT_EQ(EnumConverter::BoosterTypeToRewardType(booster), item);
    EXPECT_EQ(EnumConverter::ToItemType(booster), item);
    EXPECT_EQ(EnumConverter::ToBoosterType(item), booster);
  }
  // The four boosters take the values 0 to 3, so these lie on both sides of the range.
  for (const int outside : {-1, 4, 9})
    EXPECT_EQ(EnumConverter::BoosterTypeToRewardType(static_cast<BoosterType>(outside)), ItemType::None);
  EXPECT_THROW(EnumConverter::ToItemType(static_cast<BoosterType>(4)), std::out_of_range);
  for (const ItemType item : {ItemType::PreBoosterRainbow, ItemType::LifeUnlimitedSec, ItemType::None})
    EXPECT_THROW(EnumConverter::ToBoosterType(item), std::out_of_range);
}

TEST(EnumConverter, LogNamesOfPreBoostersAndBoosters) {
  // The same bomb is logged differently by kind: HBomb is Rocket as a pre-booster and Darts as a
  // booster.
  const std::pair<ItemType, std::string_view> cases[] = {
      {ItemType::PreBoosterHBomb, "Rocket"},      {ItemType::PreBoosterSimpleBomb, "TNT"},
      {ItemType::PreBoosterRainbow, "Discoball"}, {ItemType::BoosterHammer, "Hammer"},
      {ItemType::BoosterHBomb, "Darts"},          {ItemType::BoosterVBomb, "Roller"},
      {ItemType::BoosterShuffle, "Shuffle"},
  };
  for (const auto& [item, name] : cases) EXPECT_EQ(EnumConverter::ToLogName(item), name);
  for (const ItemType item : {ItemType::Coin, ItemType::Star, ItemType::PreBoosterHBombUnlimitedSec})
    EXPECT_THROW(EnumConverter::ToLogName(item), std::out_of_range);
}

}  // namespace
