// The tweens that do more than run from one value to another: jumps, paths, punches and shakes.

#include <boost/container/small_vector.hpp>

#include "Platform/animation/TweenState.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Random.h"

namespace Platform {
namespace {

using detail::TweenState;
using detail::TweenRunner::Start;

// Three points make two segments and so 21 samples, with the last point added at the end.
constexpr int kSamplesPerSegment = 10;

// Moves in a straight line and adds a parabola of height for each hop.
class JumpTween final : public TweenState {
public:
  JumpTween(Node& node, const Vec3& to, float height, int hops, float seconds)
      : TweenState(node, seconds), node(node), to(to), height(height), hops(static_cast<float>(std::max(hops, 1))) {
    // Replaces the default ease, under which the first hops would be quicker than the last.
    ease = Ease::Linear;
  }

private:
  void Begin() override {
    from = node.Position();
    if (isRelative) to += from;
  }
  void Show(float progress) override {
    // The share of the present hop. With two hops, progress 0.25 gives 0.5 and the full height,
    // since 4 * 0.5 * 0.5 is 1. At progress 1 the fraction is 0, so the jump lands on `to`.
    const float hop = glm::fract(progress * hops);
    node.SetPosition(Blend(from, to, progress) + Vec3(0, 4 * height * hop * (1 - hop), 0));
  }

  Node& node;
  Vec3 from, to;
  float height, hops;
};

/// The smooth line through the points, as short straight steps.
std::vector<Vec3> SampleCatmullRom(const std::vector<Vec3>& points) {
  // Needs at least one point; a single one comes back as it is.
  std::vector<Vec3> samples;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 &from = points[i], &to = points[i + 1];
    // An end point has no neighbour on one side, so one is mirrored across it. For just 0 and 10
    // these are -10 and 20, which gives a straight, even line.
    const Vec3 before = i > 0 ? points[i - 1] : 2.f * from - to;
    const Vec3 after = i + 2 < points.size() ? points[i + 2] : 2.f * to - from;
    for (int step = 0; step < kSamplesPerSegment; ++step) {
      const float t = static_cast<float>(step) / kSamplesPerSegment;
      // A cubic whose slope at each point is half the way between its neighbours. The bend is 0 at
      // both ends of a segment, so the line passes through every point.
      const Vec3 bend = ((to - before) * (1 - t) - (after - from) * t) * (t * (1 - t) / 2);
      samples.push_back(LerpUnclamped(from, to, t * t * (3 - 2 * t)) + bend);
    }
  }
  samples.push_back(points.back());
  return samples;
}

class PathTween final : public TweenState {
public:
  PathTween(Node& node, std::vector<Vec3> points, float seconds, PathType type, bool isLocal)
      : TweenState(node, seconds), node(node), points(std::move(points)), type(type), isLocal(isLocal) {}

private:
  void Begin() override {
    const Vec3 from = isLocal ? node.LocalPosition() : node.Position();
    // Must come before the node's own place is inserted, or that would be shifted too.
    if (isRelative)
      for (Vec3& point : points) point += from;
    points.insert(points.begin(), from);
    // A point repeated in a row, or a first point where the node already stands, would make the
    // smooth line stray from the spot and return.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (type == PathType::CatmullRom) points = SampleCatmullRom(points);
    // Running lengths, one for each point: (0,0), (3,0), (3,4) give 0, 3, 7. They make the speed
    // even however far apart the points are.
    distances = {0};
    for (size_t i = 1; i < points.size(); ++i)
      distances.push_back(distances.back() + glm::distance(points[i - 1], points[i]));
  }
  void Show(float progress) override {
    // Clamped, so an ease that overshoots stops at the end of the path.
    const Vec3 point = PointAt(Clamp01(progress) * distances.back());
    isLocal ? node.SetLocalPosition(point) : node.SetPosition(point);
  }
  Vec3 PointAt(float distance) const {
    // Finds the first point beyond the distance. It is never the first of all, whose distance is
    // 0, so `next - 1` is valid. For 3.5 of 0, 3, 7 it is the third point, an eighth of the way
    // along its leg.
    const auto next = static_cast<size_t>(std::ranges::upper_bound(distances, distance) - distances.begin());
    if (next == points.size()) return points.back();
    return Lerp(points[next - 1], points[next], InverseLerp(distances[next - 1], distances[next], distance));
  }

  Node& node;
  std::vector<Vec3> points;
  /// Along the path to each point.
  std::vector<float> distances;
  PathType type;
  bool isLocal;
};

/// The offsets of a punch or a shake: a few, kept in place, as a colour special's rays punch their targets by the
/// hundred.
using Swings = boost::container::small_vector<Vec3, 8>;

/// Swings a node's position, scale or rotation through a list of offsets and back to where it began.
class SwingTween final : public TweenState {
public:
  enum class Subject { Position, Scale, Rotation };

