// Coins, stars and items: the gains and spends of the economy with their analytics and change events, the unlimited
// periods of lives and pre-boosters, the reward grant that nearly every reward goes through, and two small progress
// lists, the purchase counts of limited shop rows and the block-collect mission row.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/badge/BadgeManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"

namespace {

using Tamblin::Larchway::BadgeManager;
using Tamblin::Larchway::BadgeType;

/// A balance and what is added to it, kept within an int: a gift as large as an int can be (a support notice may
/// carry one) tops the balance up to the largest count rather than wrapping it round to a debt.
int SaturatedSum(int balance, int added) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{balance} + added, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

/// The shop rows' invariant general date and time, such as "03/07/2023 14:05".
constexpr std::string_view kShopTimeFormat = "MM/dd/yyyy HH:mm";
constexpr std::string_view kCollectTimeFormat = "yyyy.MM.dd HH:mm:ss";
/// A new list holds the rows up to the last unlimited kind; later kinds are added on first use.
constexpr int kFirstListLength = static_cast<int>(ItemType::PreBoosterRainbowUnlimitedSec);

UserData& Live() { return PlayerDataManager::LiveRecord(); }

int Id(ItemType type) { return static_cast<int>(type); }

bool IsUnlimitedKind(ItemType type) {
  return Id(type) >= Id(ItemType::LifeUnlimitedSec) && Id(type) <= Id(ItemType::PreBoosterRainbowUnlimitedSec);
}

bool IsPreBooster(ItemType type) {
  return Id(type) >= Id(ItemType::PreBoosterHBomb) && Id(type) <= Id(ItemType::PreBoosterRainbow);
}

bool IsTicket(ItemType type) {
  return type == ItemType::photo_album_ticket || type == ItemType::event_ticket_spring_2023;
}

/// The mark that an album ticket puts on the album button while the player holds one.
struct TicketBadge {
  BadgeType type;
  std::string_view path;
};

TicketBadge BadgeOf(ItemType ticket) {
  return ticket == ItemType::photo_album_ticket ? TicketBadge{BadgeType::GreenDot, "phototicket"}
                                                : TicketBadge{BadgeType::Event, "phototicket_springevent"};
}

/// Adds or removes the ticket's mark as the player holds some or none, and refreshes every mark.
void ShowTicketBadge(ItemType ticket, bool isHeld) {
  BadgeManager& badges = BadgeManager::Instance();
  const TicketBadge badge = BadgeOf(ticket);
  const bool isShown = badges.HasBadge(badge.type, badge.path);
  if (isHeld && !isShown) badges.AddBadge(badge.type, badge.path);
  if (!isHeld && isShown) badges.RemoveBadge(badge.type, badge.path);
  badges.UpdateAllBadges();
}

/// The item's row; normalises the list first, and adds the row should a list with gaps in its ids still lack it.
UserItemData_Real& Row(ItemType type) {
  PlayerDataManager::IncreaseItemArray(type);
  auto& list = Live().user_item_list;
  const auto found = std::ranges::find_if(list, [&](const auto& row) { return row->item_id == Id(type); });
  if (found != list.end()) return **found;
  return *list.emplace_back(std::make_shared<UserItemData_Real>(Id(type), 0));
}

std::optional<SpecItem> ItemSpec(ItemType type) {
  const SpecDataManager* spec = SpecDataManager::Find();
  return spec ? spec->GetItemData(type) : std::nullopt;
}

std::string PacificNow(std::string_view format) { return MNTimer::CurrentTimePST().ToString(format); }

}  // namespace

// Coins and stars

int PlayerDataManager::Coin() { return Live().coin; }

int PlayerDataManager::Star() { return Live().star; }

void PlayerDataManager::GainCoin(int coin, EarnedBy earnedBy, std::string atName, std::string atDetailName) {
  Live().coin = SaturatedSum(Live().coin, coin);
  AppEventManager::SendAppEventCoinEarned(coin, earnedBy, atName, atDetailName);
  PlayEvent(EventType::CoinChanged);
  SaveUserData(true);
}

void PlayerDataManager::ConsumeCoin(int coin, ConsumeBy consumeBy, std::string atName, std::string atDetailName) {
  Live().coin -= coin;
  PlayEvent(EventType::CoinChanged);
  AppEventManager::SendAppEventCoinConsumed(coin, consumeBy, atName, atDetailName);
  SaveUserData(true);
}

