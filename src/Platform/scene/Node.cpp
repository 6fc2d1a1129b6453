#include "Platform/scene/Node.h"

#include <algorithm>
#include <ranges>

#include "Platform/core/CloneMemory.h"
#include "Platform/core/Log.h"
#include "Platform/core/TypeName.h"
#include "Platform/scene/Scenes.h"
#include "Platform/scene/World.h"

namespace Platform {
namespace {

Node& OrActiveScene(Node* parent) { return parent ? *parent : Scenes::Active(); }

/// Reserves the identities of a subtree's copies, so that a handle copied before its target already points at it.
class Twins {
public:
  /// A level start clones a few thousand subtrees one after another: the list keeps its room from one to the next,
  /// where growing it anew for each was a sixth of the cloning. A copy made while another is being made takes a list
  /// of its own.
  Twins() {
    if (!spareLists.empty()) {
      pairs = std::move(spareLists.back());
      spareLists.pop_back();
    }
  }
  Twins(const Twins&) = delete;
  ~Twins() {
    for (const auto& [original, twin] : pairs) original->twin = nullptr;
    pairs.clear();
    spareLists.push_back(std::move(pairs));
  }

  void Reserve(detail::Anchor* original) {
    original->twin = new detail::Anchor;
    pairs.emplace_back(original, detail::AnchorPtr(original->twin));
  }

private:
  using Pairs = std::vector<std::pair<detail::Anchor*, detail::AnchorPtr>>;
  static thread_local std::vector<Pairs> spareLists;
  Pairs pairs;
};

thread_local std::vector<Twins::Pairs> Twins::spareLists;

/// The remembered answers of `detail::CastOffset` for one thread: open addressing over pairs of type identities.
class CastTable {
public:
  std::ptrdiff_t* Find(const std::type_info* from, const std::type_info* to) {
    if (entries.empty()) return nullptr;
    for (size_t at = Slot(from, to);; at = (at + 1) & (entries.size() - 1)) {
      Entry& entry = entries[at];
      if (entry.from == from && entry.to == to) return &entry.offset;
      if (!entry.from) return nullptr;
    }
  }

  void Insert(const std::type_info* from, const std::type_info* to, std::ptrdiff_t offset) {
    if ((count + 1) * 2 > entries.size()) Grow();
    size_t at = Slot(from, to);
    while (entries[at].from) at = (at + 1) & (entries.size() - 1);
    entries[at] = {from, to, offset};
    ++count;
  }

private:
  struct Entry {
    const std::type_info* from = nullptr;
    const std::type_info* to = nullptr;
    std::ptrdiff_t offset = 0;
  };

  size_t Slot(const std::type_info* from, const std::type_info* to) const {
    const auto key =
        reinterpret_cast<std::uintptr_t>(from) * 0x9E3779B97F4A7C15u ^ reinterpret_cast<std::uintptr_t>(to);
    return static_cast<size_t>((key * 0xC2B2AE3D27D4EB4Fu) >> 32) & (entries.size() - 1);
  }

  void Grow() {
    std::vector<Entry> old = std::exchange(entries, std::vector<Entry>(std::max<size_t>(64, entries.size() * 2)));
    count = 0;
    for (const Entry& entry : old)
      if (entry.from) Insert(entry.from, entry.to, entry.offset);
  }

