#pragma once

#include <functional>

#include "Platform/scene/Node.h"

namespace Platform {

/// One scene is open at a time, beside a persistent one whose nodes outlive every load.
namespace Scenes {

/// Fills a scene's root. The root is inactive meanwhile, so all components wake together afterwards.
using Builder = std::function<void(Node& root)>;

enum class Activation { AtOnce, Held };

void Register(std::string name, Builder builder);
bool IsRegistered(std::string_view name);

/// The open scene's root, which carries the scene's name.
Node& Active();
Node& Persistent();
/// Moves the node, where it stands, into the persistent scene, unless it is in there already.
void MakePersistent(Node& node);
bool IsPersistent(const Node& node);

/// Replaces the open scene at the end of this frame; when held, at the end of the frame of `AllowActivation`.
/// Throws for a name that is not registered.
void Load(std::string name, Activation activation = Activation::AtOnce);
void AllowActivation();
/// From `Load` until the new scene's components have woken.
bool IsLoading();
/// Replaces the open scene inside the call. Only for start-up and tests, outside a frame.
void LoadNow(const std::string& name);

/// The first component of that type on an active node of the open or the persistent scene.
template <class T>
T* Find() {
  T* found = Active().IsActiveInHierarchy() ? Active().GetInChildren<T>() : nullptr;
  return found ? found : Persistent().GetInChildren<T>();
}

template <class T>
std::vector<T*> FindAll(Include include = Include::Active) {
  std::vector<T*> all = Active().GetAllInChildren<T>(include);
  for (T* found : Persistent().GetAllInChildren<T>(include)) all.push_back(found);
  return all;
}

/// The first active node of that name.
Node* FindNamed(std::string_view name);
std::vector<Node*> FindTagged(std::string_view tag);

}  // namespace Scenes
}  // namespace Platform
