/*
 * Fills the shop's slots from the spec rows and decides which of them show, in which order and in
 * how many places. Init does the deciding: it binds the rows, orders the slots by the payer tier's
 * priorities, fills the carousel and then hides what does not qualify or no longer fits. It runs
 * again with the same rules when the popup opens, when the player asks for more and after a
 * purchase. Apart from it, SetTween slides the visible faces in, and waitLoadInAppStore refreshes
 * the price texts once a store that was not ready comes up. The lobby page reuses all this but
 * replaces the popup's start-up steps with its own.
 */
#include "Ferrow/shop/PopupShop.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/PurchaseUserTier.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/shop/BundleInfoManager.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/ItemShopSlot.h"
#include "Ferrow/shop/ShopScroll.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Time.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"

namespace {

/// The VIP pass's row, shown only from the season pass's level on and while the pass is not held.
constexpr int kVipPassShopId = 12;
/// Where a slot's face starts its slide in, and how it moves.
constexpr float kSlideFrom = 900;
constexpr float kSlideSeconds = 0.7f;
// Each visible slot starts this long after the one before: the fifth starts at about 0.2 s and,
// with a slide of 0.7 s, rests at about 0.9 s.
constexpr float kSlideStagger = 0.05f;
/// The column's inset above the first slot and its spacing between slots, as its layout sets them.
constexpr float kGridInset = 8;
constexpr float kGridSpacing = 12;

PurchaseUserTier Tier() { return static_cast<PurchaseUserTier>(PlayerDataManager::state->user_pu_tier); }

// Group A differs in two places that use this test: the folded view has one coin place instead of
// two, and the CoinPackage0 row is hidden.
bool IsGroupAOfShopTest() { return ABTest::ShopTest::IsABTestRunning() && ABTest::userType() == ABTest::Type::A; }

bool MayShowVipPass() {
  // While a season's end waits for its payout the pass on sale would belong to the season that is closing.
  return PlayerDataManager::Level() >= OptionDataManager::SeasonPassStartLevel() &&
         !PlayerDataManager::IsSeasonPass() && !PlayerDataManager::state->isResetSeasonPass;
}

/// The view data of a shop row, as the slots and the banners take it.
ShopPackageData PackageOf(const SpecShop& row, bool isGacha) {
  const std::vector<SpecReward> rewards = SpecDataManager::Instance().GetRewardDataList(row.reward_group_id);
  int itemId = 0;
  int itemCount = 0;
  // A gacha row keeps item id and count at 0, so its package names no single item.
  if (isGacha) {
  } else if (rewards.size() == 1) {
    itemId = rewards.front().item_id;
    itemCount = rewards.front().reward_count;
  } else {
    // With several rewards, or none, the package stands for a box, and its count field carries the
    // reward group id instead of an amount. Code that reads the count must look at the item id
    // first.
    itemId = static_cast<int>(ItemType::RewardBox);
    itemCount = row.reward_group_id;
  }
  return ShopPackageData(row.item_name.value_or(""), itemId, itemCount, row.price, row.item_bundle.value_or(""));
}

/// The first face of a slot, which slides in.
Node* FaceOf(ItemShopSlot& slot) { return slot.face.Get(); }

}  // namespace

ShopPackageData ShopPackageOf(const SpecShop& row) { return PackageOf(row, false); }

