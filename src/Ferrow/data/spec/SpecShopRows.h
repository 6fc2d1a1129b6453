#pragma once

#include <optional>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/InAppID.h"
#include "Ferrow/data/spec/SpecRowJson.h"

/// A product sold for real money: a coin pack, a bundle or the season pass.
struct SpecShop {
  int id = 0;
  /// Term of the product's name.
  SpecText item_name;
  /// The product's key on the game server, which the store catalogue matches.
  SpecText item_bundle;
  int reward_group_id = 0;
  /// List price in dollars.
  float price = 0;
  int is_show = 0;
  /// 1: the row may be listed.
  int is_open = 0;
  /// 1: a limited row, which stops selling at its slot's purchase limit.
  int is_period = 0;
  /// Above 0, the most purchases allowed before the shop hides the row.
  int max_purchase_count = 0;
  /// Pinata products: comma-separated gacha groups.
  SpecText gatcha_group_id_list;
  /// Above 0, the percentage on the row's sale tag.
  int sale = 0;

  DESCRIBE_SPEC_ROW(SpecShop, id, item_name, item_bundle, reward_group_id, price, is_show, is_open, is_period,
                    max_purchase_count, gatcha_group_id_list, sale)

  /// The store product whose server key is "item_bundle", looked up until one is found and then kept.
  ::InAppID InAppID() const;

  /// `None` until a product is found.
  mutable ::InAppID inAppID = ::InAppID::None;
};

/// The goods sold for coins.
DESCRIBED_ENUM(ShopCoin, Life_Max = 1, PreBooster_Rocket_3 = 2, PreBooster_Bomb_3 = 3, PreBooster_DiscoBall_3 = 4,
               InGameBooster_Hammer = 5, InGameBooster_Dart = 6, InGameBooster_Roller = 7, InGameBooster_Shuffle = 8)

/// Written as its number. Read from a number or from a text holding a member name or a number; a text that is
/// neither reads as 0, and any other value (null, a fraction) leaves the field as it was.
void ReadSpecMember(const Platform::JsonReader& value, std::string_view key, ShopCoin& field);
void WriteSpecMember(Platform::JsonWriter json, ShopCoin field);

/// Goods bought with coins.
struct SpecShopCoin {
  ShopCoin id{};
  SpecText item_name;
  SpecText item_bundle;
  int reward_group_id = 0;
  /// In coins.
  int price = 0;

  DESCRIBE_SPEC_ROW(SpecShopCoin, id, item_name, item_bundle, reward_group_id, price)

  /// "price" with what the shop test adds for its group.
  int Price() const;
};

/// A weekday window, Monday 1 to Sunday 7 with the last day included, in which a shop row is on sale.
struct SpecShopPeriod {
  int id = 0;
  int shop_id = 0;
  int start_weekday = 0;
  int end_weekday = 0;

  DESCRIBE_SPEC_ROW(SpecShopPeriod, id, shop_id, start_weekday, end_weekday)
};

/// Where a shop row stands for one buyer tier (0 non-payer to 5 the biggest spenders): its order in the full and the
/// folded shop, and whether it is offered under the level popups.
struct SpecShopPromotion {
  int id = 0;
  int pu_tier = 0;
  int shop_id = 0;
  /// Above 0: listed in the full shop in ascending order.
  int priority = 0;
  /// Above 9: listed in the folded shop in ascending order; 1 to 9: in the rolling promotion strip.
  int fold_priority = 0;
  int is_popular = 0;
  /// Above 0: a candidate under that popup, in ascending order.
  int ready_candidate = 0;
  int continue_candidate = 0;
  int fail_candidate = 0;
  int morelives_candidate = 0;

  DESCRIBE_SPEC_ROW(SpecShopPromotion, id, pu_tier, shop_id, priority, fold_priority, is_popular, ready_candidate,
                    continue_candidate, fail_candidate, morelives_candidate)
};

/// The continue offered after a given number of paid continues in one level; the last row serves every later one.
struct SpecContinueInfo {
  int id = 0;
  /// In coins.
  int price = 0;
  /// Free pre-boosters as digit pairs "item|count"; other characters are ignored.
  SpecText pre_booster_list;
  int extra_move = 0;

  DESCRIBE_SPEC_ROW(SpecContinueInfo, id, price, pre_booster_list, extra_move)

  /// A free pre-booster given with the continue.
  struct RewardPreBoosterInfo {
    ItemType itemType = ItemType::None;
    int count = 0;
  };

  /// "price" with what the shop test adds for its group.
  int Price() const;
  /// The pre-boosters of "pre_booster_list", worked out once: none for a shop-test player without the extra continue
  /// benefit, whose first call decides for the row's life.
  const std::vector<RewardPreBoosterInfo>& PreBoosters() const;

  mutable std::optional<std::vector<RewardPreBoosterInfo>> preBoosters;
};
