#pragma once

#include <optional>
#include <vector>

#include "Pebblegrid_InGame/assist/Hint.h"

namespace Pebblegrid {

/// The moves of a board, handed out in turn.
class HintList {
public:
  void Add(Hint hint);
  /// The next special move, or when there are none, the next of all. It starts over after the last.
  std::optional<Hint> Get();
  void Clear();
  bool IsHintExist() const { return !hints.empty(); }

  /// The moves that match more than three pieces.
  std::vector<Hint> specialHints;
  /// Every move, those included.
  std::vector<Hint> hints;

private:
  size_t index = 0;
};

}  // namespace Pebblegrid
