#pragma once

#include <array>
#include <string>

#include "Platform/core/Describe.h"
#include "Platform/core/Object.h"
#include "Platform/core/Routine.h"

namespace Platform {

class Node;
class Component;

/// The hooks that run every frame, in the order they do.
enum class Tick : std::uint8_t { FixedUpdate, Update, Animate, LateUpdate };
inline constexpr size_t kTickCount = 4;

namespace detail {
class World;
struct CastRecord;
/// Shared by the components of a class that was not known where they were made: it answers nothing by itself.
extern CastRecord unknownClassCasts;
template <class T>
T* CastTo(Component* component);
}  // namespace detail

/// A piece of behaviour on a node, which owns it. Derive from it and override the hooks that you need.
///
/// Components of one hook run in the order they were enabled. An exception that leaves a hook is logged and ends only
/// that call. Cloning a node copy-constructs its components and redirects every `Ref` that points into the cloned
/// subtree, so refer to other objects by `Ref`; a class that cannot be copied deletes its copy constructor.
class Component : public Object {
public:
  Component() { followsNode = 1; }
  Component(const Component& original);

  /// Not available in the constructor; use `Awake`.
  Node& GetNode() const { return *node; }

  bool IsEnabled() const { return isEnabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  /// Removes this component, not its node, at the end of the frame.
  void Destroy();

  /// Runs the routine to its first wait. It stops when the node is deactivated or this component destroyed, and does
  /// not start at all on an inactive node. Disabling the component does not stop it.
  RoutineHandle StartRoutine(Routine routine);
  /// Lists, as one of this component's routines, a strand whose steps something else runs: a strand with no frame of
  /// its own, such as one of many short routines of one kind that a single routine runs in their turns. It stops as
  /// the component's routines do, and it is not listed where `StartRoutine` would not start (an empty handle).
  RoutineHandle ListRoutine(detail::StrandPtr<detail::BareStrand> strand);
  /// Takes a strand listed with `ListRoutine` off this component's routines without stopping it: for one about to take
  /// its last step, which ends it whatever that step stops. Where that step sends the object back to its pool, the
  /// pool's stop of the routines then need not reach it, and passes a node whose parts hold no others by.
  void UnlistRoutine(const detail::BareStrand& strand);
  void StopAllRoutines();
  /// Hints for a walk that stops the routines of hundreds of components in turn, each gone cold (a colour special's
  /// bombs going back to the pool): the first fetches the list of the routines' handles; the second, some turns later,
  /// reads that list and fetches the lines of each routine that stopping it reads. Nothing is changed or kept.
  void FetchRoutinesAhead() const;
  void FetchStrandsAhead() const;

  DESCRIBE(Component)

protected:
  /// For a class whose leases are checked often (a board piece's, thousands of times in a frame): its leases count its
  /// own uses instead of its node's, so that a check reads the component alone and not its node too. Its node's
  /// `EndLeases` counts it up with the node. Call it in the constructor, before any lease of it is taken.
  void KeepOwnLeaseCount() { followsNode = 0; }
  /// Lets a component with nothing to do sleep through a hook. It wakes at the end of that hook's order.
  void SetTicking(Tick tick, bool isTicking);

private:
  friend class Object;
  template <class, bool>
  friend struct detail::LeaseUses;
  friend class Node;
  friend class detail::World;
  template <class T>
  friend T* detail::CastTo(Component* component);

  /// Once, when the node is first active, even if this component is disabled. All components of a subtree that is
  /// activated together wake before any of them is enabled.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, before the first per-frame hook.
  virtual void Start() {}
  // A component is listed only for the hooks its class overrides (see `ownTicks`). One made another way is listed for
  // all four, and a hook that is not overridden takes it off its list the first time it runs.
  virtual void FixedUpdate() { SetTicking(Tick::FixedUpdate, false); }
  virtual void Update() { SetTicking(Tick::Update, false); }
  /// After routines and tweens; for animators, skeletons and particles.
  virtual void Animate() { SetTicking(Tick::Animate, false); }
  virtual void LateUpdate() { SetTicking(Tick::LateUpdate, false); }
  virtual void OnDisable() {}
  /// Only for a component that woke. Everything destroyed along with it can still be reached.
  virtual void OnDestroy() {}
  /// The node has a new parent. Called whether or not the node is active.
  virtual void OnParentChanged([[maybe_unused]] bool keptWorldPlacement) {}
  /// A child was added, removed, reordered, activated or deactivated. Called whether or not the node is active.
  virtual void OnChildrenChanged() {}

  void Call(const char* hookName, void (Component::*hook)());
  void WakeIfActive();
  /// Runs `OnEnable` or `OnDisable` if what the component was last told is no longer true.
  void SyncEnabled();
  /// Tells the node whether `routines` became empty or stopped being so since the last time.
  void NoteRoutines();

  static constexpr int kUnlisted = -1;
  static constexpr std::uint8_t kAllTicks = (1u << kTickCount) - 1;
  // The hooks that are not per frame, one bit each in `ownHooks`.
  static constexpr std::uint8_t kOwnsAwake = 1, kOwnsOnEnable = 2, kOwnsOnDisable = 4, kOwnsOnParentChanged = 8,
                                kOwnsOnChildrenChanged = 16, kOwnsStart = 32, kAllHooks = 63;

  bool OwnsTick(size_t tick) const { return (ownTicks >> tick) & 1u; }

  /// Whether drawing keeps track of the component (a renderer or a mask), learnt the first time it is switched, and
  /// for one it does, whether the component is among the drawn ones now: the mark replaces a look-up in a set.
  enum class Drawn : std::uint8_t { Unknown, Tracked, Untracked, Listed };

  // What switching a component on or off reads comes first, beside `Object`'s own fields: the activity walk and
  // `SyncEnabled` touch thousands of cold components in a frame, and a component that ticks nothing and overrides no
  // hook needs only this one stretch: the flags on either side of the node, 24 bytes from `Object`'s count of uses on,
  // which lie on one line for three of the four places in a line that a 16-byte aligned object may take. The routines
  // follow, then what ticking adds; what only cloning and casts read comes last.
  bool isEnabled = true;
  bool isAwake = false;
  bool isLive = false;
  Drawn drawn = Drawn::Unknown;
  Node* node = nullptr;
  bool hasStarted = false;
  bool isDoomed = false;
  bool wasToldOfDestruction = false;
  /// Whether the node counts this component among those that hold routines (`Node::MayRunRoutines`).
  bool holdsRoutines = false;
  /// One bit for each `Tick` whose hook the class overrides, set where the class is known (`Node::Add`), copied along.
  std::uint8_t ownTicks = kAllTicks;
  /// The same for the other hooks that `Component` leaves empty: one the class does not override is not called.
  std::uint8_t ownHooks = kAllHooks;
  /// One bit for each `Tick` whose hook the component has not asked to sleep through (`SetTicking`).
  std::uint8_t wantedTicks = kAllTicks;
  std::vector<RoutineHandle> routines;
  std::array<int, kTickCount> tickIndex{kUnlisted, kUnlisted, kUnlisted, kUnlisted};
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
  /// Where the bases of the component's own class sit, learnt as they are looked up; set with `ownTicks`, copied along.
  detail::CastRecord* castRecord = &detail::unknownClassCasts;
};

}  // namespace Platform
