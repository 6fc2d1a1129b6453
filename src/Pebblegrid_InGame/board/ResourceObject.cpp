/*
 * Finds the components that share a view's node, each at its first request, and moves the view
 * between render layers.
 */
#include "Pebblegrid_InGame/board/ResourceObject.h"

#include "Pebblegrid_InGame/view/ComponentDictionary.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

template <class T>
T* Cached(Ref<T>& cache, const Node& node) {
  // A miss is not remembered: while the node lacks the part, each call searches it again.
  if (!cache) cache = node.Get<T>();
  return cache;
}

}  // namespace

REGISTER_COMPONENT(ResourceObject);

SpriteAssistant* ResourceObject::SpriteAssistant() const { return Cached(spriteAssistant, GetNode()); }

Animator* ResourceObject::Animator() const { return Cached(animator, GetNode()); }

ComponentDictionary* ResourceObject::Entity() const { return Cached(entity, GetNode()); }

void ResourceObject::LayerChange(int layer) {
  // Only the root's own layer is compared.
  if (GetNode().layer != layer) GetNode().SetLayerRecursively(layer);
}

}  // namespace Pebblegrid
