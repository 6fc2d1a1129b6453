#pragma once

#include <optional>

#include "Platform/Prelude.h"
#include "Platform/core/ProcessState.h"

/// The engine's tuning values. Lengths are in board units and times in seconds.
namespace Pebblegrid::Global {

/// A value that the level editor may change while a level runs, so read it each time it is needed.
class Tunable {
public:
  constexpr explicit Tunable(float initial) : initial(initial) {}

  operator float() const {
    const std::optional<float>* value = changed.Peek();
    return value ? **value : initial;
  }
  Tunable& operator=(float value) {
    *changed = value;
    return *this;
  }

private:
  float initial;
  ProcessState<std::optional<float>> changed;
};

/// The side of a cell.
inline constexpr int SlotOffset = 64;
inline constexpr int MaxLayerCount = 4;

/// The speed that a fall starts at, its acceleration, and its limit.
inline constinit Tunable MinVelocity{300};
inline constinit Tunable Velocity{2300};
inline constinit Tunable MaxVelocity{99999};
/// How long a cell waits before it passes a resting piece on.
inline constinit Tunable DropDelay{0.03f};
/// The share of its speed that a sliding piece has on each axis.
inline constexpr float DiagonalVelocity = 0.6f;

inline constinit Tunable MergeDuration{0.2f};
inline constinit Tunable SwapDuration{0.15f};
/// The idle time before a hint.
inline constexpr float HintDealy = 4;
/// From a piece's landing to its match check.
inline constinit Tunable MatchDelay{0.07f};
inline constexpr float MergeDelay = 0.015f;
/// How long the board must rest before it is checked for having no move.
inline constexpr float ShuffleDelay = 0.8f;
inline constexpr float Normal3MatchCrushDelay = 0.1f;
/// Between the repeated blasts of the bomb, and of the missile.
inline constexpr float Crush3x3ContinuousDelay = 0.1f;
inline constexpr float Crush2x2ContinuousDelay = 0.05f;

}  // namespace Pebblegrid::Global
