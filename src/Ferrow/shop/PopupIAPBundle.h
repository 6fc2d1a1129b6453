#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/InAppID.h"
#include "Ferrow/data/spec/SpecShopRows.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

class ShopRewardItem;
class StorePriceText;

/// The popup of a timed bundle offer: the bundle's contents, its price and, for the timed ones, a countdown, sold by
/// one buy button. The members differ in the product, a few texts and, for two of them, a second look for the
/// second product that their offer may sell. An offer strip may hand over extra rewards, which the popup shows and
/// grants with the bundle.
class PopupIAPBundle : public Popup {
public:
  /// One look of the popup: the face shown for one product.
  struct BundleUIGroup {
    Ref<Node> mainNode;
    Ref<StorePriceText> priceText;
    Ref<Label> txtCoin;
    std::vector<Ref<ShopRewardItem>> rewardItems;
    Ref<Node> objFreeMoveInfoInGames;
    Ref<Node> objInfiniteLife;
  };
  static constexpr int kRewardLines = 6;

  Kit::Widget Compose();

  void OnPopupOpen() override;
  void SendCustomPopupOpenEvent(bool isAuto);
  void ActivateFreeMoveNode();
  void SetAdditionalRewardInfos(std::vector<std::pair<ItemType, int>> infos);
  void OnClickBuyItem();

  std::vector<BundleUIGroup> uiGroups;
  Ref<Label> txtTimer;
  Ref<Label> txtBuyCount;
  std::optional<SpecShop> specShopData;
  std::optional<std::vector<std::pair<ItemType, int>>> additionalRewardInfos;

protected:
  PopupIAPBundle(E_Popup kind, const char* titleTerm, const char* art);
  void Update() override;

  /// The product on offer now.
  virtual InAppID Product() const = 0;
  /// The look of that product.
  virtual int GroupIndex() const { return 0; }
  /// The analytics name of the popup, before "_auto".
  virtual std::string OfferName() const;
  /// Closes the popup after a purchase.
  virtual void CloseAfterPurchase() { OnPopupClose(); }
  /// The analytics pairs also say where the buy button was.
  bool sendsLocation = true;
  bool hasTimer = false;
  bool hasBuyCount = false;
  int groupCount = 1;
  E_Popup kind;
  const char* titleTerm;
  const char* art;
  /// The picture of the second look.
  const char* secondArt = nullptr;
};

class PopupIAPWarmWelcomeBundle : public PopupIAPBundle {
public:
  PopupIAPWarmWelcomeBundle();

protected:
  InAppID Product() const override { return InAppID::WarmWelcomeBundle; }
};

class PopupIAPWonderfulWeekendBundle : public PopupIAPBundle {
public:
  PopupIAPWonderfulWeekendBundle();

protected:
  InAppID Product() const override { return InAppID::WeekendBundle; }
  void CloseAfterPurchase() override;
};

class PopupIAPEpisodeClearBundle : public PopupIAPBundle {
public:
  PopupIAPEpisodeClearBundle();

protected:
  InAppID Product() const override { return InAppID::EpisodeClearBundle; }
};

class PopupIAPEasterBundle : public PopupIAPBundle {
public:
  PopupIAPEasterBundle();

protected:
  InAppID Product() const override { return InAppID::HoppyEasterBundle; }
};

class PopupIAPHardLevelBundle : public PopupIAPBundle {
public:
  PopupIAPHardLevelBundle();

  InAppID inAppId = InAppID::HardLevelBundle;

protected:
  void OnPopupOpen() override;
  InAppID Product() const override { return inAppId; }
  int GroupIndex() const override { return inAppId == InAppID::HardLevelBundle_VIP ? 1 : 0; }
  std::string OfferName() const override;
};

class PopupIAPDontGiveUpNowBundle : public PopupIAPBundle {
public:
  PopupIAPDontGiveUpNowBundle();

  void OnPopupClose() override;

  /// Raised once when the popup closes, with whether it closes because of a purchase; then emptied.
  std::function<void(bool bought)> OnCustomPopupClose;

protected:
  void OnPopupOpen() override;
  InAppID Product() const override;
  int GroupIndex() const override;
  std::string OfferName() const override;
  void CloseAfterPurchase() override;

private:
  void RaiseClose(bool bought);
};
