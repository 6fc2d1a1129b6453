#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/core/Math.h"
#include "Platform/scene/Cast.h"
#include "Platform/scene/Component.h"

namespace Platform {

class Node;

namespace detail {
/// The children of a node, which it owns, as plain pointers: one that leaves from the middle of a long list, or is put
/// back there, moves the others along as one block of memory.
class OwnedNodes : public std::vector<Node*> {
public:
  OwnedNodes() = default;
  OwnedNodes(const OwnedNodes&) = delete;
  OwnedNodes& operator=(const OwnedNodes&) = delete;
  /// Deletes them first to last.
  ~OwnedNodes();
};

/// The components of a node, which it owns, in the order they were added. Most nodes have one or two, and those lie
/// in the list itself, inside the node: switching a subtree on or off, or looking a component up on a cold node, then
/// reads no block of its own for them. More go to the heap together, as in a vector.
class OwnedComponents {
public:
  using Owned = std::unique_ptr<Component>;

  OwnedComponents() : items(inlineItems) {}
  OwnedComponents(const OwnedComponents&) = delete;
  OwnedComponents& operator=(const OwnedComponents&) = delete;
  /// Deletes them first to last.
  ~OwnedComponents();

  Owned* begin() { return items; }
  Owned* end() { return items + count; }
  const Owned* begin() const { return items; }
  const Owned* end() const { return items + count; }
  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  Owned& operator[](size_t index) { return items[index]; }
  const Owned& operator[](size_t index) const { return items[index]; }

  void reserve(size_t wanted) {
    if (wanted > room) MoveTo(wanted);
  }
  Owned& emplace_back(Owned component) {
    if (count == room) MoveTo(2 * room);
    return *std::construct_at(items + count++, std::move(component));
  }
  void push_back(Owned component) { emplace_back(std::move(component)); }
  /// Those after it move down one place.
  Owned* erase(Owned* at);

private:
  static constexpr std::uint32_t kInline = 2;

  void MoveTo(size_t newRoom);

  // The count first, so that it lies beside the node's parent and children, which a pool's check of a subtree's
  // shape reads with it.
  std::uint32_t count = 0;
  std::uint32_t room = kInline;
  Owned* items;
  // Only the first `count` of the place `items` points at are alive.
  union {
    Owned inlineItems[kInline];
  };
};
}  // namespace detail

/// Whether a change of parent keeps a node's local placement or its place in the world.
enum class Keep { Local, World };
/// Whether a search also looks at nodes that are not active.
enum class Include { Active, Inactive };

/// An object of a scene: a name, a placement, and the children and components that it owns.
///
/// Nothing is destroyed before the end of the frame, so a pointer or reference is good until then; keep a `Ref` for
/// longer. A top-level node is a child of its scene's root. Rotation is about the view axis, in degrees, anticlockwise.
class Node final : public Object {
public:
  /// A new, active node; with no parent it goes into the active scene.
  static Node& Create(std::string name, Node* parent = nullptr);
  /// An inactive one, whose components wake together when it is activated.
  static Node& CreateInactive(std::string name, Node* parent = nullptr);
  Node& AddChild(std::string childName) { return Create(std::move(childName), this); }

  /// A deep copy under `parent`, or in the active scene. References inside the subtree point into the copy, and the
  /// copied components wake afresh.
  Node& Clone(Node* parent = nullptr) const;

  /// Destroys the node and everything below it at the end of the frame.
  void Destroy();
  bool IsDestroyPending() const { return isDoomed; }
  /// Empties every `Lease` of this subtree's nodes and components. A pool calls it when the node changes hands.
  void EndLeases();
  /// Makes the leases of the nodes below this one, and of their parts that follow them, count this node's uses, so that
  /// `EndLeases` here counts up this node alone and not each node below it: for the root of what a pool hands on whole.
  /// It goes on while the nodes stay below; one that leaves counts on from where it was. A node that keeps the leases
  /// below it, and a part that keeps a count of its own (`Component::KeepOwnLeaseCount`), are still counted up where
  /// they lie, so a piece given back with its views ends theirs too.
  void KeepLeasesBelow();

  void SetLayerRecursively(int value);

  // Activity

