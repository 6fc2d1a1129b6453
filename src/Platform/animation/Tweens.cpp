/*
 * Builds the tweens that take a value of a node or component from where it is to a given end, and
 * finds the ones a target already has to kill, complete, rewind or ask about them. Most starters
 * pair a getter with a setter and pass them through `Change`, which enlists a `ValueTween` with
 * the runner. The starting value is read at the tween's first step, not when it is made.
 * `ProgressTween` serves callers that want only the progress or the wait. The functions that act
 * on a target all work on the list that `ActiveFor` gives them.
 */
#include "Platform/animation/Tweens.h"

#include "Platform/animation/PropertyBinding.h"
#include "Platform/animation/TweenState.h"

namespace Platform {
namespace {

using detail::TweenState;
using detail::TweenRunner::ActiveFor;
using detail::TweenRunner::Start;

/// Runs something that can be read and written from its present value to a given one.
template <class T, class Get, class Set>
class ValueTween final : public TweenState {
public:
  ValueTween(const Object& target, const T& given, float seconds, Get get, Set set)
      : TweenState(target, seconds), to(given), get(std::move(get)), set(std::move(set)) {}

private:
  // Reads the present value, then swaps the ends. With a node at 5 and 2 given, `from` becomes 2
  // and `to` 5, and the node shows 2 at once instead of at the first step. `isRelative` must be
  // set by then, because `Begin` adds up the ends only once.
  void RunFromGivenValue() override {
    Begin();
    std::swap(from, to);
    Show(0);
  }
  void Begin() override {
    // After `RunFromGivenValue` the first step calls this again. Without the flag it would read
    // the value just put in place as the start and, when relative, add to `to` a second time.
    if (std::exchange(knowsBothEnds, true)) return;
    from = get();
    if (isRelative) to = from + to;
  }
  void Show(float progress) override { set(Blend(from, to, progress)); }

  T from{}, to;
  Get get;
  Set set;
  bool knowsBothEnds = false;
};

class ProgressTween final : public TweenState {
public:
  ProgressTween(TweenTarget target, float seconds, std::function<void(float)> apply)
      : TweenState(std::move(target), seconds), apply(std::move(apply)) {}

private:
  void Show(float progress) override {
    if (apply) apply(progress);
  }
  // The function may hold a handle to this very tween, a cycle that would keep both alive, so it
  // is dropped along with the base's callbacks.
  void Release() override {
    TweenState::Release();
    apply = nullptr;
  }

