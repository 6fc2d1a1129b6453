#pragma once

#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/InAppID.h"
#include "Ferrow/data/spec/SpecShopRows.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

class ShopRewardItem;
class StorePriceText;

/// One offer strip under a level popup: a product that the player buys on the strip (coin packs and the general
/// bundles) or whose popup the strip opens (the timed offers and the VIP pass). `Refresh` fills the strip and says
/// whether it may show.
class BottomPack : public Component {
public:
  using Rewards = std::vector<std::pair<ItemType, int>>;
  static constexpr int kRewardLines = 6;

  Kit::Widget Compose();

  /// This strip when it may show now, else null.
  virtual BottomPack* Refresh(const std::string& popupName, bool isGivingAdditionalMove);
  void AddMoreRewardInfos(Rewards infos) { additionalRewardInfos = std::move(infos); }
  void ResetMoreRewardInfos() { additionalRewardInfos.reset(); }
  virtual void OnClickBuyItem();

  InAppID InAppId = InAppID::None;
  bool IsImmediatelyPurchase = false;
  std::string imageNameHash;
  std::string popupName;
  bool isGivingAdditionalMove = false;
  std::optional<Rewards> additionalRewardInfos;
  std::optional<SpecShop> specShopData;

  Ref<Node> additionalMoveNode;
  Ref<Node> infiniteLifeNode;
  /// How long the extra unlimited lives last, beside the marker.
  Ref<Label> txtInfiniteLife;
  Ref<Image> art;
  /// The VIP pass strip's two looks over the art, normal and spring; hidden on every other strip.
  std::vector<Ref<Node>> objEventUI;
  Ref<Label> txtName;
  Ref<Label> txtCoin;
  Ref<Node> coinRow;
  std::vector<Ref<ShopRewardItem>> rewardItems;
  Ref<StorePriceText> storePrice;
  Ref<Label> txtTimer;
  Ref<Node> timerRow;

protected:
  void Update() override;
  /// Fills the face from the row of `InAppId`; false without one.
  bool FillFromRow();
  /// Opens the offer's popup and hands it the strip's free moves and extra rewards.
  void OpenOfferPopup(class PopupIAPBundle* popup, bool passesExtras);
  bool hasTimer = false;
};

class CoinBottomPack : public BottomPack {
public:
  void SetInAppId(InAppID id) { InAppId = id; }
  BottomPack* Refresh(const std::string& popupName, bool isGivingAdditionalMove) override;
};

class CommonBundleBottomPack : public BottomPack {
public:
  void SetInAppId(InAppID id) { InAppId = id; }
  BottomPack* Refresh(const std::string& popupName, bool isGivingAdditionalMove) override;
};

class WelcomeBundleBottomPack : public BottomPack {
public:
  BottomPack* Refresh(const std::string& popupName, bool isGivingAdditionalMove) override;
  void OnClickBuyItem() override;
};

class WeekendBundleBottomPack : public BottomPack {
public:
  WeekendBundleBottomPack() { hasTimer = true; }
  BottomPack* Refresh(const std::string& popupName, bool isGivingAdditionalMove) override;
  void OnClickBuyItem() override;
};

class EpisodeClearBundleBottomPack : public BottomPack {
public:
  EpisodeClearBundleBottomPack() { hasTimer = true; }
  BottomPack* Refresh(const std::string& popupName, bool isGivingAdditionalMove) override;
  void OnClickBuyItem() override;
};

class EasterBundleBottomPack : public BottomPack {
public:
  EasterBundleBottomPack() { hasTimer = true; }
  BottomPack* Refresh(const std::string& popupName, bool isGivingAdditionalMove) override;
  void OnClickBuyItem() override;
};

class HardLevelBundleBottomPack : public BottomPack {
public:
  BottomPack* Refresh(const std::string& popupName, bool isGivingAdditionalMove) override;
  void OnClickBuyItem() override;
};

class VIPPassBottomPack : public BottomPack {
public:
  BottomPack* Refresh(const std::string& popupName, bool isGivingAdditionalMove) override;
  void OnClickBuyItem() override;
};

/// The place under a level popup for one offer strip: the host gives an order of checks, and the first check that
/// finds a strip shows it.
class BottomPackContainer : public Component {
public:
  using Check = BottomPack* (BottomPackContainer::*)();

  Kit::Widget Compose();

  void Initialize(std::string popupName, bool isGiveAdditionalMove, std::vector<Check> checks);
  void AddMoreRewardInfo(const BottomPack::Rewards& infos);
  BottomPack* UpdateBottomPacks(bool withAnimation);

  BottomPack* CheckHardLevelBundle();
  BottomPack* CheckVipPass();
  BottomPack* CheckPurchaseUserDuplicatedHistory_ReadyPopup();
  BottomPack* CheckPurchaseUserLastHistory_ReadyPopup();
  BottomPack* CheckSpecialBundle_ReadyPopup();
  BottomPack* CheckPurchaseUserDuplicatedHistory_FailPopup();
  BottomPack* CheckPurchaseUserLastHistory_FailPopup();
  BottomPack* CheckSpecialBundle_FailPopup();
  BottomPack* CheckPurchaseUserDuplicatedHistory_ContinuePopup();
  BottomPack* CheckPurchaseUserLastHistory_ContinuePopup();
  BottomPack* CheckSpecialBundle_ContinuePopup();
  BottomPack* CheckPurchaseUserDuplicatedHistory_MoreLivesPopup();
  BottomPack* CheckPurchaseUserLastHistory_MoreLivesPopup();
  BottomPack* CheckSpecialBundle_MoreLivesPopup();
  BottomPack* CheckBottomPacks(const std::vector<std::pair<int, int>>& candidates, const std::vector<int>& shopIds);

  template <class T>
  T* GetBottomPack() const {
    for (const Ref<BottomPack>& pack : bottomPacks)
      if (T* found = dynamic_cast<T*>(pack.Get())) return found;
    return nullptr;
  }

  /// The strip of class T of this container, set to sell `product`; none when the container holds no such strip.
  template <class T>
  T* PackSelling(InAppID product) const {
    T* pack = GetBottomPack<T>();
    if (pack) pack->SetInAppId(product);
    return pack;
  }

  std::vector<Ref<BottomPack>> bottomPacks;
  float moveDuration = 0.4f;
  std::string popupName;
  bool isGiveAdditionalMove = false;
  std::vector<Check> refreshFunctions;

private:
  enum class Kind { Ready, Fail, Continue, MoreLives };
  const std::vector<std::pair<int, int>>& Candidates(Kind kind) const;
  BottomPack* Duplicated(Kind kind);
  BottomPack* Last(Kind kind);
  BottomPack* Special(Kind kind);
  BottomPack* Show(BottomPack* pack);
  void PlayAnimation(bool withAnimation);
};