  bool IsActiveSelf() const { return isActiveSelf; }
  bool IsActiveInHierarchy() const { return isActiveInHierarchy; }
  void SetActive(bool active);
  /// False when no component here holds a routine, so that a walk stopping routines may pass the node by without
  /// reading its components. True may still mean only routines that have ended.
  bool MayRunRoutines() const { return routineHolders != 0; }
  /// Marks this node and every node below it, so that `KeepsMarkedShape` tells whether the subtree is still as it is
  /// now.
  void MarkShape();
  /// Whether, since the last `MarkShape` here or above, no node of the subtree has gained, lost or reordered a child,
  /// gained or lost a component, or had a component begin to hold routines: the same nodes and components, alive and in
  /// the same order. Read from this node alone, where checking a copy against its template reads every node of it: a
  /// pool veils a thousand cold views in a frame.
  bool KeepsMarkedShape() const { return isShapeMarked; }

  // Hierarchy

  /// Null only for the root of a scene.
  Node* Parent() const { return parent; }
  /// Makes this the last child of `newParent`, or of the active scene's root. The same parent changes nothing.
  void SetParent(Node* newParent, Keep keep = Keep::Local);
  /// True for the node itself too.
  bool IsWithin(const Node& ancestor) const;
  int ChildCount() const { return static_cast<int>(children.size()); }
  /// How many components the node has, read without reaching any of them.
  int ComponentCount() const { return static_cast<int>(components.size()); }
  Node& Child(int index) const { return *children.at(index); }
  /// A copy of the list, so children may be moved or added while it is walked.
  std::vector<Node*> Children() const;
  int SiblingIndex() const;
  /// An index out of range means the nearest end.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

  /// Follows a path of names such as "Panel/Title"; "." is this node and ".." its parent.
  Node* Find(std::string_view path);
  /// The first node of that name at any depth below this one, active or not.
  Node* FindDescendant(std::string_view descendantName);
  /// The names from the scene down, for messages.
  std::string Path() const;

  /// Calls `visit(Node&)` for this node and all below it, parents first. It must not rearrange them.
  void Walk(Include include, auto&& visit) {
    visit(*this);
    for (size_t i = 0; i < children.size(); ++i)
      if (include == Include::Inactive || children[i]->isActiveSelf) children[i]->Walk(include, visit);
  }

  // Components

  /// On an active node the component wakes and is enabled inside this call.
  template <std::derived_from<Component> T, class... Args>
  T& Add(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    static_cast<Component*>(component)->ownTicks = OwnTicks<T>();
    static_cast<Component*>(component)->ownHooks = OwnHooks<T>();
    static_cast<Component*>(component)->castRecord = &detail::castRecordOf<T>;
    if constexpr (std::is_copy_constructible_v<T>)
      static_cast<Component*>(component)->clone = [](const Component& original) {
        T* copy = new T(static_cast<const T&>(original));
        static_cast<Component*>(copy)->castRecord = &detail::castRecordOf<T>;  // though its copy forgot the base's
        return std::unique_ptr<Component>(copy);
      };
    Attach(std::unique_ptr<Component>(component));
    return *component;
  }

  /// The first component that is a `T`, which may also be an interface, or null.
  template <class T>
  T* Get() const {
    for (const std::unique_ptr<Component>& component : components)
      if (T* found = detail::CastTo<T>(component.get())) return found;
    return nullptr;
  }
  template <class T>
  T& GetOrAdd() {
    T* found = Get<T>();
    return found ? *found : Add<T>();
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> all;
    Collect(all);
    return all;
  }
  /// Calls `visit(T&)` on each component that is a `T`, in the order `GetAll` gives, without making a list. A
  /// component the visit adds to this node is not visited.
  template <class T>
  void ForEach(auto&& visit) const {
    for (size_t i = 0, count = components.size(); i < count && i < components.size(); ++i)
      if (T* found = detail::CastTo<T>(components[i].get())) visit(*found);
  }
  /// On this node or the nearest one above it.
  template <class T>
  T* GetInParents() const {
    for (const Node* at = this; at; at = at->parent)
      if (T* found = at->Get<T>()) return found;
    return nullptr;
  }
  /// On this node or below it, depth first.
  template <class T>
  T* GetInChildren(Include include = Include::Active) const {
    T* found = Get<T>();
    for (size_t i = 0; !found && i < children.size(); ++i)
      if (include == Include::Inactive || children[i]->isActiveSelf) found = children[i]->GetInChildren<T>(include);
    return found;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(Include include = Include::Active) {
    std::vector<T*> all;
    Walk(include, [&](const Node& at) { at.Collect(all); });
    return all;
  }

  // Placement

  const Vec3& LocalPosition() const { return localPosition; }
  float LocalRotation() const { return localRotation; }
  const Vec3& LocalScale() const { return localScale; }
  void SetLocalPosition(const Vec3& position);
  void SetLocalRotation(float degrees);
  void SetLocalScale(const Vec3& scale);
  void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

  /// In the world. Depth adds up along the parents and is not scaled.
  Vec3 Position() const;
  float Rotation() const;
  Vec2 WorldScale() const;
  void SetPosition(const Vec3& position);
  void SetRotation(float degrees);

  const Affine& LocalToWorld() const {
    if (isWorldStale) RefreshWorld();
    return world;
  }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& point) const;

private:
  friend class Component;
  friend class Object;
  friend class detail::World;
  template <class, bool>
  friend struct detail::LeaseUses;

