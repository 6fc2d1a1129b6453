#include "Platform/scene/World.h"

#include <bit>

#include "Platform/core/Log.h"
#include "Platform/core/TypeName.h"

namespace Platform::detail {

bool PointerSet::insert(const void* pointer) {
  if (2 * (count + 1) > slots.size()) Grow();
  size_t at = Home(pointer);
  for (; slots[at]; at = (at + 1) & mask)
    if (slots[at] == pointer) return false;
  slots[at] = pointer;
  ++count;
  return true;
}

bool PointerSet::erase(const void* pointer) {
  if (count == 0) return false;
  size_t at = Home(pointer);
  for (; slots[at] != pointer; at = (at + 1) & mask)
    if (!slots[at]) return false;
  // Those after it in its run move back where their probe from home would reach them, so no run has a gap.
  for (size_t next = (at + 1) & mask; slots[next]; next = (next + 1) & mask) {
    const size_t home = Home(slots[next]);
    if (((next - home) & mask) >= ((next - at) & mask)) {
      slots[at] = slots[next];
      at = next;
    }
  }
  slots[at] = nullptr;
  --count;
  return true;
}

void PointerSet::Grow() {
  std::vector<const void*> old = std::exchange(slots, std::vector<const void*>(std::max<size_t>(64, 2 * slots.size())));
  mask = slots.size() - 1;
  shift = 64 - std::countr_zero(slots.size());
  count = 0;
  for (const void* pointer : old)
    if (pointer) insert(pointer);
}

World::World() : active(new Node("Untitled")), persistent(new Node("Persistent")), prototypes(new Node("Prototypes")) {
  active->SetActive(true);
  persistent->SetActive(true);
}

World::~World() { DestroyEverything(); }

void World::SetListed(Component& component, Tick tick, bool isListed) {
  TickList& list = ticks[static_cast<size_t>(tick)];
  int& index = component.tickIndex[static_cast<size_t>(tick)];
  if (isListed == (index != Component::kUnlisted)) return;
  if (isListed) {
    index = static_cast<int>(list.components.size());
    list.components.push_back(&component);
  } else {
    list.components[std::exchange(index, Component::kUnlisted)] = nullptr;
    list.hasGaps = true;
  }
}

void World::NoteDrawn(const Component& component) {
  if (component.drawn == Component::Drawn::Unknown) [[unlikely]] {
    // Once for each component; the answer for each final type is kept too, for the many made of one class.
    struct Known {
      const std::type_info* type = nullptr;
      bool draws = false;
    };
    static constinit thread_local std::array<Known, 256> known;
    const std::type_info* type = &typeid(component);
    Known& slot = known[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15u) >> 56];
    if (slot.type != type) slot = {type, DrawsOrMasks(component)};
    const_cast<Component&>(component).drawn = slot.draws ? Component::Drawn::Tracked : Component::Drawn::Untracked;
  }
  if (component.drawn == Component::Drawn::Untracked) return;
  if (!component.isEnabled || !component.node->IsActiveInHierarchy()) return ForgetDrawn(component);
  if (component.drawn == Component::Drawn::Listed) return;
  const_cast<Component&>(component).drawn = Component::Drawn::Listed;
  ++drawn.count;
#ifndef NDEBUG
  drawn.checked.insert(&component);
#endif
  // A new component may take the place of one destroyed since the last frame.
  if (!drawn.gone.empty()) drawn.gone.erase(&component);
  if (drawn.isOrderStale) return;
  if (drawn.joined.size() + drawn.moved.size() >= Drawn::kMostNoted) return drawn.MarkStale();
  drawn.joined.push_back(&component);
}

void World::NoteRearranged(Node& node) {
  if (drawn.isOrderStale || drawn.IsEmpty()) return;
  if (drawn.joined.size() + drawn.moved.size() >= Drawn::kMostNoted) return drawn.MarkStale();
  drawn.moved.emplace_back(node);
}

const Component* World::LastIn(const Node& node, Search& search) {
  search.budget -= 1 + static_cast<int>(node.components.size());
  for (size_t i = node.children.size(); i-- > 0 && search.budget > 0;)
    if (const Node& child = *node.children[i]; child.isActiveSelf)
      if (const Component* found = LastIn(child, search)) return found;
  if (search.budget <= 0) return nullptr;
  for (size_t i = node.components.size(); i-- > 0;)
    if (search.isPlaced(*node.components[i])) return node.components[i].get();
  return nullptr;
}

