/*
 * Sets the target's scale and local position from a size in cells.
 */
#include "Pebblegrid_InGame/view/SizeController.h"

#include "Pebblegrid_InGame/board/Global.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(SizeController);

void SizeController::SetSize(float x, float y) const {
  // Half the size, as the picture spans two cells: 2 by 2 gives 1, and 3 by 1 gives 1.5 by 0.5.
  target->SetLocalScale(Vec3(x, y, 1) / 2.f);
  target->SetLocalPosition({(x - 1) * Global::SlotOffset, (y - 1) * Global::SlotOffset, 0});
}

}  // namespace Pebblegrid
