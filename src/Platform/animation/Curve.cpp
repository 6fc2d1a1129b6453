/*
 * Reads curves from JSON and evaluates them: the reader keeps keys in order of time, which the
 * binary search in evaluation relies on, and slopes are worked out afresh from neighbouring keys
 * at each call.
 */
#include "Platform/animation/Curve.h"

#include "Platform/core/Record.h"

namespace Platform {
namespace {

// Keys that share a time would divide by zero, so they count as level.
float SlopeBetween(const Curve::Key& from, const Curve::Key& to) {
  return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

/// Level at a peak or a dip, and elsewhere the harmonic mean of both sides, which never overshoots.
float SlopeAt(const std::vector<Curve::Key>& keys, size_t index) {
  if (index == 0) return SlopeBetween(keys[0], keys[1]);
  const float before = SlopeBetween(keys[index - 1], keys[index]);
  if (index + 1 == keys.size()) return before;
  const float after = SlopeBetween(keys[index], keys[index + 1]);
  // Slopes of 1 and 3 give 1.5; opposite signs, or a zero, give 0.
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // The first key strictly later than `time`, so of keys sharing a time the last one wins and
  // `span` below is above 0.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  if (next == keys.end()) return keys.back().value;

  const Key& last = next[-1];
  const float span = next->time - last.time;
  const float t = (time - last.time) / span;
  if (next->ease) return LerpUnclamped(last.value, next->value, Eased(*next->ease, t));

  const auto index = static_cast<size_t>(next - keys.begin());
  // Zero at both keys, so it changes only the slopes there, never the values.
  const float bend = span * t * (1 - t) * (SlopeAt(keys, index - 1) * (1 - t) - SlopeAt(keys, index) * t);
  return LerpUnclamped(last.value, next->value, t * t * (3 - 2 * t)) + bend;
}

void ReadJson(const JsonReader& json, Curve& curve) {
  if (!json.IsArray()) {
    curve = json.IsText() ? Curve::Of(Read<Ease>(json)) : Curve::Constant(Read<float>(json));
    return;
  }
  curve.keys.clear();
  for (const JsonReader& entry : json.Elements()) {
    const std::vector<JsonReader> parts = entry.Elements();
    if (parts.size() != 2 && parts.size() != 3) entry.Fail("expected [time, value] or [time, value, ease]");
    Curve::Key key{Read<float>(parts[0]), Read<float>(parts[1])};
    if (parts.size() == 3) key.ease = Read<Ease>(parts[2]);
    // Equal times pass, which makes a jump.
    if (!curve.keys.empty() && key.time < curve.keys.back().time) entry.Fail("keys must be in order of time");
    curve.keys.push_back(key);
  }
}

}  // namespace Platform
