#pragma once

#include <string_view>

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"

/// Built-in resources by path: the templates under `content/templates/`, named as `Template::Load` names them
/// ("board/cell", "board/effects#Swap"). A loaded resource is the template's prototype, which never wakes; clone it
/// to use it. Paths that would leave the content folder are refused.
namespace ResourcesManager {

/// The resource's root node: from the cache, or loaded and cached. Null when the path names no template or is refused.
Node* LoadNode(std::string_view path);
/// The cached root node, or null when the path is not cached or its node is gone.
Node* LoadNodeFromCache(std::string_view path);

namespace detail {
/// The resource's root node, read but not cached.
Node* Find(std::string_view path);
void Remember(std::string_view path, Node& node);
}  // namespace detail

/// Component T of the resource's root, or null. Only a resource that has a T is cached, so a look-up by the wrong
/// type leaves the cache as it was.
template <class T>
T* Load(std::string_view path) {
  if (Node* cached = LoadNodeFromCache(path))
    if (T* component = cached->Get<T>()) return component;
  Node* node = detail::Find(path);
  T* component = node ? node->Get<T>() : nullptr;
  if (component) detail::Remember(path, *node);
  return component;
}

template <class T>
T* LoadFromCache(std::string_view path) {
  Node* node = LoadNodeFromCache(path);
  return node ? node->Get<T>() : nullptr;
}

/// Forget the resource, or all of them; neither releases the templates themselves.
void Unload(std::string_view path);
void UnloadAll();

}  // namespace ResourcesManager
