/*
 * Copies the target's world position to the effect in each update while there is a target.
 */
#include "Pebblegrid_InGame/view/Effect_FollowTarget.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(Effect_FollowTarget);

void Effect_FollowTarget::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                                     const std::string& spreadBlockKeyID) {
  // A pooled effect would otherwise follow its last target; call `SetTarget` after this.
  target = nullptr;
  Effect::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

void Effect_FollowTarget::Update() {
  if (target) GetNode().SetPosition(target->Position());
}

}  // namespace Pebblegrid