  SwingTween(Node& node, Subject subject, Swings swings, float seconds)
      : TweenState(node, seconds), node(node), subject(subject), offsets(std::move(swings)) {
    // Linear overall, because `Show` eases each leg by itself. The zero offsets added at both ends
    // make the swing leave from rest and return to it, and ensure at least two offsets.
    ease = Ease::Linear;
    offsets.insert(offsets.begin(), Vec3(0));
    offsets.emplace_back(0);
  }

private:
  void Begin() override {
    // The node may be in mid-swing, and taking that for its rest would leave it displaced for good. The list of the
    // node's tweens keeps its room from one swing to the next.
    thread_local std::vector<std::shared_ptr<TweenState>> others;
    detail::TweenRunner::ActiveFor(target, targetKey, others);
    // A swing that has begun lends its own rest. This tween and those not yet begun have none and
    // are passed over.
    for (const auto& other : others)
      if (const auto* swing = dynamic_cast<const SwingTween*>(other.get());
          swing && swing->rest && &swing->node == &node && swing->subject == subject)
        rest = swing->rest;
    others.clear();
    if (!rest) rest = Present();
  }
  Vec3 Present() const {
    if (subject == Subject::Rotation) return Vec3(node.LocalRotation());
    return subject == Subject::Position ? node.LocalPosition() : node.LocalScale();
  }
  void Show(float progress) override {
    const float place = Clamp01(progress) * static_cast<float>(offsets.size() - 1);
    // At progress 1 `place` is the last index, so the leg is held at the one before and its share
    // becomes 1. For offsets 0, 10, -5, 0 at progress 0.5, `place` is 1.5 and the eased share
    // 0.75, which gives -1.25.
    const size_t leg = std::min(static_cast<size_t>(place), offsets.size() - 2);
    const float share = Eased(Ease::OutQuad, place - static_cast<float>(leg));
    const Vec3 value = *rest + Blend(offsets[leg], offsets[leg + 1], share);
    switch (subject) {
      case Subject::Position: return node.SetLocalPosition(value);
      case Subject::Scale: return node.SetLocalScale(value);
      case Subject::Rotation: return node.SetLocalRotation(value.x);
    }
  }

  Node& node;
  Subject subject;
  Swings offsets;
  // Empty until `Begin`, which must run before `Show` reads it.
  std::optional<Vec3> rest;
};

using Subject = SwingTween::Subject;

/// Not counting the last one, which goes back to rest.
int SwingCount(int vibrato, float seconds) {
  // Ten a second for half a second gives 4 swings, and the return makes the fifth leg.
  return std::max(static_cast<int>(static_cast<float>(vibrato) * seconds) - 1, 1);
}

// For four swings 1, 0.75, 0.5, 0.25; `count` must not be 0.
float Fading(int swing, int count) { return 1 - static_cast<float>(swing) / static_cast<float>(count); }

Tween Punch(Node& node, Subject subject, const Vec3& by, float seconds, PunchStyle style) {
  Swings swings;
  // Even swings go along `by`, odd ones against it. With 10, an elasticity of 0.5 and four swings
  // the offsets are 10, -3.75, 5, -1.25.
  for (int i = 0, count = SwingCount(style.vibrato, seconds); i < count; ++i)
    swings.push_back(by * Fading(i, count) * (i % 2 == 0 ? 1 : -Clamp01(style.elasticity)));
  return Start<SwingTween>(node, subject, std::move(swings), seconds);
}

Tween Shake(Node& node, Subject subject, Vec2 strength, float seconds, ShakeStyle style) {
  Swings swings;
  float degrees = Random::Range(0.f, 360.f);
  for (int i = 0, count = SwingCount(style.vibrato, seconds); i < count; ++i) {
    // Each jolt heads roughly opposite to the last. All are drawn here, when the tween is made, so
    // its loops repeat the same ones.
    degrees += 180 + Random::Range(-style.randomness, style.randomness);
    // A rotation has only a sign to choose, so `randomness` does not affect it.
    const Vec2 way = subject == Subject::Rotation ? Vec2(i % 2 == 0 ? 1 : -1, 0) : Rotated({1, 0}, degrees);
    swings.emplace_back(way * strength * (style.fadesOut ? Fading(i, count) : 1), 0);
  }
  return Start<SwingTween>(node, subject, std::move(swings), seconds);
}

}  // namespace

Tween Tweens::Jump(Node& node, const Vec3& to, float height, int hops, float seconds) {
  return Start<JumpTween>(node, to, height, hops, seconds);
}

Tween Tweens::Path(Node& node, std::vector<Vec3> points, float seconds, PathType type) {
  return Start<PathTween>(node, std::move(points), seconds, type, false);
}

Tween Tweens::PathLocal(Node& node, std::vector<Vec3> points, float seconds, PathType type) {
  return Start<PathTween>(node, std::move(points), seconds, type, true);
}

Tween Tweens::PunchPosition(Node& node, const Vec3& by, float seconds, PunchStyle style) {
  return Punch(node, Subject::Position, by, seconds, style);
}

Tween Tweens::PunchScale(Node& node, const Vec3& by, float seconds, PunchStyle style) {
  return Punch(node, Subject::Scale, by, seconds, style);
}

Tween Tweens::PunchRotation(Node& node, float byDegrees, float seconds, PunchStyle style) {
  // The angle fills the whole vector, but a rotation swing reads only `x`.
  return Punch(node, Subject::Rotation, Vec3(byDegrees), seconds, style);
}

Tween Tweens::ShakePosition(Node& node, Vec2 strength, float seconds, ShakeStyle style) {
  return Shake(node, Subject::Position, strength, seconds, style);
}

Tween Tweens::ShakeScale(Node& node, Vec2 strength, float seconds, ShakeStyle style) {
  return Shake(node, Subject::Scale, strength, seconds, style);
}

Tween Tweens::ShakeRotation(Node& node, float degrees, float seconds, ShakeStyle style) {
  return Shake(node, Subject::Rotation, Vec2(degrees), seconds, style);
}

}  // namespace Platform
