// The look-ups of the shop: its rows, and their order and offers for each buyer tier.

#include <algorithm>

#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/spec/SpecTableSearch.h"
#include "Ferrow/shop/IAPManager.h"

using namespace SpecTableSearch;

namespace {

// Shop id given as the popular badge target when the tier has no slot or no row of it is marked
// popular.
constexpr int kDefaultPopularBadgeTarget = 1;
/// A fold priority above this lists a row in the folded shop; from 1 up to it, in the rolling banner.
constexpr int kLastRollingFoldPriority = 9;

/// The slot of a tier in the caches; nothing for a tier that design rows do not address.
std::optional<size_t> TierSlot(PurchaseUserTier puTier) {
  // Checked as a number before it becomes an index: a negative tier turned straight into `size_t`
  // would become a huge slot. Callers must handle the empty result before they touch a cache.
  const int tier = static_cast<int>(puTier);
  if (tier < 0 || tier >= static_cast<int>(kPurchaseUserTierCount)) return std::nullopt;
  return static_cast<size_t>(tier);
}

/// The tier's promotion rows that `take` accepts, ordered by `order`, equal values keeping table order.
template <class Take, class Order>
std::vector<SpecShopPromotion> Promotions(const ResGetSpecAllData::Table<SpecShopPromotion>& table,
                                          PurchaseUserTier puTier, Take take, Order order) {
  // `take` sees only rows of the asked tier, so callers test their own column and nothing else.
  // Rows come back as copies, which the sort can reorder without disturbing the table.
  std::vector<SpecShopPromotion> rows =
      All(table, [&](const SpecShopPromotion& row) { return row.pu_tier == static_cast<int>(puTier) && take(row); });
  // A stable sort is needed for the tie rule: with orders 2, 1, 2 for shops 5, 6, 7 the result is
  // 6, 5, 7, and 5 stays ahead of 7.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const SpecShopPromotion& a, const SpecShopPromotion& b) { return order(a) < order(b); });
  return rows;
}

/// The shop ids of a tier, worked out on the first call and kept.
template <class Take, class Order>
const std::vector<int>& CachedShopIds(std::array<std::optional<std::vector<int>>, kPurchaseUserTierCount>& cache,
                                      const ResGetSpecAllData::Table<SpecShopPromotion>& table, PurchaseUserTier puTier,
                                      Take take, Order order) {
  // Static, because the function returns a reference that must outlive the call even when there is
  // no slot to refer to.
  static const std::vector<int> none;
  const std::optional<size_t> slot = TierSlot(puTier);
  if (!slot) return none;
  // An empty optional means "not worked out yet", while an empty list is a finished result and is
  // not computed again. The cache is keyed by tier alone, so each pair of `take` and `order` needs
  // a cache of its own.
  if (!cache[*slot]) {
    std::vector<int>& ids = cache[*slot].emplace();
    for (const SpecShopPromotion& row : Promotions(table, puTier, take, order)) ids.push_back(row.shop_id);
  }
  return *cache[*slot];
}

/// The offers under one popup: the rows whose candidate order is above 0, by that order.
const SpecDataManager::CandidateList& CachedCandidates(
    std::array<std::optional<SpecDataManager::CandidateList>, kPurchaseUserTierCount>& cache,
    const ResGetSpecAllData::Table<SpecShopPromotion>& table, PurchaseUserTier puTier,
    int SpecShopPromotion::* candidate) {
  // One function serves all four popups: `candidate` points to the column that both selects and
  // orders the rows. For orders 2, 0, 1 on shops 7, 8, 9 the list is (9, 1), (7, 2).
  static const SpecDataManager::CandidateList none;
  const std::optional<size_t> slot = TierSlot(puTier);
  if (!slot) return none;
  if (!cache[*slot]) {
    SpecDataManager::CandidateList& list = cache[*slot].emplace();
    // The same reader filters, sorts and fills the second half of each pair, so the stored order
    // cannot differ from the one sorted by.
    const auto order = [&](const SpecShopPromotion& row) { return row.*candidate; };
    for (const SpecShopPromotion& row :
         Promotions(table, puTier, [&](const SpecShopPromotion& row) { return order(row) > 0; }, order))
      list.emplace_back(row.shop_id, order(row));
  }
  return *cache[*slot];
}

}  // namespace

std::optional<SpecShopCoin> SpecDataManager::GetCoinShopData(ShopCoin idx) const {
  return First(specData.shop_coin, [&](const SpecShopCoin& row) { return row.id == idx; });
}

