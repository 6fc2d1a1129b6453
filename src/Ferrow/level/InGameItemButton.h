#pragma once

#include "Ferrow/data/ItemType.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

class BoosterEnabler;
class IngameBoosterButton;

/// The count-only form of a booster's button: its picture with the player's stock in a corner, or a lock in its place
/// below the level that unlocks it. The item panel lifts one over each booster of the bar, where a tap aims it.
class InGameItemButton : public Component {
public:
  Kit::Widget Compose();

  /// Reads the stock again and shows the button unlocked.
  virtual void UpdateState();
  /// Locked, only the lock shows; unlocked, the booster and its count.
  void Lock(bool isActive);
  /// Aims the booster, in play and with one in stock.
  void OnClick();

  ItemType type = ItemType::BoosterHammer;
  Ref<Button> button;
  /// Booster type + 1, as `BoosterEnabler::Select` takes it.
  int index = 1;
  Ref<Image> countBackgroundImage;
  Sprite enableCountSprite;
  Sprite disableCountSprite;
  Ref<Label> text;
  Ref<BoosterEnabler> boosterEnabler;
  Ref<Image> boosterImage;
  Ref<Node> boosterCounter;
  Ref<Node> lockImage;
  /// The bar's own button for this booster, whose aiming panel (name, cancel, and the activate button of a booster
  /// that needs no cell) shows while it is aimed from here.
  Ref<IngameBoosterButton> barButton;
  bool isUseable = false;

  DESCRIBE(InGameItemButton, type, index)

private:
  void Awake() override;
};