void PlayerDataManager::SetCoin(int amount) {
  Live().coin = amount;
  PlayEvent(EventType::CoinChanged);
}

void PlayerDataManager::GainStar(int star, EarnedBy) {
  Live().star = SaturatedSum(Live().star, star);
  AppEventManager::SendAppEventStarEarned(star);
  PlayEvent(EventType::StarChanged);
}

void PlayerDataManager::ConsumeStar(int count) {
  Live().star -= count;
  AppEventManager::SendAppEventStarConsumed(count);
  PlayEvent(EventType::StarChanged);
  SaveUserData(true);
}

void PlayerDataManager::SetStar(int count) {
  Live().star = count;
  PlayEvent(EventType::StarChanged);
}

// Items

void PlayerDataManager::IncreaseItemArray(ItemType type) {
  auto& list = Live().user_item_list;
  if (!list.empty() && list.front()->item_id == Id(ItemType::None)) list.erase(list.begin());
  if (list.empty()) {
    for (int id = 1; id <= kFirstListLength; ++id) list.push_back(std::make_shared<UserItemData_Real>(id, 0));
    return;
  }
  if (std::ssize(list) >= Id(type)) return;
  for (int id = 1; id <= Id(type); ++id)
    if (std::ranges::none_of(list, [&](const auto& row) { return row->item_id == id; }))
      list.push_back(std::make_shared<UserItemData_Real>(id, 0));
}

std::int64_t PlayerDataManager::GetItemCount(ItemType type) {
  // No item has no row: one would be dropped from the list again at the next access.
  if (type == ItemType::None) return 0;
  return Row(type).item_value;
}

void PlayerDataManager::GainItem(ItemType type, std::int64_t count, EarnedBy earnedBy, std::string atName,
                                 std::string atDetailName) {
  if (IsOnlyConsumeInBoard(type) || type == ItemType::None) return;
  UserItemData_Real& row = Row(type);
  if (IsUnlimitedKind(type)) {
    // Time bought while a period runs extends it; after it ended, it counts from now.
    row.item_value = std::max(row.item_value, Now()) + count;
  } else {
    row.item_value += count;
  }
  if (IsTicket(type)) {
    if (SceneControlManager::IsCurrent(E_SCENE::Lobby))
      if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetTextTicketUIRefresh();
    AppEventManager::SendAppEventTicketEarned(static_cast<int>(count), type);
    if (row.item_value > 0) ShowTicketBadge(type, true);
  } else {
    AppEventManager::SendAppEventItemEarn(type, earnedBy, static_cast<int>(count), atName, atDetailName);
  }
  PlayEvent(EventType::ItemChanged);
}

void PlayerDataManager::ConsumeItem(ItemType type, ConsumeBy) {
  IncreaseItemArray(type);
  if (!CanUseItem(type)) return;
  // The level that introduces an item lets the player use it for free.
  if (Level() == GetLevelLimitClearItem(type)) return;
  if (IsPreBooster(type) && GetItemCount(GetUnlimitedType(type)) >= Now()) return;
  UserItemData_Real& row = Row(type);
  row.item_value -= 1;
  PlayEvent(EventType::ItemChanged);
  if (IsTicket(type) && row.item_value <= 0) ShowTicketBadge(type, false);
}

void PlayerDataManager::SetItemCount(ItemType type, std::int64_t value) {
  if (type == ItemType::None) return;
  Row(type).item_value = value;
  if (IsTicket(type)) ShowTicketBadge(type, value > 0);
  PlayEvent(EventType::ItemChanged);
}

bool PlayerDataManager::CanUseItem(ItemType type) {
  if (!IsLevelLimitClearItem(type)) return false;
  IncreaseItemArray(type);
  if (IsPreBooster(type) && GetItemCount(GetUnlimitedType(type)) > Now()) return true;
  return GetItemCount(type) > 0;
}

bool PlayerDataManager::IsLevelLimitClearItem(ItemType type) {
  const std::optional<SpecItem> spec = ItemSpec(type);
  return spec && Level() >= spec->unlock_level;
}

int PlayerDataManager::GetLevelLimitClearItem(ItemType type) {
  const std::optional<SpecItem> spec = ItemSpec(type);
  return spec ? spec->unlock_level : 0;
}

bool PlayerDataManager::CheckPreBoosterUnlockLevel(ItemType type) {
  // Only booster kinds are asked, and they all have a design row; without one, no level introduces the item.
  const std::optional<SpecItem> spec = ItemSpec(type);
  return spec && Level() == spec->unlock_level;
}

