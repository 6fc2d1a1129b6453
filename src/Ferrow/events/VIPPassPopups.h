#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/data/spec/SpecShopRows.h"
#include "Ferrow/events/StepByStepPopup.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

struct IAPProduct;

namespace Platform {
class Button;
class Image;
class Label;
}  // namespace Platform

/// The VIP pass's purchase: what the pass gives, the time left in the season and the price, and the buy button that
/// goes through the store. A paid pass takes the season's VIP track, fills the lives to the larger maximum, and in the
/// lobby ends in the thanks and the pass popup whose locks open; inside a level it ends in its own thanks.
class PopupVIPPassActivate : public Popup {
public:
  using BonusPairs = std::vector<std::pair<ItemType, int>>;

  PopupVIPPassActivate();

  /// Opens the purchase in its season's skin and fills it.
  static PopupVIPPassActivate* Open(Node* objActive, bool isFreeMoveInfo, BonusPairs bonus, Popup* prePopup);

  Kit::Widget Compose();
  void Init(Node* objActiveValue, bool isFreeMoveInfo, BonusPairs bonus, Popup* prePopupValue);
  void OnPopupOpen() override;
  void OnClickSeasonPass();
  /// Takes the pass, in the order that a restart after any step keeps: the track first, then the lives and bonuses.
  void SuccessBuyItem();
  /// Where the purchase was started from, for the analytics.
  std::string CheckPopup() const;
  void SetPriceText();
  /// The catalogue product of the pass: the one whose store key is the shop row's product.
  static const IAPProduct* GetInAppID();

  Ref<Node> objActive;
  Ref<Label> txtTimer;
  Ref<Node> objFreeMoveInfoInGames;
  Ref<Node> objInfiniteLife;
  Ref<Popup> prePopup;
  Ref<Label> txtPrice;
  Ref<Button> btnBuy;
  std::optional<SpecShop> shopPackageData;
  BonusPairs additionalRewardInfos;

protected:
  void Update() override;
};

/// What the pass brought, after the thanks in the lobby: closing it flies the rewards home, and the last landing
/// opens the pass popup with its VIP locks opening.
class PopupVIPPassActRewards : public Popup {
public:
  PopupVIPPassActRewards();

  Kit::Widget Compose();
  void OnPopupOpen() override;
  void OnPopupClose() override;
  void UnlockSeapassLock();
  /// What the purchase grants: the lives that fill to the pass's maximum.
  static std::vector<SpecReward> Granted();
  /// Opens the pass popup in list mode with the VIP unlock, whether or not this popup is still there; `then` runs
  /// when that popup closes.
  static void UnlockSeapassLockStatic(Action then = {});

  /// The rest of a popup chain whose pass popup the purchase removed: it runs when the pass popup that this popup
  /// opens at the end closes.
  static inline Action afterUnlock;

  /// The rewards that the purchase granted, as shown.
  std::vector<SpecReward> listItem;
  static constexpr int kRewardLines = 4;
  std::vector<Ref<Node>> rewardLines;
  std::vector<Ref<Image>> rewardIcons;
  std::vector<Ref<Label>> rewardCounts;

private:
  void ShowRewards();
};

/// How the pass works, in five pictures that come in one after another; a tap shows them all, and it closes only once
/// they are all there.
class PopupVIPPassInfo : public StepByStepPopup {
public:
  static constexpr int kSteps = 5;

  PopupVIPPassInfo();

  Kit::Widget Compose();
  void Init();

protected:
  std::span<const Beat> Beats() const override;
};

/// The season's introduction, with its time left.
class PopupVIPPassStart : public Popup {
public:
  PopupVIPPassStart();

  Kit::Widget Compose();
  void OnPopupOpen() override;

  Ref<Label> textRemainTime;

protected:
  void Update() override;
};

/// The season's end; its close leads to the ended season's payout.
class PopupVIPPassEnd : public Popup {
public:
  PopupVIPPassEnd();

  Kit::Widget Compose();
  void OnPopupOpen() override;
};