  explicit Node(std::string nodeName) : name(std::move(nodeName)) { isNode = 1; }
  Node(const Node& original);

  /// Which per-frame hooks `T` or a class between it and `Component` overrides. Looking a hook up through `T` finds
  /// `Component`'s own only when nothing below overrides it; a private override cannot be named from here, and a name
  /// that cannot be looked up plainly counts as overridden, so a doubt lists the component as before.
  template <class T>
  static constexpr std::uint8_t OwnTicks() {
    using Base = void (Component::*)();
    std::uint8_t own = 0;
    const auto note = [&own](Tick tick, bool isOwn) {
      own |= static_cast<std::uint8_t>(isOwn) << static_cast<int>(tick);
    };
    if constexpr (requires { &T::FixedUpdate; })
      note(Tick::FixedUpdate, !std::is_same_v<decltype(&T::FixedUpdate), Base>);
    else
      note(Tick::FixedUpdate, true);
    if constexpr (requires { &T::Update; })
      note(Tick::Update, !std::is_same_v<decltype(&T::Update), Base>);
    else
      note(Tick::Update, true);
    if constexpr (requires { &T::Animate; })
      note(Tick::Animate, !std::is_same_v<decltype(&T::Animate), Base>);
    else
      note(Tick::Animate, true);
    if constexpr (requires { &T::LateUpdate; })
      note(Tick::LateUpdate, !std::is_same_v<decltype(&T::LateUpdate), Base>);
    else
      note(Tick::LateUpdate, true);
    return own;
  }

  /// Which of the hooks that are not per frame `T` or a class between it and `Component` overrides, found as
  /// `OwnTicks` finds them.
  template <class T>
  static constexpr std::uint8_t OwnHooks() {
    using Plain = void (Component::*)();
    std::uint8_t own = 0;
    if (!requires { requires std::is_same_v<decltype(&T::Awake), Plain>; }) own |= Component::kOwnsAwake;
    if (!requires { requires std::is_same_v<decltype(&T::OnEnable), Plain>; }) own |= Component::kOwnsOnEnable;
    if (!requires { requires std::is_same_v<decltype(&T::Start), Plain>; }) own |= Component::kOwnsStart;
    if (!requires { requires std::is_same_v<decltype(&T::OnDisable), Plain>; }) own |= Component::kOwnsOnDisable;
    if (!requires { requires std::is_same_v<decltype(&T::OnParentChanged), void (Component::*)(bool)>; })
      own |= Component::kOwnsOnParentChanged;
    if (!requires { requires std::is_same_v<decltype(&T::OnChildrenChanged), Plain>; })
      own |= Component::kOwnsOnChildrenChanged;
    return own;
  }

