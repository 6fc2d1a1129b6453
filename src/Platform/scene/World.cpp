#include "Platform/scene/World.h"

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"

namespace Platform::detail {
namespace {

ProcessState<World> theWorld;

}  // namespace

World& World::Get() { return *theWorld; }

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
  if (!DrawsOrMasks(component)) return;
  if (!component.IsActiveAndEnabled()) return ForgetDrawn(component);
  if (drawn.members.insert(&component).second) drawn.isOrderStale = true;
}

void World::ForgetDrawn(const Component& component) {
  if (drawn.members.erase(&component)) drawn.hasLeft = true;
}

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
  for (size_t i = 0, count = list.components.size(); i < count; ++i)
    if (Component* component = list.components[i]; component && component->hasStarted)
      component->Call(kHooks[slot].name, kHooks[slot].call);

  if (!std::exchange(list.hasGaps, false)) return;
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
      ForgetDrawn(*component);
      remains.components.push_back(std::move(*place));
      siblings.erase(place);
    }
    remains.ExpireHandles();
    for (Node* node : nodes) {
      if (!node) continue;
      // Whatever a hook has moved into the subtree meanwhile goes with it.
      Retire(*node);
      Node& parent = *node->parent;
      remains.children.push_back(parent.Release(*node));
      node->Walk(Include::Inactive, [this](const Node& gone) {
        gone.ExpireHandles();
        for (const std::unique_ptr<Component>& component : gone.components) ForgetDrawn(*component);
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