size_t World::PlaceAmongSiblings(const Node& child, Search& search) {
  const auto& siblings = child.parent->children;
  // From the end, where a move puts a node. A step is a comparison of pointers, far cheaper than a look at a component.
  size_t place = siblings.size();
  while (place > 0 && siblings[place - 1] != &child) --place;
  search.budget -= static_cast<int>((siblings.size() - place) / 16);
  return place;
}

std::optional<const Component*> World::LastBefore(const Component& component, Search& search) const {
  const Node* at = component.node;
  const auto& own = at->components;
  size_t place = own.size();
  while (place > 0 && own[place - 1].get() != &component) --place;
  if (place == 0) return std::nullopt;
  for (size_t i = place - 1; i-- > 0;)
    if (search.isPlaced(*own[i])) return own[i].get();
  search.budget -= static_cast<int>(own.size());

  for (; at->parent; at = at->parent) {
    const Node& parent = *at->parent;
    const size_t index = PlaceAmongSiblings(*at, search);
    if (index == 0) return std::nullopt;
    for (size_t i = index - 1; i-- > 0 && search.budget > 0;)
      if (const Node& sibling = *parent.children[i]; sibling.isActiveSelf)
        if (const Component* found = LastIn(sibling, search)) return found;
    if (search.budget <= 0) return std::nullopt;
    for (size_t i = parent.components.size(); i-- > 0;)
      if (search.isPlaced(*parent.components[i])) return parent.components[i].get();
  }
  if (at == active.get()) return nullptr;
  if (at != persistent.get()) return std::nullopt;
  const Component* found = LastIn(*active, search);
  if (search.budget <= 0) return std::nullopt;
  return found;
}

void World::ForgetDrawn(const Component& component) {
  if (component.drawn != Component::Drawn::Listed) return;
  const_cast<Component&>(component).drawn = Component::Drawn::Tracked;
  --drawn.count;
  drawn.hasLeft = true;
#ifndef NDEBUG
  drawn.checked.erase(&component);
#endif
}

void World::ForgetDestroyed(const Component& component) {
  ForgetDrawn(component);
  // Drawing may still hold it, among the last frame's or the joined ones, even if it left before.
  if (component.drawn != Component::Drawn::Tracked || drawn.isOrderStale) return;
  if (drawn.gone.size() >= Drawn::kMostNoted) return drawn.MarkStale();
  drawn.gone.insert(&component);
}

#ifndef NDEBUG
void World::Drawn::CheckListed(const Component* component, bool isListed) const {
  if (checked.contains(component) == isListed) return;
  fmt::print(stderr, "A {} is {} the drawn ones by its mark but not by the set\n", TypeName(typeid(*component)),
             isListed ? "among" : "not among");
  std::abort();
}
#endif

void World::RunStarts() {
  for (size_t i = 0; i < unstarted.size(); ++i) {
    Component* component = unstarted[i];
    if (!component || !component->isLive || component->hasStarted || component->isDoomed) continue;
    component->hasStarted = true;
    component->Call("Start", &Component::Start);
  }
  unstarted.clear();
}

void World::Run(Tick tick) {
  struct Hook {
    const char* name;
    void (Component::*call)();
  };
  static constexpr Hook kHooks[kTickCount] = {{"FixedUpdate", &Component::FixedUpdate},
                                              {"Update", &Component::Update},
                                              {"Animate", &Component::Animate},
                                              {"LateUpdate", &Component::LateUpdate}};
  const auto slot = static_cast<size_t>(tick);
  TickList& list = ticks[slot];

  RunStarts();
  // Called here rather than through `Component::Call`, whose frame costs as much as an empty hook does, once for every
  // listed component in every frame. An exception still ends only its own call, with the same message.
  const auto hook = kHooks[slot].call;
  Component* current = nullptr;
  const size_t count = list.components.size();
  constexpr size_t kAhead = 4;
  size_t gaps = 0;
  for (size_t i = 0; i < count; ++i) {
    try {
      for (; i < count; ++i) {
        // Each component's first line is asked for a few places ahead, so that the misses of the next ones run while
        // this one's hook does.
        if (i + kAhead < count) __builtin_prefetch(list.components[i + kAhead]);
        if (current = list.components[i]; !current)
          ++gaps;
        else if (current->hasStarted)
          (current->*hook)();
      }
    } catch (...) {
      LogCurrentException(
          fmt::format("{}::{} on {}", TypeName(typeid(*current)), kHooks[slot].name, current->node->Path()));
    }
  }

  // Closing the gaps tells every component after them its new place, a write to each one's line: in a busy frame
  // hundreds of parts stop ticking and the list holds a thousand. So the gaps wait until they are a quarter of it; the
  // order of those that remain is the same either way.
  if (!list.hasGaps || 4 * gaps < count) return;
  list.hasGaps = false;
  std::erase(list.components, nullptr);
  for (int index = 0; Component * component : list.components) component->tickIndex[slot] = index++;
}

