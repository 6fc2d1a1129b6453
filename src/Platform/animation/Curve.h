#pragma once

#include <optional>
#include <vector>

#include "Platform/animation/Ease.h"

namespace Platform {

class JsonReader;

/// A value over time, drawn by a designer. It runs smoothly through its keys without overshooting them, and is level
/// before the first and after the last. Two keys make a straight line; with none it is 0.
struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
    /// How the value arrives from the key before, when not smoothly.
    std::optional<Ease> ease{};
  };

  static Curve Constant(float value) { return {{{0, value}}}; }
  /// From (0, 0) to (1, 1).
  static Curve Of(Ease ease) { return {{{0, 0}, {1, 1, ease}}}; }

  float Evaluate(float time) const;
  float operator()(float time) const { return Evaluate(time); }

  /// In order of time.
  std::vector<Key> keys;
};

/// A number, the name of an ease, or keys: [[0, 1], [0.4, 1.6], [1, 1, "InQuad"]].
void ReadJson(const JsonReader& json, Curve& curve);

}  // namespace Platform
