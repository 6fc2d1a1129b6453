#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Ferrow/data/spec/InAppID.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/data/spec/SpecShopRows.h"
#include "Ferrow/shop/PinataData.h"
#include "Ferrow/shop/ShopPackageData.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

class ShopRewardItem;

/// One product of the shop: a coin pack, a bundle or the VIP pass. The shop gives the slot its row and decides whether
/// it shows; the slot shows the product (contents, price, tag, purchases left, the sale window's countdown) and sells
/// it. It hides itself once a purchase uses up the row's limit. The VIP pass slot, while the pass is not held, leaves
/// the purchase to the pass's own popup.
class ItemShopSlot : public Component {
public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  /// The three faces a slot is built with.
  enum class Look { Coin, Bundle, Pass };
  /// Reward lines of a bundle slot, and how many of them each of its rows holds.
  static constexpr int kRewardLines = 6;
  static constexpr int kLinesPerGroup = 3;

  /// A slot for a shop row, built with its face.
  static Kit::WidgetOf<ItemShopSlot> Make(int idx, Look look, bool isLobbyTab);

  Kit::Widget Compose();

  void SetData(ShopPackageData package, int idx, const SpecShop& row, const std::vector<PinataData>& pinataData);
  void SetTag();
  void SetPriceText();
  void SetEvent();
  void SetCoinRewardData(ItemType type, int count);
  void OnClickItem();
  void OnCliCkInfo();
  void OnPurchaseSuccess(InAppID inAppID, Pairs params);
  void VipPassBuy();
  bool IsCoin() const { return isCoin; }

  /// Draws the boxes of a reward-box slot; the purchase then grants what was drawn.
  void Gacha();
  /// Starts a limited row's count again in a new sale window or a new week.
  void SetWeekGachaSlot();
  void ResetData(int count);

  // Set when built.
  int idx = 0;
  Look look = Look::Bundle;
  BoxType type = BoxType::Common;
  bool isGacha = false;
  bool isLobbyTab = false;
  bool isVipPass = false;
  std::vector<int> boosterCountsPerGroup{kLinesPerGroup, kLinesPerGroup};

  // Scene references, bound by the layout; any may be absent.
  Ref<Label> txtCoin;
  std::vector<Ref<Node>> boostersGroups;
  std::vector<Ref<ShopRewardItem>> rewardItems;
  Ref<Label> txtBundleName;
  /// The name on the VIP pass slot's spring look.
  Ref<Label> txtSpringBundleName;
  Ref<Label> txtPrice;
  Ref<Label> txtSpringPrice;
  Ref<Node> pnPinataInfo;
  Ref<Label> txtTimer;
  Ref<Label> txtLimitCnt;
  Ref<Node> pnTag;
  Ref<Label> txtTag;
  std::vector<Ref<Node>> objBg;
  /// The face that slides in when the shop shows.
  Ref<Node> face;
  /// The countdown's row, shown while a sale window runs.
  Ref<Node> timerRow;
  /// The button beside each price label.
  Ref<Button> btnBuy;
  Ref<Button> btnSpringBuy;

  // State.
  std::optional<SpecShop> specShopData;
  int listIndex = 0;
  ShopPackageData shopPackageData;
  std::vector<SpecReward> boxData;
  bool isCoin = false;
  int currentLimitCnt = 0;
  int maxCnt = 0;
  std::vector<PinataData> realPinataData;
  std::string imageNameHash;

private:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  /// The analytics hash of the pictures under the slot.
  void ComputeImageNameHash();
  /// What a purchase of this slot grants.
  std::vector<SpecReward> RewardsToGrant() const;
  void OnBought();
};