void World::Retire(Component& component) {
  if (std::exchange(component.wasToldOfDestruction, true)) return;
  component.StopAllRoutines();
  if (!component.isAwake) return;
  component.SyncEnabled();
  component.Call("OnDestroy", &Component::OnDestroy);
}

void World::Retire(Node& node) {
  node.isActiveSelf = false;
  node.SyncActivity();
  // A hook may rescue part of the subtree, as when a parent hands its children back to their pool.
  for (Component* component : node.GetAllInChildren<Component>(Include::Inactive))
    if (component->node->IsWithin(node)) Retire(*component);
}

void World::DestroyDoomed() {
  // Every hook of a batch runs before any of its memory goes, and a hook may doom more.
  while (!doomedNodes.empty() || !doomedComponents.empty()) {
    const auto components = std::exchange(doomedComponents, {});
    const auto nodes = std::exchange(doomedNodes, {});
    for (Component* component : components)
      if (component) Retire(*component);
    for (Node* node : nodes)
      if (node) Retire(*node);
    Scheduler::Sweep();

    Node remains("Destroyed");
    for (Component* component : components) {
      if (!component) continue;
      auto& siblings = component->node->components;
      const auto place = std::ranges::find(siblings, component, &std::unique_ptr<Component>::get);
      ForgetDestroyed(*component);
      component->node->LoseShape();
      remains.components.push_back(std::move(*place));
      siblings.erase(place);
    }
    remains.ExpireHandles();
    for (Node* node : nodes) {
      if (!node) continue;
      // Whatever a hook has moved into the subtree meanwhile goes with it.
      Retire(*node);
      Node& parent = *node->parent;
      // It follows no other node's count from here on: one that it followed may go first.
      if (!node->keepsLeasesBelow && node->leaseHolder) node->FollowHolder(nullptr);
      // Held by `remains` until the end of the batch; the node still names its old parent meanwhile.
      remains.children.push_back(parent.Release(*node).release());
      node->Walk(Include::Inactive, [this](const Node& gone) {
        gone.ExpireHandles();
        for (const std::unique_ptr<Component>& component : gone.components) ForgetDestroyed(*component);
      });
      parent.NotifyChildrenChanged();
    }
    // Their tasks end while the memory is still there, because a local's destructor may use `this`.
    Scheduler::Sweep();
  }
}

void World::Empty(Node& root) {
  while (root.ChildCount() > 0 || !root.components.empty()) {
    for (Node* child : root.Children()) child->Destroy();
    for (Component* component : root.GetAll<Component>()) component->Destroy();
    DestroyDoomed();
  }
}

void World::DestroyEverything() {
  // A destruction hook may ask for a manager and so create it again.
  do {
    for (Node* root : {active.get(), persistent.get(), prototypes.get()}) Empty(*root);
  } while (active->ChildCount() + persistent->ChildCount() > 0);
}

void World::ActivateLoadedScene() {
  if (!pendingLoad || pendingLoad->isHeld) return;
  // The load stays pending meanwhile, but nameless, which tells it from one that a hook asks for.
  ReplaceScene(std::exchange(pendingLoad->name, {}));
  if (pendingLoad->name.empty()) pendingLoad.reset();
}

void World::ReplaceScene(const std::string& name) {
  Empty(*active);
  active->name = name;
  active->SetActive(false);
  Contain("building scene " + name, [&] { builders.at(name)(*active); });
  active->SetActive(true);
  // What destroyed itself on waking, such as a second copy of a manager, must not get a frame of its own.
  DestroyDoomed();
}

}  // namespace Platform::detail
