#pragma once

#include <optional>
#include <random>

#include "Platform/Prelude.h"

namespace Pebblegrid {

/// Makes any legal move through the real pointer. It has a generator of its own, so the same seed on the same board
/// plays the same game and thinking disturbs nothing.
class RandomPlayer {
public:
  /// A swap, or a tap when both cells are the same.
  struct Choice {
    Vec2i from;
    Vec2i to;
  };

  explicit RandomPlayer(int seed) : random(seed) {}

  /// Nothing when the board offers no move just now.
  std::optional<Choice> Choose();
  /// Steps the few frames that the gesture takes. Returns false, stepping none, when there is no move.
  bool Play();

private:
  std::mt19937 random;
};

}  // namespace Pebblegrid
