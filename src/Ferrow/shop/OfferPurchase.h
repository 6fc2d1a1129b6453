#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/InAppID.h"
#include "Ferrow/data/spec/SpecShopRows.h"
#include "Ferrow/shop/IAPManager.h"
#include "Platform/Prelude.h"
#include "Platform/core/Event.h"

namespace Platform {
class Node;
}

/// What the buy buttons of the shop and the offers share: the check before a purchase, the purchase of a shop row's
/// reward group, the analytics hash of a buyer's pictures and the sale countdown.
namespace OfferPurchase {

using ExtraRewards = std::vector<std::pair<ItemType, int>>;

/// True with a verified network and a ready store; otherwise the no-network toast shows on `buyer` and nothing starts.
bool CanBuy(Node& buyer);

/// Buys `product` at the row's price behind the loading cover. Once paid, the row's reward group and the unlimited
/// lives among `extras` are granted, `granted` runs (the buyer closes what it closes) and the thanks opens with all
/// that was granted; what `granted` returns runs once the thanks has closed, so a popup chain that waited on the
/// buyer goes on after the thanks rather than under it. A failure opens the failure popup.
void BuyRewardGroup(InAppID product, const SpecShop& row, IAPManager::Pairs pairs, std::optional<ExtraRewards> extras,
                    std::function<Action()> granted);

/// The analytics hash of the pictures that show under `root`.
std::string ImageHash(Node& root);

/// The seconds left in the row's sale window, as a clock.
void ShowCountdown(Label& label, int shopId);

}  // namespace OfferPurchase
