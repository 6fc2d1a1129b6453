#pragma once

#include "Pebblegrid_InGame/specials/BoosterType.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

class SlotObject;

/// A tool that the player uses on the board without spending a move. `BoardManager::CreateBooster` takes one from the
/// pool; it locks the input while it works and then gives itself back.
class Booster : public Component {
public:
  using Type = BoosterType;

  /// The input is locked by the time this returns.
  virtual void Initialize(SlotObject* chosen);
  /// Puts the booster where its animation starts from.
  virtual void SetTransform(SlotObject* chosen);
  virtual Routine ActivateCoroutine();
  virtual void Despawn();

  /// Whether it needs no chosen cell.
  bool IsActivateByButton() const { return isActivateByButton; }

  bool isActivateByButton = false;
  /// The cell that it works from.
  Ref<SlotObject> pivot;

  DESCRIBE(Booster, isActivateByButton)

protected:
  static void LockInput(bool isLocked);
};

}  // namespace Pebblegrid
