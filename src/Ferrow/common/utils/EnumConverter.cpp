/*
 * Maps the four boosters to item types and back by shifting the enum value by a fixed offset,
 * after a range check on the way in. Booster to item has a lenient form that answers `None` and a
 * strict form that throws first and then reuses the lenient one. Reporting names come from a
 * separate switch, which also covers the pre-boosters that the shift leaves out.
 */
#include "Ferrow/common/utils/EnumConverter.h"

#include <fmt/format.h>

#include <stdexcept>

namespace EnumConverter {
namespace {

using Pebblegrid::BoosterType;

/// The four boosters and their items run in the same order, this far apart.
constexpr int kBoosterItemOffset = static_cast<int>(ItemType::BoosterHammer);

bool IsBooster(BoosterType type) {
  return static_cast<int>(type) >= static_cast<int>(BoosterType::Hammer) &&
         static_cast<int>(type) <= static_cast<int>(BoosterType::Shuffler);
}

bool IsBoosterItem(ItemType type) { return type >= ItemType::BoosterHammer && type <= ItemType::BoosterShuffle; }

}  // namespace

ItemType BoosterTypeToRewardType(BoosterType boosterType) {
  // The pairing needs `Hammer` to be 0: the sum then lands on `BoosterHammer`, and a booster two
  // places further lands two items further. A value inserted in one enum alone would shift the
  // pairs after it.
  return IsBooster(boosterType) ? static_cast<ItemType>(static_cast<int>(boosterType) + kBoosterItemOffset)
                                : ItemType::None;
}

ItemType ToItemType(BoosterType boosterType) {
  if (!IsBooster(boosterType))
    throw std::out_of_range(fmt::format("booster {} has no item", static_cast<int>(boosterType)));
  return BoosterTypeToRewardType(boosterType);
}

BoosterType ToBoosterType(ItemType itemType) {
  if (!IsBoosterItem(itemType))
    throw std::out_of_range(fmt::format("item {} is not a booster", static_cast<int>(itemType)));
  return static_cast<BoosterType>(static_cast<int>(itemType) - kBoosterItemOffset);
}

std::string_view ToLogName(ItemType itemType) {
  switch (itemType) {
    case ItemType::PreBoosterHBomb: return "Rocket";
    case ItemType::PreBoosterSimpleBomb: return "TNT";
    case ItemType::PreBoosterRainbow: return "Discoball";
    case ItemType::BoosterHammer: return "Hammer";
    case ItemType::BoosterHBomb: return "Darts";
    case ItemType::BoosterVBomb: return "Roller";
    case ItemType::BoosterShuffle: return "Shuffle";
    default: throw std::out_of_range(fmt::format("item {} has no booster name", static_cast<int>(itemType)));
  }
}

}  // namespace EnumConverter
