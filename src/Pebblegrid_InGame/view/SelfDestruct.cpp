/*
 * Sets a timer in `Start` that destroys the whole node, not just this component, unless the time
 * is 0.
 */
#include "Pebblegrid_InGame/view/SelfDestruct.h"

#include "Platform/animation/Tweens.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(SelfDestruct);

void SelfDestruct::Start() {
  if (selfdestruct_in != 0) Tweens::After(this, selfdestruct_in, [this] { GetNode().Destroy(); });
}

}  // namespace Pebblegrid