ItemType PlayerDataManager::GetUnlimitedType(ItemType type) {
  return IsPreBooster(type) ? static_cast<ItemType>(Id(type) + 8) : ItemType::None;
}

std::int64_t PlayerDataManager::GetUnlimitedItemRemainSec(ItemType type) {
  if (!IsPreBooster(type)) return 0;
  return std::max<std::int64_t>(GetItemCount(GetUnlimitedType(type)) - Now(), 0);
}

std::int64_t PlayerDataManager::RemainUnlimitedPreboosterHBomb() {
  return GetUnlimitedItemRemainSec(ItemType::PreBoosterHBomb);
}

std::int64_t PlayerDataManager::RemainUnlimitedSimpleBomb() {
  return GetUnlimitedItemRemainSec(ItemType::PreBoosterSimpleBomb);
}

std::int64_t PlayerDataManager::RemainUnlimitedPreboosterRainbow() {
  return GetUnlimitedItemRemainSec(ItemType::PreBoosterRainbow);
}

bool PlayerDataManager::IsOnlyConsumeInBoard(ItemType type) {
  return Id(type) >= Id(ItemType::IngameS2) && Id(type) <= Id(ItemType::IngameS4);
}

void PlayerDataManager::GetSaveItem(ItemType type, std::int64_t value, EarnedBy earnedBy, std::string atName,
                                    std::string atDetailName) {
  if (type == ItemType::Life) return GainLife(static_cast<int>(value), false, earnedBy, atName, atDetailName);
  if (type == ItemType::Coin) return GainCoin(static_cast<int>(value), earnedBy, atName, atDetailName);
  const bool isStored =
      (Id(type) >= Id(ItemType::PreBoosterHBomb) && Id(type) <= Id(ItemType::PreBoosterRainbowUnlimitedSec)) ||
      IsTicket(type);
  // Stars come through GainStar; boxes, passes and tiaras are their callers' to open.
  if (isStored) GainItem(type, value, earnedBy, atName, atDetailName);
}

// Shop purchase counts

std::vector<std::shared_ptr<UserShopGoodsData>> PlayerDataManager::GetShopGoodsData() {
  return Live().user_shop_period_list;
}

std::shared_ptr<UserShopGoodsData> PlayerDataManager::GetShopGoodsData(int shopId) {
  const auto& list = Live().user_shop_period_list;
  const auto found = std::ranges::find_if(list, [&](const auto& row) { return row->shop_id == shopId; });
  return found == list.end() ? nullptr : *found;
}

void PlayerDataManager::UpdateShopGoodsData(int shopId, int maxCnt) {
  std::string now = PacificNow(kShopTimeFormat);
  if (const std::shared_ptr<UserShopGoodsData> row = GetShopGoodsData(shopId)) {
    row->shop_id = shopId;
    row->purchase_count = maxCnt;
    row->purchase_datetime = std::move(now);
    return;
  }
  Live().user_shop_period_list.push_back(std::make_shared<UserShopGoodsData>(shopId, maxCnt, std::move(now)));
}

void PlayerDataManager::IncreaseShopGoodsPurchaseCount(int shopId) {
  const std::shared_ptr<UserShopGoodsData> row = GetShopGoodsData(shopId);
  UpdateShopGoodsData(shopId, (row ? row->purchase_count : 0) + 1);
}

// The block-collect mission row

std::vector<std::shared_ptr<UserCollectMissionData>> PlayerDataManager::GetCollectData() {
  return Live().user_collect_list;
}

void PlayerDataManager::UpdateCollectData(int eventId, int groupId, int mission, int value, int status, int clear_level,
                                          int episode_id, bool) {
  auto& list = Live().user_collect_list;
  std::string now = PacificNow(kCollectTimeFormat);
  if (list.empty()) {
    list.push_back(std::make_shared<UserCollectMissionData>(eventId, groupId, mission, value, status, clear_level,
                                                            episode_id, std::move(now)));
    return;
  }
  UserCollectMissionData& row = *list.front();
  row.collection_event_id = eventId;
  row.collection_group_id = groupId;
  row.mission_value = value;
  row.collection_mission_id = mission;
  row.status = status;
  row.clear_gid = clear_level;
  row.clear_episode_id = episode_id;
  row.updated_at = std::move(now);
}