  std::vector<Entry> entries;
  size_t count = 0;
};

}  // namespace

std::ptrdiff_t detail::CastOffset(const Component& component, const std::type_info& target, void* (*cast)(Component&)) {
  // Keyed by the identity of the type records: a type that had two records would only be looked up twice.
  thread_local CastTable table;
  const std::type_info* from = &typeid(component);
  if (const std::ptrdiff_t* known = table.Find(from, &target)) return *known;
  Component& source = const_cast<Component&>(component);
  const void* found = cast(source);
  const std::ptrdiff_t offset =
      found ? static_cast<const std::byte*>(found) - reinterpret_cast<const std::byte*>(&source) : kNotCastable;
  table.Insert(from, &target, offset);
  return offset;
}

detail::CastRecord detail::unknownClassCasts;

std::uint32_t detail::TakeCastSlot() {
  static std::atomic<std::uint32_t> taken = 0;
  return std::min(taken.fetch_add(1, std::memory_order_relaxed), kCastSlots - 1);
}

std::int32_t detail::LearnCast(Component& component, CastRecord& record, std::uint32_t slot,
                               const std::type_info& target, void* (*cast)(Component&)) {
  const std::ptrdiff_t offset = CastOffset(component, target, cast);
  // An offset lies inside the component, so it fits.
  const std::int32_t known = offset == kNotCastable ? CastRecord::kNone : static_cast<std::int32_t>(offset + 1);
  if (&record != &unknownClassCasts && slot != kCastSlots - 1)
    record.offsets[slot].store(known, std::memory_order_relaxed);
  return known;
}

void detail::FailedCast(const Component& component, const std::type_info& target) {
  fmt::print(stderr, "A look-up of {} on a {} gave another answer than a cast\n", TypeName(target),
             TypeName(typeid(component)));
  std::abort();
}

detail::OwnedNodes::~OwnedNodes() {
  for (Node* child : *this) delete child;
}

detail::OwnedComponents::~OwnedComponents() {
  std::destroy(items, items + count);
  if (items != inlineItems) ::operator delete(items);
}

detail::OwnedComponents::Owned* detail::OwnedComponents::erase(Owned* at) {
  std::move(at + 1, end(), at);
  std::destroy_at(items + --count);
  return at;
}

void detail::OwnedComponents::MoveTo(size_t newRoom) {
  Owned* moved = static_cast<Owned*>(::operator new(newRoom * sizeof(Owned)));
  std::uninitialized_move(items, items + count, moved);
  std::destroy(items, items + count);
  if (items != inlineItems) ::operator delete(items);
  items = moved;
  room = static_cast<std::uint32_t>(newRoom);
}

Node& Node::Create(std::string name, Node* parent) {
  Node& node = CreateInactive(std::move(name), parent);
  node.SetActive(true);
  return node;
}

Node& Node::CreateInactive(std::string name, Node* parent) {
  Node& node = OrActiveScene(parent).Adopt(std::unique_ptr<Node>(new Node(std::move(name))));
  node.layer = node.parent->layer;
  return node;
}

Node::Node(const Node& original)
    : Object(original),
      isActiveSelf(original.isActiveSelf),
      localPosition(original.localPosition),
      localScale(original.localScale),
      localRotation(original.localRotation),
      name(original.name),
      tag(original.tag),
      layer(original.layer) {
  // A copy follows no count until it is placed: it starts at the count that the handles copied into it were taken at.
  use = original.LeaseCount();
  followsNode = 0;
  isNode = 1;
  components.reserve(original.components.size());
  children.reserve(original.children.size());
  for (const std::unique_ptr<Component>& component : original.components) {
    const Component& source = *component;
    if (source.isDoomed) continue;
    if (!source.clone) throw std::logic_error(TypeName(typeid(source)) + " cannot be cloned");
    Component& copy = *components.emplace_back(source.clone(source));
    copy.node = this;
    componentHooks |= copy.ownHooks;
    if (!copy.followsNode) hasOwnCountingParts = true;
  }
  for (const Node* child : original.children)
    if (!child->isDoomed) Adopt(std::unique_ptr<Node>(new Node(*child)));
}

Node& Node::Clone(Node* newParent) const {
  std::unique_ptr<Node> copy;
  {
    // The copy's nodes, components and anchors are made one after another in memory of their own.
    detail::CloneMemory together;
    Twins twins;
    const_cast<Node*>(this)->Walk(Include::Inactive, [&](const Node& node) {
      twins.Reserve(node.self.anchor);
      for (const std::unique_ptr<Component>& component : node.components) twins.Reserve(component->self.anchor);
    });
    copy.reset(new Node(*this));
  }
  Node& clone = OrActiveScene(newParent).Adopt(std::move(copy));
  clone.NotifyParentChanged(Keep::Local);
  clone.SyncActivity();
  return clone;
}

void Node::Destroy() {
  if (!parent || isDoomed) return;
  isDoomed = true;
  detail::World::Get().Doom(*this);
}

void Node::EndLeases() {
  // A pool ends the leases of a whole piece with its views at once, their nodes gone cold since it was handed out. Most
  // components' leases count their node's uses, and the nodes below a pool's object count its, so only the few that
  // keep their own are reached: the object's, a piece's own part, and the roots of the views it holds.
  ++use;
  if (hasOwnCountingParts)
    for (const std::unique_ptr<Component>& component : components)
      if (!component->followsNode) ++component->use;
  if (keepsLeasesBelow) {
    CheckLeaseHolders();
    if (hasCountedBelow) {
      for (Node* child : children) __builtin_prefetch(child, 1);
      for (Node* child : children) child->EndLeasesBelowHolder();
    }
    return;
  }
  // A node's children are asked for as it is reached, so that the misses of siblings overlap instead of coming one
  // after another. A plain recursion, not `Walk`: a board's teardown ends the leases of a few thousand nodes at once.
  for (Node* child : children) __builtin_prefetch(child, 1);
  for (Node* child : children) child->EndLeases();
}

void Node::EndLeasesBelowHolder() {
  if (keepsLeasesBelow) return EndLeases();
  if (hasOwnCountingParts)
    for (const std::unique_ptr<Component>& component : components)
      if (!component->followsNode) ++component->use;
  if (hasCountedBelow)
    for (Node* child : children) child->EndLeasesBelowHolder();
}

void Node::KeepLeasesBelow() {
  if (keepsLeasesBelow) return;
  // It counts on from where it stood, and so does every node below.
  const std::uint32_t count = LeaseCount();
  leaseHolder = nullptr;
  followsNode = 0;
  use = count;
  keepsLeasesBelow = true;
  for (Node* child : children)
    if (!child->keepsLeasesBelow) child->FollowHolder(this);
  if (parent) parent->NoteCountedBelow();
}

void Node::FollowHolder(Node* holder) {
  const std::uint32_t count = LeaseCount();
  leaseHolder = holder;
  followsNode = holder != nullptr;
  use = holder ? count - holder->use : count;
  for (Node* child : children)
    if (!child->keepsLeasesBelow) child->FollowHolder(holder);
}

void Node::CheckLeaseHolders() const {
#ifndef NDEBUG
  // The long way: each node's holder found from its place, and every node counted where it lies known to those above.
  const auto check = [](const auto& self, const Node& node, const Node* holder) -> void {
    for (const Node* child : node.children) {
      const bool isOwn = child->keepsLeasesBelow;
      if ((isOwn ? nullptr : holder) != child->leaseHolder || child->followsNode != (child->leaseHolder != nullptr) ||
          (child->IsCountedWhereItLies() && !node.hasCountedBelow)) {
        fmt::print(stderr, "{} does not follow the count it lies under\n", child->Path());
        std::abort();
      }
      self(self, *child, isOwn ? child : holder);
    }
  };
  check(check, *this, this);
#endif
}

void Node::ExpireHandles() const {
  self.anchor->object = nullptr;
  for (const std::unique_ptr<Component>& component : components) component->self.anchor->object = nullptr;
  detail::NoteObjectsGone();
}

void Node::SetLayerRecursively(int value) {
  Walk(Include::Inactive, [value](Node& node) { node.layer = value; });
}

void Node::SetActive(bool active) {
  if (isActiveSelf == active) return;
  isActiveSelf = active;
  if (parent) parent->NotifyChildrenChanged();
  SyncActivity();
}

void Node::ChangeActivity() {
  // A part with nothing below it, whose components run no hook as they wake, come on or go off and have no routine to
  // stop, runs no code of anyone else's between its flag's change and the last of its components coming in line: they
  // need no list. A patch's joins switch so by the thousand at the end of a frame in which paint spreads.
  constexpr std::uint8_t kActivityHooks = Component::kOwnsAwake | Component::kOwnsOnEnable | Component::kOwnsOnDisable;
  if (children.empty() && !(componentHooks & kActivityHooks)) {
    const bool active = isActiveSelf && (!parent || parent->isActiveInHierarchy);
    if (active == isActiveInHierarchy) return;
    const auto hasRoutines = [](const std::unique_ptr<Component>& component) { return !component->routines.empty(); };
    if (active || std::ranges::none_of(components, hasRoutines)) {
      isActiveInHierarchy = active;
      if (active) {
        ++detail::World::activationsWaking;
        for (const std::unique_ptr<Component>& component : components) component->WakeIfActive();
        --detail::World::activationsWaking;
      }
      for (const std::unique_ptr<Component>& component : components) component->SyncEnabled();
      return;
    }
  }
  // The flags change first and the hooks run afterwards, because a hook may rearrange the tree. Pool takes and hides
  // come many to a frame, so the lists are kept for the next call; a hook may start another one meanwhile.
  thread_local std::vector<std::vector<Component*>> spareLists;
  std::vector<Component*> affected;
  if (!spareLists.empty()) {
    affected = std::move(spareLists.back());
    spareLists.pop_back();
  }
  SpreadActivity(affected);
  // Nothing wakes in a subtree that was switched off, and no hook runs before the next loop.
  if (isActiveInHierarchy) {
    ++detail::World::activationsWaking;
    for (Component* component : affected) component->WakeIfActive();
    --detail::World::activationsWaking;
  }
  for (Component* component : affected) component->SyncEnabled();
  affected.clear();
  spareLists.push_back(std::move(affected));
}

void Node::SpreadActivity(std::vector<Component*>& affected) {
  const bool active = isActiveSelf && (!parent || parent->isActiveInHierarchy);
  if (active == isActiveInHierarchy) return;
  isActiveInHierarchy = active;
  for (const std::unique_ptr<Component>& component : components) {
    if (!active && !component->routines.empty()) component->StopAllRoutines();
    affected.push_back(component.get());
  }
  for (Node* child : children) child->SpreadActivity(affected);
}

void Node::SetParent(Node* newParent, Keep keep) {
  Node& target = OrActiveScene(newParent);
  if (&target == parent) return;
  if (!parent || IsAbove(target)) throw std::logic_error(Path() + " cannot be moved under " + target.Path());

  if (keep == Keep::World) {
    const Vec2 parentScale = target.WorldScale();
    const Vec2 scale = WorldScale();
    localPosition = target.InverseTransformPoint(Position());
    localRotation = Rotation() - target.Rotation();
    if (parentScale.x != 0 && parentScale.y != 0) localScale = {scale / parentScale, localScale.z};
  }
  Node& oldParent = *parent;
  // Nothing below a node that is inactive after the move is drawn, and what is drawn once it is activated joins then.
  if (isActiveSelf && target.isActiveInHierarchy) detail::World::Get().NoteRearranged(*this);
  target.Adopt(oldParent.Release(*this));
  MarkWorldStale();
  oldParent.NotifyChildrenChanged();
  NotifyParentChanged(keep);
  SyncActivity();
}

bool Node::IsAbove(const Node& node) const {
  // The way up from `node` passes this node before its parent and grandparent, so meeting either of those first
  // settles it: a move between cells of one board, or into a bin beside them, takes a step or two.
  const Node* grandparent = parent ? parent->parent : nullptr;
  const Node* at = &node;
  for (int step = 0; step < 2 && at; ++step, at = at->parent) {
    if (at == this) return true;
    if (at == parent || (grandparent && at == grandparent)) return false;
  }
  // Further up, such as from a pool's bin to the scene, only this node itself is looked for.
  for (; at; at = at->parent)
    if (at == this) return true;
  return false;
}

Node& Node::Adopt(std::unique_ptr<Node> child) {
  LoseShape();
  child->siblingOrder = children.empty() ? 0 : children.back()->siblingOrder + 1;
  children.push_back(child.get());
  child->parent = this;
  // A pool's objects move between bins and holders that follow no count, and keep their own: nothing to walk.
  if (Node* const holder = HolderOfChildren(); !child->keepsLeasesBelow && child->leaseHolder != holder)
    child->FollowHolder(holder);
  if (child->IsCountedWhereItLies()) NoteCountedBelow();
  return *child.release();
}

std::unique_ptr<Node> Node::Release(Node& child) {
  LoseShape();
  children.erase(children.begin() + child.SiblingIndex());
  return std::unique_ptr<Node>(&child);
}

void Node::CheckComponentHooks() const {
#ifndef NDEBUG
  for (const std::unique_ptr<Component>& component : components)
    if (const Component& known = *component; known.ownHooks & ~componentHooks) {
      fmt::print(stderr, "{} on {} overrides hooks its node does not know of\n", TypeName(typeid(known)), Path());
      std::abort();
    }
#endif
}

void Node::NotifyParentChanged(Keep keep) {
  CheckComponentHooks();
  if (componentHooks & Component::kOwnsOnParentChanged)
    for (size_t i = 0; i < components.size(); ++i)
      if (components[i]->ownHooks & Component::kOwnsOnParentChanged)
        Contain("OnParentChanged", [&] { components[i]->OnParentChanged(keep == Keep::World); });
  parent->NotifyChildrenChanged();
}

void Node::NotifyChildrenChanged() {
  CheckComponentHooks();
  if (!(componentHooks & Component::kOwnsOnChildrenChanged)) return;
  for (size_t i = 0; i < components.size(); ++i)
    if (components[i]->ownHooks & Component::kOwnsOnChildrenChanged)
      components[i]->Call("OnChildrenChanged", &Component::OnChildrenChanged);
}

bool Node::IsWithin(const Node& ancestor) const {
  for (const Node* at = this; at; at = at->parent)
    if (at == &ancestor) return true;
  return false;
}

std::vector<Node*> Node::Children() const {
  std::vector<Node*> copy;
  copy.assign(children.begin(), children.end());
  return copy;
}

int Node::SiblingIndex() const {
  if (!parent) return 0;
  // The last is the commonest to leave; any other is found by halving, as the numbers grow along the list. A long
  // list of trails under one cell goes back to its pool in another order than it was made in.
  const auto& siblings = parent->children;
  if (siblings.back() == this) return static_cast<int>(siblings.size() - 1);
  const auto at = std::ranges::partition_point(
      siblings, [this](const Node* sibling) { return sibling->siblingOrder < siblingOrder; });
#ifndef NDEBUG
  if (at == siblings.end() || *at != this) {
    fmt::print(stderr, "{} is not where its number puts it among its siblings\n", Path());
    std::abort();
  }
#endif
  return static_cast<int>(at - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent) return;
  index = std::clamp(index, 0, parent->ChildCount() - 1);
  if (index == SiblingIndex()) return;
  if (isActiveInHierarchy) detail::World::Get().NoteRearranged(*this);
  // The list keeps its room across the two steps, so the second does not allocate.
  std::unique_ptr<Node> moved = parent->Release(*this);
  parent->children.insert(parent->children.begin() + index, moved.release());
  std::uint64_t number = 0;
  for (Node* sibling : parent->children) sibling->siblingOrder = number++;
  parent->NotifyChildrenChanged();
}

Node* Node::Find(std::string_view path) {
  if (path.empty()) return this;
  const size_t slash = path.find('/');
  const std::string_view step = path.substr(0, slash);
  const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
  if (step == ".") return Find(rest);
  if (step == "..") return parent ? parent->Find(rest) : nullptr;
  for (Node* child : children)
    if (child->name == step) return child->Find(rest);
  return nullptr;
}

Node* Node::FindDescendant(std::string_view descendantName) {
  for (Node* child : children) {
    if (child->name == descendantName) return child;
    if (Node* found = child->FindDescendant(descendantName)) return found;
  }
  return nullptr;
}

std::string Node::Path() const { return parent ? parent->Path() + "/" + name : name; }

void Node::Attach(std::unique_ptr<Component> component) {
  LoseShape();
  Component& attached = *components.emplace_back(std::move(component));
  attached.node = this;
  componentHooks |= attached.ownHooks;
  if (!attached.followsNode) {
    hasOwnCountingParts = true;
    if (parent) parent->NoteCountedBelow();
  }
  attached.WakeIfActive();
  attached.SyncEnabled();
}

void Node::SetLocalPosition(const Vec3& position) {
  localPosition = position;
  MarkWorldStale();
}

void Node::SetLocalRotation(float degrees) {
  localRotation = degrees;
  MarkWorldStale();
}

void Node::SetLocalScale(const Vec3& scale) {
  localScale = scale;
  MarkWorldStale();
}

Vec3 Node::Position() const {
  const Vec2& origin = LocalToWorld().origin;
  return {origin.x, origin.y, worldDepth};
}

float Node::Rotation() const { return localRotation + (parent ? parent->Rotation() : 0); }

Vec2 Node::WorldScale() const { return Vec2(localScale) * (parent ? parent->WorldScale() : Vec2(1)); }

void Node::SetPosition(const Vec3& position) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Node::SetRotation(float degrees) { SetLocalRotation(degrees - (parent ? parent->Rotation() : 0)); }

Vec3 Node::TransformPoint(const Vec3& local) const {
  const Vec2 point = LocalToWorld().Point(local);
  return {point, worldDepth + local.z};
}

Vec3 Node::InverseTransformPoint(const Vec3& point) const {
  const Vec2 local = LocalToWorld().InversePoint(point);
  return {local, point.z - worldDepth};
}

void Node::MarkShape() {
  Walk(Include::Inactive, [](Node& node) { node.isShapeMarked = true; });
}

void Node::LoseMarkedShape() {
  // Every node below a marked one was marked with it, and none has lost its mark without its parents losing theirs.
  for (Node* at = this; at && at->isShapeMarked; at = at->parent) at->isShapeMarked = false;
}

void Node::MarkWorldStale() {
  // Everything below a stale node is stale already.
  if (isWorldStale) return;
  isWorldStale = true;
  for (Node* child : children) child->MarkWorldStale();
}

void Node::RefreshWorld() const {
  world = Affine::From(localPosition, localRotation, localScale);
  worldDepth = localPosition.z;
  if (parent) {
    world = parent->LocalToWorld() * world;
    worldDepth += parent->worldDepth;
  }
  isWorldStale = false;
}

}  // namespace Platform
