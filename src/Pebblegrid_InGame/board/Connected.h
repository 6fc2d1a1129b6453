#pragma once

#include <array>
#include <vector>

#include "Pebblegrid_InGame/board/Direction.h"

namespace Pebblegrid {

class SlotObject;

/// The eight neighbours of a cell.
class Connected {
public:
  Connected() = default;
  /// Looks them up on the board, which must have all its cells.
  explicit Connected(Vec2i pos);

  /// Null at an edge or a hole.
  SlotObject* operator[](Direction direction) const;
  /// The side neighbours that exist, in the order of `Directions::Cardinal`.
  std::vector<SlotObject*> Cardinals() const;

private:
  std::array<Ref<SlotObject>, Directions::All.size()> slots;
};

}  // namespace Pebblegrid
