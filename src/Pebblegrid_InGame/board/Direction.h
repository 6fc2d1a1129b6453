#pragma once

#include <array>
#include <vector>

#include "Platform/Prelude.h"

namespace Pebblegrid {

DESCRIBED_ENUM(Direction, None = 0, Down = 1, Left = 2, Right = 4, Up = 8, UpLeft = 16, UpRight = 32, DownLeft = 64,
               DownRight = 128)

/// The four lines through a cell.
DESCRIBED_ENUM(DirectionVector, Horizontal, Vertical, PositiveDiagonal, NegativeDiagonal)

namespace Directions {

// Hits and searches go round in these orders, so changing one changes how every level plays.
inline constexpr std::array Cardinal{Direction::Down, Direction::Left, Direction::Right, Direction::Up};
inline constexpr std::array Diagonal{Direction::DownLeft, Direction::DownRight, Direction::UpLeft, Direction::UpRight};
inline constexpr std::array All{Direction::Down,  Direction::DownLeft, Direction::DownRight, Direction::Left,
                                Direction::Right, Direction::Up,       Direction::UpLeft,    Direction::UpRight};

bool IsCardinal(Direction direction);
bool IsDiagonal(Direction direction);
/// One step on the board; zero for anything that is not a single direction.
Vec2i DirectionToVector2Int(Direction direction);
Vec3 DirectionToVector3(Direction direction);
/// Anything that is not a single step counts as `Up`.
Direction Vector2IntToDirection(Vec2i step);
Direction GetOpposition(Direction direction);
/// The two ways along a line.
std::vector<Direction> GetDirectionsInVector(DirectionVector line);

}  // namespace Directions
}  // namespace Pebblegrid
