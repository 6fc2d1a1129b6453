#pragma once

#include <string>

/// What the shop hands a slot about its row: for a bundle its reward group, for a coin pack its one reward.
struct ShopPackageData {
  ShopPackageData() = default;
  ShopPackageData(std::string name, int itemId, int itemCount, float priceDollar, std::string productId)
      : itemId(itemId),
        name(std::move(name)),
        itemCount(itemCount),
        priceDollar(priceDollar),
        product_id(std::move(productId)) {}

  /// The reward box item for a bundle, the single reward's item for a coin pack, 0 for a reward-box slot.
  int itemId = 0;
  /// Term of the product's name.
  std::string name;
  /// The reward group for a bundle, the single reward's count for a coin pack, 0 for a reward-box slot.
  int itemCount = 0;
  float priceDollar = 0;
  std::string product_id;
};