std::optional<SpecShop> SpecDataManager::GetShopData(int idx) const {
  return First(specData.shop, [&](const SpecShop& row) { return row.id == idx; });
}

// Goes from the product id to its server key, then to the row whose `item_bundle` equals that key.
// An id without a product ends the search before the table is read.
std::optional<SpecShop> SpecDataManager::GetShopData(InAppID id) const {
  const IAPProduct* product = IAPManager::FindProduct(id);
  if (!product) return std::nullopt;
  return First(specData.shop, [&](const SpecShop& row) { return row.item_bundle == product->serverProductKey; });
}

// A shop row may have several periods, so every match is returned rather than the first.
std::vector<SpecShopPeriod> SpecDataManager::GetShopPeriod(int shopIdx) const {
  return All(specData.shop_period, [&](const SpecShopPeriod& row) { return row.shop_id == shopIdx; });
}

// Folded and full shop read different columns and keep separate caches. Fold priorities 12, 3, 10,
// 0 leave 10 and 12 in the folded list; the full list takes any `priority` above 0.
const std::vector<int>& SpecDataManager::GetShopPriorities(bool isFold, PurchaseUserTier puTier) {
  if (isFold)
    return CachedShopIds(
        cachedFoldPriorities, specData.shop_promotion, puTier,
        [](const SpecShopPromotion& row) { return row.fold_priority > kLastRollingFoldPriority; },
        [](const SpecShopPromotion& row) { return row.fold_priority; });
  return CachedShopIds(
      cachedPriorities, specData.shop_promotion, puTier, [](const SpecShopPromotion& row) { return row.priority > 0; },
      [](const SpecShopPromotion& row) { return row.priority; });
}

const std::vector<int>& SpecDataManager::GetRollingPromotionList(PurchaseUserTier puTier) {
  return CachedShopIds(
      cachedRollingPromotionList, specData.shop_promotion, puTier,
      [](const SpecShopPromotion& row) {
        // Both bounds matter: 0 keeps a row out of the banner, and from 10 on it belongs to the
        // folded shop, so no row is in both lists.
        return row.fold_priority >= 1 && row.fold_priority <= kLastRollingFoldPriority;
      },
      [](const SpecShopPromotion& row) { return row.fold_priority; });
}

int SpecDataManager::GetPopularBadgeTarget(PurchaseUserTier puTier) {
  const std::optional<size_t> slot = TierSlot(puTier);
  if (!slot) return kDefaultPopularBadgeTarget;
  // Here 0 stands for "not found yet", unlike the list caches, which use an empty optional.
  if (cachedPopularBadgeTargets[*slot] != 0) return cachedPopularBadgeTargets[*slot];
  const std::optional<SpecShopPromotion> popular = First(specData.shop_promotion, [&](const SpecShopPromotion& row) {
    return row.pu_tier == static_cast<int>(puTier) && row.is_popular == 1;
  });
  // A tier without one is looked up again next time.
  if (!popular) return kDefaultPopularBadgeTarget;
  cachedPopularBadgeTargets[*slot] = popular->shop_id;
  return popular->shop_id;
}

// Each popup getter pairs one cache with one column. The pairing must stay one to one, since a
// shared cache would hand a popup the list of whichever was asked first.
const SpecDataManager::CandidateList& SpecDataManager::GetReadyPopupCandidateBundleList(PurchaseUserTier puTier) {
  return CachedCandidates(cachedReadyPopupCandidateBundleList, specData.shop_promotion, puTier,
                          &SpecShopPromotion::ready_candidate);
}

const SpecDataManager::CandidateList& SpecDataManager::GetContinuePopupCandidateBundleList(PurchaseUserTier puTier) {
  return CachedCandidates(cachedContinuePopupCandidateBundleList, specData.shop_promotion, puTier,
                          &SpecShopPromotion::continue_candidate);
}

const SpecDataManager::CandidateList& SpecDataManager::GetFailPopupCandidateBundleList(PurchaseUserTier puTier) {
  return CachedCandidates(cachedFailPopupCandidateBundleList, specData.shop_promotion, puTier,
                          &SpecShopPromotion::fail_candidate);
}

const SpecDataManager::CandidateList& SpecDataManager::GetMoreLivesPopupCandidateBundleList(PurchaseUserTier puTier) {
  return CachedCandidates(cachedMoreLivesPopupCandidateBundleList, specData.shop_promotion, puTier,
                          &SpecShopPromotion::morelives_candidate);
}
