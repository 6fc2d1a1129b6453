#pragma once

#include <vector>

#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/shop/PinataData.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Widget.h"

/// The thanks after a purchase, with what it brought. The buyer has granted it already; closing hands the rewards to
/// the lobby to fly into its counters, and inside a level nothing flies.
class PopupShopPurchaseOK : public Popup {
public:
  /// Reward lines the popup can show; a bundle has fewer.
  static constexpr int kRewardLines = 8;

  PopupShopPurchaseOK();

  Kit::Widget Compose();
  void Init(std::vector<SpecReward> boxData, bool isCoin, bool isGacha, std::vector<PinataData> pinataData,
            bool isLobbyTab, bool isSeasonPass);
  void OnPopupOpen() override;
  void OnPopupClose() override;
  void OnClickOk() { OnPopupClose(); }
  /// Bought on the lobby's shop page: the lobby goes home and flies the rewards in.
  void MoveLobby();
  /// Bought elsewhere: the lobby flies the rewards in where it stands; `then` runs once they have landed.
  void SetData(Action then);

  bool isCoin = false;
  std::vector<SpecReward> boxData;
  bool isGacha = false;
  std::vector<PinataData> pinataData;
  bool isLobbyTab = false;
  bool isSeasonPass = false;

  std::vector<Ref<Node>> rewardLines;
  std::vector<Ref<Image>> rewardIcons;
  std::vector<Ref<Label>> rewardCounts;
  /// The mark of a pre-booster that is unlimited for a time, on its icon.
  std::vector<Ref<Node>> rewardInfinite;
};

/// The word that a purchase did not go through, whatever the store's reason; closing it changes nothing.
class PopupShopPurchaseFail : public Popup {
public:
  PopupShopPurchaseFail();

  Kit::Widget Compose();
  void OnPopupOpen() override;
};

/// The thanks for a VIP pass bought inside a level: over the continue popup, the level carries on with the pass.
class PopupShopPurchaseOK_VIPPass : public Popup {
public:
  PopupShopPurchaseOK_VIPPass();

  Kit::Widget Compose();
  void OnPopupOpen() override;
  void OnPopupClose() override;
};
