/*
 * Folds the enabled groups from the topmost ancestor down to a node into one effect, one node at a
 * time.
 */
#include "Platform/ui/CanvasGroup.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(CanvasGroup);

CanvasGroup::Effect CanvasGroup::Effect::Entering(const Node& child) const {
  const CanvasGroup* group = child.Get<CanvasGroup>();
  if (!group || !group->IsEnabled()) return *this;
  const Effect outer = group->ignoreParentGroups ? Effect{} : *this;
  // Half alpha within half gives 0.25, and a flag stays true only while both sides have it.
  return {outer.alpha * Clamp01(group->alpha), outer.interactable && group->interactable,
          outer.blocksRaycasts && group->blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Node& node) {
  return (node.Parent() ? EffectOn(*node.Parent()) : Effect{}).Entering(node);
}

}  // namespace Platform
