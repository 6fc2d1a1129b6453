#pragma once

#include <string>
#include <vector>

#include "Platform/Prelude.h"

namespace Pebblegrid {

/// One scripted step of a level's tutorial: the cells that it lights up and the one move that it allows.
struct TutorialInfo {
  DESCRIBED_NESTED_ENUM(MoveType,
                        /// Swap the start cell with its neighbour above, below, to the left or to the right.
                        U, D, L, R,
                        /// Tap the start cell.
                        N,
                        /// Press anywhere.
                        X,
                        /// Tap the start cell, with no hand to show it.
                        B)

  /// Whether a swap of these neighbours, or a tap when they are the same cell, is the move of this step.
  bool IsMoveable(Vec2i origin, Vec2i next) const;
  /// The step as a level record stores it.
  std::string ToString() const;
  bool operator==(const TutorialInfo&) const = default;

  std::vector<Vec2i> touchableSlots;
  Vec2i startSlot{0, 0};
  MoveType type = MoveType::U;
  /// Where the game puts its text panel.
  float yAnchor = 1;
  /// The term for that panel; empty for none.
  std::string text;
};

}  // namespace Pebblegrid
