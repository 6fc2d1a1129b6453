#pragma once

#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/SpecShopRows.h"
#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
class LocalizedLabel;
class Toggle;
class TweenAnimation;
}  // namespace Platform

/// One pre-booster switch of the level start popup. It shows the pre-booster, how many the player owns, a running
/// unlimited-time countdown, a lock below the level that unlocks it, and a buy badge when none is owned. Turning it on
/// picks the pre-booster for the next level; the start panel reads the switches when the level starts and spends one
/// of each that is on.
///
/// At the unlock level the pre-booster is a gift: the switch shows it as free and cannot be turned off. While
/// unlimited time runs the switch stays on and counts the time down instead of showing a mark.
class ItemToggle : public Component {
public:
  Kit::Widget Compose();

  bool IsOn() const;
  /// Through the change handler, as a tap would.
  void SetIsOn(bool value);
  ItemType GetItemType() const { return itemType; }
  /// Kept for the pre-booster tutorial; the switch itself never calls it.
  void SetPreBoosterEndTutorial(Action callback) { preBoosterEndTutorial = std::move(callback); }
  /// The start popup places the info bubble; the switch shakes its lock to point at it.
  void CreateBubble(Node* bubble, Vec3 position);

  void OnValueChange(bool isOn);
  void OnClickLock();

  ItemType itemType = ItemType::PreBoosterHBomb;
  /// The coin-shop row that sells this pre-booster.
  ShopCoin shopCoin = ShopCoin::PreBooster_Rocket_3;

  Ref<Toggle> toggle;
  Ref<Image> imageItem;
  /// The icon's pulse while the pre-booster is picked.
  std::vector<Ref<TweenAnimation>> itemTweens;
  Ref<Node> shine;
  Ref<Node> imageBuy;
  Ref<Node> panelItemCount;
  Ref<Label> textItemCount;
  Ref<Node> iconCheck;
  Ref<Node> panelUnlimited;
  Ref<Label> textUnlimitedTime;
  /// Shown on the unlimited badge instead of the time at the unlock level.
  Ref<Node> textFree;
  Ref<Node> panelLock;
  Ref<LocalizedLabel> textLevelLimit;
  /// The lock's shake, as the info bubble opens.
  Ref<TweenAnimation> tweenAnim;

  DESCRIBE(ItemToggle, itemType, shopCoin)

private:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void RefreshCount();
  void RefreshTimer();
  void SetFreeTutorial();
  void RefreshCheck();
  void PlayItemTweens(bool isPlaying);
  bool IsUnlimitedRunning() const;

  Action preBoosterEndTutorial;
  bool isSubscribed = false;
};
