/*
 * Plays the first animation on track 0 at each enabling, and queues the looping idle behind it if
 * one is named and the first does not loop. The node must carry a `Skeleton`.
 */
#include "Pebblegrid_InGame/view/SkeletonInitializer.h"

#include "Platform/animation/Skeleton.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(SkeletonInitializer);

void SkeletonInitializer::OnEnable() {
  const Ref<Skeleton> sk = GetNode().Get<Skeleton>();
  sk->Play(0, initAnimName, isLoop);
  if (!isLoop && !loopIdleName.empty()) sk->Queue(0, loopIdleName, true);
}

}  // namespace Pebblegrid
