/*
 * Converts between directions and board steps, with y growing upwards; the reverse lookup, the 3D
 * step and the opposite all rest on the one switch.
 */
#include "Pebblegrid_InGame/board/Direction.h"

namespace Pebblegrid::Directions {

bool IsCardinal(Direction direction) { return std::ranges::count(Cardinal, direction) > 0; }

bool IsDiagonal(Direction direction) { return std::ranges::count(Diagonal, direction) > 0; }

Vec2i DirectionToVector2Int(Direction direction) {
  switch (direction) {
    case Direction::Down: return {0, -1};
    case Direction::Left: return {-1, 0};
    case Direction::Right: return {1, 0};
    case Direction::Up: return {0, 1};
    case Direction::UpLeft: return {-1, 1};
    case Direction::UpRight: return {1, 1};
    case Direction::DownLeft: return {-1, -1};
    case Direction::DownRight: return {1, -1};
    // `None` and combined bits, such as 3 for `Down` with `Left`, end here.
    default: return {0, 0};
  }
}

Vec3 DirectionToVector3(Direction direction) { return {Vec2(DirectionToVector2Int(direction)), 0}; }

Direction Vector2IntToDirection(Vec2i step) {
  // The step must match exactly: {2, 0} equals no entry's step, so it gives `Up`.
  const auto found = std::ranges::find(All, step, DirectionToVector2Int);
  return found == All.end() ? Direction::Up : *found;
}

// `Left` is {-1, 0}, negated {1, 0}, hence `Right`. `None` stays zero when negated, matches no
// entry and comes back as `Up`.
Direction GetOpposition(Direction direction) { return Vector2IntToDirection(-DirectionToVector2Int(direction)); }

std::vector<Direction> GetDirectionsInVector(DirectionVector line) {
  switch (line) {
    case DirectionVector::Horizontal: return {Direction::Left, Direction::Right};
    case DirectionVector::Vertical: return {Direction::Up, Direction::Down};
    case DirectionVector::PositiveDiagonal: return {Direction::DownLeft, Direction::UpRight};
    case DirectionVector::NegativeDiagonal: return {Direction::UpLeft, Direction::DownRight};
  }
  // Reached only by a value outside the four lines.
  return {};
}

}  // namespace Pebblegrid::Directions
