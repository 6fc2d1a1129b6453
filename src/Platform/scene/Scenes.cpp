/*
 * Keeps no state here: the builders, both roots and the pending load lie in `World`. `Load` only
 * records a request there, while `LoadNow` replaces the scene inside the call; both first refuse
 * an unregistered name. Searches walk the open scene, then the persistent one.
 */
#include "Platform/scene/Scenes.h"

#include "Platform/scene/World.h"

namespace Platform {
namespace {

using detail::World;

void RequireRegistered(const std::string& name) {
  if (!Scenes::IsRegistered(name)) throw std::invalid_argument("there is no scene \"" + name + "\"");
}

std::vector<Node*> ActiveNodesWith(std::string Node::* field, std::string_view text) {
  std::vector<Node*> found;
  for (Node* root : {&Scenes::Active(), &Scenes::Persistent()})
    root->Walk(Include::Active, [&](Node& node) {
      // The walk visits the root too, whose name is the scene's and must not match.
      if (&node != root && node.*field == text) found.push_back(&node);
    });
  return found;
}

}  // namespace

void Scenes::Register(std::string name, Builder builder) {
  World::Get().builders[std::move(name)] = std::move(builder);
}

bool Scenes::IsRegistered(std::string_view name) { return World::Get().builders.contains(name); }

Node& Scenes::Active() { return *World::Get().active; }

Node& Scenes::Persistent() { return *World::Get().persistent; }

void Scenes::MakePersistent(Node& node) {
  // `IsWithin` counts the node itself, so the persistent root is never put under itself.
  if (!IsPersistent(node)) node.SetParent(&Persistent(), Keep::World);
}

bool Scenes::IsPersistent(const Node& node) { return node.IsWithin(Persistent()); }

void Scenes::Load(std::string name, Activation activation) {
  RequireRegistered(name);
  // A later call overwrites the request: a held A, then a plain B, leaves only B, not held.
  World::Get().pendingLoad = {std::move(name), activation == Activation::Held};
}

void Scenes::AllowActivation() {
  // Does nothing without a pending load; a later held one still waits.
  if (auto& load = World::Get().pendingLoad) load->isHeld = false;
}

bool Scenes::IsLoading() { return World::Get().pendingLoad.has_value(); }

void Scenes::LoadNow(const std::string& name) {
  RequireRegistered(name);
  World::Get().ReplaceScene(name);
}

Node* Scenes::FindNamed(std::string_view name) {
  const std::vector<Node*> found = ActiveNodesWith(&Node::name, name);
  return found.empty() ? nullptr : found.front();
}

std::vector<Node*> Scenes::FindTagged(std::string_view tag) { return ActiveNodesWith(&Node::tag, tag); }

}  // namespace Platform
