#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"

namespace Pebblegrid {

/// The move budget of a play.
class Move {
public:
  explicit Move(int count = 0, Action onValueChanged = {})
      : Init(count), count(count), onValueChanged(std::move(onValueChanged)) {}

  /// The moves left. It goes below 0 where nothing limits the moves.
  int Count() const { return count; }
  void SetCount(int value) {
    count = value;
    if (onValueChanged) onValueChanged();
  }

  /// The moves made so far.
  int Total = 0;
  /// The moves that the play began with.
  int Init;
  /// Writing this directly tells nobody.
  int count;

private:
  Action onValueChanged;
};

}  // namespace Pebblegrid
