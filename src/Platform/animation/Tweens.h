#pragma once

#include "Platform/animation/Tween.h"
#include "Platform/scene/Node.h"

namespace Platform {

enum class PathType { Linear, CatmullRom };

/// How a punch swings about the value that it began at.
struct PunchStyle {
  /// Swings a second; there is always at least one out and one back.
  int vibrato = 10;
  /// How far it swings to the opposite side, from 0 to 1.
  float elasticity = 1;
};

struct ShakeStyle {
  /// Jolts a second.
  int vibrato = 10;
  /// How many degrees a jolt may stray from going straight back.
  float randomness = 90;
  bool fadesOut = true;
};

/// Starts tweens. The first argument is the target.
///
///     Tweens::Move(node, to, 0.2f).Ease(Ease::OutBack).OnComplete([this] { Land(); });
///     co_await Tweens::Fade(*label, 0, 0.3f).RealTime();
namespace Tweens {

/// In the world.
Tween Move(Node& node, const Vec3& to, float seconds);
Tween MoveX(Node& node, float to, float seconds);
Tween MoveY(Node& node, float to, float seconds);
Tween MoveLocal(Node& node, const Vec3& to, float seconds);
Tween MoveLocalX(Node& node, float to, float seconds);
Tween MoveLocalY(Node& node, float to, float seconds);
/// The anchored position of a node of the user interface.
Tween MoveAnchored(Node& node, Vec2 to, float seconds);
Tween MoveAnchoredX(Node& node, float to, float seconds);
Tween MoveAnchoredY(Node& node, float to, float seconds);
/// The size of a node of the user interface, or of a sprite.
Tween Resize(Node& node, Vec2 to, float seconds);

Tween Scale(Node& node, const Vec3& to, float seconds);
Tween Scale(Node& node, float to, float seconds);
Tween ScaleX(Node& node, float to, float seconds);
Tween ScaleY(Node& node, float to, float seconds);
/// To a local rotation, by the numbers: from 0 to 720 is two turns.
Tween Rotate(Node& node, float toDegrees, float seconds);

/// For a renderer, a graphic or a canvas group; a node stands for its group, or else for what it draws.
Tween Fade(Component& target, float toAlpha, float seconds);
Tween Fade(Node& node, float toAlpha, float seconds);
Tween Tint(Component& target, const Color& to, float seconds);
/// The filled share of an image.
Tween Fill(Component& image, float to, float seconds);

/// To a place in the world, in hops of that height.
Tween Jump(Node& node, const Vec3& to, float height, int hops, float seconds);
/// From where the node is through the points, at an even speed before easing.
Tween Path(Node& node, std::vector<Vec3> points, float seconds, PathType type = PathType::Linear);
Tween PathLocal(Node& node, std::vector<Vec3> points, float seconds, PathType type = PathType::Linear);

/// Punches and shakes end on the local value that they began at, even when one starts during another.
Tween PunchPosition(Node& node, const Vec3& by, float seconds, PunchStyle style = {});
Tween PunchScale(Node& node, const Vec3& by, float seconds, PunchStyle style = {});
Tween PunchRotation(Node& node, float byDegrees, float seconds, PunchStyle style = {});
Tween ShakePosition(Node& node, Vec2 strength, float seconds, ShakeStyle style = {});
Tween ShakeScale(Node& node, Vec2 strength, float seconds, ShakeStyle style = {});
Tween ShakeRotation(Node& node, float degrees, float seconds, ShakeStyle style = {});

/// Calls `apply` with the eased progress, from 0 to 1.
Tween Progress(TweenTarget target, float seconds, std::function<void(float)> apply);

/// Calls `apply` with a number, vector or colour on its way. Whole numbers are rounded.
template <class T>
Tween Value(TweenTarget target, T from, std::type_identity_t<T> to, float seconds, std::invocable<T> auto apply) {
  return Progress(std::move(target), seconds, [=](float t) mutable {
    if constexpr (std::is_integral_v<T>)
      apply(static_cast<T>(std::llround(std::lerp(static_cast<double>(from), static_cast<double>(to), t))));
    else
      apply(t == 1 ? to : LerpUnclamped(from, to, t));
  });
}

/// Runs a field from the value that it has now: `Tweens::Field(camera, &Camera::orthographicSize, 600, 0.5f)`.
template <class Owner, class Class, class T>
Tween Field(Owner& owner, T Class::* field, std::type_identity_t<T> to, float seconds) {
  return Value(owner, owner.*field, to, seconds, [value = &(owner.*field)](const T& now) { *value = now; });
}

/// Calls back after a while, unless the target is gone by then.
Tween After(TweenTarget target, float seconds, Action callback);
Platform::Sequence Sequence(TweenTarget target);

/// These reach the tweens of exactly that target: a node does not stand for its components.
void Kill(TweenTarget target);
void Complete(TweenTarget target);
void Rewind(TweenTarget target);
bool IsTweening(TweenTarget target);

}  // namespace Tweens
}  // namespace Platform