  std::function<void(float)> apply;
};

/// The accessors may hold the target by reference: a tween never runs after its target is gone.
template <class T, class Get, class Set>
Tween Change(const Object& target, const T& to, float seconds, Get get, Set set) {
  return Start<ValueTween<T, Get, Set>>(target, to, seconds, std::move(get), std::move(set));
}

// `T` follows from `to`, so a `Vec3` and the plain degrees of `Rotate` take the same way through
// the member pointers.
template <class T>
Tween ChangeWhole(Node& node, auto get, auto set, const T& to, float seconds) {
  return Change(
      node, to, seconds, [&node, get] { return (node.*get)(); }, [&node, set](const T& now) { (node.*set)(now); });
}

/// Leaves the other axes to whoever else changes them meanwhile.
Tween ChangeAxis(const Object& target, int axis, float to, float seconds, auto get, auto set) {
  return Change(
      target, to, seconds, [=] { return get()[axis]; },
      [=](float now) {
        // Read afresh at every step, because a copy kept from the start would undo a tween on
        // another axis. `MoveX` and `MoveY` can so run on one node together.
        auto whole = get();
        whole[axis] = now;
        set(whole);
      });
}

Tween MoveAlong(Node& node, int axis, float to, float seconds) {
  return ChangeAxis(
      node, axis, to, seconds, [&node] { return node.Position(); }, [&node](const Vec3& v) { node.SetPosition(v); });
}

Tween MoveLocalAlong(Node& node, int axis, float to, float seconds) {
  return ChangeAxis(
      node, axis, to, seconds, [&node] { return node.LocalPosition(); },
      [&node](const Vec3& v) { node.SetLocalPosition(v); });
}

Tween MoveAnchoredAlong(Node& node, int axis, float to, float seconds) {
  const PropertyBinding place(node, Property::Position);
  return ChangeAxis(node, axis, to, seconds, [place] { return place.Get(); }, [place](const Vec3& v) { place.Set(v); });
}

Tween ScaleAlong(Node& node, int axis, float to, float seconds) {
  return ChangeAxis(
      node, axis, to, seconds, [&node] { return node.LocalScale(); },
      [&node](const Vec3& v) { node.SetLocalScale(v); });
}

// Throws while the tween is being made, before anything is enlisted, so a wrong target shows up at
// the call and not in a later frame.
template <class Target>
PropertyBinding Require(Target& target, Property property) {
  PropertyBinding binding(target, property);
  if (!binding) throw std::logic_error("the target lacks the property that the tween changes");
  return binding;
}

// Properties travel as a `Vec3` whatever their size. Single numbers such as alpha and fill are
// given in all three components.
template <class Target>
Tween ChangeProperty(Target& target, Property property, const Vec3& to, float seconds) {
  const PropertyBinding binding = Require(target, property);
  return Change(
      target, to, seconds, [binding] { return binding.Get(); }, [binding](const Vec3& now) { binding.Set(now); });
}

constexpr int kX = 0, kY = 1;

}  // namespace

Tween Tweens::Move(Node& node, const Vec3& to, float seconds) {
  return ChangeWhole(node, &Node::Position, &Node::SetPosition, to, seconds);
}
Tween Tweens::MoveX(Node& node, float to, float seconds) { return MoveAlong(node, kX, to, seconds); }
Tween Tweens::MoveY(Node& node, float to, float seconds) { return MoveAlong(node, kY, to, seconds); }

Tween Tweens::MoveLocal(Node& node, const Vec3& to, float seconds) {
  return ChangeWhole(node, &Node::LocalPosition, &Node::SetLocalPosition, to, seconds);
}
Tween Tweens::MoveLocalX(Node& node, float to, float seconds) { return MoveLocalAlong(node, kX, to, seconds); }
Tween Tweens::MoveLocalY(Node& node, float to, float seconds) { return MoveLocalAlong(node, kY, to, seconds); }

Tween Tweens::MoveAnchored(Node& node, Vec2 to, float seconds) {
  return ChangeProperty(node, Property::Position, Vec3(to, 0), seconds);
}
Tween Tweens::MoveAnchoredX(Node& node, float to, float seconds) { return MoveAnchoredAlong(node, kX, to, seconds); }
Tween Tweens::MoveAnchoredY(Node& node, float to, float seconds) { return MoveAnchoredAlong(node, kY, to, seconds); }

Tween Tweens::Resize(Node& node, Vec2 to, float seconds) {
  return ChangeProperty(node, Property::Size, Vec3(to, 0), seconds);
}

Tween Tweens::Scale(Node& node, const Vec3& to, float seconds) {
  return Change(
      node, to, seconds, [&node] { return node.LocalScale(); }, [&node](const Vec3& now) { node.SetLocalScale(now); });
}
Tween Tweens::Scale(Node& node, float to, float seconds) { return Scale(node, Vec3(to), seconds); }
Tween Tweens::ScaleX(Node& node, float to, float seconds) { return ScaleAlong(node, kX, to, seconds); }
Tween Tweens::ScaleY(Node& node, float to, float seconds) { return ScaleAlong(node, kY, to, seconds); }

Tween Tweens::Rotate(Node& node, float toDegrees, float seconds) {
  return ChangeWhole(node, &Node::LocalRotation, &Node::SetLocalRotation, toDegrees, seconds);
}

Tween Tweens::Fade(Component& target, float toAlpha, float seconds) {
  return ChangeProperty(target, Property::Alpha, Vec3(toAlpha), seconds);
}

Tween Tweens::Fade(Node& node, float toAlpha, float seconds) {
  return ChangeProperty(node, Property::Alpha, Vec3(toAlpha), seconds);
}

// Joins two bindings into one `Color`, so that one tween carries both tint and alpha and one
// handle governs them. Both are required before the start; a target with a colour but no alpha
// throws.
Tween Tweens::Tint(Component& target, const Color& to, float seconds) {
  const PropertyBinding rgb = Require(target, Property::Color), alpha = Require(target, Property::Alpha);
  const auto get = [=] {
    const Vec3 now = rgb.Get();
    return Color{now.x, now.y, now.z, alpha.Get().x};
  };
  return Change(target, to, seconds, get, [=](const Color& now) {
    rgb.Set({now.r, now.g, now.b});
    alpha.Set(Vec3(now.a));
  });
}

Tween Tweens::Fill(Component& image, float to, float seconds) {
  return ChangeProperty(image, Property::Fill, Vec3(to), seconds);
}

Tween Tweens::Progress(TweenTarget target, float seconds, std::function<void(float)> apply) {
  return Start<ProgressTween>(std::move(target), seconds, std::move(apply));
}

Tween Tweens::After(TweenTarget target, float seconds, Action callback) {
  // With no function to apply, `ProgressTween::Show` does nothing and the tween merely measures
  // time until its completion callback.
  return Progress(std::move(target), seconds, nullptr).OnComplete(std::move(callback));
}

Sequence Tweens::Sequence(TweenTarget target) {
  auto state = MakeSharedKept<detail::SequenceState>(std::move(target));
  // Enlisted by hand because `Start` would wrap the state in a `Tween`, while the caller needs the
  // handle that can add entries.
  detail::TweenRunner::Enlist(state);
  return Platform::Sequence(std::move(state));
}

namespace {

/// The tweens that work for a target, for a question or a change that runs no callback: a colour special's rays stop
/// their targets' tweens by the hundred, and the list keeps its room from one to the next.
template <class Use>
auto WithActiveFor(const TweenTarget& target, const Use& use) {
  // One list for each thread, so `use` must not reach this function again: an inner call would add
  // to the list being walked and then empty it. `ActiveFor` appends, hence the list has to be
  // empty on entry.
  thread_local std::vector<std::shared_ptr<TweenState>> found;
  detail::TweenRunner::ActiveFor(target.lifetime, target.key, found);
  // Empties the list after the result of `use` is ready, and also when it throws, so that no tween
  // is kept alive by a leftover pointer.
  struct Emptied {
    ~Emptied() { found.clear(); }
  } emptied;
  return use(std::as_const(found));
}

}  // namespace

void Tweens::Kill(TweenTarget target) {
  WithActiveFor(target, [](const auto& tweens) {
    // Raising the flag makes `IsAlive` false at once. The value stays where it is and no
    // completion callback runs.
    for (const auto& tween : tweens) tween->isKilled = true;
  });
}

void Tweens::Complete(TweenTarget target) {
  // Completing runs callbacks, which may start or kill tweens or call these functions again, so
  // this walks a list of its own that also keeps its tweens alive.
  for (const auto& tween : ActiveFor(target.lifetime, target.key)) tween->Complete();
}

void Tweens::Rewind(TweenTarget target) {
  // Newest first, so that the target ends up as it was before the oldest.
  const auto tweens = ActiveFor(target.lifetime, target.key);
  // The index is lowered after the test, so two tweens are visited as 1, 0 and an empty list is
  // not entered.
  for (size_t i = tweens.size(); i-- > 0;) tweens[i]->Rewind();
}

bool Tweens::IsTweening(TweenTarget target) {
  // Paused tweens do not count, though `Kill`, `Complete` and `Rewind` still reach them.
  return WithActiveFor(target, [](const auto& tweens) {
    return std::ranges::any_of(tweens, [](const auto& tween) { return !tween->isPaused; });
  });
}

}  // namespace Platform
