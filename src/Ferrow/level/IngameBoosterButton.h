#pragma once

#include "Ferrow/data/spec/SpecShopRows.h"
#include "Pebblegrid_InGame/specials/BoosterType.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

class BoosterControllerUI;
namespace Platform {
class TweenAnimation;
}  // namespace Platform

/// One booster on the bar under the board. It shows the player's stock, a free badge while using it costs nothing,
/// and a lock below the level that unlocks it; a press aims the booster, or offers a pack for coins when there is
/// none left.
class IngameBoosterButton : public Component {
public:
  Kit::Widget Compose();
  /// The whole bar for the Game scene: the booster panel over a row of the four buttons.
  static Kit::Widget ComposeBar();

  void SyncItem();
  /// The running tutorial presents this booster: using it is free while the tutorial lasts.
  void InitForTutorial();
  void OnClickUseBooster();
  void PlayTween();
  std::string boosterCount() const;
  const Sprite* boosterSprite() const;

  Pebblegrid::BoosterType itemType = Pebblegrid::BoosterType::Hammer;
  ShopCoin shopCoin = ShopCoin::InGameBooster_Hammer;
  Ref<Image> panelBoosterState;
  Ref<Image> imageItemIcon;
  Ref<Label> textItemCount;
  Ref<Node> objFreeCount;
  Ref<Node> panelLevelLock;
  Ref<Image> imageItemIconLock;
  Ref<BoosterControllerUI> boosterUI;
  Sprite enableSprite;
  Sprite disableSprite;
  Ref<LocalizedLabel> unlockLevelParam;
  Ref<TweenAnimation> tweenAnim;
  bool isTutorial = false;

  DESCRIBE(IngameBoosterButton, itemType, shopCoin)

private:
  void Start() override;
  void OnDestroy() override;

  bool isSubscribed = false;
};