  template <class T>
  void Collect(std::vector<T*>& all) const {
    for (const std::unique_ptr<Component>& component : components)
      if (T* found = detail::CastTo<T>(component.get())) all.push_back(found);
  }
  void Attach(std::unique_ptr<Component> component);
  Node& Adopt(std::unique_ptr<Node> child);
  std::unique_ptr<Node> Release(Node& child);
  /// Whether `node` is this one or below it.
  bool IsAbove(const Node& node) const;
  void NotifyParentChanged(Keep keep);
  /// In a checked build, aborts when `componentHooks` misses a hook of one of the components.
  void CheckComponentHooks() const;
  void NotifyChildrenChanged();
  /// Brings the subtree in line with its parent's activity and runs the hooks that follow from that.
  void SyncActivity() {
    if (isActiveInHierarchy != (isActiveSelf && (!parent || parent->isActiveInHierarchy))) ChangeActivity();
  }
  void ChangeActivity();
  void SpreadActivity(std::vector<Component*>& affected);
  /// Empties the handles to this node and its components, so that no destructor reaches a half-destroyed neighbour.
  void ExpireHandles() const;
  void MarkWorldStale();
  void RefreshWorld() const;
  /// Takes the mark of `MarkShape` off this node and the marked nodes above it: a change here changes their shape too.
  void LoseShape() {
    if (isShapeMarked) LoseMarkedShape();
  }
  void LoseMarkedShape();
  /// What a `Lease` of this node compares: its own count, or where it lies below a node that keeps the leases below
  /// it, that one's count moved by this node's own.
  std::uint32_t LeaseCount() const { return followsNode ? (use + leaseHolder->use) & kUseMask : use; }
  /// The node whose count this node's children follow, if any.
  Node* HolderOfChildren() { return keepsLeasesBelow ? this : leaseHolder; }
  /// Makes this node and those below it, down to any that keeps the leases below it, follow `holder` (or none), each
  /// with the count it has now.
  void FollowHolder(Node* holder);
  /// Tells this node and those above it that a node below may need counting up at `EndLeases` of a node that keeps the
  /// leases below it.
  void NoteCountedBelow() {
    for (Node* at = this; at && !at->hasCountedBelow; at = at->parent) at->hasCountedBelow = true;
  }
  bool IsCountedWhereItLies() const { return keepsLeasesBelow || hasOwnCountingParts || hasCountedBelow; }
  /// Counts up what still counts its own uses below a node that keeps the leases below it, whose count went up.
  void EndLeasesBelowHolder();
  /// In a checked build, aborts where a node below this one follows another count than the one it lies under.
  void CheckLeaseHolders() const;

  // What the activity walk, a pool's walk over a subtree and a change of parent read comes first, beside `Object`'s own
  // fields: they touch thousands of cold nodes in a frame. The placement follows; the names are read far less often.
  bool isActiveSelf = false;
  bool isActiveInHierarchy = false;
  // Bits, so that the count below fits on the first line of the node beside its activity.
  bool isDoomed : 1 = false;
  mutable bool isWorldStale : 1 = true;
  /// Whether a component here keeps a count of uses of its own (`Component::KeepOwnLeaseCount`), which `EndLeases`
  /// then counts up too. It stays once set: a bit too many only costs a look at the components.
  bool hasOwnCountingParts : 1 = false;
  bool isShapeMarked : 1 = false;
  /// Set by `KeepLeasesBelow`: the nodes below, down to the next node that has it, follow this node's count.
  bool keepsLeasesBelow : 1 = false;
  /// Whether a node below may keep the leases below it or have a part with a count of its own, which `EndLeases` of a
  /// node that keeps the leases below it must still reach. Set on every node above such a one; it stays once set.
  bool hasCountedBelow : 1 = false;
  /// How many of the components keep a list of routines that is not empty (`Component::holdsRoutines`). At its
  /// highest it stays there, which only keeps `MayRunRoutines` true.
  std::uint8_t routineHolders = 0;
  Node* parent = nullptr;
  detail::OwnedNodes children;
  detail::OwnedComponents components;
  /// The hooks that are not per frame which some component here overrides (`Component::ownHooks`, joined), so that a
  /// node none of whose components heeds a move or a change of children is not asked. It is not narrowed when a
  /// component goes: a bit too many only costs a look.
  std::uint8_t componentHooks = 0;
  /// The nearest node above that keeps the leases below it, whose count this node's follows (`followsNode`).
  Node* leaseHolder = nullptr;
  Vec3 localPosition{0};
  Vec3 localScale{1};
  float localRotation = 0;
  mutable Affine world;
  mutable float worldDepth = 0;
  /// Grows along the parent's children, so that a node's place among them is found by halving. Set when the node
  /// joins them at the end, and for all of them when one is moved among the others.
  std::uint64_t siblingOrder = 0;

public:
  // Declared last so that the fields above lie together.
  std::string name;
  std::string tag;
  /// From 0 to 31; a camera draws the layers of its culling mask. New children start on their parent's.
  int layer = 0;
};

// Most components' leases count their node's uses, so that a pool's walk over a subtree at each return counts up its
// nodes alone.
template <class T>
struct detail::LeaseUses<T, true> {
  static std::uint32_t Of(const Component& part) {
    if (!part.followsNode) return part.use;
    const Node* const node = part.node;
    return node ? node->LeaseCount() : 0;
  }
};

}  // namespace Platform