PopupShop::PopupShop() {
  popupName = "PopupShop";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

PopupShop* PopupShop::Open(int needCoinCount) {
  auto* shop = PopupManager::Instance().Open<PopupShop>(E_Popup::PopupShop);
  // Init must follow the opening, because it is what binds the rows and picks the slots to show.
  // The pointer can be null, and is then returned as it is.
  if (shop) shop->Init(true, needCoinCount);
  return shop;
}

int PopupShop::MAX_COIN_SHOWN_COUNT() const { return IsGroupAOfShopTest() ? 1 : 2; }

// The button's own active flag is the only record of the fold, so Init must set it on each
// rebuild. Without a button the shop counts as unfolded.
bool PopupShop::IsFolded() const { return btnMore && btnMore->IsActiveSelf(); }

void PopupShop::Awake() {
  Popup::Awake();
  IAPManager::OnPurchaseSuccess().Subscribe(this, &PopupShop::IAPManagerOnPurchaseSuccess);
}

void PopupShop::OnDestroy() {
  IAPManager::OnPurchaseSuccess().Unsubscribe(this, &PopupShop::IAPManagerOnPurchaseSuccess);
}

void PopupShop::OnEnable() {
  PlayerDataManager::state->isClickMore = false;
  const bool inLobby = SceneControlManager::IsCurrent(E_SCENE::Lobby);
  // Paired with the call in OnPopupClose that passes true; both are made in the lobby only, where
  // the popup's own coin row stays hidden.
  if (inLobby)
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->GetCurrenctPos(ItemType::Coin, false);
  if (coinRow) coinRow->SetActive(!inLobby);
  tween.Stop();
  tween = StartRoutine(SetTween());
}

void PopupShop::OnPopupOpen() {
  SetCoin();
  AppEventManager::OnPopupOpenCheck();
}

void PopupShop::Start() {
  // Only the popup scales its column to fit; the lobby page starts through StartCommon alone and
  // keeps its scale.
  if (isPopupShop) SetGridSize();
  StartCommon();
}

void PopupShop::StartCommon() {
  // The list is shown before the store answers; only the price texts have to wait for it.
  if (objLoading) objLoading->SetActive(false);
  if (objScrollView) objScrollView->SetActive(true);
  [[maybe_unused]] const Task<> wait = waitLoadInAppStore();
}

void PopupShop::OnPopupClose() {
  PlayerDataManager::state->isClickMore = false;
  if (SceneControlManager::IsCurrent(E_SCENE::Lobby))
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->GetCurrenctPos(ItemType::Coin, true);
  Popup::OnPopupClose();
}

void PopupShop::SetData() {
  const SpecDataManager& spec = SpecDataManager::Instance();
  for (const Ref<ItemShopSlot>& slot : itemList) {
    if (!slot) continue;
    const std::optional<SpecShop> row = spec.GetShopData(slot->idx);
    if (!row) continue;
    slot->SetData(PackageOf(*row, slot->isGacha), slot->idx, *row, {});
  }
}

void PopupShop::Init(bool isFold, int needCoinCount) {
  SetData();
  const int coinLimit = isFold ? MAX_COIN_SHOWN_COUNT() : INT_MAX;
  const int bundleLimit = isFold ? MAX_BUNDLE_SHOWN_COUNT : INT_MAX;
  // The sign is dropped, so a shortfall passed as -300 is kept as 300.
  this->needCoinCount = std::abs(needCoinCount);
  if (btnMore) btnMore->SetActive(isFold);
  for (const Ref<ItemShopSlot>& slot : itemList)
    if (slot) slot->GetNode().SetActive(false);

  SpecDataManager& spec = SpecDataManager::Instance();
  // The fold also selects the priority list, so the two views can differ in order and not just in
  // length.
  const std::vector<int> order = spec.GetShopPriorities(isFold, Tier());
  int listIndex = 0;
  for (const int id : order) {
    const auto found =
        std::ranges::find_if(itemList, [id](const Ref<ItemShopSlot>& slot) { return slot && slot->idx == id; });
    // An id without a slot is skipped before listIndex advances, so the shown slots stay numbered
    // 0, 1, 2 without gaps.
    if (found == itemList.end()) continue;
    ItemShopSlot& slot = **found;
    // Moving each slot to the end in turn leaves the siblings in priority order.
    slot.GetNode().SetAsLastSibling();
    slot.GetNode().SetActive(true);
    slot.listIndex = listIndex++;
  }
  // The pass below hands out places in list order, so the list has to match the priorities first;
  // SetTween staggers by the same order. Empty references sort last.
  std::ranges::stable_sort(itemList, {},
                           [](const Ref<ItemShopSlot>& slot) { return slot ? slot->listIndex : INT_MAX; });
  if (btnMore) btnMore->SetAsLastSibling();

  int bundles = 0;
  if (scroll) {
    std::vector<int> ids;
    if (isFold) {
      for (const int id : spec.GetRollingPromotionList(Tier())) {
        if (id == kVipPassShopId) {
          // The pass is decided by its own conditions, before the bundle rules are looked up.
          if (MayShowVipPass()) ids.push_back(id);
          continue;
        }
        const std::optional<SpecShop> row = spec.GetShopData(id);
        const BundleInfoBase* rule = row ? BundleInfoManager::Instance().GetBundleInfo(row->InAppID()) : nullptr;
        // A promoted offer needs a rule that agrees to show it; a row without a rule stays out of
        // the carousel, whereas in the list below it may show.
        if (rule && rule->NeedToShowShop()) ids.push_back(id);
      }
    }
    scroll->GetNode().SetActive(!ids.empty());
    if (!ids.empty()) {
      scroll->SetShop(ids, *this);
      // The carousel takes one bundle place however many offers it turns through.
      bundles = 1;
    }
  }

  const std::optional<SpecShop> breakthrough = spec.GetShopData(InAppID::CoinPackage0);
  int coins = 0;
  for (const Ref<ItemShopSlot>& ref : itemList) {
    if (!ref || !ref->GetNode().IsActiveSelf()) continue;
    ItemShopSlot& slot = *ref;
    Node& node = slot.GetNode();
    // Example for a folded shop with two coin places and a carousel: bundles starts at 1, so of
    // rows with 3, 1, 2, 1 and 1 rewards the first takes the last bundle place, the second and
    // fourth take the coin places, the third finds no bundle place, and the fifth is hidden here.
    if (coins >= coinLimit && bundles >= bundleLimit) {
      node.SetActive(false);
      continue;
    }
    const std::optional<SpecShop> row = spec.GetShopData(slot.idx);
    if (!row || row->is_open != 1) {
      node.SetActive(false);
      continue;
    }
    if (row->id == kVipPassShopId) {
      node.SetActive(MayShowVipPass());
      if (MayShowVipPass()) ++bundles;
      continue;
    }
    if (breakthrough && row->id == breakthrough->id && IsGroupAOfShopTest()) {
      node.SetActive(false);
      continue;
    }
    const std::optional<LocalPurchaseData> bought = LocalUserDataManager::GetShopPurchaseData(row->id);
    // A limit of 0 or less means no limit, and a row with no purchase record counts as bought 0
    // times.
    if (row->max_purchase_count > 0 && (bought ? bought->purchaseCount : 0) >= row->max_purchase_count) {
      node.SetActive(false);
      continue;
    }
    const BundleInfoBase* rule = BundleInfoManager::Instance().GetBundleInfo(row->InAppID());
    if (rule && !rule->NeedToShowShop()) {
      node.SetActive(false);
      continue;
    }
    const std::size_t rewards = spec.GetRewardDataList(row->reward_group_id).size();
    // The number of rewards tells a bundle (two or more) from a coin pack (exactly one). A row
    // without rewards is neither and is hidden even when unfolded.
    if (bundles < bundleLimit && rewards >= 2) {
      ++bundles;
    } else if (coins < coinLimit && rewards == 1) {
      ++coins;
    } else {
      node.SetActive(false);
    }
  }
  SetCoin();
}

void PopupShop::SetCoin() {
  if (txtCoin && PlayerDataManager::state->userData)
    Modules::GameUtils::GetThousandCommaText(*txtCoin, PlayerDataManager::Coin());
}

void PopupShop::OnClickMore() {
  Init(false, needCoinCount);
  // Slots that the folded view hid still have their faces parked at kSlideFrom, so the slide has
  // to run again to bring the newly shown ones in.
  tween.Stop();
  tween = StartRoutine(SetTween());
  PlayerDataManager::state->isClickMore = true;
}

void PopupShop::SetGridSize() {
  if (!objScrollView || !grid || !btnMore) return;
  const RectTransform* view = objScrollView->Get<RectTransform>();
  const RectTransform* more = btnMore->Get<RectTransform>();
  const RectTransform* column = grid->Get<RectTransform>();
  if (!view || !more || !column) return;
  float bundle = 0;
  float coin = 0;
  for (const Ref<ItemShopSlot>& slot : itemList) {
    if (!slot) continue;
    const float height = slot->GetNode().Get<RectTransform>()->Height();
    // The first bundle slot and the first coin slot with a height stand for all of their kind.
    if (!slot->IsCoin() && slot->look != ItemShopSlot::Look::Coin && bundle == 0) bundle = height;
    if ((slot->IsCoin() || slot->look == ItemShopSlot::Look::Coin) && coin == 0) coin = height;
  }
  const int n = MAX_COIN_SHOWN_COUNT();
  // The height of a full folded view, with three quarters of the more button. For n = 2, a button
  // of 100, bundles of 300 and coin packs of 200 it is 75 + 600 + 8 + 400 + 48 = 1131; a view of
  // 900 then scales the column to about 0.8. A taller view leaves it alone.
  const float needed = 0.75f * more->Height() + 2 * bundle + kGridInset + n * coin + (n + 2) * kGridSpacing;
  if (view->Height() < needed && needed > 0) {
    const float scale = view->Height() / needed;
    // Scaled about its top, so that the first slot stays at the top of the list.
    grid->Get<RectTransform>()->SetPivot({0.5f, 1});
    grid->SetLocalScale({scale, scale, 1});
  }
}

Task<> PopupShop::waitLoadInAppStore() {
  co_await Until([] {
    const IRVManager* net = IRVManager::Find();
    return net && net->CurrentNetStatus() == NetStatus::NetVerified;
  });
  IAPManager& iap = IAPManager::Instance();
  // A store that is ready by now needs no refresh of the price texts here.
  if (iap.IsStoreInitialized) co_return;
  if (iap.Initializing) co_await Until([] { return !IAPManager::Instance().Initializing; });
  // Checked after the wait above, so a start that was still running and then failed is also
  // retried, once.
  if (iap.IsStoreInitFailed) {
    iap.Initialize();
    co_await Until([] { return IAPManager::Instance().IsStoreInitialized; });
  }
  for (const Ref<ItemShopSlot>& slot : itemList)
    if (slot) slot->SetPriceText();
}

Routine PopupShop::SetTween() {
  for (const Ref<ItemShopSlot>& slot : itemList)
    if (slot)
      if (Node* face = FaceOf(*slot))
        if (RectTransform* rect = face->Get<RectTransform>())
          rect->SetAnchoredPosition({kSlideFrom, rect->AnchoredPosition().y});
  co_await EndOfFrame();
  // Taken after the wait and as a copy: Init may sort itemList between two steps of this loop,
  // which would otherwise skip or repeat slots.
  const std::vector<Ref<ItemShopSlot>> slots = itemList;
  for (const Ref<ItemShopSlot>& slot : slots) {
    if (!slot || !slot->GetNode().IsActiveSelf()) continue;
    if (Node* face = FaceOf(*slot)) Tweens::MoveAnchoredX(*face, 0, kSlideSeconds).Ease(Ease::OutBack);
    co_await Seconds(kSlideStagger);
  }
}

void PopupShop::IAPManagerOnPurchaseSuccess(InAppID, std::vector<std::pair<std::string, std::string>>) {
  // Keeps the current view folded or unfolded, and drops the coin shortfall, which belonged to the
  // moment of opening. The rebuild hides rows that have just reached their purchase limit.
  Init(IsFolded(), 0);
}

MNShop::MNShop() {
  popupName = "MNShop";
  isPopupShop = false;
}

void MNShop::Start() {
  isPopupShop = false;
  StartCommon();
  // The page's Awake is empty, so the subscription is made here; the inherited OnDestroy removes
  // it.
  IAPManager::OnPurchaseSuccess().Subscribe(this, &PopupShop::IAPManagerOnPurchaseSuccess);
  Init(false, 0);
}
