#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"

namespace Pebblegrid {

/// The time budget of a play, in whole seconds.
class GameTime {
public:
  explicit GameTime(int value = 0, Action onValueChanged = {})
      : value(value), onValueChanged(std::move(onValueChanged)) {}

  int Value() const { return value; }
  void SetValue(int seconds) {
    value = std::max(seconds, 0);
    if (onValueChanged) onValueChanged();
  }

private:
  int value;
  Action onValueChanged;
};

}  // namespace Pebblegrid
