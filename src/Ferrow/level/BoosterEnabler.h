#pragma once

#include "Pebblegrid_InGame/specials/BoosterType.h"
#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
class SlotObject;
}

/// Sits on the level controller's object and turns a press on the booster bar into a use on the board: it holds the
/// selected booster, locks ordinary swaps while it waits for the player to pick a cell (or press activate, for a
/// booster that needs no cell), starts the booster there and spends one item.
class BoosterEnabler : public Component {
public:
  /// Null outside the Game scene.
  static BoosterEnabler* Find();

  /// Selects by index, booster type + 1; 0, or the selected index again, deselects.
  void Select(int booster);
  void DeSelect();
  /// The activate button of a booster that fires without a cell.
  void ActiveButton() { isButtonInput = true; }

  /// Nothing waits for the player, and the board is at rest with nothing at work on it.
  bool IsBoosterUseable() const;
  /// The board holds at least one normal piece that can be moved.
  static bool IsShuffleBoosterUseable();
  /// Tells the player that there is nothing to shuffle.
  void ShowShuffleBoosterNonUseable();
  virtual Pebblegrid::BoosterType GetBoosterType(int index) const;
  /// While a tutorial step is up, only its own cells may take a booster.
  static bool IsSelectableIfTutorial(const Pebblegrid::SlotObject& cell);
  bool IsSelecting() const { return isSelecting; }

  bool isButtonInput = false;
  Pebblegrid::BoosterType currentType = Pebblegrid::BoosterType::Hammer;
  int selectedBoosterIndex = 0;
  /// Shown for a moment when the Shuffler has nothing to shuffle.
  Ref<Node> NonUseableShufflerPrefab;
  Ref<Node> prefabParent;
  /// The dark layer over the board and the bar; it hides while a booster is being aimed.
  Ref<Node> overlayCanvas;

private:
  Routine WaitForTarget();
  Routine HideShuffleNotice();

  bool isSelecting = false;
};
