#pragma once

#include <functional>
#include <string>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/SpecShopRows.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// Sells a pack of one booster or pre-booster for coins: the level's booster bar opens it for a booster the player
/// has run out of, and the start popup's switches for a pre-booster. Its caller fills it through `InitPopup` right
/// after opening it; being pooled, it keeps nothing from one use to the next that `InitPopup` does not set.
class PopupIngamePurchaseBooster : public Popup {
public:
  PopupIngamePurchaseBooster();

  Kit::Widget Compose();

  /// Opens the popup on the pack of that coin-shop row and fills it; false, with nothing opened, when the row or its
  /// rewards are missing.
  static bool OpenForShopRow(ShopCoin row, std::function<void()> onPurchaseSuccess);
  void InitPopup(ItemType itemType, int rewardCount, int coinAmount, std::function<void()> onPurchaseSuccess);
  /// The name that the title term is made of.
  static std::string_view GetBoosterName(ItemType type);
  /// The analytics name of the popup for that item; `fallback` for one that is neither booster nor pre-booster.
  static std::string AnalyticsName(ItemType type, std::string_view fallback);
  void OnClickPurchase();

  ItemType itemType = ItemType::None;
  int rewardCount = 0;
  int coinAmount = 0;
  std::function<void()> onPurchaseSuccess;

  Ref<Image> imageBooster;
  Ref<LocalizedLabel> textTitle;
  Ref<Label> textRewardCount;
  Ref<Label> textGoldPrice;
  Ref<LocalizedLabel> textBoosterDesc;
  Ref<Button> buttonPurchase;

  static constexpr const char* kPopupName = "PopupIngamePurchaseBooster";
};
