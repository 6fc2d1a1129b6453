#pragma once

#include "Pebblegrid_InGame/specials/Activate.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Crushes a plus of cells around its pivot, all at once. Its parameter may be a crush id to reuse.
class CardinalBreaker : public Activate {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  Routine ActivateCoroutine() override;

  /// The reach along the row and the column, in cells.
  int power = 1;
  /// Seconds that it stays after the crush.
  float despawnDelay = 1;
  /// 0 for a new one.
  int crushId = 0;

  DESCRIBE_DERIVED(CardinalBreaker, Activate, power, despawnDelay)

private:
  std::vector<SlotObject*> GetSlots() const;
  bool IsXLine(const SlotObject& cell) const;
  bool IsYLine(const SlotObject& cell) const;
};

}  // namespace Pebblegrid
