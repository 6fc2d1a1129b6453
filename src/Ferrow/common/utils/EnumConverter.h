#pragma once

#include <string_view>

#include "Ferrow/data/ItemType.h"
#include "Pebblegrid_InGame/specials/Booster.h"

/// Between the board's boosters and the items that the player holds of them, and the names boosters are reported by.
namespace EnumConverter {

/// The item that a booster spends; `ItemType::None` for anything that is not one of the four boosters.
ItemType BoosterTypeToRewardType(Pebblegrid::Booster::Type boosterType);
/// The same, but a value that is not a booster throws `std::out_of_range`.
ItemType ToItemType(Pebblegrid::Booster::Type boosterType);
/// The booster of the items `BoosterHammer` to `BoosterShuffle`; any other item throws `std::out_of_range`.
Pebblegrid::Booster::Type ToBoosterType(ItemType itemType);
/// The analytics name of a pre-booster or booster, such as "Rocket" or "Darts"; any other item throws
/// `std::out_of_range`.
std::string_view ToLogName(ItemType itemType);

}  // namespace EnumConverter
